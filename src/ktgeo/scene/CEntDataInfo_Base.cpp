/*
 * Supplies fallbacks for record kinds that do not override them: serialization succeeds without
 * touching the archive, and no entities are listed.
 */
#include <ktgeo/scene/CEntDataInfo_Base.h>

CEntDataInfo_Base::CEntDataInfo_Base() : m_VersionID(static_cast<VersionID>(0)) {}

CEntDataInfo_Base::~CEntDataInfo_Base() = default;

int CEntDataInfo_Base::SerializeFrom(const CKTArchive&) {
  return 1;
}

int CEntDataInfo_Base::SerializeTo(CKTArchive&) {
  return 1;
}

int CEntDataInfo_Base::GetSimEntInfoArr(KtArray<CSimEntInfo*>&) {
  return 0;
}
