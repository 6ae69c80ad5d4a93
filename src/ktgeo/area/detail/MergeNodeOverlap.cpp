#include <ktgeo/area/detail/MergeNode.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <numeric>

#include <ktgeo/core/numeric/KtCommonGeometry.h>
#include <ktgeo/platform/base/Owned.h>

namespace ktgeo::detail {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Points are tested against the other border with this fixed distance before their own tolerance.
constexpr double kProjectOnTol = 1.0;

bool IsBetween(double x, double bound1, double bound2) {
  return std::min(bound1, bound2) <= x && x <= std::max(bound1, bound2);
}

// An angle range (s, e) runs counter-clockwise from s to e, passing 2pi when s > e.
bool IsInAngleRange(double x, double s, double e) {
  return s <= e ? (s <= x && x <= e) : (x >= s || x <= e);
}

// Appends a clone of `source` running from `begin` to `end`; a line keeps its bulge, an arc takes `bulge`.
void AppendPiece(CBorderPtrVector& out, const CGeBorder& source, const OdGePoint3d& begin,
                 const OdGePoint3d& end, const double* bulge) {
  Owned<CGeBorder> piece(source.Clone(), CMergeNodeOpr::kMemoryUnit);
  if (bulge) {
    piece->Set(begin, end, *bulge);
  } else {
    piece->SetPointBegin(begin);
    piece->SetPointEnd(end);
  }
  out.push_back(piece.get());
  (void)piece.release();
}

// Which of the three outputs a stretch covered by A (`inA`) and/or B (`inB`) goes to.
CBorderPtrVector& OutputFor(bool inA, bool inB, CBorderPtrVector& onlyA, CBorderPtrVector& onlyB,
                            CBorderPtrVector& common) {
  if (inA && inB) return common;
  return inA ? onlyA : onlyB;
}

// The four ends of the two borders, A's begin and end then B's, with their keys.
struct Ends {
  std::array<double, 4> keys;
  std::array<OdGePoint3d, 4> points;

  // Ascending keys, equal keys keeping their order (the order in which the ends were given).
  void Sort() {
    for (unsigned k = 1; k < 4; ++k) {
      for (unsigned j = k; j > 0 && keys[j - 1] > keys[j]; --j) {
        std::swap(keys[j - 1], keys[j]);
        std::swap(points[j - 1], points[j]);
      }
    }
  }
};

// One piece to be cut: the stretch between two sorted ends and who covers it.
struct Stretch {
  unsigned from;
  unsigned to;
  bool inA;
  bool inB;
  double sweep;  // arcs only
};

// Up to four stretches, planned before any piece is made: most pairs share no stretch, and then nothing
// is allocated at all.
struct Plan {
  std::array<Stretch, 4> stretches;
  unsigned count = 0;
  bool hasCommon = false;
  void Add(const Stretch& s) {
    stretches[count++] = s;
    hasCommon = hasCommon || (s.inA && s.inB);
  }
};

}  // namespace

void CMergeNodeOpr::SortParamsWithPoints(OdArray<double>& params, OdArray<OdGePoint3d>& points) {
  if (params.size() != points.size() || params.size() < 2) return;
  std::vector<unsigned> order(params.size());
  std::iota(order.begin(), order.end(), 0u);
  const OdArray<double> keys(params);
  const OdArray<OdGePoint3d> places(points);
  std::stable_sort(order.begin(), order.end(), [&](unsigned a, unsigned b) { return keys[a] < keys[b]; });
  for (unsigned k = 0; k < order.size(); ++k) {
    params[k] = keys[order[k]];
    points[k] = places[order[k]];
  }
}

void CMergeNodeOpr::ReleaseBorderPtrVector(CBorderPtrVector& borders) {
  for (CGeBorder* border : borders)
    DeleteRegistered(border, kMemoryUnit);
  borders.clear();
}

