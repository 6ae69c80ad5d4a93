/*
 * Answers point queries on a graph of nodes and segments built from loose edges: which closed loop
 * or face surrounds a point, and which regions run along the edge a point lies on. Both
 * graph-building entries reset the analyser, build the graph, let `Reduce` collect single regions,
 * and call `SortCnn` before any walk over the remaining segments. To find a surrounding face,
 * lines cast along x and y pick the neighbouring segments where walks start, and a walked region
 * counts only if it contains the point. The graph lives for one call, so results are copied into
 * the caller's containers.
 */
#include <ktgeo/area/AreaAnalyse.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_set>
#include <vector>

#include <ktgeo/area/detail/GraphLists.h>
#include <ktgeo/core/calc/KtGeFun.h>
#include <ktgeo/core/loop/AreaOpr.h>
#include <ktgeo/core/numeric/detail/PointGrid.h>
#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/platform/base/CTiming.h>
#include <ktgeo/platform/base/Owned.h>

using ktgeo::detail::GraphDeleter;
using ktgeo::detail::RegionListDeleter;

namespace {

// The cast line through a query point is drawn this long and extended both ways.
constexpr double kCastLength = 100.0;

// Keys that are not numbers sort last, so that the order stays well defined.
bool KeyBefore(double a, double b) {
  // A plain `<` would make NaN equivalent to every number while 1 and 2 still differ, which breaks
  // the strict weak ordering that `std::stable_sort` requires.
  if (std::isnan(a)) return false;
  return std::isnan(b) || a < b;
}

// Replaces the edges of `out` by those of `loop`; the tag of `out` stays.
void TakeBorders(CGeArea& out, const CGeArea& loop) {
  CGeBorderArray borders;
  loop.Get(borders);
  const unsigned __int64 tag = out.GetTag();
  out.Set(borders);
  out.SetTag(tag);
}

void AppendGap(OdArray<OdGePoint3d>& gaps, const OdGePoint3d& p) {
  // One node can be near several others, and each pair is met from both ends; with a near b and c
  // the list stays a, b, c. Points the caller already had in `gaps` count as known too.
  const bool known =
      std::any_of(gaps.begin(), gaps.end(), [&](const OdGePoint3d& q) { return q.isEqualTo(p); });
  if (!known) gaps.push_back(p);
}

}  // namespace

// Finds the segment crossed last before `pt` when moving along `dir`, and on which side of it `pt`
// lies. `seg` and `side` are written only when the answer is 1. The negated length test also turns
// away a NaN direction.
int CAreaAnalyse::GetSegNear(OdGePoint3d pt, OdGeVector3d dir, const CSegArray& segs, CSeg*& seg, int& side) {
  if (!(dir.length() > 0.0)) return 0;
  const OdGeVector3d unit = dir * (1.0 / dir.length());
  KtDbPLine cast;
  cast.addVertexAt(0, OdGePoint2d(pt.x, pt.y), 0.0);
  cast.addVertexAt(1, OdGePoint2d(pt.x + kCastLength * unit.x, pt.y + kCastLength * unit.y), 0.0);

  OdArray<OdGePoint3d> points;
  OdArray<int> owners;
  CGeBorderArray chain;
  for (INT_PTR i = 0; i < segs.GetSize(); ++i) {
    segs[i]->GetBorder(chain);
    KtDbPLine polyline;
    AreaOpr::GetPolyFromBorder(chain, polyline);
    OdArray<OdGePoint3d> crossings;
    polyline.intersectWith(&cast, Zeph::kExtendOther, crossings, 1.0);
    KtGeFun::MoveSamePoints(crossings, 1e-6);
    for (const OdGePoint3d& p : crossings) {
      points.push_back(p);
      owners.push_back(static_cast<int>(i));
    }
  }
  // The point is sorted among the crossings, with owner -1 to find it again. `points` and `owners`
  // must stay parallel, as an owner is the index in `segs` of the crossed segment.
  points.push_back(pt);
  owners.push_back(-1);
  SortPoints(points, owners, unit);

  const auto at = std::find(owners.begin(), owners.end(), -1);
  const int k = static_cast<int>(at - owners.begin());
  // A crossing is required on both sides: with none before the point there is no segment to
  // return, and with none after it nothing closes the point in along this direction.
  if (k == 0 || k + 1 >= static_cast<int>(owners.size())) return 0;

  OdGePoint3d crossing = points[k - 1];
  CSeg* found = segs[owners[k - 1]];
  CSegNode* node = nullptr;
  if (found->GetCnnBegin() && found->GetCnnBegin()->IsEqual(crossing, m_dTol)) {
    node = found->GetCnnBegin();
  } else if (found->GetCnnEnd() && found->GetCnnEnd()->IsEqual(crossing, m_dTol)) {
    node = found->GetCnnEnd();
  }
  if (node) {
    // At a node the crossing says nothing about which of its segments faces the point: take the one that
    // leaves the node most nearly towards it.
    found = node->GetSegMinAngWith(OdGeVector3d(crossing.x - pt.x, crossing.y - pt.y, 0.0));
    crossing = node->GetPt();
    if (!found) return 0;
  }
  seg = found;
  side = found->IsPtLeft(crossing, pt);
  return 1;
}

