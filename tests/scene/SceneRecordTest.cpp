/*
 * Pins down the scene record classes: which class a kind number builds, what a fresh record holds,
 * when it counts as null, and who must delete records and entities. CSimEntDataInfo is the wrapper
 * most tests go through: SetVersion picks the record it holds, FillWrapper gives it data, and
 * Write turns it into bytes so that two wrappers can be compared whole. LiveRegistrations counts
 * the objects still registered; it is created before the objects under test and read again after
 * they are gone, so a leak shows as a count above zero. Whatever a call hands over to the test
 * therefore has to go through DeleteRegistered or an Owned holder first.
 */
#include <typeinfo>

#include <gtest/gtest.h>

#include <ktgeo/platform/kit/OdGeExtents3d.h>

#include "LiveRegistrations.h"
#include "SceneRecordFixtures.h"

namespace {

using scene_test::FillWrapper;
using scene_test::MakeFilledEntity;
using scene_test::Write;

TEST(SceneRecord, FactoryBuildsEachKindsClass) {
  struct Case {
    int kind;
    // A reference, because type_info cannot be copied; the objects that typeid yields live until
    // the program ends.
    const std::type_info& type;
    CSimEntInfo::EntType madeAs;
  };
  // Kinds 2 to 8 and 10 have a class of their own. The other numbers tried, among them 0, -4 and
  // 11, give a vegetation entity that also reports EntType_Vegetation, so the number asked for is
  // not kept: 11 goes in and does not come back out.
  const Case cases[] = {
      {2, typeid(CSimEntInfo_Solid), CSimEntInfo::EntType_Solid},
      {3, typeid(CSimEntInfo_Cylinder), CSimEntInfo::EntType_Cylinder},
      {4, typeid(CSimEntInfo_RefSolid), CSimEntInfo::EntType_RefSolid},
      {5, typeid(CSimEntInfo_SimTextureSolid), CSimEntInfo::EntType_SimTextureSolid},
      {6, typeid(CSimEntInfo_SimMatCylinder), CSimEntInfo::EntType_SimMatCylinder},
      {7, typeid(CSimEntInfo_NoloText), CSimEntInfo::EntType_NoloText},
      {8, typeid(CObjEntInfo), CSimEntInfo::EntType_ObjEnt},
      {10, typeid(CSimEntInfo_DynamicTextrue), CSimEntInfo::EntType_DynamicTextrue},
      {9, typeid(CSimEntInfo_Vegetation), CSimEntInfo::EntType_Vegetation},
      {1, typeid(CSimEntInfo_Vegetation), CSimEntInfo::EntType_Vegetation},
      {0, typeid(CSimEntInfo_Vegetation), CSimEntInfo::EntType_Vegetation},
      {-4, typeid(CSimEntInfo_Vegetation), CSimEntInfo::EntType_Vegetation},
      {11, typeid(CSimEntInfo_Vegetation), CSimEntInfo::EntType_Vegetation},
  };
  LiveRegistrations live;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // The holder deletes the entity at the end of each round, which is why the count is 1 every
    // time instead of growing with the cases.
    Owned<CSimEntInfo> entity(
        COthersTypeEntDataInfo::BuildSimEntInfo(static_cast<CSimEntInfo::EntType>(c.kind)),
        scene_test::kUnit);
    EXPECT_EQ(live.Count(), 1);
    // typeid applied to a reference to a polymorphic class names the class of the object itself;
    // applied to the pointer it would name only the pointer type.
    const CSimEntInfo& made = *entity;
    EXPECT_EQ(typeid(made), c.type);
    EXPECT_EQ(entity->GetEntType(), c.madeAs);
  }
  EXPECT_EQ(live.Count(), 0);
  // The factory of the same name in the buffer record builds nothing, even for a kind that the
  // list record's factory knows.
  EXPECT_EQ(CBuffer_EntDataInfo::BuildSimEntInfo(CSimEntInfo::EntType_Solid), nullptr);
}

