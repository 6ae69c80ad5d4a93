/*
 * Exercises the AreaOpr functions that join, subtract, project, stretch and compare edges, on
 * straight lines and on arcs of one fixed test circle. Arcs are described by a start angle and a
 * signed sweep in degrees, which the helpers turn into end points and a bulge. Most tests compare
 * with hand-worked results; one compares random arc subtractions with a bitmap that marks which
 * angles an arc covers. Several fill the output list first, to see whether a function appends to
 * it or leaves it alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <ktgeo/core/loop/AreaOpr.h>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * kPi;

// The centre is away from the origin, so a calculation that measured angles about the origin would
// give wrong results.
const OdGePoint3d kCentre(300.0, -200.0, 0.0);
constexpr double kRadius = 150.0;

OdGePoint3d OnCircle(double degrees) {
  // Angles need not be within 0 to 360, since cosine and sine wrap: 510 degrees gives the same
  // point as 150.
  const double a = degrees * kPi / 180.0;
  return {kCentre.x + kRadius * std::cos(a), kCentre.y + kRadius * std::sin(a), 0.0};
}

// The arc of the test circle from `from` degrees through the signed sweep `sweep` degrees.
CGeBorder Arc(double from, double sweep) {
  // The sign of the sweep carries over to the bulge, so a positive one runs counter-clockwise: 90
  // degrees gives tan(22.5°), about 0.414. The sweep must stay below a full turn, where the
  // tangent has no finite value and the end points coincide.
  return CGeBorder(OnCircle(from), OnCircle(from + sweep), std::tan(sweep * kPi / 180.0 / 4.0));
}

CGeBorder Line(double x0, double y0, double x1, double y1) {
  return CGeBorder({x0, y0, 0}, {x1, y1, 0}, 0.0);
}

bool Near(const OdGePoint3d& a, const OdGePoint3d& b, double tol = 1e-6) {
  return a.distanceTo(b) < tol;
}

// The angle of p about the test circle's centre in [0, 2pi).
double AngleOf(const OdGePoint3d& p) {
  const double a = std::atan2(p.y - kCentre.y, p.x - kCentre.x);
  return a < 0.0 ? a + kTwoPi : a;
}

// The counter-clockwise angular span [start, start + sweep) that an arc of the test circle covers.
void CounterClockwiseSpan(const CGeBorder& arc, double& start, double& sweep) {
  // Inverts the formula in Arc. A clockwise arc covers the same angles as its reverse, so its span
  // starts at its end point: Arc(90, -90) gives start 0 and a sweep of a quarter turn.
  sweep = 4.0 * std::atan(std::abs(arc.GetBulge()));
  start = AngleOf(arc.GetBulge() > 0.0 ? arc.GetPointBegin() : arc.GetPointEnd());
}

// Each bin is 0.1 degree wide, about 0.26 units along the test circle.
constexpr int kBins = 3600;

std::vector<char> Bitmap(const CGeBorder& arc) {
  double start = 0.0;
  double sweep = 0.0;
  CounterClockwiseSpan(arc, start, sweep);
  std::vector<char> bits(kBins, 0);
  for (int k = 0; k < kBins; ++k) {
    // Tests the middle of each bin, measured from the arc's start and wrapped to be non-negative,
    // so spans across angle zero need no special case. For Arc(300, 120), bin 100 lies at 10.05
    // degrees; its offset of -289.95 wraps to 70.05, which is below 120, so the bin is set.
    double offset = (k + 0.5) * kTwoPi / kBins - start;
    while (offset < 0.0)
      offset += kTwoPi;
    bits[k] = offset < sweep ? 1 : 0;
  }
  return bits;
}

// Whether bin k lies within `margin` radians of one of the angles.
bool NearAny(int k, const std::vector<double>& angles, double margin) {
  const double angle = (k + 0.5) * kTwoPi / kBins;
  for (double a : angles) {
    // The angles passed in may exceed a full turn, as they include start + sweep, hence the fmod.
    // The smaller of d and its complement is the distance the short way round: 350 degrees apart
    // counts as 10.
    double d = std::fmod(std::abs(angle - a), kTwoPi);
    if (std::min(d, kTwoPi - d) < margin) return true;
  }
  return false;
}

}  // namespace

TEST(AreaOprJoin, CanJoinEdgesThatContinueEachOther) {
  struct Case {
    const char* name;
    CGeBorder a;
    CGeBorder b;
    std::optional<CGeBorder> joined;  // none: they cannot be joined
  };
  const double bulge150 = std::tan(150.0 * kPi / 180.0 / 4.0);
  // The direction of the result is part of the expectation, and it is not always that of the first
  // edge. With a from 0 to 300 and b from 300 to 100, the joined edge runs from 300 to 0, as b
  // does. Arcs must stay short of a full turn together: 270 + 90 is already refused.
  const Case cases[] = {
      {"end to begin", Line(0, 0, 100, 0), Line(100, 0, 300, 0), Line(0, 0, 300, 0)},
      {"end to end", Line(0, 0, 100, 0), Line(300, 0, 100, 0), Line(0, 0, 300, 0)},
      {"begin to begin, running apart", Line(100, 0, 0, 0), Line(100, 0, 300, 0), Line(0, 0, 300, 0)},
      {"begin to begin, overlapping", Line(0, 0, 100, 0), Line(0, 0, 250, 0), Line(0, 0, 250, 0)},
      {"overlapping, slightly askew", Line(0, 0, 100, 0), Line(0, 0, 50, 0.001), Line(0, 0, 100, 0)},
      {"overlapping from the end", Line(0, 0, 300, 0), Line(300, 0, 100, 0), Line(300, 0, 0, 0)},
      {"arcs of one circle", Arc(0, 60), Arc(60, 90), CGeBorder(OnCircle(0), OnCircle(150), bulge150)},
      {"arcs of one circle, the second reversed", Arc(0, 60), Arc(150, -90),
       CGeBorder(OnCircle(0), OnCircle(150), bulge150)},
      {"clockwise arcs", Arc(150, -90), Arc(60, -60), CGeBorder(OnCircle(150), OnCircle(0), -bulge150)},
      {"arcs that overlap", Arc(0, 90), Arc(0, 60), std::nullopt},
      {"arcs that make more than a full turn", Arc(0, 270), Arc(270, 120), std::nullopt},
      {"arcs that make a full turn", Arc(0, 270), Arc(270, 90), std::nullopt},
      {"a line and an arc", Line(OnCircle(0).x, OnCircle(0).y, 0, 0), Arc(0, 60), std::nullopt},
      {"a zero-length line", Line(0, 0, 0, 0), Line(0, 0, 100, 0), std::nullopt},
      {"a bend", Line(0, 0, 100, 0), Line(100, 0, 100, 100), std::nullopt},
      {"a gap of 2", Line(0, 0, 100, 0), Line(102, 0, 200, 0), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CGeBorder out;
    const int result = AreaOpr::CanJoin(c.a, c.b, out);
    EXPECT_EQ(result, c.joined ? 1 : 0);
    // There is no joined edge to compare when none was expected or when CanJoin answered 0.
    if (!c.joined || !result) continue;
    EXPECT_TRUE(Near(out.GetPointBegin(), c.joined->GetPointBegin())) << out.ToCStr().GetString();
    EXPECT_TRUE(Near(out.GetPointEnd(), c.joined->GetPointEnd())) << out.ToCStr().GetString();
    EXPECT_NEAR(out.GetBulge(), c.joined->GetBulge(), 1e-12);
  }
}

TEST(AreaOprJoin, JoinBorderGrowsAnEdgeThroughAnyOrder) {
  CGeBorder start = Line(0, 0, 100, 0);
  start.SetAttachObj(1);
  CGeBorderArray rest;
  // The edges are out of order on purpose. Only the second one touches the start edge, which ends
  // at 100; the first fits after that, and the third last. A single pass through the list that
  // never looked back would miss the first.
  const double xs[][2] = {{200, 300}, {100, 200}, {300, 400}};
  for (int k = 0; k < 3; ++k) {
    CGeBorder e = Line(xs[k][0], 0, xs[k][1], 0);
    e.SetAttachObj(10 + k);
    rest.Add(e);
  }
  CGeBorder joined;
  CAttachIdArray ids;
  ASSERT_EQ(AreaOpr::JoinBorder(start, rest, joined, ids), 1);
  // Edges that were joined are removed from the list passed in.
  EXPECT_EQ(rest.GetSize(), 0);
  EXPECT_TRUE(Near(joined.GetPointBegin(), {0, 0, 0}));
  EXPECT_TRUE(Near(joined.GetPointEnd(), {400, 0, 0}));
  // The result carries the attached object of the edge joined last, while ids lists the start edge
  // and then the others in the order they were joined: 1, 11, 10, 12.
  EXPECT_EQ(joined.GetAttachObj(), 12u);
  EXPECT_EQ(std::vector<unsigned __int64>(ids.begin(), ids.end()),
            (std::vector<unsigned __int64>{1, 11, 10, 12}));

  CGeBorderArray alone;
  alone.Add(Line(0, 500, 100, 500));
  CGeBorder untouched = Line(1, 2, 3, 4);
  // With nothing to join, the answer is 0 and both the output edge and the list keep their
  // contents.
  EXPECT_EQ(AreaOpr::JoinBorder(start, alone, untouched, ids), 0);
  EXPECT_TRUE(Near(untouched.GetPointBegin(), {1, 2, 0}));
  EXPECT_EQ(alone.GetSize(), 1);

  CGeBorderArray in;
  in.Add(Line(0, 0, 100, 0));
  in.Add(Line(200, 0, 300, 0));
  in.Add(Line(100, 0, 200, 0));
  in.Add(Line(300, 0, 400, 0));
  in.Add(Line(0, 100, 0, 300));
  CGeBorderArray out;
  // The overload for a whole list appends: this edge stays at index 0, followed by the four
  // collinear edges merged into one from 0 to 400 and then by the vertical edge, which touches the
  // chain nowhere.
  out.Add(Line(-5, -5, -1, -1));
  AreaOpr::JoinBorder(in, out);
  ASSERT_EQ(out.GetSize(), 3);
  EXPECT_TRUE(Near(out[1].GetPointBegin(), {0, 0, 0}));
  EXPECT_TRUE(Near(out[1].GetPointEnd(), {400, 0, 0}));
  EXPECT_TRUE(Near(out[2].GetPointEnd(), {0, 300, 0}));
}

TEST(AreaOprJoin, SubtractingLines) {
  CGeBorder a = Line(0, 0, 400, 0);
  // The object and the tag must be found again on each piece that is left.
  a.SetAttachObj(9);
  a.SetTag1(4);
  struct Case {
    const char* name;
    CGeBorder b;
    int result;
    std::vector<std::pair<double, double>> pieces;  // x ranges left of a; empty with result 1: covered
  };
  // Pieces run in the direction of a even if the cutter is reversed. The tolerance passed below is
  // 1.0, so an overlap of 0.5 counts as none and answers 0.
  const Case cases[] = {
      {"a middle piece", Line(100, 0, 300, 0), 1, {{0, 100}, {300, 400}}},
      {"a middle piece, reversed", Line(300, 0, 100, 0), 1, {{0, 100}, {300, 400}}},
      {"the end", Line(200, 0, 600, 0), 1, {{0, 200}}},
      {"the begin", Line(150, 0, -100, 0), 1, {{150, 400}}},
      {"all of it", Line(-50, 0, 500, 0), 1, {}},
      {"exactly all of it", Line(0, 0, 400, 0), 1, {}},
      {"touching the end", Line(400, 0, 500, 0), 0, {}},
      {"overlapping by less than the tolerance", Line(-100, 0, 0.5, 0), 0, {}},
      {"parallel beside it", Line(100, 50, 300, 50), 0, {}},
      {"askew", Line(100, 0, 300, 10), 0, {}},
      {"an arc", CGeBorder({100, 0, 0}, {300, 0, 0}, 0.2), 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CGeBorderArray out;
    out.Add(Line(-9, -9, -8, -8));
    EXPECT_EQ(AreaOpr::Subtract(a, c.b, out, 1.0), c.result);
    if (c.result == 0) {
      // Answer 0 means that nothing was cut, and a itself is not added to the output either; a
      // caller that wants to keep a must add it.
      EXPECT_EQ(out.GetSize(), 1);
      continue;
    }
    if (c.pieces.empty()) {
      ASSERT_EQ(out.GetSize(), 2);
      // A fully covered edge answers 1 and appends a single null border, so a caller has to test
      // for null before using the pieces.
      EXPECT_TRUE(out[1].IsNull());
      continue;
    }
    ASSERT_EQ(out.GetSize(), static_cast<INT_PTR>(c.pieces.size()) + 1);
    for (size_t k = 0; k < c.pieces.size(); ++k) {
      const CGeBorder& piece = out[static_cast<INT_PTR>(k) + 1];
      EXPECT_TRUE(Near(piece.GetPointBegin(), {c.pieces[k].first, 0, 0}));
      EXPECT_TRUE(Near(piece.GetPointEnd(), {c.pieces[k].second, 0, 0}));
      EXPECT_EQ(piece.GetAttachObj(), 9u);
      EXPECT_EQ(piece.GetTag1(), 4);
    }
  }
}

TEST(AreaOprJoin, SubtractingArcsOfOneCircle) {
  struct Case {
    const char* name;
    CGeBorder a;
    CGeBorder b;
    std::vector<std::pair<double, double>> pieces;  // degrees, in a's own direction
  };
  // Results can be checked by adding sweeps and wrapping at 360. In the case across angle zero, a
  // runs from 300 to 420 and the cutter from 350 to 370, which leaves 300 to 350 and 370 to 420,
  // the latter written as 10 to 60.
  const Case cases[] = {
      {"the later part", Arc(0, 90), Arc(60, 60), {{0, 60}}},
      {"a middle piece of a long arc", Arc(0, 270), Arc(10, 30), {{0, 10}, {40, 270}}},
      {"a middle piece taken the other way", Arc(0, 270), Arc(40, -30), {{0, 10}, {40, 270}}},
      {"from a clockwise arc", Arc(90, -90), Arc(60, 60), {{60, 0}}},
      {"across angle zero", Arc(300, 120), Arc(350, 20), {{300, 350}, {10, 60}}},
      {"both ends, the long way round", Arc(0, 90), Arc(80, 200), {{0, 80}}},
      {"the begin, from across angle zero", Arc(0, 90), Arc(300, 100), {{40, 90}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CGeBorderArray out;
    ASSERT_EQ(AreaOpr::Subtract(c.a, c.b, out, 1.0), 1);
    ASSERT_EQ(out.GetSize(), static_cast<INT_PTR>(c.pieces.size()));
    for (size_t k = 0; k < c.pieces.size(); ++k) {
      const CGeBorder& piece = out[static_cast<INT_PTR>(k)];
      EXPECT_TRUE(Near(piece.GetPointBegin(), OnCircle(c.pieces[k].first)));
      EXPECT_TRUE(Near(piece.GetPointEnd(), OnCircle(c.pieces[k].second)));
      EXPECT_GT(piece.GetBulge() * c.a.GetBulge(), 0.0) << "pieces turn the way the arc does";
    }
  }
  CGeBorderArray out;
  EXPECT_EQ(AreaOpr::Subtract(Arc(0, 90), Arc(100, 60), out, 1.0), 0);
  EXPECT_EQ(AreaOpr::Subtract(Arc(0, 90), Arc(90, 60), out, 1.0), 0) << "touching end to end";
  // Same end points as Arc(0, 90) but a bulge of 0.3 instead of about 0.414, so the arc lies on a
  // larger circle.
  EXPECT_EQ(AreaOpr::Subtract(Arc(0, 90), CGeBorder(OnCircle(0), OnCircle(90), 0.3), out, 1.0), 0)
      << "another circle";
  EXPECT_EQ(out.GetSize(), 0);
  EXPECT_EQ(AreaOpr::Subtract(Arc(0, 90), Arc(-10, 200), out, 1.0), 1);
  ASSERT_EQ(out.GetSize(), 1);
  EXPECT_TRUE(out[0].IsNull());
}

// Compares Subtract with a count over angle bins for 400 random pairs of arcs. The fixed seed
// makes a failing trial repeatable, and the sweep limits of 10 to 340 degrees keep tiny arcs and
// near full circles out.
TEST(AreaOprJoin, SubtractedArcsMatchAnAngleBitmap) {
  std::mt19937 random(99);
  std::uniform_real_distribution<double> angle(0.0, 360.0);
  std::uniform_real_distribution<double> sweep(10.0, 340.0);
  int checked = 0;
  for (int trial = 0; trial < 400; ++trial) {
    const CGeBorder a = Arc(angle(random), random() % 2 ? sweep(random) : -sweep(random));
    const CGeBorder b = Arc(angle(random), random() % 2 ? sweep(random) : -sweep(random));
    SCOPED_TRACE(testing::Message() << "trial " << trial);
    const std::vector<char> inA = Bitmap(a);
    const std::vector<char> inB = Bitmap(b);
    int overlap = 0;
    for (int k = 0; k < kBins; ++k)
      overlap += inA[k] && inB[k];
    // Overlaps near the tolerance (1.0 along the arc) may go either way.
    const int toleranceBins = static_cast<int>(std::ceil(2.0 / kRadius / (kTwoPi / kBins)));
    if (overlap > 0 && overlap <= toleranceBins) continue;
    CGeBorderArray out;
    const int result = AreaOpr::Subtract(a, b, out, 1.0);
    if (overlap == 0) {
      EXPECT_EQ(result, 0);
      EXPECT_EQ(out.GetSize(), 0);
      continue;
    }
    ASSERT_EQ(result, 1);
    ++checked;
    std::vector<char> got(kBins, 0);
    double pieceLength = 0.0;
    for (const CGeBorder& piece : out) {
      // Stands for an arc that was covered completely; it has no circle or length to check, and
      // the bitmap stays empty as it should.
      if (piece.IsNull()) continue;
      OdGePoint3d centre;
      double radius = 0.0;
      ASSERT_EQ(piece.GetPointCent(centre), 1);
      piece.GetRadius(radius);
      EXPECT_TRUE(Near(centre, kCentre, 1e-6));
      EXPECT_NEAR(radius, kRadius, 1e-6);
      EXPECT_GT(piece.GetBulge() * a.GetBulge(), 0.0);
      const std::vector<char> bits = Bitmap(piece);
      for (int k = 0; k < kBins; ++k) {
        EXPECT_FALSE(got[k] && bits[k]) << "pieces overlap at bin " << k;
        got[k] = got[k] || bits[k];
      }
      pieceLength += piece.GetLength();
    }
    double s = 0.0;
    double w = 0.0;
    // Collects both ends of both arcs. Near them a bin may fall on either side, so bins within 2
    // units along the circle of an end are not compared.
    std::vector<double> ends;
    CounterClockwiseSpan(a, s, w);
    ends.push_back(s);
    ends.push_back(s + w);
    CounterClockwiseSpan(b, s, w);
    ends.push_back(s);
    ends.push_back(s + w);
    int remaining = 0;
    for (int k = 0; k < kBins; ++k) {
      const bool expected = inA[k] && !inB[k];
      // Counted before the skip below, so bins near the ends are part of the length too. Each one
      // stands for about 0.26 units, and the length check allows 2 units plus two bins, about 2.5.
      remaining += expected;
      if (NearAny(k, ends, 2.0 / kRadius)) continue;
      EXPECT_EQ(got[k] != 0, expected) << "bin " << k;
    }
    // Lengths add up: what is left plus what was taken is the arc.
    EXPECT_NEAR(pieceLength, remaining * kRadius * kTwoPi / kBins, 2.0 + 2.0 * kRadius * kTwoPi / kBins);
  }
  // Guards against a run in which nearly all trials are skipped or do not overlap.
  EXPECT_GT(checked, 100);
}

TEST(AreaOprJoin, SubtractingSeveralCuttersLeavesPiecesThatChain) {
  const CGeBorder a = Line(0, 0, 1000, 0);
  CGeBorderArray cutters;
  cutters.Add(Line(100, 0, 200, 0));
  // Overlaps the cutter before it and runs backwards. Together they take out 100 to 300, the third
  // takes everything from 900 on, and the fourth lies 100 units to the side and cuts nothing,
  // which leaves 0 to 100 and 300 to 900.
  cutters.Add(Line(300, 0, 150, 0));
  cutters.Add(Line(900, 0, 1100, 0));
  cutters.Add(Line(500, 100, 600, 100));
  CGeBorderArray out;
  EXPECT_EQ(AreaOpr::Subtract(a, cutters, out, 1.0), 1);
  ASSERT_EQ(out.GetSize(), 2);
  EXPECT_TRUE(Near(out[0].GetPointBegin(), {0, 0, 0}));
  EXPECT_TRUE(Near(out[0].GetPointEnd(), {100, 0, 0}));
  EXPECT_TRUE(Near(out[1].GetPointBegin(), {300, 0, 0}));
  EXPECT_TRUE(Near(out[1].GetPointEnd(), {900, 0, 0}));

  cutters.Add(Line(50, 0, 950, 0));
  cutters.Add(Line(-10, 0, 60, 0));
  CGeBorderArray nothing;
  EXPECT_EQ(AreaOpr::Subtract(a, cutters, nothing, 1.0), 1);
  // Nothing is left once the two added cutters cover 0 to 60 and 50 to 950. Here the list stays
  // empty, whereas the overload with a single cutter appends a null border.
  EXPECT_EQ(nothing.GetSize(), 0);

  // Arcs: the pieces left and the stretches cut away make up the arc.
  const CGeBorder arc = Arc(10, 300);
  CGeBorderArray arcCutters;
  arcCutters.Add(Arc(40, 30));
  arcCutters.Add(Arc(200, -50));
  CGeBorderArray arcPieces;
  AreaOpr::Subtract(arc, arcCutters, arcPieces, 1.0);
  ASSERT_EQ(arcPieces.GetSize(), 3);
  double total = 0.0;
  for (const CGeBorder& piece : arcPieces)
    total += piece.GetLength();
  // The second cutter, from 200 back to 150, is measured here as Arc(150, 50). In degrees, the
  // pieces 30 + 80 + 110 and the cuts 30 + 50 add up to the sweep of 300.
  EXPECT_NEAR(total + Arc(40, 30).GetLength() + Arc(150, 50).GetLength(), arc.GetLength(), 1e-6);
  EXPECT_TRUE(Near(arcPieces[0].GetPointBegin(), arc.GetPointBegin()));
  EXPECT_TRUE(Near(arcPieces[2].GetPointEnd(), arc.GetPointEnd()));
}

TEST(AreaOprJoin, ProjectionRunsInTheTargetsOwnDirection) {
  CGeBorder out;
  // The first edge is the target. With a last argument of 1 the projection may reach past the
  // target's ends, to -10 here; with 0, as below, it is clipped to the target, so 50 to 200
  // becomes 50 to 100.
  AreaOpr::ProjectBorder(Line(0, 0, 100, 0), Line(40, 5, -10, 5), out, 1);
  EXPECT_TRUE(Near(out.GetPointBegin(), {-10, 0, 0}));
  EXPECT_TRUE(Near(out.GetPointEnd(), {40, 0, 0}));
  AreaOpr::ProjectBorder(Line(0, 0, 100, 0), Line(200, 5, 50, 5), out, 0);
  EXPECT_TRUE(Near(out.GetPointBegin(), {50, 0, 0}));
  EXPECT_TRUE(Near(out.GetPointEnd(), {100, 0, 0}));

  struct Case {
    const char* name;
    CGeBorder b;
    double from;
    double sweep;
  };
  const Case cases[] = {
      {"beyond the end", Arc(60, 60), 60, 60},
      {"beyond the end, clockwise", Arc(120, -60), 60, 60},
      {"round through angle zero", Arc(300, 210), 300, 210},
      {"in the gap", Arc(100, 160), 100, 160},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AreaOpr::ProjectBorder(Arc(0, 90), c.b, out, 1);
    EXPECT_TRUE(Near(out.GetPointBegin(), OnCircle(c.from)));
    EXPECT_TRUE(Near(out.GetPointEnd(), OnCircle(c.from + c.sweep)));
    // End points alone cannot tell an arc from the rest of its circle, so the bulge is checked as
    // well. A sweep of 210 degrees needs tan(52.5°), about 1.30, and a value above 1 marks more
    // than a half circle.
    EXPECT_NEAR(out.GetBulge(), std::tan(c.sweep * kPi / 180.0 / 4.0), 1e-9);
  }
}

TEST(AreaOprJoin, StretchingCarriersAndParallels) {
  CGeBorder b = Line(0, 0, 90, 0);
  const CGeBorder ref = Line(100, -50, 100, 100);
  // Asking for both sides answers 0 and leaves b as it was, since the next call can still stretch
  // its end from 90 to 100.
  EXPECT_EQ(AreaOpr::FlexToUnIntersect(ref, b, CGeBorder::SIDE_BOTH, 1.0), 0);
  EXPECT_EQ(AreaOpr::FlexToUnIntersect(ref, b, CGeBorder::SIDE_END, 1.0), 1);
  EXPECT_TRUE(Near(b.GetPointEnd(), {100, 0, 0}));
  EXPECT_EQ(AreaOpr::FlexToUnIntersect(ref, b, CGeBorder::SIDE_END, 1.0), 0) << "already on it";
  // The edge would meet the reference at (100, 0), 50 units from both of its ends. The first
  // reference has its ends 50 and 100 units away, so there one is clearly nearer.
  CGeBorder level = Line(0, 0, 90, 0);
  EXPECT_EQ(AreaOpr::FlexToUnIntersect(Line(100, -50, 100, 50), level, CGeBorder::SIDE_END, 1.0), 0)
      << "both ends of the reference equally near";
  // An arc is stretched along its own circle: the reference starts at the 90 degree point, so the
  // end moves there from 60.
  CGeBorder arc = Arc(0, 60);
  EXPECT_EQ(
      AreaOpr::FlexToUnIntersect(Line(OnCircle(90).x, OnCircle(90).y, 0, 0), arc, CGeBorder::SIDE_END, 1.0),
      1);
  EXPECT_TRUE(Near(arc.GetPointEnd(), OnCircle(90), 1e-6));

  EXPECT_EQ(AreaOpr::IsOnSameLine(Line(0, 0, 100, 0), Line(200, 0.5, 300, 0), 1.0), 1);
  EXPECT_EQ(AreaOpr::IsOnSameLine(Line(0, 0, 100, 0), Line(200, 5, 300, 5), 1.0), 0);
  // Arcs count as being on the same line when they share a circle, even if they do not touch; a
  // line and an arc do not.
  EXPECT_EQ(AreaOpr::IsOnSameLine(Arc(0, 60), Arc(200, 30), 1.0), 1);
  EXPECT_EQ(AreaOpr::IsOnSameLine(Arc(0, 60), Line(0, 0, 100, 0), 1.0), 0);

  // A quarter arc of radius 100 about the centre of the test circle, whose radius is 150; arcs are
  // parallel when they share a centre, whatever their radii.
  const CGeBorder inner(OdGePoint3d(kCentre.x + 100, kCentre.y, 0),
                        OdGePoint3d(kCentre.x, kCentre.y + 100, 0), std::tan(kPi / 8.0));
  EXPECT_EQ(AreaOpr::IsParallelTo(Arc(0, 90), inner, 0.001, 1.0), 1) << "concentric";
  EXPECT_EQ(AreaOpr::IsParallelTo(Arc(0, 90), Arc(180, 60), 0.001, 1.0), 1) << "one circle";
  EXPECT_EQ(AreaOpr::IsParallelTo(Arc(0, 90), CGeBorder({1000, 1000, 0}, {1100, 1000, 0}, 0.5), 0.001, 1.0),
            0)
      << "another centre";
  // The second line runs the opposite way and is still parallel.
  EXPECT_EQ(AreaOpr::IsParallelTo(Line(0, 0, 100, 0), Line(0, 50, -100, 50), 0.001, 1.0), 1);
}
