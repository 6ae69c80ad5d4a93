/*
 * Holds one terrain record in memory and moves it to and from an archive. SerializeTo and
 * SerializeFrom walk the fields in the same fixed order, so a change to one needs the same change
 * in the other. The entities in m_solids belong to the record: copying makes new ones, while
 * assignment and destruction delete those held. They are written in plain solid form and read back
 * as CSimEntInfo_Solid, so a more derived class does not survive the round trip. List setters
 * append, while setters for single values and texts replace.
 */
#include <ktgeo/scene/CTerrainAndWaterInfo.h>

#include <cstdint>
#include <utility>

#include <ktgeo/core/archive/CKTArchive.h>
#include <ktgeo/platform/base/Owned.h>
#include <ktgeo/scene/CSimEntInfo_Solid.h>
#include <ktgeo/scene/detail/SceneArchive.h>

using ktgeo::detail::AddRaw4;
using ktgeo::detail::CountFits;
using ktgeo::detail::kMinEntityBytes;
using ktgeo::detail::ReadRaw4;

namespace {

constexpr char kUnit[] = "Scene\\TerrainAndWaterInfo";
constexpr std::int32_t kVersion = 1;

// Writes `entity` in the plain solid's form. An entity that is no solid at all keeps its header and
// writes an empty mesh, so that the count stays true to the stream.
void WritePlainSolid(CKTArchive& archive, CSimEntInfo& entity) {
  // The cast also succeeds for classes derived from CSimEntInfo_Solid; their additional fields are
  // not written.
  if (auto* solid = dynamic_cast<CSimEntInfo_Solid*>(&entity)) {
    solid->SerializeAsSolidTo(archive);
    return;
  }
  CSimEntInfo_Solid empty;
  // Assigns the base part only, so the mesh arrays of the new solid stay empty. A kind copied
  // along does no harm, since SerializeAsSolidTo names kind 2 itself.
  static_cast<CSimEntInfo&>(empty) = entity;
  empty.SerializeAsSolidTo(archive);
}

}  // namespace

CTerrainAndWaterInfo::CTerrainAndWaterInfo() {
  m_VersionID = VersionID_TerrainAndWater;
}

CTerrainAndWaterInfo::CTerrainAndWaterInfo(const CTerrainAndWaterInfo& other)
    : CEntDataInfo_Base(other),
      m_terrainPoints(other.m_terrainPoints),
      m_terrainValue1(other.m_terrainValue1),
      m_terrainValue2(other.m_terrainValue2),
      m_terrainValue3(other.m_terrainValue3),
      m_noEdit(other.m_noEdit),
      m_color(other.m_color),
      m_texture(other.m_texture),
      m_waterLevel(other.m_waterLevel),
      m_hasWater(other.m_hasWater) {
  // The destructor does not run for an object whose constructor throws, so the copies already
  // appended have to be deleted here.
  try {
    ktgeo::detail::AppendEntityCopies(m_solids, other.m_solids);
  } catch (...) {
    ktgeo::detail::DeleteEntities(m_solids, kUnit);
    throw;
  }
}

CTerrainAndWaterInfo& CTerrainAndWaterInfo::operator=(const CTerrainAndWaterInfo& other) {
  // Without this test a self-assignment would delete the very solids that are to be copied below.
  if (this == &other) return *this;
  ktgeo::detail::DeleteEntities(m_solids, kUnit);
  CEntDataInfo_Base::operator=(other);
  m_terrainPoints = other.m_terrainPoints;
  m_terrainValue1 = other.m_terrainValue1;
  m_terrainValue2 = other.m_terrainValue2;
  m_terrainValue3 = other.m_terrainValue3;
  m_noEdit = other.m_noEdit;
  m_color = other.m_color;
  m_texture = other.m_texture;
  m_waterLevel = other.m_waterLevel;
  m_hasWater = other.m_hasWater;
  ktgeo::detail::AppendEntityCopies(m_solids, other.m_solids);
  return *this;
}

CTerrainAndWaterInfo::~CTerrainAndWaterInfo() {
  ktgeo::detail::DeleteEntities(m_solids, kUnit);
}