TEST(SceneRecord, DefaultsOfTheFields) {
  const CSimEntInfo_SimMatCylinder cylinder;
  EXPECT_EQ(cylinder.GetIsLighting(), 1);
  // The lighting default depends on the class: 1 for the material cylinder above, 0 here.
  EXPECT_EQ(CSimEntInfo_SimTextureSolid().GetIsLighting(), 0);
  EXPECT_EQ(cylinder.GetAlign(), CString(L"<v"));
  EXPECT_EQ(cylinder.GetTextureMode(), 1);
  float u = 0;
  float v = 0;
  cylinder.getUVScale(u, v);
  EXPECT_EQ(u, 1.0f);
  EXPECT_EQ(v, 1.0f);
  EXPECT_EQ(CSimEntInfo_RefSolid().GetRefSolidType(), 1);
  EXPECT_TRUE(CObjEntInfo().GetObjMat().isEqualTo(OdGeMatrix3d()));
  EXPECT_EQ(CTerrainAndWaterInfo().GetStaticVersionID(), CEntDataInfo_Base::VersionID_TerrainAndWater);
  // Binding to a const reference keeps the temporary alive until the end of the test. The call
  // goes through the base class, so the animation id can come back only if the derived override
  // answers.
  const CEntDataInfo_Base& record = CAnimationBufferDataInfo();
  EXPECT_EQ(record.GetStaticVersionID(), CEntDataInfo_Base::VersionID_AnimationBuffer);
}

TEST(SceneRecord, IsNullByKind) {
  CSimEntInfo_SimTextureSolid textured;
  EXPECT_EQ(textured.IsNull(), 1);
  const OdGePoint3d two[] = {{0, 0, 0}, {100, 0, 0}};
  // Points alone leave a textured solid null; it stops being null once it has face entries as
  // well.
  textured.SetPointArr(two, 2);
  EXPECT_EQ(textured.IsNull(), 1);
  const long face[] = {2, 0, 1};
  textured.SetFaceInfoArr(face, 3);
  EXPECT_EQ(textured.IsNull(), 0);
  textured.ClearSolidInfo();
  EXPECT_EQ(textured.IsNull(), 1);
  EXPECT_EQ(textured.GetSysUVArr().GetSize(), 0);

  CSimEntInfo_Cylinder cylinder;
  OdArray<OdGePoint3d> axis;
  axis.append(two[0]);
  // SetPointArr appends, so passing the same one-point array twice takes the axis from 1 point to
  // 2. With one point the cylinder is null, with two it is not, even though the two points are
  // equal.
  cylinder.SetPointArr(axis);
  EXPECT_EQ(cylinder.IsNull(), 1);
  cylinder.SetPointArr(axis);
  EXPECT_EQ(cylinder.IsNull(), 0);

  CSimEntInfo_SimMatCylinder matCylinder;
  matCylinder.SetPointArr(two, 2);
  matCylinder.SetFaceInfoArr(face, 3);
  EXPECT_EQ(matCylinder.IsNull(), 1);  // only the material axis counts
  // These three kinds answer 0 straight after construction, so IsNull cannot tell an empty one
  // from a filled one.
  EXPECT_EQ(CSimEntInfo_DynamicTextrue().IsNull(), 0);
  EXPECT_EQ(CSimEntInfo_Vegetation().IsNull(), 0);
  EXPECT_EQ(CSimEntInfo_NoloText().IsNull(), 0);
}

TEST(SceneRecord, SettersAndGettersAppend) {
  CSimEntInfo_Solid solid;
  const long face[] = {2, 0, 1};
  solid.SetFaceInfoArr(face, 3);
  // The second call adds to the first instead of replacing it: 3 + 3 = 6 entries.
  solid.SetFaceInfoArr(face, 3);
  EXPECT_EQ(solid.GetFaceInfoArr().GetSize(), 6);

  CTerrainAndWaterInfo terrain;
  terrain.SetTerrainInfo(scene_test::Axis(), 1, 2, 3);
  OdArray<OdGePoint3d> points;
  // A marker point put in beforehand shows that GetTerrainInfo appends to the caller's array: 1
  // marker + 3 axis points = 4, with the marker still first and the last axis point at index 3.
  points.append(OdGePoint3d(-1, -1, -1));
  int a = 0, b = 0, c = 0;
  terrain.GetTerrainInfo(points, a, b, c);
  ASSERT_EQ(points.length(), 4u);
  EXPECT_EQ(points[0], OdGePoint3d(-1, -1, -1));
  EXPECT_EQ(points[3], scene_test::Axis()[2]);
  EXPECT_EQ(a + b + c, 6);
  // Both start at -1 so that the 0 read below must have been written by the getter. Setting a
  // level also raises the flag: after SetWaterLevel(-20) the pair reads 1 and -20, so a negative
  // level is a valid one.
  int hasWater = -1, level = -1;
  terrain.GetWaterLevel(hasWater, level);
  EXPECT_EQ(hasWater, 0);
  terrain.SetWaterLevel(-20);
  terrain.GetWaterLevel(hasWater, level);
  EXPECT_EQ(hasWater, 1);
  EXPECT_EQ(level, -20);

  CAnimationBufferDataInfo animation;
  scene_test::FillAnimation(animation);
  OdGePoint3d point;
  OdGeVector3d vector;
  KtArray<OdGeMatrix3d> ani;
  KtArray<OdGeMatrix3d> model;
  animation.GetCutPlane(point, vector, ani, model);
  EXPECT_EQ(ani.GetSize(), 2);
  EXPECT_EQ(model.GetSize(), 1);
  // Indices are row and column, and column 3 holds the translation: 100 along x here, -100 along z
  // for the model matrix.
  EXPECT_EQ(ani[0](0, 3), 100);
  EXPECT_EQ(model[0](2, 3), -100);
  // The array still holds the 2 matrices from GetCutPlane, and GetAniMat adds its 2 behind them,
  // giving 4. A caller that reuses an array has to empty it first.
  animation.GetAniMat(ani);
  EXPECT_EQ(ani.GetSize(), 4);
}

