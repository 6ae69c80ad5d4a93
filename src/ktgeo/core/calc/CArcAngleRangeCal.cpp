#include <ktgeo/core/calc/CArcAngleRangeCal.h>

#include <algorithm>
#include <cmath>

#include <ktgeo/core/calc/CXYPlaneAngleCal.h>
#include <ktgeo/platform/kit/OdGeCircArc2d.h>
#include <ktgeo/platform/kit/OdGeCircArc3d.h>

namespace {

constexpr double kTwoPi = 6.283185307179586;
// An overlap no longer than this does not count as one.
constexpr double kOverlapThreshold = 0.0001;
// The answer of the overlap functions when the ranges do not overlap.
constexpr double kNoOverlap = -1e-5;
// The angles of a 3D arc's end points snap to 0 within this much of a full turn.
constexpr double kEndAngleTolerance = 0.0001;
// Beyond this many turns the normalisation takes a remainder instead of single turns.
constexpr double kStepLimit = 64.0 * kTwoPi;

// The overlap of [s1, e1] and [s2, e2] on the line, written to s1 and e1 when it has positive length.
double LinearOverlap(double& s1, double& e1, double s2, double e2) {
  const double lo = std::max(s1, s2);
  const double hi = std::min(e1, e2);
  if (!(hi > lo)) return kNoOverlap;
  s1 = lo;
  e1 = hi;
  return hi - lo;
}

// Of two candidate overlaps (length kNoOverlap when absent), the longer, written to s and e; on equal
// lengths the first.
double LongerOverlap(double& s, double& e, double firstS, double firstE, double firstLength, double secondS,
                     double secondE, double secondLength) {
  if (firstLength <= 0.0 && secondLength <= 0.0) return kNoOverlap;
  if (secondLength > firstLength) {
    s = secondS;
    e = secondE;
    return secondLength;
  }
  s = firstS;
  e = firstE;
  return firstLength;
}

// The overlap of two ranges [a, b] and [s2, e2] that both pass through 0, written to s and e when it has
// positive length. Unrolled, the ranges are [a, b + 2pi] and [s2, e2 + 2pi]; they always share the stretch
// about 0, and one of them may also reach into the other's plain part on the far side.
double WrappedOverlap(double a, double b, double s2, double e2, double& s, double& e) {
  double wrapS = a, wrapE = b + kTwoPi;
  const double wrap = LinearOverlap(wrapS, wrapE, s2, e2 + kTwoPi);
  double innerS = kNoOverlap, innerE = kNoOverlap, inner = kNoOverlap;
  if (e2 > a) {
    innerS = a;
    innerE = e2;
    inner = e2 - a;
  } else if (b > s2) {
    innerS = s2;
    innerE = b;
    inner = b - s2;
  }
  return LongerOverlap(s, e, wrapS, wrapE, wrap, innerS, innerE, inner);
}

}  // namespace

CArcAngleRangeCal::CArcAngleRangeCal(const OdGeCircArc2d& arc) {
  SetAngleRange(arc);
}

CArcAngleRangeCal::~CArcAngleRangeCal() {
  Release();
}

void CArcAngleRangeCal::Release() {
  if (!m_starts.isEmpty() || !m_ends.isEmpty()) {
    m_starts.removeAll();
    m_ends.removeAll();
  }
  m_start = 0.0;
  m_end = 0.0;
}

bool CArcAngleRangeCal::IsValid() const {
  return !m_starts.isEmpty();
}

void CArcAngleRangeCal::SetAngleRange(double s, double e, bool clockwise) {
  StandardAngle(s);
  StandardAngle(e);
  if (clockwise) {
    SetAngle(e, s);
  } else {
    SetAngle(s, e);
  }
}

void CArcAngleRangeCal::SetAngleRange(const OdGeCircArc2d& arc) {
  const double s = (arc.startPoint() - arc.center()).angle();
  const double e = (arc.endPoint() - arc.center()).angle();
  SetAngleRange(s, e, arc.isClockWise());
}

void CArcAngleRangeCal::SetAngleRange(const OdGeCircArc3d& arc) {
  const double s = CXYPlaneAngleCal::Get2PIXAngle(arc.center(), arc.startPoint(), kEndAngleTolerance);
  const double e = CXYPlaneAngleCal::Get2PIXAngle(arc.center(), arc.endPoint(), kEndAngleTolerance);
  SetAngleRange(s, e, arc.normal().z < 0.0);
}

void CArcAngleRangeCal::SetAngle(double s, double e) {
  Release();
  m_start = s;
  m_end = e;
  if (s <= e) {
    m_starts.append(s);
    m_ends.append(e);
  } else {
    m_starts.append(s);
    m_ends.append(kTwoPi);
    m_starts.append(0.0);
    m_ends.append(e);
    m_end = e + kTwoPi;
  }
}

void CArcAngleRangeCal::StandardAngle(double& a) {
  if (!std::isfinite(a)) {
    a = std::nan("");
    return;
  }
  // Far angles are brought near by a remainder first: subtracting single turns from them would take
  // forever, or change nothing at all once a turn is below their rounding step.
  if (std::fabs(a) > kStepLimit) a = std::fmod(a, kTwoPi);
  while (a < 0.0)
    a += kTwoPi;
  while (a > kTwoPi)
    a -= kTwoPi;
}

