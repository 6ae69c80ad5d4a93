/*
 * Checks how two closed outlines are classified against each other: apart, touching, overlapping
 * or contained. Outlines are built as point loops or circles, turned into polylines and passed by
 * address to one stateless-looking call whose answer depends on the order of its arguments. The
 * same pairs are repeated with other start points, directions and positions, which must not change
 * the answer.
 */
#include <gtest/gtest.h>

#include <vector>

#include <ktgeo/area/AreaAnalyseOpr.h>
#include <ktgeo/core/pline/KtDbPLine.h>

#include "boolean/FaceBooleanTestSupport.h"

using namespace facetest;

namespace {

// Takes the loop by value, so the caller's table row stays unshifted for the next variant.
Loop Moved(Loop loop, double dx, double dy) {
  for (Plan& p : loop) {
    p.x += dx;
    p.y += dy;
  }
  return loop;
}

}  // namespace

TEST(AreaRelation, TellsApartOverlapTouchAndContain) {
  const struct {
    const char* name;
    Loop a;
    Loop b;
    // The expected value is read from the first outline's view: lying within the second is
    // kContain, enclosing it is kOverlap. Identical outlines count as contained.
    int relation;
  } rows[] = {
      {"apart", Rect(0, 0, 1000, 1000), Rect(3000, 0, 4000, 1000), CAreaAnalyseOpr::kApart},
      {"sharing a side", Rect(0, 0, 1000, 1000), Rect(1000, 0, 2000, 1000), CAreaAnalyseOpr::kTouch},
      {"sharing part of a side", Rect(0, 0, 1000, 1000), Rect(1000, 400, 1600, 1600),
       CAreaAnalyseOpr::kTouch},
      {"overlapping by half", Rect(0, 0, 1000, 1000), Rect(500, 0, 1500, 1000), CAreaAnalyseOpr::kOverlap},
      {"crossing", Rect(0, 400, 1000, 600), Rect(400, 0, 600, 1000), CAreaAnalyseOpr::kOverlap},
      {"first within second", Rect(400, 400, 600, 600), Rect(0, 0, 1000, 1000), CAreaAnalyseOpr::kContain},
      {"second within first", Rect(0, 0, 1000, 1000), Rect(400, 400, 600, 600), CAreaAnalyseOpr::kOverlap},
      {"the same outline", Rect(0, 0, 1000, 1000), Rect(0, 0, 1000, 1000), CAreaAnalyseOpr::kContain},
      // Below the area tolerance of 1.0 an overlap reads as touching.
      {"overlap of area 0.5", Rect(0, 0, 10, 10), Rect(9.95, 0, 19.95, 10), CAreaAnalyseOpr::kTouch},
      {"overlap of area 2", Rect(0, 0, 10, 10), Rect(9.8, 0, 19.8, 10), CAreaAnalyseOpr::kOverlap},
  };
  const CAreaAnalyseOpr facade;
  for (const auto& row : rows) {
    for (int variant = 0; variant < 3; ++variant) {
      SCOPED_TRACE(testing::Message() << row.name << ", variant " << variant);
      Loop a = row.a;
      Loop b = row.b;
      if (variant == 1) {
        // Reverses the first outline and shifts the start point of both, so the answer may depend
        // neither on direction nor on the first vertex.
        a = Reversed(Rotated(a, 1));
        b = Rotated(b, 2);
      } else if (variant == 2) {
        // Both outlines get the same shift, which leaves their relation as it was.
        a = Moved(a, 25000, -7000);
        b = Moved(b, 25000, -7000);
      }
      const KtDbPLine first = Polyline(a);
      const KtDbPLine second = Polyline(b);
      EXPECT_EQ(facade.BooleanGetAreaReleation(&first, &second), row.relation);
    }
  }
}

TEST(AreaRelation, ArcsCountWhole) {
  const CAreaAnalyseOpr facade;
  const KtDbPLine circle = Circle(500, 500, 400);
  const KtDbPLine square = Polyline(Rect(0, 0, 1000, 1000));
  const KtDbPLine across = Circle(1000, 500, 300);
  const KtDbPLine far = Polyline(Rect(5000, 0, 6000, 1000));
  // The circle spans 100 to 900 in x and y and so fits in the square. With the arguments swapped
  // the answer is kOverlap.
  EXPECT_EQ(facade.BooleanGetAreaReleation(&circle, &square), CAreaAnalyseOpr::kContain);
  EXPECT_EQ(facade.BooleanGetAreaReleation(&square, &circle), CAreaAnalyseOpr::kOverlap);
  // This circle is centred on the square's right side, so half of it lies outside.
  EXPECT_EQ(facade.BooleanGetAreaReleation(&across, &square), CAreaAnalyseOpr::kOverlap);
  EXPECT_EQ(facade.BooleanGetAreaReleation(&circle, &far), CAreaAnalyseOpr::kApart);
  // A null outline is accepted and reported as apart.
  EXPECT_EQ(facade.BooleanGetAreaReleation(&circle, nullptr), CAreaAnalyseOpr::kApart);
}

TEST(AreaRelation, LeavesNothingRegistered) {
  MemoryBalance memory;
  {
    const CAreaAnalyseOpr facade;
    const KtDbPLine a = Polyline(Rect(0, 0, 1000, 1000));
    const KtDbPLine b = Circle(1000, 500, 300);
    EXPECT_EQ(facade.BooleanGetAreaReleation(&a, &b), CAreaAnalyseOpr::kOverlap);
  }
  // Read after the inner block, when the outlines and the facade have been destroyed.
  EXPECT_EQ(memory.Live(), 0);
}
