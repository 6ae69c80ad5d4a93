/*
 * Reads, checks and writes the header that opens every entity form, and maps a stored kind to the
 * class allowed to read it. The trial reader tests the version and some values, while the real
 * reader takes any version but refuses a kind of another class. Both follow the field order of
 * `WriteHeader`, so the three must change together.
 */
#include <ktgeo/scene/CSimEntInfo.h>

#include <typeinfo>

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
using ktgeo::detail::ReadRaw4;

namespace {

constexpr int kHeaderVersion = 1;

// The class that the entity factory builds for `kind`: kinds without a class of their own are vegetation.
const std::type_info& ClassOfKind(int kind) {
  // Has to match `BuildSimEntInfo` case by case. Kinds 1 and 42, for example, both end up as
  // vegetation there and here.
  switch (kind) {
    case CSimEntInfo::EntType_Solid:
      return typeid(CSimEntInfo_Solid);
    case CSimEntInfo::EntType_Cylinder:
      return typeid(CSimEntInfo_Cylinder);
    case CSimEntInfo::EntType_RefSolid:
      return typeid(CSimEntInfo_RefSolid);
    case CSimEntInfo::EntType_SimTextureSolid:
      return typeid(CSimEntInfo_SimTextureSolid);
    case CSimEntInfo::EntType_SimMatCylinder:
      return typeid(CSimEntInfo_SimMatCylinder);
    case CSimEntInfo::EntType_NoloText:
      return typeid(CSimEntInfo_NoloText);
    case CSimEntInfo::EntType_ObjEnt:
      return typeid(CObjEntInfo);
    case CSimEntInfo::EntType_DynamicTextrue:
      return typeid(CSimEntInfo_DynamicTextrue);
    default:
      return typeid(CSimEntInfo_Vegetation);
  }
}

bool IsFlag(int value) {
  return value == 0 || value == 1;
}

}  // namespace

CSimEntInfo::CSimEntInfo() = default;

CSimEntInfo::~CSimEntInfo() = default;

bool CSimEntInfo::TrySerializeFrom(const CKTArchive& archive) {
  int version = 0;
  if (!archive.ReadData(version) || version != kHeaderVersion) return false;
  if (!ReadRaw4(archive, m_floorId) || !archive.ReadData(m_handle)) return false;
  // A negative value is taken as a sign that the stream does not fit this layout, like a flag
  // other than 0 or 1 below.
  if (!ReadRaw4(archive, m_comType) || m_comType < 0) return false;
  int kind = 0;
  if (!ReadRaw4(archive, kind) || !ReadRaw4(archive, m_solidType)) return false;
  // Set without a class check and before the last tests, so a failed trial can leave a foreign
  // kind in the entity.
  m_entType = static_cast<EntType>(kind);
  if (!ReadRaw4(archive, m_isRiskMark) || !IsFlag(m_isRiskMark)) return false;
  return archive.ReadData(m_noNeedTrans3DEnt) && IsFlag(m_noNeedTrans3DEnt);
}

int CSimEntInfo::SerializeFrom(const CKTArchive& archive) {
  int version = 0;  // any version is read the same way
  int kind = 0;
  // `&&` evaluates left to right, which keeps the reads in archive order and stops at the first
  // short field.
  const bool read = archive.ReadData(version) && ReadRaw4(archive, m_floorId) && archive.ReadData(m_handle) &&
                    ReadRaw4(archive, m_comType) && ReadRaw4(archive, kind);
  if (!read) return 0;
  // The body that follows is this class's; a header naming another class would have it misread.
  if (typeid(*this) != ClassOfKind(kind)) return 0;
  // Assigned only after the class check: a `CObjEntInfo` (kind 8) that meets kind 2 answers 0 and
  // stays 8, though its floor id, handle and component type are already overwritten.
  m_entType = static_cast<EntType>(kind);
  return ReadRaw4(archive, m_solidType) && ReadRaw4(archive, m_isRiskMark) &&
                 archive.ReadData(m_noNeedTrans3DEnt)
             ? 1
             : 0;
}

int CSimEntInfo::SerializeTo(CKTArchive& archive) {
  WriteHeader(archive, m_entType);
  return 1;
}

void CSimEntInfo::WriteHeader(CKTArchive& archive, EntType kind) const {
  archive.AddData(kHeaderVersion);
  AddRaw4(archive, m_floorId);
  archive.AddData(m_handle);
  AddRaw4(archive, m_comType);
  // `EntType` is based on int, so this writes the four bytes that the readers fetch into an int.
  AddRaw4(archive, kind);
  AddRaw4(archive, m_solidType);
  AddRaw4(archive, m_isRiskMark);
  archive.AddData(m_noNeedTrans3DEnt);
}

int CSimEntInfo::IsNull() {
  // A kind with content has to override this, as `CObjEntInfo` does, because slicing a list
  // deletes entities that become null.
  return 1;
}

void CSimEntInfo::ClearSolidInfo() {}
