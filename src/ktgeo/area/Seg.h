#pragma once

#include <cstddef>
#include <unordered_map>

#include <ktgeo/core/border/CGeBorder.h>
#include <ktgeo/core/loop/CGeArea.h>
#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/frame/CArray.h>
#include <ktgeo/platform/frame/CString.h>
#include <ktgeo/platform/kit/OdArray.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>
#include <ktgeo/platform/kit/OdGeVector3d.h>

// The planar graph of the area analysis: segments (chains of edges between two nodes), nodes (points
// with the segments that end there), paths (walks under construction), regions (traced faces with their
// loops) and node backups. Pointers between these objects never own, except a region's loop; whoever
// creates segments and nodes deletes them.

class CSeg;
class CSegNode;
class CSegPath;
class CSegArea;
class KtDbPLine;

/// A list of segments owned elsewhere.
using CSegArray = CArray<CSeg*, CSeg*>;
/// A list of nodes owned elsewhere.
using CSegNodeArray = CArray<CSegNode*, CSegNode*>;

/// One segment of the graph: a chain of edges from its begin node to its end node that passes no other
/// node, with a use counter and pass bits for face tracing.
///
/// The chain of a segment in a graph is never empty; the members that read its first or last edge raise
/// `CInvalidArgException` on an empty chain. A segment is closed when its two nodes are one node.
/// Constructing or joining a segment never changes a node's list unless a member says so.
class KTGEO_API CSeg {
 public:
  /// No nodes, an empty chain, counter, pass bits and outer flag 0.
  CSeg();
  /// The chain [b] from `begin` to `end`: b's begin point is moved onto the begin node's point and its
  /// end point onto the end node's point. The nodes' lists are not touched; call `CSegNode::AddSeg` on
  /// both.
  CSeg(CGeBorder b, CSegNode* begin, CSegNode* end);
  /// Copies the chain edge by edge, both node pointers, the counter, the pass bits and the outer flag.
  CSeg(const CSeg& other);
  CSeg& operator=(const CSeg& other);
  ~CSeg();
  /// The same copy as assignment.
  void Set(const CSeg& other);

  CSegNode* GetCnnBegin() const { return m_pCnnBegin; }
  CSegNode* GetCnnEnd() const { return m_pCnnEnd; }
  /// The begin node when it differs from `n`, else the end node.
  CSegNode* GetCnnAnother(const CSegNode* n) const;
  /// 1 when `n` is the begin node.
  int IsBeginSide(const CSegNode* n) const;
  /// 1 when the begin node and the end node are the same node.
  int IsClose() const;
  /// 1 when `o` joins the same two nodes, in the same or the opposite direction.
  int IsJoinClose(const CSeg* o) const;

  /// Replaces `out` by copies of the chain, from the begin node to the end node.
  void GetBorder(CGeBorderArray& out) const;
  int GetBorderCount() const;
  /// A copy of the first edge of the chain.
  CGeBorder GetBeginBorder() const;
  /// A copy of the last edge of the chain.
  CGeBorder GetEndBorder() const;
  /// The point of the begin node (the first edge's begin point while the segment has no begin node).
  OdGePoint3d GetBeginPoint() const;
  /// The point of the end node (the last edge's end point while the segment has no end node).
  OdGePoint3d GetEndPoint() const;
  /// The unit direction pointing away from the chain at the begin node: the first edge's begin tangent,
  /// negated.
  OdGeVector3d GetBeginVector() const;
  /// The unit direction pointing away from the chain at the end node: the last edge's end tangent.
  OdGeVector3d GetEndVector() const;
  /// 1 when the first edge is an arc; 0 for an empty chain.
  int IsBeginArc() const;
  /// 1 when the last edge is an arc; 0 for an empty chain.
  int IsEndArc() const;
  /// Moves the first edge's begin point onto the begin node's point and the last edge's end point onto
  /// the end node's point (each only when that node is set).
  void CorrectSidePt();

  /// Sets the outer flag; every edge of the chain gets the midline flag 1 when `v` is 0, else 0.
  void SetOut(int v);
  int IsOut() const { return m_bOut; }

