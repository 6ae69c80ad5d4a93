/*
 * Reads and writes the textured solid's archive form followed by a sub-version and an insert
 * point. The base class runs first in both directions, so the order of the reads has to match that
 * of the writes.
 */
#include <ktgeo/scene/CSimEntInfo_Vegetation.h>

#include <ktgeo/scene/detail/SceneArchive.h>

namespace {

constexpr int kSubVersion = 1;

}  // namespace

CSimEntInfo_Vegetation::CSimEntInfo_Vegetation() {
  SetEntType(EntType_Vegetation);
}

CSimEntInfo_Vegetation::~CSimEntInfo_Vegetation() = default;

bool CSimEntInfo_Vegetation::TrySerializeFrom(const CKTArchive& archive) {
  if (!CSimEntInfo_SimTextureSolid::TrySerializeFrom(archive)) return false;
  int subVersion = 0;
  // This probe accepts only sub-version 1, while SerializeFrom goes on with any value here.
  if (!archive.ReadData(subVersion) || subVersion != kSubVersion) return false;
  archive.ReadData(m_insertPoint);
  return true;
}

int CSimEntInfo_Vegetation::SerializeFrom(const CKTArchive& archive) {
  if (CSimEntInfo_SimTextureSolid::SerializeFrom(archive) == 0) return 0;
  int subVersion = 0;  // the insert point follows whatever the sub-version
  return archive.ReadData(subVersion) && archive.ReadData(m_insertPoint) ? 1 : 0;
}

int CSimEntInfo_Vegetation::SerializeTo(CKTArchive& archive) {
  if (CSimEntInfo_SimTextureSolid::SerializeTo(archive) == 0) return 0;
  archive.AddData(kSubVersion);
  archive.AddData(m_insertPoint);
  return 1;
}

// Replaces the solid's own test, so an entity with an empty mesh still counts as present.
int CSimEntInfo_Vegetation::IsNull() {
  return 0;
}
