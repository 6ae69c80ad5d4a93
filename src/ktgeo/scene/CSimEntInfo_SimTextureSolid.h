#pragma once

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/frame/CString.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>
#include <ktgeo/scene/CSimEntInfo_Solid.h>

/// A textured mesh entity (kind 5): the solid's mesh with material, texture and a text label.
///
/// Archive form, after the solid's: the sub-version 3 (int), TextureMode and IsGlass (int),
/// Transparency (double), RGB (unsigned long), TexturePath (text), FaceMove (double), TextrueAttr (text),
/// the text point, StrText (text), TextRGB (unsigned long), Font, TextSize, TextRo and Align (texts),
/// CutBack (int), then PBRInfo (text, from sub-version 2 on) and SimPartName (text, from sub-version 3
/// on). IsLighting and TextVRad are not archived.
class KTGEO_API CSimEntInfo_SimTextureSolid : public CSimEntInfo_Solid {
 public:
  /// The texture mode; its values are the host's, 0 to 4 in the current layout.
  enum SolidTextureMode : int {};

  /// An empty mesh, TextureMode 1, Align "<v", everything else 0 or empty; the kind 5.
  CSimEntInfo_SimTextureSolid();
  CSimEntInfo_SimTextureSolid(const CSimEntInfo_SimTextureSolid& other) = default;
  CSimEntInfo_SimTextureSolid& operator=(const CSimEntInfo_SimTextureSolid& other) = default;
  ~CSimEntInfo_SimTextureSolid() override;

  bool TrySerializeFrom(const CKTArchive& archive) override;
  int SerializeFrom(const CKTArchive& archive) override;
  int SerializeTo(CKTArchive& archive) override;

  /// Transforms the mesh's points, then the text point. 1.
  int TransFormBy(const OdGeMatrix3d& matrix) override;
  /// Cuts the mesh as the solid does; the piece cut off is a textured solid that also takes this entity's
  /// material and text fields. 1.
  int SliceEnt3dData(const OdGePlane& plane, CSimEntInfo*& out) override;

  SolidTextureMode GetTextureMode() const { return m_textureMode; }
  void SetTextureMode(SolidTextureMode mode) { m_textureMode = mode; }
  int GetIsGlass() const { return m_isGlass; }
  void SetIsGlass(int isGlass) { m_isGlass = isGlass; }
  double GetTransparency() const { return m_transparency; }
  void SetTransparency(double transparency) { m_transparency = transparency; }
  unsigned long GetRGB() const { return m_rgb; }
  void SetRGB(unsigned long rgb) { m_rgb = rgb; }
  CString GetTexturePath() const { return m_texturePath; }
  void SetTexturePath(const CString& path) { m_texturePath = path; }
  double GetFaceMove() const { return m_faceMove; }
  void SetFaceMove(double faceMove) { m_faceMove = faceMove; }
  int GetIsLighting() const { return m_isLighting; }
  void SetIsLighting(int isLighting) { m_isLighting = isLighting; }
  CString GetTextrueAttr() const { return m_textrueAttr; }
  void SetTextrueAttr(const CString& attr) { m_textrueAttr = attr; }
  OdGePoint3d GetPtText() const { return m_ptText; }
  void SetPtText(const OdGePoint3d& point) { m_ptText = point; }
  CString GetStrText() const { return m_strText; }
  void SetStrText(const CString& text) { m_strText = text; }
  unsigned long GetTextRGB() const { return m_textRgb; }
  void SetTextRGB(unsigned long rgb) { m_textRgb = rgb; }
  CString GetFont() const { return m_font; }
  void SetFont(const CString& font) { m_font = font; }
  CString GetTextSize() const { return m_textSize; }
  void SetTextSize(const CString& size) { m_textSize = size; }
  CString GetTextRo() const { return m_textRo; }
  void SetTextRo(const CString& rotation) { m_textRo = rotation; }
  CString GetTextVRad() const { return m_textVRad; }
  void SetTextVRad(const CString& radians) { m_textVRad = radians; }
  CString GetAlign() const { return m_align; }
  void SetAlign(const CString& align) { m_align = align; }
  /// 0 or 1.
  int GetCutBack() const { return m_cutBack; }
  void SetCutBack(int cutBack) { m_cutBack = cutBack; }
  CString getPBRInfo() const { return m_pbrInfo; }
  void setPBRInfo(const CString& info) { m_pbrInfo = info; }
  CString getSimPartName() const { return m_simPartName; }
  void setSimPartName(const CString& name) { m_simPartName = name; }

 protected:
  /// IsLighting of a new object; the textured cylinder lights by default.
  explicit CSimEntInfo_SimTextureSolid(int isLighting);

 private:
  SolidTextureMode m_textureMode = static_cast<SolidTextureMode>(1);
  int m_isGlass = 0;
  double m_transparency = 0.0;
  unsigned long m_rgb = 0;
  CString m_texturePath;
  double m_faceMove = 0.0;
  int m_isLighting = 0;
  CString m_textrueAttr;
  OdGePoint3d m_ptText;
  CString m_strText;
  unsigned long m_textRgb = 0;
  CString m_font;
  CString m_textSize;
  CString m_textRo;
  CString m_textVRad;
  CString m_align;
  int m_cutBack = 0;
  CString m_pbrInfo;
  CString m_simPartName;
};
