/*
 * Checks how Kt3DOpr builds polylines, places them in a plane and copies them. CreatePolyline
 * comes in two forms: one fills a polyline the caller passes and returns 1 or 0, the other returns
 * a new object or null. Tests of the second form install an observer that counts memory
 * registrations, and every object they receive must be unregistered and deleted before the final
 * balance check. Get3DPolyline changes its argument in place, so the placement test works on
 * copies of one source polyline.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include <ktgeo/core/pline/Kt3DOpr.h>
#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/core/pline/KtPoly.h>
#include <ktgeo/platform/base/CKTMemoryManager.h>
#include <ktgeo/platform/kit/OdError.h>

#include <support/MemoryRegistrations.h>

namespace {

using Points = OdArray<OdGePoint3d>;
using Bulges = OdArray<double>;

using BalanceObserver = support::RegistrationCounter;

// getPointAt reports through a status and an output argument. A failed EXPECT_EQ does not stop the
// helper, so a bad index is recorded as a failure and p is returned regardless.
OdGePoint3d VertexAt(const KtDbPLine& pl, int i) {
  OdGePoint3d p;
  EXPECT_EQ(pl.getPointAt(i, p), eOk);
  return p;
}

// Three vertices make two edges when open and three when closed, which is what the bulge counts
// below are measured against.
const Points kThree{{0, 0, 0}, {100, 0, 0}, {100, 100, 0}};

// An open polyline of n vertices accepts n - 1 or n bulges, a closed one exactly n. With n = 3,
// two bulges therefore pass when open and fail when closed, and four fail.
TEST(Kt3DOpr, BulgeListMustFitTheVertices) {
  struct Case {
    const char* name;
    Bulges bulges;
    int closed;
    int result;
  };
  const Case cases[] = {
      {"open, one bulge", {0.5}, 0, 0},
      {"open, two bulges", {0.5, -0.25}, 0, 1},
      {"open, three bulges", {0.5, -0.25, 0.75}, 0, 1},
      {"closed, two bulges", {0.5, -0.25}, 1, 0},
      {"closed, three bulges", {0.5, -0.25, 0.75}, 1, 1},
      {"closed, four bulges", {0.5, -0.25, 0.75, 1.0}, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KtDbPLine pl;
    ASSERT_EQ(Kt3DOpr::CreatePolyline(kThree, c.bulges, OdGeVector3d::kZAxis, c.closed, pl), c.result);
    // A refused call must add no vertices, and there is then nothing further to compare.
    if (c.result == 0) {
      EXPECT_EQ(pl.numVerts(), 0);
      continue;
    }
    ASSERT_EQ(pl.numVerts(), 3);
    EXPECT_EQ(pl.isClosed() != 0, c.closed != 0);
    for (int i = 0; i < 3; ++i) {
      EXPECT_TRUE(VertexAt(pl, i).isEqualTo(kThree[static_cast<unsigned>(i)]));
      // Two bulges on an open polyline leave the third vertex without an entry; it must read 0.0.
      // The length test also keeps the index inside the list.
      EXPECT_EQ(pl.getBulgeAt(i),
                i < static_cast<int>(c.bulges.length()) ? c.bulges[static_cast<unsigned>(i)] : 0.0);
    }
  }
}

TEST(Kt3DOpr, NormalAndTwoPointForms) {
  KtDbPLine pl;
  // The normal has length 2, while the polyline must report the unit vector.
  ASSERT_EQ(Kt3DOpr::CreatePolyline(kThree, OdGeVector3d(0, 0, 2), 1, pl), 1);
  EXPECT_TRUE(pl.normal().isEqualTo(OdGeVector3d(0, 0, 1)));
  EXPECT_EQ(pl.numVerts(), 3);
  EXPECT_EQ(pl.getBulgeAt(2), 0.0);

  KtDbPLine untouched;
  // A zero normal is refused, and so is a single point below. The same polyline serves all the
  // refused calls in this test, so its vertex count would reveal vertices added by any of them.
  EXPECT_EQ(Kt3DOpr::CreatePolyline(kThree, OdGeVector3d(0, 0, 0), 0, untouched), 0);
  EXPECT_EQ(untouched.numVerts(), 0);
  EXPECT_EQ(Kt3DOpr::CreatePolyline(Points{{1, 2, 3}}, OdGeVector3d::kZAxis, 0, untouched), 0);

  KtDbPLine pair;
  ASSERT_EQ(Kt3DOpr::CreatePolyline(OdGePoint3d(0, 0, 5), OdGePoint3d(200, 0, 5), 0.3, OdGeVector3d::kZAxis,
                                    0, pair),
            1);
  EXPECT_EQ(pair.numVerts(), 2);
  EXPECT_EQ(pair.getBulgeAt(0), 0.3);
  // Two points cannot form a closed polyline, although the same points succeed when open.
  EXPECT_EQ(Kt3DOpr::CreatePolyline(OdGePoint3d(0, 0, 5), OdGePoint3d(200, 0, 5), 0.3, OdGeVector3d::kZAxis,
                                    1, untouched),
            0);
  EXPECT_EQ(untouched.numVerts(), 0);

  // The new points go in front of what the polyline held.
  ASSERT_EQ(Kt3DOpr::CreatePolyline(OdGePoint3d(-50, 0, 0), OdGePoint3d(-10, 0, 0), 0.0, OdGeVector3d::kZAxis,
                                    0, pair),
            1);
  // The two new vertices take indices 0 and 1, which moves the former first vertex (0, 0, 5) to
  // index 2.
  ASSERT_EQ(pair.numVerts(), 4);
  EXPECT_TRUE(VertexAt(pair, 0).isEqualTo(OdGePoint3d(-50, 0, 0)));
  EXPECT_TRUE(VertexAt(pair, 2).isEqualTo(OdGePoint3d(0, 0, 5)));
}

TEST(Kt3DOpr, NewPolylinesAreRegisteredAndNothingOnFailure) {
  BalanceObserver observer;
  // Declared after the observer, so it is destroyed first and the observer outlives its use.
  CKTMemoryObserverScope scope(&observer);
  EXPECT_EQ(Kt3DOpr::CreatePolyline(kThree, Bulges{0.5}, OdGeVector3d::kZAxis, 0), nullptr);
  EXPECT_EQ(Kt3DOpr::CreatePolyline(Points{{1, 2, 3}}, OdGeVector3d::kZAxis, 0), nullptr);
  EXPECT_EQ(Kt3DOpr::CreatePolyline(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), 0.0, OdGeVector3d::kZAxis, 1),
            nullptr);
  // Checked before the first successful creation, so an entry here could come only from a refused
  // call.
  EXPECT_TRUE(observer.balance.empty());

  KtDbPLine* pl = Kt3DOpr::CreatePolyline(kThree, OdGeVector3d(0, 0, -3), 1);
  ASSERT_NE(pl, nullptr);
  EXPECT_EQ(pl->numVerts(), 3);
  EXPECT_TRUE(pl->isClosed());
  EXPECT_TRUE(pl->normal().isEqualTo(OdGeVector3d(0, 0, -1)));
  KtDbPLine* pair =
      Kt3DOpr::CreatePolyline(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), -0.5, OdGeVector3d::kZAxis, 0);
  ASSERT_NE(pair, nullptr);
  EXPECT_EQ(pair->getBulgeAt(0), -0.5);
  // Both objects belong to the caller. DeletePolyline has to release their registrations too, or
  // the balance check fails.
  KtPoly::DeletePolyline(pl);
  KtPoly::DeletePolyline(pair);
  EXPECT_TRUE(observer.Balanced());
}

TEST(Kt3DOpr, PlacementInAPlane) {
  KtDbPLine pl;
  // The first two points are the unit points of the local X and Y axes, so after a placement they
  // show directly where each axis went.
  ASSERT_EQ(Kt3DOpr::CreatePolyline(Points{{1, 0, 0}, {0, 1, 0}, {300, 200, 0}}, Bulges{0.4, -0.2, 0.0},
                                    OdGeVector3d::kZAxis, 0, pl),
            1);
  KtDbPLine same = pl;
  // This frame coincides with the polyline's own, so placement must change neither points nor
  // bulges.
  ASSERT_EQ(Kt3DOpr::Get3DPolyline(same, OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1), OdGeVector3d(0, 1, 0)),
            1);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(VertexAt(same, i).isEqualTo(VertexAt(pl, i)));
    EXPECT_EQ(same.getBulgeAt(i), pl.getBulgeAt(i));
  }

  KtDbPLine wall = pl;
  // With normal X and local Y along world Z, local X is Z x X = Y. Hence (1, 0, 0) lands on (0, 1,
  // 0) and (0, 1, 0) on (0, 0, 1).
  ASSERT_EQ(Kt3DOpr::Get3DPolyline(wall, OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 0, 1)),
            1);
  EXPECT_TRUE(VertexAt(wall, 0).isEqualTo(OdGePoint3d(0, 1, 0), OdGeTol(1e-12, 1e-12)));
  EXPECT_TRUE(VertexAt(wall, 1).isEqualTo(OdGePoint3d(0, 0, 1), OdGeTol(1e-12, 1e-12)));
  EXPECT_TRUE(wall.normal().isEqualTo(OdGeVector3d(1, 0, 0)));

  // Any frame: the points land in the plane at their distances from the origin, the local Y axis follows
  // yDir, and a right-handed frame keeps the bulges.
  std::mt19937 rng(4);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  for (int round = 0; round < 20; ++round) {
    const OdGeVector3d normal(unit(rng), unit(rng), unit(rng));
    // Deliberately neither of unit length nor perpendicular to the normal, so Get3DPolyline has to
    // project and normalise it. The perpendicular part keeps it from being parallel to the normal.
    const OdGeVector3d yDir = normal.perpVector() * 7.0 + normal * unit(rng);
    const OdGePoint3d origin(unit(rng) * 1000, unit(rng) * 1000, unit(rng) * 1000);
    KtDbPLine placed = pl;
    ASSERT_EQ(Kt3DOpr::Get3DPolyline(placed, origin, normal, yDir), 1);
    const OdGeVector3d n = normal.normal();
    // The expected local Y axis, found independently by removing the part along the normal and
    // normalising the rest.
    const OdGeVector3d y = yDir.orthoProject(n).normal();
    for (int i = 0; i < 3; ++i) {
      const OdGePoint3d local = VertexAt(pl, i);
      const OdGePoint3d p = VertexAt(placed, i);
      // Zero height puts the point in the plane; its distance from the origin and its local Y then
      // also fix the size of its local X.
      EXPECT_NEAR((p - origin).dotProduct(n), 0.0, 1e-9);
      EXPECT_NEAR((p - origin).length(), local.asVector().length(), 1e-9);
      EXPECT_NEAR((p - origin).dotProduct(y), local.y, 1e-9);
      EXPECT_EQ(placed.getBulgeAt(i), pl.getBulgeAt(i));
    }
    EXPECT_TRUE(placed.normal().isEqualTo(n, OdGeTol(1e-9, 1e-9)));
  }

  KtDbPLine kept = pl;
  // A Y direction parallel to the normal leaves no direction within the plane, and the zero normal
  // in the next call defines no plane at all.
  EXPECT_THROW(
      Kt3DOpr::Get3DPolyline(kept, OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1), OdGeVector3d(0, 0, 3)),
      OdError);
  EXPECT_THROW(
      Kt3DOpr::Get3DPolyline(kept, OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 0), OdGeVector3d(0, 1, 0)),
      OdError);
  // Both throwing calls received this polyline, so an unchanged vertex shows that neither moved it
  // before throwing.
  EXPECT_TRUE(VertexAt(kept, 2).isEqualTo(OdGePoint3d(300, 200, 0)));
}

TEST(Kt3DOpr, CopiesKeepOrFlattenTheHeight) {
  BalanceObserver observer;
  CKTMemoryObserverScope scope(&observer);
  {
    KtDbPLine src;
    ASSERT_EQ(Kt3DOpr::CreatePolyline(Points{{0, 0, 5}, {100, 0, 5}, {100, 100, 5}}, Bulges{0.2, 0.0, -0.3},
                                      OdGeVector3d(0, 0, 1), 1, src),
              1);

    KtDbPLine* flat = Kt3DOpr::GetKtPLine(src);
    ASSERT_NE(flat, nullptr);
    // Read before GetAcPLine runs, so the count reflects the flattened copy alone.
    EXPECT_EQ(observer.units["Kt3DOpr"], 1);
    KtDbPLine* kept = Kt3DOpr::GetAcPLine(src);
    ASSERT_NE(kept, nullptr);
    for (const KtDbPLine* copy : {flat, kept}) {
      ASSERT_EQ(copy->numVerts(), 3);
      EXPECT_TRUE(copy->isClosed());
      EXPECT_TRUE(copy->normal().isEqualTo(src.normal()));
      for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(copy->getBulgeAt(i), src.getBulgeAt(i));
        const OdGePoint3d expected = VertexAt(src, i);
        // GetKtPLine drops the height while GetAcPLine keeps it: (100, 0, 5) becomes (100, 0, 0)
        // in the first copy and stays as it is in the second.
        EXPECT_TRUE(
            VertexAt(*copy, i).isEqualTo(copy == flat ? OdGePoint3d(expected.x, expected.y, 0) : expected));
      }
    }
    // The registration is removed under Kt3DOpr's own unit name, while the pointer is still valid,
    // and the object is deleted afterwards.
    CKTMemoryManager::Instance()->RemoveMemoryInfo(flat, Kt3DOpr::kMemoryUnit, __LINE__);
    delete flat;
    KtPoly::DeletePolyline(kept);

    KtDbPLine single;
    single.addVertexAt(0, OdGePoint3d(1, 2, 3), 0.0);
    // The two copies differ on a single vertex: GetAcPLine returns null, GetKtPLine still makes a
    // one-vertex polyline that must be released.
    EXPECT_EQ(Kt3DOpr::GetAcPLine(single), nullptr);
    KtDbPLine* lonely = Kt3DOpr::GetKtPLine(single);
    ASSERT_NE(lonely, nullptr);
    EXPECT_EQ(lonely->numVerts(), 1);
    CKTMemoryManager::Instance()->RemoveMemoryInfo(lonely, Kt3DOpr::kMemoryUnit, __LINE__);
    delete lonely;
  }
  // The local polylines' vertex records are gone too.
  EXPECT_TRUE(observer.Balanced());
}

}  // namespace
