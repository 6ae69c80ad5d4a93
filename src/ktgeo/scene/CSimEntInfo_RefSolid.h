#pragma once

#include <ktgeo/platform/Export.h>
#include <ktgeo/scene/CSimEntInfo.h>

/// A reference to a solid placed by a 4x4 matrix (kind 4). The placement is 16 floats stored column by
/// column: element (row r, column c) at index 4c + r.
///
/// Archive form, after the header: the sub-version 1 (int), RefSolidType (4 raw bytes) and the 16 floats
/// in their stored order (4 raw bytes each).
class KTGEO_API CSimEntInfo_RefSolid : public CSimEntInfo {
 public:
  /// The reference type; its values are the host's.
  enum RefSolidType : int {};

  /// RefSolidType 1, the placement all zero; the kind 4.
  CSimEntInfo_RefSolid();
  CSimEntInfo_RefSolid(const CSimEntInfo_RefSolid& other) = default;
  CSimEntInfo_RefSolid& operator=(const CSimEntInfo_RefSolid& other) = default;
  ~CSimEntInfo_RefSolid() override;

  bool TrySerializeFrom(const CKTArchive& archive) override;
  int SerializeFrom(const CKTArchive& archive) override;
  int SerializeTo(CKTArchive& archive) override;

  /// No topology: 0.
  int GetFaceLineData(KtArray<void*>& owners, KtArray<CFaceLineData*>& topologies) override;
  /// Does nothing.
  void SetEntInfo(void* owner, OdArray<OdGePoint3d>& points, KtArray<long>& faceList,
                  KtArray<float>& uvs) override;
  /// Post-multiplies the placement by `matrix` (placement := placement x matrix), kept as floats. 1.
  int TransFormBy(const OdGeMatrix3d& matrix) override;
  /// Never null: 0.
  int IsNull() override;

  RefSolidType GetRefSolidType() const { return m_refSolidType; }
  void SetRefSolidType(RefSolidType type) { m_refSolidType = type; }
  /// The 16 placement floats held.
  float* GetMater() { return m_placement; }
  /// Copies 16 floats from `placement`.
  void SetMater(const float* placement);

  static constexpr int kPlacementSize = 16;

 private:
  bool SerializeFromOwnPart(const CKTArchive& archive);

  RefSolidType m_refSolidType = static_cast<RefSolidType>(1);
  float m_placement[kPlacementSize] = {};
};
