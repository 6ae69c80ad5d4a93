#pragma once

#include <ktgeo/platform/Export.h>
#include <ktgeo/scene/CEntDataInfo_Base.h>
#include <ktgeo/scene/CSimEntInfo.h>

/// Record kind 3: an opaque byte block that the record owns.
///
/// Archive form: the version 1 (4 raw bytes), the size S (4 raw bytes), then the S bytes.
class KTGEO_API CBuffer_EntDataInfo : public CEntDataInfo_Base {
 public:
  /// No block, size 0.
  CBuffer_EntDataInfo();
  /// The copy owns a copy of the block.
  CBuffer_EntDataInfo(const CBuffer_EntDataInfo& other);
  /// Frees the block held, then copies that of `other`; assigning a record to itself changes nothing.
  CBuffer_EntDataInfo& operator=(const CBuffer_EntDataInfo& other);
  /// Frees the block.
  ~CBuffer_EntDataInfo() override;

  static VersionID GetStaticVersionID() { return VersionID_Buffer; }

  /// Replaces the block by the one read. 0, nothing changed, when the size is negative, exceeds the bytes
  /// left or cannot be read.
  int SerializeFrom(const CKTArchive& archive) override;
  int SerializeTo(CKTArchive& archive) override;

  /// No meshes: 0.
  int GetFaceLineData(KtArray<void*>& owners, KtArray<CFaceLineData*>& topologies) override;
  /// Does nothing.
  void SetEntInfo(void* owner, OdArray<OdGePoint3d>& points, KtArray<long>& faceList,
                  KtArray<float>& uvs) override;
  /// A byte block does not move: 0.
  int TransFormBy(const OdGeMatrix3d& matrix) override;

  /// Takes over the block `data` of `size` bytes, allocated with `new[]`; the record frees it from now on.
  /// `data` itself is not changed. A block held before is not freed, so call it on a record without one.
  void AttachDataInfo(unsigned char*& data, int size);
  /// A byte record holds no entities: null.
  static CSimEntInfo* BuildSimEntInfo(CSimEntInfo::EntType type);

 private:
  void FreeBlock();

  unsigned char* m_data = nullptr;
  int m_size = 0;
};
