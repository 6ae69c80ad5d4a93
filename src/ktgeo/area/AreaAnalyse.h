#pragma once

#include <list>
#include <unordered_map>
#include <vector>

#include <ktgeo/area/Seg.h>
#include <ktgeo/area/detail/InsertionOrderedSet.h>
#include <ktgeo/core/border/CGeBorder.h>
#include <ktgeo/core/loop/CGeArea.h>
#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/frame/CArray.h>
#include <ktgeo/platform/frame/CMapPtrToPtr.h>
#include <ktgeo/platform/frame/CString.h>
#include <ktgeo/platform/kit/OdArray.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>
#include <ktgeo/platform/kit/OdGeVector3d.h>

struct CKtDbHandle;

/// A list of regions; whether it owns them is said where it is used.
using CSegAreaArray = CArray<CSegArea*, CSegArea*>;
/// Regions handed out for reading; the analyser keeps owning them.
using CConstSegAreaArray = CArray<const CSegArea*, const CSegArea*>;
/// Segments in the order in which they were handed to the analysis.
using CSegSet = ktgeo::detail::InsertionOrderedSet<CSeg>;
/// The regions of one connected part of the graph, in the order in which they were traced.
using CSegAreaGroup = std::vector<CSegArea*>;

/// Finds the closed regions that a planar graph of segments bounds and sorts them by type.
///
/// The graph comes either from the border breaker (`Anayse` on node and segment lists, which stay the
/// caller's) or from a border list that is already broken at every crossing (`Anayse` on borders, which
/// builds and deletes a graph of its own). The analysis prunes dangling segments, joins segments through
/// nodes where only two meet, takes out closed segments as single loops, traces the faces of what is
/// left and classifies every region as lonely, smallest, largest or middle. The regions stay with the
/// analyser until the next analysis, `Reset` or destruction; `GetArea` reads them by type.
///
/// Regions, nodes and segments are ordered by creation and by the order of the lists handed in, never by
/// address, so a result is the same on every run. An analyser is used by one thread at a time.
class KTGEO_API CAreaAnalyse {
 public:
  /// One event of a face search: what happened (`nCode`) and where (`pt`).
  ///
  /// Codes: 6 a trace ran into a dead end; 3 no crossing along +y and 2 none along +x around a query
  /// point; 1 the cut-back of a path at a revisited node failed, 0 it succeeded.
  struct Status {
    int nCode = 0;
    OdGePoint3d pt;
  };

  /// Region types as bit flags; a mask is their sum. Hosts store and pass these values.
  enum AreaType : int {
    /// Both largest and smallest: a single loop with nothing around it and nothing inside.
    kLonely = 1,
    /// A smallest region that is a traced face: it holds no nested region.
    kSmallest = 2,
    /// A smallest region that is a single loop: a stand-alone loop inside another region.
    kSmallestSingle = 4,
    /// A largest region that is a traced outline: nothing surrounds it.
    kLargest = 8,
    /// A largest region that is a single loop holding a nested region.
    kLargestSingle = 16,
    /// A middle region that is traced: a nested outline or a face holding a nested region.
    kMiddle = 32,
    /// A middle region that is a single loop.
    kMiddleSingle = 64,
    kAll = 127,
  };

  /// Unit name under which the analyser registers the regions, nodes and segments it creates.
  static constexpr const char* kMemoryUnit = CSeg::kMemoryUnit;

  /// Analysis tolerance 1.0, no results.
  CAreaAnalyse();
  /// A deep copy: the copy owns copies of the regions (with their loops), and its single-loop list and
  /// segment-to-region maps refer to those copies. The regions' segment pointers are shared, as they
  /// belong to the graph.
  CAreaAnalyse(const CAreaAnalyse& other);
  /// Replaces the results by a deep copy of `other`'s; assigning an analyser to itself keeps it.
  CAreaAnalyse& operator=(const CAreaAnalyse& other);
  /// Releases the regions.
  virtual ~CAreaAnalyse();

  /// Deletes every region, empties the single-loop list, both maps, the event log and both failed paths.
  /// The error text stays.
  void Reset();

  /// The analysis tolerance: node coincidence, duplicate segments and cover tests.
  void SetTol(double tol) { m_dTol = tol; }
  double GetTol() const { return m_dTol; }
  /// The error text of the recursive tracer; empty after the usual analysis.
  CString GetErrorInfo() const { return m_strError; }

