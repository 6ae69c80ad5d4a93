#include <ktgeo/polyline/KtPolyOuter.h>

#include <optional>

#include <ktgeo/area/BorderBreaker.h>
#include <ktgeo/core/calc/CGeoBaseCalculate.h>
#include <ktgeo/core/loop/AreaOpr.h>
#include <ktgeo/core/pline/KtPoly.h>
#include <ktgeo/platform/base/CTiming.h>
#include <ktgeo/platform/base/Owned.h>
#include <ktgeo/platform/kit/OdGeExtents3d.h>
#include <ktgeo/polyline/detail/OuterBoundaryWalk.h>
#include <ktgeo/polyline/detail/TimerGroups.h>

using ktgeo::detail::EndPointMap;
using ktgeo::detail::GetStartBrd_PolyBrdInfoArr;
using ktgeo::detail::HasNoDirection;
using ktgeo::detail::LoopInsideTest;

const CString KtPoly::s_GlobalStatGroup(L"全局统计");

namespace {

constexpr char kUnit[] = "KtPoly";
constexpr char kGroup[] = "KtPoly";
constexpr int kMaxPasses = 200;
constexpr int kWalkCapacity = 1000;
constexpr int kMaxBacktrack = 20;
constexpr int kMinVertices = 3;
// The previous boundary sets edges aside only when it has more points than this.
constexpr int kMinBoundaryPoints = 2;
constexpr double kNoDistance = 99999999999.0;
constexpr double kMapTolFactor = 10.0;
constexpr double kBoundaryBoxMargin = 0.1;
// The split trims the pieces that dangle at an end nothing reaches.
constexpr int kTrimDangling = 1;
// The walk takes the leftmost turn, keeping the outside on its left.
constexpr int kLeftmost = 1;

// The boundary found by the last walk, against which the next pass sets edges aside.
struct Boundary {
  OdArray<OdGePoint3d> points;
  OdGeExtents3d box;
  std::optional<LoopInsideTest> inside;
};

// Walks the outer boundaries of a split border set, one per pass.
class OuterBoundaryWalker {
 public:
  OuterBoundaryWalker(const CGeBorderArray& borders, double tol);

  void Run(KtArray<KtDbPLine*>& out);

 private:
  int ScanPass(bool firstPass);
  bool IsInsidePrevious(const CGeBorder& edge) const;
  int Step(const OdGePoint3d& p, const OdGeVector3d& incoming, CGeBorder& out, int probe);
  bool Walk(int start, KtArray<CGeBorder>& walk);
  void Backtrack(KtArray<CGeBorder>& walk);
  void Finish(const KtArray<CGeBorder>& walk, KtArray<KtDbPLine*>& out);

