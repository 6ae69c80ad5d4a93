// Outlines drawn with a repeated vertex whose segment still carries a bulge: the segment has no circle,
// so it must count as the point it is and leave the boolean as it would be without it.

#include <cmath>

#include <gtest/gtest.h>

#include "XYBooleanTestSupport.h"

namespace {

using namespace xy_test;

TEST(XYBooleanPointArc, RepeatedVertexWithABulgeChangesNothing) {
  const KtDbPLine clean = Loop({{0, 0, 1.0}, {200, 0}, {200, 300}, {0, 300}});
  // The first vertex again, with a bulge on the segment of no length that starts at it.
  const KtDbPLine repeated = Loop({{0, 0, 1.0}, {200, 0, 0.5}, {200, 0}, {200, 300}, {0, 300}});
  const Shape other(Rect(100, 100, 400, 200));
  for (int op = 0; op < 4; ++op) {
    SCOPED_TRACE(op);
    Result expected;
    Result actual;
    ASSERT_TRUE(Boolean(Shape(clean), other, op, expected));
    ASSERT_TRUE(Boolean(Shape(repeated), other, op, actual));
    EXPECT_NEAR(actual.Area(), expected.Area(), 1e-6 * std::fabs(expected.Area()));
    EXPECT_EQ(actual.ArcCount(), expected.ArcCount());
  }
}

}  // namespace
