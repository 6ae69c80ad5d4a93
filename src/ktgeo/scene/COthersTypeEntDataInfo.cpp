/*
 * Keeps an owned list of scene entities, moves it to and from an archive, and uses the same
 * archive form to clone entities. A read first parses the list on scratch entities, which may turn
 * on the process-wide `s_bErrorVer`, then rewinds and reads it again into the real list.
 * `BuildSimEntInfo` turns each stored kind into an object for both passes and for cloning.
 * Entities handed in from outside must be registered with the memory manager, because the list
 * deletes them through `DeleteRegistered`.
 */
#include <ktgeo/scene/COthersTypeEntDataInfo.h>

#include <cstdint>
#include <utility>

#include <ktgeo/core/archive/CKTArchive.h>
#include <ktgeo/platform/base/Owned.h>
#include <ktgeo/scene/CObjEntInfo.h>
#include <ktgeo/scene/CSimEntInfo_Cylinder.h>
#include <ktgeo/scene/CSimEntInfo_DynamicTextrue.h>
#include <ktgeo/scene/CSimEntInfo_NoloText.h>
#include <ktgeo/scene/CSimEntInfo_RefSolid.h>
#include <ktgeo/scene/CSimEntInfo_SimMatCylinder.h>
#include <ktgeo/scene/CSimEntInfo_SimTextureSolid.h>
#include <ktgeo/scene/CSimEntInfo_Solid.h>
#include <ktgeo/scene/CSimEntInfo_Vegetation.h>
#include <ktgeo/scene/detail/SceneArchive.h>

using ktgeo::detail::AddRaw4;
using ktgeo::detail::AtEnd;
using ktgeo::detail::CountFits;
using ktgeo::detail::kMinEntityBytes;
using ktgeo::detail::kRaw4Bytes;
using ktgeo::detail::ReadRaw4;

namespace {

constexpr char kUnit[] = "Scene\\OthersTypeEntDataInfo";
constexpr int kVersion = 2;
// An entity in the list: its kind, then at least a header.
constexpr unsigned int kMinListedEntityBytes = kRaw4Bytes + kMinEntityBytes;

template <class T>
CSimEntInfo* Build() {
  // `release` gives up the guard, so the caller has to wrap or store the pointer before anything
  // can throw.
  return MakeOwned<T>(kUnit).release();
}

}  // namespace

bool COthersTypeEntDataInfo::s_bErrorVer = false;

COthersTypeEntDataInfo::COthersTypeEntDataInfo() {
  m_VersionID = VersionID_OthersType;
}

COthersTypeEntDataInfo::COthersTypeEntDataInfo(const COthersTypeEntDataInfo& other)
    : CEntDataInfo_Base(other),
      m_UseFloor(other.m_UseFloor),
      m_UseSegName(other.m_UseSegName),
      m_SegName(other.m_SegName) {
  try {
    ktgeo::detail::AppendEntityCopies(m_entities, other.m_entities);
  } catch (...) {
    // The destructor does not run when a constructor throws, so the copies made so far are deleted
    // here.
    ktgeo::detail::DeleteEntities(m_entities, kUnit);
    throw;
  }
}

COthersTypeEntDataInfo& COthersTypeEntDataInfo::operator=(const COthersTypeEntDataInfo& other) {
  // Needed because the old entities are deleted before `other` is read; with both the same object,
  // the source would be gone.
  if (this == &other) return *this;
  ktgeo::detail::DeleteEntities(m_entities, kUnit);
  CEntDataInfo_Base::operator=(other);
  m_UseFloor = other.m_UseFloor;
  m_UseSegName = other.m_UseSegName;
  m_SegName = other.m_SegName;
  ktgeo::detail::AppendEntityCopies(m_entities, other.m_entities);
  return *this;
}

COthersTypeEntDataInfo::~COthersTypeEntDataInfo() {
  ktgeo::detail::DeleteEntities(m_entities, kUnit);
}

