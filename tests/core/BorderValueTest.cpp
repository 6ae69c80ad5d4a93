/*
 * Treats CGeBorder as a plain value: defaults, resetting, copying, equality, the curves it hands
 * out and its debug text. Two pieces of global state run through the tests. The memory manager's
 * registrations, watched by an observer, show when an edge creates or drops its cached curve, and
 * the shared tolerance decides which edges count as null, so a test that changes it has to put it
 * back.
 */
#include <ktgeo/core/border/CGeBorder.h>
#include <ktgeo/platform/base/CKTMemoryManager.h>
#include <ktgeo/platform/frame/CArray.h>
#include <ktgeo/platform/kit/OdGeCircArc2d.h>
#include <ktgeo/platform/kit/OdGeCircArc3d.h>
#include <ktgeo/platform/kit/OdGeCurve2d.h>
#include <ktgeo/platform/kit/OdGeCurve3d.h>
#include <ktgeo/platform/kit/OdGeLineSeg2d.h>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <stdexcept>
#include <string>

namespace {

/// Counts the memory manager's registrations that are still open, by pointer and unit.
class OpenRegistrations : public CKTMemoryObserver {
 public:
  void OnAddMemoryInfo(const void* pointer, const char* unit, int) override { ++m_open[{pointer, unit}]; }
  void OnRemoveMemoryInfo(const void* pointer, const char* unit, int) override {
    // A removal with no matching entry leaves -1 in the map, which lowers Count() instead of
    // passing unnoticed.
    if (--m_open[{pointer, unit}] == 0) m_open.erase({pointer, unit});
  }
  int Count() const {
    int total = 0;
    for (const auto& [key, count] : m_open)
      total += count;
    return total;
  }

