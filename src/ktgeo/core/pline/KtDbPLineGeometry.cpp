/*
 * Measures, searches and moves a bulge polyline that may lie in a tilted or raised plane. Lengths,
 * areas, parameters and tangents are worked out on a flat view: the polyline itself when it is on
 * the XY plane, else a flattened copy, made on first use and kept with its matrix. Incoming points
 * are laid onto that plane and results are carried back. A parameter is a segment index plus a
 * fraction along that segment. Code that moves vertices must drop the kept copy, as `TransformBy`
 * and `Plane` do; `getClosestPt` works in the polyline's own space instead.
 */
#include <ktgeo/core/pline/KtDbPLine.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

#include <ktgeo/core/border/CGeBorder.h>
#include <ktgeo/core/calc/KtGeFun.h>
#include <ktgeo/core/pline/detail/PLineSegments.h>
#include <ktgeo/platform/base/KtCommon.h>
#include <ktgeo/platform/kit/OdGeCircArc3d.h>
#include <ktgeo/platform/kit/OdGeLineSeg3d.h>

using ktgeo::detail::HasDirection;
using ktgeo::detail::PlanarSegment;
using ktgeo::detail::PointAtFraction;
using ktgeo::detail::Segment;
using ktgeo::detail::SegmentCount;

namespace {

constexpr char kUnit[] = "KtDbPLine";

// Segments are looked for within this distance of a point, whatever the caller's tolerance.
constexpr double kOnSegmentTol = 1.0;

// Components of the axis n x Z below this make the normal count as parallel to Z.
constexpr double kAxisTol = 1e-10;

// The polyline that plane measures are taken on, with the way between its space and the caller's: the
// polyline itself when it lies on the XY plane, else its XY-plane copy.
struct PlaneView {
  const KtDbPLine* pl = nullptr;  // null when the copy cannot be made
  // While this is false both matrices stay unused, and `In` and `Out` hand their argument back
  // unchanged.
  bool moved = false;
  OdGeMatrix3d toPlane;
  OdGeMatrix3d fromPlane;

  // Dropping z projects the point along the normal, so a point well above the plane still finds
  // its segment. `Out` cannot restore that height: it returns a point in the polyline's plane.
  OdGePoint3d In(const OdGePoint3d& p) const {
    if (!moved) return p;
    OdGePoint3d q = toPlane * p;
    q.z = 0.0;
    return q;
  }
  OdGePoint3d Out(const OdGePoint3d& p) const { return moved ? fromPlane * p : p; }
  OdGeVector3d Out(const OdGeVector3d& v) const { return moved ? fromPlane * v : v; }
};

// The pointer in the view is borrowed, either the argument or the copy that the argument owns.
// Don't keep a view past the polyline's life or across a call that moves it.
PlaneView ViewOf(const KtDbPLine& pl) {
  PlaneView view;
  if (pl.IsOnXYPlane()) {
    view.pl = &pl;
    return view;
  }
  view.pl = pl.GetPLineOnPlane();
  if (!view.pl) return view;
  view.moved = true;
  view.toPlane = pl.GetMatrixToPlane();
  view.fromPlane = view.toPlane.inverse();
  return view;
}

// Where a caller's point falls on the plane polyline: the point laid onto the plane and the first segment
// within the search distance of it, -1 when none is or the plane polyline is missing.
struct PlaneSpot {
  OdGePoint3d onPlane;
  int segment = -1;
};

PlaneSpot Locate(const PlaneView& view, const OdGePoint3d& point) {
  PlaneSpot spot;
  // Leaving the segment at -1 here means callers need only test the segment before they use
  // `view.pl`.
  if (!view.pl) return spot;
  spot.onPlane = view.In(point);
  // The plane polyline lies on the XY plane, so its own search reads the point as it is.
  spot.segment = view.pl->getSegOn(spot.onPlane, kOnSegmentTol);
  return spot;
}

// The comparison has a tolerance, so a bulge that is only rounding noise counts as straight.
bool IsArcBulge(double bulge) {
  return ktcommon::CompareDbl(bulge, 0.0) != 0;
}

}  // namespace

