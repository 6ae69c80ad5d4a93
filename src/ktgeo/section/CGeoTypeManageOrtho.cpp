#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

#include <ktgeo/core/calc/CGeoDistanceToUtils.h>
#include <ktgeo/core/calc/CGeoIntersectUtils.h>
#include <ktgeo/platform/kit/OdGeLine2d.h>
#include <ktgeo/platform/kit/OdGeMatrix2d.h>
#include <ktgeo/platform/kit/OdGeTol.h>
#include <ktgeo/section/CGeoTypeManage.h>
#include <ktgeo/section/detail/EdgeRing.h>

// The recognisers of outlines built from right angles and of the six-edge trapezoid outlines. Each one
// reads the edge ring of the dispatch and, once every test has passed, writes the record in the frame of
// the matching builder: building the written type and values and carrying them by the placement gives
// the drawn outline.

using ktgeo::detail::AngleGap;
using ktgeo::detail::EdgeRing;
using ktgeo::detail::MidPointOf;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kHalfPi = std::numbers::pi / 2;
constexpr double kTwoPi = 2 * std::numbers::pi;

// Two unit directions whose difference (or sum) is at most this long point nearly alike (or nearly
// opposite): within about 60 degrees.
constexpr double kUnitDirectionTol = 1.0;
// A six-edge outline whose sloped part is lower than this is not a trapezoid outline.
constexpr double kLeastSlopedHeight = 1.0;
// Edge directions of the I section that agree within 2 degrees count as the same.
constexpr double kIDirectionTol = 0.03490658503988659;
// The collinearity test of the cross's bar edges.
constexpr OdGeTol kCrossCollinearTol(1e-4, 1.0);

// The index among `candidates` whose value is largest; the first one on a tie.
template <class Measure>
int Longest(const Measure& measure, std::initializer_list<int> candidates) {
  int best = *candidates.begin();
  for (int candidate : candidates)
    if (measure(candidate) > measure(best)) best = candidate;
  return best;
}

OdGeVector2d Unit(const OdGeVector2d& v) {
  return v / v.length();
}

// The crossing of two unbounded lines, each through a point along a direction.
bool CrossLines(const OdGePoint2d& p, const OdGeVector2d& u, const OdGePoint2d& q, const OdGeVector2d& v,
                OdGePoint2d& crossing) {
  return OdGeLine2d(p, u).intersectWith(OdGeLine2d(q, v), crossing);
}

// Whether the unbounded line through `point` along `direction` meets the bounded `edge`; the crossing goes
// to `crossing`.
bool LineMeetsEdge(const OdGePoint2d& point, const OdGeVector2d& direction, const OdGeLineSeg2d& edge,
                   OdGePoint2d& crossing) {
  return OdGeLine2d(point, direction).intersectWith(edge, crossing);
}

// The hexagon widest at the height of `corner`, read from the end pair (i, i + 3) of rounded lengths
// `a` and `b`: the longer end is the bottom, and `up` points from it to the other. The corner's reach is
// measured along the end that it neighbours, from that end's far point, so that a corner inside the ends
// reads short and is refused.
bool ReadWidestAtCorner(const EdgeRing& edges, int i, double a, double b, const OdGePoint2d& corner,
                        double nearHeight, double farHeight, OdGeVector2d& up, OdArray<double>& values) {
  const OdGePoint2d endI = edges.Mid(i);
  const OdGePoint2d endOpposite = edges.Mid(i + 3);
  if (a > b) {
    up = endOpposite - endI;
    const double reach = (corner - edges.Start(i)).dotProduct(edges.Direction(i));
    if (reach < a) return false;
    values = {a, reach - a, b, farHeight, nearHeight};
  } else {
    up = endI - endOpposite;
    const double reach = (corner - edges.End(i + 3)).dotProduct(-edges.Direction(i + 3));
    if (reach < b) return false;
    values = {b, reach - b, a, nearHeight, farHeight};
  }
  return true;
}

}  // namespace