TEST(SceneRecord, WrapperOwnsAndHandsBackItsRecord) {
  LiveRegistrations live;
  {
    CSimEntDataInfo wrapper;
    wrapper.SetVersion(1);
    EXPECT_NE(dynamic_cast<CEnd3dDataInfo*>(wrapper.GetEntDataBaseInfo()), nullptr);
    // Changing the version replaces the mesh with a buffer record. The count of 1 afterwards shows
    // that the mesh was deleted in the switch.
    wrapper.SetVersion(3);
    EXPECT_NE(dynamic_cast<CBuffer_EntDataInfo*>(wrapper.GetEntDataBaseInfo()), nullptr);
    EXPECT_EQ(live.Count(), 1);
    // No record class belongs to 7: the number is kept, the old record is deleted, and the pointer
    // becomes null. GetExtents then answers 0 instead of reading through it.
    wrapper.SetVersion(7);
    EXPECT_EQ(wrapper.GetVersion(), 7);
    EXPECT_EQ(wrapper.GetEntDataBaseInfo(), nullptr);
    OdGeExtents3d box;
    EXPECT_EQ(wrapper.GetExtents(box), 0);
    EXPECT_EQ(live.Count(), 0);

    wrapper.SetVersion(1);
    // Fetched before the wrapper lets go, since setting null does not delete the record and this
    // pointer is then the only way left to reach it.
    CEntDataInfo_Base* mesh = wrapper.GetEntDataBaseInfo();
    wrapper.SetEntDataBaseInfo(nullptr);
    EXPECT_EQ(wrapper.GetEntDataBaseInfo(), nullptr);
    EXPECT_EQ(live.Count(), 1);  // the mesh is the caller's again
    DeleteRegistered(mesh, scene_test::kUnit);
  }
  EXPECT_EQ(live.Count(), 0);
}

TEST(SceneRecord, CopiesAreDeepAndIndependent) {
  LiveRegistrations live;
  for (int kind : {1, 2, 3, 4, 5}) {
    SCOPED_TRACE(kind);
    // Held by pointer so that it can be destroyed before the copies are read. A copy that shared
    // memory with its source would then read freed data.
    auto source = std::make_unique<CSimEntDataInfo>();
    FillWrapper(*source, kind);
    const scene_test::Bytes original = Write(*source);
    const CSimEntDataInfo copy(*source);
    CSimEntDataInfo assigned;
    // The target first holds a record of another class, a list when the source is a mesh and a
    // mesh otherwise, so the assignment has to delete the old record as well as take over the new
    // one.
    FillWrapper(assigned, kind == 1 ? 2 : 1);
    assigned = *source;
    source.reset();
    if (kind == 5) {
      // The reader cannot create an animation record: the copy has the kind alone.
      EXPECT_EQ(copy.GetVersion(), 5);
      EXPECT_EQ(copy.GetEntDataBaseInfo(), nullptr);
      EXPECT_EQ(assigned.GetEntDataBaseInfo(), nullptr);
      continue;
    }
    EXPECT_EQ(Write(copy), original);
    EXPECT_EQ(Write(assigned), original);
  }
  EXPECT_EQ(live.Count(), 0);
}

