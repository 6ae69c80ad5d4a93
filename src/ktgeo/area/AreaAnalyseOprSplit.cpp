#include <ktgeo/area/AreaAnalyseOpr.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include <ktgeo/area/AreaAnalyse.h>
#include <ktgeo/area/AreaOprCmn.h>
#include <ktgeo/area/BorderBreaker.h>
#include <ktgeo/area/detail/AreaTypeMasks.h>
#include <ktgeo/area/detail/PointArcs.h>
#include <ktgeo/core/calc/KtGeFun.h>
#include <ktgeo/core/loop/AreaOpr.h>
#include <ktgeo/core/pline/KtPoly.h>
#include <ktgeo/platform/base/CTiming.h>
#include <ktgeo/platform/base/KtCommon.h>
#include <ktgeo/platform/base/Owned.h>

using ktgeo::detail::kPieceTypes;
using ktgeo::detail::kSmallestTypes;
using ktgeo::detail::WithoutPointArcs;

namespace {

constexpr char kUnit[] = "Area\\AreaAnalyseOpr.cpp";

// An interior point must lie this far inside a loop to count as inside it.
constexpr double kPointTol = 1.0;
// Cover tests, and the interior points of the hole assignment, work at the facade's tolerance.
constexpr double kCoverTol = CAreaOprCmn::kTolDefault;
// The relation test traces coarsely: it only counts regions and compares their areas.
constexpr double kRelationTraceTol = 10.0;

// What the filters need to know of a region, found once: an interior point, if the region is wide
// enough for one, and its area.
struct Probe {
  explicit Probe(const CGeArea& r)
      : region(&r), hasPoint(AreaOpr::GetPtOnArea(r, point) != 0), area(r.GetArea()) {}

