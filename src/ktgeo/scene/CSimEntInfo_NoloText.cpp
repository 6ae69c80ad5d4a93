#include <ktgeo/scene/CSimEntInfo_NoloText.h>

#include <ktgeo/scene/detail/SceneArchive.h>

namespace {

constexpr int kSubVersion = 1;

}  // namespace

CSimEntInfo_NoloText::CSimEntInfo_NoloText() {
  SetEntType(EntType_NoloText);
}

CSimEntInfo_NoloText::~CSimEntInfo_NoloText() = default;

bool CSimEntInfo_NoloText::TrySerializeFrom(const CKTArchive& archive) {
  if (!CSimEntInfo::TrySerializeFrom(archive)) return false;
  int subVersion = 0;
  return archive.ReadData(subVersion) && subVersion == kSubVersion && SerializeFromOwnPart(archive);
}

int CSimEntInfo_NoloText::SerializeFrom(const CKTArchive& archive) {
  if (CSimEntInfo::SerializeFrom(archive) == 0) return 0;
  int subVersion = 0;  // the fields follow whatever the sub-version
  return archive.ReadData(subVersion) && SerializeFromOwnPart(archive) ? 1 : 0;
}

bool CSimEntInfo_NoloText::SerializeFromOwnPart(const CKTArchive& archive) {
  return archive.ReadData(m_insertPoint) && archive.ReadData(m_showText) && archive.ReadData(m_fontName) &&
         archive.ReadData(m_color) && archive.ReadData(m_fontSize) && archive.ReadData(m_rotation);
}

int CSimEntInfo_NoloText::SerializeTo(CKTArchive& archive) {
  if (CSimEntInfo::SerializeTo(archive) == 0) return 0;
  archive.AddData(kSubVersion);
  archive.AddData(m_insertPoint);
  archive.AddData(m_showText);
  archive.AddData(m_fontName);
  archive.AddData(m_color);
  archive.AddData(m_fontSize);
  archive.AddData(m_rotation);
  return 1;
}

int CSimEntInfo_NoloText::IsNull() {
  return 0;
}
