#pragma once

#include <map>
#include <memory>
#include <vector>

#include <ktgeo/core/border/CGeBorder.h>
#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/frame/CArray.h>
#include <ktgeo/platform/kit/OdArray.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>

// The merge of overlapping borders: before borders are broken at their crossings, two lines on one line or
// two arcs on one circle that share a stretch are replaced by pieces that do not overlap, so that every
// stretch of the drawing is held by exactly one border. Each input border keeps a parent that lists the
// pieces covering it; a piece shared by several input borders is one node listed by all of them.
//
// These classes are the library's own: the header is not installed, and the symbols are visible only so
// that the library's tests can reach them.

namespace ktgeo::detail {

class CMergeNode;
class CMergeNodeOpr;
class CMergeNodeParent;

using CMergeNodeArray = CArray<CMergeNode*, CMergeNode*>;
using CMergeNodeParentArray = CArray<CMergeNodeParent*, CMergeNodeParent*>;
/// For each border index, the indices of the borders whose boxes overlap its own.
using CBorderPairMap = std::map<int, std::shared_ptr<OdArray<int>>>;
/// Heap edges handed out by the pair step; whoever holds the vector releases it
/// (`CMergeNodeOpr::ReleaseBorderPtrVector`).
using CBorderPtrVector = std::vector<CGeBorder*>;

/// One border held by the merge: an input border itself (a parent's main node) or a piece of one or more
/// input borders. Owned by the manager's pool; not copyable.
class KTGEO_API CMergeNode {
 public:
  CMergeNode(CMergeNodeOpr* owner, const CGeBorder& border);
  CMergeNode(const CMergeNode&) = delete;
  CMergeNode& operator=(const CMergeNode&) = delete;
  ~CMergeNode();

  /// A copy of the node's border.
  CGeBorder GetBorder() const { return m_border; }
  const CGeBorder& Border() const { return m_border; }
  /// Replaces `out` by a copy of the parents that this piece belongs to.
  void GetParents(CMergeNodeParentArray& out) const;
  const CMergeNodeParentArray& Parents() const { return m_parents; }
  CMergeNodeOpr* GetOwner() const { return m_owner; }

  /// Appends `other`'s parents to this node's list, then keeps only the last occurrence of each.
  void InheritParents(const CMergeNode& other);

 private:
  friend class CMergeNodeOpr;

  CMergeNodeOpr* m_owner;
  CGeBorder m_border;
  CMergeNodeParentArray m_parents;
  // The node's slot in the owner's pool, so that it leaves the pool in constant time.
  int m_poolSlot = -1;
};

/// One input border and the pieces that cover it at the current stage of the merge. Owned by the manager;
/// not copyable.
class KTGEO_API CMergeNodeParent {
 public:
  /// A parent of `main` without pieces; it owns `main` and deletes it through `owner`.
  CMergeNodeParent(CMergeNodeOpr* owner, CMergeNode* main);
  CMergeNodeParent(const CMergeNodeParent&) = delete;
  CMergeNodeParent& operator=(const CMergeNodeParent&) = delete;
  ~CMergeNodeParent();

  /// Replaces `out` by a copy of the piece list.
  void GetPieces(CMergeNodeArray& out) const;
  const CMergeNodeArray& Pieces() const { return m_pieces; }
  /// Replaces `out` by the borders of the pieces in list order, or by the main border when there are no
  /// pieces.
  void GetBorders(CGeBorderArray& out) const;
  /// A copy of the input border.
  CGeBorder GetMainBorder() const;
  /// 1 when the input border's ends coincide within the process-wide border tolerance.
  int IsNull() const;

 private:
  friend class CMergeNodeOpr;

  CMergeNode* m_mainNode;
  CMergeNodeOpr* m_owner;
  CMergeNodeArray m_pieces;
};

/// The merge manager. It lives for one break: built once from a border list, then read through
/// `GetBorder` or `GetParents`. It owns every node and parent it made, and frees them when destroyed.
/// Not copyable.
class KTGEO_API CMergeNodeOpr {
 public:
  /// Unit name under which nodes and parents are registered with the memory manager.
  static constexpr char kMemoryUnit[] = "Area\\MergeNode.cpp";

