#include <algorithm>
#include <vector>

#include <ktgeo/core/calc/CBarycenter.h>
#include <ktgeo/core/calc/KtGeFun.h>
#include <ktgeo/core/loop/CGeArea.h>
#include <ktgeo/core/loop/detail/EdgeBoxes.h>
#include <ktgeo/core/numeric/KtCommonGeometry.h>
#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/platform/base/KtCommon.h>
#include <ktgeo/platform/frame/AfxExceptions.h>
#include <ktgeo/platform/kit/OdGeLine2d.h>
#include <ktgeo/platform/kit/OdGeLine3d.h>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Loops are crossed with kit curves and lines, and their edges matched, at this fixed tolerance.
constexpr double kLoopTol = 1.0;
// Crossing points closer than this are one point.
constexpr double kSamePointTol = 1e-6;
// The chord p1-p2 of `Slice` must start and end on the loop within this.
constexpr double kSliceTol = 1e-6;
// The half length of the plan line that stands for an unbounded line.
constexpr double kLineSpan = 100.0;
// Below this length the two tangents at a vertex cancel: the loop runs straight on there.
constexpr double kStraightJointTol = 1e-9;

using ktgeo::detail::EdgeIndex;

void AppendCrossings(const CGeBorder& first, const CGeBorder& second, double tol, OdArray<OdGePoint3d>& pts) {
  int n = 0;
  OdGePoint3d p1;
  OdGePoint3d p2;
  first.IntersectWith(second, n, p1, p2, tol);
  if (n >= 1) pts.append(p1);
  if (n == 2) pts.append(p2);
}

// v turned towards the inner side of a loop whose plane vector is `normal`.
OdGeVector3d InnerNormal(const OdGeVector3d& normal, const OdGeVector3d& v) {
  return OdGeVector3d(normal.y * v.z - normal.z * v.y, normal.z * v.x - normal.x * v.z, 0.0);
}

}  // namespace

int CGeArea::IntersectWith(const CGeArea& other, OdArray<OdGePoint3d>& pts) const {
  pts.clear();
  EdgeIndex near(other.m_borders, kLoopTol);
  const int n = GetBorderCount();
  for (int i = 0; i < n; ++i) {
    for (int j : near.Near(m_borders[i]))
      AppendCrossings(m_borders[i], other.m_borders[j], kLoopTol, pts);
  }
  KtGeFun::MoveSamePoints(pts, kSamePointTol);
  return pts.isEmpty() ? 0 : 1;
}

int CGeArea::IntersectWith(const CGeArea& other, OdArray<OdGePoint3d>& pts, double tol) const {
  pts.clear();
  EdgeIndex near(other.m_borders, tol);
  const int n = GetBorderCount();
  for (int i = 0; i < n; ++i) {
    const CGeBorder& edge = m_borders[i];
    if (edge.IsNull()) continue;
    // The crossings of `other` with this one edge, thinned on their own as the edge form does.
    OdArray<OdGePoint3d> found;
    for (int j : near.Near(m_borders[i]))
      AppendCrossings(other.m_borders[j], edge, tol, found);
    KtGeFun::MoveSamePoints(found, tol);
    pts.append(found);
  }
  KtGeFun::MoveSamePoints(pts, tol);
  return pts.isEmpty() ? 0 : 1;
}

int CGeArea::IntersectWith(const OdGeLine3d& line, OdArray<OdGePoint3d>& pts) const {
  pts.clear();
  const OdGePoint3d base = line.pointOnLine();
  const OdGeVector3d direction = line.direction().normal();
  const OdGePoint2d through(base.x + kLineSpan * direction.x, base.y + kLineSpan * direction.y);
  const OdGeLine2d plan(base.convert2d(), through);
  for (const CGeBorder& border : m_borders) {
    OdArray<OdGePoint2d> found;
    border.IntersectWith(&plan, found, kLoopTol);
    for (const OdGePoint2d& p : found)
      pts.append(OdGePoint3d(p.x, p.y, 0.0));
  }
  KtGeFun::MoveSamePoints(pts, kSamePointTol);
  return pts.isEmpty() ? 0 : 1;
}

