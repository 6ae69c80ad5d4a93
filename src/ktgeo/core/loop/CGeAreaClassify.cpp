#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <ktgeo/core/calc/KtGeFun.h>
#include <ktgeo/core/loop/AreaOpr.h>
#include <ktgeo/core/loop/CGeArea.h>
#include <ktgeo/core/numeric/KtCommonGeometry.h>
#include <ktgeo/core/pline/KtPoly.h>
#include <ktgeo/platform/base/CTiming.h>
#include <ktgeo/platform/base/KtCommon.h>
#include <ktgeo/platform/kit/OdGeRay2d.h>
#include <ktgeo/platform/kit/OdGeVector2d.h>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

// A ray crossing that lands this close to a vertex (per axis, in XY) may count once or twice, so the
// ray is turned away from it.
constexpr double kVertexTol = 1.0;
constexpr double kRayTurn = 0.17453292519943295;  // 10 degrees
constexpr int kRayAttempts = 35;
constexpr double kRayCrossTol = 1e-6;
const OdGeVector2d kRayDirection(3.0, 7.0);
// Crossings with a kit curve are found with this fixed tolerance, whatever the caller passes.
constexpr double kCurveCrossTol = 1.0;

// Whether `pt` lies outside `ext` grown by `tol`, in XY.
bool IsOutsideBox(const OdGeExtents3d& ext, const OdGePoint3d& pt, double tol) {
  const OdGePoint3d& lo = ext.minPoint();
  const OdGePoint3d& hi = ext.maxPoint();
  return pt.x < lo.x - tol || pt.y < lo.y - tol || pt.x > hi.x + tol || pt.y > hi.y + tol;
}

// The angle that `border` subtends at `pt`, signed counter-clockwise, in XY. A line subtends the angle
// of its chord; an arc the chord's angle plus a full turn, in its own sense, when `pt` lies in the
// region between the arc and its chord.
double SubtendedAngle(const CGeBorder& border, const OdGePoint2d& pt) {
  const OdGeVector2d toBegin = border.GetPointBegin().convert2d() - pt;
  const OdGeVector2d toEnd = border.GetPointEnd().convert2d() - pt;
  double angle = std::atan2(toBegin.crossProduct(toEnd), toBegin.dotProduct(toEnd));
  OdGePoint3d centre;
  double radius = 0.0;
  if (!border.IsArc() || !border.GetPointCent(centre) || !border.GetRadius(radius)) return angle;
  const OdGeVector2d chord = toEnd - toBegin;
  const double side = chord.crossProduct(-toBegin);  // > 0: pt left of the chord
  const bool counterClockwise = border.GetBulge() > 0.0;
  // A counter-clockwise arc bulges to the right of its chord, a clockwise one to the left.
  const bool onArcSide = counterClockwise ? side < 0.0 : side > 0.0;
  if (onArcSide && pt.distanceTo(centre.convert2d()) < radius) angle += counterClockwise ? kTwoPi : -kTwoPi;
  return angle;
}

// The winding number of the ring about `pt`, arcs included. Its parity is that of the number of
// crossings of any ray from `pt`, so it stands in for a ray that keeps meeting vertices.
int WindingNumber(const CGeBorderArray& borders, const OdGePoint3d& pt) {
  double total = 0.0;
  const OdGePoint2d plan = pt.convert2d();
  for (const CGeBorder& border : borders) {
    if (border.IsNull()) continue;
    total += SubtendedAngle(border, plan);
  }
  return static_cast<int>(std::lround(total / kTwoPi));
}

}  // namespace

OdGeExtents3d CGeArea::getGeomExtents() const {
  OdGeExtents3d ext;
  for (const CGeBorder& border : m_borders)
    ext.addExt(border.getGeomExtents());
  return ext;
}

int CGeArea::IsPtOn(OdGePoint3d pt, int& index, double tol) const {
  const int n = GetBorderCount();
  for (int i = 0; i < n; ++i) {
    const CGeBorder& border = m_borders[i];
    if (ktcommon::IsSamePt(pt, border.GetPointBegin(), tol)) continue;
    if (ktcommon::IsSamePt(pt, border.GetPointEnd(), tol) || border.IsPtOn(pt, tol)) {
      index = i;
      return 1;
    }
  }
  return 0;
}