  CMergeNodeOpr();
  CMergeNodeOpr(const CMergeNodeOpr&) = delete;
  CMergeNodeOpr& operator=(const CMergeNodeOpr&) = delete;
  ~CMergeNodeOpr();

  /// Merges `borders` (one parent each, in order): the candidate pairs are the borders whose boxes,
  /// widened by `tol`, overlap. Two lines merge when they lie within `angle` (radians) of parallel and
  /// within `tol` of each other; two arcs when they lie on one circle within `tol`. A manager that was
  /// built before is emptied first.
  void Build(const CGeBorderArray& borders, double tol, double angle);
  /// The same with the caller's candidate pairs, which are only read. Each unordered pair is merged once,
  /// when the lower index is handled. A candidate index outside `borders` raises `CInvalidArgException`.
  void Build(const CGeBorderArray& borders, const CBorderPairMap& pairs, double tol, double angle);

  /// Appends the merged borders to `out`: for each input border in order its pieces, a piece shared by
  /// several input borders given once, with the first of them; an input border without pieces is given
  /// as it came.
  void GetBorder(CGeBorderArray& out) const;
  /// Replaces `out` by the parents, one per input border in input order. They stay owned by the manager
  /// and are valid until it is destroyed or built again.
  void GetParents(CMergeNodeParentArray& out) const;

  /// The pair step for two lines `a` and `b`: the pieces that only `a` covers, that only `b` covers and
  /// that both cover are appended to the three vectors, along `a`'s direction, as clones of the border
  /// they come from. 1 when a common piece results; 0 otherwise, with nothing appended, except that two
  /// lines found apart along their common line (a gap of `tol` or more between them) leave the pieces
  /// found before the gap appended. The caller releases the vectors. `tol` is a distance, `angle` the
  /// largest angle between the two lines (radians).
  static int MergeTwoLines(const CGeBorder& a, const CGeBorder& b, CBorderPtrVector& onlyA,
                           CBorderPtrVector& onlyB, CBorderPtrVector& common, double tol, double angle);
  /// The pair step for two arcs on one circle, counter-clockwise from the smallest angle; each piece
  /// turns like the arc it was cloned from. `angle` is not used. Results as `MergeTwoLines`.
  static int MergeTwoArcs(const CGeBorder& a, const CGeBorder& b, CBorderPtrVector& onlyA,
                          CBorderPtrVector& onlyB, CBorderPtrVector& common, double tol, double angle);
  /// Sorts `params` ascending and moves the point of the same index with each; equal values keep their
  /// order. Both arrays must have the same length.
  static void SortParamsWithPoints(OdArray<double>& params, OdArray<OdGePoint3d>& points);
  /// Unregisters and deletes every edge of `borders` and empties it.
  static void ReleaseBorderPtrVector(CBorderPtrVector& borders);

 private:
  friend class CMergeNodeParent;

  void Release();
  CMergeNode* NewNode(const CGeBorder& border);
  CMergeNodeParent* NewParent(const CGeBorder& border);
  void DeleteNode(CMergeNode* node);
  void DeleteNodes(CMergeNodeArray& nodes);
  void EraseNode(CMergeNode* node);
  void AttachToParents(CMergeNode* node);
  void MergeParents(CMergeNodeParent* parent, const CMergeNodeParentArray& others, double tol, double angle);
  void MergeTwoParents(CMergeNodeParent* a, CMergeNodeParent* b, double tol, double angle);
  int MergeTwoNodes(CMergeNode* a, CMergeNode* b, double tol, double angle, CMergeNodeArray& onlyA,
                    CMergeNodeArray& onlyB, CMergeNodeArray& common);
  /// The form that hands back only the pieces of `a` that `b` does not cover.
  int MergeTwoNodes(CMergeNode* a, CMergeNode* b, double tol, double angle, CMergeNodeArray& onlyA);
  void NodesFrom(const CBorderPtrVector& borders, const CMergeNode* first, const CMergeNode* second,
                 CMergeNodeArray& out);

  // Every live node in creation order; a deleted node leaves a null slot until the pool is compacted.
  std::vector<CMergeNode*> m_pool;
  int m_poolHoles = 0;
  CMergeNodeParentArray m_parents;
};

}  // namespace ktgeo::detail