int CMergeNodeOpr::MergeTwoLines(const CGeBorder& a, const CGeBorder& b, CBorderPtrVector& onlyA,
                                 CBorderPtrVector& onlyB, CBorderPtrVector& common, double tol,
                                 double angle) {
  const OdGeVector3d directionA = a.GetDirectVct();
  const OdGeVector3d directionB = b.GetDirectVct();
  // A line without length has no direction to compare.
  if (!(directionA.length() > 0.0) || !(directionB.length() > 0.0)) return 0;
  const double between = directionA.angleTo(directionB);
  if (!(between <= angle || between >= std::numbers::pi - angle)) return 0;

  // Every end that projects onto the other line must lie within tol of it, and one must project.
  bool projects = false;
  const auto isNear = [&](const OdGePoint3d& p, const CGeBorder& other) {
    const OdGePoint3d q = other.GetClosestPoint(p, 1);
    if (!other.IsPtOn(q, kProjectOnTol)) return true;
    projects = true;
    return q.distanceTo(p) <= tol;
  };
  if (!isNear(b.GetPointBegin(), a) || !isNear(b.GetPointEnd(), a) || !isNear(a.GetPointBegin(), b) ||
      !isNear(a.GetPointEnd(), b)) {
    return 0;
  }
  if (!projects) return 0;

  const OdGePoint3d& origin = a.GetPointBegin();
  const OdGeVector3d unit = directionA / directionA.length();
  const auto paramOf = [&](const OdGePoint3d& p) {
    return p.distanceTo(origin) < tol ? 0.0 : (p - origin).dotProduct(unit);
  };
  Ends ends{{}, {a.GetPointBegin(), a.GetPointEnd(), b.GetPointBegin(), b.GetPointEnd()}};
  for (unsigned k = 0; k < 4; ++k)
    ends.keys[k] = paramOf(ends.points[k]);
  const double tA0 = ends.keys[0], tA1 = ends.keys[1], tB0 = ends.keys[2], tB1 = ends.keys[3];
  ends.Sort();

  Plan plan;
  bool apart = false;
  for (unsigned k = 1; k < 4; ++k) {
    const double t0 = ends.keys[k - 1];
    const double t1 = ends.keys[k];
    if (std::fabs(t0 - t1) < tol) continue;
    const double mid = (t0 - t1) * 0.5 + t1;
    const bool inA = IsBetween(mid, tA0, tA1);
    const bool inB = IsBetween(mid, tB0, tB1);
    // A stretch between the two lines that neither covers: they do not overlap. The pieces found before
    // it are still handed out.
    if (!inA && !inB) {
      apart = true;
      break;
    }
    plan.Add({k - 1, k, inA, inB, 0.0});
  }
  if (!apart && !plan.hasCommon) return 0;
  for (unsigned k = 0; k < plan.count; ++k) {
    const Stretch& piece = plan.stretches[k];
    AppendPiece(OutputFor(piece.inA, piece.inB, onlyA, onlyB, common), piece.inA ? a : b,
                ends.points[piece.from], ends.points[piece.to], nullptr);
  }
  return apart ? 0 : 1;
}

int CMergeNodeOpr::MergeTwoArcs(const CGeBorder& a, const CGeBorder& b, CBorderPtrVector& onlyA,
                                CBorderPtrVector& onlyB, CBorderPtrVector& common, double tol,
                                double /*angle*/) {
  const auto isOnCircle = [&](const OdGePoint3d& p, const CGeBorder& circle) {
    return circle.GetClosestPoint(p, 1).distanceTo(p) <= tol;
  };
  for (const OdGePoint3d& p : {b.GetPointBegin(), b.GetPointEnd(), b.GetPointLCent()}) {
    if (!isOnCircle(p, a)) return 0;
  }
  for (const OdGePoint3d& p : {a.GetPointBegin(), a.GetPointEnd(), a.GetPointLCent()}) {
    if (!isOnCircle(p, b)) return 0;
  }

  OdGePoint3d centreA;
  OdGePoint3d centreB;
  if (!a.GetPointCent(centreA) || !b.GetPointCent(centreB)) return 0;
  const auto planeDistance = [](const OdGePoint3d& p, const OdGePoint3d& q) {
    return std::hypot(p.x - q.x, p.y - q.y);
  };
  const double radius =
      std::max(planeDistance(centreA, a.GetPointBegin()), planeDistance(centreB, b.GetPointBegin()));
  if (!(radius > 0.0)) return 0;
  const double angleTol = tol / radius;

  Ends ends{{}, {a.GetPointBegin(), a.GetPointEnd(), b.GetPointBegin(), b.GetPointEnd()}};
  for (unsigned k = 0; k < 4; ++k) {
    const OdGePoint3d& p = ends.points[k];
    ends.keys[k] = ktcommon::GetAngleOnXY(OdGeVector3d(p.x - centreA.x, p.y - centreA.y, 0.0));
  }
  // Each arc as a counter-clockwise range of angles, whichever way it turns.
  const bool ccwA = a.GetBulge() >= 0.0;
  const bool ccwB = b.GetBulge() >= 0.0;
  const double startA = ccwA ? ends.keys[0] : ends.keys[1];
  const double endA = ccwA ? ends.keys[1] : ends.keys[0];
  const double startB = ccwB ? ends.keys[2] : ends.keys[3];
  const double endB = ccwB ? ends.keys[3] : ends.keys[2];
  ends.Sort();

  Plan plan;
  for (unsigned k = 1; k <= 4; ++k) {
    const unsigned from = k - 1;
    const unsigned to = k % 4;
    double sweep = ends.keys[to] - ends.keys[from];
    if (sweep < 0.0) sweep += kTwoPi;
    if (sweep < angleTol) continue;
    double mid = ends.keys[from] + sweep * 0.5;
    if (mid > kTwoPi) mid -= kTwoPi;
    const bool inA = IsInAngleRange(mid, startA, endA);
    const bool inB = IsInAngleRange(mid, startB, endB);
    // The part of the circle that neither arc covers.
    if (!inA && !inB) continue;
    plan.Add({from, to, inA, inB, sweep});
  }
  if (!plan.hasCommon) return 0;
  for (unsigned k = 0; k < plan.count; ++k) {
    const Stretch& piece = plan.stretches[k];
    const CGeBorder& source = piece.inA ? a : b;
    // Each piece turns like the arc it is cut from.
    const bool forward = source.GetBulge() > 0.0;
    const double bulge = forward ? std::tan(piece.sweep / 4.0) : -std::tan(piece.sweep / 4.0);
    AppendPiece(OutputFor(piece.inA, piece.inB, onlyA, onlyB, common), source,
                ends.points[forward ? piece.from : piece.to], ends.points[forward ? piece.to : piece.from],
                &bulge);
  }
  return 1;
}

}  // namespace ktgeo::detail