bool CGeoTypeManage::CreateRectangeParam(CGeoTypeParam& param, const OdGeLineSeg2d* ring) {
  const EdgeRing edges(ring, 4);
  // The side that runs nearer to the X direction is the width; its direction, folded into [0, pi], is the
  // rotation.
  double rotation[2];
  double tilt[2];
  for (int k = 0; k < 2; ++k) {
    const OdGeVector2d direction = edges.Direction(k);
    rotation[k] = direction.angle();
    if (rotation[k] > kPi) rotation[k] -= kPi;
    tilt[k] = direction.angleTo(OdGeVector2d::kXAxis);
    if (tilt[k] > kHalfPi) tilt[k] = kPi - tilt[k];
  }
  const int width = tilt[1] >= tilt[0] ? 0 : 1;
  const OdArray<double> values = {RoundedLength(edges[width]), RoundedLength(edges[width + 1])};
  WriteRecognised(param, CGeoTypeParam::kRectangle, values, MidPointOf(edges.Mid(0), edges.Mid(2)),
                  rotation[width], 0);
  return true;
}

bool CGeoTypeManage::CreateLParam(CGeoTypeParam& param, const OdGeLineSeg2d* ring) {
  const EdgeRing edges(ring, 6);
  auto L = [&](int i) { return RoundedLength(edges[i]); };

  // The two outer sides of an L are the longest edges of each direction, they meet, and each is as long
  // as the other two edges of its direction together.
  const int a = Longest(L, {0, 2, 4});
  const int b = Longest(L, {1, 3, 5});
  const bool aFollowsB = edges.Index(b + 1) == a;
  const bool aPrecedesB = edges.Index(a + 1) == b;
  if (!aFollowsB && !aPrecedesB) return false;
  if (std::fabs(L(a) - L(a + 2) - L(a + 4)) > s_LenTol) return false;
  if (std::fabs(L(b) - L(b + 2) - L(b + 4)) > s_LenTol) return false;

  const int step = aFollowsB ? -2 : 2;
  // Width of the leg along b, free length of the leg along a, thickness of the leg along a, free length
  // of the leg along b.
  const double legBWidth = L(a + step);
  const double legAFree = L(a + 2 * step);
  const double legAThickness = L(b - step);
  const double legBFree = L(b - 2 * step);

  const OdGeLineSeg2d& edgeA = edges[a];
  const OdGeLineSeg2d& edgeB = edges[b];
  const bool cornerAtEndOfA = CGeoDistanceToUtils::DistanceTo(edgeB, edgeA.endPoint()) <=
                              CGeoDistanceToUtils::DistanceTo(edgeB, edgeA.startPoint());
  const OdGePoint2d corner = cornerAtEndOfA ? edgeA.endPoint() : edgeA.startPoint();
  const OdGeVector2d alongA = (cornerAtEndOfA ? edgeA.startPoint() : edgeA.endPoint()) - corner;
  const bool bStartsAtCorner = CGeoDistanceToUtils::DistanceTo(edgeA, edgeB.startPoint()) <=
                               CGeoDistanceToUtils::DistanceTo(edgeA, edgeB.endPoint());
  const OdGeVector2d alongB =
      bStartsAtCorner ? edgeB.endPoint() - edgeB.startPoint() : edgeB.startPoint() - edgeB.endPoint();

  const bool upright = Cross(alongA, alongB) > 0;
  const OdArray<double> values = upright ? OdArray<double>{legBWidth, legAFree, legBFree, legAThickness}
                                         : OdArray<double>{legAThickness, legBFree, legAFree, legBWidth};
  const double rotation = upright ? alongA.angle() : alongB.angle();
  const OdGePoint2d base = corner + Unit(alongA) * (legBWidth / 2) + Unit(alongB) * (legAThickness / 2);
  WriteRecognised(param, CGeoTypeParam::kLSection, values, base, rotation, 0);
  return true;
}