// Only the first vertex's height is read; the others are taken to share its plane. An empty
// polyline is judged by its normal alone. Normal (0,0,5) gives 5/5 = 1 and passes, while (0,0,-1)
// gives -1 and fails, so a downward-facing polyline goes through the copy.
int KtDbPLine::IsOnXYPlane() const {
  // The normal need not be unit: transforms scale it. Its direction decides.
  if (m_normal.isZeroLength()) return 0;
  if (m_normal.z / m_normal.length() != 1.0) return 0;
  return numVerts() == 0 || m_vertices[0]->point.z == 0.0 ? 1 : 0;
}

// Turns the normal onto +Z about the first vertex, then lowers the result to z = 0. For normal
// (1,0,0) the axis n x Z is (0,-1,0) and the turn is 90 degrees. As the pivot, the first vertex
// keeps its x and y.
OdGeMatrix3d KtDbPLine::CalMatrixToPlane() const {
  OdGeMatrix3d matrix;
  if (IsOnXYPlane() || m_normal.isZeroLength()) return matrix;
  const OdGePoint3d origin = numVerts() > 0 ? m_vertices[0]->point : OdGePoint3d::kOrigin;
  const OdGeVector3d unit = m_normal / m_normal.length();
  const OdGeVector3d axis(unit.y, -unit.x, 0.0);

  OdGeMatrix3d rotation;
  // Near Z the axis shrinks towards zero length and no longer defines a rotation, so this case is
  // handled apart. A normal close to +Z gets no rotation at all.
  const bool alongZ = (std::abs(axis.x) <= kAxisTol && std::abs(axis.y) <= kAxisTol) ||
                      ktcommon::CompareDbl(std::abs(unit.z), 1.0) == 0;
  if (alongZ) {
    // A normal close to -Z still has to be turned over, or its bulges would read the wrong way round.
    if (unit.z < 0.0) rotation.setToRotation(std::numbers::pi, OdGeVector3d::kXAxis, origin);
  } else {
    rotation.setToRotation(unit.angleToAbout(OdGeVector3d::kZAxis, axis), axis, origin);
  }
  OdGeMatrix3d translation;
  // The rotation leaves its pivot where it was, so the first vertex is still at `origin.z` and
  // this shift brings it to 0.
  if (origin.z != 0.0) translation.setToTranslation(OdGeVector3d(0.0, 0.0, -origin.z));
  // The right-hand factor acts first: rotate, then lower. The shift was measured for that order.
  return translation * rotation;
}

// Fills the cache from a const method and does nothing when it is already there. Copy and matrix
// are stored together at the end, so a kept copy has the matrix that made it.
bool KtDbPLine::MakePLineOnPlane() const {
  if (m_planeCopy) return true;
  // Without a normal there is no plane to move the polyline from.
  if (m_normal.isZeroLength()) return false;
  Owned<KtDbPLine> copy(Clone(), MemorySite(kUnit));
  const OdGeMatrix3d matrix = CalMatrixToPlane();
  copy->TransformByToPlane(matrix, KtGeFun::IsMirrorMatrix(matrix) ? 1 : 0);
  m_planeCopy = std::move(copy);
  m_matrixToPlane = matrix;
  return true;
}

const KtDbPLine* KtDbPLine::GetPLineOnPlane() const {
  return MakePLineOnPlane() ? m_planeCopy.get() : nullptr;
}

// Builds the copy as well if there is none yet, which costs a clone. With a zero-length normal
// nothing is built, so test `GetPLineOnPlane` first, as `ViewOf` does.
OdGeMatrix3d KtDbPLine::GetMatrixToPlane() const {
  MakePLineOnPlane();
  return m_matrixToPlane;
}

// Flattens this polyline itself, not a copy. The matrix goes to the caller, whose inverse leads
// back to the old plane. The cache is released here because `TransformByToPlane` leaves it alone.
int KtDbPLine::Plane(OdGeMatrix3d& matrix) {
  matrix = CalMatrixToPlane();
  TransformByToPlane(matrix, KtGeFun::IsMirrorMatrix(matrix) ? 1 : 0);
  ReleasePLineOnPlane();
  return 1;
}

