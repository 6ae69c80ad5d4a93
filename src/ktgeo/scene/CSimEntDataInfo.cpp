#include <ktgeo/scene/CSimEntDataInfo.h>

#include <ktgeo/core/archive/CKTArchive.h>
#include <ktgeo/platform/base/Owned.h>
#include <ktgeo/scene/CAnimationBufferDataInfo.h>
#include <ktgeo/scene/CBuffer_EntDataInfo.h>
#include <ktgeo/scene/CEnd3dDataInfo.h>
#include <ktgeo/scene/COthersTypeEntDataInfo.h>
#include <ktgeo/scene/CTerrainAndWaterInfo.h>

namespace {

constexpr char kUnit[] = "Scene\\SimEntDataInfo";

// The kinds whose records the wrapper creates itself when it reads them.
bool IsCreatedKind(int kind) {
  return kind >= CEntDataInfo_Base::VersionID_End3d && kind <= CEntDataInfo_Base::VersionID_TerrainAndWater;
}

// An empty record of `kind` for the kinds that the wrapper creates itself (1 to 4); null for the others.
Owned<CEntDataInfo_Base> MakeRecord(int kind) {
  switch (kind) {
    case CEntDataInfo_Base::VersionID_End3d:
      return MakeOwned<CEnd3dDataInfo>(kUnit);
    case CEntDataInfo_Base::VersionID_OthersType:
      return MakeOwned<COthersTypeEntDataInfo>(kUnit);
    case CEntDataInfo_Base::VersionID_Buffer:
      return MakeOwned<CBuffer_EntDataInfo>(kUnit);
    case CEntDataInfo_Base::VersionID_TerrainAndWater:
      return MakeOwned<CTerrainAndWaterInfo>(kUnit);
    default:
      return nullptr;
  }
}

// Refills `record` from the stream. An animation record is read into a fresh one that then replaces its
// fields, since its reader appends ticks and matrices to those already held.
int RefillRecord(CEntDataInfo_Base& record, const CKTArchive& archive) {
  auto* animation = dynamic_cast<CAnimationBufferDataInfo*>(&record);
  if (animation == nullptr) return record.SerializeFrom(archive);
  CAnimationBufferDataInfo fresh;
  if (fresh.SerializeFrom(archive) == 0) return 0;
  *animation = fresh;
  return 1;
}

}  // namespace

CSimEntDataInfo::CSimEntDataInfo() = default;

CSimEntDataInfo::CSimEntDataInfo(const CSimEntDataInfo& other) {
  // Without a record the archive form is the version alone, which the reader of kinds 1 to 4 would
  // refuse; the copy is that version without a record.
  if (other.m_record == nullptr) {
    m_version = other.m_version;
    return;
  }
  CKTArchive archive;
  other.SerializeTo(archive);
  archive.SeekToStart();
  SerializeFrom(archive);
}

CSimEntDataInfo& CSimEntDataInfo::operator=(const CSimEntDataInfo& other) {
  if (this == &other) return *this;
  if (other.m_record == nullptr) {
    DeleteRecord();
    m_version = other.m_version;
    return *this;
  }
  CKTArchive archive;
  other.SerializeTo(archive);
  archive.SeekToStart();
  // A record of another kind than the source's, which the reader cannot replace, is dropped, so that the
  // result is what a copy of `other` would be.
  if (!IsCreatedKind(other.m_version) && m_record != nullptr &&
      m_record->GetStaticVersionID() != other.m_version)
    DeleteRecord();
  SerializeFrom(archive);
  return *this;
}

CSimEntDataInfo::~CSimEntDataInfo() {
  DeleteRecord();
}

void CSimEntDataInfo::DeleteRecord() {
  DeleteRegistered(m_record, kUnit);
  m_record = nullptr;
}

int CSimEntDataInfo::SerializeFrom(const CKTArchive& archive) {
  int kind = 0;
  if (!archive.ReadData(kind)) return 0;

  if (Owned<CEntDataInfo_Base> fresh = MakeRecord(kind)) {
    if (fresh->SerializeFrom(archive) == 0) return 0;
    DeleteRecord();
    m_record = fresh.release();
    m_version = kind;
    return 1;
  }
  if (m_record == nullptr) {
    m_version = kind;
    return 1;
  }
  // The record held would be read in a form that is not its own.
  if (m_record->GetStaticVersionID() != kind) return 0;
  if (RefillRecord(*m_record, archive) == 0) return 0;
  m_version = kind;
  return 1;
}

int CSimEntDataInfo::SerializeTo(CKTArchive& archive) const {
  archive.AddData(m_version);
  return m_record != nullptr ? m_record->SerializeTo(archive) : 1;
}

int CSimEntDataInfo::GetSimEntInfoArr(KtArray<CSimEntInfo*>& out) {
  return m_record != nullptr ? m_record->GetSimEntInfoArr(out) : 0;
}

void CSimEntDataInfo::SetVersion(int kind) {
  m_version = kind;
  DeleteRecord();
  m_record = MakeRecord(kind).release();
}

void CSimEntDataInfo::SetEntDataBaseInfo(CEntDataInfo_Base* record) {
  m_record = record;
}