  /// The number of counted traversals: 0, 1 or 2.
  int GetCalTime() const { return m_nCalTime; }
  void ClearCalTime() { m_nCalTime = 0; }
  /// Counts a traversal in pass `dir` (1 the +z pass, 0 the -z pass) entered from `from`: the pass bits
  /// become 2 for the -z pass plus 1 when `from` is the end node, and the counter grows by one.
  void IncreaseCalTime(int dir, const CSegNode* from);
  /// Clears the pass bits and takes one from the counter.
  void DecreaseCalTime(int dir, const CSegNode* from);
  /// 1 when a walk of pass `dir` entering from `from` would repeat a side already traced: both sides
  /// are used, or the one counted traversal was made from the same node in the same pass, or from the
  /// other node in the other pass.
  int IsCaled(int dir, const CSegNode* from) const;
  /// The pass bits of the last counted traversal.
  int GetCalFlag() const { return m_nCalFlag; }

  /// Joins a copy of `o`'s chain at this segment's begin node (which `o` must share); the begin node
  /// becomes `o`'s far node. With `update` nonzero, the new begin node's entry for `o` is replaced by this
  /// segment. 1 when `o` began at the shared node (its chain was put in front reversed), 2 when it ended
  /// there (put in front as it is), 0 when they share no node there (nothing changes). `o` is unchanged.
  int JoinAtBegin(const CSeg* o, int update);
  /// The same at the end node: 1 when `o` begins at this end node (its chain appended as it is), 2 when it
  /// ends there (appended reversed), 0 otherwise.
  int JoinAtEnd(const CSeg* o, int update);
  /// `JoinAtBegin(o, 0)`, and when that fails `JoinAtEnd(o, 0)`; the nodes' lists are not touched.
  int Join(const CSeg* o);
  /// `JoinAtBegin(o, 1)` when `n` is the begin node, else `JoinAtEnd(o, 1)`. When `o`'s far node is this
  /// segment's other end, the segment becomes closed and that node lists it twice.
  int JoinAt(const CSeg* o, const CSegNode* n);

  /// Removes the segment from the lists of both of its nodes and clears both node pointers.
  void RemoveCnn();

  /// For a closed segment of two or more edges: a new loop set from the chain, registered with the memory
  /// manager under `CSeg::kMemoryUnit` and owned by the caller. Otherwise null.
  CGeArea* CreateArea() const;

  /// 1 when `p` lies on some edge of the chain (tolerance 1.0).
  int IsPtOn(OdGePoint3d p) const;
  /// 1 when `q` lies to the left of the chain at `p`, a point on the chain: the first edge through `p`
  /// whose tangent there is not parallel to q - p (within 2.5 degrees) decides by the side of that
  /// tangent. 0 when no edge qualifies.
  int IsPtLeft(OdGePoint3d p, OdGePoint3d q) const;

  /// The debug texts of the edges in chain order.
  CString ToCStr() const;
  /// Appends "<address 起始端连接错误>" or "<address 终止端连接错误>" to `msg` and answers 0 when the begin
  /// or the end node does not list the segment; 1 when both do.
  int CheckLegal(CString& msg) const;
  /// Does nothing; drawing into a host database is not part of this library.
  void AppendToDb(int) const;

  /// Unit name under which the graph classes register the loops and objects they create.
  static constexpr char kMemoryUnit[] = "Area\\AreaAnalyse.cpp";

 protected:
  int JoinAtBegin(const CSeg* o, CSegNode*& newBegin);
  int JoinAtEnd(const CSeg* o, CSegNode*& newEnd);

 private:
  CSegNode* m_pCnnBegin = nullptr;
  CSegNode* m_pCnnEnd = nullptr;
  int m_nCalTime = 0;
  int m_nCalFlag = 0;
  CGeBorderArray m_arrBorder;
  int m_bOut = 0;
};

