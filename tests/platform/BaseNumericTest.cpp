/*
 * Runs tables of numbers through tolerance comparisons, range tests, a corner calculation, integer
 * narrowing and numbered clocks. The cases sit mostly on or just beside a limit, where an
 * inclusive test differs from a strict one. The corner results are not compared with stored values
 * but put back into the geometry that defines them. The clocks keep their totals by id between
 * calls, so that test works with differences.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <stdexcept>

#include <ktgeo/platform/base/KtCast.h>
#include <ktgeo/platform/base/KtCommon.h>
#include <ktgeo/platform/base/KtMfcFun.h>
#include <ktgeo/platform/base/Trigon.h>

namespace {

struct CompareCase {
  const char* name;
  double a;
  double b;
  double tol;
  int expected;
};

TEST(BaseNumeric, CompareDblAnswersExactlyMinusOneZeroOrOne) {
  // The tolerance is inclusive: 1.0 and 1.5 with 0.5 count as equal, and both values and their
  // difference are exact in binary, so rounding cannot blur the case. 101 against 100 with 0.5
  // differs by 1 and gives 1.
  const CompareCase cases[] = {
      {"equal", 5.0, 5.0, 0.0, 0},
      {"inside tol", 100.0, 100.4, 0.5, 0},
      {"at tol", 1.0, 1.5, 0.5, 0},
      {"beyond tol below", 100.0, 101.0, 0.5, -1},
      {"beyond tol above", 101.0, 100.0, 0.5, 1},
      {"large values", 1e6 + 0.25, 1e6, 0.1, 1},
      {"zero tol keeps sign", -1e-300, 0.0, 0.0, -1},
      {"infinite", std::numeric_limits<double>::infinity(), 1e308, 1.0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ktcommon::CompareDbl(c.a, c.b, c.tol), c.expected);
    EXPECT_EQ(KtMfc::Fun::CompareDbl(c.a, c.b, c.tol), c.expected);
    // Swapping the operands mirrors the answer.
    EXPECT_EQ(ktcommon::CompareDbl(c.b, c.a, c.tol), -c.expected);
  }
}

TEST(BaseNumeric, TwoValueCompareUsesOneMillionth) {
  EXPECT_EQ(ktcommon::GetTolNum(), 1e-6);
  // The probes stay a tenth to either side of the limit, since 1.0 + 1e-6 is rounded when stored
  // and would not be a dependable boundary.
  EXPECT_EQ(ktcommon::CompareDbl(1.0, 1.0 + 0.9e-6), 0);
  EXPECT_EQ(ktcommon::CompareDbl(1.0, 1.0 + 1.1e-6), -1);
  EXPECT_EQ(ktcommon::CompareDbl(1.0 + 1.1e-6, 1.0), 1);
  EXPECT_EQ(ktcommon::CompareDbl(0.0, -0.0), 0);
}

TEST(BaseNumeric, IsZeroAndGetAbs) {
  EXPECT_EQ(ktcommon::IsZero(0.087, 0.087), 1);
  // The magnitude is what counts: -0.0871 lies below the tolerance as a signed number, yet it is
  // not zero.
  EXPECT_EQ(ktcommon::IsZero(-0.0871, 0.087), 0);
  EXPECT_EQ(ktcommon::IsZero(5e-7), 1);
  EXPECT_EQ(ktcommon::IsZero(2e-6), 0);
  EXPECT_EQ(ktcommon::GetAbs(-2.5), 2.5);
  EXPECT_EQ(ktcommon::GetAbs(2.5), 2.5);
}

// The ends of a range may come in either order. Touching allows a gap up to and including tol,
// while overlapping needs a common stretch longer than tol.
struct RangeCase {
  const char* name;
  double min1, max1, min2, max2, tol;
  int touch;    // kRangeTouch
  int overlap;  // kRangeOverlap
};

TEST(BaseNumeric, IsRangeInsectModes) {
  // With tol 1, the ranges 0..100 and 99.5..200 share 0.5 and only touch; starting the second at
  // 98 makes the shared part 2, which overlaps. A range of zero width shares a length of 0, so it
  // never overlaps here, even in the middle of the other.
  const RangeCase cases[] = {
      {"overlapping", 0, 100, 50, 150, 1.0, 1, 1},
      {"nested", 0, 100, 20, 30, 1.0, 1, 1},
      {"touching", 0, 100, 100, 200, 0.0, 1, 0},
      {"gap within tol", 0, 100, 100.5, 200, 1.0, 1, 0},
      {"gap exactly tol", 0, 100, 101, 200, 1.0, 1, 0},
      {"gap beyond tol", 0, 100, 101.5, 200, 1.0, 0, 0},
      {"first unordered", 100, 0, 50, 150, 0.0, 1, 1},
      {"both unordered", 100, 0, 150, 50, 0.0, 1, 1},
      {"unordered apart", 100, 0, 300, 200, 1.0, 0, 0},
      {"zero width inside", 50, 50, 0, 100, 0.0, 1, 0},
      {"zero width at the end", 100, 100, 0, 100, 0.0, 1, 0},
      {"both zero width, same", 7, 7, 7, 7, 0.0, 1, 0},
      {"zero width near", 7, 7, 7.5, 7.5, 1.0, 1, 0},
      {"common stretch shorter than tol", 0, 100, 99.5, 200, 1.0, 1, 0},
      {"common stretch longer than tol", 0, 100, 98, 200, 1.0, 1, 1},
      {"around 1e6", 1e6, 1e6 + 100, 1e6 + 100.5, 1e6 + 200, 1.0, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ktcommon::IsRangeInsect(c.min1, c.max1, c.min2, c.max2, ktcommon::kRangeTouch, c.tol), c.touch);
    EXPECT_EQ(ktcommon::IsRangeInsect(c.min1, c.max1, c.min2, c.max2, ktcommon::kRangeOverlap, c.tol),
              c.overlap);
    // The test is symmetric in the two ranges.
    EXPECT_EQ(ktcommon::IsRangeInsect(c.min2, c.max2, c.min1, c.max1, ktcommon::kRangeTouch, c.tol), c.touch);
  }
}

TEST(BaseNumeric, DistToAngPtFindsThePointAtBothOffsets) {
  const double angles[] = {std::numbers::pi / 2, std::numbers::pi / 3, 2.5, 0.2, 3.0};
  // Unequal, zero and negative offsets are included, so swapped offsets or a lost sign cannot
  // pass; a negative first offset puts the corner on the other side of line A.
  const double offsets[][2] = {{100, 100}, {100, 250}, {0, 120}, {-80, 300}};
  for (double angle : angles) {
    for (const auto& offset : offsets) {
      double alongA = 0, alongB = 0;
      ASSERT_TRUE(Trigon::GetDistToAngPt(angle, offset[0], offset[1], alongA, alongB));
      // A runs along +x and B at `angle`; the corner lies offsetA from A on B's side.
      const double px = alongA, py = offset[0];
      // Unit vector along B, so the products below are true lengths.
      const double bx = std::cos(angle), by = std::sin(angle);
      // A cross product gives the distance from B, and the dot product further down gives the
      // position along B. For a right angle with offsets 100 and 250 the vector is (0, 1), so
      // alongA must be 250 and alongB 100.
      const double distanceTowardsA = by * px - bx * py;  // from line B, positive on A's side
      EXPECT_NEAR(distanceTowardsA, offset[1], 1e-9) << angle;
      EXPECT_NEAR(px * bx + py * by, alongB, 1e-9) << angle;
    }
  }
  // A right angle with equal offsets: the corner lies at the offset along both lines.
  double alongA = 0, alongB = 0;
  Trigon::GetDistToAngPt(std::numbers::pi / 2, 100, 100, alongA, alongB);
  EXPECT_NEAR(alongA, 100, 1e-9);
  EXPECT_NEAR(alongB, 100, 1e-9);
}

TEST(BaseNumeric, DistToAngPtRefusesParallelLines) {
  // std::numbers::pi is a rounded value whose sine is about 1.2e-16, so a check for a sine of
  // exactly 0 would not refuse it.
  for (double angle : {0.0, std::numbers::pi, 2 * std::numbers::pi}) {
    // Starting at 5 makes it visible that a refused call sets both results to 0.
    double alongA = 5, alongB = 5;
    EXPECT_FALSE(Trigon::GetDistToAngPt(angle, 100, 100, alongA, alongB)) << angle;
    EXPECT_EQ(alongA, 0);
    EXPECT_EQ(alongB, 0);
  }
}

TEST(BaseNumeric, ToIntNarrowsOnlyWhatFits) {
  EXPECT_EQ(KtCast::ToInt(std::int64_t{-5}), -5);
  EXPECT_EQ(KtCast::ToInt(std::uint64_t{2147483647}), 2147483647);
  EXPECT_EQ(KtCast::ToInt(std::uint32_t{7}), 7);
  EXPECT_EQ(KtCast::ToInt(std::size_t{12}), 12);
  // The lowest int is written as a subtraction because 2147483648 does not fit an int literal, and
  // the minus sign is applied only afterwards.
  EXPECT_EQ(KtCast::ToInt(std::int64_t{-2147483647 - 1}), -2147483647 - 1);
  EXPECT_THROW(KtCast::ToInt(std::uint64_t{2147483648u}), std::out_of_range);
  // A plain cast would turn this value into a negative int; the range check has to catch it before
  // the conversion.
  EXPECT_THROW(KtCast::ToInt(std::uint32_t{0x80000000u}), std::out_of_range);
  EXPECT_THROW(KtCast::ToInt(std::int64_t{-2147483649LL}), std::out_of_range);
}

TEST(BaseNumeric, NumberedClocksAccumulateOnlyBetweenBeginAndEnd) {
  constexpr int kId = 40;
  // The total for an id may already hold time from earlier use, so later checks compare with this
  // reading and not with 0.
  const double before = ktcommon::GetClockSeconds(kId);
  ktcommon::EndClock(kId);  // not running: adds nothing
  EXPECT_EQ(ktcommon::GetClockSeconds(kId), before);
  ktcommon::BeginClock(kId);
  // volatile forces the stores to happen, so the loop cannot be optimised away and the strict
  // comparison below has time to measure.
  volatile double sink = 0;
  for (int i = 0; i < 100000; ++i)
    sink = sink + std::sqrt(static_cast<double>(i));
  ktcommon::EndClock(kId);
  const double after = ktcommon::GetClockSeconds(kId);
  EXPECT_GT(after, before);
  ktcommon::EndClock(kId);
  EXPECT_EQ(ktcommon::GetClockSeconds(kId), after);
  // Unknown ids are ignored.
  ktcommon::BeginClock(-1);
  // Valid ids end at kClockCount - 1, so the count itself is the first one outside.
  ktcommon::EndClock(ktcommon::kClockCount);
  EXPECT_EQ(ktcommon::GetClockSeconds(ktcommon::kClockCount), 0.0);
}

}  // namespace
