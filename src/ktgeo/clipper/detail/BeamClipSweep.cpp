#include <algorithm>
#include <cfloat>
#include <cmath>

#include <ktgeo/clipper/detail/BeamClip.h>

namespace ktgeo::detail {

namespace {

// Two edges whose spans over a beam differ by no more than this are taken as parallel: they do not
// cross within it.
constexpr double kParallelSpanTol = DBL_EPSILON;

// An entering edge goes after every active edge that it equals in both keys.
bool LiesRightOf(const BeamEdge& active, const BeamEdge& entering) {
  return active.xb > entering.xb || (active.xb == entering.xb && active.dx > entering.dx);
}

bool HasAboveFlag(const BeamEdge& edge) {
  return edge.bundle[kAbove][kClipInput] || edge.bundle[kAbove][kSubjectInput];
}

}  // namespace

void BeamClip::Sweep() {
  double yt = m_beams.front();
  for (std::size_t beam = 0; beam < m_beams.size(); ++beam) {
    const double yb = m_beams[beam];
    const bool last = beam + 1 == m_beams.size();
    // The last beam is only a bottom: its top stays where the beam below ended, which is its bottom.
    if (!last) yt = m_beams[beam + 1];
    InsertLocalMinima(yb);
    BundleEdges(yb);
    ClassifyBeamBottom(yb);
    RemoveEndingEdges(yb, yt);
    if (last) break;
    FindCrossings(yt - yb);
    ProcessCrossings(yb);
    AdvanceToNextBeam(yt);
  }
}

// The bounds starting at this beam bottom come in their stored order, each before the first active edge
// that lies right of it. Their keys never fall, so every one lands at or after the place of the one
// before it, and one merge pass places them all.
void BeamClip::InsertLocalMinima(double yb) {
  if (m_nextBound == m_bounds.size() || m_bounds[m_nextBound].y != yb) return;
  m_merged.clear();
  std::size_t kept = 0;
  for (; m_nextBound < m_bounds.size() && m_bounds[m_nextBound].y == yb; ++m_nextBound) {
    const int entering = m_bounds[m_nextBound].firstEdge;
    while (kept < m_active.size() && !LiesRightOf(m_edges[static_cast<std::size_t>(m_active[kept])],
                                                  m_edges[static_cast<std::size_t>(entering)])) {
      m_merged.push_back(m_active[kept++]);
    }
    m_merged.push_back(entering);
  }
  m_merged.insert(m_merged.end(), m_active.begin() + static_cast<std::ptrdiff_t>(kept), m_active.end());
  m_active.swap(m_merged);
}

// Edges that run together over the beam, within the tolerance in position and slope, form a bundle.
// Its right-most edge, the head, takes the flags of the whole bundle: two boundaries of one input cancel
// (the region does not change across them), so its own input's flag is the exclusive-or of theirs.
void BeamClip::BundleEdges(double yb) {
  for (int index : m_active) {
    BeamEdge& edge = m_edges[static_cast<std::size_t>(index)];
    edge.bundle[kAbove][edge.input] = edge.top.y != yb;
    edge.bundle[kAbove][1 - edge.input] = false;
    edge.bundleState[kAbove] = BundleState::kUnbundled;
  }
  if (m_active.empty()) return;
  BeamEdge* previous = &m_edges[static_cast<std::size_t>(m_active.front())];
  for (std::size_t k = 1; k < m_active.size(); ++k) {
    BeamEdge& edge = m_edges[static_cast<std::size_t>(m_active[k])];
    const int own = edge.input;
    if (!edge.bundle[kAbove][own]) continue;
    if (std::fabs(previous->xb - edge.xb) <= m_coincidentTol &&
        std::fabs(previous->dx - edge.dx) <= m_coincidentTol && previous->top.y != yb) {
      edge.bundle[kAbove][own] = edge.bundle[kAbove][own] != previous->bundle[kAbove][own];
      edge.bundle[kAbove][1 - own] = previous->bundle[kAbove][1 - own];
      edge.bundleState[kAbove] = BundleState::kHead;
      previous->bundle[kAbove] = {false, false};
      previous->bundleState[kAbove] = BundleState::kTail;
    }
    previous = &edge;
  }
}

// Edges ending at this beam bottom leave. When a bundle's head leaves, the tail before it becomes the
// bundle's carrier of the output contour below.
void BeamClip::RemoveEndingEdges(double yb, double yt) {
  std::size_t kept = 0;
  for (std::size_t k = 0; k < m_active.size(); ++k) {
    const int index = m_active[k];
    BeamEdge& edge = m_edges[static_cast<std::size_t>(index)];
    if (edge.top.y == yb) {
      if (edge.bundleState[kBelow] == BundleState::kHead && kept > 0) {
        BeamEdge& before = m_edges[static_cast<std::size_t>(m_active[kept - 1])];
        if (before.bundleState[kBelow] == BundleState::kTail) {
          before.output[kBelow] = edge.output[kBelow];
          const bool tailBefore =
              kept > 1 &&
              m_edges[static_cast<std::size_t>(m_active[kept - 2])].bundleState[kBelow] == BundleState::kTail;
          before.bundleState[kBelow] = tailBefore ? BundleState::kHead : BundleState::kUnbundled;
        }
      }
      continue;
    }
    edge.xt = edge.top.y == yt ? edge.top.x : edge.bottom.x + edge.dx * (yt - edge.bottom.y);
    m_active[kept++] = index;
  }
  m_active.resize(kept);
}

// The carrying edges are sorted by their x at the beam top, each newcomer sinking from the top of the
// list; every edge it sinks past crosses it within the beam. Edges of equal slope, or whose spans are
// parallel, stop the sinking. The crossings are then ordered by height, ties kept in the order found.
void BeamClip::FindCrossings(double dy) {
  m_sorted.clear();
  m_crossings.clear();
  for (int index : m_active) {
    const BeamEdge& edge = m_edges[static_cast<std::size_t>(index)];
    if (edge.bundleState[kAbove] != BundleState::kHead && !HasAboveFlag(edge)) continue;
    std::size_t place = m_sorted.size();
    while (place > 0) {
      const int below = m_sorted[place - 1];
      const BeamEdge& other = m_edges[static_cast<std::size_t>(below)];
      const double span = (other.xt - other.xb) - (edge.xt - edge.xb);
      if (edge.xt >= other.xt || edge.dx == other.dx || std::fabs(span) <= kParallelSpanTol) break;
      const double r = (edge.xb - other.xb) / span;
      m_crossings.push_back(Crossing{below, index, other.xb + r * (other.xt - other.xb), r * dy});
      --place;
    }
    m_sorted.insert(m_sorted.begin() + static_cast<std::ptrdiff_t>(place), index);
  }
  std::stable_sort(m_crossings.begin(), m_crossings.end(),
                   [](const Crossing& a, const Crossing& b) { return a.y < b.y; });
}

// Crossings are taken in order of height, each swapping its two bundles. Rounding can list a crossing
// before one that must come first, when three or more edges meet near one point; the swap of bundles
// that are not neighbours would scramble the table, so the first pending crossing whose bundles are
// neighbours goes next. One always is: the pending crossings are exactly the pairs still out of their
// order at the top.
void BeamClip::ProcessCrossings(double yb) {
  if (m_crossings.empty()) return;
  m_position.resize(m_edges.size());
  for (std::size_t k = 0; k < m_active.size(); ++k)
    m_position[static_cast<std::size_t>(m_active[k])] = static_cast<int>(k);
  m_crossingDone.assign(m_crossings.size(), false);

  std::size_t firstPending = 0;
  for (std::size_t handled = 0; handled < m_crossings.size(); ++handled) {
    while (m_crossingDone[firstPending])
      ++firstPending;
    std::size_t next = firstPending;
    while (next < m_crossings.size() && (m_crossingDone[next] || !AreNeighbours(m_crossings[next])))
      ++next;
    if (next == m_crossings.size()) return;
    m_crossingDone[next] = true;
    ProcessCrossing(m_crossings[next], yb);
  }
}

// Neighbours: only the tails of the right edge's bundle lie between the two.
bool BeamClip::AreNeighbours(const Crossing& crossing) const {
  std::size_t k = static_cast<std::size_t>(m_position[static_cast<std::size_t>(crossing.left)]) + 1;
  while (k < m_active.size() &&
         m_edges[static_cast<std::size_t>(m_active[k])].bundleState[kAbove] == BundleState::kTail)
    ++k;
  return k < m_active.size() && m_active[k] == crossing.right;
}

void BeamClip::ProcessCrossing(const Crossing& crossing, double yb) {
  BeamEdge& left = m_edges[static_cast<std::size_t>(crossing.left)];
  BeamEdge& right = m_edges[static_cast<std::size_t>(crossing.right)];
  const auto& aboveLeft = left.bundle[kAbove];
  const auto& aboveRight = right.bundle[kAbove];
  if ((aboveLeft[kClipInput] || aboveLeft[kSubjectInput]) &&
      (aboveRight[kClipInput] || aboveRight[kSubjectInput])) {
    std::array<bool, 2> inside{};
    for (int t = 0; t < 2; ++t) {
      inside[t] = (aboveLeft[t] && !left.bundleSide[t]) || (aboveRight[t] && right.bundleSide[t]) ||
                  (!aboveLeft[t] && !aboveRight[t] && left.bundleSide[t] && right.bundleSide[t]);
    }
    const int c = kClipInput;
    const int s = kSubjectInput;
    const bool tr = Combine(inside[c], inside[s]);
    const bool tl = Combine(inside[c] ^ aboveRight[c], inside[s] ^ aboveRight[s]);
    const bool br = Combine(inside[c] ^ aboveLeft[c], inside[s] ^ aboveLeft[s]);
    const bool bl =
        Combine(inside[c] ^ aboveRight[c] ^ aboveLeft[c], inside[s] ^ aboveRight[s] ^ aboveLeft[s]);
    const int vertexClass = tr + 2 * tl + 4 * br + 8 * bl;
    (this->*kCrossingActions[static_cast<std::size_t>(vertexClass)])(left, right, crossing.x,
                                                                     yb + crossing.y);
  }
  // Past the crossing each edge has the other's boundaries on its other side.
  for (int t = 0; t < 2; ++t) {
    const bool leftFlag = aboveLeft[t];
    const bool rightFlag = aboveRight[t];
    if (leftFlag) right.bundleSide[t] = !right.bundleSide[t];
    if (rightFlag) left.bundleSide[t] = !left.bundleSide[t];
  }
  SwapBundles(crossing.left, crossing.right);
}

// The left bundle (its tails and head) and everything from there up to the right edge trade places.
void BeamClip::SwapBundles(int left, int right) {
  const std::size_t leftEnd = static_cast<std::size_t>(m_position[static_cast<std::size_t>(left)]);
  std::size_t leftBegin = leftEnd;
  if (m_edges[static_cast<std::size_t>(left)].bundleState[kAbove] == BundleState::kHead) {
    while (leftBegin > 0 && m_edges[static_cast<std::size_t>(m_active[leftBegin - 1])].bundleState[kAbove] ==
                                BundleState::kTail)
      --leftBegin;
  }
  const std::size_t rightEnd = static_cast<std::size_t>(m_position[static_cast<std::size_t>(right)]);
  const auto begin = m_active.begin();
  std::rotate(begin + static_cast<std::ptrdiff_t>(leftBegin),
              begin + static_cast<std::ptrdiff_t>(leftEnd + 1),
              begin + static_cast<std::ptrdiff_t>(rightEnd + 1));
  for (std::size_t k = leftBegin; k <= rightEnd; ++k)
    m_position[static_cast<std::size_t>(m_active[k])] = static_cast<int>(k);
}

// Edges that end at the beam top hand over to the next edge of their bound; the others move up. What
// was above the old bottom is below the new one.
void BeamClip::AdvanceToNextBeam(double yt) {
  for (int& index : m_active) {
    BeamEdge& edge = m_edges[static_cast<std::size_t>(index)];
    if (edge.top.y == yt && edge.successor >= 0) {
      BeamEdge& next = m_edges[static_cast<std::size_t>(edge.successor)];
      next.output[kBelow] = edge.output[kAbove];
      next.bundleState[kBelow] = edge.bundleState[kAbove];
      next.bundle[kBelow] = edge.bundle[kAbove];
      index = edge.successor;
    } else {
      edge.output[kBelow] = edge.output[kAbove];
      edge.bundleState[kBelow] = edge.bundleState[kAbove];
      edge.bundle[kBelow] = edge.bundle[kAbove];
      edge.xb = edge.xt;
    }
    m_edges[static_cast<std::size_t>(index)].output[kAbove] = -1;
  }
}

}  // namespace ktgeo::detail
