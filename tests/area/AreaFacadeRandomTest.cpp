#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include <ktgeo/area/AreaAnalyseOpr.h>
#include <ktgeo/platform/kit/OdGeLine3d.h>

#include "AreaFacadeTestSupport.h"

using namespace facade_test;

namespace {

// Floor plans on a grid of rooms of random widths: some inner walls left out (rooms merge), some walls
// bent into arcs, some rooms holding a round column. The expected rooms come from a model of the plan
// (cells merged across missing walls, arc segments moved between neighbours) that shares nothing with
// the analysis.
constexpr double kBulge = 0.2;
constexpr double kColumnRadius = 40.0;

struct Edge {
  int from, to;     // node indexes, in the direction the wall is drawn
  int left, right;  // cells on either side of that direction; -1 outside the plan
  bool interior;
  bool kept = true;
  double bulge = 0.0;
};

class FloorPlan {
 public:
  FloorPlan(unsigned seed) : m_random(seed) {
    while (!Generate()) {
    }
  }

  const CGeBorderArray& Walls() const { return m_walls; }
  const std::vector<double>& RoomAreas() const { return m_roomAreas; }
  double Outline() const { return m_outline; }
  /// Bounded faces by Euler's formula over the model's walls: E - V + C.
  int EulerFaces() const { return m_eulerFaces; }

  /// The loose walls as a drafter hands them in: runs of walls joined into one border, borders drawn
  /// either way, overshooting the outline, drawn twice or in two overlapping parts, and with `gaps` some
  /// ends stopping 1 short.
  CGeBorderArray MessyWalls(bool gaps) {
    CGeBorderArray out;
    for (CGeBorder b : m_walls) {
      const bool straight = !b.IsArc();
      const OdGeVector3d along = (b.GetPointEnd() - b.GetPointBegin()).normal();
      const OdGePoint3d middle = b.GetPointBegin() + (b.GetPointEnd() - b.GetPointBegin()) / 2.0;
      // The two parts overlap by 80 around the middle, and their ends keep clear of the nodes.
      if (straight && b.GetLength() > 200 && Chance(0.15) && ClearOfNodes(middle + along * 40.0) &&
          ClearOfNodes(middle - along * 40.0)) {
        out.Add(CGeBorder(b.GetPointBegin(), middle + along * 40.0, 0.0));
        b = CGeBorder(middle - along * 40.0, b.GetPointEnd(), 0.0);
      }
      if (gaps && straight && Chance(0.2)) {
        b = CGeBorder(b.GetPointBegin(), b.GetPointEnd() - along * 1.0, 0.0);
      }
      if (Chance(0.5)) b.Reverse();
      out.Add(b);
      if (Chance(0.1)) out.Add(b);
    }
    for (const CGeBorder& b : m_overshoots)
      out.Add(b);
    std::shuffle(out.begin(), out.end(), m_random);
    return out;
  }

 private:
  bool ClearOfNodes(const OdGePoint3d& p) const {
    for (double x : m_xs) {
      for (double y : m_ys) {
        if (p.distanceTo(Pt(x, y)) < 20.0) return false;
      }
    }
    return true;
  }

  bool Chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(m_random) < p; }

  int Node(int i, int j) const { return j * (m_columns + 1) + i; }
  int Cell(int i, int j) const { return j * m_columns + i; }
  OdGePoint3d NodePoint(int node) const {
    return Pt(m_xs[node % (m_columns + 1)], m_ys[node / (m_columns + 1)]);
  }

  bool Generate() {
    m_columns = std::uniform_int_distribution<int>(3, 6)(m_random);
    m_rows = std::uniform_int_distribution<int>(3, 6)(m_random);
    m_xs.assign(1, 0.0);
    m_ys.assign(1, 0.0);
    for (int i = 0; i < m_columns; ++i)
      m_xs.push_back(m_xs.back() + std::uniform_int_distribution<int>(250, 400)(m_random));
    for (int j = 0; j < m_rows; ++j)
      m_ys.push_back(m_ys.back() + std::uniform_int_distribution<int>(250, 400)(m_random));
    MakeEdges();
    RemoveSomeInnerWalls();
    if (!WellSeparated()) return false;
    BendSomeWalls();
    Describe();
    return true;
  }

