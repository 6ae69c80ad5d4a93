#include <ktgeo/polyline/CUniteLine.h>

#include <cmath>
#include <vector>

#include <ktgeo/core/calc/CGeoBaseCalculate.h>
#include <ktgeo/core/numeric/detail/PointGrid.h>
#include <ktgeo/platform/base/Owned.h>
#include <ktgeo/platform/kit/OdGeTol.h>
#include <ktgeo/platform/kit/OdGeVector2d.h>
#include <ktgeo/platform/kit/OdGeVector3d.h>

namespace {

constexpr char kUnit[] = "GeoCalculate\\UniteLine";

// The plan forms compare directions a thousand times finer than points.
constexpr double kPlanDirectionScale = 1000.0;
// A segment of the closed plan form no longer than this keeps its raw difference as its direction.
constexpr double kShortSegment = 1.0;
// Border ends closer than this in every coordinate are one point for `UnitBorder`.
constexpr double kBorderPointTol = 1e-6;

// What differs between the plan forms and the space forms: the compared coordinates.
template <int Dim>
struct Chain;

template <>
struct Chain<2> {
  using Vector = OdGeVector2d;
  static Vector Difference(const OdGePoint3d& from, const OdGePoint3d& to) {
    return Vector(to.x - from.x, to.y - from.y);
  }
  static bool Within(const Vector& v, double tol) { return std::fabs(v.x) <= tol && std::fabs(v.y) <= tol; }
};

template <>
struct Chain<3> {
  using Vector = OdGeVector3d;
  static Vector Difference(const OdGePoint3d& from, const OdGePoint3d& to) { return to - from; }
  static bool Within(const Vector& v, double tol) {
    return std::fabs(v.x) <= tol && std::fabs(v.y) <= tol && std::fabs(v.z) <= tol;
  }
};

template <int Dim>
bool SamePoint(const OdGePoint3d& a, const OdGePoint3d& b, double tol) {
  return Chain<Dim>::Within(Chain<Dim>::Difference(a, b), tol);
}

bool SameDirection(const OdGeVector2d& a, const OdGeVector2d& b, double tol) {
  return Chain<2>::Within(a - b, tol);
}

bool SameDirection(const OdGeVector3d& a, const OdGeVector3d& b, double tol) {
  return Chain<3>::Within(a - b, tol);
}

// The unit vector of `v`. A vector too short to scale, which only a tolerance below the kit's vector
// tolerance lets through, is kept as it is rather than failing the whole clean-up.
template <class Vector>
Vector Unit(Vector v) {
  if (v.length() > OdGeTol::kDefault.equalVector()) v.normalize();
  return v;
}

// Keeps the points whose flag is set, in order, in one pass.
void KeepFlagged(OdArray<OdGePoint3d>& points, const std::vector<char>& keep) {
  unsigned kept = 0;
  for (unsigned i = 0; i < points.length(); ++i) {
    if (!keep[i]) continue;
    if (kept != i) points[kept] = points[i];
    ++kept;
  }
  points.resize(kept);
}

// Of each run of points equal to their predecessor, the first stays. Each point is compared with the one
// before it in the chain as given, which is what removing from the back one point at a time also does.
template <int Dim>
void RemoveRepeatsKeepFirst(OdArray<OdGePoint3d>& points, double tol) {
  std::vector<char> keep(points.length(), 1);
  for (unsigned i = 1; i < points.length(); ++i)
    keep[i] = !SamePoint<Dim>(points[i], points[i - 1], tol);
  KeepFlagged(points, keep);
}

// Of each pair of consecutive points that are equal, the later stays; then the last point goes while it
// equals the first. Each point is compared with its successor as given, because removing a point only
// brings the following, not yet visited, point to its place.
void RemoveRepeatsKeepLast(OdArray<OdGePoint3d>& points, double tol) {
  const unsigned n = points.length();
  std::vector<char> keep(n, 1);
  for (unsigned i = 0; i + 1 < n; ++i)
    keep[i] = !SamePoint<3>(points[i], points[i + 1], tol);
  KeepFlagged(points, keep);
  while (points.length() >= 2 && SamePoint<3>(points.last(), points.first(), tol))
    points.removeLast();
}

template <int Dim>
std::vector<typename Chain<Dim>::Vector> SegmentDirections(const OdArray<OdGePoint3d>& points, bool closed,
                                                           bool rawWhenShort) {
  using Vector = typename Chain<Dim>::Vector;
  const unsigned n = points.length();
  std::vector<Vector> directions;
  directions.reserve(n);
  for (unsigned k = 1; k < n; ++k) {
    const Vector raw = Chain<Dim>::Difference(points[k - 1], points[k]);
    directions.push_back(rawWhenShort && raw.length() <= kShortSegment ? raw : Unit(raw));
  }
  if (closed) directions.push_back(Unit(Chain<Dim>::Difference(points[n - 1], points[0])));
  return directions;
}

// The plan forms: point i (1 <= i <= last direction) lies inside a straight run when directions i and
// i - 1 agree. Neither direction changes when a neighbour goes, so every point is judged on the directions
// of the chain as given. A closed chain also loses its first point when its first direction agrees with
// the last direction left, but never its last point.
void RemoveStraightPlan(OdArray<OdGePoint3d>& points, double tol, bool closed, bool rawWhenShort) {
  const auto directions = SegmentDirections<2>(points, closed, rawWhenShort);
  const double directionTol = tol / kPlanDirectionScale;
  const unsigned n = points.length();
  std::vector<char> keep(n, 1);
  unsigned lastKept = 0;
  for (unsigned i = 1; i < directions.size(); ++i) {
    keep[i] = !SameDirection(directions[i], directions[i - 1], directionTol);
    if (keep[i]) lastKept = i;
  }
  if (closed && lastKept > 0 && SameDirection(directions[0], directions[lastKept], directionTol)) keep[0] = 0;
  KeepFlagged(points, keep);
}

// The space forms: the same scan from the back, except that a removal merges two segments into one whose
// direction is taken afresh from its ends. A long run of small turns then bends its chord away from the
// next segment until the turn shows, instead of passing unseen from one neighbour to the next.
void RemoveStraightSpace(OdArray<OdGePoint3d>& points, double tol, bool closed) {
  const auto directions = SegmentDirections<3>(points, closed, false);
  const unsigned n = points.length();
  const unsigned last = static_cast<unsigned>(directions.size()) - 1;
  std::vector<char> keep(n, 1);
  unsigned next = closed ? 0 : n - 1;  // the kept point that the run of direction i reaches
  OdGeVector3d run = directions[last];
  OdGeVector3d lastRun = run;  // the direction of the last segment left, once a point is kept
  bool anyKept = false;
  for (unsigned i = last; i >= 1; --i) {
    if (SameDirection(run, directions[i - 1], tol)) {
      keep[i] = 0;
      run = Unit(points[next] - points[i - 1]);
    } else {
      if (!anyKept) lastRun = run;
      anyKept = true;
      next = i;
      run = directions[i - 1];
    }
  }
  if (closed && anyKept && SameDirection(run, lastRun, tol)) keep[0] = 0;
  KeepFlagged(points, keep);
}

// The straight borders stored by `UnitBorder`, each found again through either end.
class BorderJoiner {
 public:
  explicit BorderJoiner(KtArray<CGeBorder*>& borders);

