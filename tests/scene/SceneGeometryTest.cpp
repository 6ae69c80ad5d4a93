/*
 * Exercises cutting, extents, transforms, topology exchange and date reading of the scene
 * entities, using small shapes whose results can be worked out by hand. Cuts use the plane z = 0:
 * the entity keeps the side the normal points to, and the rest comes back through a pointer that
 * the test must own, except where a list keeps the piece itself. Cylinder cuts are compared point
 * by point, while mesh cuts are judged by surface area, so the order of their vertices and faces
 * does not matter. Where a test holds a LiveRegistrations, the objects it creates live in an inner
 * scope or loop body, so that they are gone before the count is compared with zero.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include <ktgeo/mesh/CFaceLineData.h>
#include <ktgeo/platform/base/Owned.h>
#include <ktgeo/platform/frame/AfxExceptions.h>
#include <ktgeo/platform/kit/OdError.h>
#include <ktgeo/platform/kit/OdGeExtents3d.h>
#include <ktgeo/platform/kit/OdGeMatrix3d.h>
#include <ktgeo/platform/kit/OdGePlane.h>
#include <ktgeo/scene/CAnimationBufferDataInfo.h>
#include <ktgeo/scene/CEnd3dDataInfo.h>
#include <ktgeo/scene/CObjEntInfo.h>
#include <ktgeo/scene/COthersTypeEntDataInfo.h>
#include <ktgeo/scene/CSimEntDataInfo.h>
#include <ktgeo/scene/CSimEntInfo_Cylinder.h>
#include <ktgeo/scene/CSimEntInfo_NoloText.h>
#include <ktgeo/scene/CSimEntInfo_RefSolid.h>
#include <ktgeo/scene/CSimEntInfo_SimMatCylinder.h>
#include <ktgeo/scene/CSimEntInfo_SimTextureSolid.h>
#include <ktgeo/scene/CSimEntInfo_Solid.h>

#include "LiveRegistrations.h"

namespace {

// Label passed wherever these tests create, adopt or delete a registered object.
constexpr char kUnit[] = "test";
// Far tighter than the 0.00005 offset used in one of the axis cuts, so a point at that height is
// not mistaken for one at zero.
constexpr double kLengthTol = 1e-9;
// Looser than the length tolerance because the areas compared run to several hundred thousand,
// where rounding in the sums is larger.
constexpr double kAreaTol = 1e-6;

// The normal points up, so z > 0 is the near side that stays in the cut entity and z < 0 is the
// far side that is handed out.
const OdGePlane kGround(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1));

OdArray<OdGePoint3d> Points(std::initializer_list<OdGePoint3d> points) {
  OdArray<OdGePoint3d> array;
  for (const OdGePoint3d& point : points)
    array.append(point);
  return array;
}

// An empty axis or a single point gives 0, so the lengths of the two halves can be added even when
// one half is empty.
double Length(const OdArray<OdGePoint3d>& axis) {
  double length = 0.0;
  for (int i = 1; i < static_cast<int>(axis.length()); ++i)
    length += axis[i].distanceTo(axis[i - 1]);
  return length;
}

// The surface area of a mesh in shell form: each face by the length of its vector area, holes taken off.
double SurfaceArea(const OdArray<OdGePoint3d>& points, const KtArray<long>& faceList) {
  double area = 0.0;
  int at = 0;
  // The list is a run of loops, each a count followed by that many point indices; a negative count
  // marks a hole. The position therefore moves by one plus the absolute count, which also gets
  // past a zero count.
  while (at < faceList.GetSize()) {
    const long count = faceList[at];
    const int size = static_cast<int>(std::labs(count));
    OdGeVector3d sum(0, 0, 0);
    // Adding the cross products of successive corners gives twice the vector area of a closed
    // planar loop, wherever the origin lies. The modulo joins the last corner to the first. A 200
    // x 300 face sums to a vector of length 120000, which the factor 0.5 turns into 60000.
    for (int k = 0; k < size; ++k) {
      const OdGePoint3d& a = points[static_cast<int>(faceList[at + 1 + k])];
      const OdGePoint3d& b = points[static_cast<int>(faceList[at + 1 + (k + 1) % size])];
      sum += a.asVector().crossProduct(b.asVector());
    }
    // The length drops the winding direction, so the sign has to come from the count: a hole is
    // subtracted whichever way it runs.
    area += (count > 0 ? 0.5 : -0.5) * sum.length();
    at += 1 + size;
  }
  return area;
}

// A closed box of 200 x 300 x 400 centred on `centre`, its faces running counter-clockwise from outside.
void Box(const OdGePoint3d& centre, OdArray<OdGePoint3d>& points, KtArray<long>& faceList) {
  const double half[3] = {100, 150, 200};
  // The bits of the index choose the corner: bit 0 for +x, bit 1 for +y, bit 2 for +z. Corner 5
  // (binary 101) is at +x, -y, +z.
  for (int i = 0; i < 8; ++i) {
    points.append(OdGePoint3d(centre.x + ((i & 1) ? half[0] : -half[0]),
                              centre.y + ((i & 2) ? half[1] : -half[1]),
                              centre.z + ((i & 4) ? half[2] : -half[2])));
  }
  // These indices depend on the bit numbering above. The first face, 0 2 3 1, is the bottom and
  // looks clockwise from above, hence counter-clockwise from outside.
  const long faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                            {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  for (const auto& face : faces) {
    faceList.Add(4);
    for (long index : face)
      faceList.Add(index);
  }
}

// 2 * (60000 + 80000 + 120000) = 520000.
constexpr double kBoxArea = 2 * (200.0 * 300 + 200.0 * 400 + 300.0 * 400);
// The horizontal section, 60000, is the same at any height the plane crosses the box.
constexpr double kBoxSection = 200.0 * 300;

// The handle, floor and component type are set to recognisable values so that a test can check
// that a cut-off piece inherits them. The box reaches 200 above and below the centre: a centre at
// z = 50 spans -150 to 250.
Owned<CSimEntInfo_Solid> BoxSolid(const OdGePoint3d& centre) {
  Owned<CSimEntInfo_Solid> solid = MakeOwned<CSimEntInfo_Solid>(kUnit);
  OdArray<OdGePoint3d> points;
  KtArray<long> faceList;
  Box(centre, points, faceList);
  solid->SetPointArr(points);
  solid->SetFaceInfoArr(faceList);
  solid->SetHandle(L"H-17");
  solid->SetFloorID(3);
  solid->SetComType(41);
  return solid;
}

// Only the axis varies between callers. The radius, UV scale and identity are fixed here, and the
// cut test compares the far piece with these same numbers, so the two places must change together.
Owned<CSimEntInfo_Cylinder> Cylinder(const OdArray<OdGePoint3d>& axis) {
  Owned<CSimEntInfo_Cylinder> cylinder = MakeOwned<CSimEntInfo_Cylinder>(kUnit);
  cylinder->SetPointArr(axis);
  cylinder->SetRadio(25.0f);
  cylinder->setUVScale(2.0f, 3.0f);
  cylinder->SetHandle(L"C-1");
  cylinder->SetFloorID(2);
  cylinder->SetComType(7);
  return cylinder;
}

void ExpectAxis(const OdArray<OdGePoint3d>& actual, const OdArray<OdGePoint3d>& expected) {
  // A fatal assertion in a helper leaves only the helper. It keeps the loop from indexing past the
  // shorter array, but the calling test carries on.
  ASSERT_EQ(actual.length(), expected.length());
  for (int i = 0; i < static_cast<int>(actual.length()); ++i) {
    EXPECT_LT(actual[i].distanceTo(expected[i]), kLengthTol) << "point " << i;
  }
}

// One row of the cut table: the axis before the cut, what the cylinder should keep, and what the
// new cylinder should hold. The crossing point belongs to both halves. An empty kept axis means
// that the whole cylinder lay on the far side.
struct AxisCut {
  const char* name;
  OdArray<OdGePoint3d> axis;
  OdArray<OdGePoint3d> kept;
  OdArray<OdGePoint3d> cutOff;  // empty: no new cylinder
};

// Cuts keep the near part through the first crossing and hand out exactly the far part: the two add up
// to the axis, and the cut-off cylinder keeps the radius, UV scale and identity of the cut one.
TEST(SceneGeometry, CylinderCutsSplitTheAxisAtItsFirstCrossing) {
  // The direction of the axis does not decide which half stays; the side of the plane does. A
  // point at z = 0.00005 counts as lying on the plane and is reused as the cut point, with no
  // extra point at z = 0. After the first crossing the rest goes to one piece, even if it crosses
  // back, and touching the plane from the near side is no crossing.
  const AxisCut cuts[] = {
      {"near to far", Points({{0, 0, 500}, {0, 0, 100}, {0, 0, -500}}),
       Points({{0, 0, 500}, {0, 0, 100}, {0, 0, 0}}), Points({{0, 0, 0}, {0, 0, -500}})},
      {"far to near", Points({{0, 0, -500}, {0, 0, 500}}), Points({{0, 0, 0}, {0, 0, 500}}),
       Points({{0, 0, -500}, {0, 0, 0}})},
      {"through a point on the plane", Points({{0, 0, 5}, {0, 0, 0.00005}, {0, 0, -5}}),
       Points({{0, 0, 5}, {0, 0, 0.00005}}), Points({{0, 0, 0.00005}, {0, 0, -5}})},
      {"far run first", Points({{300, 0, -200}, {0, 0, -100}, {0, 0, 100}, {0, 200, 300}}),
       Points({{0, 0, 0}, {0, 0, 100}, {0, 200, 300}}), Points({{300, 0, -200}, {0, 0, -100}, {0, 0, 0}})},
      {"only the first crossing", Points({{0, 0, 100}, {0, 0, -100}, {200, 0, 100}}),
       Points({{0, 0, 100}, {0, 0, 0}}), Points({{0, 0, 0}, {0, 0, -100}, {200, 0, 100}})},
      {"wholly far", Points({{0, 0, -100}, {100, 0, -300}}), Points({}),
       Points({{0, 0, -100}, {100, 0, -300}})},
      {"wholly near", Points({{0, 0, 100}, {100, 0, 300}}), Points({{0, 0, 100}, {100, 0, 300}}), Points({})},
      {"touching from the near side", Points({{0, 0, 100}, {100, 0, 0}, {200, 0, 100}}),
       Points({{0, 0, 100}, {100, 0, 0}, {200, 0, 100}}), Points({})},
  };
  LiveRegistrations live;
  for (const AxisCut& cut : cuts) {
    SCOPED_TRACE(cut.name);
    Owned<CSimEntInfo_Cylinder> cylinder = Cylinder(cut.axis);
    CSimEntInfo_NoloText sentinel;
    // The address of a live object serves as a marker: if nothing is cut off, the out pointer must
    // still hold it. A null start could not tell an untouched pointer from one that was set to
    // null.
    CSimEntInfo* const untouched = &sentinel;
    CSimEntInfo* out = untouched;
    EXPECT_EQ(cylinder->SliceEnt3dData(kGround, out), 1);
    ExpectAxis(cylinder->GetPointArr(), cut.kept);
    EXPECT_EQ(cylinder->GetRadio(), 25.0f);
    if (cut.cutOff.isEmpty()) {
      EXPECT_EQ(out, untouched);
      continue;
    }
    ASSERT_NE(out, untouched);
    // Takes ownership before the next assertions, so that a failed one, which returns from the
    // test, still releases the piece.
    Owned<CSimEntInfo> piece(out, kUnit);
    auto* farCylinder = dynamic_cast<CSimEntInfo_Cylinder*>(piece.get());
    ASSERT_NE(farCylinder, nullptr);
    ExpectAxis(farCylinder->GetPointArr(), cut.cutOff);
    // Nothing may be lost or doubled at the cut. For the axis from z = -500 to 500, the halves of
    // 500 each add up to 1000.
    EXPECT_NEAR(Length(cylinder->GetPointArr()) + Length(farCylinder->GetPointArr()), Length(cut.axis),
                kLengthTol);
    float u = 0;
    float v = 0;
    farCylinder->getUVScale(u, v);
    EXPECT_EQ(farCylinder->GetRadio(), 25.0f);
    EXPECT_EQ(u, 2.0f);
    EXPECT_EQ(v, 3.0f);
    EXPECT_EQ(farCylinder->GetHandle(), L"C-1");
    EXPECT_EQ(farCylinder->GetFloorId(), 2);
    EXPECT_EQ(farCylinder->GetComType(), 7);
  }
  EXPECT_EQ(live.Count(), 0);
}

// This type is cut along its material axis, which has its own setter and getter. The axis starts
// on the far side, so the kept half must begin at the crossing point and not at the first point.
TEST(SceneGeometry, TexturedCylinderCutsItsMaterialAxis) {
  CSimEntInfo_SimMatCylinder cylinder;
  cylinder.SetMatPointArr(Points({{0, 0, -500}, {0, 0, 500}}));
  cylinder.SetRadio(40.0f);
  CSimEntInfo* out = nullptr;
  EXPECT_EQ(cylinder.SliceEnt3dData(kGround, out), 1);
  ExpectAxis(cylinder.GetMatPointArr(), Points({{0, 0, 0}, {0, 0, 500}}));
  ASSERT_NE(out, nullptr);
  Owned<CSimEntInfo> piece(out, kUnit);
  auto* farCylinder = dynamic_cast<CSimEntInfo_SimMatCylinder*>(piece.get());
  ASSERT_NE(farCylinder, nullptr);
  ExpectAxis(farCylinder->GetMatPointArr(), Points({{0, 0, -500}, {0, 0, 0}}));
  EXPECT_EQ(farCylinder->GetRadio(), 40.0f);
}

// A cut solid stays open: its two parts share the surface of the whole. The mesh record closes both
// parts with the section, which then counts twice.
TEST(SceneGeometry, MeshCutsConserveSurfaceArea) {
  LiveRegistrations live;
  {
    Owned<CSimEntInfo_Solid> solid = BoxSolid(OdGePoint3d(0, 0, 50));
    CSimEntInfo* out = nullptr;
    EXPECT_EQ(solid->SliceEnt3dData(kGround, out), 1);
    ASSERT_NE(out, nullptr);
    Owned<CSimEntInfo> piece(out, kUnit);
    auto* below = dynamic_cast<CSimEntInfo_Solid*>(piece.get());
    ASSERT_NE(below, nullptr);
    EXPECT_EQ(below->GetEntType(), CSimEntInfo::EntType_Solid);
    const double upper = SurfaceArea(solid->GetPointArr(), solid->GetFaceInfoArr());
    const double lower = SurfaceArea(below->GetPointArr(), below->GetFaceInfoArr());
    EXPECT_NEAR(upper + lower, kBoxArea, kAreaTol);
    // The box reaches 150 below the plane, so the lower part has the bottom, 60000, plus walls of
    // 2 * 150 * 500 = 150000, together 210000. The missing section shows that the cut is left
    // open.
    EXPECT_NEAR(lower, 200.0 * 300 + 2 * 150 * (200.0 + 300), kAreaTol);
    // New points on the plane may miss zero by rounding, hence the small negative allowance.
    for (const OdGePoint3d& point : solid->GetPointArr())
      EXPECT_GE(point.z, -kLengthTol);
    EXPECT_EQ(below->GetHandle(), L"H-17");
    EXPECT_EQ(below->GetFloorId(), 3);
    EXPECT_EQ(below->GetComType(), 41);

    CEnd3dDataInfo record;
    OdArray<OdGePoint3d> points;
    KtArray<long> faceList;
    Box(OdGePoint3d(0, 0, 50), points, faceList);
    record.SetVertexArr(points);
    record.SetFaceArr(faceList);
    // The first piece already belongs to an owner. Clearing the pointer keeps it from being
    // adopted a second time if the next call were to leave the pointer alone.
    out = nullptr;
    EXPECT_EQ(record.SliceEnt3dData(kGround, out), 1);
    ASSERT_NE(out, nullptr);
    Owned<CSimEntInfo> capped(out, kUnit);
    auto* cappedBelow = dynamic_cast<CSimEntInfo_Solid*>(capped.get());
    ASSERT_NE(cappedBelow, nullptr);
    OdArray<OdGePoint3d> keptPoints;
    KtArray<long> keptFaces;
    record.GetVertexArr(keptPoints);
    record.GetFaceArr(keptFaces);
    // Each part gains one 60000 section, so the expected sum is 520000 + 120000 = 640000.
    EXPECT_NEAR(SurfaceArea(keptPoints, keptFaces) +
                    SurfaceArea(cappedBelow->GetPointArr(), cappedBelow->GetFaceInfoArr()),
                kBoxArea + 2 * kBoxSection, kAreaTol);
  }
  EXPECT_EQ(live.Count(), 0);
}

TEST(SceneGeometry, MeshesOnOneSideOfThePlane) {
  LiveRegistrations live;
  {
    // Wholly above: nothing changes and nothing is handed out.
    Owned<CSimEntInfo_Solid> above = BoxSolid(OdGePoint3d(0, 0, 500));
    // Marker for an untouched out pointer, as in the cylinder cuts.
    CSimEntInfo_NoloText sentinel;
    CSimEntInfo* const untouched = &sentinel;
    CSimEntInfo* out = untouched;
    EXPECT_EQ(above->SliceEnt3dData(kGround, out), 1);
    EXPECT_EQ(out, untouched);
    EXPECT_NEAR(SurfaceArea(above->GetPointArr(), above->GetFaceInfoArr()), kBoxArea, kAreaTol);

    // Wholly below: the solid is emptied and its mesh handed out once, as the new entity.
    Owned<CSimEntInfo_SimTextureSolid> below = MakeOwned<CSimEntInfo_SimTextureSolid>(kUnit);
    OdArray<OdGePoint3d> points;
    KtArray<long> faceList;
    Box(OdGePoint3d(0, 0, -500), points, faceList);
    below->SetPointArr(points);
    below->SetFaceInfoArr(faceList);
    below->SetTexturePath(L"\\Tex\\brick.png");
    below->SetIsLighting(1);
    // Drops the marker: from here on a non-null pointer means a real piece that has to be owned.
    out = nullptr;
    EXPECT_EQ(below->SliceEnt3dData(kGround, out), 1);
    EXPECT_EQ(below->IsNull(), 1);
    ASSERT_NE(out, nullptr);
    Owned<CSimEntInfo> piece(out, kUnit);
    // The piece must have the textured type and not merely be a solid, since the texture path and
    // lighting flag have to travel with the mesh.
    auto* textured = dynamic_cast<CSimEntInfo_SimTextureSolid*>(piece.get());
    ASSERT_NE(textured, nullptr);
    EXPECT_NEAR(SurfaceArea(textured->GetPointArr(), textured->GetFaceInfoArr()), kBoxArea, kAreaTol);
    EXPECT_EQ(textured->GetTexturePath(), L"\\Tex\\brick.png");
    EXPECT_EQ(textured->GetIsLighting(), 1);
  }
  EXPECT_EQ(live.Count(), 0);
}

// Entities that become null leave the list, and every piece cut off joins it once.
TEST(SceneGeometry, ListCutsRemoveNullEntitiesAndKeepEachPieceOnce) {
  LiveRegistrations live;
  {
    COthersTypeEntDataInfo list;
    // Releasing the owner hands the entity to the list. The count after this scope checks that the
    // list lets go of its entities and of the pieces it gained.
    list.AddSimEntInfo(BoxSolid(OdGePoint3d(0, 0, 50)).release());
    list.AddSimEntInfo(Cylinder(Points({{0, 0, -100}, {0, 0, -300}})).release());
    list.AddSimEntInfo(MakeOwned<CSimEntInfo_NoloText>(kUnit).release());
    list.AddSimEntInfo(Cylinder(Points({{0, 0, 100}, {0, 0, -100}})).release());

    CSimEntInfo* out = nullptr;
    EXPECT_EQ(list.SliceEnt3dData(kGround, out), 1);
    const KtArray<CSimEntInfo*> entities = list.GetSimEntInfoArr();
    // Four entities go in, the wholly far cylinder leaves, and three pieces join: 4 - 1 + 3 = 6.
    ASSERT_EQ(entities.GetSize(), 6);
    // The survivors keep their order and come first, then the pieces in the order of the entities
    // they came from: the lower box, the whole far cylinder, and the far half of the last
    // cylinder.
    const CSimEntInfo::EntType kinds[] = {CSimEntInfo::EntType_Solid,    CSimEntInfo::EntType_NoloText,
                                          CSimEntInfo::EntType_Cylinder, CSimEntInfo::EntType_Solid,
                                          CSimEntInfo::EntType_Cylinder, CSimEntInfo::EntType_Cylinder};
    for (int i = 0; i < entities.GetSize(); ++i)
      EXPECT_EQ(entities[i]->GetEntType(), kinds[i]) << i;
    for (int i = 0; i < entities.GetSize(); ++i) {
      for (int j = i + 1; j < entities.GetSize(); ++j)
        EXPECT_NE(entities[i], entities[j]);
    }
    ExpectAxis(static_cast<CSimEntInfo_Cylinder*>(entities[4])->GetPointArr(),
               Points({{0, 0, -100}, {0, 0, -300}}));
    // The out pointer names the last piece, which the list already holds, so this test must not
    // take ownership of it.
    EXPECT_EQ(out, entities[5]);
  }
  EXPECT_EQ(live.Count(), 0);
}

TEST(SceneGeometry, ExtentsAndTransforms) {
  COthersTypeEntDataInfo list;
  list.AddSimEntInfo(Cylinder(Points({{100, 200, 300}, {400, -100, 600}})).release());
  Owned<CSimEntInfo_NoloText> text = MakeOwned<CSimEntInfo_NoloText>(kUnit);
  // Far outside the cylinder on purpose: if the text counted towards the extents, the maximum
  // would be 9000.
  text->SetPtInSert(OdGePoint3d(9000, 9000, 9000));
  list.AddSimEntInfo(text.release());
  OdGeExtents3d box;
  EXPECT_EQ(list.GetExtents(box), 1);
  // The box is that of the bare axis points; the radius of 25 does not widen it.
  EXPECT_TRUE(box.minPoint().isEqualTo(OdGePoint3d(100, -100, 300)));
  EXPECT_TRUE(box.maxPoint().isEqualTo(OdGePoint3d(400, 200, 600)));

  // An external model takes only the plan translation.
  CObjEntInfo model;
  OdGeMatrix3d rotation = OdGeMatrix3d::rotation(0.7, OdGeVector3d::kZAxis);
  EXPECT_EQ(model.TransFormBy(rotation), 1);
  // The rotation is dropped altogether, leaving the identity; the translation below loses its z
  // part, so 30 becomes 0.
  EXPECT_TRUE(model.GetObjMat().isEqualTo(OdGeMatrix3d()));
  EXPECT_EQ(model.TransFormBy(OdGeMatrix3d::translation(OdGeVector3d(10, 20, 30))), 1);
  EXPECT_TRUE(model.GetObjMat().getTranslation().isEqualTo(OdGeVector3d(10, 20, 0)));

  // A reference solid's placement, stored column by column, is post-multiplied.
  CSimEntInfo_RefSolid reference;
  const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  reference.SetMater(identity);
  EXPECT_EQ(reference.TransFormBy(OdGeMatrix3d::translation(OdGeVector3d(10, 20, 30))), 1);
  // With columns stored one after another, the translation sits at elements 12 to 14. Element 3
  // would hold the x shift if rows were stored instead, so it must stay 0.
  EXPECT_EQ(reference.GetMater()[12], 10.0f);
  EXPECT_EQ(reference.GetMater()[13], 20.0f);
  EXPECT_EQ(reference.GetMater()[14], 30.0f);
  EXPECT_EQ(reference.GetMater()[3], 0.0f);
}

TEST(SceneGeometry, TopologiesGoOutAndMeshesComeBack) {
  LiveRegistrations live;
  {
    COthersTypeEntDataInfo list;
    Owned<CSimEntInfo_Solid> solid = BoxSolid(OdGePoint3d(0, 0, 0));
    // The raw address is kept because the owner gives the entity up to the list; it stays usable
    // while the list lives and later serves as the key for SetEntInfo.
    CSimEntInfo_Solid* solidAddress = solid.get();
    KtArray<unsigned char> edgeVis;
    edgeVis.Add(1);
    solid->SetEdgeVisArr(edgeVis);
    list.AddSimEntInfo(solid.release());
    list.AddSimEntInfo(MakeOwned<CSimEntInfo_NoloText>(kUnit).release());
    Owned<CSimEntInfo_SimTextureSolid> textured = MakeOwned<CSimEntInfo_SimTextureSolid>(kUnit);
    OdArray<OdGePoint3d> points;
    KtArray<long> faceList;
    Box(OdGePoint3d(1000, 0, 0), points, faceList);
    textured->SetPointArr(points);
    textured->SetFaceInfoArr(faceList);
    CSimEntInfo_SimTextureSolid* texturedAddress = textured.get();
    list.AddSimEntInfo(textured.release());

    KtArray<void*> owners;
    KtArray<CFaceLineData*> topologies;
    EXPECT_EQ(list.GetFaceLineData(owners, topologies), 1);
    // Three entities but two results: the text has no topology and leaves no gap. Owners and
    // topologies run in parallel, so the entry at one index belongs to the entity at the same
    // index.
    ASSERT_EQ(owners.GetSize(), 2);
    ASSERT_EQ(topologies.GetSize(), 2);
    EXPECT_EQ(owners[0], solidAddress);
    EXPECT_EQ(owners[1], texturedAddress);
    // The topologies belong to the caller and would otherwise show up in the count at the end.
    for (CFaceLineData* topology : topologies)
      DeleteRegistered(topology, kUnit);

    // The solid takes back a triangle: points, faces and UVs replaced, the edge visibility kept.
    OdArray<OdGePoint3d> triangle = Points({{0, 0, 0}, {100, 0, 0}, {0, 100, 0}});
    KtArray<long> triangleFaces;
    for (long entry : {3L, 0L, 1L, 2L})
      triangleFaces.Add(entry);
    KtArray<float> uvs;
    uvs.Add(0.5f);
    // The address of an unrelated object matches no entity, so the box must keep its 8 points.
    list.SetEntInfo(&live, triangle, triangleFaces, uvs);
    EXPECT_EQ(solidAddress->GetPointArr().length(), 8u);
    list.SetEntInfo(solidAddress, triangle, triangleFaces, uvs);
    EXPECT_EQ(solidAddress->GetPointArr().length(), 3u);
    EXPECT_EQ(solidAddress->GetFaceInfoArr().GetSize(), 4);
    EXPECT_EQ(solidAddress->GetSysUVArr().GetSize(), 1);
    EXPECT_EQ(solidAddress->GetEdgeVisArr().GetSize(), 1);

    // The mesh record replaces its mesh when it is the owner, and appends it otherwise.
    CEnd3dDataInfo record;
    record.SetVertexArr(points);
    record.SetFaceArr(faceList);
    record.SetEntInfo(&record, triangle, triangleFaces, uvs);
    OdArray<OdGePoint3d> held;
    record.GetVertexArr(held);
    EXPECT_EQ(held.length(), 3u);
    // With a foreign owner the second triangle is added to the first: 4 + 4 = 8 face entries.
    record.SetEntInfo(&live, triangle, triangleFaces, uvs);
    KtArray<long> heldFaces;
    record.GetFaceArr(heldFaces);
    EXPECT_EQ(heldFaces.GetSize(), 8);
  }
  EXPECT_EQ(live.Count(), 0);
}

// A face list with an index past the points raises the kit's invalid-index error, and one whose count
// runs past its end ends the topology there; either way nothing is read out of bounds, nothing is handed
// out and nothing is left behind.
TEST(SceneGeometry, DamagedFaceListsEndCleanly) {
  // One damaged face list and whether reading it is expected to raise the error or just stop.
  struct Damage {
    const char* name;
    std::vector<long> faceList;
    bool raises;
  };
  // The solid below has 4 points, so the valid indices are 0 to 3. INT_MAX is used because adding
  // it to a position would overflow an int. In the last row a complete face comes first, so the
  // damage is met only at the hole.
  const Damage damages[] = {
      {"index past the points", {4, 0, 1, 2, 9}, true},
      {"negative index", {4, 0, 1, 2, -1}, true},
      {"count past the end", {INT_MAX, 0, 1, 2}, false},
      {"hole count past the end", {4, 0, 1, 2, 3, -INT_MAX, 0}, false},
  };
  LiveRegistrations live;
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.name);
    CSimEntInfo_Solid solid;
    solid.SetPointArr(Points({{0, 0, -100}, {200, 0, -100}, {200, 0, 100}, {0, 0, 100}}));
    solid.SetFaceInfoArr(damage.faceList.data(), static_cast<int>(damage.faceList.size()));
    KtArray<void*> owners;
    KtArray<CFaceLineData*> topologies;
    if (damage.raises) {
      EXPECT_THROW(solid.GetFaceLineData(owners, topologies), OdError_InvalidIndex);
      EXPECT_EQ(owners.GetSize(), 0);
    } else {
      EXPECT_EQ(solid.GetFaceLineData(owners, topologies), 1);
    }
    // Frees whatever the call did hand out before the damage was reached.
    for (CFaceLineData* topology : topologies)
      DeleteRegistered(topology, kUnit);

    CSimEntInfo* out = nullptr;
    // The cut may raise the error too, but only for rows that expect it. No exception is also
    // accepted, because this checks what is left behind and not how the cut ends.
    try {
      solid.SliceEnt3dData(kGround, out);
    } catch (const OdError_InvalidIndex&) {
      EXPECT_TRUE(damage.raises);
    }
    if (out != nullptr) DeleteRegistered(out, kUnit);
  }
  EXPECT_EQ(live.Count(), 0);
}

TEST(SceneGeometry, RecordsWithoutGeometry) {
  CSimEntDataInfo wrapper;
  OdGeExtents3d box;
  CSimEntInfo* out = nullptr;
  // A wrapper with no record answers 0 to each request, and a version of 7 does not change that.
  EXPECT_EQ(wrapper.GetExtents(box), 0);
  EXPECT_EQ(wrapper.TransFormBy(OdGeMatrix3d()), 0);
  EXPECT_EQ(wrapper.SliceEnt3dData(kGround, out), 0);
  wrapper.SetVersion(7);
  EXPECT_EQ(wrapper.GetExtents(box), 0);

  // An empty mesh record still reports a box, the empty one; an empty axis is cut to nothing.
  wrapper.SetVersion(1);
  EXPECT_EQ(wrapper.GetExtents(box), 1);
  EXPECT_FALSE(box.isValidExtents());
  CSimEntInfo_Cylinder cylinder;
  EXPECT_EQ(cylinder.SliceEnt3dData(kGround, out), 1);
  // The same pointer went through the wrapper call above, so this also shows that neither call set
  // it.
  EXPECT_EQ(out, nullptr);
}

TEST(SceneGeometry, AnimationDates) {
  CAnimationBufferDataInfo animation;
  // February 2024 has 29 days, so day 30 rolls over to 1 March. The end date uses slashes, is not
  // read as a date, and yields the current time instead.
  animation.SetTime(L"2024-2-30", L"2024/01/01");
  const ATL::CTime start = animation.GetStartTime();
  EXPECT_EQ(start.GetYear(), 2024);
  EXPECT_EQ(start.GetMonth(), 3);
  EXPECT_EQ(start.GetDay(), 1);
  EXPECT_EQ(start.GetHour(), 0);
  // The clock is read before and after the call, since the exact moment cannot be known in
  // advance.
  const ATL::CTime before = ATL::CTime::GetCurrentTime();
  const ATL::CTime end = animation.GetEndTime();
  EXPECT_GE(end.GetTime(), before.GetTime());
  EXPECT_LE(end.GetTime(), ATL::CTime::GetCurrentTime().GetTime());

  CAnimationBufferDataInfo badMonth;
  // A month out of range does not roll over as a day does. Setting the text is outside the
  // expectation: the error comes when the time is asked for.
  badMonth.SetTime(L"2024-13-1", L"");
  EXPECT_THROW(badMonth.GetStartTime(), COleException);
}

}  // namespace