  void MakeEdges() {
    m_edges.clear();
    const int n = m_columns, m = m_rows;
    for (int j = 0; j <= m; ++j) {
      for (int i = 0; i < n; ++i) {
        if (j == 0)
          m_edges.push_back({Node(i, 0), Node(i + 1, 0), Cell(i, 0), -1, false});
        else if (j == m)
          m_edges.push_back({Node(i + 1, m), Node(i, m), Cell(i, m - 1), -1, false});
        else
          m_edges.push_back({Node(i, j), Node(i + 1, j), Cell(i, j), Cell(i, j - 1), true});
      }
    }
    for (int i = 0; i <= n; ++i) {
      for (int j = 0; j < m; ++j) {
        if (i == 0)
          m_edges.push_back({Node(0, j + 1), Node(0, j), Cell(0, j), -1, false});
        else if (i == n)
          m_edges.push_back({Node(n, j), Node(n, j + 1), Cell(n - 1, j), -1, false});
        else
          m_edges.push_back({Node(i, j), Node(i, j + 1), Cell(i - 1, j), Cell(i, j), true});
      }
    }
  }

  // Leaves out inner walls at random, keeping every wall connected to the outline.
  void RemoveSomeInnerWalls() {
    std::vector<size_t> order(m_edges.size());
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), m_random);
    for (size_t e : order) {
      if (!m_edges[e].interior || !Chance(0.35)) continue;
      m_edges[e].kept = false;
      if (!Connected()) m_edges[e].kept = true;
    }
  }

  bool Connected() const {
    const int nodes = (m_columns + 1) * (m_rows + 1);
    std::vector<std::vector<int>> next(nodes);
    for (const Edge& e : m_edges) {
      if (!e.kept) continue;
      next[e.from].push_back(e.to);
      next[e.to].push_back(e.from);
    }
    std::vector<char> seen(nodes, 0);
    std::vector<int> stack{0};
    seen[0] = 1;
    while (!stack.empty()) {
      const int k = stack.back();
      stack.pop_back();
      for (int o : next[k]) {
        if (!seen[o]) stack.push_back(o), seen[o] = 1;
      }
    }
    for (int k = 0; k < nodes; ++k) {
      if (!next[k].empty() && !seen[k]) return false;
    }
    return true;
  }

  int Root(int cell) {
    while (m_parent[cell] != cell)
      cell = m_parent[cell] = m_parent[m_parent[cell]];
    return cell;
  }

  // Rooms are cells joined across missing walls. The plan is kept only when every wall left after
  // pruning dead ends separates two different rooms (no bridges) and no room touches itself at a node.
  bool WellSeparated() {
    m_parent.resize(static_cast<size_t>(m_columns * m_rows));
    std::iota(m_parent.begin(), m_parent.end(), 0);
    for (const Edge& e : m_edges) {
      if (!e.kept) m_parent[Root(e.left)] = Root(e.right);
    }
    std::vector<int> degree((m_columns + 1) * (m_rows + 1), 0);
    for (const Edge& e : m_edges) {
      if (e.kept) ++degree[e.from], ++degree[e.to];
    }
    std::vector<char> pruned(m_edges.size(), 0);
    for (bool changed = true; changed;) {
      changed = false;
      for (size_t k = 0; k < m_edges.size(); ++k) {
        const Edge& e = m_edges[k];
        if (!e.kept || pruned[k] || (degree[e.from] > 1 && degree[e.to] > 1)) continue;
        pruned[k] = 1;
        --degree[e.from], --degree[e.to];
        changed = true;
      }
    }
    for (size_t k = 0; k < m_edges.size(); ++k) {
      const Edge& e = m_edges[k];
      if (e.kept && !pruned[k] && e.interior && Root(e.left) == Root(e.right)) return false;
    }
    for (int j = 1; j < m_rows; ++j) {
      for (int i = 1; i < m_columns; ++i) {
        const int f[4] = {Root(Cell(i - 1, j - 1)), Root(Cell(i, j - 1)), Root(Cell(i, j)),
                          Root(Cell(i - 1, j))};
        if ((f[0] == f[2] && f[1] != f[0] && f[3] != f[0]) ||
            (f[1] == f[3] && f[0] != f[1] && f[2] != f[1])) {
          return false;
        }
      }
    }
    return true;
  }

  void BendSomeWalls() {
    for (Edge& e : m_edges) {
      if (!e.kept || !Chance(0.3)) continue;
      // Outline walls run counter-clockwise, so a positive bulge bends them outwards.
      e.bulge = !e.interior || Chance(0.5) ? kBulge : -kBulge;
    }
  }

  double CellArea(int cell) const {
    const int i = cell % m_columns, j = cell / m_columns;
    return (m_xs[i + 1] - m_xs[i]) * (m_ys[j + 1] - m_ys[j]);
  }

  void Describe() {
    std::vector<double> rooms(m_parent.size(), 0.0);
    std::vector<int> cells(m_parent.size(), 0);
    for (size_t c = 0; c < m_parent.size(); ++c) {
      rooms[Root(static_cast<int>(c))] += CellArea(static_cast<int>(c));
      ++cells[Root(static_cast<int>(c))];
    }
    m_outline = m_xs.back() * m_ys.back();
    m_walls.RemoveAll();
    m_overshoots.clear();
    int vertices = 0, edges = 0, components = 1;
    std::vector<char> used((m_columns + 1) * (m_rows + 1), 0);
    for (const Edge& e : m_edges) {
      if (!e.kept) continue;
      ++edges;
      for (int k : {e.from, e.to}) {
        if (!used[k]) ++vertices;
        used[k] = 1;
      }
      if (e.bulge != 0.0) {
        // A positive bulge bends the wall towards its right-hand room.
        const double segment = SegmentArea(NodePoint(e.from).distanceTo(NodePoint(e.to)), e.bulge);
        const int into = e.bulge > 0 ? e.right : e.left;
        const int from = e.bulge > 0 ? e.left : e.right;
        if (into >= 0) rooms[Root(into)] -= segment;
        if (from >= 0)
          rooms[Root(from)] += segment;
        else
          m_outline -= segment;
        if (into < 0) m_outline += segment;
      }
    }
    JoinWalls();
    m_roomAreas.clear();
    for (size_t c = 0; c < rooms.size(); ++c) {
      if (Root(static_cast<int>(c)) != static_cast<int>(c)) continue;
      m_roomAreas.push_back(rooms[c]);
      // A free-standing column in some rooms of one cell with straight walls.
      const int i = static_cast<int>(c) % m_columns, j = static_cast<int>(c) / m_columns;
      if (cells[c] == 1 && std::abs(rooms[c] - CellArea(static_cast<int>(c))) < 1e-9 && Chance(0.25)) {
        const double cx = (m_xs[i] + m_xs[i + 1]) / 2.0, cy = (m_ys[j] + m_ys[j + 1]) / 2.0;
        Circle(cx, cy, kColumnRadius).Get(m_walls);
        m_roomAreas.push_back(std::numbers::pi * kColumnRadius * kColumnRadius);
        vertices += 2, edges += 2, components += 1;
      }
    }
    std::sort(m_roomAreas.begin(), m_roomAreas.end());
    m_eulerFaces = edges - vertices + components;
  }

  // Straight walls along one grid line are joined into runs of random length; outline runs that reach
  // a corner may overshoot it.
  void JoinWalls() {
    std::vector<const Edge*> run;
    auto flush = [&] {
      if (run.empty()) return;
      m_walls.Add(CGeBorder(NodePoint(run.front()->from), NodePoint(run.back()->to), 0.0));
      run.clear();
    };
    for (const Edge& e : m_edges) {
      if (!e.kept || e.bulge != 0.0) {
        flush();
        if (e.kept) m_walls.Add(CGeBorder(NodePoint(e.from), NodePoint(e.to), e.bulge));
        continue;
      }
      if (!run.empty() && (run.back()->to != e.from || Chance(0.4))) flush();
      run.push_back(&e);
      if (!e.interior && Chance(0.3)) {
        const OdGePoint3d a = NodePoint(e.from), b = NodePoint(e.to);
        const OdGeVector3d along = (b - a).normal();
        m_overshoots.push_back(
            CGeBorder(b, b + along * std::uniform_real_distribution<double>(20, 60)(m_random), 0.0));
      }
    }
    flush();
  }

  std::mt19937 m_random;
  int m_columns = 0, m_rows = 0;
  std::vector<double> m_xs, m_ys;
  std::vector<Edge> m_edges;
  std::vector<int> m_parent;
  CGeBorderArray m_walls;
  std::vector<CGeBorder> m_overshoots;
  std::vector<double> m_roomAreas;
  double m_outline = 0.0;
  int m_eulerFaces = 0;
};

