#include <ktgeo/section/CUniteMiniLinePoly.h>

#include <cmath>
#include <utility>

#include <ktgeo/core/calc/CGeoBaseCalculate.h>
#include <ktgeo/platform/kit/OdGeTol.h>
#include <ktgeo/section/detail/PlanView.h>

namespace {

constexpr char kUnit[] = "GeoCalculate\\StandardSection";
// The carriers of the edges around a short edge meet within these tolerances.
constexpr OdGeTol kCarrierTol(0.0001, 0.8);
// A touching point this close to an end of the touched edge does not split the edge.
constexpr double kSplitEndTol = 0.1;
// An arc edge with a shorter chord has no shape left.
constexpr double kLeastArcChord = 1e-6;

OdGePoint2d Plan(const OdGePoint3d& point) {
  return OdGePoint2d(point.x, point.y);
}

void DeleteResults(KtArray<KtDbPLine*>& results) {
  for (KtDbPLine* result : results)
    DeleteRegistered(result, MemorySite(kUnit));
  results.RemoveAll();
}

void CopyResults(const KtArray<KtDbPLine*>& from, KtArray<KtDbPLine*>& to) {
  for (const KtDbPLine* result : from)
    to.Add(MakeOwned<KtDbPLine>(kUnit, *result).release());
}

// Sets `segment` to the edge from `start` to `end` with `bulge`. Collapsing and pinching can shrink an arc
// edge to a chord far below any drawing precision, too short for the kit to build an arc on; such an
// edge has no arc left and is kept as a straight one.
void SetEdge(CGeSegent& segment, const OdGePoint3d& start, const OdGePoint3d& end, double bulge) {
  const bool noArcLeft = Plan(start).distanceTo(Plan(end)) < kLeastArcChord;
  segment.Set(start, end, noArcLeft ? 0.0 : bulge);
}

// Moving vertices into corners can leave an arc edge with next to no chord; it becomes straight.
void StraightenVanishedArcs(const OdArray<OdGePoint3d>& points, OdArray<double>& bulges) {
  const unsigned n = points.size();
  for (unsigned i = 0; i < n; ++i)
    if (Plan(points[i]).distanceTo(Plan(points[(i + 1) % n])) < kLeastArcChord) bulges[i] = 0.0;
}

double AreaOf(const KtDbPLine& pl) {
  double area = 0.0;
  pl.getArea(area);
  return area;
}

}  // namespace

CUniteMiniLinePoly::CUniteMiniLinePoly(const CUniteMiniLinePoly& other)
    : m_tolerance(other.m_tolerance),
      m_sourceArea(other.m_sourceArea),
      m_source(other.m_source),
      m_points(other.m_points),
      m_bulges(other.m_bulges) {
  CopyResults(other.m_results, m_results);
}

CUniteMiniLinePoly& CUniteMiniLinePoly::operator=(const CUniteMiniLinePoly& other) {
  if (this == &other) return *this;
  KtArray<KtDbPLine*> results;
  CopyResults(other.m_results, results);
  DeleteResults(m_results);
  m_results.Swap(results);
  m_tolerance = other.m_tolerance;
  m_sourceArea = other.m_sourceArea;
  m_source = other.m_source;
  m_points = other.m_points;
  m_bulges = other.m_bulges;
  return *this;
}

CUniteMiniLinePoly::~CUniteMiniLinePoly() {
  Release();
}

void CUniteMiniLinePoly::SetTol(double tol) {
  m_tolerance = tol;
}

void CUniteMiniLinePoly::Release() {
  DeleteResults(m_results);
  m_points.clear();
  m_bulges.clear();
}

bool CUniteMiniLinePoly::SetSourcePolyline(const KtDbPLine& pl) {
  if (!pl.isClosed() || pl.numVerts() < 2) return false;
  // `pl` may be one of the results that `Release` frees, so it is copied first.
  KtDbPLine source(pl);
  Release();
  m_source = source;
  // The working outline and the results face up, so arcs are taken as they run in plan.
  const double bulgeSign = ktgeo::detail::IsSeenFromBelow(m_source) ? -1.0 : 1.0;
  for (int i = 0; i < m_source.numVerts(); ++i) {
    OdGePoint3d point;
    m_source.getPointAt(i, point);
    m_points.append(point);
    m_bulges.append(bulgeSign * m_source.getBulgeAt(i));
  }

  // A vertex equal to the next one starts an edge of no length: it goes, and the next keeps its bulge.
  // The last vertex is followed by the first.
  unsigned i = 1;
  while (i < m_points.size()) {
    if (m_points[i].isEqualTo(m_points[i - 1])) {
      m_points.removeAt(i - 1);
      m_bulges.removeAt(i - 1);
      m_source.removeVertexAt(i - 1);
    } else {
      ++i;
    }
  }
  while (m_points.size() >= 2 && m_points.last().isEqualTo(m_points.first())) {
    m_points.removeLast();
    m_bulges.removeLast();
    m_source.removeVertexAt(m_source.numVerts() - 1);
  }
  m_sourceArea = 2 * AreaOf(m_source);
  return true;
}

