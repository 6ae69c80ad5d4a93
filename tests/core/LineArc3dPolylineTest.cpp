/*
 * Checks how a polyline is split into line and arc segments, with its box and arc flag, and that
 * copies hold segments of their own. A ledger hooked into the memory reports counts the live
 * segments. The polylines sit in an inner block, so the count must be 0 again when that block
 * ends, while the ledger is still listening.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include <ktgeo/core/pline/CKtLineArcPolyline.h>
#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/platform/base/CKTMemoryManager.h>

namespace {

// Counts the live segments registered under the segment's unit.
class SegmentLedger : public CKTMemoryObserver {
 public:
  void OnAddMemoryInfo(const void* pointer, const char* unit, int) override {
    if (std::strcmp(unit, "KtLineArc3d") == 0) ++live[pointer];
  }
  void OnRemoveMemoryInfo(const void* pointer, const char* unit, int) override {
    if (std::strcmp(unit, "KtLineArc3d") == 0) --live[pointer];
  }
  int LiveCount() const {
    // A freed address stays in the map with 0, so the counts are summed instead of taking the
    // map's size.
    int count = 0;
    for (const auto& [pointer, n] : live)
      count += n;
    return count;
  }
  std::map<const void*, int> live;
};

// The bulge of 1.0 at vertex 1 belongs to the segment that leaves it. Closing adds a fourth
// segment, from vertex 3 back to vertex 0.
KtDbPLine Outline(int closed) {
  KtDbPLine pl;
  pl.addVertexAt(0, OdGePoint3d(0, 0, 0), 0.0);
  pl.addVertexAt(1, OdGePoint3d(400, 0, 0), 1.0);
  pl.addVertexAt(2, OdGePoint3d(400, 300, 20), 0.0);
  pl.addVertexAt(3, OdGePoint3d(0, 300, 20), 0.0);
  pl.setClosed(closed);
  return pl;
}

TEST(LineArc3dPolyline, SegmentsFollowThePolyline) {
  SegmentLedger ledger;
  CKTMemoryObserverScope scope(&ledger);
  {
    CKtLineArcPolyline closed;
    closed.SetData(Outline(1));
    ASSERT_EQ(closed.GetSegments().GetSize(), 4);
    EXPECT_TRUE(closed.HasArc());
    EXPECT_EQ(ledger.LiveCount(), 4);
    const CKtLineArc3d& arc = *closed.GetSegments()[1];
    EXPECT_TRUE(arc.IsArc());
    EXPECT_EQ(arc.GetBugle(), 1.0);
    // The half circle from (400, 0) to (400, 300) bulges to x = 550; the box covers it.
    EXPECT_NEAR(closed.GetExtents().maxPoint().x, 550.0, 1e-9);
    EXPECT_NEAR(closed.GetExtents().maxPoint().z, 20.0, 0.0);
    const CKtLineArc3d& closing = *closed.GetSegments()[3];
    EXPECT_EQ(closing.GetEndPt(), OdGePoint3d(0, 0, 0));

    CKtLineArcPolyline open;
    open.SetData(Outline(0));
    EXPECT_EQ(open.GetSegments().GetSize(), 3);

    // Fewer than two vertices: no segment, and the box stays.
    KtDbPLine single;
    single.addVertexAt(0, OdGePoint3d(5, 5, 0), 0.0);
    open.SetData(single);
    EXPECT_EQ(open.GetSegments().GetSize(), 0);
    EXPECT_FALSE(open.HasArc());
    EXPECT_NEAR(open.GetExtents().maxPoint().x, 550.0, 1e-9);
    // The second SetData freed the three segments of the open polyline; the four of the closed one
    // remain.
    EXPECT_EQ(ledger.LiveCount(), 4);
  }
  EXPECT_EQ(ledger.LiveCount(), 0);
}

TEST(LineArc3dPolyline, CopiesAreDeep) {
  SegmentLedger ledger;
  CKTMemoryObserverScope scope(&ledger);
  {
    CKtLineArcPolyline source;
    source.SetData(Outline(1));
    CKtLineArcPolyline copy(source);
    CKtLineArcPolyline assigned;
    assigned.SetData(Outline(0));
    // The target's three old segments must be freed here, which leaves 3 * 4 = 12.
    assigned = source;
    EXPECT_EQ(ledger.LiveCount(), 12);
    for (const CKtLineArcPolyline* other : {&copy, &assigned}) {
      ASSERT_EQ(other->GetSegments().GetSize(), 4);
      for (int i = 0; i < 4; ++i) {
        EXPECT_NE(other->GetSegments()[i], source.GetSegments()[i]);
        EXPECT_EQ(other->GetSegments()[i]->GetEndPt(), source.GetSegments()[i]->GetEndPt());
      }
      EXPECT_EQ(other->GetExtents(), source.GetExtents());
    }
    // Drops the source's four segments, and the copies must not notice.
    source.Release();
    EXPECT_TRUE(copy.HasArc());
    EXPECT_EQ(copy.GetSegments()[1]->GetBugle(), 1.0);

    auto& self = assigned;
    // An assignment that freed its own segments before copying would end up empty here.
    assigned = self;
    EXPECT_EQ(assigned.GetSegments().GetSize(), 4);
    EXPECT_EQ(ledger.LiveCount(), 8);
  }
  EXPECT_EQ(ledger.LiveCount(), 0);
}

}  // namespace