 private:
  std::map<std::pair<const void*, std::string>, int> m_open;
};

const OdGePoint3d kA(100, 200, 0);
const OdGePoint3d kB(400, 600, 0);

TEST(BorderValue, DefaultEdgeIsNull) {
  const CGeBorder border;
  EXPECT_EQ(border.IsNull(), 1);
  EXPECT_EQ(border.IsArc(), 0);
  EXPECT_EQ(border.GetAttachObj(), 0u);
  EXPECT_EQ(border.IsMidLine(), 1);
  EXPECT_EQ(border.GetTag1(), 0);
  EXPECT_EQ(border.GetTag2(), 0);
  const OdGeExtents3d box = border.getGeomExtents();
  EXPECT_EQ(box.minPoint().x, 0.0);
  EXPECT_EQ(box.maxPoint().y, 0.0);
  const CGeBorder made(kA, kB, 0.5);
  EXPECT_EQ(made.IsMidLine(), 1);
  EXPECT_EQ(made.GetAttachObj(), 0u);
  EXPECT_EQ(made.GetBulge(), 0.5);
}

TEST(BorderValue, SetNullKeepsTheAttachObject) {
  CGeBorder border(kA, kB, 0.3);
  border.SetAttachObj(7);
  border.SetTag1(3);
  border.SetTag2(4);
  border.SetIsMidLine(0);
  border.SetNull();
  EXPECT_EQ(border.GetAttachObj(), 7u);
  EXPECT_EQ(border.GetTag1(), 0);
  EXPECT_EQ(border.GetTag2(), 0);
  EXPECT_EQ(border.IsMidLine(), 1);
  EXPECT_EQ(border.GetBulge(), 0.0);
  EXPECT_EQ(border.IsNull(), 1);
}

TEST(BorderValue, CopiesCarryTheValue) {
  CGeBorder border(kA, kB, -0.7);
  border.SetAttachObj(0xFFFFFFFF12345678ull);
  border.SetTag1(5);
  border.SetTag2(6);
  border.SetIsMidLine(0);
  CGeBorder assigned;
  assigned = border;
  CGeBorderArray list;
  list.Add(border);
  // The argument refers into the array that is growing, so Add has to cope with its storage moving
  // before the copy is made.
  list.Add(list[0]);
  for (const CGeBorder* copy : {&assigned, &list[0], &list[1]}) {
    EXPECT_EQ(copy->GetAttachObj(), 0xFFFFFFFF12345678ull);
    EXPECT_EQ(copy->GetTag1(), 5);
    EXPECT_EQ(copy->GetTag2(), 6);
    EXPECT_EQ(copy->IsMidLine(), 0);
    EXPECT_EQ(copy->GetBulge(), -0.7);
    EXPECT_EQ(copy->IsEqual(border, 1e-9), 1);
  }
  CGeBorder other(kB, kA, 0.0);
  other.CloneProp(border);
  EXPECT_EQ(other.GetAttachObj(), 0xFFFFFFFF12345678ull);
  EXPECT_EQ(other.GetTag2(), 6);
  EXPECT_EQ(other.GetBulge(), 0.0);
  // Assigning an edge to itself keeps it.
  CGeBorder& alias = assigned;
  assigned = alias;
  EXPECT_EQ(assigned.IsEqual(border, 1e-9), 1);
  EXPECT_EQ(assigned.GetTag1(), 5);
}

TEST(BorderValue, EqualityInEitherDirection) {
  const CGeBorder arc(kA, kB, 0.4);
  struct Case {
    const char* name;
    CGeBorder other;
    bool equal;
  };
  // Swapping the ends and negating the bulge describes the same curve; swapping alone makes it bow
  // to the other side. Offsets must stay below the tolerance of 1.0, so 0.9 passes and 1.0 fails.
  // The bulge is held to a tighter limit, since 0.40 against 0.41 already differs.
  const Case cases[] = {
      {"same", CGeBorder(kA, kB, 0.4), true},
      {"reversed", CGeBorder(kB, kA, -0.4), true},
      {"swapped ends, same bulge", CGeBorder(kB, kA, 0.4), false},
      {"ends 0.9 off in x", CGeBorder(kA + OdGeVector3d(0.9, 0, 0), kB + OdGeVector3d(-0.9, 0, 0), 0.4),
       true},
      {"an end 1.0 off in x", CGeBorder(kA + OdGeVector3d(1.0, 0, 0), kB, 0.4), false},
      {"ends 2.0 off in z", CGeBorder(kA + OdGeVector3d(0, 0, 2.0), kB + OdGeVector3d(0, 0, 2.0), 0.4),
       false},
      {"other bulge", CGeBorder(kA, kB, 0.41), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(arc == c.other, c.equal);
    EXPECT_EQ(c.other == arc, c.equal);
    EXPECT_EQ(arc.IsEqual(c.other, 1.0), c.equal ? 1 : 0);
  }
}

TEST(BorderValue, CurvesOfAClockwiseArcRunFromItsEnd) {
  // A clockwise quarter about (100, 100).
  const CGeBorder arc(OdGePoint3d(100, 0, 0), OdGePoint3d(0, 100, 0), -std::tan(std::numbers::pi / 8.0));
  {
    // The curve runs counter-clockwise, so a clockwise edge from (100, 0) to (0, 100) comes back
    // starting at (0, 100).
    OdGeCurve2d* curve = arc.CreateGeCurve2D();
    ASSERT_EQ(curve->type(), OdGe::kCircArc2d);
    const auto* arc2d = static_cast<const OdGeCircArc2d*>(curve);
    EXPECT_NEAR(arc2d->startPoint().x, 0.0, 1e-9);
    EXPECT_NEAR(arc2d->startPoint().y, 100.0, 1e-9);
    EXPECT_NEAR(arc2d->endPoint().x, 100.0, 1e-9);
    EXPECT_NEAR(arc2d->center().x, 100.0, 1e-9);
    EXPECT_NEAR(arc2d->center().y, 100.0, 1e-9);
    EXPECT_FALSE(arc2d->isClockWise());
    // The caller owns the curve and closes its registration, under the same pointer and unit,
    // before deleting it; the 3D curve and the clone below follow the same order.
    CKTMemoryManager::Instance()->RemoveMemoryInfo(curve, "GeBorder", __LINE__);
    delete curve;
  }
  OdGeCurve3d* curve3d = arc.CreateGeCurve3D();
  ASSERT_EQ(curve3d->type(), OdGe::kCircArc3d);
  const auto* arc3d = static_cast<const OdGeCircArc3d*>(curve3d);
  EXPECT_NEAR(arc3d->radius(), 100.0, 1e-9);
  EXPECT_NEAR(arc3d->center().x, 100.0, 1e-9);
  CKTMemoryManager::Instance()->RemoveMemoryInfo(curve3d, "GeBorder", __LINE__);
  delete curve3d;
  CGeBorder* clone = arc.Clone();
  EXPECT_EQ(clone->IsEqual(arc, 1e-12), 1);
  CKTMemoryManager::Instance()->RemoveMemoryInfo(clone, "GeBorder", __LINE__);
  delete clone;
  // A line's curve is a segment.
  OdGeCurve2d* segment = CGeBorder(kA, kB, 0.0).CreateGeCurve2D();
  EXPECT_EQ(segment->type(), OdGe::kLineSeg2d);
  CKTMemoryManager::Instance()->RemoveMemoryInfo(segment, "GeBorder", __LINE__);
  delete segment;
}

TEST(BorderValue, CachesAreDroppedByChangesAndNeverShared) {
  OpenRegistrations open;
  {
    // Declared before the edges and the list, so it is destroyed after them and still sees their
    // registrations being closed.
    const CKTMemoryObserverScope scope(&open);
    CGeBorder arc(OdGePoint3d(100, 0, 0), OdGePoint3d(-100, 0, 0), 1.0);
    EXPECT_EQ(arc.IsPtOn(OdGePoint3d(0, 100, 0), 0.5), 1);  // fills the curve cache
    EXPECT_NEAR(arc.getGeomExtents().maxPoint().y, 100.0, 1e-9);
    EXPECT_EQ(open.Count(), 1);
    {
      CGeBorder copy(arc);
      CGeBorder assigned;
      assigned = arc;
      EXPECT_EQ(copy.IsPtOn(OdGePoint3d(0, 100, 0), 0.5), 1);
      EXPECT_EQ(assigned.IsPtOn(OdGePoint3d(0, 100, 0), 0.5), 1);
      // One cached curve each for arc, copy and assigned: a shared cache would leave the count
      // lower and could be freed twice at the end of the block.
      EXPECT_EQ(open.Count(), 3);
    }
    EXPECT_EQ(open.Count(), 1);
    // Property setters and flattening keep the caches; the geometry setters drop them.
    arc.SetTag1(9);
    arc.SetPT2Zero();
    EXPECT_EQ(open.Count(), 1);
    // The bulge stays 1.0 while the chord changes, so both the cached curve and the cached box are
    // out of date.
    arc.SetPointEnd(OdGePoint3d(0, 100, 0));
    EXPECT_EQ(open.Count(), 0);
    // Now the half circle on the chord (100, 0)-(0, 100), about (50, 50).
    const OdGeExtents3d box = arc.getGeomExtents();
    // Centre (50, 50) and radius 50 * sqrt(2) reach 120.7 to the right and upwards. On the other
    // sides the arc stops at its own ends, so the minimum is 0; the old box would still give -100
    // for x.
    const double reach = 50.0 + 50.0 * std::sqrt(2.0);
    EXPECT_NEAR(box.minPoint().x, 0.0, 1e-9);
    EXPECT_NEAR(box.minPoint().y, 0.0, 1e-9);
    EXPECT_NEAR(box.maxPoint().x, reach, 1e-9);
    EXPECT_NEAR(box.maxPoint().y, reach, 1e-9);
    CGeBorderArray list;
    for (int i = 0; i < 50; ++i) {
      list.Add(arc);
      // The result is ignored; the call only fills this element's cache, so that growing, removing
      // and inserting work on elements that own a curve.
      list[i].IsPtOn(OdGePoint3d(0, 0, 0), 1.0);
    }
    list.RemoveAt(3);
    list.InsertAt(0, arc);
  }
  EXPECT_EQ(open.Count(), 0);
}

TEST(BorderValue, ToleranceGuardRestoresTheTolerance) {
  const double before = CGeBorderTol::GetTol();
  EXPECT_EQ(before, 1.0);
  const CGeBorder shortLine(OdGePoint3d(0, 0, 0), OdGePoint3d(0.5, 0, 0), 0.0);
  // The length of 0.5 is below 1.0 but above 0.2. The const edge changes its answer with the
  // guard, so the tolerance is read at the call and not stored at construction.
  EXPECT_EQ(shortLine.IsNull(), 1);
  {
    CGeBorderTol guard(0.2);
    EXPECT_EQ(CGeBorderTol::GetTol(), 0.2);
    EXPECT_EQ(shortLine.IsNull(), 0);
    guard.SetTol(0.3);
    EXPECT_EQ(CGeBorderTol::GetTol(), 0.3);
  }
  EXPECT_EQ(CGeBorderTol::GetTol(), before);
  try {
    CGeBorderTol guard(0.2);
    // Unwinding has to run the guard's destructor, or later tests would see 0.2.
    throw std::runtime_error("leave the scope");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(CGeBorderTol::GetTol(), before);
}

TEST(BorderValue, DebugText) {
  const CGeBorder border(OdGePoint3d(1, 2, 3), OdGePoint3d(4, 5, 6), 0.5);
  // Six decimals per coordinate, with a semicolon after z alone.
  EXPECT_EQ(border.ToCStr(),
            CString(L"\n ptBegin=<1.000000,2.000000,3.000000;>\n ptEnd=<4.000000,5.000000,6.000000;>"
                    L"\n bulge=0.500000"));
  EXPECT_TRUE(border.TraceBorder().IsEmpty());
}

}  // namespace