constexpr unsigned kSeeds[] = {1, 2, 3, 4, 5, 6, 7, 8};
constexpr double kExactTol = 1e-3;

CGeBorderArray Reversed(const CGeBorderArray& borders) {
  CGeBorderArray out;
  for (INT_PTR i = borders.GetSize(); i-- > 0;) {
    CGeBorder b = borders[i];
    b.Reverse();
    out.Add(b);
  }
  return out;
}

}  // namespace

TEST(AreaFacadeRandom, FindsEveryRoomOfAFloorPlan) {
  for (unsigned seed : kSeeds) {
    SCOPED_TRACE(seed);
    FloorPlan plan(seed);
    const CAreaAnalyseOpr opr;
    CGeAreaArray rooms;
    ASSERT_EQ(opr.AnalyseAreas(plan.Walls(), rooms), 1);
    EXPECT_EQ(rooms.GetSize(), plan.EulerFaces());
    EXPECT_TRUE(SameAreas(SortedAreas(rooms), plan.RoomAreas(), kExactTol));

    CGeAreaArray outline;
    ASSERT_EQ(opr.AnalyseAreas_Large(plan.Walls(), outline), 1);
    ASSERT_EQ(outline.GetSize(), 1);
    EXPECT_NEAR(outline[0].GetArea(), plan.Outline(), kExactTol);
  }
}

