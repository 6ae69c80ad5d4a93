#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include <ktgeo/core/calc/KtGeFun.h>
#include <ktgeo/core/loop/AreaOpr.h>
#include <ktgeo/core/numeric/KtCommonGeometry.h>
#include <ktgeo/platform/base/KtCommon.h>

namespace AreaOpr {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

// Edges are joined and their continuation tested at this fixed tolerance.
constexpr double kJoinTol = 1.0;
const OdGeTol kSharedPointTol(1e-10, kJoinTol);
// Two edges are parallel for a subtraction within this angle and centre distance.
constexpr double kParallelAngle = 0.001;
constexpr double kParallelCentre = 1.0;

// One way in which two edges may share an end point: the far ends, the shared point, the point at which
// overlapping lines begin, and the signs that turn each edge so that `a` runs into the shared point and
// `b` runs out of it (+1: as it stands, -1: reversed).
struct JoinCase {
  OdGePoint3d farOfA;
  OdGePoint3d shared;
  OdGePoint3d farOfB;
  OdGePoint3d overlapStart;
  double senseA;
  double senseB;
};

std::optional<JoinCase> FindJoinCase(const CGeBorder& a, const CGeBorder& b) {
  const OdGePoint3d& a0 = a.GetPointBegin();
  const OdGePoint3d& a1 = a.GetPointEnd();
  const OdGePoint3d& b0 = b.GetPointBegin();
  const OdGePoint3d& b1 = b.GetPointEnd();
  // The order of the trials decides which pair wins when the edges meet at both ends.
  if (a0.isEqualTo(b0, kSharedPointTol)) return JoinCase{a1, a0, b1, a0, -1.0, 1.0};
  if (a0.isEqualTo(b1, kSharedPointTol)) return JoinCase{a1, a0, b0, b1, -1.0, -1.0};
  if (a1.isEqualTo(b0, kSharedPointTol)) return JoinCase{a0, a1, b1, b0, 1.0, 1.0};
  if (a1.isEqualTo(b1, kSharedPointTol)) return JoinCase{a0, a1, b0, a1, 1.0, -1.0};
  return std::nullopt;
}

bool IsZeroLength(const CGeBorder& border) {
  return ktcommon::Compare(border.GetPointBegin(), border.GetPointEnd()) != 0;
}

int JoinLines(const CGeBorder& a, const CGeBorder& b, const JoinCase& join, CGeBorder& out) {
  // A zero-length line has no direction to continue.
  if (IsZeroLength(a) || IsZeroLength(b)) return 0;
  const int sameLine = KtGeFun::IsSameLine(join.farOfA, join.shared, join.farOfB, kJoinTol);
  if (!sameLine) return 0;
  // Seen from the shared point, the lines overlap when they leave it the same way. The sign of the dot
  // product tells that also for lines that the tolerance lets deviate a little.
  const OdGeVector3d leavingA = a.GetVectorBegin() * -join.senseA;
  const OdGeVector3d leavingB = b.GetVectorBegin() * join.senseB;
  if (leavingA.dotProduct(leavingB) > 0.0) {
    out.SetPointBegin(join.overlapStart);
    out.SetPointEnd(a.GetLength() > b.GetLength() ? join.farOfA : join.farOfB);
  } else {
    out.SetPointBegin(join.farOfA);
    out.SetPointEnd(join.farOfB);
  }
  return sameLine;
}

int JoinArcs(const CGeBorder& a, const CGeBorder& b, const JoinCase& join, CGeBorder& out) {
  const double bulgeA = join.senseA * a.GetBulge();
  const double bulgeB = join.senseB * b.GetBulge();
  if (!KtGeFun::IsSameArc(join.farOfA, join.shared, join.farOfB, bulgeA, bulgeB, kJoinTol)) return 0;
  double joined = 0.0;
  // Fails for arcs of opposite senses, which overlap, and for arcs that together turn more than once.
  if (!KtGeFun::JoinBulge(bulgeA, bulgeB, joined)) return 0;
  out.Set(join.farOfA, join.farOfB, joined);
  return 1;
}

}  // namespace

