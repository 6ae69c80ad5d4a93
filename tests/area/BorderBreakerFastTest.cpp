#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <ktgeo/area/BorderBreaker.h>

#include "area/BorderBreakerTestSupport.h"

namespace {

using namespace breaker_test;

constexpr double kTol = 1.0;

CGeBorderArray Fast(const CGeBorderArray& in, int trim, double tol = kTol) {
  CGeBorderArray out;
  CBorderBreaker::SplitByIntersectPtFast(in, out, trim, tol);
  return out;
}

CGeBorderArray MidSideSquare() {
  return Borders({Line(0, 0, 500, 0), Line(500, 0, 1000, 0), Line(1000, 0, 1000, 1000),
                  Line(1000, 1000, 0, 1000), Line(0, 1000, 0, 0)});
}

struct FastCase {
  std::string name;
  CGeBorderArray in;
  int trim;
  CGeBorderArray expected;
};

std::vector<FastCase> FastCases() {
  return {
      {"empty", {}, 1, {}},
      {"cross kept whole", Borders({Line(0, 500, 1000, 500), Line(500, 0, 500, 1000)}), 0,
       Borders({Line(0, 500, 500, 500), Line(500, 500, 1000, 500), Line(500, 0, 500, 500),
                Line(500, 500, 500, 1000)})},
      // Neither border of a cross reaches anything at its ends, so all four pieces dangle.
      {"cross trimmed", Borders({Line(0, 500, 1000, 500), Line(500, 0, 500, 1000)}), 1, {}},
      {"triangle", Borders({Line(0, 0, 1000, 0), Line(1000, 0, 500, 800), Line(500, 800, 0, 0)}), 1,
       Borders({Line(0, 0, 1000, 0), Line(1000, 0, 500, 800), Line(500, 800, 0, 0)})},
      {"triangle with an overshooting side",
       Borders({Line(0, 0, 1400, 0), Line(1000, 0, 500, 800), Line(500, 800, 0, 0)}), 1,
       Borders({Line(0, 0, 1000, 0), Line(1000, 0, 500, 800), Line(500, 800, 0, 0)})},
      // The bar is touched only at its begin; its end is reached by nothing.
      {"touched at the begin only", Borders({Line(0, 0, 1000, 0), Line(0, 0, -300, 400)}), 1, {}},
      // A crossing closer than tol to an end is no split point.
      {"crossing near an end", Borders({Line(0, 0, 1000, 0), Line(999.5, -300, 999.5, 300)}), 0,
       Borders({Line(0, 0, 1000, 0), Line(999.5, -300, 999.5, 0), Line(999.5, 0, 999.5, 300)})},
      // A side cut into two collinear borders at a vertex: the two halves reach each other end to end.
      {"square with a vertex in mid-side", MidSideSquare(), 1, MidSideSquare()},
      {"square with a vertex in mid-side, untrimmed", MidSideSquare(), 0, MidSideSquare()},
      // The same for four quarter arcs of one circle.
      {"circle of quarter arcs",
       Borders({Arc(500, 0, 0, 500, std::tan(std::numbers::pi / 8)),
                Arc(0, 500, -500, 0, std::tan(std::numbers::pi / 8)),
                Arc(-500, 0, 0, -500, std::tan(std::numbers::pi / 8)),
                Arc(0, -500, 500, 0, std::tan(std::numbers::pi / 8))}),
       1,
       Borders({Arc(500, 0, 0, 500, std::tan(std::numbers::pi / 8)),
                Arc(0, 500, -500, 0, std::tan(std::numbers::pi / 8)),
                Arc(-500, 0, 0, -500, std::tan(std::numbers::pi / 8)),
                Arc(0, -500, 500, 0, std::tan(std::numbers::pi / 8))})},
      // An end within tol of another border's end counts as reached, even where they do not cross.
      {"ends within tol",
       Borders({Line(0, 0, 1000, 0), Line(1000.5, 0.5, 1000.5, 800), Line(1000.5, 800, 0, 0)}), 1,
       Borders({Line(0, 0, 1000, 0), Line(1000.5, 0.5, 1000.5, 800), Line(1000.5, 800, 0, 0)})},
      // A border that has shrunk to a point gives nothing.
      {"point border", Borders({Line(0, 0, 1000, 0), Line(300, 0, 300.2, 0)}), 0,
       Borders({Line(0, 0, 1000, 0)})},
  };
}

TEST(BorderBreakerFast, Cases) {
  for (const FastCase& c : FastCases()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Keys(Fast(c.in, c.trim)), Keys(c.expected));
    // Neither the order nor the direction of the input changes the pieces.
    EXPECT_EQ(Keys(Fast(Reversed(c.in), c.trim)), Keys(c.expected));
  }
}