bool CUniteMiniLinePoly::GetSourcePolyline(KtDbPLine& out) const {
  if (m_points.size() < 2) return false;
  out.reset(0, 0);
  for (unsigned i = 0; i < m_points.size(); ++i)
    out.addVertexAt(i, Plan(m_points[i]), m_bulges[i]);
  out.setClosed(1);
  return true;
}

void CUniteMiniLinePoly::SetNearTwoLine(const OdArray<OdGePoint3d>& points, const OdArray<double>& bulges,
                                        int i, CGeSegent& before, CGeSegent& after) {
  const int n = static_cast<int>(points.size());
  auto at = [n](int k) { return static_cast<unsigned>(((k % n) + n) % n); };
  SetEdge(before, points[at(i - 1)], points[at(i)], bulges[at(i - 1)]);
  SetEdge(after, points[at(i + 1)], points[at(i + 2)], bulges[at(i + 1)]);
}

void CUniteMiniLinePoly::CollapseEdge(int i) {
  const unsigned n = m_points.size();
  const unsigned from = static_cast<unsigned>(i);
  const unsigned to = (from + 1) % n;
  CGeSegent before;
  CGeSegent after;
  SetNearTwoLine(m_points, m_bulges, i, before, after);
  int count = 0;
  OdGePoint2d first;
  OdGePoint2d second;
  if (before.ExtendIntersectWith(after, kCarrierTol, count, first, second)) {
    const OdGePoint2d corner = Plan(m_points[from]);
    const OdGePoint2d meeting =
        count == 2 && second.distanceTo(corner) < first.distanceTo(corner) ? second : first;
    // The edge's end moves into the corner only when the corner lies near: carriers that meet far away
    // would pull the outline out of shape.
    if (CGeoBaseCalculate::IsEqualPoint(meeting, corner, m_tolerance))
      m_points[to] = OdGePoint3d(meeting.x, meeting.y, 0.0);
  }
  m_points.removeAt(from);
  m_bulges.removeAt(from);
}

bool CUniteMiniLinePoly::UniteMiniPoint() {
  if (m_points.size() < 2) return false;
  bool collapsed = false;
  // From the end backwards, so that removing a vertex leaves the indices still to visit in place.
  for (int i = static_cast<int>(m_points.size()) - 2; i >= 0; --i) {
    if (m_points.size() < 3) break;
    if (!CGeoBaseCalculate::IsEqualPoint2d(m_points[static_cast<unsigned>(i)],
                                           m_points[static_cast<unsigned>(i) + 1], m_tolerance))
      continue;
    CollapseEdge(i);
    collapsed = true;
  }
  if (m_points.size() >= 3 &&
      CGeoBaseCalculate::IsEqualPoint2d(m_points.first(), m_points.last(), m_tolerance)) {
    CollapseEdge(static_cast<int>(m_points.size()) - 1);
    collapsed = true;
  }
  if (collapsed) StraightenVanishedArcs(m_points, m_bulges);
  return collapsed;
}

void CUniteMiniLinePoly::GetGeoSeg(SegmentChain& chain) const {
  const unsigned n = m_points.size();
  if (n < 2) return;
  for (unsigned i = 0; i < n; ++i) {
    CGeSegent segment;
    SetEdge(segment, m_points[i], m_points[(i + 1) % n], m_bulges[i]);
    chain.push_back(segment);
  }
}

bool CUniteMiniLinePoly::RemoveRepeatInnerLine(SegmentChain& chain, std::vector<SegmentChain>& groups) const {
  const int n = static_cast<int>(chain.size());
  if (n < 3) return false;

  // The first straight edge i that the start of another straight edge j touches; the edge right after i
  // starts on it by construction.
  for (int i = 0; i < n; ++i) {
    if (!chain[static_cast<size_t>(i)].lineFlag) continue;
    for (int j = 0; j < n; ++j) {
      if (j == i || j == (i + 1) % n || !chain[static_cast<size_t>(j)].lineFlag) continue;
      if (!(chain[static_cast<size_t>(i)].DistanceTo(Plan(chain[static_cast<size_t>(j)].start)) <
            m_tolerance))
        continue;
      std::vector<SegmentChain> parts;
      DividePolyline(chain, i, j, parts);
      for (SegmentChain& part : parts)
        if (!RemoveRepeatInnerLine(part, groups)) groups.push_back(std::move(part));
      return true;
    }
  }
  return false;
}