void KtDbPLine::TransformByToPlane(const OdGeMatrix3d& matrix, int mirror) {
  for (KtDbPLineVertex* vertex : m_vertices) {
    vertex->point.transformBy(matrix);
    // `IsOnXYPlane` compares this height with 0.0 exactly, so rounding left by the matrix must go.
    // Together with the Z normal set below, it makes the flattened copy its own view, which keeps
    // calls made on the copy from building another one.
    vertex->point.z = 0.0;
    if (mirror) vertex->bulge = -vertex->bulge;
  }
  m_normal = OdGeVector3d::kZAxis;
}

// `mirror` must agree with the matrix: a reflection reverses the turning sense of arcs, which the
// bulge's sign carries. `transformBy` derives the flag from the matrix.
void KtDbPLine::TransformBy(const OdGeMatrix3d& matrix, int mirror) {
  for (KtDbPLineVertex* vertex : m_vertices) {
    vertex->point.transformBy(matrix);
    if (mirror) vertex->bulge = -vertex->bulge;
  }
  m_normal.transformBy(matrix);
  // The kept copy and matrix describe the position before the move, so later measures would be
  // wrong if they stayed.
  ReleasePLineOnPlane();
}

void KtDbPLine::transformBy(const OdGeMatrix3d& matrix) {
  TransformBy(matrix, KtGeFun::IsMirrorMatrix(matrix) ? 1 : 0);
}

// Returns 0.0 both for a polyline without segments and for one whose plane is unknown because its
// normal has no length.
double KtDbPLine::getLenth() const {
  const PlaneView view = ViewOf(*this);
  if (!view.pl) return 0.0;
  double length = 0.0;
  for (int i = 0; i < SegmentCount(*view.pl); ++i)
    length += Segment(*view.pl, i).GetLength();
  return length;
}

// An open polyline has area 0 and still reports eOk; without a plane `area` is left untouched.
OdResult KtDbPLine::getArea(double& area) const {
  const PlaneView view = ViewOf(*this);
  if (!view.pl) return eInvalidInput;
  area = 0.0;
  if (!view.pl->isClosed()) return eOk;

  const KtDbPLine& pl = *view.pl;
  OdArray<OdGePoint3d> points;
  OdArray<double> bulges;
  int closed = 0;
  pl.GetPoly(points, bulges, closed);
  // Two vertices enclose nothing by their chord, but their arcs can: (0,0) and (2,0), both with
  // bulge 1, give polygon 0 plus two half discs of pi/2, together pi.
  const double polygon = points.length() > 2 ? KtGeFun::AreaOfPolygon(points) : 0.0;
  // Each arc adds the area between it and its chord where it bulges out of the polygon and takes it
  // away where it bulges in; together this is the signed area of the outline.
  double signedArea = polygon;
  for (int i = 0; i < SegmentCount(pl); ++i) {
    const CGeBorder segment = Segment(pl, i);
    if (!segment.IsArc()) continue;
    const double chordArea = segment.GetChordArea();
    signedArea += segment.GetBulge() > 0.0 ? chordArea : -chordArea;
  }
  // A clockwise outline sums to a negative value, with its outward arcs negative too, so the sign
  // is dropped only after everything is added.
  area = std::abs(signedArea);
  return eOk;
}

OdResult KtDbPLine::getGeomExtents(OdGeExtents3d& extents) const {
  const PlaneView view = ViewOf(*this);
  if (!view.pl) return eInvalidInput;
  const int count = SegmentCount(*view.pl);
  // Without segments the result is a box of no size at the origin, reported as success.
  if (count <= 0) {
    extents.set(OdGePoint3d::kOrigin, OdGePoint3d::kOrigin);
    return eOk;
  }
  OdGePoint3d low, high;
  // Boxes are taken per segment, not per vertex, because an arc can reach beyond its end points.
  Segment(*view.pl, 0).GetGeomExtents(low, high, 0.0);
  for (int i = 1; i < count; ++i) {
    OdGePoint3d segmentLow, segmentHigh;
    Segment(*view.pl, i).GetGeomExtents(segmentLow, segmentHigh, 0.0);
    low.x = std::min(low.x, segmentLow.x);
    low.y = std::min(low.y, segmentLow.y);
    high.x = std::max(high.x, segmentHigh.x);
    high.y = std::max(high.y, segmentHigh.y);
  }
  extents.set(low, high);
  // The box is fitted in the plane and turned afterwards, so for a tilted polyline it can be wider
  // than the tightest box around the curve.
  if (view.moved) extents.transformBy(view.fromPlane);
  return eOk;
}