int CTerrainAndWaterInfo::SerializeFrom(const CKTArchive& archive) {
  std::int32_t version = 0;  // any version is read the same way
  // The chain stops at the first read that fails; fields read before it keep their new values.
  const bool fieldsRead = ReadRaw4(archive, version) && archive.ReadData(m_terrainValue1) &&
                          archive.ReadData(m_terrainValue2) && archive.ReadData(m_terrainPoints) &&
                          archive.ReadData(m_terrainValue3) && archive.ReadData(m_texture) &&
                          archive.ReadData(m_color) && archive.ReadData(m_noEdit) &&
                          archive.ReadData(m_hasWater) && archive.ReadData(m_waterLevel);
  if (!fieldsRead) return 0;

  // The count was written with the int primitive; both take the same 4 bytes.
  std::int32_t count = 0;
  // The count is checked against the bytes left before the loop creates a single solid.
  if (!ReadRaw4(archive, count) || !CountFits(archive, count, kMinEntityBytes)) return 0;
  for (std::int32_t i = 0; i < count; ++i) {
    Owned<CSimEntInfo_Solid> solid = MakeOwned<CSimEntInfo_Solid>(kUnit);
    // Solids appended before a failed read stay in m_solids, where the destructor deletes them
    // later.
    if (solid->SerializeFrom(archive) == 0) return 0;
    ktgeo::detail::AppendOwned(m_solids, std::move(solid));
  }
  return 1;
}

int CTerrainAndWaterInfo::SerializeTo(CKTArchive& archive) {
  AddRaw4(archive, kVersion);
  archive.AddData(m_terrainValue1);
  archive.AddData(m_terrainValue2);
  archive.AddData(m_terrainPoints);
  archive.AddData(m_terrainValue3);
  archive.AddData(m_texture);
  archive.AddData(m_color);
  archive.AddData(m_noEdit);
  archive.AddData(m_hasWater);
  archive.AddData(m_waterLevel);
  archive.AddData(m_solids.GetSize());
  // Each pointer is dereferenced without a test, so m_solids must not hold null.
  for (CSimEntInfo* solid : m_solids)
    WritePlainSolid(archive, *solid);
  return 1;
}

int CTerrainAndWaterInfo::GetSimEntInfoArr(KtArray<CSimEntInfo*>& out) {
  out.Append(m_solids);
  return 1;
}

void CTerrainAndWaterInfo::SetTerrainInfo(const OdArray<OdGePoint3d>& points, int value1, int value2,
                                          int value3) {
  // Points add up over repeated calls while the values are overwritten: calls with 3 and then 2
  // points leave 5 points and the second call's values.
  m_terrainPoints.append(points);
  m_terrainValue1 = value1;
  m_terrainValue2 = value2;
  m_terrainValue3 = value3;
}

void CTerrainAndWaterInfo::GetTerrainInfo(OdArray<OdGePoint3d>& points, int& value1, int& value2,
                                          int& value3) const {
  points.append(m_terrainPoints);
  value1 = m_terrainValue1;
  value2 = m_terrainValue2;
  value3 = m_terrainValue3;
}

void CTerrainAndWaterInfo::GetNoEdit(OdArray<int>& out) const {
  out.append(m_noEdit);
}

void CTerrainAndWaterInfo::SetNoEdit(const OdArray<int>& values) {
  m_noEdit.append(values);
}

void CTerrainAndWaterInfo::GetColor(CString& color) const {
  color = m_color;
}

void CTerrainAndWaterInfo::SetColor(const CString& color) {
  m_color = color;
}

void CTerrainAndWaterInfo::GetTextrue(CString& texture) const {
  texture = m_texture;
}

void CTerrainAndWaterInfo::SetTextrue(const CString& texture) {
  m_texture = texture;
}

void CTerrainAndWaterInfo::SetWaterLevel(int level) {
  m_waterLevel = level;
  // Set for every level, 0 included, so a water level of 0 can be told from no water.
  m_hasWater = 1;
}

void CTerrainAndWaterInfo::GetWaterLevel(int& hasWater, int& level) const {
  hasWater = m_hasWater;
  level = m_waterLevel;
}

// Takes over the pointers without copying the entities. A pointer must not be passed twice or
// belong to another record, because each holder deletes what it holds.
void CTerrainAndWaterInfo::SetEntInfo(const KtArray<CSimEntInfo*>& solids) {
  m_solids.Append(solids);
}
