#pragma once

#include <map>
#include <memory>
#include <vector>

#include <ktgeo/area/Seg.h>
#include <ktgeo/core/border/CGeBorder.h>
#include <ktgeo/core/loop/CGeArea.h>
#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/base/KtArray.h>
#include <ktgeo/platform/frame/CArray.h>
#include <ktgeo/platform/frame/WinTypes.h>
#include <ktgeo/platform/kit/OdArray.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>
#include <ktgeo/search/RTree.h>

class KtDbPLine;

namespace ktgeo::detail {
class CMergeNodeParent;
}

/// A list of polylines owned elsewhere.
using CKtDbPLinePtrArray = CArray<KtDbPLine*, KtDbPLine*>;

/// Breaks a mixed set of planar inputs (bulge polylines, closed loops and loose borders) at their mutual
/// crossings and near-touching ends, after merging overlapping collinear lines and co-circular arcs, and
/// builds from the pieces the planar graph of segments and nodes that `CAreaAnalyse` traces.
///
/// Inputs are added with `append`, in any order and any number of times; nothing is broken before
/// `BreakAll`, which first deletes the graph of an earlier break and keeps the inputs, so breaking twice
/// gives the same graph twice. The nodes and segments handed out by `GetSegNode` and `GetBreakItem` stay
/// owned by the breaker and are valid until the next break, `Reset` or destruction. Nodes and segments
/// are listed in creation order.
///
/// While a break runs, the process-wide border tolerance (`CGeBorderTol`) is the fine tolerance; the
/// previous value is back when the break returns, also when an exception leaves it, and before the area
/// limit is applied. No other border work may run in the process meanwhile. A breaker owns its graph and
/// is not copyable.
class KTGEO_API CBorderBreaker {
 public:
  /// Unit name under which the breaker registers its nodes, segments and candidate lists.
  static constexpr char kMemoryUnit[] = "Area\\BorderBreaker";

  /// Tolerance 1.0, fine tolerance 0.1, angle tolerance 0.087 radians, plain break, no area limit, no
  /// inputs, no graph.
  CBorderBreaker();
  /// Deletes the graph; the caller's polylines are never deleted.
  virtual ~CBorderBreaker();
  CBorderBreaker(const CBorderBreaker&) = delete;
  CBorderBreaker& operator=(const CBorderBreaker&) = delete;

  // Settings

  /// The breaking tolerance becomes `tol` and the fine tolerance `tol` / 10; the angle tolerance stays.
  void SetTol(double tol);
  /// 0 selects the plain break, anything else the face-correcting break.
  void SetGenCorrectArea(int gen);
  /// After each break, keeps only the broken borders and segments that lie in `area` (tolerance twice
  /// the breaking tolerance). The limit is a copy; nothing clears it again, `Reset` included.
  void SetAreaLimit(const CGeArea& area);

  // Inputs: each form only adds to the input lists.

  /// Appends the pointers, null ones included; the polylines stay the caller's and must outlive the
  /// breaks. A list cannot be appended to itself.
  void append(const CKtDbPLinePtrArray& polylines);
  /// Appends the pointer, even a null one (which contributes no border).
  void append(KtDbPLine* polyline);
  /// Appends copies of the loops.
  void append(const CGeAreaArray& areas);
  /// Appends a copy of the loop (borders, plane vector and tag).
  void append(const CGeArea& area);
  /// Appends copies of the borders.
  void append(const CGeBorderArray& borders);
  /// Appends a copy of the border.
  void append(const CGeBorder& border);
  /// Appends copies of the borders pointed to; null entries are skipped.
  void append(const KtArray<CGeBorder*>& borders);

  // Breaking

  /// `BreakAll(out, 0)`.
  void BreakAll(CGeBorderArray& out);
  /// Breaks the inputs into a new graph. The plain break appends the broken borders to `out`; the
  /// face-correcting break replaces the content of `out` by them and records one corrected loop per
  /// input loop (`GetAreaCorrect`). With an area limit, the borders that this break wrote to `out` and
  /// the segments that lie outside the limit are then removed; what `out` held before stays, and nodes
  /// are never removed, so a node may be left without segments. `flag` has no effect.
  void BreakAll(CGeBorderArray& out, int flag);
  /// Does nothing.
  void BreakAllOld(CGeBorderArray& out, int flag);