int CanJoin(CGeBorder a, CGeBorder b, CGeBorder& out) {
  const OdGePoint3d& a0 = a.GetPointBegin();
  const OdGePoint3d& a1 = a.GetPointEnd();
  const OdGePoint3d& b0 = b.GetPointBegin();
  const OdGePoint3d& b1 = b.GetPointEnd();
  if (!ktcommon::IsRangeInsect(a0.x, a1.x, b0.x, b1.x, ktcommon::kRangeTouch, kJoinTol) ||
      !ktcommon::IsRangeInsect(a0.y, a1.y, b0.y, b1.y, ktcommon::kRangeTouch, kJoinTol)) {
    return 0;
  }
  const bool arcA = ktcommon::CompareDbl(a.GetBulge(), 0.0) != 0;
  const bool arcB = ktcommon::CompareDbl(b.GetBulge(), 0.0) != 0;
  if (arcA != arcB) return 0;
  const std::optional<JoinCase> join = FindJoinCase(a, b);
  if (!join) return 0;
  const int joined = arcA ? JoinArcs(a, b, *join, out) : JoinLines(a, b, *join, out);
  if (!joined || out.IsNull()) return 0;
  return joined;
}

int JoinBorder(CGeBorder b, CGeBorderArray& rest, CGeBorder& joined, CAttachIdArray& ids) {
  ids.Add(b.GetAttachObj());
  bool anyJoin = false;
  INT_PTR i = 0;
  while (i < rest.GetSize()) {
    CGeBorder candidate;
    if (CanJoin(b, rest[i], candidate)) {
      const unsigned __int64 id = rest[i].GetAttachObj();
      b = candidate;
      b.SetAttachObj(id);
      ids.Add(id);
      rest.RemoveAt(i);
      anyJoin = true;
      // The grown edge may now reach edges passed over before.
      i = 0;
    } else {
      ++i;
    }
  }
  if (!anyJoin) return 0;
  joined = b;
  return 1;
}

void JoinBorder(const CGeBorderArray& in, CGeBorderArray& out) {
  CGeBorderArray work(in);
  while (!work.IsEmpty()) {
    const CGeBorder first(work[0]);
    work.RemoveAt(0);
    CAttachIdArray ids(0, 8);
    CGeBorder joined;
    out.Add(JoinBorder(first, work, joined, ids) ? joined : first);
  }
}

void ProjectBorder(const CGeBorder& onto, const CGeBorder& b, CGeBorder& out, int toCarrier) {
  const OdGePoint3d projectedBegin = onto.GetClosestPoint(b.GetPointBegin(), toCarrier);
  const OdGePoint3d projectedEnd = onto.GetClosestPoint(b.GetPointEnd(), toCarrier);
  bool inOrder = true;
  if (onto.IsArc() && b.IsArc()) {
    // On one circle the footprint of `b` runs from its begin when it turns the way `onto` does, from its
    // end otherwise; the positions alone cannot tell a short piece from the long way round.
    inOrder = (onto.GetBulge() > 0.0) == (b.GetBulge() > 0.0);
  } else {
    inOrder = onto.GetSortParamAtPoint(projectedBegin, 1) <= onto.GetSortParamAtPoint(projectedEnd, 1);
  }
  out = onto;
  out.Extend(1, inOrder ? projectedBegin : projectedEnd);
  out.Extend(0, inOrder ? projectedEnd : projectedBegin);
}

