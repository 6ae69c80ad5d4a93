#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ktgeo::detail {

/// A hashed grid of indexed points that answers "the lowest index within tolerance" exactly as a linear
/// scan over the inserted points would, only faster on large sets.
///
/// The caller keeps its own point array; the grid holds a copy of the coordinates and an index per
/// point. A query names a point and a predicate `bool(int index)` that the caller evaluates on its own
/// data (a per-axis test, a distance test, `CompareDbl`, ...). The grid hands the predicate only the
/// indices whose points lie near the query, so the predicate must be false for every point that differs
/// from the query by more than `reach` in some coordinate. Within that promise the answers are those of
/// the plain loop, ties included: `FindFirst` is the lowest index accepted, `FindAll` every accepted
/// index in ascending order.
///
/// Small sets pay for no index: up to `kLinearLimit` points are scanned directly and the cells are made
/// only when the set grows past that. Points whose coordinates are not finite, or too far out to give a
/// cell number, are kept in a side list that every query scans, so nothing is ever missed.
///
/// `Dim` is 2 (x, y) or 3 (x, y, z).
template <int Dim>
class PointGrid {
  static_assert(Dim == 2 || Dim == 3, "a point grid is planar or spatial");

 public:
  using Coords = std::array<double, Dim>;

  /// Sets up without cells: up to this many points every query is a plain scan.
  static constexpr int kLinearLimit = 48;

  /// `reach` is the largest per-coordinate difference at which the caller's predicate may still accept
  /// a point. Zero means that only equal coordinates can match; a negative value counts as zero. A reach
  /// that is not finite keeps the grid a plain list.
  explicit PointGrid(double reach = 0.0) { Reset(reach); }

  /// Removes every point and sets a new reach.
  void Reset(double reach) {
    Clear();
    m_reach = std::isnan(reach) ? std::numeric_limits<double>::infinity() : std::max(reach, 0.0);
    m_indexable = std::isfinite(m_reach);
    // Equal coordinates always share a cell, so any positive cell size serves a zero reach.
    m_cellSize = m_reach > 0.0 ? m_reach : 1.0;
    // A cell size that is subnormal or below the reach after rounding would split a reach across more
    // cells than the query looks at; such reaches are served by the plain list.
    if (!(m_cellSize >= std::numeric_limits<double>::min())) m_indexable = false;
  }

  /// Removes every point; the reach stays.
  void Clear() {
    m_order = Order::kUnknown;
    m_entries.clear();
    m_cells.clear();
    m_unplaced.clear();
    m_hasCells = false;
  }

  /// Number of inserted points.
  int Size() const { return static_cast<int>(m_entries.size()); }

  /// Adds a point under `index`. Indices should be distinct. They may come in any order; queries are
  /// fastest when they come in ascending or in descending order throughout.
  void Insert(int index, const Coords& p) {
    NoteOrder(index);
    m_entries.push_back({index, p});
    if (m_hasCells) {
      Place(index, p);
    } else if (m_indexable && Size() > kLinearLimit) {
      BuildCells();
    }
  }

  /// Convenience for kit-style points with public `x`, `y` (and `z` for `Dim` 3) members.
  template <class Point>
  void InsertPoint(int index, const Point& p) {
    Insert(index, CoordsOf(p));
  }

  /// The lowest inserted index whose point the predicate accepts, or -1 when none does.
  template <class Pred>
  int FindFirst(const Coords& q, Pred&& accept) const {
    int best = -1;
    auto consider = [&](int index) {
      if ((best < 0 || index < best) && accept(index)) best = index;
    };
    if (!m_hasCells) {
      for (const Entry& e : m_entries)
        consider(e.index);
      return best;
    }
    std::array<std::int64_t, Dim> lo{}, hi{};
    if (!QueryRange(q, lo, hi)) {
      for (const Entry& e : m_entries)
        consider(e.index);
      return best;
    }
    ForEachCell(lo, hi, [&](const std::vector<int>& cell) { best = BestInCell(cell, best, accept); });
    for (int index : m_unplaced)
      consider(index);
    return best;
  }

  template <class Point, class Pred>
  int FindFirstPoint(const Point& q, Pred&& accept) const {
    return FindFirst(CoordsOf(q), std::forward<Pred>(accept));
  }