  /// Deletes the graph and splits every border of `in` at its crossings with the others and at the
  /// near-touching ends of others (within the breaking tolerance), making one segment per piece between
  /// snapped nodes. The borders of every segment made or met again are appended to `out` in order. No
  /// merge is made and no tolerance guard is held here. `flag` has no effect.
  void SplitByIntersectPt(const CGeBorderArray& in, CGeBorderArray& out, int flag);
  /// Splits the first border of every current segment at its crossings with the others (tolerance a
  /// hundredth of the breaking tolerance) and replaces the segments that were cut by their pieces.
  /// Segments made by this pass are not split again in it.
  void SplitSegByIntersect();

  /// Splits every border of `in` at its crossings with the other borders (found with `tol`; candidates
  /// are the borders whose boxes, widened by 10.0, overlap) and appends the pieces, from each border's
  /// begin to its end, to `out`, which is not emptied. Split points closer than `tol` merge; a border
  /// whose ends lie within `tol` of each other gives nothing. With `trim` nonzero, an end of a border is
  /// reached when another border crosses it or has an end within `tol` of it: the piece at an end that
  /// nothing reaches is dropped, and a border without crossings is kept only when both ends are reached.
  /// Builds no graph and installs no tolerance guard.
  static void SplitByIntersectPtFast(const CGeBorderArray& in, CGeBorderArray& out, int trim, double tol);

  // Results

  /// Replaces the lists by the graph's nodes and segments, in creation order.
  void GetSegNode(CSegNodeArray& nodes, CSegArray& segs) const;
  /// Replaces `nodes` by the graph's nodes and appends its segments to `segs`, in creation order.
  void GetBreakItem(CSegNodeArray& nodes, CSegArray& segs) const;
  /// Replaces `out` by the corrected loops of the last face-correcting break, one per input loop in
  /// input order. They survive `Reset`.
  void GetAreaCorrect(CGeAreaArray& out);
  /// Replaces `out` by the first border of every segment, its ends moved onto the current points of the
  /// segment's nodes (nodes move when points merge into them after the segment was made).
  void CorrectTol(CGeBorderArray& out) const;
  /// A loop with an arc, or one with a vertex that lies farther than the breaking tolerance from every
  /// node, comes back as a copy. Otherwise the result is the loop of straight borders through the nodes
  /// nearest its vertices, in vertex order, with tag 0.
  CGeArea CorrectArea(const CGeArea& area) const;
  /// Adds each border of `borders` to the graph as a segment between the nodes at its ends (snapped or
  /// made within the breaking tolerance). The segments are not entered in their nodes' lists and no
  /// duplicate test is made.
  void AppendToCorrect(CGeBorderArray& borders);

  /// Drops the inputs and the graph. The settings, the area limit and the corrected loops stay.
  void Reset();

 protected:
  /// For each border index, the indices of the other borders whose boxes meet its own within `tol`,
  /// ascending. Each list is a new array registered under `kMemoryUnit`; the caller frees them with
  /// `ReleaseCandidates`. Entries already in `out` are replaced without being freed.
  void GetBorderInPerhaps(const CGeBorderArray& borders, std::map<int, OdArray<int>*>& out, double tol) const;
  /// The same over the first borders of `segs`.
  void GetBorderInPerhaps(const CSegArray& segs, std::map<int, OdArray<int>*>& out, double tol) const;
  /// Unregisters and deletes the lists of `GetBorderInPerhaps` and empties the map.
  static void ReleaseCandidates(std::map<int, OdArray<int>*>& lists);

  /// Appends to `out`, which keeps its content: the borders of every non-null polyline in list order,
  /// one per segment, then those of every loop, then the loose borders. A derived class may gather
  /// differently; the plain break calls this form.
  virtual void ExplodeBeforeBreak(CGeBorderArray& out) const;
  /// The same borders in the same order, and for every non-null polyline and every loop one entry of
  /// `sources` (emptied first): the object's identity mapped to the positions in `out` of the borders
  /// made from it. Loose borders get no entry.
  void ExplodeBeforeBreak(CGeBorderArray& out,
                          std::map<unsigned __int64, std::shared_ptr<OdArray<int>>>& sources) const;