  /// Builds a graph from `borders`, which must already be broken at every crossing, analyses it and
  /// deletes it. With `mid` nonzero, the edges of outer boundaries get the midline flag 0. 1 when at least
  /// one region was found; 0 for fewer than two borders or no border with distinct end nodes. Afterwards
  /// only the regions' loops may be read: their segments are gone.
  int Anayse(const CGeBorderArray& borders, int mid);
  /// Analyses a given graph. Both lists are working lists from which the reduction removes entries; the
  /// nodes and segments themselves stay the caller's and are neither created nor deleted. Node segment
  /// lists are reordered and segments joined, counted and flagged. 1 when at least one region was found.
  int Anayse(CSegNodeArray& nodes, CSegArray& segs, int mid);

  /// The first of `nodes[0 .. count - 1]` that holds `pt` within the analysis tolerance (the point is then
  /// merged into it), or a new node (registered) stored at `nodes[count]` with `count` increased. The list
  /// must already have a slot at index `count`.
  CSegNode* InsertCnn(CSegNodeArray& nodes, int& count, const OdGePoint3d& pt);

  /// The index of a segment of `list` that duplicates `s`, searched from the last entry, or -1. A
  /// duplicate joins the same two nodes and runs along nearly the same curve: two lines; two arcs equal
  /// within `tol`; a line and an arc of less than 10 degrees. `replace` becomes 1 when the listed segment
  /// is that arc and `s` the line, else 0.
  static int FindSegNearEqual(const CSegArray& list, const CSeg* s, int& replace, double tol);
  /// Removes the duplicate segments that end at `node`: of two duplicates the later in the node's list
  /// goes, except that an arc goes in favour of a line. Each removed segment is taken out of `segs`, out
  /// of both of its nodes' lists, and put into `removed` (replaced); the caller deletes them.
  static void RemoveSegSame(CSegNode* node, CSegArray& segs, CSegArray& removed, double tol);

  /// Appends the regions of the types in the mask `type`, each once: largest traced outlines, largest
  /// single loops, smallest faces, smallest single loops, middle traced regions, middle single loops and
  /// then the lonely ones. The regions stay the analyser's until its next `Reset`.
  void GetArea(CConstSegAreaArray& out, int type) const;
  /// The same selection; a copy of the loop of every selected region that has one is appended.
  void GetArea(CGeAreaArray& out, int type) const;

  /// The regions through `pt`, a point on one of `borders` (already broken at their crossings): a single
  /// loop through it, else the traced faces on both sides of the segment it lies on; copies of their loops
  /// are appended to `out`. The end points that lie closer than `gapTol` to a node they are not connected
  /// to, around that segment's connected part, are appended to `gaps`. 1 when a region was found; 0 with
  /// `out` and `gaps` unchanged for fewer than two usable borders or a point on no border.
  int AnalyseClose(OdGePoint3d pt, const CGeBorderArray& borders, CGeAreaArray& out,
                   OdArray<OdGePoint3d>& gaps, double gapTol);
  /// The smallest closed boundary around `pt` formed by `borders` (already broken at their crossings):
  /// the smallest single loop that holds it, or the traced face around it when that is smaller. The
  /// boundary's edges replace `out`'s and its plane vector follows them; its tag stays. 1 when a boundary
  /// was found, with `out` untouched otherwise.
  int GetPtBound(OdGePoint3d pt, const CGeBorderArray& borders, CGeArea& out);

  /// A process-wide switch for the host; the library does not consult it.
  static void SetTracePt(int on) { m_bTracePt = on; }
  static int IsTracePt() { return m_bTracePt; }

  /// A process-wide list of edges for the host; the library neither reads nor writes it.
  static CGeBorderArray m_arrCurve;

