#include <ktgeo/scene/CSimEntInfo_SimTextureSolid.h>

#include <ktgeo/scene/detail/SceneArchive.h>

namespace {

constexpr int kSubVersion = 3;
// PBRInfo is archived from sub-version 2 on, SimPartName from 3 on.
constexpr int kPbrSubVersion = 2;
constexpr int kPartNameSubVersion = 3;
constexpr int kMaxTextureMode = 4;

bool IsFlag(int value) {
  return value == 0 || value == 1;
}

}  // namespace

CSimEntInfo_SimTextureSolid::CSimEntInfo_SimTextureSolid() : CSimEntInfo_SimTextureSolid(0) {}

CSimEntInfo_SimTextureSolid::CSimEntInfo_SimTextureSolid(int isLighting)
    : m_isLighting(isLighting), m_align(L"<v") {
  SetEntType(EntType_SimTextureSolid);
}

CSimEntInfo_SimTextureSolid::~CSimEntInfo_SimTextureSolid() = default;

bool CSimEntInfo_SimTextureSolid::TrySerializeFrom(const CKTArchive& archive) {
  if (!CSimEntInfo_Solid::TrySerializeFrom(archive)) return false;
  int subVersion = 0;
  if (!archive.ReadData(subVersion) || subVersion < 1 || subVersion > kSubVersion) return false;
  int mode = 0;
  if (!archive.ReadData(mode) || mode < 0 || mode > kMaxTextureMode) return false;
  m_textureMode = static_cast<SolidTextureMode>(mode);
  if (!archive.ReadData(m_isGlass) || !IsFlag(m_isGlass)) return false;
  // Transparency to Align must be there; their values are not checked.
  const bool textRead =
      archive.ReadData(m_transparency) && archive.ReadData(m_rgb) && archive.ReadData(m_texturePath) &&
      archive.ReadData(m_faceMove) && archive.ReadData(m_textrueAttr) && archive.ReadData(m_ptText) &&
      archive.ReadData(m_strText) && archive.ReadData(m_textRgb) && archive.ReadData(m_font) &&
      archive.ReadData(m_textSize) && archive.ReadData(m_textRo) && archive.ReadData(m_align);
  if (!textRead) return false;
  if (!archive.ReadData(m_cutBack) || !IsFlag(m_cutBack)) return false;
  if (subVersion >= kPbrSubVersion && !archive.ReadData(m_pbrInfo)) return false;
  return subVersion < kPartNameSubVersion || archive.ReadData(m_simPartName);
}

int CSimEntInfo_SimTextureSolid::SerializeFrom(const CKTArchive& archive) {
  if (CSimEntInfo_Solid::SerializeFrom(archive) == 0) return 0;
  int subVersion = 0;
  if (!archive.ReadData(subVersion)) return 0;
  if (subVersion < 1) return 1;
  int mode = 0;
  const bool read =
      archive.ReadData(mode) && archive.ReadData(m_isGlass) && archive.ReadData(m_transparency) &&
      archive.ReadData(m_rgb) && archive.ReadData(m_texturePath) && archive.ReadData(m_faceMove) &&
      archive.ReadData(m_textrueAttr) && archive.ReadData(m_ptText) && archive.ReadData(m_strText) &&
      archive.ReadData(m_textRgb) && archive.ReadData(m_font) && archive.ReadData(m_textSize) &&
      archive.ReadData(m_textRo) && archive.ReadData(m_align) && archive.ReadData(m_cutBack);
  if (!read) return 0;
  m_textureMode = static_cast<SolidTextureMode>(mode);
  if (subVersion >= kPbrSubVersion && !archive.ReadData(m_pbrInfo)) return 0;
  if (subVersion >= kPartNameSubVersion && !archive.ReadData(m_simPartName)) return 0;
  return 1;
}

int CSimEntInfo_SimTextureSolid::SerializeTo(CKTArchive& archive) {
  if (CSimEntInfo_Solid::SerializeTo(archive) == 0) return 0;
  archive.AddData(kSubVersion);
  archive.AddData(static_cast<int>(m_textureMode));
  archive.AddData(m_isGlass);
  archive.AddData(m_transparency);
  archive.AddData(m_rgb);
  archive.AddData(m_texturePath);
  archive.AddData(m_faceMove);
  archive.AddData(m_textrueAttr);
  archive.AddData(m_ptText);
  archive.AddData(m_strText);
  archive.AddData(m_textRgb);
  archive.AddData(m_font);
  archive.AddData(m_textSize);
  archive.AddData(m_textRo);
  archive.AddData(m_align);
  archive.AddData(m_cutBack);
  archive.AddData(m_pbrInfo);
  archive.AddData(m_simPartName);
  return 1;
}