  /// Drops the inputs and deletes the graph.
  virtual void Release();

  /// The plain break: merges the gathered borders, then `SplitByIntersectPt` appends the pieces to `out`.
  /// Returns the index in `out` of the first border it wrote.
  INT_PTR BreakBorderOnly(CGeBorderArray& out, int flag);
  /// The face-correcting break. `out` is replaced by the first borders of the final segments and the
  /// corrected loops are recorded; returns 0. When the merge does not account for every gathered border
  /// it shows a message, leaves `out`, the graph and the corrected loops empty or untouched, and returns
  /// the size of `out`.
  INT_PTR BreakWithFaceCorrect(CGeBorderArray& out, int flag);

  /// Splits `border` at its crossings with `others` (found within 0.001) and at the ends of `others`
  /// that lie within the breaking tolerance of it, and appends the segments of the pieces, in order from
  /// the border's begin, to `segs`. A piece whose ends snap to one node gives no segment; a piece that
  /// duplicates an existing segment gives that segment.
  void SplitOneByIntersectPt(const CGeBorder& border, const CGeBorderArray& others, CSegArray& segs,
                             int flag);
  /// For every parent index, the segments that make up that parent's border after splitting each piece
  /// once against the borders of its candidate parents. `segs` is emptied first, and the graph deleted.
  void SplitByIntersectPt(
      const CArray<ktgeo::detail::CMergeNodeParent*, ktgeo::detail::CMergeNodeParent*>& parents,
      const std::map<int, std::shared_ptr<OdArray<int>>>& candidates,
      std::map<int, std::shared_ptr<CSegArray>>& segs, int flag);

 private:
  // Frees candidate lists when the scope ends, also by an exception.
  class CandidateListsScope {
   public:
    explicit CandidateListsScope(std::map<int, OdArray<int>*>& lists) : m_lists(lists) {}
    ~CandidateListsScope() { ReleaseCandidates(m_lists); }
    CandidateListsScope(const CandidateListsScope&) = delete;
    CandidateListsScope& operator=(const CandidateListsScope&) = delete;

   private:
    std::map<int, OdArray<int>*>& m_lists;
  };

  void ReleaseSegNode();
  void ApplyAreaLimit(CGeBorderArray& out, INT_PTR firstNew);

  /// `SplitOneByIntersectPt` against borders that stay where they are, so that the plain break need not
  /// copy each border's candidates.
  void SplitOneAgainst(const CGeBorder& border, const std::vector<const CGeBorder*>& others, CSegArray& segs);

  /// The segment for `border` between the nodes at its ends (snapped within `snapTol`): an existing
  /// segment that duplicates it (which takes the border's content when the border is a line and it an
  /// arc), or a new one entered in both nodes' lists. Null when both ends fall on one node.
  CSeg* AppendSegAndNode(const CGeBorder& border, double snapTol);
  /// The node that `p` snaps to within `snapTol`, or a new node at `p`. In plain mode a found node takes
  /// `p` among its merged points. Never null.
  CSegNode* InsertCnn(const OdGePoint3d& p, double snapTol);
  /// The first of `candidates` whose own point lies within `tol` of `p` in x and y, or null.
  CSegNode* GetCnnExist(const KtArray<CSegNode*>& candidates, const OdGePoint3d& p, double tol) const;
  CSegNode* NewNode(const OdGePoint3d& p, double snapTol);
  CSeg* NewSeg(const CSeg& seg);

  /// Unused by the library: drops, pass after pass, every border that meets the others in fewer than
  /// two points (fine tolerance).
  void FilterIllegalObj(CGeBorderArray& borders);

  double m_dTol = 1.0;
  double m_dFineTol = 0.1;
  double m_dAngleTol = 0.087;
  int m_bGenCorrectArea = 0;
  int m_bHasAreaLimit = 0;
  CGeArea m_areaLimit;
  CGeBorderArray m_arrBorder;
  CKtDbPLinePtrArray m_arrPolyline;
  CGeAreaArray m_arrArea;
  CGeAreaArray m_arrAreaCorrect;
  CRTreeT<CSegNode> m_nodeTree;
  CSegNodeArray m_arrNode;
  CSegArray m_arrSeg;
};