TEST(AreaFacadeRandom, RoomsDoNotDependOnHowTheWallsAreHandedIn) {
  for (unsigned seed : kSeeds) {
    SCOPED_TRACE(seed);
    FloorPlan plan(seed);
    CGeBorderArray shuffled = plan.Walls();
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(seed));
    CGeBorderArray doubled = plan.Walls();
    doubled.Append(Reversed(plan.Walls()));
    struct Variant {
      const char* name;
      CGeBorderArray walls;
      int correct;
    };
    const Variant variants[] = {
        {"shuffled", shuffled, 0},
        {"reversed", Reversed(plan.Walls()), 0},
        {"doubled", doubled, 0},
        {"loose walls", plan.MessyWalls(false), 0},
        {"face correction", plan.Walls(), 1},
        {"loose walls, face correction", plan.MessyWalls(false), 1},
    };
    CAreaAnalyseOpr opr;
    for (const Variant& variant : variants) {
      SCOPED_TRACE(variant.name);
      opr.SetCorrectArea(variant.correct);
      CGeAreaArray rooms;
      ASSERT_EQ(opr.AnalyseAreas(variant.walls, rooms), 1);
      EXPECT_TRUE(SameAreas(SortedAreas(rooms), plan.RoomAreas(), kExactTol));
    }
  }
}