void CGeArea::IntersectWithExtend(const CGeBorder& b, CGeBorder::EXTENDSIDE side,
                                  OdArray<OdGePoint3d>& pts) const {
  for (const CGeBorder& border : m_borders) {
    OdArray<OdGePoint3d> found;
    border.IntersectWith(b, CGeBorder::SIDE_NONE, side, found, kLoopTol);
    pts.append(found);
  }
  KtGeFun::MoveSamePoints(pts, kLoopTol);
}

int CGeArea::IsIntersect(const CGeArea& other, double tol) const {
  EdgeIndex near(other.m_borders, tol);
  const int n = GetBorderCount();
  for (int i = 0; i < n; ++i) {
    for (int j : near.Near(m_borders[i])) {
      int count = 0;
      OdGePoint3d p1;
      OdGePoint3d p2;
      m_borders[i].IntersectWith(other.m_borders[j], count, p1, p2, tol);
      if (count >= 1) return 1;
    }
  }
  return 0;
}

int CGeArea::IsIntersectOrCover(const CGeArea& other, double tol) const {
  if (!IsValid() || !other.IsValid()) return 0;
  if (!IsPtOut(other.m_borders[0].GetPointBegin(), tol)) return 1;
  if (!other.IsPtOut(m_borders[0].GetPointBegin(), tol)) return 1;
  return IsIntersect(other, tol);
}

int CGeArea::IsAreaIntersectOrCover(const CGeArea& other, double tol) const {
  const OdGeExtents3d mine = getGeomExtents();
  const OdGeExtents3d theirs = other.getGeomExtents();
  if (!IsValid() || !other.IsValid()) return 0;
  if (!IsPtOutInner(mine, other.m_borders[0].GetPointBegin(), tol)) return 1;
  if (!other.IsPtOutInner(theirs, m_borders[0].GetPointBegin(), tol)) return 1;
  EdgeIndex near(other.m_borders, tol);
  const int n = GetBorderCount();
  for (int i = 0; i < n; ++i) {
    const CGeBorder& edge = m_borders[i];
    if (!KtGeFun::IsGeExtendsInsect(edge.getGeomExtents(), theirs, 1, tol)) continue;
    for (int j : near.Near(m_borders[i])) {
      const CGeBorder& theirEdge = other.m_borders[j];
      if (!KtGeFun::IsGeExtendsInsect(theirEdge.getGeomExtents(), mine, 1, tol)) continue;
      int count = 0;
      OdGePoint3d p1;
      OdGePoint3d p2;
      edge.IntersectWith(theirEdge, count, p1, p2, tol);
      if (count >= 1) return 1;
    }
  }
  return 0;
}

int CGeArea::IsCover(const CGeArea* other, double tol) const {
  if (other == nullptr) AfxThrowInvalidArgException();
  for (const CGeBorder& border : other->m_borders) {
    if (!IsBorderIn(border, tol)) return 0;
  }
  return 1;
}

int CGeArea::IsSimpleCover(const CGeArea* other, double tol) const {
  if (other == nullptr) AfxThrowInvalidArgException();
  for (const CGeBorder& border : other->m_borders) {
    if (IsPtOut(border.GetPointBegin(), tol)) return 0;
  }
  return 1;
}

int CGeArea::IsJoin(const CGeArea* other) {
  if (other == nullptr) AfxThrowInvalidArgException();
  // Equal edges have their ends within the tolerance, so their boxes lie within it too.
  EdgeIndex near(m_borders, kLoopTol);
  const int n = other->GetBorderCount();
  for (int i = 0; i < n; ++i) {
    for (int j : near.Near(other->m_borders[i])) {
      if (other->m_borders[i].IsEqual(m_borders[j], kLoopTol)) return 1;
    }
  }
  return 0;
}

int CGeArea::IsSame(const CGeArea* other, double tol) const {
  if (other == nullptr) return 0;
  CGeBorderArray theirs(other->m_borders);
  if (theirs.GetSize() != m_borders.GetSize()) return 0;
  if (IsSame_Positive(theirs, tol)) return 1;
  // Edge equality accepts either direction, so a reversed loop only needs its order reversed.
  ReverseBorderArray(theirs);
  return IsSame_Positive(theirs, tol);
}