  const CGeArea* region;
  OdGePoint3d point;
  bool hasPoint;
  double area;
};

std::vector<Probe> ProbesOf(const CGeAreaArray& regions, INT_PTR first) {
  std::vector<Probe> probes;
  probes.reserve(static_cast<size_t>(regions.GetSize() - first));
  for (INT_PTR i = first; i < regions.GetSize(); ++i)
    probes.emplace_back(regions[i]);
  return probes;
}

// Whether `loop` holds the region's interior point within `pointTol`. A region too thin for an interior
// point is held when the loop covers it; its first vertex is checked as well, so that a degenerate region
// far away is never taken for one inside.
bool Holds(const CGeArea& loop, const Probe& probe, double pointTol) {
  if (probe.hasPoint) return loop.IsPtIn(probe.point, pointTol) != 0;
  const CGeArea& region = *probe.region;
  return region.IsValid() && !loop.IsPtOut(region.GetBorderAt(0).GetPointBegin(), pointTol) &&
         loop.IsCover(&region, kCoverTol);
}

// Whether the region lies in `loop`, both taken from one analysis, so that the region's edges never cross
// the loop's: it then lies in the loop, outside it, or around it. An interior point separates the first
// two; only a region larger than the loop can surround it, and for such a region the cover test decides.
bool LiesIn(const Probe& probe, const CGeArea& loop, double loopArea) {
  if (!Holds(loop, probe, kPointTol)) return false;
  return probe.area <= loopArea || loop.IsCover(probe.region, kCoverTol);
}

// Removes the areas from index `first` on whose flag is set, keeping the order of the others.
template <class Array>
void RemoveFlagged(Array& areas, INT_PTR first, const std::vector<char>& remove) {
  INT_PTR kept = first;
  for (INT_PTR i = first; i < areas.GetSize(); ++i) {
    if (remove[static_cast<size_t>(i - first)]) continue;
    if (kept != i) areas[kept] = areas[i];
    ++kept;
  }
  areas.SetSize(kept);
}

// Removes the areas from index `first` on that do not lie in every one of `loops`.
void KeepInside(CGeAreaArray& areas, INT_PTR first, std::initializer_list<const CGeArea*> loops) {
  std::vector<double> loopAreas;
  for (const CGeArea* loop : loops)
    loopAreas.push_back(loop->GetArea());
  std::vector<char> remove;
  for (const Probe& probe : ProbesOf(areas, first)) {
    bool inside = true;
    size_t k = 0;
    for (const CGeArea* loop : loops)
      inside = inside && LiesIn(probe, *loop, loopAreas[k++]);
    remove.push_back(!inside);
  }
  RemoveFlagged(areas, first, remove);
}

bool EdgesInSplitters(const CGeArea& region, const CGeAreaArray& splitters) {
  const int n = region.GetBorderCount();
  for (int i = 0; i < n; ++i) {
    const CGeBorder* edge = region.GetBorderPtr(i);
    const bool held = std::any_of(splitters.begin(), splitters.end(), [&](const CGeArea& splitter) {
      return splitter.IsBorderIn(*edge, kCoverTol) != 0;
    });
    if (!held) return false;
  }
  return true;
}

// Flags the regions among `probes` (those whose `among` flag is set) that lie in the union of overlapping
// splitters without lying in one of them: their joint outline. Such a region has every edge in some
// splitter and its interior point in one, and holds none of the other regions, which would be a piece
// outside the splitters that the outline surrounds.
std::vector<char> JointSplitterOutlines(const std::vector<Probe>& probes, const std::vector<char>& among,
                                        const CGeAreaArray& splitters) {
  std::vector<char> joint(probes.size(), 0);
  // What lies in the one splitter was taken out by its own test.
  if (splitters.GetSize() < 2) return joint;
  for (size_t i = 0; i < probes.size(); ++i) {
    if (!among[i] || !probes[i].hasPoint) continue;
    const bool interiorInSplitter = std::any_of(
        splitters.begin(), splitters.end(),
        [&](const CGeArea& splitter) { return splitter.IsPtIn(probes[i].point, kPointTol) != 0; });
    joint[i] = interiorInSplitter && EdgesInSplitters(*probes[i].region, splitters);
  }
  std::vector<char> result(probes.size(), 0);
  for (size_t i = 0; i < probes.size(); ++i) {
    if (!joint[i]) continue;
    bool surroundsPiece = false;
    for (size_t j = 0; j < probes.size() && !surroundsPiece; ++j) {
      surroundsPiece =
          j != i && among[j] && !joint[j] && LiesIn(probes[j], *probes[i].region, probes[i].area);
    }
    result[i] = !surroundsPiece;
  }
  return result;
}

// Flags the regions that lie in a splitter (not smaller than the region by more than the cover
// tolerance, holding its interior point) or in the joint outline of overlapping splitters: the holes.
std::vector<char> SplitterPieces(const std::vector<Probe>& probes, const CGeAreaArray& splitters) {
  std::vector<char> inner(probes.size(), 0);
  for (const CGeArea& splitter : splitters) {
    const double splitterArea = splitter.GetArea();
    for (size_t i = 0; i < probes.size(); ++i) {
      inner[i] = inner[i] || (ktcommon::CompareDbl(probes[i].area, splitterArea, kCoverTol) <= 0 &&
                              Holds(splitter, probes[i], kCoverTol));
    }
  }
  std::vector<char> outerList(probes.size());
  for (size_t i = 0; i < probes.size(); ++i)
    outerList[i] = !inner[i];
  const std::vector<char> joint = JointSplitterOutlines(probes, outerList, splitters);
  for (size_t i = 0; i < probes.size(); ++i)
    inner[i] = inner[i] || joint[i];
  return inner;
}

// Flags the splitter pieces that lie in another one (a face of overlapping splitters inside their joint
// outline): they are part of that hole, not a hole of their own. Only regions from `firstHolder` on can
// hold another.
std::vector<char> NestedPieces(const std::vector<Probe>& probes, const std::vector<char>& inner,
                               size_t firstHolder) {
  std::vector<char> nested(probes.size(), 0);
  for (size_t i = 0; i < probes.size(); ++i) {
    if (!inner[i]) continue;
    for (size_t j = firstHolder; j < probes.size() && !nested[i]; ++j) {
      nested[i] = j != i && inner[j] && LiesIn(probes[i], *probes[j].region, probes[j].area);
    }
  }
  return nested;
}

// Appends each region that is not a splitter piece, in order, with the splitter pieces it holds as holes.
// A piece goes to the first region that holds it, trying the pieces from the last; a nested piece is
// claimed but adds no hole.
void AppendPiecesWithHoles(const CGeAreaArray& regions, const std::vector<Probe>& probes,
                           const std::vector<char>& inner, const std::vector<char>& nested,
                           CAreaWithHoleArray& out) {
  std::vector<size_t> innerList;
  for (size_t i = 0; i < probes.size(); ++i) {
    if (inner[i]) innerList.push_back(i);
  }
  for (size_t k = 0; k < probes.size(); ++k) {
    if (inner[k]) continue;
    CAreaWithHole piece(regions[static_cast<INT_PTR>(k)]);
    for (size_t j = innerList.size(); j-- > 0;) {
      const size_t i = innerList[j];
      if (!Holds(regions[static_cast<INT_PTR>(k)], probes[i], kCoverTol)) continue;
      if (!nested[i]) piece.AddHole(regions[static_cast<INT_PTR>(i)]);
      innerList.erase(innerList.begin() + static_cast<std::ptrdiff_t>(j));
    }
    out.Add(piece);
  }
}

// A worker set up as every split runs it: tolerance 2.0, fine tolerance 0.2, the area first, then the
// splitters, in order.
void FeedSplit(CAreaOprCmn& worker, const CGeArea& area, const CGeAreaArray& splitters, int correct) {
  worker.m_breaker.SetTol(CAreaOprCmn::kTolDefault);
  worker.m_breaker.SetGenCorrectArea(correct);
  worker.m_breaker.append(area);
  worker.m_breaker.append(splitters);
}

// The loops that a split filters against: the area and the splitters as given, or, after a
// face-correcting break, their corrected loops (the area's first).
class SplitLoops {
 public:
  SplitLoops(CAreaOprCmn& worker, const CGeArea& area, const CGeAreaArray& splitters, int correct)
      : m_outer(&area), m_splitters(&splitters) {
    if (!correct) return;
    worker.m_breaker.GetAreaCorrect(m_corrected);
    m_found = !m_corrected.IsEmpty();
    if (!m_found) return;
    m_outer = &m_corrected[0];
    m_correctedSplitters.Copy(m_corrected);
    m_correctedSplitters.RemoveAt(0);
    m_splitters = &m_correctedSplitters;
  }

