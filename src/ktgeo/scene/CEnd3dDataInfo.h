#pragma once

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/base/KtArray.h>
#include <ktgeo/platform/kit/OdArray.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>
#include <ktgeo/scene/CEntDataInfo_Base.h>

/// Record kind 1: a mesh in the layout of `Ent3dData`. Its face list is in shell form: per face a count n
/// and then |n| vertex indices, a negative n making the face a hole of the last outer face before it.
///
/// Archive form (no version of its own): the vertex count (int) and the vertices (three doubles each),
/// the face-list entry count (int) and the entries (long each), then, while `m_bHasUV` is non-zero, the
/// UV count (int) and the UVs (double each), else the vertex-flag count (int) and the flags (one byte
/// each, 1 for true) followed by the edge-visibility count (int) and the entries (one byte each). Writer
/// and reader must agree on `m_bHasUV`: the archive does not record it.
class KTGEO_API CEnd3dDataInfo : public CEntDataInfo_Base {
 public:
  /// The process-wide mesh layout switch, 0 at load; see the class comment. Set it between uses.
  static int m_bHasUV;
  static void SetHasUVInfo(int hasUV);

  /// An empty mesh.
  CEnd3dDataInfo();
  CEnd3dDataInfo(const CEnd3dDataInfo& other);
  CEnd3dDataInfo& operator=(const CEnd3dDataInfo& other);
  ~CEnd3dDataInfo() override;

  static VersionID GetStaticVersionID() { return VersionID_End3d; }

  /// Reads the form chosen by `m_bHasUV` and appends what it read. 0, nothing changed, on a short or
  /// damaged record; a count of 0 or below reads no elements.
  int SerializeFrom(const CKTArchive& archive) override;
  int SerializeTo(CKTArchive& archive) override;

  /// One owner (this record) and one topology of the mesh. 1.
  int GetFaceLineData(KtArray<void*>& owners, KtArray<CFaceLineData*>& topologies) override;
  /// With this record as `owner` the mesh is replaced by the points and the face list given; with any
  /// other owner they are appended, the entries taken unchanged. The UVs are not used.
  void SetEntInfo(void* owner, OdArray<OdGePoint3d>& points, KtArray<long>& faceList,
                  KtArray<float>& uvs) override;
  /// Appends the points and the face entries (unchanged) to the mesh; the UVs are not used.
  void SetEntInfo(OdArray<OdGePoint3d>& points, KtArray<long>& faceList, KtArray<double>& uvs);
  /// Transforms every vertex. 1.
  int TransFormBy(const OdGeMatrix3d& matrix) override;
  /// Widens `extents` by every vertex. 1.
  int GetExtents(OdGeExtents3d& extents) override;
  /// Keeps the part on the normal side of `plane`, closed by the section, and hands the part below,
  /// closed by the same face, to the caller as a new `CSimEntInfo_Solid` in `out`; `out` is left as it was
  /// when nothing lies below. A mesh wholly below is emptied and handed out whole. 1.
  int SliceEnt3dData(const OdGePlane& plane, CSimEntInfo*& out) override;
  /// Appends one new `CSimEntInfo_Solid` (owned by the caller, registered with the memory manager) with
  /// the mesh's vertices, face list and edge visibility. 1.
  int GetSimEntInfoArr(KtArray<CSimEntInfo*>& out) override;

  /// True when there is a vertex and a face entry, one vertex flag per vertex, every face lies wholly in
  /// the face list and the edge visibility is empty or one entry per face edge.
  bool IsDataValid() const;
  /// The number of face edges: the sum of |n| over the faces.
  unsigned long GetLineNumByFaceDefine() const;

  /// Each getter appends the held array to `out`; each setter appends `values` to the held array.
  void GetVertexArr(OdArray<OdGePoint3d>& out) const;
  void SetVertexArr(const OdArray<OdGePoint3d>& values);
  void GetFaceArr(KtArray<long>& out) const;
  void SetFaceArr(const KtArray<long>& values);
  void GetEdgeVisArr(KtArray<unsigned char>& out) const;
  void SetEdgeVisArr(const KtArray<unsigned char>& values);
  void GetFaceUvArr(KtArray<double>& out) const;

 private:
  OdArray<OdGePoint3d> m_vertices;
  KtArray<long> m_faceList;
  KtArray<bool> m_vertexFlags;
  KtArray<unsigned char> m_edgeVis;
  KtArray<double> m_faceUvs;
};
