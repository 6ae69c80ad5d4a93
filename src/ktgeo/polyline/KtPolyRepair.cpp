#include <ktgeo/polyline/KtPolyRepair.h>

#include <algorithm>
#include <vector>

#include <ktgeo/area/AreaAnalyseOpr.h>
#include <ktgeo/core/border/CGeBorder.h>
#include <ktgeo/core/loop/AreaOpr.h>
#include <ktgeo/core/loop/CGeArea.h>
#include <ktgeo/core/numeric/detail/BoxIndex.h>
#include <ktgeo/platform/base/KtCommon.h>
#include <ktgeo/platform/kit/OdGePoint2d.h>

namespace {

using ktgeo::detail::Box2d;
using ktgeo::detail::BoxIndex;

constexpr int kMinVertices = 3;
constexpr int kMinSurvivors = 3;
// A repaired edge survives on the given edge that holds it within this distance.
constexpr double kOnEdgeTol = 1.0;
// The probe from the source's first segment reaches at least this far, and this much beyond the widths.
constexpr double kMinReach = 1000.0;
constexpr double kProbeExtra = 1000.0;
constexpr double kPerpTol = 0.1;
constexpr double kCrossTol = 1.0;
constexpr double kNoDistance = 99999999.0;

const OdGeVector3d kDownNormal(0.0, 0.0, -1.0);

// The plan edges of `pl` (bulges as seen from +Z).
CGeBorderArray EdgesOf(const KtDbPLine& pl) {
  CGeBorderArray edges;
  AreaOpr::GetBorderFrom(pl, edges);
  return edges;
}

// Edges carry their bulges as seen from +Z; a polyline whose normal points down stores them negated, as
// its edges are read.
void MatchBulgesToNormal(KtDbPLine& pl) {
  if (!pl.normal().isEqualTo(kDownNormal)) return;
  for (int i = 0; i < pl.numVerts(); ++i)
    pl.setBulgeAt(i, -pl.getBulgeAt(i));
}

void ReverseRing(CGeBorderArray& ring) {
  ReverseBorderArray(ring);
  for (CGeBorder& edge : ring)
    edge.Reverse();
}

// The outcome of repairing an outline that was derived edge by edge from a source.
struct Matching {
  CGeBorderArray given;     // the edges of the outline as it came
  KtDbPLine repairedLine;   // the repaired outline as the repair gave it
  CGeBorderArray repaired;  // its edges, turned the way the given outline runs
  bool turned = false;      // whether they had to be turned
  std::vector<int> survivors;
  std::vector<std::vector<int>> runs;
};

// True when the repaired ring runs against the given edges that hold it. Each survivor votes with the
// direction of its middle against that of its holder there.
bool RunsAgainst(const Matching& m, const std::vector<int>& holder) {
  int against = 0;
  int along = 0;
  for (int r = 0; r < m.repaired.GetSize(); ++r) {
    const int j = holder[static_cast<std::size_t>(r)];
    if (j < 0) continue;
    const CGeBorder& edge = m.repaired[r];
    const OdGeVector3d travel = edge.GetTanVct(edge.GetPointLCent());
    const double agreement = travel.dotProduct(m.given[j].GetTanVct(edge.GetPointLCent()));
    (agreement < 0.0 ? against : along) += 1;
  }
  return against > along;
}

// For each repaired edge, the first given edge that holds it, or -1.
std::vector<int> FindHolders(const Matching& m) {
  std::vector<Box2d> boxes;
  boxes.reserve(static_cast<std::size_t>(m.given.GetSize()));
  for (const CGeBorder& edge : m.given) {
    const OdGeExtents3d e = edge.getGeomExtents();
    boxes.push_back(
        Box2d{{e.minPoint().x, e.minPoint().y}, {e.maxPoint().x, e.maxPoint().y}}.Grown(kOnEdgeTol));
  }
  const BoxIndex<2> index(std::move(boxes));
  std::vector<int> holders;
  std::vector<int> hits;
  for (const CGeBorder& edge : m.repaired) {
    const OdGeExtents3d e = edge.getGeomExtents();
    hits.clear();
    index.Query(Box2d{{e.minPoint().x, e.minPoint().y}, {e.maxPoint().x, e.maxPoint().y}}, hits);
    int holder = -1;
    for (const int j : hits) {
      if (m.given[j].IsBorderOn(edge, kOnEdgeTol)) {
        holder = j;
        break;
      }
    }
    holders.push_back(holder);
  }
  return holders;
}

// The given edges cut away between consecutive survivors: after each survivor in turn, the run after the
// last one wrapping round to the first.
void FindRuns(Matching& m) {
  const int n = m.given.GetSize();
  const std::size_t count = m.survivors.size();
  for (std::size_t t = 1; t <= count; ++t) {
    const int p = m.survivors[t - 1];
    const int c = m.survivors[t % count];
    std::vector<int> run;
    if (c > p) {
      for (int i = p + 1; i < c; ++i)
        run.push_back(i);
    } else if (c < p && n > 1) {
      for (int i = p + 1; i < n; ++i)
        run.push_back(i);
      for (int i = 0; i < c; ++i)
        run.push_back(i);
    }
    if (!run.empty()) m.runs.push_back(std::move(run));
  }
}

// Repairs a copy of `outline` and matches its edges to the given ones. False when either polyline has
// too few vertices, the repair fails or too few edges survive.
bool Match(const KtDbPLine& source, const KtDbPLine& outline, Matching& m) {
  if (outline.numVerts() < kMinVertices || source.numVerts() < kMinVertices) return false;
  m.repairedLine = outline;
  if (!KtPoly::DealSelfIntersect(m.repairedLine)) return false;
  m.given = EdgesOf(outline);
  m.repaired = EdgesOf(m.repairedLine);

  std::vector<int> holders = FindHolders(m);
  // The analysis may hand the region back turning the other way; the survivors are only in order, and
  // the runs only between neighbours, along the given outline's own direction.
  if (RunsAgainst(m, holders)) {
    ReverseRing(m.repaired);
    m.turned = true;
    holders = FindHolders(m);
  }
  for (const int j : holders) {
    if (j >= 0) m.survivors.push_back(j);
  }
  if (static_cast<int>(m.survivors.size()) < kMinSurvivors) return false;
  FindRuns(m);
  return true;
}

// Replaces the vertices of `pl` by the ring of `edges` (plan points, closed); the normal stays.
void WriteRing(const CGeBorderArray& edges, KtDbPLine& pl) {
  pl.reset(0, 0);
  AreaOpr::GetPolyFromBorder(edges, pl);
  pl.setClosed(1);
  MatchBulgesToNormal(pl);
}

// Puts a straight stub along its source segment in place of every edge cut away, so that the ring again
// has one edge per source segment. False when a run has no survivor before it.
bool InsertStubs(const Matching& m, const KtDbPLine& source, double stub, CGeBorderArray& ring) {
  const CGeBorderArray sourceEdges = EdgesOf(source);
  const int n = m.given.GetSize();
  int inserted = 0;
  for (const std::vector<int>& run : m.runs) {
    const int before = run.front() == 0 ? n - 1 : run.front() - 1;
    const auto found = std::find(m.survivors.begin(), m.survivors.end(), before);
    if (found == m.survivors.end()) return false;
    int position = static_cast<int>(found - m.survivors.begin()) + inserted;
    OdGePoint3d from = ring[position].GetPointEnd();
    for (const int i : run) {
      const OdGePoint3d to = from + sourceEdges[i].GetVectorBegin() * stub;
      ring.InsertAt(++position, CGeBorder(from, to, 0.0));
      from = to;
    }
    // Only the survivor after the stubs wraps round to the front; the stubs of a run after the last
    // survivor go at the end.
    ring[(position + 1) % ring.GetSize()].SetPointBegin(from);
    inserted += static_cast<int>(run.size());
  }
  return true;
}

// The index of the edge of `ring` that a probe from the middle of the source's first segment, along its
// left normal, meets nearest; 0 when it meets none.
int FacingEdge(const CGeBorderArray& ring, const KtDbPLine& shape, const OdArray<double>& widths,
               const KtDbPLine& source) {
  OdGePoint3d p0, p1;
  source.getPointAt(0, p0);
  source.getPointAt(1, p1);
  p0.z = p1.z = 0.0;
  OdGePoint3d nearest;
  shape.getClosestPointTo(p0, nearest);
  const double reach = std::max(p0.distanceTo(nearest), kMinReach);
  double width = reach;
  if (!widths.isEmpty()) {
    if (width <= widths.first()) width = widths.first();
    if (width <= widths.last()) width = widths.last();
  }
  const CGeBorder first(p0, p1, source.getBulgeAt(0));
  const OdGePoint3d middle = first.GetPointLCent();
  const CGeBorder probe(middle, middle + first.GetLeftVector() * (width + kProbeExtra), 0.0);

  int facing = 0;
  double best = kNoDistance;
  OdArray<OdGePoint3d> points;
  for (int k = 0; k < ring.GetSize(); ++k) {
    if (ring[k].GetPointBegin().isEqualTo(ring[k].GetPointEnd())) continue;
    CGeBorder extended(ring[k]);
    extended.ExtendDist(reach, 1);
    extended.ExtendDist(reach, 0);
    if (!probe.IsPerpTo(extended, kPerpTol)) continue;
    if (!probe.IntersectWith(extended, CGeBorder::SIDE_NONE, CGeBorder::SIDE_NONE, points, kCrossTol))
      continue;
    for (const OdGePoint3d& point : points) {
      const double distance = point.distanceTo(middle);
      if (distance < best) {
        best = distance;
        facing = k;
      }
    }
  }
  return facing;
}

}  // namespace