  // False when the face-correcting break gave no corrected loop.
  bool Found() const { return m_found; }
  const CGeArea& Outer() const { return *m_outer; }
  const CGeAreaArray& Splitters() const { return *m_splitters; }

 private:
  CGeAreaArray m_corrected;
  CGeAreaArray m_correctedSplitters;
  const CGeArea* m_outer;
  const CGeAreaArray* m_splitters;
  bool m_found = true;
};

// The loop of a closed polyline; an open one gives an empty loop.
CGeArea LoopOf(const KtDbPLine& pl) {
  CGeArea loop;
  loop.ResignFrom(pl);
  return loop;
}

// The loops of the splitters in order, null ones skipped; with `snap` set, each is made from a copy of the
// splitter whose vertices were first snapped onto `source` within `tol`. The caller's polylines are never
// changed.
template <class Polylines>
CGeAreaArray SplitterLoops(const KtDbPLine& source, const Polylines& splitters, int snap, double tol) {
  CGeAreaArray loops;
  for (const KtDbPLine* splitter : splitters) {
    if (splitter == nullptr) continue;
    if (!snap) {
      loops.Add(LoopOf(*splitter));
      continue;
    }
    KtDbPLine snapped(*splitter);
    KtPoly::SuitSrcToDes(source, snapped, tol);
    loops.Add(LoopOf(snapped));
  }
  return loops;
}

}  // namespace

int CAreaAnalyseOpr::SliceArea(const CGeArea& givenArea, const CGeBorderArray& cuts,
                               CGeAreaArray& out) const {
  out.RemoveAll();
  // Zero-length arcs enclose nothing and cannot be measured: every entry leaves them out of its loops,
  // as the analysis leaves them out of its edges.
  const CGeArea area = WithoutPointArcs(givenArea);
  CGeBorderArray borders;
  borders.Append(cuts);
  area.Get(borders);
  const int found = AnalyseAreas(borders, out, 0);
  KeepInside(out, 0, {&area});
  return found;
}

int CAreaAnalyseOpr::SliceArea(const KtDbPLine& pl, const CGeBorderArray& cuts,
                               CKtDbPLinePtrArray& out) const {
  out.RemoveAll();
  CGeAreaArray pieces;
  const int found = SliceArea(LoopOf(pl), cuts, pieces);
  if (!found) return found;
  for (const CGeArea& piece : pieces) {
    Owned<KtDbPLine> polyline = MakeOwned<KtDbPLine>(kUnit);
    piece.GetPoly(*polyline);
    out.Add(polyline.release());
  }
  return found;
}

