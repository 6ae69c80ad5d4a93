/*
 * Builds filled scene records for archive tests, along with helpers that turn archives into bytes
 * and back. The fill functions are layered: FillWrapper finds the type of its record and calls the
 * matching one, and the list and terrain records get their entities from MakeFilledEntity. Values
 * are chosen so that a swapped, shortened or skipped field shows up in a comparison. Reader
 * switches are process-wide, so code that changes them should hold a SwitchGuard.
 */
#pragma once

#include <cstring>
#include <vector>

#include <ktgeo/core/archive/CKTArchive.h>
#include <ktgeo/platform/base/Owned.h>
#include <ktgeo/scene/CAnimationBufferDataInfo.h>
#include <ktgeo/scene/CBuffer_EntDataInfo.h>
#include <ktgeo/scene/CEnd3dDataInfo.h>
#include <ktgeo/scene/CObjEntInfo.h>
#include <ktgeo/scene/COthersTypeEntDataInfo.h>
#include <ktgeo/scene/CSimEntDataInfo.h>
#include <ktgeo/scene/CSimEntInfo_Cylinder.h>
#include <ktgeo/scene/CSimEntInfo_DynamicTextrue.h>
#include <ktgeo/scene/CSimEntInfo_NoloText.h>
#include <ktgeo/scene/CSimEntInfo_RefSolid.h>
#include <ktgeo/scene/CSimEntInfo_SimMatCylinder.h>
#include <ktgeo/scene/CSimEntInfo_SimTextureSolid.h>
#include <ktgeo/scene/CSimEntInfo_Solid.h>
#include <ktgeo/scene/CSimEntInfo_Vegetation.h>
#include <ktgeo/scene/CTerrainAndWaterInfo.h>

/// Scene records with a distinct value in every archived field, and the switches they are read under.
namespace scene_test {

using Bytes = std::vector<unsigned char>;

constexpr char kUnit[] = "tests/scene";

// Copies the data, so the bytes remain valid after the archive is gone.
inline Bytes BytesOf(const CKTArchive& archive) {
  return Bytes(archive.GetData(), archive.GetData() + archive.GetDataLen());
}

inline CKTArchive ArchiveOf(const Bytes& bytes) {
  CKTArchive archive;
  // An empty vector may return a null data pointer, so nothing is added and the archive stays
  // empty.
  if (!bytes.empty()) archive.AddData(bytes.data(), static_cast<unsigned int>(bytes.size()));
  return archive;
}

/// Restores both process-wide reader switches when it goes out of scope.
class SwitchGuard {
 public:
  // Records the current values, so the guard has to be created before the switches are changed.
  SwitchGuard() : m_errorVer(COthersTypeEntDataInfo::GetErrorVer()), m_hasUV(CEnd3dDataInfo::m_bHasUV) {}
  ~SwitchGuard() {
    COthersTypeEntDataInfo::SetErrorVer(m_errorVer);
    CEnd3dDataInfo::SetHasUVInfo(m_hasUV);
  }
  // A copy would restore the switches in its own destructor, while the first guard is still in
  // use.
  SwitchGuard(const SwitchGuard&) = delete;
  SwitchGuard& operator=(const SwitchGuard&) = delete;

