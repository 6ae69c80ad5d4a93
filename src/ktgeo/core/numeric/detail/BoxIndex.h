#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

namespace ktgeo::detail {

/// An axis-aligned box of `Dim` axes (2: x, y; 3: x, y, z) given by its lower and upper corner.
template <int Dim>
struct Box {
  std::array<double, Dim> min{};
  std::array<double, Dim> max{};

  /// True when the two boxes share a point on every axis; touching bounds count. A box whose bounds are
  /// inverted (min above max, such as the empty extents) or hold NaN overlaps nothing it does not reach.
  bool Overlaps(const Box& other) const {
    for (int axis = 0; axis < Dim; ++axis) {
      if (!(min[axis] <= other.max[axis] && other.min[axis] <= max[axis])) return false;
    }
    return true;
  }

  /// The box widened by `margin` on every side.
  Box Grown(double margin) const {
    Box grown = *this;
    for (int axis = 0; axis < Dim; ++axis) {
      grown.min[axis] -= margin;
      grown.max[axis] += margin;
    }
    return grown;
  }

  bool HasNaN() const {
    for (int axis = 0; axis < Dim; ++axis) {
      if (std::isnan(min[axis]) || std::isnan(max[axis])) return true;
    }
    return false;
  }
};

using Box2d = Box<2>;
using Box3d = Box<3>;

/// A static index over a list of boxes that answers which of them overlap a query box.
///
/// The answer is exactly that of testing `Box::Overlaps` against every box in turn: the same indices,
/// in ascending order. Callers that need a tolerance widen their boxes (`Box::Grown`) and then give each
/// reported candidate the same exact test that their plain loop would have made, in the order reported.
///
/// Up to `kLinearLimit` boxes are scanned directly; larger sets are put into a tree of bounding boxes
/// once, when the index is built.
template <int Dim>
class BoxIndex {
 public:
  static constexpr int kLinearLimit = 24;

  BoxIndex() = default;
  explicit BoxIndex(std::vector<Box<Dim>> boxes) { Build(std::move(boxes)); }

  /// Replaces the indexed boxes; box i keeps the index i.
  void Build(std::vector<Box<Dim>> boxes) {
    m_boxes = std::move(boxes);
    m_nodes.clear();
    m_order.clear();
    if (Size() <= kLinearLimit) return;
    // Boxes with NaN bounds overlap nothing, and their keys could not be ordered, so they stay out.
    for (int i = 0; i < Size(); ++i) {
      if (!m_boxes[i].HasNaN()) m_order.push_back(i);
    }
    m_nodes.reserve(2 * m_order.size() / kLeafSize + 2);
    if (!m_order.empty()) BuildNode(0, static_cast<int>(m_order.size()));
  }

  int Size() const { return static_cast<int>(m_boxes.size()); }
  const Box<Dim>& GetBox(int index) const { return m_boxes[index]; }

  /// Appends to `out`, in ascending order, the index of every box that overlaps `query`.
  void Query(const Box<Dim>& query, std::vector<int>& out) const {
    const std::size_t start = out.size();
    if (m_nodes.empty()) {
      for (int i = 0; i < Size(); ++i) {
        if (m_boxes[i].Overlaps(query)) out.push_back(i);
      }
      return;
    }
    QueryNode(0, query, out);
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(start), out.end());
  }

 private:
  static constexpr int kLeafSize = 8;

  struct Node {
    Box<Dim> bounds;
    int begin;  // range in m_order for a leaf
    int end;
    int left;  // child node indices; -1 for a leaf
    int right;
  };

  int BuildNode(int begin, int end) {
    const int self = static_cast<int>(m_nodes.size());
    m_nodes.push_back(Node{Bounds(begin, end), begin, end, -1, -1});
    if (end - begin <= kLeafSize) return self;

    // Split at the median of the lower bounds along the axis where they spread most. Lower bounds are
    // never NaN here; infinite ones order fine.
    int axis = 0;
    double widest = -1.0;
    for (int a = 0; a < Dim; ++a) {
      double lo = m_boxes[m_order[begin]].min[a], hi = lo;
      for (int k = begin + 1; k < end; ++k) {
        lo = std::min(lo, m_boxes[m_order[k]].min[a]);
        hi = std::max(hi, m_boxes[m_order[k]].min[a]);
      }
      const double spread = hi - lo;
      if (spread > widest) {
        widest = spread;
        axis = a;
      }
    }
    const int middle = begin + (end - begin) / 2;
    std::nth_element(m_order.begin() + begin, m_order.begin() + middle, m_order.begin() + end,
                     [&](int a, int b) {
                       const double ka = m_boxes[a].min[axis], kb = m_boxes[b].min[axis];
                       return ka < kb || (ka == kb && a < b);
                     });
    const int left = BuildNode(begin, middle);
    const int right = BuildNode(middle, end);
    m_nodes[self].left = left;
    m_nodes[self].right = right;
    return self;
  }

