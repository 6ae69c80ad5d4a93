/*
 * Checks that copying or assigning a polygon duplicates its holes, by comparing addresses and
 * areas and counting registrations.
 */
#include <gtest/gtest.h>

#include <ktgeo/core/pline/KtPoly.h>

#include "XYBooleanTestSupport.h"

namespace {

using namespace xy_test;

TEST(BooleanDbPoly, CopiesOwnTheirHoles) {
  MemoryBalance balance;
  {
    Shape plate(Rect(0, 0, 1000, 1000));
    plate.Hole(Circle(300, 300, 100)).Hole(Rect(600, 600, 700, 700));
    BooleanDbPoly copy(plate.Get());
    ASSERT_EQ(copy.holes.GetSize(), 2);
    EXPECT_NE(copy.holes[0], plate.Get().holes[0]);
    EXPECT_NEAR(AreaOf(*copy.holes[0]), AreaOf(*plate.Get().holes[0]), 1e-9);
    EXPECT_NEAR(AreaOf(copy.outer), 1e6, 1e-9);

    BooleanDbPoly assigned;
    // Gives the target a hole of its own first, so the assignment has to release it; a forgotten
    // one would still be counted at the end.
    assigned.holes.Add(KtPoly::CreatePolyline());
    assigned = copy;
    ASSERT_EQ(assigned.holes.GetSize(), 2);
    EXPECT_NE(assigned.holes[1], copy.holes[1]);
    const BooleanDbPoly& self = assigned;
    assigned = self;
    ASSERT_EQ(assigned.holes.GetSize(), 2);
    EXPECT_NEAR(AreaOf(*assigned.holes[1]), 10000.0, 1e-9);
  }
  EXPECT_EQ(balance.Live(), 0);
}

}  // namespace
