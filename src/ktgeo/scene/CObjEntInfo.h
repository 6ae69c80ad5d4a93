#pragma once

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/frame/CString.h>
#include <ktgeo/platform/kit/OdGeMatrix3d.h>
#include <ktgeo/scene/CSimEntInfo.h>

/// A reference to an external model file (kind 8), placed by a matrix.
///
/// Archive form, after the header: the sub-version 1 (int), ObjFilePath (text) and ObjMat (16 doubles,
/// row by row).
class KTGEO_API CObjEntInfo : public CSimEntInfo {
 public:
  /// An empty path and the identity matrix; the kind 8.
  CObjEntInfo();
  CObjEntInfo(const CObjEntInfo& other) = default;
  CObjEntInfo& operator=(const CObjEntInfo& other) = default;
  ~CObjEntInfo() override;

  bool TrySerializeFrom(const CKTArchive& archive) override;
  int SerializeFrom(const CKTArchive& archive) override;
  int SerializeTo(CKTArchive& archive) override;

  /// No topology: 0.
  int GetFaceLineData(KtArray<void*>& owners, KtArray<CFaceLineData*>& topologies) override;
  /// Does nothing.
  void SetEntInfo(void* owner, OdArray<OdGePoint3d>& points, KtArray<long>& faceList,
                  KtArray<float>& uvs) override;
  /// Adds only the translation in x and y of `matrix` to ObjMat; rotation, scale and the z translation
  /// are not applied. 1.
  int TransFormBy(const OdGeMatrix3d& matrix) override;
  /// Never null: 0.
  int IsNull() override;

  CString GetObjFilePath() const { return m_objFilePath; }
  void SetObjFilePath(const CString& path) { m_objFilePath = path; }
  /// A copy of ObjMat.
  OdGeMatrix3d GetObjMat() const { return m_objMat; }
  void SetObjMat(const OdGeMatrix3d& matrix) { m_objMat = matrix; }

 private:
  CString m_objFilePath;
  OdGeMatrix3d m_objMat;
};