bool CGeoTypeManage::CreateTParam(CGeoTypeParam& param, const OdGeLineSeg2d* ring) {
  const EdgeRing edges(ring, 8);
  auto L = [&](int i) { return RoundedLength(edges[i]); };
  auto isSumOfOthers = [&](int m) { return std::fabs(L(m) - L(m + 2) - L(m + 4) - L(m + 6)) <= s_LenTol; };

  // Edge m is the outer face of the flange: as long as the other three edges of its direction together.
  int m = Longest(L, {0, 2, 4, 6});
  if (!isSumOfOthers(m)) {
    m = Longest(L, {1, 3, 5, 7});
    if (!isSumOfOthers(m)) return false;
  }
  // The flange ends and the stem's sides come in equal pairs.
  if (std::fabs(L(m + 1) - L(m - 1)) > s_LenTol || std::fabs(L(m + 3) - L(m - 3)) > s_LenTol) return false;
  // A channel has the same lengths, but the line of its inner face crosses its outer side.
  OdGePoint2d crossing;
  if (LineMeetsEdge(edges.Start(m + 4), edges.Vector(m + 4), edges[m + 1], crossing)) return false;

  const OdGePoint2d flangeEndA = edges.Mid(m + 1);
  const OdGePoint2d flangeEndB = edges.Mid(m - 1);
  const OdGePoint2d stemEnd = edges.Mid(m + 4);
  OdGePoint2d junction;
  if (!OdGeLine2d(stemEnd, edges.Direction(m + 3))
           .intersectWith(OdGeLineSeg2d(flangeEndA, flangeEndB), junction))
    return false;

  const OdGeVector2d down = stemEnd - junction;
  double rotation = down.angle() - 3 * kHalfPi;
  if (rotation < 0) rotation += kTwoPi;
  OdArray<double> values = {L(m + 2), L(m + 4), L(m + 6), L(m + 1), L(m + 3)};
  // Walked the other way the overhangs come in the opposite order.
  if (Cross(flangeEndA - junction, down) < 0) Swap(values[0], values[2]);
  WriteRecognised(param, CGeoTypeParam::kTSection, values, junction, rotation, 0);
  return true;
}

bool CGeoTypeManage::CreateZParam(CGeoTypeParam& param, const OdGeLineSeg2d* ring) {
  const EdgeRing edges(ring, 8);
  auto L = [&](int i) { return RoundedLength(edges[i]); };
  auto u = [&](int i) { return edges.Direction(i); };

  // Edge i is one face of the web; i + 4 the other. The flange edges beside each face run alike, the
  // two faces run opposite, and the flange heights on both sides add up alike.
  int i = 0;
  OdGePoint2d webPoint;
  OdGePoint2d acrossWeb;
  bool found = false;
  for (; i < 4; ++i) {
    if ((u(i - 1) - u(i + 1)).length() > kUnitDirectionTol) continue;
    if ((u(i + 3) - u(i + 5)).length() > kUnitDirectionTol) continue;
    if ((u(i) + u(i + 4)).length() > kUnitDirectionTol) continue;
    if (std::fabs(L(i - 1) + L(i + 1) - L(i + 5) - L(i + 3)) > s_LenTol) continue;
    // The web's width: across from an end of face i to the other face, along the flange direction.
    if (LineMeetsEdge(edges.Start(i), u(i + 1), edges[i + 4], acrossWeb)) {
      webPoint = edges.Start(i);
    } else if (LineMeetsEdge(edges.End(i), u(i + 1), edges[i + 4], acrossWeb)) {
      webPoint = edges.End(i);
    } else {
      continue;
    }
    found = webPoint.distanceTo(acrossWeb) >= s_LenTol;
    if (found) break;
  }
  if (!found) return false;

  const double web = webPoint.distanceTo(acrossWeb);
  const double step = L(i + 1) - L(i + 3);
  if (std::fabs(std::fabs(step) - web) > s_LenTol) return false;

  double turn = u(i).angle();
  if (turn > kPi) turn -= kPi;
  turn -= kHalfPi;

  double topOverhang = std::min(L(i + 1), L(i + 3));
  double bottomOverhang = std::min(L(i - 1), L(i - 3));
  double topThickness = L(i + 2);
  double bottomThickness = L(i - 2);
  const double webHeight = (L(i + 4) + L(i) - topThickness - bottomThickness) / 2;

  OdGeLineSeg2d face = edges[i];
  face.transformBy(OdGeMatrix2d::rotation(-turn));
  OdGePoint2d low;
  OdGePoint2d high;
  if (face.startPoint().y <= face.endPoint().y) {
    low = edges.Start(i);
    high = edges.End(i + 4);
  } else {
    low = edges.End(i);
    high = edges.Start(i + 4);
    Swap(topOverhang, bottomOverhang);
    Swap(topThickness, bottomThickness);
  }

  const bool mirrored = Cross(u(i), u(i + 1)) <= 0;
  const OdArray<double> values = {topOverhang, web, bottomOverhang, topThickness, webHeight, bottomThickness};
  WriteRecognised(param, CGeoTypeParam::kZSection, values, MidPointOf(low, high),
                  mirrored ? kTwoPi - turn : turn, mirrored ? 1 : 0);
  return true;
}