  // Joins border `index` with every stored border that continues it, then stores it.
  void Add(int index);
  // Takes the absorbed pointers out of the array; the others keep their order.
  void Compact();

 private:
  bool AbsorbAt(CGeBorder& border, const OdGeVector3d& direction, bool atBegin);
  bool ContinuesBeyond(int entry, const OdGePoint3d& probe, const OdGePoint3d& other,
                       const OdGeVector3d& direction) const;
  const OdGePoint3d& FarEnd(int entry) const;
  static bool IsBeginEntry(int entry) { return entry % 2 == 0; }

  KtArray<CGeBorder*>& m_borders;
  std::vector<char> m_absorbed;
  ktgeo::detail::PointGrid3d m_ends;  // entry 2i is the begin of border i, 2i + 1 its end
};

BorderJoiner::BorderJoiner(KtArray<CGeBorder*>& borders)
    : m_borders(borders),
      m_absorbed(static_cast<std::size_t>(borders.GetSize()), 0),
      m_ends(kBorderPointTol) {}

void BorderJoiner::Add(int index) {
  CGeBorder& border = *m_borders[index];
  const OdGeVector3d direction = border.GetDirectVct();
  if (!border.IsArc() && !direction.isZeroLength()) {
    for (;;) {
      if (AbsorbAt(border, direction, true)) continue;
      if (AbsorbAt(border, direction, false)) continue;
      break;
    }
    m_ends.InsertPoint(2 * index, border.GetPointBegin());
    m_ends.InsertPoint(2 * index + 1, border.GetPointEnd());
  }
  border.SetTag1(0);
  border.SetTag2(1);
}

void BorderJoiner::Compact() {
  int kept = 0;
  for (int i = 0; i < m_borders.GetSize(); ++i) {
    if (!m_absorbed[static_cast<std::size_t>(i)]) m_borders[kept++] = m_borders[i];
  }
  m_borders.SetSize(kept);
}

// Looks for a stored straight border that ends at the probed end of `border` and carries on beyond it
// along the same line; `border` then reaches to that border's far end and the stored border is deleted.
bool BorderJoiner::AbsorbAt(CGeBorder& border, const OdGeVector3d& direction, bool atBegin) {
  const OdGePoint3d probe = atBegin ? border.GetPointBegin() : border.GetPointEnd();
  const OdGePoint3d other = atBegin ? border.GetPointEnd() : border.GetPointBegin();
  const int found = m_ends.FindFirstPoint(
      probe, [&](int entry) { return ContinuesBeyond(entry, probe, other, direction); });
  if (found < 0) return false;
  if (atBegin) {
    border.SetPointBegin(FarEnd(found));
  } else {
    border.SetPointEnd(FarEnd(found));
  }
  const int stored = found / 2;
  m_absorbed[static_cast<std::size_t>(stored)] = 1;
  DeleteRegistered(m_borders[stored], kUnit);
  m_borders[stored] = nullptr;
  return true;
}

// Whether the stored end `entry` lies on `probe` and its border runs on from there, parallel to
// `direction`, away from `other`, the far end of the probing border.
bool BorderJoiner::ContinuesBeyond(int entry, const OdGePoint3d& probe, const OdGePoint3d& other,
                                   const OdGeVector3d& direction) const {
  const int stored = entry / 2;
  if (m_absorbed[static_cast<std::size_t>(stored)]) return false;
  const CGeBorder& candidate = *m_borders[stored];
  const OdGePoint3d& near = IsBeginEntry(entry) ? candidate.GetPointBegin() : candidate.GetPointEnd();
  if (!SamePoint<3>(near, probe, kBorderPointTol)) return false;
  if (!candidate.GetDirectVct().isParallelTo(direction)) return false;
  // On one line through the probed point, the stored border continues this one only when it lies on the
  // other side of that point; otherwise the two overlap.
  return (FarEnd(entry) - probe).dotProduct(other - probe) < 0.0;
}

// The end of the stored border opposite to the end `entry`.
const OdGePoint3d& BorderJoiner::FarEnd(int entry) const {
  const CGeBorder& stored = *m_borders[entry / 2];
  return IsBeginEntry(entry) ? stored.GetPointEnd() : stored.GetPointBegin();
}

}  // namespace

