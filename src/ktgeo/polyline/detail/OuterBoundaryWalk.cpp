#include <ktgeo/polyline/detail/OuterBoundaryWalk.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include <ktgeo/core/calc/CGeoBaseCalculate.h>
#include <ktgeo/platform/base/CTiming.h>

namespace ktgeo::detail {

double s_PointMapTol = 0.001;

namespace {

constexpr char kUnit[] = "KtPoly";
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// An end closer to the step's point than this many tolerances starts there.
constexpr double kEndReach = 2.0;
// A turn below this goes back along the edge the walk came on.
constexpr double kBackTurn = 0.001;
// A turn this close to a full turn goes back along the edge as well.
constexpr double kFullTurnMargin = 1e-8;
// Turns this close to the best so far are a tie, won by the longer edge.
constexpr double kTurnTie = 0.0001;
// A point closer to a loop edge than this share of the loop's size is classified by the winding sum.
constexpr double kNearLoopShare = 1e-9;

const OdGeVector3d kLoopNormal(0.0, 0.0, -1.0);

bool WithinMapTol(double a, double b) {
  return std::fabs(a - b) <= s_PointMapTol;
}

struct Candidate {
  int index;
  double turn;
  bool poor;
};

double PlanDistanceToSegment(const OdGePoint3d& p, const OdGePoint3d& a, const OdGePoint3d& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double lengthSqrd = dx * dx + dy * dy;
  double t = 0.0;
  if (lengthSqrd > 0.0) t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSqrd, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

}  // namespace

bool KtPointLess::operator()(const OdGePoint3d& a, const OdGePoint3d& b) const {
  if (!WithinMapTol(a.x, b.x)) return a.x < b.x;
  if (!WithinMapTol(a.y, b.y)) return a.y < b.y;
  if (!WithinMapTol(a.z, b.z)) return a.z < b.z;
  return false;
}

bool KtPointLess::Equal(const OdGePoint3d& a, const OdGePoint3d& b) {
  return WithinMapTol(a.x, b.x) && WithinMapTol(a.y, b.y) && WithinMapTol(a.z, b.z);
}

EndPointMap::EndPointMap() : m_grid(s_PointMapTol) {}

int EndPointMap::FindKey(const OdGePoint3d& p) const {
  return m_grid.FindFirstPoint(p, [&](int key) { return KtPointLess::Equal(m_keys[key], p); });
}

void EndPointMap::Enter(int index, CGeBorder& edge, bool atBegin) {
  const OdGePoint3d p = atBegin ? edge.GetPointBegin() : edge.GetPointEnd();
  const int key = FindKey(p);
  if (key < 0) {
    const int added = static_cast<int>(m_keys.size());
    m_keys.push_back(p);
    m_lists.push_back(MakeOwned<CUIntArray>(kUnit));
    m_lists.back()->Add(static_cast<UINT>(index));
    m_grid.InsertPoint(added, p);
    return;
  }
  m_lists[static_cast<std::size_t>(key)]->Add(static_cast<UINT>(index));
  if (atBegin) {
    edge.SetPointBegin(m_keys[static_cast<std::size_t>(key)]);
  } else {
    edge.SetPointEnd(m_keys[static_cast<std::size_t>(key)]);
  }
}

const CUIntArray* EndPointMap::Find(const OdGePoint3d& p) const {
  const int key = FindKey(p);
  return key < 0 ? nullptr : m_lists[static_cast<std::size_t>(key)].get();
}

int GetStartBrd_PolyBrdInfoArr(const EndPointMap& map, const OdGePoint3d& at, const OdGeVector3d& v,
                               CGeBorderArray& work, int mode, CGeBorder& out, double tol, int probe) {
  const CTiming timer("KtPoly::GetStartBrd_PolyBrdInfoArr", true, "KtPoly", false);
  // The point may be an end of an edge that is turned round below.
  const OdGePoint3d p = at;
  const CUIntArray* listed = map.Find(p);
  if (listed == nullptr) return 0;

  std::vector<Candidate> candidates;
  bool anyGood = false;
  for (const UINT entry : *listed) {
    const int index = static_cast<int>(entry);
    CGeBorder& edge = work[index];
    if (edge.GetTag1() == 1 || edge.GetTag1() == 2 || HasNoDirection(edge)) continue;
    if (edge.GetPointBegin().distanceTo(p) >= kEndReach * tol) {
      if (edge.GetPointEnd().distanceTo(p) >= kEndReach * tol) continue;
      edge.Reverse();
    }
    const double turn = v.angleTo(-edge.GetVectorBegin(), OdGeVector3d::kZAxis);
    const bool poor = turn < kBackTurn || kTwoPi - turn < kFullTurnMargin || edge.GetLength() < tol;
    candidates.push_back({index, turn, poor});
    anyGood = anyGood || !poor;
  }
  if (anyGood) std::erase_if(candidates, [](const Candidate& c) { return c.poor; });
  if (candidates.empty()) return 0;
  if (probe != 0) return 1;

  const bool smallest = mode == 0;
  double best = smallest ? kTwoPi : -kTwoPi;
  double chosenLength = out.GetLength();
  int chosen = -1;
  for (const Candidate& c : candidates) {
    const bool better = smallest ? c.turn < best : c.turn > best;
    const double length = work[c.index].GetLength();
    if (better || (std::fabs(c.turn - best) <= kTurnTie && length > chosenLength)) {
      best = c.turn;
      chosenLength = length;
      chosen = c.index;
    }
  }
  work[chosen].SetTag1(1);
  out = work[chosen];
  return 1;
}

LoopInsideTest::LoopInsideTest(const OdArray<OdGePoint3d>& loop) : m_loop(loop) {
  const int n = static_cast<int>(m_loop.length());
  if (n <= kLinearLimit) return;
  m_z = m_loop[0].z;
  double scale = 1.0;
  for (const OdGePoint3d& p : m_loop) {
    // Off one plane the winding sum is no whole number of turns, so only the sum itself can answer.
    if (p.z != m_z || !std::isfinite(p.x) || !std::isfinite(p.y)) return;
    scale = std::max({scale, std::fabs(p.x), std::fabs(p.y)});
  }
  m_nearTol = kNearLoopShare * scale;
  std::vector<Box2d> boxes;
  boxes.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const OdGePoint3d& a = m_loop[static_cast<unsigned>(i)];
    const OdGePoint3d& b = m_loop[static_cast<unsigned>((i + 1) % n)];
    boxes.push_back({{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}});
  }
  m_edges.Build(std::move(boxes));
  m_indexed = true;
}

bool LoopInsideTest::IsInside(const OdGePoint3d& p) const {
  if (!m_indexed || p.z != m_z || IsNearLoop(p)) {
    return CGeoBaseCalculate::GetPtInLoopType(p, m_loop, kLoopNormal, false) == CGeoBaseCalculate::kInLoop;
  }
  return WindingNumber(p) != 0;
}

bool LoopInsideTest::IsNearLoop(const OdGePoint3d& p) const {
  const Box2d around{{p.x - m_nearTol, p.y - m_nearTol}, {p.x + m_nearTol, p.y + m_nearTol}};
  std::vector<int> hits;
  m_edges.Query(around, hits);
  const int n = m_edges.Size();
  for (const int i : hits) {
    const OdGePoint3d& a = m_loop[static_cast<unsigned>(i)];
    const OdGePoint3d& b = m_loop[static_cast<unsigned>((i + 1) % n)];
    if (PlanDistanceToSegment(p, a, b) <= m_nearTol) return true;
  }
  return false;
}

// The winding number by the crossings of the ray from `p` towards +x, each edge counted once by the
// half-open rule on its y range.
int LoopInsideTest::WindingNumber(const OdGePoint3d& p) const {
  const Box2d ray{{p.x, p.y}, {std::numeric_limits<double>::infinity(), p.y}};
  std::vector<int> hits;
  m_edges.Query(ray, hits);
  const int n = m_edges.Size();
  int winding = 0;
  for (const int i : hits) {
    const OdGePoint3d& a = m_loop[static_cast<unsigned>(i)];
    const OdGePoint3d& b = m_loop[static_cast<unsigned>((i + 1) % n)];
    const double side = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
    if (a.y <= p.y) {
      if (b.y > p.y && side > 0.0) ++winding;
    } else if (b.y <= p.y && side < 0.0) {
      --winding;
    }
  }
  return winding;
}

}  // namespace ktgeo::detail