bool CUniteMiniLinePoly::RemoveRepeatInnerLine(SegmentChain& chain, KtArray<KtDbPLine*>& results) const {
  std::vector<SegmentChain> groups;
  RemoveRepeatInnerLine(chain, groups);
  bool appended = false;
  for (const SegmentChain& group : groups) {
    Owned<KtDbPLine> outline = CreatePolyline(group);
    if (!outline) continue;
    results.Add(outline.release());
    appended = true;
  }
  return appended;
}

int CUniteMiniLinePoly::DividePolyline(SegmentChain& chain, int i, int j,
                                       std::vector<SegmentChain>& parts) const {
  const int n = static_cast<int>(chain.size());
  auto at = [&](int k) -> CGeSegent& { return chain[static_cast<size_t>(((k % n) + n) % n)]; };

  // The chain is pinched at the touching point: the edges meeting at j's start now meet on edge i.
  CGeSegent& touching = at(j);
  const OdGePoint2d pinch2d = at(i).ClosePointTo(Plan(touching.start));
  const OdGePoint3d pinch(pinch2d.x, pinch2d.y, 0.0);
  CGeSegent& intoTouching = at(j - 1);
  SetEdge(intoTouching, intoTouching.start, pinch, intoTouching.bulge);
  SetEdge(touching, pinch, touching.end, touching.bulge);

  // Edge i, always a straight one, is cut at the pinch into a head, which closes the first piece, and a
  // tail, which opens the second; a pinch at one of its ends leaves it whole on that side.
  const CGeSegent& touched = at(i);
  const bool atStart = CGeoBaseCalculate::IsEqualPoint(pinch2d, Plan(touched.start), kSplitEndTol);
  const bool atEnd = !atStart && CGeoBaseCalculate::IsEqualPoint(pinch2d, Plan(touched.end), kSplitEndTol);
  SegmentChain head;
  SegmentChain tail;
  if (atStart) {
    tail.push_back(touched);
  } else if (atEnd) {
    head.push_back(touched);
  } else {
    head.emplace_back().SetLine(touched.start, pinch);
    tail.emplace_back().SetLine(pinch, touched.end);
  }

  auto append = [&](SegmentChain& to, int from, int until) {
    for (int k = from; k < until; ++k)
      to.push_back(at(k));
  };
  SegmentChain first;
  SegmentChain second = tail;
  if (i < j) {
    append(first, 0, i);
    first.insert(first.end(), head.begin(), head.end());
    append(first, j, n);
    append(second, i + 1, j);
  } else {
    append(first, j, i);
    first.insert(first.end(), head.begin(), head.end());
    append(second, i + 1, n);
    append(second, 0, j);
  }
  chain.clear();
  parts.push_back(std::move(first));
  parts.push_back(std::move(second));
  return 2;
}

Owned<KtDbPLine> CUniteMiniLinePoly::CreatePolyline(const SegmentChain& chain) const {
  if (chain.size() < 2) return nullptr;
  Owned<KtDbPLine> outline = MakeOwned<KtDbPLine>(kUnit);
  for (size_t k = 0; k < chain.size(); ++k) {
    const CGeSegent& segment = chain[k];
    outline->addVertexAt(static_cast<__int64>(k), Plan(segment.start),
                         segment.lineFlag ? 0.0 : segment.bulge);
  }
  outline->setClosed(1);
  if (!IsResultArea(AreaOf(*outline))) return nullptr;
  return outline;
}

bool CUniteMiniLinePoly::IsResultArea(double area) const {
  return area >= m_tolerance && area <= m_sourceArea;
}

bool CUniteMiniLinePoly::UniteInnerLine() {
  const bool collapsed = UniteMiniPoint();
  SegmentChain chain;
  GetGeoSeg(chain);
  if (RemoveRepeatInnerLine(chain, m_results)) return true;
  if (!collapsed) return false;
  // An outline that collapsed into too few vertices, or into one without area, is no result.
  Owned<KtDbPLine> cleaned = MakeOwned<KtDbPLine>(kUnit);
  if (!GetSourcePolyline(*cleaned) || !IsResultArea(AreaOf(*cleaned))) return false;
  m_results.Add(cleaned.release());
  return true;
}

bool CUniteMiniLinePoly::GetMaxPolyline(KtDbPLine& out) const {
  const KtDbPLine* largest = nullptr;
  double largestArea = 0.0;
  for (const KtDbPLine* result : m_results) {
    const double area = AreaOf(*result);
    if (largest == nullptr || area > largestArea) {
      largest = result;
      largestArea = area;
    }
  }
  if (largest == nullptr) return false;
  out = *largest;
  return true;
}