namespace {

// A stretch of an edge's own parameter, measured from its begin in its own sense: as a length along a
// line, as an angle about an arc's centre.
struct Stretch {
  double from;
  double to;
};

// The part of `a` that `b` covers, as stretches of `a`'s parameter clipped to [0, span]. False when the
// edges do not lie on one carrier within `tol`; `stretchTol` receives `tol` in parameter units.
bool GetCoveredStretches(const CGeBorder& a, const CGeBorder& b, double tol, double& span, double& stretchTol,
                         std::vector<Stretch>& covered) {
  const auto clipTo = [&](double from, double to) {
    from = std::max(from, 0.0);
    to = std::min(to, span);
    if (to > from) covered.push_back({from, to});
  };
  if (!a.IsArc()) {
    // Parallel lines cover nothing unless they lie on one line.
    if (!a.IsPtOnExtend(b.GetPointBegin(), tol) || !a.IsPtOnExtend(b.GetPointEnd(), tol)) return false;
    const OdGeVector2d chord = a.GetPointEnd().convert2d() - a.GetPointBegin().convert2d();
    span = chord.length();
    if (!(span > 0.0)) return false;
    const OdGeVector2d unit = chord / span;
    const auto along = [&](const OdGePoint3d& p) {
      return (p.convert2d() - a.GetPointBegin().convert2d()).dotProduct(unit);
    };
    const double t0 = along(b.GetPointBegin());
    const double t1 = along(b.GetPointEnd());
    stretchTol = tol;
    clipTo(std::min(t0, t1), std::max(t0, t1));
    return true;
  }
  OdGePoint3d centreA;
  OdGePoint3d centreB;
  double radiusA = 0.0;
  double radiusB = 0.0;
  if (!a.GetPointCent(centreA) || !b.GetPointCent(centreB) || !a.GetRadius(radiusA) ||
      !b.GetRadius(radiusB)) {
    return false;
  }
  if (centreA.distanceTo(centreB) > tol || std::abs(radiusA - radiusB) > tol || !(radiusA > 0.0))
    return false;
  const double sense = a.GetBulge() > 0.0 ? 1.0 : -1.0;
  const OdGePoint2d centre = centreA.convert2d();
  const double beginAngle = (a.GetPointBegin().convert2d() - centre).angle();
  // The angle of p from a's begin, turning the way `a` turns, in [0, 2pi).
  const auto angleOf = [&](const OdGePoint3d& p) {
    return ktcommon::GetRationalAngle(sense * ((p.convert2d() - centre).angle() - beginAngle));
  };
  span = a.GetAngle();
  stretchTol = tol / radiusA;
  const bool sameSense = (b.GetBulge() > 0.0) == (sense > 0.0);
  const double start = angleOf(sameSense ? b.GetPointBegin() : b.GetPointEnd());
  const double end = start + b.GetAngle();
  clipTo(start, end);
  // A footprint that passes angle 0 covers the begin of `a` too.
  clipTo(start - kTwoPi, end - kTwoPi);
  return true;
}

// The piece of `a` between the parameters `from` and `to` (0 <= from < to <= span), with its properties.
CGeBorder PieceOf(const CGeBorder& a, double from, double to, double span) {
  const double t0 = from / span;
  const double t1 = to / span;
  OdGePoint3d begin;
  OdGePoint3d end;
  a.GetPointAtParam(t0, begin);
  a.GetPointAtParam(t1, end);
  CGeBorder piece(a);
  piece.Set(begin, end, a.GetBulgeBetween(t0, t1));
  return piece;
}

}  // namespace

int Subtract(const CGeBorder& a, const CGeBorder& b, CGeBorderArray& out, double tol) {
  if ((a.IsArc() != 0) != (b.IsArc() != 0)) return 0;
  if (!a.IsParallelTo(b, kParallelAngle, kParallelCentre)) return 0;
  double span = 0.0;
  double stretchTol = 0.0;
  std::vector<Stretch> covered;
  if (!GetCoveredStretches(a, b, tol, span, stretchTol, covered)) return 0;
  std::sort(covered.begin(), covered.end(),
            [](const Stretch& x, const Stretch& y) { return x.from < y.from; });
  double coveredLength = 0.0;
  for (const Stretch& s : covered)
    coveredLength += s.to - s.from;
  // Edges that only touch end to end, or overlap by no more than the tolerance, take nothing away.
  if (!(coveredLength > stretchTol)) return 0;

  std::vector<Stretch> remaining;
  double from = 0.0;
  for (const Stretch& s : covered) {
    if (s.from - from > stretchTol) remaining.push_back({from, s.from});
    from = std::max(from, s.to);
  }
  if (span - from > stretchTol) remaining.push_back({from, span});
  if (remaining.empty()) {
    // Nothing of `a` is left; a null edge says so.
    out.Add(CGeBorder());
    return 1;
  }
  for (const Stretch& s : remaining)
    out.Add(PieceOf(a, s.from, s.to, span));
  return 1;
}

