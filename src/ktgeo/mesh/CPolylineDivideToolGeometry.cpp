/*
 * Reads, converts and moves the points of a divided chain. The points and their end-point flags
 * are parallel arrays: members that only move points leave the flags alone, while reversing has to
 * treat both. The orientation and polyline members first bring the question to a view from above,
 * by turning the points or the normal towards +Z, and then leave the test or the construction to
 * shared geometry helpers. Const members that need altered points work on a copy.
 */
#include <ktgeo/mesh/CPolylineDivideTool.h>

#include <algorithm>
#include <cmath>

#include <ktgeo/core/calc/CGeoBaseCalculate.h>
#include <ktgeo/core/calc/KtGeFun.h>
#include <ktgeo/core/pline/Kt3DOpr.h>
#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/platform/base/KtCast.h>
#include <ktgeo/platform/kit/OdGeLine3d.h>

namespace {

// A face normal no longer than this gives no plane; +Z is used instead.
constexpr double kShortNormal = 0.0001;
// A normal whose z is below this is turned round before the polyline is built.
constexpr double kUpwardZ = 0.0001;
// A normal within this angle of +Z is +Z.
constexpr double kUprightAngle = 0.001;
// A normal within this angle of -Z is turned about the X axis.
constexpr double kDownwardSlack = 0.0001;
constexpr double kPi = 3.141592653589793;

}  // namespace

int CPolylineDivideTool::GetPointNum() const {
  return KtCast::ToInt(m_points.length());
}

OdGePoint3d CPolylineDivideTool::GetPoint(int i) const {
  // The cast turns a negative index into a very large one (-1 becomes 4294967295), so a single
  // upper-bound check catches both ends of the range.
  return m_points[static_cast<unsigned>(i)];
}

void CPolylineDivideTool::GetPoints(OdArray<OdGePoint3d>& points) const {
  points = m_points;
}

void CPolylineDivideTool::GetIsEndPoints(KtArray<bool>& flags) const {
  flags.Copy(m_isEndPoints);
}

bool CPolylineDivideTool::IsEndPoint(int i) const {
  return m_isEndPoints[i];
}

bool CPolylineDivideTool::IsAllLine() const {
  return m_isAllLine;
}

bool CPolylineDivideTool::IsClosed() const {
  return m_isClosed;
}

OdGeExtents3d CPolylineDivideTool::getGeomExtents() const {
  OdGeExtents3d extents;
  for (const OdGePoint3d& point : m_points)
    extents.addPoint(point);
  return extents;
}

bool CPolylineDivideTool::PtIsIn(const OdGePoint3d& point) const {
  if (!m_isClosed) return false;
  return CGeoBaseCalculate::GetPtOnLoopType(point, m_points) != CGeoBaseCalculate::kOutLoop;
}

bool CPolylineDivideTool::GetData(KtDbPLine& polyline) const {
  if (m_points.isEmpty()) return false;
  OdGeVector3d faceNormal = OdGeVector3d::kZAxis;
  if (m_points.length() >= 3) {
    CGeoBaseCalculate::GetFaceVer(m_points, faceNormal);
    if (faceNormal.length() <= kShortNormal) faceNormal = OdGeVector3d::kZAxis;
  }
  const int closed = m_isClosed ? 1 : 0;
  // Reversing the points and negating the normal belong together: a loop that runs
  // counter-clockwise about n runs, read backwards, counter-clockwise about -n. The limit lies
  // just above 0, so a vertical face is turned as well: the normal (1, 0, 0) becomes (-1, 0, 0).
  if (faceNormal.z < kUpwardZ) {
    OdArray<OdGePoint3d> reversed = m_points;
    reversed.reverse();
    return Kt3DOpr::CreatePolyline(reversed, -faceNormal, closed, polyline) != 0;
  }
  return Kt3DOpr::CreatePolyline(m_points, faceNormal, closed, polyline) != 0;
}

bool CPolylineDivideTool::GetData_2DPolyline(KtDbPLine& polyline) const {
  if (m_points.isEmpty()) return false;
  const int count = GetPointNum();
  for (int i = 0; i < count; ++i) {
    // The z is dropped, so the polyline is the chain seen in plan. The bulge is 0 because an arc
    // is already a run of points here.
    polyline.addVertexAt(i, m_points[static_cast<unsigned>(i)].convert2d(), 0.0);
  }
  if (m_isClosed) polyline.setClosed(1);
  return true;
}

OdGeVector3d CPolylineDivideTool::normal() const {
  const int count = GetPointNum();
  if (count < 3) return OdGeVector3d(0.0, 0.0, 0.0);
  const OdGeVector3d first = m_points[1] - m_points[0];
  for (int i = 2; i < count; ++i) {
    const OdGeVector3d next = m_points[static_cast<unsigned>(i)] - m_points[static_cast<unsigned>(i - 1)];
    // For (0,0,0), (1,0,0), (2,0,0), (2,1,0) the second edge is parallel to the first and is
    // skipped; the third, (0,1,0), gives (0,0,1). The sign follows this one turn, not the winding
    // of the whole loop.
    if (!first.isParallelTo(next)) return first.crossProduct(next);
  }
  return OdGeVector3d(0.0, 0.0, 0.0);
}

bool CPolylineDivideTool::IsConterClock() const {
  return KtGeFun::IsConterClock(m_points);
}

bool CPolylineDivideTool::IsConterClock_Plane(const OdGeVector3d& normal) const {
  if (m_points.isEmpty()) return false;
  const double angle = normal.angleTo(OdGeVector3d::kZAxis);
  if (angle < kUprightAngle) return IsConterClock();
  // Turning by the angle about normal x Z carries the normal onto +Z: (1,0,0) turns by 90 degrees
  // about (0,-1,0). Near -Z that product shrinks to nothing and gives no axis, so X, which is
  // square to Z, serves for the half turn.
  const OdGeVector3d axis = std::fabs(angle - kPi) < kDownwardSlack
                                ? OdGeVector3d::kXAxis
                                : normal.crossProduct(OdGeVector3d::kZAxis);
  // Turning the points so that the normal becomes +Z lets the plan orientation test answer.
  const OdGeMatrix3d turn = OdGeMatrix3d::rotation(angle, axis, m_points[0]);
  OdArray<OdGePoint3d> turned = m_points;
  for (OdGePoint3d& point : turned)
    point.transformBy(turn);
  return KtGeFun::IsConterClock(turned);
}

bool CPolylineDivideTool::SetPoint(int i, const OdGePoint3d& point) {
  m_points.setAt(static_cast<unsigned>(i), point);
  return true;
}

void CPolylineDivideTool::Reverse() {
  m_points.reverse();
  // Without this, flag i would describe another point. A closed chain flagged true, true, false
  // becomes false, true, true, so after a reversal the first point may be a division point.
  std::reverse(m_isEndPoints.begin(), m_isEndPoints.end());
}

bool CPolylineDivideTool::transformBy(const OdGeMatrix3d& matrix) {
  for (OdGePoint3d& point : m_points)
    point.transformBy(matrix);
  return true;
}

bool CPolylineDivideTool::SetOnPlane(const OdGeVector3d& dir, const OdGePlane& plane) {
  if (m_points.isEmpty()) return false;
  const int count = GetPointNum();
  for (int i = 0; i < count; ++i) {
    OdGePoint3d moved;
    // The line has no ends, so a point may move with or against dir. A point is written only after
    // its own intersection succeeds.
    if (!plane.intersectWith(OdGeLine3d(m_points[static_cast<unsigned>(i)], dir), moved)) return false;
    m_points.setAt(static_cast<unsigned>(i), moved);
  }
  return true;
}