TEST(BorderBreakerFast, PiecesRunFromBeginToEndAndAreAppended) {
  const CGeBorderArray in =
      Borders({Line(0, 500, 1000, 500), Line(200, 0, 200, 1000), Line(700, 0, 700, 1000)});
  CGeBorderArray out;
  out.Add(Line(-5000, -5000, -4000, -5000));
  CBorderBreaker::SplitByIntersectPtFast(in, out, 0, kTol);

  ASSERT_EQ(out.GetSize(), 1 + 3 + 2 + 2);
  EXPECT_EQ(KeyOf(out[0]), KeyOf(Line(-5000, -5000, -4000, -5000)));
  // The bar comes first, cut into three pieces that chain from its begin to its end.
  EXPECT_EQ(out[1].GetPointBegin(), Pt(0, 500));
  EXPECT_NEAR(out[1].GetPointEnd().distanceTo(out[2].GetPointBegin()), 0.0, 1e-9);
  EXPECT_NEAR(out[2].GetPointEnd().distanceTo(out[3].GetPointBegin()), 0.0, 1e-9);
  EXPECT_EQ(out[3].GetPointEnd(), Pt(1000, 500));
}

TEST(BorderBreakerFast, ArcCrossedTwiceIsCutIntoThree) {
  // The upper half circle of radius 500 (clockwise from (-500, 0)) and a chord line at y = 300.
  const CGeBorder arc = Arc(-500, 0, 500, 0, -1.0);
  const CGeBorderArray out = Fast(Borders({arc, Line(-600, 300, 600, 300)}), 0);

  CGeBorderArray arcs, lines;
  for (const CGeBorder& b : out)
    (b.IsArc() ? arcs : lines).Add(const_cast<CGeBorder&>(b));
  ASSERT_EQ(arcs.GetSize(), 3);
  ASSERT_EQ(lines.GetSize(), 3);
  EXPECT_NEAR(TotalLength(arcs), arc.GetLength(), 1e-6);
  EXPECT_NEAR(arcs[0].GetPointEnd().distanceTo(Pt(-400, 300)), 0.0, 1e-6);
  EXPECT_NEAR(arcs[1].GetPointEnd().distanceTo(Pt(400, 300)), 0.0, 1e-6);
  for (const CGeBorder& piece : arcs)
    EXPECT_LT(piece.GetBulge(), 0.0);
  EXPECT_EQ(Keys(lines),
            Keys(Borders({Line(-600, 300, -400, 300), Line(-400, 300, 400, 300), Line(400, 300, 600, 300)})));
}

TEST(BorderBreakerFast, BordersFarApartAreNeverTried) {
  // Two lines whose carriers cross, 20 apart at their nearest: nothing is split at any tolerance.
  const CGeBorderArray in = Borders({Line(0, 0, 1000, 0), Line(500, 20, 500, 1000)});
  EXPECT_EQ(Keys(Fast(in, 0, 50.0)), Keys(in));
}

TEST(BorderBreakerFast, GridPiecesAddUpAndDoNotDependOnOrder) {
  for (unsigned seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    const int rows = 6, columns = 7;
    const CGeBorderArray walls = GridWalls(rows, columns, seed);
    const CGeBorderArray pieces = Fast(walls, 0);
    EXPECT_EQ(pieces.GetSize(), rows * (columns + 1) + columns * (rows + 1));
    EXPECT_NEAR(TotalLength(pieces), TotalLength(walls), 1e-6);

    // Trimming drops exactly the two overshooting ends of every wall.
    const CGeBorderArray trimmed = Fast(walls, 1);
    EXPECT_EQ(trimmed.GetSize(), rows * (columns - 1) + columns * (rows - 1));

    EXPECT_EQ(Keys(Fast(Shuffled(walls, seed), 0)), Keys(pieces));
    EXPECT_EQ(Keys(Fast(Reversed(walls), 1)), Keys(trimmed));
  }
}

}  // namespace