int Subtract(CGeBorder a, const CGeBorderArray& cutters, CGeBorderArray& out, double tol) {
  CGeBorderArray work;
  work.Add(a);
  for (const CGeBorder& cutter : cutters) {
    CGeBorderArray next;
    for (const CGeBorder& piece : work) {
      if (piece.IsNull()) continue;
      CGeBorderArray left;
      if (Subtract(piece, cutter, left, tol)) {
        next.Append(left);
      } else {
        next.Add(piece);
      }
    }
    work = std::move(next);
  }
  for (const CGeBorder& piece : work) {
    if (!piece.IsNull()) out.Add(piece);
  }
  return 1;
}

int FlexToUnIntersect(const CGeBorder& ref, CGeBorder& b, CGeBorder::EXTENDSIDE side, double tol) {
  if (side != CGeBorder::SIDE_BEGIN && side != CGeBorder::SIDE_END) return 0;
  const OdGePoint3d end = side == CGeBorder::SIDE_BEGIN ? b.GetPointBegin() : b.GetPointEnd();
  if (ref.IsPtOn(end, tol)) return 0;
  const CGeBorder::EXTENDSIDE nearer = ref.GetClosestSide(end);
  if (nearer == CGeBorder::SIDE_BOTH) return 0;
  const OdGePoint3d target = nearer == CGeBorder::SIDE_BEGIN ? ref.GetPointBegin() : ref.GetPointEnd();
  b.Extend(side == CGeBorder::SIDE_BEGIN ? 1 : 0, b.GetClosestPoint(target, 1));
  return 1;
}

int IsOnSameLine(const CGeBorder& a, const CGeBorder& b, double tol) {
  const bool arcA = a.IsArc() != 0;
  const bool arcB = b.IsArc() != 0;
  if (arcA && arcB) {
    OdGePoint3d centreA;
    OdGePoint3d centreB;
    double radiusA = 0.0;
    double radiusB = 0.0;
    a.GetPointCent(centreA);
    b.GetPointCent(centreB);
    a.GetRadius(radiusA);
    b.GetRadius(radiusB);
    return ktcommon::IsSamePt(centreA, centreB, tol) && std::abs(radiusA - radiusB) <= tol ? 1 : 0;
  }
  if (arcA || arcB) return 0;
  const OdGePoint3d& a0 = a.GetPointBegin();
  const OdGePoint3d& a1 = a.GetPointEnd();
  return KtGeFun::IsSameLine(a0, a1, b.GetPointBegin(), tol) &&
                 KtGeFun::IsSameLine(a0, a1, b.GetPointEnd(), tol)
             ? 1
             : 0;
}

int IsParallelTo(const CGeBorder& a, const CGeBorder& b, double angTol, double distTol) {
  if (!a.IsArc() || !b.IsArc()) return a.IsParallelTo(b, angTol, distTol);
  const bool aIsShorter = ktcommon::CompareDbl(a.GetLength(), b.GetLength()) < 0;
  const CGeBorder& longer = aIsShorter ? b : a;
  const CGeBorder& shorter = aIsShorter ? a : b;
  const auto tangentNear = [&](const OdGePoint3d& p) {
    return longer.GetTanVct(longer.GetClosestPoint(p, 1));
  };
  return ktcommon::IsParallel(shorter.GetVectorBegin(), tangentNear(shorter.GetPointBegin()), angTol) &&
                 ktcommon::IsParallel(shorter.GetVectorEnd(), tangentNear(shorter.GetPointEnd()), angTol) &&
                 ktcommon::IsParallel(shorter.GetVectorLCent(), tangentNear(shorter.GetPointLCent()), angTol)
             ? 1
             : 0;
}

}  // namespace AreaOpr