  Box<Dim> Bounds(int begin, int end) const {
    Box<Dim> bounds = m_boxes[m_order[begin]];
    for (int k = begin + 1; k < end; ++k) {
      const Box<Dim>& b = m_boxes[m_order[k]];
      for (int a = 0; a < Dim; ++a) {
        bounds.min[a] = std::min(bounds.min[a], b.min[a]);
        bounds.max[a] = std::max(bounds.max[a], b.max[a]);
      }
    }
    return bounds;
  }

  // A node's bounds reach at least as far as each of its boxes, so a box that overlaps the query lies
  // only under nodes that overlap it too: pruning by the bounds loses nothing.
  void QueryNode(int node, const Box<Dim>& query, std::vector<int>& out) const {
    const Node& n = m_nodes[node];
    if (!n.bounds.Overlaps(query)) return;
    if (n.left < 0) {
      for (int k = n.begin; k < n.end; ++k) {
        if (m_boxes[m_order[k]].Overlaps(query)) out.push_back(m_order[k]);
      }
      return;
    }
    QueryNode(n.left, query, out);
    QueryNode(n.right, query, out);
  }

  std::vector<Box<Dim>> m_boxes;
  std::vector<int> m_order;
  std::vector<Node> m_nodes;
};

/// Calls `visit(i, j)` for every pair i < j of overlapping boxes, in the order of the nested loop
/// `for i, for j > i` (ascending i, then ascending j).
template <int Dim, class Visit>
void ForEachOverlappingPair(const std::vector<Box<Dim>>& boxes, Visit&& visit) {
  const int n = static_cast<int>(boxes.size());
  if (n <= BoxIndex<Dim>::kLinearLimit) {
    for (int i = 0; i < n; ++i) {
      for (int j = i + 1; j < n; ++j) {
        if (boxes[i].Overlaps(boxes[j])) visit(i, j);
      }
    }
    return;
  }
  const BoxIndex<Dim> index(boxes);
  std::vector<int> hits;
  for (int i = 0; i < n; ++i) {
    hits.clear();
    index.Query(boxes[i], hits);
    for (int j : hits) {
      if (j > i) visit(i, j);
    }
  }
}

/// Calls `visit(i, j)` for every box i of `a` and box j of `b` that overlap, in the order of the nested
/// loop `for i in a, for j in b`.
template <int Dim, class Visit>
void ForEachOverlappingPair(const std::vector<Box<Dim>>& a, const std::vector<Box<Dim>>& b, Visit&& visit) {
  const int na = static_cast<int>(a.size());
  const int nb = static_cast<int>(b.size());
  if (static_cast<long long>(na) * nb <= 4LL * BoxIndex<Dim>::kLinearLimit * BoxIndex<Dim>::kLinearLimit) {
    for (int i = 0; i < na; ++i) {
      for (int j = 0; j < nb; ++j) {
        if (a[i].Overlaps(b[j])) visit(i, j);
      }
    }
    return;
  }
  const BoxIndex<Dim> index(b);
  std::vector<int> hits;
  for (int i = 0; i < na; ++i) {
    hits.clear();
    index.Query(a[i], hits);
    for (int j : hits)
      visit(i, j);
  }
}

/// The overlapping pairs i < j of `boxes`, in the order of the nested loop; `out` is replaced.
template <int Dim>
void FindOverlappingPairs(const std::vector<Box<Dim>>& boxes, std::vector<std::pair<int, int>>& out) {
  out.clear();
  ForEachOverlappingPair(boxes, [&](int i, int j) { out.emplace_back(i, j); });
}

/// The overlapping pairs of a box of `a` and a box of `b`, in the order of the nested loop; `out` is
/// replaced.
template <int Dim>
void FindOverlappingPairs(const std::vector<Box<Dim>>& a, const std::vector<Box<Dim>>& b,
                          std::vector<std::pair<int, int>>& out) {
  out.clear();
  ForEachOverlappingPair(a, b, [&](int i, int j) { out.emplace_back(i, j); });
}

}  // namespace ktgeo::detail
