#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include <ktgeo/core/border/CGeBorder.h>
#include <ktgeo/core/border/detail/BorderGeometry.h>
#include <ktgeo/core/calc/KtGeFun.h>
#include <ktgeo/core/numeric/KtCommonGeometry.h>
#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/platform/base/KtCommon.h>
#include <ktgeo/platform/kit/OdGeCircArc2d.h>
#include <ktgeo/platform/kit/OdGeCircArc3d.h>
#include <ktgeo/platform/kit/OdGeMatrix3d.h>

using namespace ktgeo::detail;

namespace {

/// The tolerance of the two-point `Split`.
constexpr double kDefaultSplitTol = 0.1;

/// A turn that is larger than a half turn (by the default comparison) taken the other way round, into
/// (-pi, pi].
double ShortestTurn(double angle) {
  return ktcommon::CompareDbl(angle, kPi) > 0 ? angle - kTwoPi : angle;
}

}  // namespace

void CGeBorder::Reverse() {
  std::swap(ptBegin, ptEnd);
  bulge = -bulge;
  ReleaseCurve();
}

void CGeBorder::TransformBy(const OdGeMatrix3d& m) {
  TransformBy(m, KtGeFun::IsMirrorMatrix(m) ? 1 : 0);
}

void CGeBorder::TransformBy(const OdGeMatrix3d& m, int mirror) {
  ptBegin.transformBy(m);
  ptEnd.transformBy(m);
  if (mirror != 0) bulge = -bulge;
  ReleaseCurve();
}

int CGeBorder::Extend(int atBegin, const OdGePoint3d& p) {
  ArcFrame frame;
  const bool arc = GetArcFrame(*this, frame);
  (atBegin != 0 ? ptBegin : ptEnd) = p;
  // The centre found before the move stays; the bulge follows the new sweep in the old turning sense.
  if (arc) bulge = BulgeOfSweep(AngleAbout(frame, ptBegin, ptEnd), frame.axis.z < 0.0);
  ReleaseCurve();
  return 1;
}

int CGeBorder::Extend(double d, int atEnd, OdGePoint3d& newPt) {
  const OdGeCurve2d* curve = GetCurve();
  if (curve == nullptr) return 0;
  if (curve->type() == OdGe::kLineSeg2d) {
    const OdGeVector3d u = GetVectorLCent();
    if (atEnd == 0) {
      ptBegin -= u * d;
      newPt = ptBegin;
    } else {
      ptEnd += u * d;
      newPt = ptEnd;
    }
    ReleaseCurve();
    return 1;
  }
  if (curve->type() != OdGe::kCircArc2d) return 0;
  const auto* arc = static_cast<const OdGeCircArc2d*>(curve);
  const OdGePoint3d centre(arc->center().x, arc->center().y, 0.0);
  const double turn = std::abs(d) / arc->radius();
  // A positive d moves the end away from the other end: the begin turns against the arc's sense, the end
  // with it. A negative d moves it back.
  const double sense = bulge > 0.0 ? 1.0 : -1.0;
  const double growth = d > 0.0 ? 1.0 : -1.0;
  OdGePoint3d& moved = atEnd == 0 ? ptBegin : ptEnd;
  const double direction = (atEnd == 0 ? -1.0 : 1.0) * growth * sense;
  moved = RotateAbout(moved, centre, direction * turn);
  newPt = moved;
  if (bulge >= 0.0) {
    bulge = std::tan(
        AngleAbout(FlatBetween(centre, ptBegin), FlatBetween(centre, ptEnd), OdGeVector3d::kZAxis) / 4.0);
  } else {
    bulge = -std::tan(
        AngleAbout(FlatBetween(centre, ptEnd), FlatBetween(centre, ptBegin), OdGeVector3d::kZAxis) / 4.0);
  }
  ReleaseCurve();
  return 1;
}

int CGeBorder::ExtendDist(double d, int atEnd) {
  OdGePoint3d moved;
  return Extend(d, atEnd, moved);
}

int CGeBorder::TrimBy(const CGeBorder* other, int atBegin, int extendOther) {
  if (other == nullptr) return 0;
  OdArray<OdGePoint2d> pts;
  IntersectSides(*other, atBegin != 0 ? SIDE_BEGIN : SIDE_END, extendOther != 0 ? SIDE_BOTH : SIDE_NONE, pts);
  if (pts.isEmpty()) return 0;
  return Extend(atBegin, OdGePoint3d(pts[0].x, pts[0].y, 0.0));
}