CUniteLine::CUniteLine() = default;
CUniteLine::~CUniteLine() = default;
CUniteLine::CUniteLine(const CUniteLine&) = default;
CUniteLine& CUniteLine::operator=(const CUniteLine&) = default;

void CUniteLine::UniteLine2d(OdArray<OdGePoint3d>& points, double tol) {
  if (points.length() < 3) return;
  RemoveRepeatsKeepFirst<2>(points, tol);
  if (points.length() < 2) return;
  RemoveStraightPlan(points, tol, false, false);
}

void CUniteLine::UniteLine3d(OdArray<OdGePoint3d>& points, double tol) {
  if (points.length() < 3) return;
  RemoveRepeatsKeepFirst<3>(points, tol);
  if (points.length() < 2) return;
  RemoveStraightSpace(points, tol, false);
}

void CUniteLine::UniteLoopLine2d(OdArray<OdGePoint3d>& points, double tol) {
  if (points.length() < 3) return;
  RemoveRepeatsKeepFirst<2>(points, tol);
  if (points.length() >= 2 && SamePoint<2>(points.first(), points.last(), tol)) points.removeLast();
  if (points.length() < 2) return;
  RemoveStraightPlan(points, tol, true, true);
}

void CUniteLine::UniteLoopLine3d(OdArray<OdGePoint3d>& points, double tol) {
  if (points.length() < 4) return;
  RemoveRepeatsKeepLast(points, tol);
  if (points.length() < 2) return;
  RemoveStraightSpace(points, tol, true);
}

bool CUniteLine::StandardGeLine(OdGeLineSeg3d& segment) {
  const OdGePoint3d start = segment.startPoint();
  const OdGePoint3d end = segment.endPoint();
  const bool alongY = CGeoBaseCalculate::GetXY(start, end) == 1;
  const bool backwards = alongY ? start.y > end.y : start.x > end.x;
  if (backwards) segment.set(end, start);
  return backwards;
}

bool CUniteLine::UnitBorder(KtArray<CGeBorder*>& borders) {
  BorderJoiner joiner(borders);
  for (int i = 0; i < borders.GetSize(); ++i) {
    if (borders[i] != nullptr) joiner.Add(i);
  }
  joiner.Compact();
  return true;
}
