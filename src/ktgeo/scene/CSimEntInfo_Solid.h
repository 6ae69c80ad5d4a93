#pragma once

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/base/KtArray.h>
#include <ktgeo/platform/kit/OdArray.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>
#include <ktgeo/scene/CSimEntInfo.h>

/// A mesh entity (kind 2): points, a face list in shell form, one visibility entry per face edge and the
/// system UVs.
///
/// Archive form, after the header: the sub-version 2 (int), the points, the face-list entry count and
/// the entries (4 raw bytes each, negative hole counts included), the UV count and the UVs (4-byte
/// floats), the edge-visibility count and the entries (4 bytes each, of which the low byte is kept).
/// Sub-version 1 stored its UVs as doubles, or as floats while `COthersTypeEntDataInfo::GetErrorVer()`.
class KTGEO_API CSimEntInfo_Solid : public CSimEntInfo {
 public:
  /// An empty mesh; the kind 2.
  CSimEntInfo_Solid();
  CSimEntInfo_Solid(const CSimEntInfo_Solid& other) = default;
  CSimEntInfo_Solid& operator=(const CSimEntInfo_Solid& other) = default;
  ~CSimEntInfo_Solid() override;

  bool TrySerializeFrom(const CKTArchive& archive) override;
  /// Replaces the points and appends the other elements read to the held arrays.
  int SerializeFrom(const CKTArchive& archive) override;
  int SerializeTo(CKTArchive& archive) override;
  /// Appends the plain solid's form, its header naming kind 2, whatever the class of this entity: the
  /// form in which a terrain record stores its solids.
  int SerializeAsSolidTo(CKTArchive& archive);

  /// Appends this entity as owner and a new topology of its mesh (registered; the caller owns it). 1.
  int GetFaceLineData(KtArray<void*>& owners, KtArray<CFaceLineData*>& topologies) override;
  /// When `owner` is this entity, replaces the points, the face list and the system UVs by those given;
  /// the edge visibility stays. Another owner changes nothing.
  void SetEntInfo(void* owner, OdArray<OdGePoint3d>& points, KtArray<long>& faceList,
                  KtArray<float>& uvs) override;
  /// Transforms every point. 1.
  int TransFormBy(const OdGeMatrix3d& matrix) override;
  /// Widens `extents` by every point. 1.
  int GetExtents(OdGeExtents3d& extents) override;
  /// Keeps the part on the normal side of `plane` (open, without a cap) and hands the part below, with
  /// this entity's handle, floor id and component type, to the caller in `out`; `out` is left as it was
  /// when nothing lies below. A mesh wholly below is emptied and handed out whole. 1.
  int SliceEnt3dData(const OdGePlane& plane, CSimEntInfo*& out) override;
  /// 1 when there are no points or no face entries.
  int IsNull() override;
  /// Empties the points, the face list, the edge visibility and the system UVs.
  void ClearSolidInfo() override;

  const OdArray<OdGePoint3d>& GetPointArr() const { return m_points; }
  /// Each setter appends to the held array.
  void SetPointArr(const OdArray<OdGePoint3d>& points);
  void SetPointArr(const OdGePoint3d* points, int count);
  const KtArray<long>& GetFaceInfoArr() const { return m_faceList; }
  void SetFaceInfoArr(const KtArray<long>& entries);
  void SetFaceInfoArr(const long* entries, int count);
  const KtArray<unsigned char>& GetEdgeVisArr() const { return m_edgeVis; }
  void SetEdgeVisArr(const KtArray<unsigned char>& entries);
  void SetEdgeVisArr(const unsigned char* entries, int count);
  const KtArray<float>& GetSysUVArr() const { return m_sysUVs; }
  void SetSysUVArr(const KtArray<float>& uvs);

 protected:
  OdArray<OdGePoint3d> m_points;
  KtArray<long> m_faceList;
  KtArray<unsigned char> m_edgeVis;
  KtArray<float> m_sysUVs;

 private:
  void WriteSolidPart(CKTArchive& archive) const;
};