int CAreaAnalyseOpr::SliceArea(CGeArea givenArea, OdGeLine3d line, CGeAreaArray& out) const {
  const CGeArea area = WithoutPointArcs(givenArea);
  OdArray<OdGePoint3d> crossings;
  area.IntersectWith(line, crossings);
  if (crossings.isEmpty()) {
    out.Add(area);
    return 1;
  }
  KtGeFun::SortPoints(crossings, line.direction());
  if (crossings.length() < 2) return 0;

  // One straight cut from the first crossing to the last; where the line leaves a concave loop and
  // comes back, the part of the cut outside the loop bounds only regions that the filter drops.
  CGeBorderArray borders;
  area.Get(borders);
  borders.Add(CGeBorder(crossings.first(), crossings.last(), 0.0));
  const INT_PTR first = out.GetSize();
  const int found = AnalyseAreas(borders, out, 0);
  KeepInside(out, first, {&area});
  return found;
}

int CAreaAnalyseOpr::SplitArea(const CGeArea& givenArea, const CGeAreaArray& givenSplitters,
                               CGeAreaArray& out, int keepInner) const {
  const CGeArea area = WithoutPointArcs(givenArea);
  const CGeAreaArray splitters = WithoutPointArcs(givenSplitters);
  CAreaOprCmn worker;
  FeedSplit(worker, area, splitters, m_bCorrectArea);
  const int found = worker.DoAnalyse(0, CAreaOprCmn::kTolDefault, 0, m_bCorrectArea);
  const INT_PTR first = out.GetSize();
  worker.GetArea(kPieceTypes, out);

  const SplitLoops loops(worker, area, splitters, m_bCorrectArea);
  if (!loops.Found()) {
    out.SetSize(first);
    return 0;
  }
  const CGeArea& outer = loops.Outer();

  const std::vector<Probe> probes = ProbesOf(out, first);
  std::vector<char> remove(probes.size(), 0);
  if (!keepInner) {
    for (const CGeArea& splitter : loops.Splitters()) {
      const bool splitterInside = outer.IsCover(&splitter, kCoverTol) != 0;
      const double splitterArea = splitter.GetArea();
      for (size_t i = 0; i < probes.size(); ++i) {
        if (remove[i]) continue;
        remove[i] = splitterInside ? splitter.IsCover(probes[i].region, kCoverTol) != 0
                                   : LiesIn(probes[i], splitter, splitterArea);
      }
    }
    std::vector<char> left(probes.size());
    for (size_t i = 0; i < probes.size(); ++i)
      left[i] = !remove[i];
    const std::vector<char> joint = JointSplitterOutlines(probes, left, loops.Splitters());
    for (size_t i = 0; i < probes.size(); ++i)
      remove[i] = remove[i] || joint[i];
  }
  const double outerArea = outer.GetArea();
  for (size_t i = 0; i < probes.size(); ++i)
    remove[i] = remove[i] || !LiesIn(probes[i], outer, outerArea);
  RemoveFlagged(out, first, remove);
  return found;
}

int CAreaAnalyseOpr::SplitArea(const CGeArea& givenArea, const CGeAreaArray& givenSplitters,
                               CAreaWithHoleArray& out) const {
  const CGeArea area = WithoutPointArcs(givenArea);
  const CGeAreaArray splitters = WithoutPointArcs(givenSplitters);
  CAreaOprCmn worker;
  worker.SetSplitArea(area);
  FeedSplit(worker, area, splitters, m_bCorrectArea);
  if (!worker.DoAnalyse(0, CAreaOprCmn::kTolDefault, 0, m_bCorrectArea)) return 0;
  // The regions that hold no other come first; only the later ones can hold a region.
  CGeAreaArray regions;
  worker.GetArea(kSmallestTypes, regions);
  const size_t firstHolder = static_cast<size_t>(regions.GetSize());
  worker.GetArea(kPieceTypes & ~kSmallestTypes, regions);

  const SplitLoops loops(worker, area, splitters, m_bCorrectArea);
  if (!loops.Found()) return 0;

  const std::vector<Probe> probes = ProbesOf(regions, 0);
  const std::vector<char> inner = SplitterPieces(probes, loops.Splitters());
  AppendPiecesWithHoles(regions, probes, inner, NestedPieces(probes, inner, firstHolder), out);
  return 1;
}

int CAreaAnalyseOpr::SplitArea(const KtDbPLine& src, const KtDbPLine& splitter, CGeAreaArray& out,
                               int keepInner) const {
  const KtDbPLine* const splitters[] = {&splitter};
  return SplitArea(LoopOf(src), SplitterLoops(src, splitters, m_bSelfSuit, m_dSelfSuitTol), out, keepInner);
}