// Orders `pts` along `dir` by signed squared distance from the first point, and `idx` with them.
// Points 3 ahead and 2 behind get the keys 9 and -4, giving the order -4, 0, 9. Only distance
// counts, so the points should lie on one line along `dir`. Arrays of different length are left
// alone and give 0.
int CAreaAnalyse::SortPoints(OdArray<OdGePoint3d>& pts, OdArray<int>& idx, OdGeVector3d dir) {
  if (pts.size() != idx.size()) return 0;
  const int count = static_cast<int>(pts.size());
  if (count < 2) return 1;
  const OdGePoint3d origin = pts[0];
  std::vector<double> keys(count, 0.0);
  for (int i = 1; i < count; ++i) {
    const double dx = pts[i].x - origin.x;
    const double dy = pts[i].y - origin.y;
    const double squared = dx * dx + dy * dy;
    // A point on the origin has no direction of its own; it sorts with the origin.
    if (!(squared > 0.0)) continue;
    const bool behind = OdGeVector3d(dx, dy, 0.0).angleTo(dir) > std::numbers::pi / 2.0;
    keys[i] = behind ? -squared : squared;
  }
  std::vector<int> order(count);
  for (int i = 0; i < count; ++i)
    order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return KeyBefore(keys[a], keys[b]); });
  const OdArray<OdGePoint3d> sortedPoints(pts);
  const OdArray<int> sortedIndex(idx);
  OdArray<OdGePoint3d> newPoints;
  OdArray<int> newIndex;
  for (int i : order) {
    newPoints.push_back(sortedPoints[i]);
    newIndex.push_back(sortedIndex[i]);
  }
  pts = newPoints;
  idx = newIndex;
  return 1;
}

// Gives the lowest index when several segments pass through the point, as at a shared node, and -1
// when none does.
int CAreaAnalyse::GetPtOn(OdGePoint3d pt, const CSegArray& segs) const {
  for (INT_PTR i = 0; i < segs.GetSize(); ++i) {
    if (segs[i] && segs[i]->IsPtOn(pt)) return static_cast<int>(i);
  }
  return -1;
}

int CAreaAnalyse::IsPtOn(const CSegArray& segs, OdGePoint3d pt) const {
  return GetPtOn(pt, segs) >= 0 ? 1 : 0;
}

CString CAreaAnalyse::GetPtInfo(OdGePoint3d pt) const {
  CString text;
  text.Format(L"<%.3f,%.3f,%.3f>", pt.x, pt.y, pt.z);
  return text;
}

// Looks for the face around `pt` from the nearest segment below it, then from the nearest to its
// left. A point on a segment is refused, since it lies inside no single face. Both casts must
// succeed before any walk starts.
int CAreaAnalyse::SearchPtIn(OdGePoint3d pt, CSegArray& segs, CSegNodeArray&, CGeArea& out) {
  CTiming timing("CAreaAnalyse::SearchPtIn", true, "SearchPtIn", false);
  if (IsPtOn(segs, pt)) return 0;
  CSeg* below = nullptr;
  CSeg* left = nullptr;
  int belowSide = 0;
  int leftSide = 0;
  if (!GetSegNear(pt, OdGeVector3d(0.0, 1.0, 0.0), segs, below, belowSide)) {
    LogStatus(3, pt);
    return 0;
  }
  if (!GetSegNear(pt, OdGeVector3d(1.0, 0.0, 0.0), segs, left, leftSide)) {
    LogStatus(2, pt);
    return 0;
  }
  for (CSeg* s : segs)
    s->ClearCalTime();

  struct Candidate {
    CSeg* seg;
    int side;
  };
  for (const Candidate& candidate : {Candidate{below, belowSide}, Candidate{left, leftSide}}) {
    CSegPath path(candidate.seg);
    // A point left of the segment lies in the face that the +z pass walks from its begin.
    Owned<CSegArea> region(SearchPathW(&path, candidate.side ? 1 : 0), kMemoryUnit);
    if (!region) {
      m_pathFail1.Copy(&path);
      continue;
    }
    // The nearest segment may belong to a separate loop that does not surround the point, so a
    // walked region is tested before it is accepted; otherwise the second candidate gets its turn.
    if (region->IsPtIn(pt)) {
      out = *region->GetArea();
      return 1;
    }
  }
  return 0;
}