OdResult KtDbPLine::getStartParam(double& param) const {
  param = 0.0;
  return eOk;
}

OdResult KtDbPLine::getEndParam(double& param) const {
  param = numVerts() > 0 ? numVerts() - 1.0 : 0.0;
  return eOk;
}

OdResult KtDbPLine::getPointAtParam(double param, OdGePoint3d& point) const {
  const int count = SegmentCount(*this);
  // The comparison is written so that NaN fails it.
  if (count <= 0 || !(param >= 0.0 && param <= count)) return eInvalidInput;
  const PlaneView view = ViewOf(*this);
  if (!view.pl) return eInvalidInput;
  int index = static_cast<int>(param);
  double fraction = param - index;
  // The end of the last segment has no segment of its own. With three segments, 2.25 means index 2
  // and fraction 0.25, while 3.0 becomes index 2 and fraction 1.
  if (index == count) {
    index = count - 1;
    fraction = 1.0;
  }
  OdGePoint3d onPlane;
  if (!PointAtFraction(Segment(*view.pl, index), fraction, onPlane)) return eInvalidInput;
  point = view.Out(onPlane);
  return eOk;
}

// The first segment within reach wins, so a vertex shared by segments 0 and 1 is found on segment
// 0. On failure `param` is 0.
OdResult KtDbPLine::getParamAtPoint(const OdGePoint3d& point, double& param) const {
  param = 0.0;
  const PlaneView view = ViewOf(*this);
  const PlaneSpot spot = Locate(view, point);
  if (spot.segment < 0) return eInvalidInput;
  double fraction = 0.0;
  if (!Segment(*view.pl, spot.segment).GetParamAtPoint(spot.onPlane, fraction)) return eInvalidInput;
  param = spot.segment + fraction;
  return eOk;
}

// Adds the whole segments before the parameter and the part of the one it falls in. `param` is a
// reference and `dist` is zeroed before it is read again, so the two must be different variables.
OdResult KtDbPLine::getDistAtParam(const double& param, double& dist) const {
  const int count = SegmentCount(*this);
  if (!(param >= 0.0 && param <= count)) return eInvalidInput;
  const PlaneView view = ViewOf(*this);
  if (!view.pl) return eInvalidInput;
  dist = 0.0;
  // Segments that are points in plan count with length 0, so that parameters keep meaning segment
  // indexes.
  const int whole = static_cast<int>(param);
  for (int i = 0; i < whole && i < count; ++i)
    dist += PlanarSegment(*view.pl, i).GetLength();
  if (whole < count) {
    double part = 0.0;
    PlanarSegment(*view.pl, whole).GetDistAtParam(param - whole, part);
    dist += part;
  }
  return eOk;
}

// Distances out of range are not refused: a negative one gives 0, one past the end gives the
// segment count. With straight segments of 10 and 4, 12 gives 1.5 and 20 gives 2. `dist` and
// `param` must be different variables, since `param` is zeroed first.
OdResult KtDbPLine::getParamAtDist(const double& dist, double& param) const {
  const PlaneView view = ViewOf(*this);
  if (!view.pl) return eInvalidInput;
  param = 0.0;
  double rest = dist;
  const int count = SegmentCount(*view.pl);
  for (int i = 0; i < count; ++i) {
    const CGeBorder segment = PlanarSegment(*view.pl, i);
    const double length = segment.GetLength();
    if (rest >= length) {
      param += 1.0;
      rest -= length;
      continue;
    }
    if (rest > 0.0) {
      double fraction = 0.0;
      segment.GetParamAtDist(rest, fraction);
      param += std::clamp(fraction, 0.0, 1.0);
    }
    break;
  }
  return eOk;
}