TEST(SceneRecord, SelfAssignmentKeepsTheData) {
  LiveRegistrations live;
  for (int kind : {1, 2, 3, 4, 5}) {
    SCOPED_TRACE(kind);
    CSimEntDataInfo wrapper;
    FillWrapper(wrapper, kind);
    const scene_test::Bytes original = Write(wrapper);
    CSimEntDataInfo& alias = wrapper;
    // The source is the target itself, so deleting the held record before reading the source would
    // lose the data. Kind 5 depends on this most, because the reader could not create its record
    // again.
    wrapper = alias;
    EXPECT_EQ(Write(wrapper), original);
    CEntDataInfo_Base* record = wrapper.GetEntDataBaseInfo();
    // The records have assignment operators of their own, which are tried directly here. A cast to
    // a class the record does not have gives null and skips its line; the mesh class is not among
    // the four.
    if (auto* list = dynamic_cast<COthersTypeEntDataInfo*>(record)) *list = *list;
    if (auto* terrain = dynamic_cast<CTerrainAndWaterInfo*>(record)) *terrain = *terrain;
    if (auto* buffer = dynamic_cast<CBuffer_EntDataInfo*>(record)) *buffer = *buffer;
    if (auto* animation = dynamic_cast<CAnimationBufferDataInfo*>(record)) *animation = *animation;
    EXPECT_EQ(Write(wrapper), original);
  }
  EXPECT_EQ(live.Count(), 0);
}

TEST(SceneRecord, AnimationAssignedOntoAnimationIsReplaced) {
  CSimEntDataInfo first;
  FillWrapper(first, 5);
  CSimEntDataInfo second;
  FillWrapper(second, 5);
  // The target already holds an animation record, and the data does come across. In
  // CopiesAreDeepAndIndependent, where the target is new or holds a mesh, the same source leaves
  // no record.
  second = first;
  EXPECT_EQ(Write(second), Write(first));
  CUIntArray ticks;
  dynamic_cast<CAnimationBufferDataInfo&>(*second.GetEntDataBaseInfo()).GetTick(ticks);
  EXPECT_EQ(ticks.GetSize(), 3);

  CAnimationBufferDataInfo record;
  scene_test::FillAnimation(record);
  CAnimationBufferDataInfo other;
  scene_test::FillAnimation(other);
  // Both records are filled beforehand, so an assignment that appended like the setters would give
  // 4 matrices instead of 2.
  record = other;
  KtArray<OdGeMatrix3d> matrices;
  record.GetAniMat(matrices);
  EXPECT_EQ(matrices.GetSize(), 2);
}

TEST(SceneRecord, CopiesOfAWrapperWithoutItsRecordKeepTheVersion) {
  LiveRegistrations live;
  for (int kind : {1, 2, 3, 4, 5, 7}) {
    SCOPED_TRACE(kind);
    CSimEntDataInfo source;
    source.SetVersion(kind);
    // Takes the record over and deletes it at the end of the round. The wrapper must then be set
    // to null, or both would delete the same record. For kind 7 there is no record to take.
    Owned<CEntDataInfo_Base> taken(source.GetEntDataBaseInfo(), scene_test::kUnit);
    source.SetEntDataBaseInfo(nullptr);

    const CSimEntDataInfo copy(source);
    EXPECT_EQ(copy.GetVersion(), kind);
    EXPECT_EQ(copy.GetEntDataBaseInfo(), nullptr);
    // The target holds a mesh or an animation record and has to drop it, even when the source has
    // the same version: a mesh wrapper assigned from a version 1 source without a record ends with
    // version 1 and null.
    for (int heldKind : {1, 5}) {
      SCOPED_TRACE(heldKind);
      CSimEntDataInfo target;
      FillWrapper(target, heldKind);
      target = source;
      EXPECT_EQ(target.GetVersion(), kind);
      EXPECT_EQ(target.GetEntDataBaseInfo(), nullptr);
    }
  }
  EXPECT_EQ(live.Count(), 0);
}