 protected:
  // Graph set-up and reduction.
  int InitCnnAndSeg(const CGeBorderArray& borders, CSegNodeArray& nodes, CSegArray& segs);
  /// Prunes dangling segments back to the first node where three or more meet; nodes left without
  /// segments leave the list. Nothing is deleted. Always 1.
  int DealCnnWithOneSeg(CSegNodeArray& nodes, CSegArray& segs);
  /// Joins the two segments of every node where exactly two different segments meet; the node leaves the
  /// list and the absorbed segment leaves `segs`. 1 when anything was joined.
  int DealCnnWithTwoSeg(CSegNodeArray& nodes, CSegArray& segs);
  /// Takes every closed segment out of `segs` into a new region (registered) appended to `out`. 1 when
  /// anything was taken out.
  int GetCloseSeg(CSegArray& segs, CSegAreaArray& out);
  /// Removes every entry of `s`; 1 when one was removed.
  static int RemoveSeg(CSegArray& segs, CSeg* s);
  /// Removes every entry of `n`; 1 when one was removed.
  int RemoveCnn(CSegNodeArray& nodes, CSegNode* n);
  /// The index of the first entry, or -1.
  int FindSeg(const CSegArray& segs, CSeg* s) const;
  int FindCnn(const CSegNodeArray& nodes, CSegNode* n) const;
  /// The first node whose point compares equal to `pt` (`CSegNode::Compare` with the analysis
  /// tolerance), or null.
  CSegNode* FindCnn(const CSegNodeArray& nodes, OdGePoint3d pt) const;
  /// The first node that holds `pt` (`CSegNode::IsEqual` with the analysis tolerance), or null.
  CSegNode* FindCnn(const std::list<CSegNode*>& nodes, OdGePoint3d pt) const;
  /// Halving search by exact x over nodes ordered by x in [lo, hi]: the index of a node with pt's x, else a
  /// neighbouring index; -1 for an empty list or hi < 0, the count when lo is at or beyond it.
  int Bisearch(const CSegNodeArray& nodes, OdGePoint3d pt, int lo, int hi) const;
  /// Halving search with `CSegNode::Compare` and the analysis tolerance over [lo, hi].
  int SeqSearch(CSegNodeArray& nodes, int lo, int hi, OdGePoint3d pt);
  /// Grows `out` in place by every node connected to its nodes through segments.
  void GetNodeLink(const CSegNodeArray& nodes, CSegNodeArray& out) const;
  /// Appends `s`'s nodes to `out` and grows it by every node connected to them.
  void GetNodeLink(const CSeg* s, const CSegNodeArray& nodes, CSegNodeArray& out) const;
  /// Consistency checks of the graph; failures are described in `msg` (appended). 1 when all pass.
  int CheckLegal(const CSegArray& segs, CString& msg) const;
  int CheckLegal(const CSegNodeArray& nodes, CString& msg) const;
  int CheckLegal(const CSegArray& segs, const CSegNodeArray& nodes, CString& msg) const;
  /// Drawing into a host database is not part of this library: these build the polyline and discard it,
  /// leaving `handle` unwritten.
  void CreatePoly(const CGeBorderArray& borders, CKtDbHandle& handle) const;
  void CreatePoly(const CSegArea* region, CKtDbHandle& handle) const;
  void CreatePoly(const CSegPath* path, CKtDbHandle& handle) const;
  /// Unregisters and deletes every region of `regions` (with its loop) and empties the list.
  void ReleaseArea(CSegAreaArray& regions);

  // Face tracing.
  /// Orders every node's segments counter-clockwise, from the last node to the first.
  void SortCnn(CSegNodeArray& nodes) const;
  /// The +z and then the -z pass over all segments; traced regions (registered) are appended to `out`.
  /// 1 when `out` is not empty.
  int Search(CSegArray& segs, CSegNodeArray& nodes, CSegAreaArray& out);
  /// The two passes started from `s` alone: the faces on both sides of `s`.
  int SearchBySeg(CSeg* s, CSegArray& segs, CSegNodeArray& nodes, CSegAreaArray& out);
  /// Traces one face from the path's first segment, turning as far left (`dir` 1) or right (`dir` 0) as
  /// each node allows. The new region (registered, owned by the caller) or null after a dead end.
  CSegArea* SearchPathW(CSegPath* path, int dir);
  /// Counts the region's segments as traversed in pass `dir` and records the region in the maps.
  void IncreaseCaLTime(CSegArea* region, int dir);
  /// Appends one new backup (registered) per node; the caller deletes them.
  void Backup(const CSegNodeArray& nodes, CArray<CSegNodeBak*, CSegNodeBak*>& backups) const;
  void Recover(CArray<CSegNodeBak*, CSegNodeBak*>& backups) const;
  /// The first and second region traced through `s`; an output without an entry is left unchanged. 1 when
  /// either exists.
  int LookUpArea(CSeg* s, CSegArea*& first, CSegArea*& second) const;
  /// 1 when the path has three or more segments and reached `n` just before its last segment.
  int IsErrorBranch(const CSegPath* path, const CSegNode* n) const;
  /// A recursive tracer that joins segments into `s` as it walks (changing `s` and the node lists); the
  /// region (registered) or null. Not used by the analysis.
  CSegArea* Search(CSeg* s, CSegNodeArray& visited, int dir);
  /// A recursive tracer that cuts the path back at revisited nodes; the region (registered) or null. Not
  /// used by the analysis.
  CSegArea* Search(CSegPath* path, CSegNodeArray& visited, int dir);