void CGeBorder::KeepIn(const CGeBorder& other) {
  if (other.GetParamAtExtend(ptBegin, 0.0, 1) < 0.0) Extend(1, other.ptBegin);
  if (other.GetParamAtExtend(ptEnd, 0.0, 1) > 1.0) Extend(0, other.ptEnd);
}

int CGeBorder::ReSetInTrack(const OdGePoint3d& p1, const OdGePoint3d& p2) {
  ArcFrame frame;
  if (!GetArcFrame(*this, frame)) {
    ptBegin = p1;
    ptEnd = p2;
    ReleaseCurve();
    return 1;
  }
  const int oldSense = ktcommon::CompareDbl(bulge, 0.0);
  const double sweep = AngleAbout(frame, p1, p2);
  // How far each end moves along the circle, taken the short way round.
  const double beginShift = ShortestTurn(AngleAbout(frame, ptBegin, p1));
  const double endShift = ShortestTurn(AngleAbout(frame, ptEnd, p2));
  // The new sweep in the old turning sense is frame.sweep - beginShift + endShift; when it is negative the
  // points come in the opposite order, and the piece of circle between them is run the other way round,
  // which takes the rest of the turn from p1 to p2.
  const bool opposite = ktcommon::CompareDbl(beginShift - endShift - frame.sweep, 0.0) > 0;
  const bool negative = opposite ? oldSense > 0 : oldSense < 0;
  const double pieceSweep = opposite ? kTwoPi - sweep : sweep;
  ptBegin = p1;
  ptEnd = p2;
  bulge = BulgeOfSweep(pieceSweep, negative);
  ReleaseCurve();
  return 1;
}

int CGeBorder::ResetOnExtend(const OdGePoint3d& p1, const OdGePoint3d& p2, int clockwise) {
  const OdGePoint3d q1 = GetClosestPoint(p1, 1);
  const OdGePoint3d q2 = GetClosestPoint(p2, 1);
  ArcFrame frame;
  if (!GetArcFrame(*this, frame)) {
    ptBegin = q1;
    ptEnd = q2;
    ReleaseCurve();
    return 1;
  }
  frame.axis = clockwise != 0 ? -OdGeVector3d::kZAxis : OdGeVector3d::kZAxis;
  ptBegin = q1;
  ptEnd = q2;
  bulge = BulgeOfSweep(AngleAbout(frame, q1, q2), clockwise != 0);
  ReleaseCurve();
  return 1;
}

int CGeBorder::ResignInTrack(OdGePoint3d p1, OdGePoint3d p2) {
  ArcFrame frame;
  if (!GetArcFrame(*this, frame)) {
    ptBegin = p1;
    ptEnd = p2;
    ReleaseCurve();
    return 1;
  }
  double t1 = 0.0;
  double t2 = 0.0;
  if (!GetParamAtPoint(p1, t1) || !GetParamAtPoint(p2, t2)) return 0;
  if (t1 > t2) std::swap(p1, p2);
  ptBegin = p1;
  ptEnd = p2;
  bulge = BulgeOfSweep(AngleAbout(frame, p1, p2), frame.axis.z < 0.0);
  ReleaseCurve();
  return 1;
}

int CGeBorder::MoveByZoom(OdGeVector3d dir, double dist) {
  dir.normalize();
  ArcFrame frame;
  if (!GetArcFrame(*this, frame)) {
    ptBegin += dir * dist;
    ptEnd += dir * dist;
    ReleaseCurve();
    return 1;
  }
  const OdGeVector3d towardsMiddle = FlatBetween(frame.centre, GetPointLCent()).normalize();
  const double angle = towardsMiddle.angleTo(dir);
  const double sign = angle >= 0.0 && angle < kPi / 2.0 ? 1.0 : -1.0;
  // An end that lands on the centre, or is carried past it, leaves no arc to offset to; the edge is moved
  // all the same.
  const auto moveAlongRadius = [&](OdGePoint3d& p) {
    const OdGeVector3d radial = FlatBetween(frame.centre, p);
    const double newRadius = radial.length() + sign * dist;
    p += radial.normal() * (sign * dist);
    // The centre is compared at the height of the point, for the edge measures in XY.
    const OdGePoint3d centreAtHeight(frame.centre.x, frame.centre.y, p.z);
    return newRadius < 0.0 || ktcommon::IsSamePt(p, centreAtHeight, CGeBorderTol::GetTol()) != 0;
  };
  const bool beginAtCentre = moveAlongRadius(ptBegin);
  const bool endAtCentre = moveAlongRadius(ptEnd);
  ReleaseCurve();
  return beginAtCentre || endAtCentre ? 0 : 1;
}

