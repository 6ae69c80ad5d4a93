#pragma once

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/base/KtArray.h>
#include <ktgeo/platform/kit/OdArray.h>
#include <ktgeo/platform/kit/OdGeExtents3d.h>
#include <ktgeo/platform/kit/OdGeMatrix3d.h>
#include <ktgeo/platform/kit/OdGePlane.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>
#include <ktgeo/platform/kit/OdGeVector3d.h>

struct EntLineData;

/// One planar face of a mesh as the face and edge topology (`CFaceLineData`) and the solid operations see
/// it: its points in order (closed implicitly, the last point back to the first), the mesh indices they
/// came from, its plane and box, the shared edges around it and, for a hole, the outer face it belongs
/// to.
///
/// The plane keeps the normal it is set with as given, not made unit: the normal of a face set from its
/// points has the length of the `CGeoBaseCalculate::GetFaceVer` cross product, so a short normal tells a
/// face of next to no area.
///
/// Copies share the two kit arrays until either side changes them; the edge list and the parent are
/// copied as pointers, since the face owns neither.
class KTGEO_API EntFaceData {
 public:
  /// Index -1, no points, the XY plane, the empty box, no edges and no parent.
  EntFaceData();
  EntFaceData(const EntFaceData& other);
  EntFaceData& operator=(const EntFaceData& other);
  virtual ~EntFaceData();

  /// The points become `facePoints` and the point indices 0 .. n-1; the plane goes through the first
  /// point with the normal of `CGeoBaseCalculate::GetFaceVer` ((0, 0, 1) when the points span no plane).
  /// Index, extents, edges and parent stay. An empty list leaves the plane as it was.
  virtual void Set(const OdArray<OdGePoint3d>& facePoints);
  /// Copies the point indices, the points and the plane of `other`; index, extents, edges and parent
  /// stay.
  virtual void Set(const EntFaceData& other);

  /// Transforms every point in place; the plane, the extents and the indices stay. True.
  bool TransFormByPoint(const OdGeMatrix3d& matrix);
  /// The same as `TransFormByPoint`.
  bool transformBy(const OdGeMatrix3d& matrix);
  /// Reverses the points and sets the plane again through the new first point with the normal of the
  /// reversed points; the point indices keep their order.
  void reversePts();
  /// The face normal: the plane's normal when it is longer than 0.001; otherwise the unit normal of the
  /// plane through the first three points left after repeated and collinear points are removed (within
  /// 0.1), the second point as origin. A face with no such three points answers the plane's normal as it
  /// stands.
  OdGeVector3d GetPlaneVer() const;

  /// Position of the face's count entry in the face list of the mesh it came from; -1 for faces made
  /// otherwise.
  int index = -1;
  /// For each point, the index of the mesh point it came from.
  OdArray<int> pointIndices;
  /// The face's points in order.
  OdArray<OdGePoint3d> points;
  /// The face's plane, with its normal as set.
  OdGePlane plane;
  /// The box of the face, filled by the topology.
  OdGeExtents3d extents;
  /// The shared edges around the face, in the order of its points; not owned.
  KtArray<EntLineData*> edges{0, 8};
  /// Null for an outer face; for a hole, the outer face that it belongs to. Not owned.
  EntFaceData* parent = nullptr;
};

/// A planar face with one visibility flag per edge: flag k for the edge from point k to point k + 1 (the
/// last back to point 0); 0 hides the edge, any other value shows it, and an edge without a flag is
/// visible.
class KTGEO_API EntFaceData_EdgeVis : public EntFaceData {
 public:
  EntFaceData_EdgeVis();
  EntFaceData_EdgeVis(const EntFaceData_EdgeVis& other);
  EntFaceData_EdgeVis& operator=(const EntFaceData_EdgeVis& other);
  ~EntFaceData_EdgeVis() override;

  /// As the base, then exactly one visible flag per point.
  void Set(const OdArray<OdGePoint3d>& facePoints) override;
  /// As the base, then every flag this face already has is set to 1; their number stays, so a new face
  /// keeps none and all its edges count as visible.
  void Set(const EntFaceData& other) override;
  /// As the base form for a plain face, then the flags of `other` are copied.
  virtual void Set(const EntFaceData_EdgeVis& other);

  /// Appends `point` with the next point index (the number of indices before the call) and the flag of
  /// the edge that starts at it: builds a face point by point.
  void AddFacePointWithEdgeVis(const OdGePoint3d& point, unsigned char flag);

  /// One flag per edge; empty or short means the remaining edges are visible.
  KtArray<unsigned char> edgeFlags{0, 8};
};