  // Region classification.
  /// Sorts the traced regions of the maps and the single loops `single` into the result sets; empties
  /// `segs`.
  void JudgeAreaType(CSegSet& segs, const CSegAreaArray& single);
  /// Collects into `group` every region connected to `seed` through shared segments, taking their
  /// segments out of `segs`; the group is ordered by tracing.
  void JudgeAreaSib(CSeg* seed, CSegSet& segs, CSegAreaGroup& group);
  /// The region of the group that runs around its outside, or null.
  CSegArea* JudgeAreaParent(const CSegAreaGroup& group);
  /// Each region of `list` that another one covers goes to `covered`, every other to `largest`.
  void JudgeLargest(const CSegAreaArray& list, CSegAreaArray& largest, CSegAreaArray& covered);
  /// Each region of `list` that covers no region of `covered` (other than itself) goes to `smallest`.
  void JudgeSmallest(const CSegAreaArray& list, const CSegAreaArray& covered, CSegAreaArray& smallest);
  /// Moves the regions both largest and smallest to the lonely set, and every region of `all` in no set
  /// yet to the middle set.
  void JudgeAreaLonelyAndMiddle(const CSegAreaArray& all);
  /// Appends a copy of the loop of every region that has one.
  void GetArea(const CConstSegAreaArray& regions, CGeAreaArray& out) const;
  /// Appends each region of `a` that `b` does not hold and `out` does not hold yet.
  void Subtract(const CSegAreaArray& a, const CSegAreaArray& b, CSegAreaArray& out) const;
  /// Appends each region of `a` that `b` holds and `out` does not hold yet.
  void Insect(const CSegAreaArray& a, const CSegAreaArray& b, CSegAreaArray& out) const;
  /// Appends the largest, lonely, smallest, middle and twin regions, in this order.
  void GetAreaAll(CSegAreaArray& out) const;
  /// Marks the segments of largest and lonely regions as outer and rebuilds the loops of all classified
  /// regions so that they carry the changed midline flags.
  void JudgeBorderMid();

  // Point-driven analysis.
  /// The traced face that strictly holds `pt`, copied into `out`; the node lists must be sorted. 1 when
  /// found.
  int SearchPtIn(OdGePoint3d pt, CSegArray& segs, CSegNodeArray& nodes, CGeArea& out);
  /// The nearest segment crossed on the -`dir` side of `pt` along the line through `pt`, and whether `pt`
  /// lies left of it (`side` 1). 0 when the line crosses no segment on one side of `pt`.
  int GetSegNear(OdGePoint3d pt, OdGeVector3d dir, const CSegArray& segs, CSeg*& seg, int& side);
  /// Sorts points on one line along `dir`, permuting `idx` alike; 0 when the lists differ in length.
  int SortPoints(OdArray<OdGePoint3d>& pts, OdArray<int>& idx, OdGeVector3d dir);
  /// The index of the first segment through `pt` (tolerance 1.0), or -1.
  int GetPtOn(OdGePoint3d pt, const CSegArray& segs) const;
  /// 1 when some segment passes through `pt` (tolerance 1.0).
  int IsPtOn(const CSegArray& segs, OdGePoint3d pt) const;
  /// Appends the pairs of node points closer than `gapTol` (and farther than the analysis tolerance) that
  /// no segment joins, for the nodes connected to `s`.
  void JudgeUnClose(const CSeg* s, CSegNodeArray& nodes, double gapTol, OdArray<OdGePoint3d>& gaps);
  /// "<x,y,z>" with three decimals.
  CString GetPtInfo(OdGePoint3d pt) const;

  static int m_bTracePt;

  double m_dTol = 1.0;
  double m_dPtTol = 1e-4;
  CString m_strError;
  CSegPath m_pathFail1;
  CSegPath m_pathFail2;
  CArray<Status, Status&> m_arrStatus;
  CMapPtrToPtr m_mapSegArea1{10};
  CMapPtrToPtr m_mapSegArea2{10};
  CSegAreaArray m_arrLonely;
  CSegAreaArray m_arrSmallest;
  CSegAreaArray m_arrMiddle;
  CSegAreaArray m_arrLargest;
  CSegAreaArray m_arrTwin;
  CSegAreaArray m_arrSingleLoop;

 private:
  void CopyFrom(const CAreaAnalyse& other);
  void LogStatus(int code, const OdGePoint3d& pt);
  // Repeats the three reduction steps while closed segments come out; the single loops are appended to
  // `singles`. 1 when any came out.
  int Reduce(CSegNodeArray& nodes, CSegArray& segs, CSegAreaArray& singles);
  void SetUpGraph(const CGeBorderArray& borders, CSegNodeArray& nodes, CSegArray& segs);
  // The first region of the group that covers another region of it, or null.
  CSegArea* FindCoveringInGroup(const CSegAreaGroup& group);
  // Deletes the regions of the two lists that no result set owns.
  void ReleaseUnclassified(const CSegAreaArray& singles, const CSegAreaArray& traced);

  // The order in which traced regions were counted, which is the order of their creation; groups are
  // sorted by it.
  std::unordered_map<const CSegArea*, int> m_tracedOrder;
};