bool CGeoTypeManage::CreateFParam(CGeoTypeParam& param, const OdGeLineSeg2d* ring) {
  const EdgeRing edges(ring, 10);
  auto L = [&](int i) { return RoundedLength(edges[i]); };
  auto V = [&](int i) { return edges.Vector(i); };

  // Edge k is the bottom of the foot. Walked one way the F reads forwards from k, walked the other way
  // backwards: `s` is +1 or -1 and every offset below is taken in that sense. X is the height of the
  // stem's side from the bottom of the foot to the arm, Y the thickness of the foot.
  struct Reading {
    OdArray<double> values;
    OdGePoint2d base;
    double rotation = 0.0;
    int mirrored = 0;
  };
  Reading reading;
  bool found = false;
  for (int k = 0; k < 10; ++k) {
    const bool forwards = (V(k) + V(k + 2)).length() > L(k);
    if (!forwards && L(k) > (V(k) + V(k - 2)).length()) continue;
    const int s = forwards ? 1 : -1;
    const double x = L(k + s);
    const double y = L(k - s);
    if (y > x) continue;
    if (std::fabs(L(k) - L(k + 6 * s) - L(k + 8 * s)) > s_LenTol) continue;
    if (std::fabs(L(k + 3 * s) + x + L(k + 5 * s) - L(k + 7 * s) - y) > s_LenTol) continue;
    if ((V(k + 2 * s) + V(k + 4 * s)).length() > s_LenTol) continue;
    if ((V(k) + V(k + 6 * s) + V(k + 8 * s)).length() > s_LenTol) continue;

    // Every k that passes is read; the last one gives the result.
    reading.values = {L(k + 8 * s), L(k + 6 * s), L(k + 4 * s), L(k + 5 * s), L(k + 3 * s), x - y, y};
    const double rise = L(k + 3 * s) + L(k + 5 * s) + (x - y) + y / 2;
    const OdGeVector2d down = forwards ? V(k + 7) : -V(k - 7);
    reading.base = edges.Mid(k + 6 * s) + Unit(down) * rise;
    const OdGeVector2d up = forwards ? V(k + 1) : -V(k - 1);
    const double handedness = forwards ? Cross(edges.Direction(k), V(k + 1)) : Cross(V(k), V(k - 1));
    reading.mirrored = handedness < 0 ? 1 : 0;
    reading.rotation = handedness >= 0 ? up.angle() - kHalfPi : kHalfPi - up.angle();
    found = true;
  }
  if (!found) return false;
  WriteRecognised(param, CGeoTypeParam::kFSection, reading.values, reading.base, reading.rotation,
                  reading.mirrored);
  return true;
}