/// One node of the graph: a point, the segments that end there and the points merged into it.
///
/// A segment is listed once, except that a closed segment made by joining may stand twice in the list of
/// its only node. The face tracer orders the list counter-clockwise by leaving direction (`SortSeg`).
class KTGEO_API CSegNode {
 public:
  /// A node at `p` with tolerance 1e-4 and empty lists.
  explicit CSegNode(OdGePoint3d p);
  CSegNode(const CSegNode& other);
  CSegNode& operator=(const CSegNode& other);
  ~CSegNode();

  const OdGePoint3d& GetPt() const { return m_pt; }
  void SetPt(const OdGePoint3d& p) { m_pt = p; }
  /// The tolerance within which a merged point counts as the node point (1e-4).
  double GetTol() const { return m_dTol; }

  /// Appends `s` unless it is listed already.
  void AddSeg(CSeg* s);
  /// Removes every entry of `s` and detaches `s` from both of its nodes, so that it disappears from
  /// both nodes' lists and loses its node pointers.
  void RemoveSeg(CSeg* s);
  /// `RemoveSeg` for each element in order.
  void RemoveSeg(const CSegArray& list);
  /// Entry `i`; null when `i` is at or beyond the count; a negative `i` raises `CInvalidArgException`.
  CSeg* GetSeg(int i) const;
  int GetSegCount() const;
  /// Replaces `out` by a copy of the list.
  void GetSegs(CSegArray& out) const;
  /// Replaces entry `i`; ignored when `i` lies outside the list.
  void SetSeg(int i, CSeg* s);
  /// The index of the first entry `s`, or -1.
  int LookUp(const CSeg* s) const;
  /// The first entry other than `s`, or null.
  CSeg* GetSegExcept(CSeg* s) const;
  /// 1 when the list holds exactly two entries and both are the same segment.
  int IsClose() const;

  /// 1 when `p` lies within `tol` of the node point or of a merged point, in x and y.
  int IsEqual(const OdGePoint3d& p, double tol) const;
  /// Merges `p` into the node: unless `p` lies within the node tolerance of the node point, the node
  /// point moves to the midpoint of the two (x, y and z) and `p` is recorded, once, among the merged
  /// points.
  void AppendSamePt(const OdGePoint3d& p);
  /// The points merged into the node.
  const OdArray<OdGePoint3d>& GetSamePts() const { return m_arrSamePt; }
  /// Three-way order of the node point against `p`: by x when they differ by more than `tol`, else by y
  /// likewise; 0 when both differences lie within `tol`.
  int Compare(const OdGePoint3d& p, double tol) const;
  /// True when the node point comes before `o`'s point in exact x-then-y order.
  bool IsSmall(const CSegNode* o) const;
  /// 1 when every listed segment has this node as its begin or end node; otherwise `msg` is set to
  /// "<x,y>cnn<node>连接到段<segment>" for the first offending segment and 0 is returned.
  int CheckLegal(CString& msg) const;

  /// Orders the segments counter-clockwise by their leaving directions, ties resolved by how the curves
  /// bend away from the node.
  void SortSeg();
  /// The next segment of a walk that arrives over `in`: the one before `in` in the list for the normal
  /// (0, 0, 1), else the one after it; null for an empty list.
  CSeg* GetSuitSeg(const CSeg* in, OdGeVector3d normal);
  /// The turn rule over the node's segments without `in`, without closed segments and without those
  /// whose far node is in `visited`; null when the node has no segments.
  CSeg* GetSuitSegExcept(CSeg* in, OdGeVector3d normal, CSegNodeArray& visited);
  /// Among the segments that are not closed, the one whose direction away from the node makes the
  /// smallest unsigned angle with `v` (angles within 1e-4 of 0 or pi skipped; the first on ties), or null.
  CSeg* GetSegMinAngWith(OdGeVector3d v) const;

 protected:
  /// The point of the arc `arc` at chord length `chord` from its begin point (`fromBegin` nonzero) or from
  /// its end point.
  OdGePoint3d GetPtAtChord(const CGeBorder& arc, int fromBegin, double chord) const;