CSimEntInfo* ktgeo::detail::CopyEntity(CSimEntInfo& entity) {
  CKTArchive archive;
  entity.SerializeTo(archive);
  // Writing leaves the position behind the data, so the read has to start from the front again.
  archive.SeekToStart();
  // The kind set on the entity, not its C++ type, picks the class of the copy, so the two must
  // agree.
  Owned<CSimEntInfo> copy(COthersTypeEntDataInfo::BuildSimEntInfo(entity.GetEntType()), kUnit);
  copy->SerializeFrom(archive);
  return copy.release();
}

void ktgeo::detail::AppendEntityCopies(KtArray<CSimEntInfo*>& to, const KtArray<CSimEntInfo*>& from) {
  // Room is reserved before any copy exists, since a raw copy would leak if `Add` had to grow the
  // array and failed.
  to.SetCapacity(to.GetSize() + from.GetSize());
  for (CSimEntInfo* entity : from)
    to.Add(CopyEntity(*entity));
}

void ktgeo::detail::DeleteEntities(KtArray<CSimEntInfo*>& entities, MemorySite site) {
  for (CSimEntInfo* entity : entities)
    DeleteRegistered(entity, site);
  // The pointers dangle by now; clearing them lets `operator=` refill the same list.
  entities.RemoveAll();
}

CSimEntInfo* COthersTypeEntDataInfo::BuildSimEntInfo(CSimEntInfo::EntType type) {
  switch (type) {
    case CSimEntInfo::EntType_Solid:
      return Build<CSimEntInfo_Solid>();
    case CSimEntInfo::EntType_Cylinder:
      return Build<CSimEntInfo_Cylinder>();
    case CSimEntInfo::EntType_RefSolid:
      return Build<CSimEntInfo_RefSolid>();
    case CSimEntInfo::EntType_SimTextureSolid:
      return Build<CSimEntInfo_SimTextureSolid>();
    case CSimEntInfo::EntType_SimMatCylinder:
      return Build<CSimEntInfo_SimMatCylinder>();
    case CSimEntInfo::EntType_NoloText:
      return Build<CSimEntInfo_NoloText>();
    case CSimEntInfo::EntType_ObjEnt:
      return Build<CObjEntInfo>();
    case CSimEntInfo::EntType_DynamicTextrue:
      return Build<CSimEntInfo_DynamicTextrue>();
    // Never null, so callers use the result untested. A new kind needs its case here and in
    // `ClassOfKind`; with only this one, the header reader would expect vegetation and answer 0.
    default:
      return Build<CSimEntInfo_Vegetation>();
  }
}

bool COthersTypeEntDataInfo::TrySerializeFrom(const CKTArchive& archive) {
  // The position must be just behind the version. It is restored on success and failure alike, so
  // that `SerializeFrom` can read the same bytes again.
  const unsigned int start = archive.GetCurPos();
  const auto passes = [&] {
    std::int32_t count = 0;
    if (!ReadRaw4(archive, count) || !CountFits(archive, count, kMinListedEntityBytes)) return false;
    for (std::int32_t i = 0; i < count; ++i) {
      std::int32_t kind = 0;
      if (!ReadRaw4(archive, kind)) return false;
      // The trial reader writes into its entity, so each one gets a scratch object that is freed
      // at the end of the turn; `m_entities` stays untouched.
      Owned<CSimEntInfo> trial(BuildSimEntInfo(static_cast<CSimEntInfo::EntType>(kind)), kUnit);
      if (!trial->TrySerializeFrom(archive)) return false;
    }
    // If an entity was parsed with the wrong width, the position has drifted and this field is
    // unlikely to hold 0 or 1, which exposes the misfit.
    if (!archive.ReadData(m_UseSegName) || (m_UseSegName != 0 && m_UseSegName != 1)) return false;
    return archive.ReadData(m_SegName) && archive.ReadData(m_UseFloor);
  };
  const bool passed = passes();
  archive.SeekTo(start);
  return passed;
}