bool CGeoTypeManage::CreateCrossParam(CGeoTypeParam& param, const OdGeLineSeg2d* ring) {
  const EdgeRing edges(ring, 12);
  auto u = [&](int i) { return edges.Direction(i); };
  auto collinear = [&](int p, int q) {
    return CGeoDistanceToUtils::IsColinearTo(edges[p], edges[q], kCrossCollinearTol);
  };

  // Edge i and edge i + 4 are one side of a bar, on either side of the crossing; so are the other three
  // pairs.
  int i = 0;
  while (i < 6 && !(collinear(i, i + 4) && collinear(i + 1, i + 9) && collinear(i + 3, i + 7) &&
                    collinear(i + 6, i + 10)))
    ++i;
  if (i == 6) return false;
  if (!IsSameDirection(u(i), u(i + 4)) || !IsSameDirection(u(i + 1), u(i + 9))) return false;

  double a = edges.Length(i);
  double b = edges.Length(i + 2);
  double c = edges.Length(i + 4);
  double d = edges.Length(i + 1);
  double e = edges.Length(i - 1);
  double f = edges.Length(i - 3);
  if (c + a < b && IsIn(edges[i + 5], edges[i + 1], edges[i + 3])) return false;
  if (e > f + d && IsIn(edges[i + 2], edges[i + 4], edges[i + 6])) return false;

  OdGePoint2d crossing;
  if (!CGeoIntersectUtils::IntersectWith2d(OdGeLineSeg2d(edges.Mid(i + 2), edges.Mid(i + 8)),
                                           OdGeLineSeg2d(edges.Mid(i + 5), edges.Mid(i + 11)), crossing))
    return false;

  double rotation = u(i).angle();
  if (rotation > kPi) rotation -= kPi;
  // Edge i runs across the upright bar when it lies within 45 degrees of the X direction.
  const bool across = rotation <= kPi / 4;
  if (across) {
    Swap(f, c);
    Swap(e, b);
    Swap(d, a);
  } else {
    rotation -= kHalfPi;
  }

  // Which arm is which follows from where the edges lie in the section's own frame.
  const OdGeMatrix2d toFrame = OdGeMatrix2d::rotation(-rotation, crossing);
  auto startInFrame = [&](int k) { return toFrame * edges.Start(k); };
  const OdGePoint2d sideStart = startInFrame(i);
  const OdGePoint2d oppositeSideStart = startInFrame(i + 4);
  const OdGePoint2d nextStart = startInFrame(i + 1);
  const OdGePoint2d oppositeNextStart = startInFrame(i - 3);
  if (across) {
    if (sideStart.x < oppositeSideStart.x) Swap(f, d);
    if (oppositeNextStart.y < nextStart.y) Swap(c, a);
  } else {
    if (oppositeSideStart.y < sideStart.y) Swap(c, a);
    if (nextStart.x < oppositeNextStart.x) Swap(f, d);
  }

  WriteRecognised(param, CGeoTypeParam::kCross, OdArray<double>{f, e, d, c, b, a}, crossing, rotation, 0);
  return true;
}

bool CGeoTypeManage::CreateI1Param(CGeoTypeParam& param, const OdGeLineSeg2d* ring) {
  const EdgeRing edges(ring, 12);
  auto L = [&](int i) { return RoundedLength(edges[i]); };
  auto V = [&](int i) { return edges.Vector(i); };
  auto u = [&](int i) { return edges.Direction(i); };
  // Angles near 0 and near 2pi are the same direction, so they are compared the short way round.
  auto sameAngle = [&](int p, int q) { return AngleGap(V(p).angle(), V(q).angle()) < kIDirectionTol; };

  // Edge i is the outer face of one flange: the upright edges of one side all run one way, those of the
  // other side the other way.
  int i = 0;
  while (i < 6 && !(sameAngle(i + 1, i + 3) && sameAngle(i + 1, i + 5) && sameAngle(i + 7, i + 9) &&
                    sameAngle(i + 7, i + 11)))
    ++i;
  if (i == 6 || sameAngle(i + 1, i + 7)) return false;

  if ((V(i + 1) + V(i + 11)).length() > s_LenTol || (V(i + 3) + V(i + 9)).length() > s_LenTol ||
      (V(i + 5) + V(i + 7)).length() > s_LenTol)
    return false;
  if (std::fabs(L(i + 2) - L(i + 10)) > s_LenTol || std::fabs(L(i + 4) - L(i + 8)) > s_LenTol) return false;
  // The steps from each flange to the web run inwards on both sides; a bar cranked sideways has the same
  // lengths with the steps of one side turned round.
  if (IsSameDirection(u(i), u(i + 2)) || IsSameDirection(u(i), u(i + 10)) || !IsSameDirection(u(i), u(i + 8)))
    return false;

  const double web = CGeoDistanceToUtils::DistanceTo(edges[i + 3], edges[i + 9]);
  if (web > L(i)) return false;
  if (!IsSameDirection(u(i), u(i + 4)) || IsSameDirection(u(i + 1), u(i + 9))) return false;

  OdGePoint2d bottom = edges.Mid(i);
  OdGeVector2d up = edges.Mid(i + 6) - bottom;
  double angle = up.angle();
  if (angle >= kPi) {
    angle -= kPi;
    up = -up;
    bottom = edges.Mid(i + 6);
    i += 6;
  }
  const OdArray<double> values = {web, L(i), L(i + 6), L(i + 5), L(i + 3), L(i + 1)};
  WriteRecognised(param, CGeoTypeParam::kISection, values, bottom + Unit(up) * (L(i + 1) / 2),
                  angle - kHalfPi, 0);
  return true;
}