int CGeArea::GetPtOn(OdGePoint3d pt, int& index, double tol) const {
  return IsPtOn(pt, index, tol);
}

int CGeArea::IsPtIn(OdGePoint3d pt, double tol) const {
  if (IsOutsideBox(getGeomExtents(), pt, tol)) return 0;
  int index = 0;
  if (IsPtOn(pt, index, tol)) return 0;
  if (!HasArc()) {
    OdArray<OdGePoint3d> vertices;
    GetVertexs(vertices);
    return KtGeFun::IsPtIn_2D(pt, vertices, tol);
  }
  return CheckRayInsect(pt) % 2 == 1 ? 1 : 0;
}

int CGeArea::IsPtOut(OdGePoint3d pt, double tol) const {
  return IsPtOutInner(getGeomExtents(), pt, tol);
}

int CGeArea::IsPtOutInner(const OdGeExtents3d& ext, OdGePoint3d pt, double tol) const {
  if (IsOutsideBox(ext, pt, tol)) return 1;
  int index = 0;
  if (IsPtOn(pt, index, tol)) return 0;
  if (!HasArc()) {
    OdArray<OdGePoint3d> vertices;
    GetVertexs(vertices);
    return KtGeFun::IsPtIn_2D(pt, vertices, tol) ? 0 : 1;
  }
  return CheckRayInsect(pt) % 2 == 0 ? 1 : 0;
}

int CGeArea::IsPtInQuick(OdGePoint3d pt, double tol) const {
  if (IsOutsideBox(getGeomExtents(), pt, tol)) return 0;
  int index = 0;
  if (IsPtOn(pt, index, tol)) return 0;
  OdArray<OdGePoint3d> outline;
  AreaOpr::GetNearShape(m_borders, tol, outline);
  return KtGeFun::IsPtIn_2D(pt, outline, tol);
}

int CGeArea::CheckPtMode(const OdGePoint3d& pt, int& mode, double tol) const {
  const CTiming timing("CKTGeoOpr::CheckPtMode", true, "CKTGeoOpr", false);
  int index = 0;
  if (IsOutsideBox(getGeomExtents(), pt, tol)) {
    mode = 0;
  } else if (IsPtOn(pt, index, tol)) {
    mode = 2;
  } else {
    mode = CheckRayInsect(pt) % 2 == 1 ? 1 : 0;
  }
  return 1;
}

int CGeArea::CheckRayInsect(OdGePoint3d pt) const {
  OdArray<OdGePoint3d> vertices;
  GetVertexs(vertices);
  const OdGePoint2d start = pt.convert2d();
  OdGeVector2d direction = kRayDirection.normal();
  for (int attempt = 0; attempt < kRayAttempts; ++attempt) {
    const OdGeRay2d ray(start, direction);
    OdArray<OdGePoint2d> crossings;
    IntersectWith(&ray, crossings, kRayCrossTol);
    bool turned = false;
    int count = 0;
    for (const OdGePoint2d& crossing : crossings) {
      if (ktcommon::CompareDbl((crossing - start).angleTo(direction), 0.0) != 0) continue;
      // The vertex test is made in plan: a loop at any height meets the ray where its plan does.
      const OdGePoint3d planCrossing(crossing.x, crossing.y, 0.0);
      const bool atVertex = std::any_of(vertices.begin(), vertices.end(), [&](const OdGePoint3d& v) {
        return ktcommon::IsSamePt(planCrossing, OdGePoint3d(v.x, v.y, 0.0), kVertexTol) != 0;
      });
      if (atVertex) {
        turned = true;
        break;
      }
      ++count;
    }
    if (!turned) return count;
    direction.rotateBy(kRayTurn);
  }
  // Every direction tried passed near a vertex: the winding number gives the parity instead.
  return std::abs(WindingNumber(m_borders, pt));
}

int CGeArea::GetPtInArea(OdGePoint3d& /*pt*/, double /*tol*/) const {
  return 0;
}

