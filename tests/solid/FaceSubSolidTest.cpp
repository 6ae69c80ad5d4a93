#include <gtest/gtest.h>

#include <ktgeo/mesh/CFaceLineData.h>
#include <ktgeo/solid/CEntDataIntersect.h>
#include <ktgeo/solid/CFaceIntersectSolidCal.h>

#include "SolidCaseSupport.h"

namespace {

using slicefixtures::Point2;
using slicefixtures::Profile;
using solidcases::AllSolids;
using solidcases::SolidCase;

struct Rect {
  double u0, v0, u1, v1;
};

// The part of `polygon` inside the rectangle, by clipping against its four sides in turn.
Profile ClipToRect(Profile polygon, const Rect& r) {
  auto clip = [&](auto inside, auto cross) {
    Profile out;
    for (size_t i = 0; i < polygon.size(); ++i) {
      const Point2& a = polygon[i];
      const Point2& b = polygon[(i + 1) % polygon.size()];
      if (inside(a)) out.push_back(a);
      if (inside(a) != inside(b)) out.push_back(cross(a, b));
    }
    polygon = out;
  };
  auto atU = [](double u) {
    return [u](const Point2& a, const Point2& b) {
      return Point2{u, a.v + (u - a.u) * (b.v - a.v) / (b.u - a.u)};
    };
  };
  auto atV = [](double v) {
    return [v](const Point2& a, const Point2& b) {
      return Point2{a.u + (v - a.v) * (b.u - a.u) / (b.v - a.v), v};
    };
  };
  clip([&](const Point2& p) { return p.u >= r.u0; }, atU(r.u0));
  if (!polygon.empty()) clip([&](const Point2& p) { return p.u <= r.u1; }, atU(r.u1));
  if (!polygon.empty()) clip([&](const Point2& p) { return p.v >= r.v0; }, atV(r.v0));
  if (!polygon.empty()) clip([&](const Point2& p) { return p.v <= r.v1; }, atV(r.v1));
  return polygon;
}

double AreaInSolid(const SolidCase& solid, const Rect& r) {
  const Profile outer = ClipToRect(solid.shape.outer, r);
  double area = outer.size() < 3 ? 0.0 : slicefixtures::ProfileArea(outer);
  if (!solid.shape.hole.empty()) {
    const Profile hole = ClipToRect(solid.shape.hole, r);
    if (hole.size() >= 3) area -= slicefixtures::ProfileArea(hole);
  }
  return area;
}

Ent3dData FaceAt(const SolidCase& solid, const Rect& r) {
  const double w = solid.shape.height / 2.0 + 0.37;
  Ent3dData face;
  face.SetOneFace(
      OdArray<OdGePoint3d>{solidcases::Place(solid, r.u0, r.v0, w), solidcases::Place(solid, r.u1, r.v0, w),
                           solidcases::Place(solid, r.u1, r.v1, w), solidcases::Place(solid, r.u0, r.v1, w)});
  return face;
}

struct FaceCase {
  const char* shape;
  Rect rect;
  CFaceIntersectSolidCal::SubReturnType expected;
};

const FaceCase kFaceCases[] = {
    {"box", {-100, -100, 200, 150}, CFaceIntersectSolidCal::kFaceDivided},  // a corner of the face in the box
    {"box", {200, -50, 600, 350}, CFaceIntersectSolidCal::kFaceDivided},    // half of the face
    {"box", {350, 250, 450, 350}, CFaceIntersectSolidCal::kFaceDivided},    // over one corner of the box
    {"box", {100, 100, 300, 200}, CFaceIntersectSolidCal::kFaceInside},
    {"box", {500, 0, 600, 100}, CFaceIntersectSolidCal::kFaceOutside},
    {"box", {-100, -100, 500, 400}, CFaceIntersectSolidCal::kHolesCut},
    {"L", {100, 100, 300, 300}, CFaceIntersectSolidCal::kFaceDivided},  // over the inner corner
    {"L", {-50, -50, 450, 450}, CFaceIntersectSolidCal::kHolesCut},
    {"U", {100, 90, 500, 150}, CFaceIntersectSolidCal::kFaceDivided},        // across both arms and the notch
    {"U", {100, 20, 500, 150}, CFaceIntersectSolidCal::kFaceDivided},        // from the base into the notch
    {"U", {-100, 90, 700, 150}, CFaceIntersectSolidCal::kFaceDivided},       // three pieces
    {"tube", {-100, -100, 100, 100}, CFaceIntersectSolidCal::kFaceOutside},  // in the bore
    {"tube", {-250, -50, 250, 50}, CFaceIntersectSolidCal::kFaceDivided},
    {"tube", {-400, -50, 400, 50}, CFaceIntersectSolidCal::kFaceDivided},
    {"wall", {200, 100, 800, 400}, CFaceIntersectSolidCal::kFaceDivided},  // over the opening
    {"wall", {350, 250, 650, 450}, CFaceIntersectSolidCal::kFaceOutside},  // in the opening
};

TEST(FaceSubSolid, AreasAddUp) {
  for (const SolidCase& solid : AllSolids()) {
    for (const FaceCase& c : kFaceCases) {
      if (solid.shape.name != c.shape) continue;
      SCOPED_TRACE(solid.name + " face " + std::to_string(c.rect.u0) + ", " + std::to_string(c.rect.v0) +
                   " to " + std::to_string(c.rect.u1) + ", " + std::to_string(c.rect.v1));
      const Ent3dData face = FaceAt(solid, c.rect);
      const double faceArea = (c.rect.u1 - c.rect.u0) * (c.rect.v1 - c.rect.v0);
      Ent3dData out;
      const auto result = CFaceIntersectSolidCal::FaceSubSolid(face, solid.mesh, out);
      EXPECT_EQ(result, c.expected);
      const double inside = AreaInSolid(solid, c.rect);
      const double outside =
          result == CFaceIntersectSolidCal::kFaceDivided || result == CFaceIntersectSolidCal::kHolesCut
              ? solidcases::FaceArea(out)
              : (result == CFaceIntersectSolidCal::kFaceOutside ? faceArea : 0.0);
      EXPECT_NEAR(outside + inside, faceArea, faceArea * 1e-9);
      if (result == CFaceIntersectSolidCal::kFaceInside || result == CFaceIntersectSolidCal::kFaceOutside) {
        EXPECT_TRUE(out.points.isEmpty());
      }
    }
  }
}

TEST(FaceSubSolid, OutMayBeAnOperand) {
  const SolidCase box = AllSolids()[0];
  const Rect rect{200, -50, 600, 350};
  Ent3dData face = FaceAt(box, rect);
  EXPECT_EQ(CFaceIntersectSolidCal::FaceSubSolid(face, box.mesh, face), CFaceIntersectSolidCal::kFaceDivided);
  EXPECT_NEAR(solidcases::FaceArea(face), 400.0 * 400.0 - 200.0 * 300.0, 1e-6);

  // The holes case copies the face's own mesh into the answer.
  const Rect around{-100, -100, 500, 400};
  face = FaceAt(box, around);
  EXPECT_EQ(CFaceIntersectSolidCal::FaceSubSolid(face, box.mesh, face), CFaceIntersectSolidCal::kHolesCut);
  EXPECT_NEAR(solidcases::FaceArea(face), 600.0 * 500.0 - 400.0 * 300.0, 1e-6);

  Ent3dData twoFaces = box.mesh;
  Ent3dData out;
  EXPECT_EQ(CFaceIntersectSolidCal::FaceSubSolid(twoFaces, box.mesh, out),
            CFaceIntersectSolidCal::kNothingDone);
}

TEST(FaceSubSolid, NextHitStaysInsideTheFace) {
  // A U face cut straight across both arms: from the inner side of an arm, the chord over the notch
  // touches no edge but runs outside the face; the chord to the outer side of the same arm is the one.
  Ent3dData u;
  u.SetOneFace(OdArray<OdGePoint3d>{
      OdGePoint3d(300, 100, 0), OdGePoint3d(200, 100, 0), OdGePoint3d(200, 20, 0), OdGePoint3d(100, 20, 0),
      OdGePoint3d(100, 100, 0), OdGePoint3d(0, 100, 0), OdGePoint3d(0, 0, 0), OdGePoint3d(300, 0, 0)});
  CFaceLineData topology;
  topology.SetData(u);
  const EntFaceData* face = (*topology.GetEntFacePtrs())[0];
  const double xs[] = {0, 100, 200, 300};
  std::vector<LineFaceIntersectData> records(4);
  std::vector<LineFaceData> hits(4);
  for (int i = 0; i < 4; ++i) {
    records[i].point = OdGePoint3d(xs[i], 50, 0);
    hits[i].point = &records[i];
    hits[i].edgeSet = &topology;
    for (const EntLineData* edge : *topology.GetEntLinePtrs()) {
      if (edge->segment.isOn(records[i].point)) hits[i].edge = edge;
    }
    ASSERT_NE(hits[i].edge, nullptr);
  }
  for (const auto& [from, expected] : {std::pair{1, 0}, std::pair{2, 3}}) {
    SCOPED_TRACE(from);
    // The pool holds the notch's far side first.
    KtArray<const LineFaceData*> pool;
    for (int i : {2, 1, 0, 3})
      pool.Add(&hits[i]);
    const LineFaceData* next = CFaceIntersectSolidCal::FindNext(&records[from], face, pool);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next, &hits[expected]);
    EXPECT_EQ(pool.GetSize(), 3);
  }
}