bool CGeoTypeManage::CreateI2Param(CGeoTypeParam& param, const OdGeLineSeg2d* ring) {
  const EdgeRing edges(ring, 12);
  auto L = [&](int i) { return RoundedLength(edges[i]); };
  auto V = [&](int i) { return edges.Vector(i); };
  auto u = [&](int i) { return edges.Direction(i); };
  auto isCandidate = [&](int i) {
    if (!IsParallelTo(edges[i], edges[i + 6])) return false;
    for (int k = 1; k < 12; k += 2)
      if (!IsPerpendicularTo(edges[i + k], edges[i])) return false;
    return std::fabs(L(i + 2) - L(i + 10)) <= s_LenTol && std::fabs(L(i + 4) - L(i + 8)) <= s_LenTol &&
           (V(i + 1) + V(i + 11)).length() <= s_LenTol && (V(i + 3) + V(i + 9)).length() <= s_LenTol &&
           (V(i + 5) + V(i + 7)).length() <= s_LenTol;
  };

  int i = 0;
  while (i < 6 && !isCandidate(i))
    ++i;
  if (i == 6) return false;

  // The web is no wider than either flange. Testing only the flange that edge i happens to be would make
  // the answer depend on the vertex the outline is drawn from.
  const double web = CGeoDistanceToUtils::DistanceTo(edges[i + 3], edges[i + 9]);
  if (web > L(i) || web > L(i + 6)) return false;

  // The haunches of both sides mirror each other about the axis through the flanges' midpoints.
  const OdGeMatrix2d mirror = OdGeMatrix2d::mirroring(edges.Mid(i), edges.Mid(i + 6) - edges.Mid(i));
  if ((mirror * V(i + 2) + V(i + 10)).length() > s_LenTol ||
      (mirror * V(i + 4) + V(i + 8)).length() > s_LenTol)
    return false;

  OdGePoint2d bottom = edges.Mid(i);
  OdGeVector2d up = edges.Mid(i + 6) - bottom;
  double angle = up.angle();
  if (angle >= kPi) {
    angle -= kPi;
    up = -up;
    bottom = edges.Mid(i + 6);
    i += 6;
  }

  // Each haunch height is where the level of the haunch's web end meets the line of the flange end. A
  // flange end that reaches that level itself has no haunch above it.
  OdGePoint2d crossing;
  if (LineMeetsEdge(edges.End(i + 2), u(i), edges[i + 1], crossing)) return false;
  if (!CrossLines(edges.End(i + 2), u(i), edges.Start(i + 1), u(i + 1), crossing)) return false;
  const double bottomHaunch = crossing.distanceTo(edges.Start(i + 2));
  if (LineMeetsEdge(edges.Start(i + 4), u(i), edges[i + 5], crossing)) return false;
  if (!CrossLines(edges.Start(i + 4), u(i), edges.Start(i + 5), u(i + 5), crossing)) return false;
  const double topHaunch = crossing.distanceTo(edges.End(i + 4));

  const OdArray<double> values = {web, L(i), L(i + 6), L(i + 5), L(i + 3), L(i + 1), topHaunch, bottomHaunch};
  WriteRecognised(param, CGeoTypeParam::kHaunchedISection, values, bottom + Unit(up) * (L(i + 1) / 2),
                  angle - kHalfPi, 0);
  return true;
}

bool CGeoTypeManage::CreateSZCTParam(CGeoTypeParam& param, const OdGeLineSeg2d* ring) {
  // Edges i and i + 3 are the two parallel ends, the other four the sides, symmetric about the axis
  // through the ends' midpoints. A centrally symmetric hexagon has three parallel pairs; the first pair
  // that reads as one of the two outlines counts.
  for (int i = 0; i < 3; ++i)
    if (IsSymmetricEndPair(ring, i) && ReadSlopedOutline(param, ring, i)) return true;
  return false;
}