int CAreaAnalyseOpr::SplitArea(const KtDbPLine& src, const CKtDbPLinePtrArray& splitters, CGeAreaArray& out,
                               int keepInner) const {
  return SplitArea(LoopOf(src), SplitterLoops(src, splitters, m_bSelfSuit, m_dSelfSuitTol), out, keepInner);
}

int CAreaAnalyseOpr::IntersectArea(const CGeArea& givenA, const CGeArea& givenB, CGeAreaArray& out) const {
  const CGeArea a = WithoutPointArcs(givenA);
  const CGeArea b = WithoutPointArcs(givenB);
  // An empty loop shares nothing, though every loop covers it.
  if (!a.IsValid() || !b.IsValid()) return 0;
  if (a.IsCover(&b, kCoverTol)) {
    out.Add(b);
    return 1;
  }
  if (b.IsCover(&a, kCoverTol)) {
    out.Add(a);
    return 1;
  }

  CGeBorderArray borders;
  a.Get(borders);
  b.Get(borders);
  const INT_PTR first = out.GetSize();
  int found = 0;
  {
    const CTiming timing("IntersectArea", true, "IntersectArea1", false);
    found = AnalyseAreas(borders, out, 0);
  }
  const CTiming timing("IntersectArea", true, "IntersectArea2", false);
  KeepInside(out, first, {&a, &b});
  return found;
}

int CAreaAnalyseOpr::IntersectArea(KtDbPLine& a, KtDbPLine& b, CGeAreaArray& out) const {
  if (!a.isClosed() || !b.isClosed()) return 0;
  return IntersectArea(LoopOf(a), LoopOf(b), out);
}

int CAreaAnalyseOpr::GetAreaRelation(const KtDbPLine& a, const KtDbPLine& b) const {
  const CGeArea loopA = WithoutPointArcs(LoopOf(a));
  const CGeArea loopB = WithoutPointArcs(LoopOf(b));
  // An open polyline bounds nothing, so it holds nothing either.
  if (!loopA.IsValid() || !loopB.IsValid()) return kApart;

  CBorderBreaker breaker;
  breaker.SetTol(CAreaOprCmn::kTolDefault);
  breaker.append(loopA);
  breaker.append(loopB);
  CGeBorderArray broken;
  breaker.BreakAll(broken);
  CSegNodeArray nodes;
  CSegArray segs;
  breaker.GetSegNode(nodes, segs);
  CAreaAnalyse analyser;
  analyser.SetTol(kRelationTraceTol);
  analyser.Anayse(nodes, segs, 0);
  CGeAreaArray regions;
  analyser.GetArea(regions, CAreaAnalyse::kAll);

  const auto eitherCovers = [&] {
    return loopA.IsCover(&loopB, kCoverTol) || loopB.IsCover(&loopA, kCoverTol);
  };
  const INT_PTR n = regions.GetSize();
  if (n == 0) return kApart;
  if (n == 1) return kContain;
  if (n == 2) return eitherCovers() ? kContain : kApart;

  const double areaA = loopA.GetArea();
  const double areaB = loopB.GetArea();
  if (n == 3) {
    // Two faces and their outline: the outline is as large as the larger loop when one holds the other,
    // and as large as both together when they only touch.
    double largest = 0.0;
    for (const CGeArea& region : regions)
      largest = std::max(largest, region.GetArea());
    return std::abs(largest - std::max(areaA, areaB)) <= std::abs(largest - (areaA + areaB)) ? kContain
                                                                                             : kTouch;
  }

  if (eitherCovers()) return kContain;
  const OdGeExtents3d boxA = loopA.getGeomExtents();
  const OdGeExtents3d boxB = loopB.getGeomExtents();
  const double smaller = std::min(areaA, areaB);
  for (const CGeArea& region : regions) {
    const OdGeExtents3d box = region.getGeomExtents();
    if (!KtGeFun::IsGeExtendsIn(box, boxA, kCoverTol) || !KtGeFun::IsGeExtendsIn(box, boxB, kCoverTol))
      continue;
    const double area = region.GetArea();
    if (area > smaller || ktcommon::CompareDbl(area, 0.0) == 0) continue;
    if (loopA.IsCover(&region, kCoverTol) && loopB.IsCover(&region, kCoverTol)) return kOverlap;
  }
  return kTouch;
}