void CGeBorder::Split(const OdArray<OdGePoint3d>& points, CGeBorderArray& out, double tol) const {
  // A null edge has no inner point to cut at.
  if (IsNull()) {
    out.Add(*this);
    return;
  }
  OdArray<OdGePoint3d> cuts(points);
  KtGeFun::MoveSamePoints(cuts, tol);
  OdArray<OdGePoint3d> inner;
  for (const OdGePoint3d& p : cuts) {
    if (!ktcommon::IsSamePt(ptBegin, p, tol) && !ktcommon::IsSamePt(ptEnd, p, tol)) inner.append(p);
  }
  if (inner.isEmpty()) {
    out.Add(*this);
    return;
  }
  struct Cut {
    OdGePoint3d point;
    double param;
  };
  std::vector<Cut> chain;
  chain.reserve(inner.size() + 2);
  const auto addCut = [&](const OdGePoint3d& p) {
    double t = 0.0;
    if (GetParamAtPoint(p, t)) chain.push_back({p, t});
  };
  addCut(ptBegin);
  for (const OdGePoint3d& p : inner)
    addCut(p);
  addCut(ptEnd);
  // Equal parameters keep the order in which the points came.
  std::stable_sort(chain.begin(), chain.end(), [](const Cut& a, const Cut& b) { return a.param < b.param; });
  for (std::size_t i = 1; i < chain.size(); ++i) {
    CGeBorder piece(chain[i - 1].point, chain[i].point, GetBulgeBetween(chain[i - 1].param, chain[i].param));
    piece.CloneProp(*this);
    out.Add(piece);
  }
}

void CGeBorder::Split(const OdArray<OdGePoint3d>& points, CGeBorderArray& out) const {
  Split(points, out, kDefaultSplitTol);
}

int CGeBorder::SetFromCurve(const OdGeCurve2d* curve) {
  if (curve == nullptr) return 0;
  OdGePoint2d start;
  OdGePoint2d end;
  if (!curve->hasStartPoint(start) || !curve->hasEndPoint(end)) return 0;
  const OdGePoint3d begin(start.x, start.y, 0.0);
  const OdGePoint3d finish(end.x, end.y, 0.0);
  if (curve->type() == OdGe::kLineSeg2d) {
    Set(begin, finish, 0.0);
    return 1;
  }
  if (curve->type() != OdGe::kCircArc2d) return 0;
  const auto* arc = static_cast<const OdGeCircArc2d*>(curve);
  Set(begin, finish, BulgeOfSweep(arc->endAng() - arc->startAng(), arc->isClockWise()));
  return 1;
}

int CGeBorder::SetFromCurve(const OdGeCurve3d* curve) {
  if (curve == nullptr) return 0;
  OdGePoint3d start;
  OdGePoint3d end;
  if (!curve->hasStartPoint(start) || !curve->hasEndPoint(end)) return 0;
  if (curve->type() == OdGe::kLineSeg3d) {
    Set(start, end, 0.0);
    return 1;
  }
  if (curve->type() != OdGe::kCircArc3d) return 0;
  const auto* arc = static_cast<const OdGeCircArc3d*>(curve);
  const OdGeVector3d normal = arc->normal();
  const bool up = normal.isEqualTo(OdGeVector3d::kZAxis);
  if (!up && !normal.isEqualTo(-OdGeVector3d::kZAxis)) return 0;
  const double sweep = AngleAbout(start - arc->center(), end - arc->center(), normal);
  Set(start, end, BulgeOfSweep(sweep, !up));
  return 1;
}

int CGeBorder::SetFromPoly(const KtDbPLine& pl) {
  if (pl.numVerts() < 2) return 0;
  OdGePoint3d first;
  OdGePoint3d second;
  pl.getPointAt(0, first);
  pl.getPointAt(1, second);
  Set(first, second, pl.getBulgeAt(0));
  return 1;
}

void CGeBorder::GetPoly(KtDbPLine& pl) const {
  pl.reset(0, 0);
  pl.addVertexAt(0, ptBegin.convert2d(), bulge);
  pl.addVertexAt(1, ptEnd.convert2d(), 0.0);
}
