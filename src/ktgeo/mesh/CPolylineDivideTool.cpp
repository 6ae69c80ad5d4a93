#include <ktgeo/mesh/CPolylineDivideTool.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include <ktgeo/core/border/CGeBorder.h>
#include <ktgeo/core/calc/CGeoBaseCalculate.h>
#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/platform/kit/OdGeCircArc2d.h>
#include <ktgeo/platform/kit/OdGeCircArc3d.h>

namespace {

constexpr double kTwoPi = 6.283185307179586;
// A bulge below this in size is a straight segment.
constexpr double kArcBulge = 0.0001;
// A quotient whose fraction is below this does not open one more piece.
constexpr double kPieceFraction = 0.001;
// An open chain whose ends lie this close in each coordinate is closed.
constexpr double kCloseTol = 0.1;
// The kit refuses an arc whose chord is no longer than this.
constexpr double kDegenerateChord = 1e-10;

}  // namespace

double CPolylineDivideTool::s_everyMaxAngle = 0.17453292519943295;
double CPolylineDivideTool::s_everyMaxLength = 200.0;
int CPolylineDivideTool::s_ArcMaxDivideNum = 100;
int CPolylineDivideTool::s_ArcMinDivideNum = 3;

CPolylineDivideTool::CPolylineDivideTool() = default;

CPolylineDivideTool::CPolylineDivideTool(const CPolylineDivideTool& other) = default;

CPolylineDivideTool& CPolylineDivideTool::operator=(const CPolylineDivideTool& other) {
  if (this != &other) {
    m_isAllLine = other.m_isAllLine;
    m_isClosed = other.m_isClosed;
    m_points = other.m_points;
    m_isEndPoints.Copy(other.m_isEndPoints);
  }
  return *this;
}

CPolylineDivideTool::~CPolylineDivideTool() = default;

int CPolylineDivideTool::GetArcToLineNumber(double sweep, double radius) {
  double step = s_everyMaxAngle;
  if (s_everyMaxAngle * radius > s_everyMaxLength) step = s_everyMaxLength / radius;
  const double quotient = sweep / step;
  if (std::isnan(quotient) || quotient < s_ArcMinDivideNum) return s_ArcMinDivideNum;
  // The whole part is above the cap exactly when the quotient reaches the cap plus one; testing the
  // double first keeps an infinite quotient (a zero step) away from the cast.
  if (quotient >= static_cast<double>(s_ArcMaxDivideNum) + 1.0) return s_ArcMaxDivideNum;
  const int whole = static_cast<int>(quotient);
  return quotient - whole >= kPieceFraction ? whole + 1 : whole;
}

int CPolylineDivideTool::GetArcToLineNumber(const OdGeCircArc2d& arc) {
  return GetArcToLineNumber(std::fabs(arc.endAng() - arc.startAng()), arc.radius());
}

int CPolylineDivideTool::GetArcToLineNumber(const OdGeCircArc3d& arc) {
  const OdGeVector3d toStart = arc.startPoint() - arc.center();
  const OdGeVector3d toEnd = arc.endPoint() - arc.center();
  return GetArcToLineNumber(toStart.angleTo(toEnd, arc.normal()), arc.radius());
}

int CPolylineDivideTool::GetArcToLineNumber(const OdGePoint2d& start, const OdGePoint2d& end, double bulge) {
  return GetArcToLineNumber(OdGeCircArc2d(start, end, bulge));
}

int CPolylineDivideTool::GetCircPointNumber() {
  const double quotient = kTwoPi / s_everyMaxAngle;
  int count = s_ArcMaxDivideNum;
  if (std::isfinite(quotient) && std::fabs(quotient) < static_cast<double>(INT_MAX - 1)) {
    count = static_cast<int>(quotient);
  }
  return count % 2 != 0 ? count + 1 : count;
}

bool CPolylineDivideTool::IsArc(double bulge) {
  return std::fabs(bulge) >= kArcBulge;
}

void CPolylineDivideTool::AddPoint(const OdGePoint3d& point, bool isEndPoint) {
  m_points.append(point);
  m_isEndPoints.Add(isEndPoint);
}