OdResult KtDbPLine::getDistAtPoint(const OdGePoint3d& point, double& dist) const {
  dist = 0.0;
  const PlaneView view = ViewOf(*this);
  const PlaneSpot spot = Locate(view, point);
  if (spot.segment < 0) return eInvalidInput;
  double along = 0.0;
  if (!Segment(*view.pl, spot.segment).GetDistAtPoint(spot.onPlane, along)) return eInvalidInput;
  for (int i = 0; i < spot.segment; ++i)
    dist += Segment(*view.pl, i).GetLength();
  dist += along;
  return eOk;
}

// Unlike `getParamAtDist`, this refuses distances beyond the ends. With segments of 10 and 4, 12
// leaves 2 on the second, fraction 0.5; 15 leaves 5, more than 4, and fails.
OdResult KtDbPLine::getPointAtDist(double dist, OdGePoint3d& point) const {
  const PlaneView view = ViewOf(*this);
  if (!view.pl) return eInvalidInput;
  const int count = SegmentCount(*view.pl);
  if (count <= 0 || ktcommon::CompareDbl(dist, 0.0) < 0) return eInvalidInput;
  double rest = dist;
  for (int i = 0; i < count; ++i) {
    const CGeBorder segment = Segment(*view.pl, i);
    const double length = segment.GetLength();
    if (rest > length && i + 1 < count) {
      rest -= length;
      continue;
    }
    // What is left lands on this segment; an overshoot within the comparison tolerance is rounding.
    if (rest > length && ktcommon::CompareDbl(rest, length) != 0) return eInvalidInput;
    // A segment without length would divide by zero; the clamp absorbs the rounding let through by
    // the tolerant checks above.
    const double fraction = length > 0.0 ? std::clamp(rest / length, 0.0, 1.0) : 0.0;
    OdGePoint3d onPlane;
    if (!PointAtFraction(segment, fraction, onPlane)) return eInvalidInput;
    point = view.Out(onPlane);
    return eOk;
  }
  return eInvalidInput;
}

OdResult KtDbPLine::getPointAtExtendDist(double dist, OdGePoint3d& point) const {
  const PlaneView view = ViewOf(*this);
  if (!view.pl) return eInvalidInput;
  // Only segments with a direction can carry a point beyond the ends.
  OdArray<int> carriers;
  for (int i = 0; i < SegmentCount(*view.pl); ++i) {
    if (HasDirection(Segment(*view.pl, i))) carriers.append(i);
  }
  if (carriers.isEmpty()) return eInvalidInput;
  double rest = dist;
  for (unsigned k = 0; k < carriers.length(); ++k) {
    const CGeBorder segment = Segment(*view.pl, carriers[k]);
    const double length = segment.GetLength();
    // The last carrier takes whatever remains and the first takes a negative distance. With
    // lengths 10 and 4, 16 leaves 6 on the second, 2 past its end.
    if (rest > length && k + 1 < carriers.length()) {
      rest -= length;
      continue;
    }
    point = view.Out(segment.GetPtAtExtend(rest));
    return eOk;
  }
  return eInvalidInput;
}

// A positive `dist` leads outwards at either end: on a polyline of length 14, 2 asks for -2 at the
// start and 16 at the end.
OdResult KtDbPLine::getExtendPt(int atStart, double dist, OdGePoint3d& point) const {
  return atStart ? getPointAtExtendDist(-dist, point) : getPointAtExtendDist(getLenth() + dist, point);
}

// At a corner this is the direction of the earlier segment, because the search stops at the first
// match.
OdResult KtDbPLine::getFirstDeriv(const OdGePoint3d& point, OdGeVector3d& tangent) const {
  const PlaneView view = ViewOf(*this);
  const PlaneSpot spot = Locate(view, point);
  if (spot.segment < 0) return eInvalidInput;
  tangent = view.Out(Segment(*view.pl, spot.segment).GetTanVct(spot.onPlane));
  return eOk;
}