bool CGeoTypeManage::IsSymmetricEndPair(const OdGeLineSeg2d* ring, int i) {
  const EdgeRing edges(ring, 6);
  auto L = [&](int k) { return RoundedLength(edges[k]); };
  if (!IsParallelTo(edges[i], edges[i + 3])) return false;
  if (std::fabs(L(i - 1) - L(i + 1)) > s_LenTol || std::fabs(L(i + 4) - L(i + 2)) > s_LenTol) return false;

  const OdGePoint2d endI = edges.Mid(i);
  const OdGePoint2d endOpposite = edges.Mid(i + 3);
  if (endI.distanceTo(endOpposite) < kLeastSlopedHeight) return false;
  const OdGeLineSeg2d axis(endI, endOpposite);
  if (!IsPerpendicularTo(axis, edges[i])) return false;
  const OdGeMatrix2d mirror = OdGeMatrix2d::mirroring(endI, endOpposite - endI);
  OdGeLineSeg2d mirrored = edges[i + 1];
  if (!IsParallelTo(mirrored.transformBy(mirror), edges[i - 1])) return false;
  mirrored = edges[i + 2];
  return IsParallelTo(mirrored.transformBy(mirror), edges[i + 4]);
}

bool CGeoTypeManage::ReadSlopedOutline(CGeoTypeParam& param, const OdGeLineSeg2d* ring, int i) {
  const EdgeRing edges(ring, 6);
  auto L = [&](int k) { return RoundedLength(edges[k]); };
  const OdGePoint2d endI = edges.Mid(i);
  const OdGePoint2d endOpposite = edges.Mid(i + 3);
  const OdGeLineSeg2d axis(endI, endOpposite);
  const double height = endI.distanceTo(endOpposite);

  // The corner between the two sides of one half, measured from end i towards the opposite end. It
  // must lie between the two ends: a corner beyond end i is an inward notch, not a sloped part.
  const OdGePoint2d corner = edges.End(i + 1);
  const OdGeVector2d towardsOpposite = Unit(endOpposite - endI);
  const double nearHeight = (corner - endI).dotProduct(towardsOpposite);
  const double farHeight = height - nearHeight;
  if (!(nearHeight > 0) || !(farHeight > 0)) return false;

  // The height of the sloped part (of both, widest at the corner) is tested whichever end is end i,
  // so that the answer does not depend on the vertex the outline is drawn from.
  double slopedHeight = 0.0;
  OdGeVector2d up;
  OdArray<double> values;
  OdGePoint2d base;
  CGeoTypeParam::GeometricalType type = CGeoTypeParam::kRectangleUnderTrapezoid;
  if (IsParallelTo(axis, edges[i + 1])) {
    // The rectangle stands on end i.
    up = endOpposite - endI;
    values = {L(i + 3), L(i), farHeight, nearHeight};
    base = endOpposite - Unit(up) * (farHeight / 2);
    slopedHeight = farHeight;
  } else if (IsParallelTo(axis, edges[i + 2])) {
    // The rectangle stands on the opposite end.
    up = endI - endOpposite;
    values = {L(i), L(i + 3), nearHeight, farHeight};
    base = endI - Unit(up) * (nearHeight / 2);
    slopedHeight = nearHeight;
  } else {
    type = CGeoTypeParam::kHexagonWidestAtOneHeight;
    if (!ReadWidestAtCorner(edges, i, L(i), L(i + 3), corner, nearHeight, farHeight, up, values))
      return false;
    base = MidPointOf(endI, endOpposite);
    slopedHeight = std::min(nearHeight, farHeight);
  }
  if (slopedHeight < kLeastSlopedHeight) return false;
  WriteRecognised(param, type, values, base, up.angle() - kHalfPi, 0);
  return true;
}

bool CGeoTypeManage::CreateOrthogonalTrapezoidParam(CGeoTypeParam&, const OdGeLineSeg2d*) {
  // The catalogue has no right-angled trapezoid: every four-edge outline that is not isosceles is refused.
  return false;
}