// Who owns the entities from GetSimEntInfoArr depends on the record: a list gives copies and a
// mesh gives a newly built solid, both for the caller to delete; a terrain record gives the
// entities it still owns; a buffer record answers 0.
TEST(SceneRecord, SingleEntitiesOfEachRecord) {
  LiveRegistrations live;
  {
    CSimEntDataInfo list;
    FillWrapper(list, 2);
    const scene_test::Bytes before = Write(list);
    KtArray<CSimEntInfo*> copies;
    ASSERT_EQ(list.GetSimEntInfoArr(copies), 1);
    const KtArray<CSimEntInfo*> held =
        dynamic_cast<COthersTypeEntDataInfo&>(*list.GetEntDataBaseInfo()).GetSimEntInfoArr();
    ASSERT_EQ(copies.GetSize(), held.GetSize());
    for (int i = 0; i < copies.GetSize(); ++i) {
      EXPECT_NE(copies[i], held[i]);
      const CSimEntInfo& copy = *copies[i];
      const CSimEntInfo& original = *held[i];
      EXPECT_EQ(typeid(copy), typeid(original));
      DeleteRegistered(copies[i], scene_test::kUnit);
    }
    EXPECT_EQ(Write(list), before);  // deleting the copies left the list intact

    CSimEntDataInfo terrain;
    FillWrapper(terrain, 4);
    KtArray<CSimEntInfo*> own;
    ASSERT_EQ(terrain.GetSimEntInfoArr(own), 1);
    EXPECT_EQ(own.GetSize(), 2);  // still the record's

    CSimEntDataInfo mesh;
    FillWrapper(mesh, 1);
    KtArray<CSimEntInfo*> fromMesh;
    ASSERT_EQ(mesh.GetSimEntInfoArr(fromMesh), 1);
    ASSERT_EQ(fromMesh.GetSize(), 1);
    const auto& solid = dynamic_cast<const CSimEntInfo_Solid&>(*fromMesh[0]);
    EXPECT_EQ(solid.GetPointArr().length(), 12u);
    EXPECT_EQ(solid.GetFaceInfoArr().GetSize(), 35);
    // One entry for each of the 28 edges that GetLineNumByFaceDefine counts for the filled mesh in
    // MeshValidity.
    EXPECT_EQ(solid.GetEdgeVisArr().GetSize(), 28);
    EXPECT_EQ(solid.GetSysUVArr().GetSize(), 0);
    DeleteRegistered(fromMesh[0], scene_test::kUnit);

    CSimEntDataInfo buffer;
    FillWrapper(buffer, 3);
    KtArray<CSimEntInfo*> none;
    EXPECT_EQ(buffer.GetSimEntInfoArr(none), 0);
  }
  EXPECT_EQ(live.Count(), 0);
}

TEST(SceneRecord, DetachLeavesTheEntitiesToTheCaller) {
  LiveRegistrations live;
  CSimEntInfo* entity = MakeFilledEntity(CSimEntInfo::EntType_NoloText);
  {
    COthersTypeEntDataInfo list;
    KtArray<CSimEntInfo*> entities;
    entities.Add(entity);
    list.SetSimEntInfoArr(entities);
    EXPECT_EQ(list.GetSimEntInfoCount(), 1);
    // Empties the list without deleting the entity. The list's destructor runs at the closing
    // brace, before the count is read, and the entity has to outlive it.
    list.DetachSimEntInfo();
    EXPECT_EQ(list.GetSimEntInfoCount(), 0);
  }
  EXPECT_EQ(live.Count(), 1);
  DeleteRegistered(entity, scene_test::kUnit);
  EXPECT_EQ(live.Count(), 0);
}

TEST(SceneRecord, MeshValidity) {
  scene_test::SwitchGuard guard;
  // The switch belongs to the class and not to one mesh, so the guard is created before it is
  // changed.
  CEnd3dDataInfo::SetHasUVInfo(0);
  CEnd3dDataInfo box;
  scene_test::FillMesh(box);
  EXPECT_EQ(box.GetLineNumByFaceDefine(), 28u);
  EXPECT_FALSE(box.IsDataValid());  // no vertex flags

  // The vertex flags come only with the archive form: one per vertex makes the mesh valid.
  OdArray<OdGePoint3d> vertices;
  box.GetVertexArr(vertices);
  KtArray<long> faces;
  box.GetFaceArr(faces);
  CKTArchive archive;
  // The order of these calls is the format that SerializeFrom reads: each list goes in as its
  // count followed by its entries, vertices first, then faces, then flags. The casts fix the type
  // handed to AddData, an int for a count and an unsigned char for a flag.
  archive.AddData(static_cast<int>(vertices.length()));
  for (const OdGePoint3d& vertex : vertices)
    archive.AddData(vertex);
  archive.AddData(faces.GetSize());
  for (long entry : faces)
    archive.AddData(entry);
  archive.AddData(static_cast<int>(vertices.length()));
  for (unsigned i = 0; i < vertices.length(); ++i)
    archive.AddData(static_cast<unsigned char>(1));
  archive.AddData(0);
  CEnd3dDataInfo read;
  ASSERT_EQ(read.SerializeFrom(archive), 1);
  EXPECT_TRUE(read.IsDataValid());

  KtArray<unsigned char> visibility;
  visibility.Add(1);
  read.SetEdgeVisArr(visibility);
  EXPECT_FALSE(read.IsDataValid());  // one entry for 28 edges
}

}  // namespace
