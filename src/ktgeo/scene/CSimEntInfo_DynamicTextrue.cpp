#include <ktgeo/scene/CSimEntInfo_DynamicTextrue.h>

#include <ktgeo/scene/detail/SceneArchive.h>

namespace {

constexpr int kSubVersion = 1;

}  // namespace

CSimEntInfo_DynamicTextrue::CSimEntInfo_DynamicTextrue() {
  SetEntType(EntType_DynamicTextrue);
}

CSimEntInfo_DynamicTextrue::~CSimEntInfo_DynamicTextrue() = default;

bool CSimEntInfo_DynamicTextrue::TrySerializeFrom(const CKTArchive& archive) {
  if (!CSimEntInfo_SimTextureSolid::TrySerializeFrom(archive)) return false;
  int subVersion = 0;
  return archive.ReadData(subVersion) && subVersion == kSubVersion;
}

int CSimEntInfo_DynamicTextrue::SerializeFrom(const CKTArchive& archive) {
  if (CSimEntInfo_SimTextureSolid::SerializeFrom(archive) == 0) return 0;
  int subVersion = 0;
  return archive.ReadData(subVersion) ? 1 : 0;
}

int CSimEntInfo_DynamicTextrue::SerializeTo(CKTArchive& archive) {
  if (CSimEntInfo_SimTextureSolid::SerializeTo(archive) == 0) return 0;
  archive.AddData(kSubVersion);
  return 1;
}

int CSimEntInfo_DynamicTextrue::IsNull() {
  return 0;
}
