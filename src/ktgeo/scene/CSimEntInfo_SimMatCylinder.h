#pragma once

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/kit/OdArray.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>
#include <ktgeo/scene/CSimEntInfo_SimTextureSolid.h>

/// A textured cylinder along a polyline (kind 6): the textured solid's fields, the material axis points,
/// a radius and a UV scale. Its mesh part is not looked at by `IsNull`, `GetFaceLineData` or the cut.
///
/// Archive form, after the textured solid's: the sub-version 2 (int), the radius (4-byte float), the
/// material axis points and the UV scale u and v (4-byte floats).
class KTGEO_API CSimEntInfo_SimMatCylinder : public CSimEntInfo_SimTextureSolid {
 public:
  /// No axis, radius 0, UV scale 1 and 1, IsLighting 1; the kind 6.
  CSimEntInfo_SimMatCylinder();
  CSimEntInfo_SimMatCylinder(const CSimEntInfo_SimMatCylinder& other) = default;
  CSimEntInfo_SimMatCylinder& operator=(const CSimEntInfo_SimMatCylinder& other) = default;
  ~CSimEntInfo_SimMatCylinder() override;

  bool TrySerializeFrom(const CKTArchive& archive) override;
  int SerializeFrom(const CKTArchive& archive) override;
  int SerializeTo(CKTArchive& archive) override;

  /// No topology: 0.
  int GetFaceLineData(KtArray<void*>& owners, KtArray<CFaceLineData*>& topologies) override;
  /// Does nothing.
  void SetEntInfo(void* owner, OdArray<OdGePoint3d>& points, KtArray<long>& faceList,
                  KtArray<float>& uvs) override;
  /// Transforms as the textured solid, then every material axis point; the radius stays. 1.
  int TransFormBy(const OdGeMatrix3d& matrix) override;
  /// Widens `extents` by the material axis points only. 1.
  int GetExtents(OdGeExtents3d& extents) override;
  /// Cuts the material axis at its first crossing of `plane`, keeping the part on the normal side; the
  /// far part becomes a new textured cylinder in `out` with this entity's component type, floor id,
  /// handle, radius and UV scale (owned by the caller); `out` is left as it was when nothing is cut off. 1.
  int SliceEnt3dData(const OdGePlane& plane, CSimEntInfo*& out) override;
  /// 1 when there are fewer than 2 material axis points.
  int IsNull() override;

  const OdArray<OdGePoint3d>& GetMatPointArr() const { return m_matPoints; }
  /// Appends `points` to the material axis points.
  void SetMatPointArr(const OdArray<OdGePoint3d>& points);
  float GetRadio() const { return m_radius; }
  void SetRadio(float radius) { m_radius = radius; }
  void getUVScale(float& u, float& v) const {
    u = m_uScale;
    v = m_vScale;
  }
  void setUVScale(float u, float v) {
    m_uScale = u;
    m_vScale = v;
  }

 private:
  OdArray<OdGePoint3d> m_matPoints;
  float m_radius = 0.0f;
  float m_uScale = 1.0f;
  float m_vScale = 1.0f;
};