TEST(EdgeFaceIntersect, CrossingsOfTwoBoxes) {
  const auto shapes = slicefixtures::BuildingShapes();
  const Ent3dData a = slicefixtures::BuildPrism(shapes[0], false, OdGeMatrix3d::kIdentity);
  const Ent3dData b =
      slicefixtures::BuildPrism(shapes[0], false, OdGeMatrix3d::translation(OdGeVector3d(200, 150, 100)));
  CFaceLineData first, second;
  first.SetData(a);
  second.SetData(b);
  CEntDataIntersect intersect;
  // Each box has three edges that pierce the other's faces, and one edge of each runs through the
  // point where the other's edge pierces: (400, 150, 200) and (200, 300, 100) are each found from both
  // sides.
  const int points = intersect.CreateIntersect(&first, &second);
  for (const LineFaceIntersectData* record : *intersect.GetInsPtrs()) {
    for (const LineFaceData* hit : record->hits) {
      EXPECT_EQ(hit->point, record);
      const EntFaceData& face = *hit->face;
      EXPECT_LT(face.plane.distanceTo(record->point), 1e-9);
      const OdGeLineSeg3d& segment = hit->edge->segment;
      EXPECT_NEAR(
          segment.startPoint().distanceTo(record->point) + record->point.distanceTo(segment.endPoint()),
          segment.length(), 1e-6);
    }
  }
  int hits = 0;
  for (const LineFaceIntersectData* record : *intersect.GetInsPtrs())
    hits += record->hits.GetSize();
  EXPECT_EQ(hits, intersect.GetFirstLineInsPtrs()->GetSize() + intersect.GetOtherLineInsPtrs()->GetSize());
  EXPECT_GT(points, 0);
  for (const LineFaceData* hit : *intersect.GetFirstLineInsPtrs())
    EXPECT_EQ(hit->edgeSet, &first);
  for (const LineFaceData* hit : *intersect.GetOtherLineInsPtrs())
    EXPECT_EQ(hit->edgeSet, &second);

  // Boxes apart give nothing, and a second run replaces the first.
  const Ent3dData far =
      slicefixtures::BuildPrism(shapes[0], false, OdGeMatrix3d::translation(OdGeVector3d(5000, 0, 0)));
  CFaceLineData farTopology;
  farTopology.SetData(far);
  EXPECT_EQ(intersect.CreateIntersect(&first, &farTopology), 0);
  EXPECT_TRUE(intersect.GetFirstLineInsPtrs()->IsEmpty());
  EXPECT_TRUE(intersect.GetOtherLineInsPtrs()->IsEmpty());
}