  double m_tol;
  OdGePoint3d m_anchor;
  CGeBorderArray m_work;
  EndPointMap m_map;
  Boundary m_previous;
};

OuterBoundaryWalker::OuterBoundaryWalker(const CGeBorderArray& borders, double tol) : m_tol(tol) {
  OdGeExtents3d extents;
  for (const CGeBorder& border : borders)
    extents.addExt(border.getGeomExtents());
  m_anchor = extents.minPoint();
  CBorderBreaker::SplitByIntersectPtFast(borders, m_work, kTrimDangling, tol);
}

void OuterBoundaryWalker::Run(KtArray<KtDbPLine*>& out) {
  for (int pass = 0; pass < kMaxPasses; ++pass) {
    const CTiming timer("KtPoly::AnalyseBorder2MaxBound::SimLoop", true, kGroup, false);
    const int start = ScanPass(pass == 0);
    if (start < 0) return;
    KtArray<CGeBorder> walk(0, 8);
    walk.SetCapacity(kWalkCapacity);
    if (!Walk(start, walk)) return;
    Finish(walk, out);
  }
}

// Sets aside the free edges inside the previous boundary and picks the start edge: the free edge with
// an end nearest the anchor, turned to begin there. The first pass also builds the end-point map.
// -1 when no edge is left.
int OuterBoundaryWalker::ScanPass(bool firstPass) {
  int start = -1;
  double best = kNoDistance;
  for (int i = 0; i < m_work.GetSize(); ++i) {
    CGeBorder& edge = m_work[i];
    if (edge.GetTag1() == 1 || edge.GetTag1() == 2) continue;
    if (IsInsidePrevious(edge)) {
      edge.SetTag1(2);
      continue;
    }
    const int startBefore = start;
    const double bestBefore = best;
    if (edge.GetPointBegin().distanceTo(m_anchor) < best) {
      best = edge.GetPointBegin().distanceTo(m_anchor);
      start = i;
    }
    if (edge.GetPointEnd().distanceTo(m_anchor) < best) {
      best = edge.GetPointEnd().distanceTo(m_anchor);
      edge.Reverse();
      start = i;
    }
    if (!firstPass) continue;
    m_map.Enter(i, edge, true);
    m_map.Enter(i, edge, false);
    // An edge whose ends snapped onto one key has no direction to walk in; it takes no part.
    if (HasNoDirection(edge)) {
      edge.SetTag1(1);
      start = startBefore;
      best = bestBefore;
    }
  }
  return start;
}

bool OuterBoundaryWalker::IsInsidePrevious(const CGeBorder& edge) const {
  if (static_cast<int>(m_previous.points.length()) <= kMinBoundaryPoints) return false;
  const OdGePoint3d middle = edge.GetPointLCent();
  return CGeoBaseCalculate::IsPointInExtents(m_previous.box, middle, kBoundaryBoxMargin) &&
         m_previous.inside->IsInside(middle);
}

int OuterBoundaryWalker::Step(const OdGePoint3d& p, const OdGeVector3d& incoming, CGeBorder& out, int probe) {
  return GetStartBrd_PolyBrdInfoArr(m_map, p, incoming, m_work, kLeftmost, out, m_tol, probe);
}

// Walks from the start edge until the walk closes or meets a dead end. False when not even the first
// step finds an edge, which ends the analysis.
bool OuterBoundaryWalker::Walk(int start, KtArray<CGeBorder>& walk) {
  const CGeBorder& first = m_work[start];
  CGeBorder cur;
  if (!Step(first.GetPointBegin(), first.GetVectorBegin(), cur, 0)) return false;
  walk.Add(cur);
  // The walk's begin points by position, so that the closing test does not scan the whole walk.
  ktgeo::detail::PointGrid2d begins(m_tol);
  begins.InsertPoint(0, cur.GetPointBegin());
  for (;;) {
    // The walk leaves a junction measured against the direction in which it arrived there, which is
    // the end tangent of the edge it came along.
    CGeBorder next;
    if (!Step(cur.GetPointEnd(), cur.GetVectorEnd(), next, 0)) return true;
    const OdGePoint3d closing = next.GetPointEnd();
    const int k = begins.FindFirstPoint(closing, [&](int position) {
      return position < walk.GetSize() && walk[position].GetPointBegin().distanceTo(closing) <= m_tol;
    });
    if (k == 0) {
      walk.Add(next);
      return true;
    }
    if (k > 0) {
      // The edge would close a smaller loop inside the walk: it stays used, and the walk backs out of
      // the dead end it may be in.
      Backtrack(walk);
    } else {
      begins.InsertPoint(walk.GetSize(), next.GetPointBegin());
      walk.Add(next);
    }
    cur = walk[walk.GetUpperBound()];
  }
}

void OuterBoundaryWalker::Backtrack(KtArray<CGeBorder>& walk) {
  for (int removed = 0;; ++removed) {
    const CGeBorder& last = walk[walk.GetUpperBound()];
    CGeBorder unused;
    if (Step(last.GetPointEnd(), last.GetVectorEnd(), unused, 1)) return;
    if (walk.GetSize() == 1 || removed == kMaxBacktrack) return;
    walk.RemoveAt(walk.GetUpperBound());
  }
}

// Keeps the walk's begin points for the next pass and hands a closed walk to the caller as a polyline.
void OuterBoundaryWalker::Finish(const KtArray<CGeBorder>& walk, KtArray<KtDbPLine*>& out) {
  m_previous.points.clear();
  m_previous.box = OdGeExtents3d();
  CGeBorderArray edges;
  for (const CGeBorder& edge : walk) {
    m_previous.points.append(edge.GetPointBegin());
    m_previous.box.addPoint(edge.GetPointBegin());
    edges.Add(edge);
  }
  m_previous.inside.emplace(m_previous.points);
  if (edges.IsEmpty()) return;
  Owned<KtDbPLine> pl(KtPoly::CreatePolyline(), MemorySite(kUnit));
  AreaOpr::GetPolyFromBorder(edges, *pl);
  if (pl->numVerts() >= kMinVertices && pl->isClosed()) out.Add(pl.release());
}

}  // namespace

int KtPoly::AnalyseBorder2MaxBound(const CGeBorderArray& borders, KtArray<KtDbPLine*>& out, double tol) {
  const CTiming timer("KtPoly::AnalyseBorder2MaxBound", true, kGroup, false);
  if (borders.IsEmpty()) return 0;
  // The map tolerance is in force from here on and stays so after the call.
  ktgeo::detail::s_PointMapTol = kMapTolFactor * tol;
  OuterBoundaryWalker walker(borders, tol);
  walker.Run(out);
  return 1;
}