 private:
  bool m_errorVer;
  int m_hasUV;
};

/// A box of side 100 in shell form, its top face with a square hole (count -4).
inline void FillBox(CSimEntInfo_Solid& solid) {
  const OdGePoint3d points[] = {{0, 0, 0},     {100, 0, 0},   {100, 100, 0},   {0, 100, 0},
                                {0, 0, 100},   {100, 0, 100}, {100, 100, 100}, {0, 100, 100},
                                {25, 25, 100}, {75, 25, 100}, {75, 75, 100},   {25, 75, 100}};
  solid.SetPointArr(points, 12);
  // Seven loops of one count and four indices, 35 entries. The hole comes right after the top face
  // it belongs to and runs the opposite way round.
  const long faces[] = {4, 0, 3, 2, 1, 4, 4, 5, 6, 7, -4, 8, 11, 10, 9, 4, 0, 1,
                        5, 4, 4, 1, 2, 6, 5, 4, 2, 3, 7,  6, 4,  3,  0, 4, 7};
  solid.SetFaceInfoArr(faces, static_cast<int>(std::size(faces)));
  KtArray<unsigned char> visibility;
  // One flag for each edge of the seven loops, 7 * 4 = 28, alternating so that a shift by one is
  // noticed.
  for (int i = 0; i < 28; ++i)
    visibility.Add(static_cast<unsigned char>(i % 2));
  solid.SetEdgeVisArr(visibility);
  KtArray<float> uvs;
  // Two values for each of the 12 points. Multiples of 0.125 are exact in a float, so they can be
  // compared without a tolerance.
  for (int i = 0; i < 24; ++i)
    uvs.Add(0.125f * static_cast<float>(i));
  solid.SetSysUVArr(uvs);
}

// The seed makes the numbers differ between kinds: seed 2 gives floor -5, component type 102 and
// solid type 9. The floor is negative for seeds from 0 up, which tests the sign, and the handle
// has a character outside ASCII, which tests the text encoding.
inline void FillHeader(CSimEntInfo& entity, int seed) {
  entity.SetFloorID(-3 - seed);
  entity.SetHandle(L"H\u00e9-42");
  entity.SetComType(100 + seed);
  entity.SetSolidType(7 + seed);
  entity.SetIsRiskMark(1);
  entity.SetNoNeedTrans3DEnt(1);
}

inline void FillTexture(CSimEntInfo_SimTextureSolid& solid) {
  solid.SetTextureMode(static_cast<CSimEntInfo_SimTextureSolid::SolidTextureMode>(3));
  solid.SetIsGlass(1);
  solid.SetTransparency(0.25);
  // Three different bytes, so swapped colour channels would be noticed.
  solid.SetRGB(0x123456);
  solid.SetTexturePath(L"textures\\brick.png");
  solid.SetFaceMove(-1.5);
  solid.SetTextrueAttr(L"attr");
  solid.SetPtText(OdGePoint3d(10, 20, 30));
  solid.SetStrText(L"label");
  solid.SetTextRGB(0xabcdef);
  solid.SetFont(L"Sans");
  solid.SetTextSize(L"250");
  solid.SetTextRo(L"0.5");
  solid.SetAlign(L">^");
  solid.SetCutBack(1);
  solid.setPBRInfo(L"pbr");
  solid.setSimPartName(L"part");
}

// Three points with a bend, crossing z = 0 within the first segment; cylinders and terrain share
// it.
inline OdArray<OdGePoint3d> Axis() {
  OdArray<OdGePoint3d> axis;
  axis.append(OdGePoint3d(0, 0, -500));
  axis.append(OdGePoint3d(0, 0, 100));
  axis.append(OdGePoint3d(300, 0, 400));
  return axis;
}

/// A new entity of `kind` (registered; the caller owns it) with every archived field set.
inline CSimEntInfo* MakeFilledEntity(CSimEntInfo::EntType kind) {
  // The result is used at once, so the kind must be one that BuildSimEntInfo can build.
  CSimEntInfo* entity = COthersTypeEntDataInfo::BuildSimEntInfo(kind);
  FillHeader(*entity, static_cast<int>(kind));
  // The casts are separate tests and not an else chain, so an entity gets the fields of each type
  // it matches. CSimEntInfo_DynamicTextrue has no branch of its own and receives only the header
  // and what its base types match.
  if (auto* solid = dynamic_cast<CSimEntInfo_Solid*>(entity)) FillBox(*solid);
  if (auto* texture = dynamic_cast<CSimEntInfo_SimTextureSolid*>(entity)) FillTexture(*texture);
  if (auto* cylinder = dynamic_cast<CSimEntInfo_Cylinder*>(entity)) {
    cylinder->SetPointArr(Axis());
    cylinder->SetRadio(12.5f);
    cylinder->setUVScale(2.0f, 0.5f);
  }
  // Radius and scale differ from those of the cylinder above, so values taken from the wrong type
  // would be noticed.
  if (auto* cylinder = dynamic_cast<CSimEntInfo_SimMatCylinder*>(entity)) {
    cylinder->SetMatPointArr(Axis());
    cylinder->SetRadio(7.25f);
    cylinder->setUVScale(3.0f, 0.25f);
  }
  if (auto* vegetation = dynamic_cast<CSimEntInfo_Vegetation*>(entity))
    vegetation->SetInsertPt(OdGePoint3d(-100, 200, 300));
  if (auto* reference = dynamic_cast<CSimEntInfo_RefSolid*>(entity)) {
    reference->SetRefSolidType(static_cast<CSimEntInfo_RefSolid::RefSolidType>(3));
    float placement[16];
    // Sixteen different values from 1/3 down to 1/18, so a transposed matrix shows. Numbers such
    // as 1/3 are inexact in binary and compare equal only if the float comes back bit for bit.
    for (int i = 0; i < 16; ++i)
      placement[i] = 1.0f / static_cast<float>(i + 3);
    reference->SetMater(placement);
  }
  if (auto* text = dynamic_cast<CSimEntInfo_NoloText*>(entity)) {
    text->SetPtInSert(OdGePoint3d(1000, 2000, 0));
    text->SetShowText(L"Room 1");
    text->SetFontName(L"Serif");
    text->SetColor(L"red");
    text->SetFontSize(350);
    text->SetRo(0.75);
  }
  if (auto* model = dynamic_cast<CObjEntInfo*>(entity)) {
    model->SetObjFilePath(L"models\\chair.obj");
    OdGeMatrix3d matrix;
    // Starting from the identity, this shifts x by 150 and doubles y, which leaves the matrix
    // unsymmetric.
    matrix(0, 3) = 150;
    matrix(1, 1) = 2;
    model->SetObjMat(matrix);
  }
  return entity;
}

// FillList adds entities in this order, so it is also their order in the list.
constexpr CSimEntInfo::EntType kEntityKinds[] = {
    CSimEntInfo::EntType_Solid,          CSimEntInfo::EntType_Cylinder,
    CSimEntInfo::EntType_RefSolid,       CSimEntInfo::EntType_SimTextureSolid,
    CSimEntInfo::EntType_SimMatCylinder, CSimEntInfo::EntType_NoloText,
    CSimEntInfo::EntType_ObjEnt,         CSimEntInfo::EntType_Vegetation,
    CSimEntInfo::EntType_DynamicTextrue};

inline void FillList(COthersTypeEntDataInfo& list) {
  for (CSimEntInfo::EntType kind : kEntityKinds)
    list.AddSimEntInfo(MakeFilledEntity(kind));
  list.SetUseFloor(1);
  list.SetUseSegName(1);
  list.SetSegName(L"segment");
}

// A local solid supplies the box, so FillBox serves both forms. Its UV values are not passed on to
// the mesh.
inline void FillMesh(CEnd3dDataInfo& mesh) {
  CSimEntInfo_Solid box;
  FillBox(box);
  mesh.SetVertexArr(box.GetPointArr());
  mesh.SetFaceArr(box.GetFaceInfoArr());
  mesh.SetEdgeVisArr(box.GetEdgeVisArr());
  // The vertex flags have no setter of their own; the archive form carries them.
}

inline void FillTerrain(CTerrainAndWaterInfo& terrain) {
  terrain.SetTerrainInfo(Axis(), 1, -2, 3);
  OdArray<int> noEdit;
  noEdit.append(4);
  noEdit.append(-9);
  terrain.SetNoEdit(noEdit);
  terrain.SetColor(L"green");
  terrain.SetTextrue(L"grass.png");
  terrain.SetWaterLevel(-250);
  KtArray<CSimEntInfo*> solids;
  // Both solids use the same kind and therefore the same seed, so their contents are equal.
  // Nothing here deletes them; they go to the terrain through the array.
  solids.Add(MakeFilledEntity(CSimEntInfo::EntType_Solid));
  solids.Add(MakeFilledEntity(CSimEntInfo::EntType_Solid));
  terrain.SetEntInfo(solids);
}

inline void FillAnimation(CAnimationBufferDataInfo& animation) {
  animation.SetTime(L"2024-2-29", L"2025-12-31");
  animation.SetTickPerSecond(30);
  animation.SetSegName(L"anim");
  // 200 does not fit a signed byte, which would turn it into -56.
  animation.SetAniType(static_cast<CAnimationBufferDataInfo::AnimationBufferType>(200));
  CStringArray attributes;
  attributes.Add(CString(L"a"));
  attributes.Add(CString(L"bc"));
  animation.SetAttr(attributes);
  CUIntArray ticks;
  ticks.Add(0);
  ticks.Add(15);
  // Above the largest signed 32-bit value; read as signed it would become -294967296.
  ticks.Add(4000000000u);
  animation.SetTick(ticks);
  KtArray<OdGeMatrix3d> ani;
  KtArray<OdGeMatrix3d> model;
  OdGeMatrix3d matrix;
  matrix(0, 3) = 100;
  ani.Add(matrix);
  // The matrix is changed after its first copy was added: the first entry shifts x alone, while
  // the second and the model entry shift x and z. Two entries against one make an exchange of the
  // arrays visible.
  matrix(2, 3) = -100;
  ani.Add(matrix);
  model.Add(matrix);
  animation.SetCutPlane(OdGePoint3d(1, 2, 3), OdGeVector3d(0, 0, 1), ani, model);
  animation.SetLoop(1);
  animation.SetCutPlaneClr(0xff0000, 0x00ff00);
  animation.AddAniStr(L"walk");
  animation.SetUseCutGeo(1);
}

/// A wrapper of record kind `kind` (1 to 5) whose record has every archived field set.
inline void FillWrapper(CSimEntDataInfo& wrapper, int kind) {
  wrapper.SetVersion(kind);
  // An animation record is attached by hand, after the version is set; for other kinds the record
  // is taken as the wrapper supplies it. If it were null, the casts below would all give null and
  // nothing would be filled.
  if (kind == CEntDataInfo_Base::VersionID_AnimationBuffer) {
    wrapper.SetEntDataBaseInfo(MakeOwned<CAnimationBufferDataInfo>(kUnit).release());
  }
  CEntDataInfo_Base* record = wrapper.GetEntDataBaseInfo();
  if (auto* mesh = dynamic_cast<CEnd3dDataInfo*>(record)) FillMesh(*mesh);
  if (auto* list = dynamic_cast<COthersTypeEntDataInfo*>(record)) FillList(*list);
  if (auto* buffer = dynamic_cast<CBuffer_EntDataInfo*>(record)) {
    // Not deleted here, since the buffer takes the block over. The length of 300 does not fit in
    // one byte, and the factor 7 makes the first 256 bytes all different.
    unsigned char* block = new unsigned char[300];
    for (int i = 0; i < 300; ++i)
      block[i] = static_cast<unsigned char>(i * 7);
    buffer->AttachDataInfo(block, 300);
  }
  if (auto* terrain = dynamic_cast<CTerrainAndWaterInfo*>(record)) FillTerrain(*terrain);
  if (auto* animation = dynamic_cast<CAnimationBufferDataInfo*>(record)) FillAnimation(*animation);
}

/// A wrapper ready to read kind `kind`: an animation record must be attached before reading.
inline void PrepareReader(CSimEntDataInfo& wrapper, int kind) {
  // Other kinds leave the wrapper untouched.
  if (kind == CEntDataInfo_Base::VersionID_AnimationBuffer) {
    wrapper.SetVersion(kind);
    wrapper.SetEntDataBaseInfo(MakeOwned<CAnimationBufferDataInfo>(kUnit).release());
  }
}

inline Bytes Write(const CSimEntDataInfo& wrapper) {
  // Starts from a fresh archive, so the bytes hold this wrapper alone.
  CKTArchive archive;
  wrapper.SerializeTo(archive);
  return BytesOf(archive);
}

}  // namespace scene_test
