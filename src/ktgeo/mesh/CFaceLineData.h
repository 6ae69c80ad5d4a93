#pragma once

#include <ktgeo/mesh/Ent3dData.h>
#include <ktgeo/mesh/EntFaceData.h>
#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/base/KtArray.h>
#include <ktgeo/platform/kit/OdArray.h>
#include <ktgeo/platform/kit/OdGeExtents3d.h>
#include <ktgeo/platform/kit/OdGeLineSeg3d.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>

/// One distinct edge of a face topology, shared by the faces that run along it.
struct KTGEO_API EntLineData {
  /// The smaller of the edge's two mesh point indices.
  int startIndex = -1;
  /// The larger one.
  int endIndex = -1;
  /// From the edge's first point to its second, in the direction of the first face that made the edge.
  OdGeLineSeg3d segment;
  /// The box of the two end points.
  OdGeExtents3d extents;
  /// Whether the edge is shown; the last face along it decides.
  bool visible = true;
  /// The indices, in the topology's face list, of the faces along this edge, in the order they were met.
  OdArray<int> faces;
};

/// The face and edge topology of a mesh: one `EntFaceData` per face of three or more points, each with
/// its plane and box, and one `EntLineData` per distinct edge (an unordered pair of point indices) with
/// the faces along it. The topology owns its faces and edges; a copy duplicates them.
///
/// The plane normal of every face points opposite to the right-hand normal of its point order, and keeps
/// the length of the cross product it came from. A face's index is the position of its count entry in the
/// source face list; a hole's parent is the last kept outer face before it.
///
/// The static conversions write lists of faces back into a mesh, merging points closer than 0.01.
class KTGEO_API CFaceLineData {
 public:
  /// An empty topology.
  CFaceLineData();
  /// A deep copy: new faces and edges wired to each other as in `other`; the source is shared.
  CFaceLineData(const CFaceLineData& other);
  CFaceLineData& operator=(const CFaceLineData& other);
  virtual ~CFaceLineData();

  /// Builds the topology of `mesh`, which it then refers to (not owned; it must outlive the topology's
  /// use of `GetEnt3dData`). A point index outside the points raises the kit's invalid-index error
  /// (code 28); the faces and edges built before stay.
  void SetData(const Ent3dData& mesh);
  /// Builds the topology of the three arrays; no source mesh.
  void SetData(const OdArray<OdGePoint3d>& points, const KtArray<long>& faceList,
               const KtArray<unsigned char>& edgeFlags);
  /// Replaces the faces and edges by those of the arrays. A face whose count runs past the end of the
  /// list ends the build; faces of fewer than 3 points are dropped. An edge flag missing for an edge
  /// counts as visible.
  void CreateFaceLineData(const OdArray<OdGePoint3d>& points, const KtArray<long>& faceList,
                          const KtArray<unsigned char>& edgeFlags);

  /// Forgets the source, then `ReleaseSubDatas`.
  void Release();
  /// Unregisters and deletes every edge and face and empties both lists; the extents stay.
  void ReleaseSubDatas();

  /// The source mesh, or null.
  const Ent3dData* GetEnt3dData() const;
  const KtArray<EntFaceData*>* GetEntFacePtrs() const;
  const KtArray<EntLineData*>* GetEntLinePtrs() const;
  /// The box of all mesh points.
  const OdGeExtents3d* GetExtents() const;
  void GetGeoExtents(OdGeExtents3d& extents) const;

  /// For an edge with exactly two faces, the one that is not `face`; null when the edge has another
  /// number of faces or `face` is neither of them.
  const EntFaceData* GetOtherFace(const EntLineData* edge, const EntFaceData* face) const;
  /// True when there are edges and every edge has exactly two faces: a closed solid.
  bool IsFullSolid() const;

  /// Writes the outer faces, each followed by its holes, into `out` (appended; not emptied), every edge
  /// visible. A hole goes to the smallest outer face that holds its first point inside; a hole that none
  /// holds goes, after all faces, to the last outer face. The hole list is emptied and its faces move into
  /// the outer list in the order written; holes get their parent set. Points closer than 0.01 become
  /// one mesh point. False, `out` unchanged, when there are holes but no outer face.
  static bool EntFaceData2Ent3dData(KtArray<EntFaceData*>& outerFaces, KtArray<EntFaceData*>& holeFaces,
                                    Ent3dData& out);
  /// The same with edge flags: a hole goes to the smallest outer face that holds it, judged by its
  /// points in order (the first point inside or outside decides; a hole wholly on the outline is held),
  /// and an edge is hidden when its face's flag is 0.
  static bool EntFaceData_EdgeVis2Ent3dData(KtArray<EntFaceData_EdgeVis*>& outerFaces,
                                            KtArray<EntFaceData_EdgeVis*>& holeFaces, Ent3dData& out);
  /// First cuts `cutHoles` out of the outer faces that hold them, then writes the faces as the form
  /// above. Defined with the face splitting of the solid operations.
  static bool EntFaceData_EdgeVis2Ent3dData(KtArray<EntFaceData_EdgeVis*>& outerFaces,
                                            KtArray<EntFaceData_EdgeVis*>& holeFaces,
                                            KtArray<EntFaceData_EdgeVis*>& cutHoles, Ent3dData& out);

 private:
  // The first edge whose index pair equals the two in either order, else null.
  EntLineData* FindLine(int startIndex, int endIndex) const;
  // Finds or makes the edge between the point indices `first` and `second`. `otherEnds[a]` lists the
  // larger indices that point a shares an edge with, `edgeNumbers[a]` the matching edges.
  EntLineData* GetLine(const OdArray<OdGePoint3d>& points, int first, int second, OdArray<int>* otherEnds,
                       OdArray<int>* edgeNumbers);
  // Adds the edges of a kept face.
  void AddFaceEdges(const OdArray<OdGePoint3d>& points, EntFaceData& face, int faceNumber,
                    const KtArray<unsigned char>& faceFlags, OdArray<int>* otherEnds,
                    OdArray<int>* edgeNumbers);
  void CopyFrom(const CFaceLineData& other);

  const Ent3dData* m_source = nullptr;
  OdGeExtents3d m_extents;
  KtArray<EntLineData*> m_edges{0, 8};
  KtArray<EntFaceData*> m_faces{0, 8};
};