int KtPoly::IsSelfIntersect(const KtDbPLine& pl) {
  return AreaOpr::IsSelfIntersect(EdgesOf(pl));
}

int KtPoly::DealSelfIntersect(KtDbPLine& pl) {
  if (!IsSelfIntersect(pl)) return 1;
  CGeAreaArray regions;
  const CAreaAnalyseOpr analysis;
  if (!analysis.AnalyseAreas_Large(EdgesOf(pl), regions, 0)) return 0;
  const CGeArea* chosen = nullptr;
  double best = 0.0;
  for (const CGeArea& region : regions) {
    const double area = region.GetArea();
    // The first region is always taken; a later one when it is larger, or while the best is nothing.
    if (ktcommon::CompareDbl(best, 0.0) == 0 || area > best) {
      best = area;
      chosen = &region;
    }
  }
  if (chosen != nullptr) {
    chosen->GetPoly(pl);
    MatchBulgesToNormal(pl);
  }
  return 1;
}

int KtPoly::DealZxjDkw(const OdArray<double>&, double, KtDbPLine& source, KtDbPLine& outline, int, double,
                       KtArray<OdArray<int>*>& runs, KtArray<int>& survivors) {
  Matching m;
  if (!Match(source, outline, m)) return 0;
  for (const int j : m.survivors)
    survivors.Add(j);
  for (const std::vector<int>& run : m.runs) {
    // The caller owns each run and deletes it.
    auto* entry = new OdArray<int>();
    for (const int i : run)
      entry->append(i);
    runs.Add(entry);
  }
  if (m.turned) {
    WriteRing(m.repaired, outline);
  } else {
    outline = m.repairedLine;
  }
  return 1;
}

int KtPoly::DealWithSelfIntersect_PairWith(const OdArray<double>& widths, double stub, KtDbPLine& source,
                                           KtDbPLine& outline, int, double) {
  Matching m;
  if (!Match(source, outline, m)) return 0;
  CGeBorderArray ring(m.repaired);
  if (!InsertStubs(m, source, stub, ring)) return 0;

  KtDbPLine shape;
  AreaOpr::GetPolyFromBorder(ring, shape);
  const int start = FacingEdge(ring, shape, widths, source);
  outline.reset(0, 0);
  const int n = shape.numVerts();
  for (int k = 0; k < n; ++k) {
    const int from = (start + k) % n;
    OdGePoint2d p;
    shape.getPointAt(from, p);
    outline.addVertexAt(k, p, shape.getBulgeAt(from));
  }
  outline.setClosed(1);
  MatchBulgesToNormal(outline);
  return 1;
}