void CArcAngleRangeCal::StandardArcAng(double& s, double& e, bool swap) {
  if (swap) std::swap(s, e);
  StandardAngle(s);
  StandardAngle(e);
  if (s > e) e += kTwoPi;
}

bool CArcAngleRangeCal::IsSameAng(double a, double b, double tol) {
  const double d = b - a;
  if (std::fabs(d) < tol) return true;
  return d >= 0.0 ? std::fabs(kTwoPi - d) < tol : std::fabs(d + kTwoPi) < tol;
}

bool CArcAngleRangeCal::IsInRange(double a) const {
  StandardAngle(a);
  for (unsigned i = 0; i < m_starts.length(); ++i) {
    if (m_starts[i] <= a && a <= m_ends[i]) return true;
  }
  return false;
}

double CArcAngleRangeCal::GetRepeatAng(double& s1, double& e1, double s2, double e2) {
  double a = s1;
  double b = e1;
  StandardAngle(a);
  StandardAngle(b);
  StandardAngle(s2);
  StandardAngle(e2);
  const bool firstWraps = a > b;
  const bool secondWraps = s2 > e2;

  if (!firstWraps && !secondWraps) {
    const double length = LinearOverlap(a, b, s2, e2);
    if (length > 0.0) {
      s1 = a;
      e1 = b;
    }
    return length;
  }

  if (firstWraps && secondWraps) {
    double s = s1, e = e1;
    const double length = WrappedOverlap(a, b, s2, e2, s, e);
    if (length > 0.0) {
      s1 = s;
      e1 = e;
    }
    return length;
  }

  if (!firstWraps) {
    const double r = GetRepeatAngOther(a, b, s2, e2);
    if (r > kOverlapThreshold) {
      s1 = a;
      e1 = b;
    }
    return r;
  }
  double cs = s2;
  double ce = e2;
  const double r = GetRepeatAngOther(cs, ce, a, b);
  if (r > kOverlapThreshold) {
    s1 = cs;
    e1 = ce;
  }
  return r;
}

double CArcAngleRangeCal::GetRepeatAngOther(double& s1, double& e1, double s2, double e2) {
  // [s1, e1] is plain; [s2, e2] passes through 0, so it is the two stretches [s2, 2pi] and [0, e2]. The
  // plain range can overlap both; the longer overlap counts, the one at the top on equal lengths.
  const double topS = std::max(s1, s2);
  const double top = e1 > s2 ? e1 - topS : kNoOverlap;
  const double bottomE = std::min(e1, e2);
  const double bottom = e2 > s1 ? bottomE - s1 : kNoOverlap;
  return LongerOverlap(s1, e1, topS, e1, top, s1, bottomE, bottom);
}

bool CArcAngleRangeCal::GetArcRepeatAngle(double& s1, double& e1, double s2, double e2, double minLen) {
  if (s1 > e1) e1 += kTwoPi;
  return GetRepeatAng(s1, e1, s2, e2) > minLen;
}

bool CArcAngleRangeCal::GetRepeatSeg(const CArcAngleRangeCal& other, double& s, double& e) {
  s = m_start;
  e = m_end;
  return GetArcRepeatAngle(s, e, other.m_start, other.m_end, 0.0);
}

bool CArcAngleRangeCal::HasRepeatSeg(const CArcAngleRangeCal& other, double tol) const {
  double s = m_start;
  double e = m_end;
  return GetArcRepeatAngle(s, e, other.m_start, other.m_end, tol);
}

bool CArcAngleRangeCal::HasRepeatSeg(const OdGeCircArc2d& a, const OdGeCircArc2d& b, double tol) {
  const CArcAngleRangeCal first(a);
  const CArcAngleRangeCal second(b);
  return first.HasRepeatSeg(second, tol);
}

bool CArcAngleRangeCal::IsAngleIntersect(double& s1, double& e1, double s2, double e2, double tol) {
  const bool firstPlain = e1 > s1;
  const bool secondPlain = e2 > s2;
  if (firstPlain && secondPlain) {
    if (e1 > e2) {
      if (!(e2 + tol > s1)) return false;
      s1 = std::min(s1, s2);
      return true;
    }
    if (!(e1 + tol > s2)) return false;
    e1 = e2;
    s1 = std::min(s1, s2);
    return true;
  }
  if (firstPlain) return IsAngleIntersectOneCrossX(s1, e1, s1, e1, s2, e2, tol);
  if (secondPlain) return IsAngleIntersectOneCrossX(s1, e1, s2, e2, s1, e1, tol);
  s1 = std::min(s1, s2);
  e1 = std::max(e1, e2);
  if (e1 > s1) {
    s1 = 0.0;
    e1 = kTwoPi;
  }
  return true;
}

bool CArcAngleRangeCal::IsAngleIntersectOneCrossX(double& s1, double& e1, double ns, double ne, double ws,
                                                  double we, double tol) {
  if (ne + tol > ws) {
    s1 = std::min(ns, ws);
    e1 = we;
  } else if (we + tol > ns) {
    s1 = ws;
    e1 = std::max(ne, we);
  } else {
    return false;
  }
  if (e1 > s1) {
    s1 = 0.0;
    e1 = kTwoPi;
  }
  return true;
}