int CGeArea::IsSame_Positive(const CGeBorderArray& others, double tol) const {
  const int count = static_cast<int>(others.GetSize());
  if (count == 0) return 1;
  const int n = GetBorderCount();
  int offset = -1;
  for (int k = 0; k < n; ++k) {
    if (others[0].IsEqual(m_borders[k], tol)) {
      offset = k;
      break;
    }
  }
  if (offset < 0) return 0;
  for (int m = 0; m < count; ++m) {
    int k = m + offset;
    if (k >= n) k -= n;
    if (!others[m].IsEqual(m_borders[k], tol)) return 0;
  }
  return 1;
}

void CGeArea::Slice(OdGePoint3d p1, OdGePoint3d p2) {
  int first = 0;
  int second = 0;
  if (!IsPtOn(p1, first, kSliceTol) || !IsPtOn(p2, second, kSliceTol)) return;
  // A point at a vertex is reported with the edge that ends there. The chord leaves p2 along the edge
  // that begins there, so that edge is the one to cut; cutting the other would leave a null edge.
  if (ktcommon::Compare(p2, m_borders[second].GetPointEnd())) second = (second + 1) % GetBorderCount();
  if (first == second) return;
  const CGeBorder& cut = m_borders[second];
  if (ktcommon::Compare(p1, cut.GetPointBegin()) || ktcommon::Compare(p1, cut.GetPointEnd())) return;

  m_borders[first].Extend(0, p1);
  m_borders[second].Extend(1, p2);
  InsertBorder(CGeBorder(p1, p2, 0.0), first + 1, OdGeVector3d::kZAxis);
  if (second > first) ++second;

  const int n = GetBorderCount();
  CArray<int, int> dropped;
  for (int k = (first + 2) % n; k != second % n; k = (k + 1) % n)
    dropped.Add(k);
  BubbleSortIntArray(dropped);
  for (INT_PTR k = dropped.GetSize() - 1; k >= 0; --k)
    m_borders.RemoveAt(dropped[k]);
  CalPlaneVector();
}

double CGeArea::GetArea() const {
  KtDbPLine pl;
  GetPoly(pl);
  double area = 0.0;
  return pl.getArea(area) == 0 ? area : 0.0;
}

bool CGeArea::GetBarycenter(OdGePoint3d& centroid) const {
  OdArray<OdGePoint3d> vertices;
  GetVertexs(vertices);
  if (vertices.length() < 3) return false;
  return CBarycenter::GetBarycenter(vertices, centroid);
}

OdGeVector3d CGeArea::GetBorderPerp(int i) {
  if (i < 0 || i >= GetBorderCount()) AfxThrowInvalidArgException();
  return InnerNormal(m_planeVector, m_borders[i].GetVectorLCent());
}

namespace {

// The direction in which the loop leaves vertex i, and the direction back along the edge that arrives
// there.
void GetVertexDirections(const CGeArea& area, int i, OdGeVector3d& leaving, OdGeVector3d& back) {
  leaving = area.GetBorderAt(i).GetVectorBegin();
  CGeBorder previous = area.GetBorderAt(i - 1 < 0 ? area.GetBorderCount() - 1 : i - 1);
  previous.Reverse();
  back = previous.GetVectorBegin();
}

}  // namespace

double CGeArea::GetAngleAt(int i) const {
  OdGeVector3d leaving;
  OdGeVector3d back;
  GetVertexDirections(*this, i, leaving, back);
  return leaving.angleToAbout(back, m_planeVector);
}

OdGeVector3d CGeArea::GetVectorAtVertex(int i) {
  OdGeVector3d leaving;
  OdGeVector3d back;
  GetVertexDirections(*this, i, leaving, back);
  const OdGeVector3d inner = InnerNormal(m_planeVector, leaving);
  OdGeVector3d bisector = leaving + back;
  // Where the loop runs straight on the two directions cancel and leave no bisector; the inner normal of
  // the leaving edge points the same way as a bisector would.
  if (bisector.length() < kStraightJointTol) return inner.normal();
  bisector.normalize();
  if (!ktcommon::IsSameDirc(inner, bisector, kPi / 2.0)) bisector.negate();
  return bisector;
}
