#pragma once

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/frame/CString.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>
#include <ktgeo/scene/CSimEntInfo.h>

/// A text label (kind 7): an insert point, the text, its font, colour, size and rotation.
///
/// Archive form, after the header: the sub-version 1 (int), the insert point, ShowText, FontName and
/// Color (texts), FontSize (int) and Ro (double).
class KTGEO_API CSimEntInfo_NoloText : public CSimEntInfo {
 public:
  /// The insert point at the origin, empty texts, FontSize and Ro 0; the kind 7.
  CSimEntInfo_NoloText();
  CSimEntInfo_NoloText(const CSimEntInfo_NoloText& other) = default;
  CSimEntInfo_NoloText& operator=(const CSimEntInfo_NoloText& other) = default;
  ~CSimEntInfo_NoloText() override;

  bool TrySerializeFrom(const CKTArchive& archive) override;
  int SerializeFrom(const CKTArchive& archive) override;
  int SerializeTo(CKTArchive& archive) override;

  /// No topology: 0.
  int GetFaceLineData(KtArray<void*>& owners, KtArray<CFaceLineData*>& topologies) override;
  /// Does nothing.
  void SetEntInfo(void* owner, OdArray<OdGePoint3d>& points, KtArray<long>& faceList,
                  KtArray<float>& uvs) override;
  /// Transforms the insert point; the rotation stays. 1.
  int TransFormBy(const OdGeMatrix3d& matrix) override;
  /// Never null: 0.
  int IsNull() override;

  OdGePoint3d GetPtInSert() const { return m_insertPoint; }
  void SetPtInSert(const OdGePoint3d& point) { m_insertPoint = point; }
  CString GetShowText() const { return m_showText; }
  void SetShowText(const CString& text) { m_showText = text; }
  CString GetFontName() const { return m_fontName; }
  void SetFontName(const CString& name) { m_fontName = name; }
  CString GetColor() const { return m_color; }
  void SetColor(const CString& color) { m_color = color; }
  int GetFontSize() const { return m_fontSize; }
  void SetFontSize(int size) { m_fontSize = size; }
  double GetRo() const { return m_rotation; }
  void SetRo(double rotation) { m_rotation = rotation; }

 private:
  bool SerializeFromOwnPart(const CKTArchive& archive);

  OdGePoint3d m_insertPoint;
  CString m_showText;
  CString m_fontName;
  CString m_color;
  int m_fontSize = 0;
  double m_rotation = 0.0;
};