  void SortSegByAngle(OdArray<double>& keys, CSegArray& list) const;
  void SortByParallel(const OdArray<double>& keys, CSegArray& list) const;
  void SortByParallel(double ref, CSegArray& group) const;
  CSeg* GetSuitSegAt(const CSeg* in, OdGeVector3d normal, const CSegArray& list) const;
  CSeg* GetSuitSegAtComn(OdGeVector3d ref, OdGeVector3d axis, const CSegArray& list,
                         CSegArray& aligned) const;
  CSeg* GetSuit(CSeg* a, CSeg* b, OdGeVector3d ref, OdGeVector3d axis) const;

 private:
  friend class CSeg;
  // Removes the entries of `s` without touching the segment.
  void RemoveSegEntries(const CSeg* s);

  // Points this close to the node point (in x and y) are the node point itself.
  static constexpr double kSamePointTol = 1e-4;

  double m_dTol = kSamePointTol;
  OdGePoint3d m_pt;
  CSegArray m_arrSeg;
  OdArray<OdGePoint3d> m_arrSamePt;
};

/// A walk through the graph under construction. It starts by traversing its first segment from that
/// segment's begin node; every further segment leaves the node the path has reached.
class KTGEO_API CSegPath {
 public:
  /// No ends, no segments.
  CSegPath();
  /// The path [s] from s's begin node to its end node.
  explicit CSegPath(CSeg* s);
  CSegPath(const CSegPath& other);
  CSegPath& operator=(const CSegPath& other);
  ~CSegPath();

  /// Empties the path.
  void Reset();
  /// Copies `o`'s ends and segments.
  void Copy(const CSegPath* o);

  CSegNode* GetCnnBegin() const { return m_pCnnBegin; }
  CSegNode* GetCnnEnd() const { return m_pCnnEnd; }
  /// The points of the ends; the origin for an empty path.
  OdGePoint3d GetBeginPoint() const;
  OdGePoint3d GetEndPoint() const;
  /// Replaces `out` by a copy of the segment list.
  void GetSeg(CSegArray& out) const;
  int GetSegCount() const;
  /// The last segment, or null.
  CSeg* GetSegLast() const;

  /// 1 when the begin node and the end node are the same node.
  int IsClose() const;
  /// 1 when the path is not empty, `s` is its first segment and `n` is that segment's begin node: going
  /// on with `s` from `n` would repeat the path's start.
  int IsClose(const CSegNode* n, const CSeg* s) const;
  /// Appends `s`, entered from `n`, which must be an end of `s`; the path's end becomes s's other node.
  /// Nothing happens when `n` is neither end.
  void PushSeg(CSeg* s, const CSegNode* n);
  /// Takes off the last segment, the end moving back to the node it was entered from; with fewer than
  /// two segments the path is emptied and the answer is false.
  bool PopLast();
  /// Cuts the path back to `n`: walking back from the last segment (from the one before it when `n` is
  /// the end), the first segment touching `n` and all after it are removed and the end becomes `n`.
  /// False for an empty path, when no segment touches `n`, and (after emptying the path) when `n` is the
  /// begin node.
  bool PopSegAt(const CSegNode* n);
  /// Walking back from the last segment, removes the first segment touching `n` and all after it, each
  /// with its counter decreased and pass bits cleared; the end becomes that segment's node other than `n`.
  /// False when no segment touches `n`.
  bool PopSegAt(int dir, const CSegNode* n);
  /// 1 when the path has already traversed `s` entering it from `n`.
  int IsSegSearched(const CSegNode* n, const CSeg* s) const;
  /// Where `n` lies along the path: 0 for the begin node, k for the node first reached after k segments
  /// (1 <= k < count), count - 1 when `n` is reached only after the last segment, -1 when it is not on
  /// the path.
  int FindCnn(const CSegNode* n) const;
  /// Replaces `pl` by the path's edges, joined from a copy of the last segment back to the first; false,
  /// with `pl` untouched, for an empty path.
  bool GetPath(KtDbPLine& pl) const;

 private:
  void RemoveFrom(int index);
  void CountTraversal(const CSeg* s, const CSegNode* from, int step);

