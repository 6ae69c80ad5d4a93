/*
 * Stores a placed external model as the shared header, a sub-version, a path and a matrix; both
 * readers and the writer must keep that order.
 */
#include <ktgeo/scene/CObjEntInfo.h>

#include <ktgeo/scene/detail/SceneArchive.h>

namespace {

constexpr int kSubVersion = 1;

}  // namespace

CObjEntInfo::CObjEntInfo() {
  // The header reader checks the class against the kind, so with the default kind 1 this entity's
  // own output would be refused.
  SetEntType(EntType_ObjEnt);
}

CObjEntInfo::~CObjEntInfo() = default;

bool CObjEntInfo::TrySerializeFrom(const CKTArchive& archive) {
  if (!CSimEntInfo::TrySerializeFrom(archive)) return false;
  int subVersion = 0;
  // Only the trial insists on sub-version 1.
  return archive.ReadData(subVersion) && subVersion == kSubVersion && archive.ReadData(m_objFilePath) &&
         archive.ReadData(m_objMat);
}

int CObjEntInfo::SerializeFrom(const CKTArchive& archive) {
  if (CSimEntInfo::SerializeFrom(archive) == 0) return 0;
  int subVersion = 0;  // the fields follow whatever the sub-version
  return archive.ReadData(subVersion) && archive.ReadData(m_objFilePath) && archive.ReadData(m_objMat) ? 1
                                                                                                       : 0;
}

int CObjEntInfo::SerializeTo(CKTArchive& archive) {
  if (CSimEntInfo::SerializeTo(archive) == 0) return 0;
  archive.AddData(kSubVersion);
  archive.AddData(m_objFilePath);
  archive.AddData(m_objMat);
  return 1;
}

int CObjEntInfo::IsNull() {
  return 0;
}
