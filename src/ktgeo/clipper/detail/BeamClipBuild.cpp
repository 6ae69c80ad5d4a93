#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

#include <ktgeo/clipper/detail/BeamClip.h>
#include <ktgeo/core/numeric/detail/BoxIndex.h>

namespace ktgeo::detail {

namespace {

bool IsEmpty(const beam_PolygonSet& set) {
  return set.contourCount <= 0;
}

int VertexCount(const beam_Contour& contour) {
  return std::max(contour.vertexCount, 0);
}

bool IsFinite(const beam_Contour& contour) {
  const int count = VertexCount(contour);
  for (int i = 0; i < count; ++i) {
    if (!std::isfinite(contour.vertices[i].x) || !std::isfinite(contour.vertices[i].y)) return false;
  }
  return true;
}

// The box of a contour's vertices; a contour without vertices gets the inverted box, which overlaps
// nothing.
Box2d ContourBox(const beam_Contour& contour) {
  constexpr double kLargest = std::numeric_limits<double>::max();
  Box2d box{{kLargest, kLargest}, {-kLargest, -kLargest}};
  const int count = VertexCount(contour);
  for (int i = 0; i < count; ++i) {
    box.min[0] = std::min(box.min[0], contour.vertices[i].x);
    box.min[1] = std::min(box.min[1], contour.vertices[i].y);
    box.max[0] = std::max(box.max[0], contour.vertices[i].x);
    box.max[1] = std::max(box.max[1], contour.vertices[i].y);
  }
  return box;
}

std::vector<Box2d> ContourBoxes(const beam_PolygonSet& set) {
  std::vector<Box2d> boxes;
  boxes.reserve(static_cast<std::size_t>(std::max(set.contourCount, 0)));
  for (int i = 0; i < set.contourCount; ++i)
    boxes.push_back(ContourBox(set.contours[i]));
  return boxes;
}

}  // namespace

BeamClip::BeamClip(beam_ClipOp op, double coincidentTol) : m_op(op), m_coincidentTol(coincidentTol) {
  // Subtracting is intersecting with the clip's complement: the clip's parity starts inside.
  m_parity[kClipInput] = op == beam_Difference;
}

bool BeamClip::Build(const beam_PolygonSet& subject, const beam_PolygonSet& clip) {
  std::vector<bool> clipExcluded = FindApartContours(subject, clip, kClipInput);
  std::vector<bool> subjectExcluded = FindApartContours(subject, clip, kSubjectInput);
  // Every edge and every beam value comes from one vertex.
  std::size_t vertices = 0;
  for (const beam_PolygonSet* set : {&subject, &clip}) {
    for (int i = 0; i < set->contourCount; ++i)
      vertices += static_cast<std::size_t>(VertexCount(set->contours[i]));
  }
  m_edges.reserve(vertices);
  m_beams.reserve(vertices);
  AddInput(clip, kClipInput, clipExcluded);
  AddInput(subject, kSubjectInput, subjectExcluded);
  if (m_bounds.empty()) return false;

  std::stable_sort(m_bounds.begin(), m_bounds.end(), [](const Bound& a, const Bound& b) {
    if (a.y != b.y) return a.y < b.y;
    if (a.x != b.x) return a.x < b.x;
    return a.dx < b.dx;
  });
  std::sort(m_beams.begin(), m_beams.end());
  m_beams.erase(std::unique(m_beams.begin(), m_beams.end()), m_beams.end());
  return true;
}

// Only a part that meets the other set can change an intersection or difference: a clip contour apart
// from the whole subject leaves both unchanged, and for an intersection a subject contour apart from the
// whole clip is dropped anyway. Keeping them out of the sweep saves its work. Touching boxes meet.
std::vector<bool> BeamClip::FindApartContours(const beam_PolygonSet& subject, const beam_PolygonSet& clip,
                                              BeamInput input) const {
  const beam_PolygonSet& own = input == kClipInput ? clip : subject;
  std::vector<bool> apart(static_cast<std::size_t>(std::max(own.contourCount, 0)), false);
  const bool filters = m_op == beam_Intersection || (m_op == beam_Difference && input == kClipInput);
  if (!filters || IsEmpty(subject) || IsEmpty(clip)) return apart;

  std::vector<bool> meets(apart.size(), false);
  const std::vector<Box2d> subjectBoxes = ContourBoxes(subject);
  const std::vector<Box2d> clipBoxes = ContourBoxes(clip);
  ForEachOverlappingPair(subjectBoxes, clipBoxes, [&](int s, int c) {
    meets[static_cast<std::size_t>(input == kClipInput ? c : s)] = true;
  });
  for (std::size_t i = 0; i < apart.size(); ++i)
    apart[i] = !meets[i];
  return apart;
}

void BeamClip::AddInput(const beam_PolygonSet& set, BeamInput input, const std::vector<bool>& excluded) {
  for (int i = 0; i < set.contourCount; ++i) {
    const beam_Contour& contour = set.contours[i];
    if (!excluded[static_cast<std::size_t>(i)] && IsFinite(contour)) AddContour(contour, input);
  }
}

// A vertex inside a horizontal run changes nothing, so only the others take part; their y values are
// the beam boundaries. Each local minimum along the contour starts a bound forwards, backwards or both.
void BeamClip::AddContour(const beam_Contour& contour, BeamInput input) {
  const int count = VertexCount(contour);
  const beam_Point2d* v = contour.vertices;
  m_useful.clear();
  for (int i = 0; i < count; ++i) {
    const double previousY = v[(i + count - 1) % count].y;
    const double nextY = v[(i + 1) % count].y;
    if (previousY != v[i].y || nextY != v[i].y) m_useful.push_back(v[i]);
  }
  const int useful = static_cast<int>(m_useful.size());
  for (const beam_Point2d& point : m_useful)
    m_beams.push_back(point.y);
  for (int i = 0; i < useful; ++i) {
    const double y = m_useful[static_cast<std::size_t>(i)].y;
    const double previousY = m_useful[static_cast<std::size_t>((i + useful - 1) % useful)].y;
    const double nextY = m_useful[static_cast<std::size_t>((i + 1) % useful)].y;
    if (previousY >= y && nextY > y) AddBound(i, 1, input);
    if (previousY > y && nextY >= y) AddBound(i, -1, input);
  }
}

// The bound from useful vertex `start`, walking by `step` while the y values rise.
void BeamClip::AddBound(int start, int step, BeamInput input) {
  const int useful = static_cast<int>(m_useful.size());
  const int firstEdge = static_cast<int>(m_edges.size());
  int current = start;
  for (;;) {
    const int next = (current + step + useful) % useful;
    const beam_Point2d& bottom = m_useful[static_cast<std::size_t>(current)];
    const beam_Point2d& top = m_useful[static_cast<std::size_t>(next)];
    if (!(top.y > bottom.y)) break;
    if (static_cast<int>(m_edges.size()) > firstEdge)
      m_edges.back().successor = static_cast<int>(m_edges.size());
    BeamEdge edge;
    edge.bottom = bottom;
    edge.top = top;
    edge.xb = bottom.x;
    edge.xt = bottom.x;
    edge.dx = (top.x - bottom.x) / (top.y - bottom.y);
    edge.input = input;
    edge.bundleSide[kClipInput] = m_op == beam_Difference;
    edge.bundleSide[kSubjectInput] = false;
    m_edges.push_back(edge);
    current = next;
  }
  const BeamEdge& first = m_edges[static_cast<std::size_t>(firstEdge)];
  m_bounds.push_back(Bound{first.bottom.y, first.bottom.x, first.dx, firstEdge});
}

}  // namespace ktgeo::detail