  /// Appends to `out`, in ascending order, every inserted index whose point the predicate accepts.
  template <class Pred>
  void FindAll(const Coords& q, Pred&& accept, std::vector<int>& out) const {
    const std::size_t start = out.size();
    auto take = [&](int index) {
      if (accept(index)) out.push_back(index);
    };
    std::array<std::int64_t, Dim> lo{}, hi{};
    if (!m_hasCells || !QueryRange(q, lo, hi)) {
      for (const Entry& e : m_entries)
        take(e.index);
    } else {
      ForEachCell(lo, hi, [&](const std::vector<int>& cell) {
        for (int index : cell)
          take(index);
      });
      for (int index : m_unplaced)
        take(index);
    }
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(start), out.end());
  }

  template <class Point, class Pred>
  void FindAllPoints(const Point& q, Pred&& accept, std::vector<int>& out) const {
    FindAll(CoordsOf(q), std::forward<Pred>(accept), out);
  }

  template <class Point>
  static Coords CoordsOf(const Point& p) {
    if constexpr (Dim == 2) {
      return Coords{static_cast<double>(p.x), static_cast<double>(p.y)};
    } else {
      return Coords{static_cast<double>(p.x), static_cast<double>(p.y), static_cast<double>(p.z)};
    }
  }

 private:
  struct Entry {
    int index;
    Coords p;
  };
  using CellKey = std::array<std::int64_t, Dim>;
  struct CellKeyHash {
    std::size_t operator()(const CellKey& key) const {
      std::uint64_t h = 0x9e3779b97f4a7c15ull;
      for (std::int64_t c : key) {
        h ^= static_cast<std::uint64_t>(c) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
      }
      return static_cast<std::size_t>(h);
    }
  };

  // Cell numbers stay well inside the 64-bit range so that neighbours can be counted without overflow.
  static constexpr double kCellLimit = 4.0e18;

  bool CellOf(double v, std::int64_t& cell) const {
    const double scaled = std::floor(v / m_cellSize);
    if (!(std::fabs(scaled) < kCellLimit)) return false;
    cell = static_cast<std::int64_t>(scaled);
    return true;
  }

  bool KeyOf(const Coords& p, CellKey& key) const {
    for (int axis = 0; axis < Dim; ++axis) {
      if (!CellOf(p[axis], key[axis])) return false;
    }
    return true;
  }

  void Place(int index, const Coords& p) {
    CellKey key{};
    std::vector<int>& list = KeyOf(p, key) ? m_cells[key] : m_unplaced;
    list.push_back(index);
  }

  void NoteOrder(int index) {
    if (!m_entries.empty()) {
      const int last = m_entries.back().index;
      const Order step = index > last ? Order::kAscending : Order::kDescending;
      if (m_order == Order::kUnknown) {
        m_order = step;
      } else if (m_order != step) {
        m_order = Order::kMixed;
      }
    }
  }

  // The lowest accepted index of one cell, or `best` when none is lower. Cells list their indices in the
  // order of insertion, so when all insertions ran one way the scan can start at the lowest index and stop
  // at the first that is accepted.
  template <class Pred>
  int BestInCell(const std::vector<int>& cell, int best, Pred& accept) const {
    switch (m_order) {
      case Order::kUnknown:
      case Order::kAscending:
        for (int index : cell) {
          if (best >= 0 && index >= best) break;
          if (accept(index)) return index;
        }
        return best;
      case Order::kDescending:
        for (auto it = cell.rbegin(); it != cell.rend(); ++it) {
          if (best >= 0 && *it >= best) break;
          if (accept(*it)) return *it;
        }
        return best;
      case Order::kMixed:
        break;
    }
    for (int index : cell) {
      if ((best < 0 || index < best) && accept(index)) best = index;
    }
    return best;
  }

  void BuildCells() {
    m_hasCells = true;
    for (const Entry& e : m_entries)
      Place(e.index, e.p);
  }

  // The cells that can hold a point within reach of q. The window is widened by a few units in the last
  // place so that rounding in the division can never leave out a neighbour that the predicate accepts.
  bool QueryRange(const Coords& q, CellKey& lo, CellKey& hi) const {
    for (int axis = 0; axis < Dim; ++axis) {
      const double v = q[axis];
      const double widened =
          m_reach + (std::fabs(v) + m_reach) * 8.0 * std::numeric_limits<double>::epsilon();
      if (!CellOf(v - widened, lo[axis]) || !CellOf(v + widened, hi[axis])) return false;
      if (hi[axis] - lo[axis] > 8) return false;
    }
    return true;
  }

  template <class Visit>
  void ForEachCell(const CellKey& lo, const CellKey& hi, Visit&& visit) const {
    CellKey key = lo;
    for (;;) {
      const auto found = m_cells.find(key);
      if (found != m_cells.end()) visit(found->second);
      int axis = 0;
      while (axis < Dim && key[axis] == hi[axis]) {
        key[axis] = lo[axis];
        ++axis;
      }
      if (axis == Dim) return;
      ++key[axis];
    }
  }

  enum class Order { kUnknown, kAscending, kDescending, kMixed };

  double m_reach = 0.0;
  double m_cellSize = 1.0;
  bool m_indexable = true;
  bool m_hasCells = false;
  Order m_order = Order::kUnknown;  // of the indices as they were inserted
  std::vector<Entry> m_entries;
  std::unordered_map<CellKey, std::vector<int>, CellKeyHash> m_cells;
  std::vector<int> m_unplaced;
};

using PointGrid2d = PointGrid<2>;
using PointGrid3d = PointGrid<3>;

}  // namespace ktgeo::detail