TEST(AreaFacadeRandom, ClosesSmallGaps) {
  for (unsigned seed : kSeeds) {
    SCOPED_TRACE(seed);
    FloorPlan plan(seed);
    const CAreaAnalyseOpr opr;
    CGeAreaArray rooms;
    ASSERT_EQ(opr.AnalyseAreas(plan.MessyWalls(true), rooms), 1);
    EXPECT_EQ(rooms.GetSize(), plan.EulerFaces());
    // A wall end 1 short is drawn onto the wall it meets, and a node moves half way to a point merged
    // into it, so a room may grow or shrink by a strip under a unit wide along its walls.
    const std::vector<double> areas = SortedAreas(rooms);
    ASSERT_EQ(areas.size(), plan.RoomAreas().size());
    for (size_t i = 0; i < areas.size(); ++i)
      EXPECT_NEAR(areas[i], plan.RoomAreas()[i], 2000.0);
  }
}

TEST(AreaFacadeRandom, SlicesAddUpToTheWhole) {
  for (unsigned seed : kSeeds) {
    SCOPED_TRACE(seed);
    FloorPlan plan(seed);
    const CAreaAnalyseOpr opr;
    CGeAreaArray outline;
    ASSERT_EQ(opr.AnalyseAreas_Large(plan.Walls(), outline), 1);
    ASSERT_EQ(outline.GetSize(), 1);
    const CGeArea whole = outline[0];
    const OdGeExtents3d box = whole.getGeomExtents();
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> x(box.minPoint().x + 50, box.maxPoint().x - 50);
    std::uniform_real_distribution<double> y(box.minPoint().y + 50, box.maxPoint().y - 50);
    std::uniform_real_distribution<double> angle(0.0, std::numbers::pi);
    // Cuts keep clear of the outline's corners, which the break would otherwise snap them to.
    const auto clearOfCorners = [&](const OdGePoint3d& p, const OdGeVector3d& dir) {
      OdArray<OdGePoint3d> corners;
      whole.GetVertexs(corners);
      const OdGeVector3d unit = dir.normal();
      for (const OdGePoint3d& c : corners) {
        const OdGeVector3d d = c - p;
        if (std::abs(d.x * unit.y - d.y * unit.x) < 20.0) return false;
      }
      return true;
    };
    for (int k = 0; k < 3;) {
      const double a = angle(random);
      const OdGeLine3d line(Pt(x(random), y(random)), OdGeVector3d(std::cos(a), std::sin(a), 0.0));
      if (!clearOfCorners(line.pointOnLine(), line.direction())) continue;
      ++k;
      CGeAreaArray pieces;
      ASSERT_EQ(opr.SliceArea(whole, line, pieces), 1);
      EXPECT_GE(pieces.GetSize(), 2);
      EXPECT_NEAR(TotalArea(pieces), whole.GetArea(), 1.0);
    }
    // Cuts by two walls that cross each other and the outline.
    CGeBorderArray cuts;
    while (cuts.GetSize() < 2) {
      const bool across = cuts.IsEmpty();
      const CGeBorder cut =
          across
              ? CGeBorder(Pt(box.minPoint().x - 100, y(random)), Pt(box.maxPoint().x + 100, y(random)), 0.0)
              : CGeBorder(Pt(x(random), box.minPoint().y - 100), Pt(x(random), box.maxPoint().y + 100), 0.0);
      if (clearOfCorners(cut.GetPointBegin(), cut.GetPointEnd() - cut.GetPointBegin())) cuts.Add(cut);
    }
    CGeAreaArray pieces;
    ASSERT_EQ(opr.SliceArea(whole, cuts, pieces), 1);
    EXPECT_GE(pieces.GetSize(), 4);
    EXPECT_NEAR(TotalArea(pieces), whole.GetArea(), 1.0);
  }
}