int CGeArea::GetClosestPoint(OdGePoint3d pt, OdGePoint3d& closest) const {
  int best = -1;
  double bestDistance = 0.0;
  const int n = GetBorderCount();
  for (int i = 0; i < n; ++i) {
    OdGePoint3d candidate;
    m_borders[i].GetClosestPoint(pt, candidate);
    const double distance = pt.distanceTo(candidate);
    if (best < 0 || distance < bestDistance) {
      best = i;
      bestDistance = distance;
      closest = candidate;
    }
  }
  return best;
}

int CGeArea::IntersectWith(const OdGeCurve2d* curve, OdArray<OdGePoint2d>& pts, double /*tol*/) const {
  for (const CGeBorder& border : m_borders) {
    OdArray<OdGePoint2d> found;
    border.IntersectWith(curve, found, kCurveCrossTol);
    pts.append(found);
  }
  return pts.isEmpty() ? 0 : 1;
}

int CGeArea::IntersectWith(const CGeBorder& b, int& count, OdArray<OdGePoint3d>& pts, double tol) const {
  if (b.IsNull()) return 0;
  OdArray<OdGePoint3d> found;
  for (const CGeBorder& border : m_borders) {
    int n = 0;
    OdGePoint3d p1;
    OdGePoint3d p2;
    border.IntersectWith(b, n, p1, p2, tol);
    if (n >= 1) found.append(p1);
    if (n == 2) found.append(p2);
  }
  KtGeFun::MoveSamePoints(found, tol);
  count = static_cast<int>(found.length());
  if (count == 0) return 0;
  pts.append(found);
  return 1;
}

CGeArea::BORDERRELATION CGeArea::GetBorderRelation(const CGeBorder& b, double tol) const {
  int index = 0;
  const OdGePoint3d& begin = b.GetPointBegin();
  const OdGePoint3d& end = b.GetPointEnd();
  const bool onBegin = IsPtOn(begin, index, tol) != 0;
  const bool onEnd = IsPtOn(end, index, tol) != 0;
  const bool inBegin = !onBegin && IsPtIn(begin, tol);
  const bool inEnd = !onEnd && IsPtIn(end, tol);
  if (!onBegin && !inBegin) return BORDER_OUT;
  if (!onEnd && !inEnd) return BORDER_OUT;
  if ((inBegin && onEnd) || (inEnd && onBegin) || (inBegin && inEnd)) return BORDER_IN;
  if (!(onBegin && onEnd)) return BORDER_OUT;
  const OdGePoint3d middle = b.GetPointLCent();
  if (IsPtOn(middle, index, tol)) return BORDER_ON;
  return IsPtIn(middle, tol) ? BORDER_IN : BORDER_OUT;
}

int CGeArea::IsBorderIn(const CGeBorder& b, double tol) const {
  return IsBorderInAgainst(nullptr, b, tol);
}

int CGeArea::IsBorderIn(const KtDbPLine& pl, const CGeBorder& b, double tol) const {
  return IsBorderInAgainst(&pl, b, tol);
}

int CGeArea::IsBorderInAgainst(const KtDbPLine* pl, const CGeBorder& b, double tol) const {
  const auto isOut = [&](const OdGePoint3d& p) {
    return pl == nullptr ? IsPtOut(p, tol) != 0 : KtPoly::IsPtOut(p, *pl, tol) != 0;
  };
  int count = 0;
  OdArray<OdGePoint3d> crossings;
  if (!IntersectWith(b, count, crossings, tol)) {
    return isOut(b.GetPointBegin()) || isOut(b.GetPointEnd()) ? 0 : 1;
  }
  CGeBorderArray pieces;
  b.Split(crossings, pieces, tol);
  for (const CGeBorder& piece : pieces) {
    if (!piece.IsNull() && isOut(piece.GetPointLCent())) return 0;
  }
  return 1;
}

int CGeArea::IsBorderSameDirc(const CGeBorder& b) const {
  const OdGePoint3d middle = b.GetPointLCent();
  OdGePoint3d nearest;
  const int index = GetClosestPoint(middle, nearest);
  if (index < 0) return 0;
  return ktcommon::IsSameDirc(b.GetDirectVct(), m_borders[index].GetTanVct(nearest), kPi / 2.0);
}
