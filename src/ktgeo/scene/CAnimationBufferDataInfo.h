#pragma once

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/base/KtArray.h>
#include <ktgeo/platform/frame/CString.h>
#include <ktgeo/platform/frame/CStringArray.h>
#include <ktgeo/platform/frame/CTime.h>
#include <ktgeo/platform/frame/CUIntArray.h>
#include <ktgeo/platform/kit/OdGeMatrix3d.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>
#include <ktgeo/platform/kit/OdGeVector3d.h>
#include <ktgeo/scene/CEntDataInfo_Base.h>

/// Record kind 5: an animation buffer: animation and model matrices, a cut plane with two colours, ticks,
/// attributes, dates and texts. A wrapper does not create it on its own: the host attaches one.
///
/// Archive form (no version of its own): start and end date (texts), TickPerSecond (int), SegName
/// (text), the animation type (one byte), the attributes (texts), the tick count (int) and the ticks (int
/// each), the animation-matrix count (4 raw bytes) and the matrices, the model-matrix count (4 raw bytes)
/// and the matrices, the cut-plane point and vector, Loop (int), the two cut-plane colours (unsigned
/// long), the animation texts and UseCutGeo (int). Older records end before any of the fields from Loop
/// on; those keep their values.
class KTGEO_API CAnimationBufferDataInfo : public CEntDataInfo_Base {
 public:
  /// The animation type; its values are the host's.
  enum AnimationBufferType : unsigned char {};

  /// Empty; the cut plane at the origin with a zero vector, every number 0.
  CAnimationBufferDataInfo();
  CAnimationBufferDataInfo(const CAnimationBufferDataInfo& other);
  /// Replaces every field by that of `other`.
  CAnimationBufferDataInfo& operator=(const CAnimationBufferDataInfo& other);
  ~CAnimationBufferDataInfo() override;

  static VersionID GetStaticVersionID() { return VersionID_AnimationBuffer; }

  /// Reads the fields in order; ticks and matrices are appended, and a count of 0 or below reads none.
  /// 0 when a field is cut or damaged or a count exceeds what the bytes left can hold.
  int SerializeFrom(const CKTArchive& archive) override;
  int SerializeTo(CKTArchive& archive) override;

  /// No meshes: 0.
  int GetFaceLineData(KtArray<void*>& owners, KtArray<CFaceLineData*>& topologies) override;
  /// Does nothing.
  void SetEntInfo(void* owner, OdArray<OdGePoint3d>& points, KtArray<long>& faceList,
                  KtArray<float>& uvs) override;
  /// Nothing moves: 1.
  int TransFormBy(const OdGeMatrix3d& matrix) override;

  /// The start date text "year-month-day" as local midnight; an empty text or one of other than three
  /// parts gives the current time. A year below 1900, a month outside 1 to 12 or a day outside 1 to 31
  /// raises the platform's OLE exception (E_FAIL), as does a date the C runtime cannot represent
  /// (E_INVALIDARG).
  ATL::CTime GetStartTime() const;
  /// The end date text, read as `GetStartTime` reads the start date.
  ATL::CTime GetEndTime() const;

  AnimationBufferType GetAniType() const;
  void SetAniType(AnimationBufferType type);
  /// Appends the animation matrices to `out`.
  void GetAniMat(KtArray<OdGeMatrix3d>& out) const;
  /// Appends `matrices` to the animation matrices.
  void SetAniMat(const KtArray<OdGeMatrix3d>& matrices);
  /// Appends the model matrices to `out`.
  void GetModelMat(KtArray<OdGeMatrix3d>& out) const;
  /// Appends `matrices` to the model matrices.
  void SetModelMat(const KtArray<OdGeMatrix3d>& matrices);
  /// Returns the cut-plane point and vector and appends the animation matrices to `ani` and the model
  /// matrices to `model`.
  void GetCutPlane(OdGePoint3d& point, OdGeVector3d& vector, KtArray<OdGeMatrix3d>& ani,
                   KtArray<OdGeMatrix3d>& model) const;
  /// Sets the cut-plane point and vector and appends `ani` to the animation matrices and `model` to the
  /// model matrices.
  void SetCutPlane(OdGePoint3d point, OdGeVector3d vector, const KtArray<OdGeMatrix3d>& ani,
                   const KtArray<OdGeMatrix3d>& model);
  void GetPoint(OdGePoint3d& point) const;
  void SetPoint(const OdGePoint3d& point);
  void GetVet(OdGeVector3d& vector) const;
  void SetVet(const OdGeVector3d& vector);
  void GetCutPlaneClr(unsigned long& color1, unsigned long& color2) const;
  void SetCutPlaneClr(unsigned long color1, unsigned long color2);
  int GetUseCutGeo() const;
  void SetUseCutGeo(int useCutGeo);
  CString GetSegName() const;
  void SetSegName(const CString& segName);
  /// Appends the ticks to `out`.
  void GetTick(CUIntArray& out) const;
  /// Appends `ticks` to the ticks.
  void SetTick(const CUIntArray& ticks);
  /// Appends the attributes to `out`.
  void GetAttr(CStringArray& out) const;
  /// Appends `attributes` to the attributes.
  void SetAttr(const CStringArray& attributes);
  void GetLoop(int& loop) const;
  void SetLoop(int loop);
  void GetTime(CString& start, CString& end) const;
  void SetTime(const CString& start, const CString& end);
  int GetTickPerSecond() const;
  void SetTickPerSecond(int tickPerSecond);
  /// Appends the animation texts to `out`.
  void GetAniStr(CStringArray& out) const;
  /// Appends one animation text.
  void AddAniStr(const CString& text);

 private:
  AnimationBufferType m_aniType{};
  KtArray<OdGeMatrix3d> m_aniMatrices;
  KtArray<OdGeMatrix3d> m_modelMatrices;
  OdGePoint3d m_cutPoint;
  OdGeVector3d m_cutVector;
  unsigned long m_cutColor1 = 0;
  unsigned long m_cutColor2 = 0;
  int m_UseCutGeo = 0;
  CString m_SegName;
  CUIntArray m_ticks;
  CStringArray m_attributes;
  int m_Loop = 0;
  CString m_startTime;
  CString m_endTime;
  int m_TickPerSecond = 0;
  CStringArray m_aniTexts;
};