TEST(EdgeFaceIntersect, NearCrossingsShareAPointAndEnds) {
  // A vertical edge ending 0.4 above the bottom face of a box, and one 0.3 beside it in every coordinate:
  // both hits fall into one point record, at the start of the edges.
  const auto shapes = slicefixtures::BuildingShapes();
  const Ent3dData box = slicefixtures::BuildPrism(shapes[0], false, OdGeMatrix3d::kIdentity);
  Ent3dData sticks;
  sticks.SetOneFace(OdArray<OdGePoint3d>{OdGePoint3d(200, 150, -0.4), OdGePoint3d(200, 150, -300),
                                         OdGePoint3d(200.3, 150.3, -300.3), OdGePoint3d(200.3, 150.3, -0.1)});
  CFaceLineData solid, face;
  solid.SetData(box);
  face.SetData(sticks);
  CEntDataIntersect intersect;
  ASSERT_EQ(intersect.CreateIntersect(&face, &solid), 1);
  const LineFaceIntersectData& record = *(*intersect.GetInsPtrs())[0];
  ASSERT_EQ(record.hits.GetSize(), 2);
  for (const LineFaceData* hit : record.hits) {
    const OdGePoint3d start = hit->edge->segment.startPoint();
    EXPECT_EQ(hit->position, start.z > -1 ? LineFaceData::kAtStart : LineFaceData::kAtEnd);
  }
}

}  // namespace