// Takes the smallest loop around `pt`, comparing the single regions with the face found by
// walking. `out` keeps its tag, and stays untouched when the answer is 0.
int CAreaAnalyse::GetPtBound(OdGePoint3d pt, const CGeBorderArray& borders, CGeArea& out) {
  Reset();
  CTiming timing("CAreaAnalyse::GetCloseSeg", true, "GetCloseSeg0", false);
  CSegNodeArray nodes;
  CSegArray segs;
  if (!InitCnnAndSeg(borders, nodes, segs)) return 0;
  const GraphDeleter graph(nodes, segs, kMemoryUnit);

  CSegAreaArray singles;
  RegionListDeleter singlesDeleter(singles, kMemoryUnit);
  Reduce(nodes, segs, singles);

  int result = 0;
  bool haveLoop = false;
  double loopArea = 0.0;
  const CSegArea* smallest = nullptr;
  for (const CSegArea* region : singles) {
    if (!region->IsPtIn(pt)) continue;
    const double area = region->GetArea()->GetArea();
    if (!smallest || area < loopArea) {
      smallest = region;
      loopArea = area;
    }
  }
  if (smallest) {
    TakeBorders(out, *smallest->GetArea());
    haveLoop = true;
    result = 1;
  }
  singlesDeleter.Release();

  if (segs.GetSize() > 1) {
    SortCnn(nodes);
    CGeArea face;
    if (SearchPtIn(pt, segs, nodes, face)) {
      const double area = face.GetArea();
      // The face wins only when strictly smaller: against a loop of area 100, a face of 40
      // replaces it and one of 100 does not. A face without area is ignored.
      if (area > 0.0 && (!haveLoop || loopArea > area)) {
        TakeBorders(out, face);
        result = 1;
      }
    }
  }
  return result;
}

int CAreaAnalyse::AnalyseClose(OdGePoint3d pt, const CGeBorderArray& borders, CGeAreaArray& out,
                               OdArray<OdGePoint3d>& gaps, double gapTol) {
  Reset();
  CTiming timing("CAreaAnalyse::GetCloseSeg", true, "GetCloseSeg0", false);
  CSegNodeArray nodes;
  CSegArray segs;
  if (!InitCnnAndSeg(borders, nodes, segs)) return 0;
  const GraphDeleter graph(nodes, segs, kMemoryUnit);

  int k = GetPtOn(pt, segs);
  if (k < 0) return 0;
  // Gaps are gathered before `Reduce` is given the graph, and stay in `gaps` even when no region
  // is found afterwards.
  JudgeUnClose(segs[k], nodes, gapTol, gaps);

  CSegAreaArray singles;
  RegionListDeleter singlesDeleter(singles, kMemoryUnit);
  Reduce(nodes, segs, singles);
  for (const CSegArea* region : singles) {
    if (region->IsPtOn(pt, m_dTol)) {
      out.Add(*region->GetArea());
      return 1;
    }
  }
  singlesDeleter.Release();

  // `Reduce` was handed `segs`, so the earlier index may no longer name the segment through the
  // point.
  k = GetPtOn(pt, segs);
  if (k < 0 || segs.GetSize() <= 1) return 0;
  SortCnn(nodes);
  CSegAreaArray found;
  const RegionListDeleter foundDeleter(found, kMemoryUnit);
  SearchBySeg(segs[k], segs, nodes, found);
  for (const CSegArea* region : found) {
    if (region->GetArea()) out.Add(*region->GetArea());
  }
  return found.IsEmpty() ? 0 : 1;
}

// Reports pairs of nodes that nearly meet. The first of each pair comes from the nodes
// `GetNodeLink` gives for `s`; the second may be any node of the graph.
void CAreaAnalyse::JudgeUnClose(const CSeg* s, CSegNodeArray& nodes, double gapTol,
                                OdArray<OdGePoint3d>& gaps) {
  CSegNodeArray linked;
  GetNodeLink(s, nodes, linked);

  const double reach = std::fabs(gapTol);
  ktgeo::detail::PointGrid2d grid(reach);
  for (INT_PTR i = 0; i < nodes.GetSize(); ++i)
    grid.InsertPoint(static_cast<int>(i), nodes[i]->GetPt());

  const double limit = gapTol * gapTol;
  const double floor = m_dTol * m_dTol;
  std::unordered_set<const CSegNode*> neighbours;
  CSegArray list;
  std::vector<int> near;
  for (const CSegNode* a : linked) {
    neighbours.clear();
    a->GetSegs(list);
    for (const CSeg* seg : list) {
      if (seg) neighbours.insert(seg->GetCnnAnother(a));
    }
    const OdGePoint3d& p = a->GetPt();
    near.clear();
    grid.FindAllPoints(
        p,
        [&](int i) {
          const CSegNode* b = nodes[i];
          const double dx = b->GetPt().x - p.x;
          const double dy = b->GetPt().y - p.y;
          const double squared = dx * dx + dy * dy;
          // Both bounds are strict and squared: with `gapTol` 5 and `m_dTol` 2, nodes 3 apart (9)
          // are reported, those 1 or 5 apart (1, 25) are not. The lower bound also excludes the
          // node itself, and nodes already joined by a segment are no gap.
          return squared < limit && squared > floor && !neighbours.count(b);
        },
        near);
    for (int i : near) {
      AppendGap(gaps, p);
      AppendGap(gaps, nodes[i]->GetPt());
    }
  }
}