OdGeVector3d KtDbPLine::GetStartDeriv() const {
  if (numVerts() < 2) return OdGeVector3d::kZero;
  const KtDbPLineVertex& first = *m_vertices[0];
  if (IsArcBulge(first.bulge)) {
    OdGeVector3d tangent;
    return getFirstDeriv(first.point, tangent) == eOk ? tangent : OdGeVector3d::kZero;
  }
  return (m_vertices[1]->point - first.point).normalize();
}

OdGeVector3d KtDbPLine::GetEndDeriv() const {
  const int n = numVerts();
  if (n < 2) return OdGeVector3d::kZero;
  // A closed polyline ends with the segment from its last vertex back to the first; an open one
  // has no segment after vertex n - 2.
  const CGeBorder last = Segment(*this, m_closed ? n - 1 : n - 2);
  if (!last.IsArc()) return (last.GetPointEnd() - last.GetPointBegin()).normalize();
  if (IsOnXYPlane()) return last.GetVectorEnd();
  const PlaneView view = ViewOf(*this);
  if (!view.pl) return OdGeVector3d::kZero;
  // The copy is on the XY plane, so this call returns before reaching here again.
  return view.Out(view.pl->GetEndDeriv());
}

int KtDbPLine::getSegOn(OdGePoint3d point, double tol) const {
  const PlaneView view = ViewOf(*this);
  if (!view.pl) return -1;
  return view.pl->getSegOnXYPlane(view.In(point), tol);
}

// Takes the polyline as already flat and the point as already in its plane; `getSegOn` prepares
// both. Where several segments match, the lowest index is returned.
int KtDbPLine::getSegOnXYPlane(OdGePoint3d point, double tol) const {
  for (int i = 0; i < SegmentCount(*this); ++i) {
    if (Segment(*this, i).IsPtOn(point, tol)) return i;
  }
  return -1;
}

// Compares true 3D distances without the flat view. On a tie the earlier segment stays. If no
// segment yields a candidate, the result is 0 and `closest` is not written.
int KtDbPLine::getClosestPt(OdGePoint3d point, OdGePoint3d& closest) const {
  const int n = numVerts();
  int best = 0;
  double bestDist = std::numeric_limits<double>::infinity();
  for (int i = 0; i < SegmentCount(*this); ++i) {
    const KtDbPLineVertex& start = *m_vertices[i];
    const OdGePoint3d& end = m_vertices[(i + 1) % n]->point;
    OdGePoint3d candidate = start.point;
    // A segment that has shrunk to a point is that point; the kit builds no curve for it.
    if (start.point.distanceTo(end) > OdGeTol::kDefault.equalPoint()) {
      if (!IsArcBulge(start.bulge)) {
        candidate = OdGeLineSeg3d(start.point, end).closestPointTo(point);
      } else {
        // A straight segment needs no normal, but an arc's plane is unknown without one, so only
        // arcs are passed over.
        if (m_normal.isZeroLength()) continue;
        const Owned<OdGeCircArc3d> arc(KtGeFun::CreateArc(start.point, end, start.bulge, m_normal),
                                       MemorySite(KtGeFun::kMemoryUnit));
        if (!arc) continue;
        candidate = arc->closestPointTo(point);
      }
    }
    const double dist = candidate.distanceTo(point);
    if (dist < bestDist) {
      bestDist = dist;
      best = i;
      closest = candidate;
    }
  }
  return best;
}

OdResult KtDbPLine::getClosestPointTo(const OdGePoint3d& point, OdGePoint3d& closest) const {
  getClosestPt(point, closest);
  return eOk;
}

// Writes one line per vertex, such as "1.000000,2.000000,0.000000;,Bulge=0.500000". The normal and
// the closed flag are not included, so the text alone doesn't describe the whole polyline.
CString KtDbPLine::ToCStr() const {
  CString text(L"poly打印开始 \n");
  for (const KtDbPLineVertex* vertex : m_vertices) {
    text.AppendFormat(L"%.6f,%.6f,%.6f;,Bulge=%.6f\n", vertex->point.x, vertex->point.y, vertex->point.z,
                      vertex->bulge);
  }
  text += L"poly打印结束 \n";
  return text;
}