  struct Traversal {
    const CSeg* seg;
    const CSegNode* from;
    bool operator==(const Traversal&) const = default;
  };
  struct TraversalHash {
    std::size_t operator()(const Traversal& t) const noexcept;
  };

  CSegNode* m_pCnnBegin = nullptr;
  CSegNode* m_pCnnEnd = nullptr;
  CSegArray m_arrSeg;
  // The node each segment was entered from, one per entry of m_arrSeg.
  CSegNodeArray m_arrFrom;
  // How often each (segment, entry node) pair occurs in the path, so that a walk can tell in constant
  // time whether it runs into a stretch it has already made.
  std::unordered_map<Traversal, int, TraversalHash> m_traversals;
};

/// A region: the segments of one traced face (or one closed segment) in traversal order, and the loop
/// built from them, which the region owns.
class KTGEO_API CSegArea {
 public:
  /// No segments, no loop.
  CSegArea();
  /// Copies the segment list and makes its own copy of the loop.
  CSegArea(const CSegArea& other);
  CSegArea& operator=(const CSegArea& other);
  /// Unregisters and deletes the loop.
  ~CSegArea();

  void AddSeg(CSeg* s);
  /// Replaces `out` by a copy of the segment list.
  void GetSeg(CSegArray& out) const;
  int GetSegCount() const;
  /// 1 when `s` is listed.
  int IsSegIn(CSeg* s) const;
  /// The loop, owned by the region; null when none was built.
  CGeArea* GetArea() const { return m_pArea; }

  /// The loop becomes `s->CreateArea()`; the segment list is not changed. 1 when a loop was built.
  int CopyPath(const CSeg* s);
  /// For a closed path: the segment list becomes the path's and `CreateArea` builds the loop; 1 when a
  /// loop was built. An open path changes nothing and gives 0.
  int CopyPath(const CSegPath* p);
  /// For a closed path: the segment list becomes the path's and `CreateAreaPositive` builds the loop.
  /// 0 for an open path.
  int CopyPathPositive(const CSegPath* p);
  /// Rebuilds the loop from the segments, joined from a copy of the last one back to the first, so that
  /// it runs in the direction of the last segment's own chain. 1 when a loop was built; on a failed join
  /// the region keeps no loop.
  int CreateArea();
  /// Rebuilds the loop from the segments joined end to end in list order, so that it runs in the
  /// traversal direction. 1 when a loop was built; on a failed join the region keeps no loop.
  int CreateAreaPositive();

  /// 1 when `p` lies strictly inside the loop (tolerance 1.0); 0 without a loop.
  int IsPtIn(OdGePoint3d p) const;
  /// 1 when `p` lies on the loop within `tol`; 0 without a loop.
  int IsPtOn(OdGePoint3d p, double tol) const;
  /// 1 when `b` has a segment that this region does not share whose first edge's middle lies strictly
  /// inside this region's loop (and not on it, within `tol`); 0 without a loop.
  int IsCover(const CSegArea* b, double tol) const;
  /// 1 for a degenerate loop of exactly two edges whose middles lie closer than `tol`.
  int IsErrorArea(double tol) const;
  /// An empty text.
  CString ToCStr() const;

 private:
  void ReleaseArea();
  void TakeArea(CGeArea* area);

  CSegArray m_arrSeg;
  CGeArea* m_pArea = nullptr;
};

/// The saved state of one node: its point and the order of its segments.
class KTGEO_API CSegNodeBak {
 public:
  CSegNodeBak();
  CSegNodeBak(const CSegNodeBak& other);
  CSegNodeBak& operator=(const CSegNodeBak& other);
  ~CSegNodeBak();

  /// Records `n`, its point and a copy of its segment list.
  void BackUp(CSegNode* n);
  /// Writes the saved point back into the node and overwrites its entries 0 .. min(current, saved) - 1
  /// with the saved ones, in order; the node's count does not change.
  void Recover();

 private:
  OdGePoint3d m_pt;
  CSegArray m_arrSeg;
  CSegNode* m_pNode = nullptr;
};