int COthersTypeEntDataInfo::SerializeFrom(const CKTArchive& archive) {
  int version = 0;  // any version is read the same way
  if (!archive.ReadData(version)) return 0;
  // Has to come before the loop, because the switch changes how solids read their UVs. A passing
  // trial leaves the switch as it was.
  if (!TrySerializeFrom(archive)) s_bErrorVer = true;

  std::int32_t count = 0;
  if (!ReadRaw4(archive, count) || !CountFits(archive, count, kMinListedEntityBytes)) return 0;
  for (std::int32_t i = 0; i < count; ++i) {
    std::int32_t kind = 0;
    if (!ReadRaw4(archive, kind)) return 0;
    // The guard frees a half-read entity on the early return; only complete ones reach the list.
    Owned<CSimEntInfo> entity(BuildSimEntInfo(static_cast<CSimEntInfo::EntType>(kind)), kUnit);
    if (entity->SerializeFrom(archive) == 0) return 0;
    ktgeo::detail::AppendOwned(m_entities, std::move(entity));
  }

  // Older lists end before any of the last three fields.
  if (AtEnd(archive)) return 1;
  if (!archive.ReadData(m_UseSegName)) return 0;
  // A stream ending exactly here gives 1, while one cut inside the next field gives 0.
  if (AtEnd(archive)) return 1;
  if (!archive.ReadData(m_SegName)) return 0;
  if (AtEnd(archive)) return 1;
  return archive.ReadData(m_UseFloor) ? 1 : 0;
}

int COthersTypeEntDataInfo::SerializeTo(CKTArchive& archive) {
  archive.AddData(kVersion);
  // Count and kind are raw values read back with `ReadRaw4`, the other fields with `ReadData`;
  // change a writer and its readers together.
  AddRaw4(archive, m_entities.GetSize());
  for (CSimEntInfo* entity : m_entities) {
    // The kind is stored ahead of the entity so that the reader can build the right class before
    // it reaches the header, which holds a kind too.
    AddRaw4(archive, entity->GetEntType());
    if (entity->SerializeTo(archive) == 0) return 0;
  }
  archive.AddData(m_UseSegName);
  archive.AddData(m_SegName);
  archive.AddData(m_UseFloor);
  return 1;
}

int COthersTypeEntDataInfo::GetSimEntInfoArr(KtArray<CSimEntInfo*>& out) {
  for (CSimEntInfo* entity : m_entities) {
    // Guards the copy until `AppendOwned` has taken it over.
    Owned<CSimEntInfo> copy(ktgeo::detail::CopyEntity(*entity), kUnit);
    ktgeo::detail::AppendOwned(out, std::move(copy));
  }
  return 1;
}

void COthersTypeEntDataInfo::AddSimEntInfo(CSimEntInfo* entity) {
  // The pointer must not be null or already listed: the loops dereference it untested, and a
  // duplicate would be deleted twice.
  m_entities.Add(entity);
}

void COthersTypeEntDataInfo::SetSimEntInfoArr(KtArray<CSimEntInfo*> entities) {
  // Entities already held remain. Passing back the result of the const `GetSimEntInfoArr` would
  // therefore list each entity twice.
  m_entities.Append(entities);
}

void COthersTypeEntDataInfo::DetachSimEntInfo() {
  // Fetch the pointers first, as the list keeps no other record of them.
  m_entities.RemoveAll();
}

int COthersTypeEntDataInfo::GetSimEntInfoCount() const {
  return m_entities.GetSize();
}

KtArray<CSimEntInfo*> COthersTypeEntDataInfo::GetSimEntInfoArr() const {
  // The pointers dangle once the record is destroyed or assigned to.
  return m_entities;
}

int COthersTypeEntDataInfo::GetUseFloor() const {
  return m_UseFloor;
}

void COthersTypeEntDataInfo::SetUseFloor(int useFloor) {
  m_UseFloor = useFloor;
}

int COthersTypeEntDataInfo::GetUseSegName() const {
  return m_UseSegName;
}

void COthersTypeEntDataInfo::SetUseSegName(int useSegName) {
  m_UseSegName = useSegName;
}

CString COthersTypeEntDataInfo::GetSegName() const {
  return m_SegName;
}

void COthersTypeEntDataInfo::SetSegName(const CString& segName) {
  m_SegName = segName;
}

bool COthersTypeEntDataInfo::GetErrorVer() {
  return s_bErrorVer;
}

void COthersTypeEntDataInfo::SetErrorVer(bool errorVer) {
  // `SerializeFrom` only turns the switch on, so pass false before a stream that should be judged
  // afresh.
  s_bErrorVer = errorVer;
}
