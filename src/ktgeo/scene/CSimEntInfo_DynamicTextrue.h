#pragma once

#include <ktgeo/platform/Export.h>
#include <ktgeo/scene/CSimEntInfo_SimTextureSolid.h>

/// A textured mesh with a dynamic texture (kind 10); no field of its own.
///
/// Archive form, after the textured solid's: the sub-version 1 (int).
class KTGEO_API CSimEntInfo_DynamicTextrue : public CSimEntInfo_SimTextureSolid {
 public:
  /// The kind 10.
  CSimEntInfo_DynamicTextrue();
  CSimEntInfo_DynamicTextrue(const CSimEntInfo_DynamicTextrue& other) = default;
  CSimEntInfo_DynamicTextrue& operator=(const CSimEntInfo_DynamicTextrue& other) = default;
  ~CSimEntInfo_DynamicTextrue() override;

  bool TrySerializeFrom(const CKTArchive& archive) override;
  int SerializeFrom(const CKTArchive& archive) override;
  int SerializeTo(CKTArchive& archive) override;

  /// Transforms as the textured solid. 1.
  int TransFormBy(const OdGeMatrix3d& matrix) override;
  /// No box: 0.
  int GetExtents(OdGeExtents3d& extents) override;
  /// No cut: 0.
  int SliceEnt3dData(const OdGePlane& plane, CSimEntInfo*& out) override;
  /// Never null: 0.
  int IsNull() override;
};
