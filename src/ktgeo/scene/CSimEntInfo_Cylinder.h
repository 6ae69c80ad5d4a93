#pragma once

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/kit/OdArray.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>
#include <ktgeo/scene/CSimEntInfo.h>

/// A cylinder along a polyline (kind 3): the axis points, a radius and a UV scale.
///
/// Archive form, after the header: the sub-version 2 (int), the radius (4-byte float), the axis points
/// and the UV scale u and v (4-byte floats).
class KTGEO_API CSimEntInfo_Cylinder : public CSimEntInfo {
 public:
  /// No axis, radius 0, UV scale 1 and 1; the kind 3.
  CSimEntInfo_Cylinder();
  CSimEntInfo_Cylinder(const CSimEntInfo_Cylinder& other) = default;
  CSimEntInfo_Cylinder& operator=(const CSimEntInfo_Cylinder& other) = default;
  ~CSimEntInfo_Cylinder() override;

  bool TrySerializeFrom(const CKTArchive& archive) override;
  int SerializeFrom(const CKTArchive& archive) override;
  int SerializeTo(CKTArchive& archive) override;

  /// No topology: 0.
  int GetFaceLineData(KtArray<void*>& owners, KtArray<CFaceLineData*>& topologies) override;
  /// Does nothing.
  void SetEntInfo(void* owner, OdArray<OdGePoint3d>& points, KtArray<long>& faceList,
                  KtArray<float>& uvs) override;
  /// Transforms every axis point; the radius stays. 1.
  int TransFormBy(const OdGeMatrix3d& matrix) override;
  /// Widens `extents` by the axis points. 1.
  int GetExtents(OdGeExtents3d& extents) override;
  /// Cuts the axis at its first crossing of `plane`, keeping the part on the normal side; the far part
  /// becomes a new cylinder in `out` with this entity's component type, floor id, handle, radius and UV
  /// scale (owned by the caller); `out` is left as it was when nothing is cut off. 1.
  int SliceEnt3dData(const OdGePlane& plane, CSimEntInfo*& out) override;
  /// 1 when there are fewer than 2 axis points.
  int IsNull() override;

  /// A copy of the axis points.
  OdArray<OdGePoint3d> GetPointArr() const { return m_points; }
  /// Appends `points` to the axis points.
  void SetPointArr(OdArray<OdGePoint3d> points);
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
  OdArray<OdGePoint3d> m_points;
  float m_radius = 0.0f;
  float m_uScale = 1.0f;
  float m_vScale = 1.0f;
};
