/*
 * Supplies the small geometric steps that the outline recognisers share: tolerant direction tests,
 * cyclic indexing, centres, and the writing of a result. The tests work on plain segments, points
 * and numbers and keep no state between calls; apart from the directions, their limits are
 * s_LenTol for lengths and s_maxZero for values that should vanish. Once a recogniser has accepted
 * an outline it can hand its findings to WriteRecognised, which stores them and derives the matrix
 * through ComposePlacement.
 */
#include <cmath>

#include <ktgeo/platform/kit/OdGeLine2d.h>
#include <ktgeo/platform/kit/OdGeMatrix3d.h>
#include <ktgeo/platform/kit/OdGePlane.h>
#include <ktgeo/platform/kit/OdGeTol.h>
#include <ktgeo/platform/kit/OdGeVector3d.h>
#include <ktgeo/section/CGeoTypeManage.h>

namespace {

// Directions within 0.002 count as parallel or perpendicular; the point value of 5.0 matches the length
// tolerance of the recognisers.
constexpr OdGeTol kDirectionTol(0.002, 5.0);

}  // namespace

// An empty array counts as all zero.
bool CGeoTypeManage::IsAllZero(const OdArray<double>& values) {
  for (double value : values)
    if (std::fabs(value) > s_maxZero) return false;
  return true;
}

// Compares neighbours only; the corner between the last edge and the first is not tested. In a
// closed ring of four, three right angles already force the fourth.
bool CGeoTypeManage::IsAllPerpendicular(const OdGeLineSeg2d* ring, int n) {
  for (int i = 1; i < n; ++i)
    if (!IsPerpendicularTo(ring[i - 1], ring[i])) return false;
  return true;
}

bool CGeoTypeManage::IsParallelTo(const OdGeLinearEnt2d& a, const OdGeLinearEnt2d& b) {
  return a.isParallelTo(b, kDirectionTol);
}

bool CGeoTypeManage::IsPerpendicularTo(const OdGeLinearEnt2d& a, const OdGeLinearEnt2d& b) {
  return a.isPerpendicularTo(b, kDirectionTol);
}

bool CGeoTypeManage::IsSameDirection(const OdGeVector2d& a, const OdGeVector2d& b) {
  return (a + b).length() > a.length();
}

// The carrier is unbounded while the link between the two midpoints is a segment, so `line` may be
// short or lie far off and still pass, provided its extension crosses between the midpoints.
bool CGeoTypeManage::IsIn(const OdGeLineSeg2d& line, const OdGeLineSeg2d& first,
                          const OdGeLineSeg2d& second) {
  const OdGeLineSeg2d between(MidPoint(first), MidPoint(second));
  const OdGeLine2d carrier(line.startPoint(), line.endPoint());
  OdGePoint2d crossing;
  return carrier.intersectWith(between, crossing);
}

bool CGeoTypeManage::IsPolygon(const OdArray<OdGePoint2d>& points) {
  const int n = static_cast<int>(points.length());
  if (n < 3) return false;
  // Each side is held against this one length rather than against its neighbour, so small
  // differences cannot add up around the ring.
  const double closingSide = points[n - 1].distanceTo(points[0]);
  for (int i = 0; i + 1 < n; ++i)
    if (std::fabs(points[i].distanceTo(points[i + 1]) - closingSide) > s_LenTol) return false;

  auto cornerAngle = [&](int i) {
    const OdGePoint2d& corner = points[i];
    return (points[GetValidVal(i - 1, n)] - corner).angleTo(points[GetValidVal(i + 1, n)] - corner);
  };
  // Equal sides alone would admit a rhombus with corners of 60 and 120 degrees.
  const double reference = cornerAngle(0);
  for (int i = 1; i < n; ++i)
    if (std::fabs(cornerAngle(i) - reference) > s_maxZero) return false;
  return true;
}

void CGeoTypeManage::Swap(double& a, double& b) {
  const double kept = a;
  a = b;
  b = kept;
}

void CGeoTypeManage::Trans2d(OdArray<OdGePoint2d>& out, const OdArray<OdGePoint3d>& in) {
  out.resize(in.length());
  for (unsigned i = 0; i < in.length(); ++i)
    out[i] = OdGePoint2d(in[i].x, in[i].y);
}

// Wraps an index into 0 to n - 1, so callers can write v - 2 or v + 2 freely: with n = 5, -2 gives
// 3 and 7 gives 2.
int CGeoTypeManage::GetValidVal(int i, int n) {
  // A ring without edges has no valid index; 0 keeps the answer defined.
  if (n <= 0) return 0;
  // One remainder in place of repeated steps; the answer is the same for every i.
  const int remainder = i % n;
  return remainder < 0 ? remainder + n : remainder;
}

