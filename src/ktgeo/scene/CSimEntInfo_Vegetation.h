#pragma once

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>
#include <ktgeo/scene/CSimEntInfo_SimTextureSolid.h>

/// A vegetation entity (kind 9): the textured solid's fields and an insert point. It is also what the
/// entity factory builds for kinds without a class of their own.
///
/// Archive form, after the textured solid's: the sub-version 1 (int) and the insert point.
class KTGEO_API CSimEntInfo_Vegetation : public CSimEntInfo_SimTextureSolid {
 public:
  /// The insert point at the origin; the kind 9.
  CSimEntInfo_Vegetation();
  CSimEntInfo_Vegetation(const CSimEntInfo_Vegetation& other) = default;
  CSimEntInfo_Vegetation& operator=(const CSimEntInfo_Vegetation& other) = default;
  ~CSimEntInfo_Vegetation() override;

  bool TrySerializeFrom(const CKTArchive& archive) override;
  int SerializeFrom(const CKTArchive& archive) override;
  int SerializeTo(CKTArchive& archive) override;

  /// Transforms as the textured solid, then the insert point. 1.
  int TransFormBy(const OdGeMatrix3d& matrix) override;
  /// No box: 0.
  int GetExtents(OdGeExtents3d& extents) override;
  /// No cut: 0.
  int SliceEnt3dData(const OdGePlane& plane, CSimEntInfo*& out) override;
  /// Never null: 0.
  int IsNull() override;

  OdGePoint3d GetInsertPt() const { return m_insertPoint; }
  void SetInsertPt(const OdGePoint3d& point) { m_insertPoint = point; }

 private:
  OdGePoint3d m_insertPoint;
};