template <class PointAt>
void CPolylineDivideTool::AddArcPoints(const OdGePoint3d& start, const OdGePoint3d& end, double bulge,
                                       PointAt&& pointAt) {
  if (!IsArc(bulge)) return;
  // The chord is measured in space, so that an arc standing in a vertical plane, whose plan chord may
  // vanish, is divided like the same arc lying flat. An arc whose ends coincide has no points to add.
  const double chord = start.distanceTo(end);
  if (!(chord > kDegenerateChord)) return;
  const double size = std::fabs(bulge);
  const double radius = chord * 0.5 * (1.0 + size * size) / (2.0 * size);
  const int pieces = GetArcToLineNumber(4.0 * std::atan(size), radius);
  for (int k = 1; k < pieces; ++k) {
    OdGePoint3d point;
    if (pointAt(static_cast<double>(k) / pieces, point)) AddPoint(point, false);
  }
  m_isAllLine = false;
}

void CPolylineDivideTool::CloseIfEndsMeet() {
  m_isClosed = false;
  const int count = GetPointNum();
  if (count > 2 && CGeoBaseCalculate::IsEqualPoint(m_points[0], m_points[count - 1], kCloseTol)) {
    m_points.removeAt(count - 1);
    m_isEndPoints.RemoveAt(count - 1);
    m_isClosed = true;
  }
}

bool CPolylineDivideTool::SetData(const KtDbPLine& polyline) {
  const int count = polyline.numVerts();
  if (count == 0) return false;
  Release();
  m_isAllLine = true;

  auto vertex = [&](int i) {
    OdGePoint3d point;
    polyline.getPointAt(i, point);
    return point;
  };
  // Division points are evaluated on the polyline itself, so that they lie on its arcs in its own plane.
  auto onSegment = [&](int i) {
    return [&polyline, i](double fraction, OdGePoint3d& point) {
      return polyline.getPointAtParam(i + fraction, point) == eOk;
    };
  };
  for (int i = 0; i < count; ++i) {
    AddPoint(vertex(i), true);
    if (i < count - 1) AddArcPoints(vertex(i), vertex(i + 1), polyline.getBulgeAt(i), onSegment(i));
  }
  if (polyline.isClosed()) {
    m_isClosed = true;
    AddArcPoints(vertex(count - 1), vertex(0), polyline.getBulgeAt(count - 1), onSegment(count - 1));
  } else {
    CloseIfEndsMeet();
  }
  return true;
}

bool CPolylineDivideTool::SetData(const KtDbPLine& polyline, double maxAngle) {
  const SettingsScope saved;
  s_everyMaxAngle = maxAngle;
  return SetData(polyline);
}

bool CPolylineDivideTool::SetData(const KtDbPLine& polyline, double maxAngle, double maxLength) {
  const SettingsScope saved;
  s_everyMaxAngle = maxAngle;
  s_everyMaxLength = maxLength;
  return SetData(polyline);
}

bool CPolylineDivideTool::SetData(const CGeBorder& border) {
  Release();
  m_isAllLine = true;
  AddPoint(border.GetPointBegin(), true);
  AddArcPoints(border.GetPointBegin(), border.GetPointEnd(), border.GetBulge(),
               [&border](double fraction, OdGePoint3d& point) {
                 return border.GetPointAtParam(fraction, point) != 0;
               });
  AddPoint(border.GetPointEnd(), true);
  CloseIfEndsMeet();
  return true;
}

bool CPolylineDivideTool::SetData(const OdArray<OdGePoint3d>& points, const KtArray<bool>& flags,
                                  bool closed) {
  const int count = static_cast<int>(points.length());
  if (count == 0 || flags.GetSize() != count || (closed && count < 3)) return false;
  m_points = points;
  m_isEndPoints.Copy(flags);
  m_isClosed = closed;
  m_isAllLine = std::all_of(flags.begin(), flags.end(), [](bool isEndPoint) { return isEndPoint; });
  return true;
}

bool CPolylineDivideTool::SetData(const KtArray<OdGePoint3d>& points, const KtArray<bool>& flags,
                                  bool closed) {
  OdArray<OdGePoint3d> copied;
  copied.reserve(static_cast<unsigned>(points.GetSize()));
  for (const OdGePoint3d& point : points)
    copied.append(point);
  return SetData(copied, flags, closed);
}

bool CPolylineDivideTool::SetData(const OdArray<OdGePoint3d>& points, bool closed) {
  KtArray<bool> flags(0, 8);
  flags.SetSize(static_cast<int>(points.length()));
  std::fill(flags.begin(), flags.end(), true);
  return SetData(points, flags, closed);
}

void CPolylineDivideTool::Release() {
  m_points.clear();
  m_isEndPoints.RemoveAll();
}