bool CGeoTypeManage::GetGeomExtentsCenter(OdGePoint3d& centre, const OdGeExtents3d& box) {
  const OdGePoint3d& low = box.minPoint();
  const OdGePoint3d& high = box.maxPoint();
  centre.set((low.x + high.x) / 2.0, (low.y + high.y) / 2.0, (low.z + high.z) / 2.0);
  return true;
}

bool CGeoTypeManage::GetPolylineCenter(OdGePoint3d& centre, const KtDbPLine* polyline) {
  const int count = polyline != nullptr ? polyline->numVerts() : 0;
  if (count < 1) return false;

  // One or two vertices span no area, so the formula below would have nothing to divide by; the
  // box gives the point itself or the midpoint.
  if (count <= 2) {
    OdGeExtents3d box;
    for (int i = 0; i < count; ++i) {
      OdGePoint2d point;
      polyline->getPointAt(i, point);
      box.addPoint(OdGePoint3d(point.x, point.y, 0.0));
    }
    return GetGeomExtentsCenter(centre, box);
  }

  // Area-weighted centroid over the straight chords; bulges are not read. The square (0,0), (2,0),
  // (2,2), (0,2) gives twiceArea 8 and sumX 24, so x = 24 / (3 * 8) = 1. A clockwise outline flips
  // both signs, which cancel.
  double twiceArea = 0.0;
  double sumX = 0.0;
  double sumY = 0.0;
  for (int i = 0; i < count; ++i) {
    OdGePoint2d p;
    OdGePoint2d q;
    polyline->getPointAt(i, p);
    polyline->getPointAt((i + 1) % count, q);
    const double c = p.x * q.y - q.x * p.y;
    twiceArea += c;
    sumX += (p.x + q.x) * c;
    sumY += (p.y + q.y) * c;
  }
  // A polygon that encloses nothing has no centroid.
  if (twiceArea == 0.0) return false;
  centre.x = sumX / (3.0 * twiceArea);
  centre.y = sumY / (3.0 * twiceArea);
  return true;
}

double CGeoTypeManage::RoundedLength(const OdGeLineSeg2d& edge) {
  // Lengths are never negative, so the floor of length + 0.5 rounds half up without a cast that could
  // overflow.
  return std::floor(edge.length() + 0.5);
}

OdGeVector2d CGeoTypeManage::EdgeVector(const OdGeLineSeg2d& edge) {
  return edge.endPoint() - edge.startPoint();
}

OdGePoint2d CGeoTypeManage::MidPoint(const OdGeLineSeg2d& edge) {
  return edge.evalPoint(0.5);
}

// Positive when b points to the left of a, zero when they are parallel.
double CGeoTypeManage::Cross(const OdGeVector2d& a, const OdGeVector2d& b) {
  return a.x * b.y - a.y * b.x;
}

OdGeMatrix3d CGeoTypeManage::ComposePlacement(const OdGePoint2d& basePoint, double rotation, int mirrored) {
  OdGeMatrix3d placement;
  if (mirrored == 1) placement = OdGeMatrix3d::mirroring(OdGePlane::kYZPlane);
  // Multiplying on the right makes the rotation act on a point before the mirroring; swapping them
  // would reverse the turn of a mirrored section.
  placement.postMultBy(OdGeMatrix3d::rotation(rotation, OdGeVector3d::kZAxis));
  // Set last, so the base point itself is neither turned nor mirrored.
  placement.setTranslation(OdGeVector3d(basePoint.x, basePoint.y, 0.0));
  return placement;
}

// Leaves basePoint.z as it was; recognisers that need it zero set it afterwards. `values` may be
// the record's own parameterValues, as CreateEvenPolygonParam passes them, so the record must not
// be cleared before the copy.
void CGeoTypeManage::WriteRecognised(CGeoTypeParam& param, CGeoTypeParam::GeometricalType type,
                                     const OdArray<double>& values, const OdGePoint2d& basePoint,
                                     double rotation, int mirrored) {
  param.type = type;
  param.parameterValues = values;
  param.mirroredFlag = mirrored;
  param.basePoint.x = basePoint.x;
  param.basePoint.y = basePoint.y;
  param.rotationAngle = rotation;
  param.placement = ComposePlacement(basePoint, rotation, mirrored);
}
