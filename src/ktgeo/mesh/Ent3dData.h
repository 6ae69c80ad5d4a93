#pragma once

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/base/KtArray.h>
#include <ktgeo/platform/kit/OdArray.h>
#include <ktgeo/platform/kit/OdGeMatrix3d.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>

class CKtArchiveBase;
class CPolylineDivideTool;
class KtDbPLine;

/// A polyhedral mesh: a point list and a face list in shell form, with one flag per point and one
/// visibility flag per face edge. A closed mesh stands for a solid, a mesh of one face (with or without
/// holes) for a planar face.
///
/// The face list holds, per face, a count n followed by |n| point indices: n > 0 opens an outer face,
/// n < 0 a hole of the last outer face before it. A face's position is the index of its count entry; its
/// edge base is the sum of |n| over the faces before it, the index of its first edge flag. Edge k of a face
/// runs from its point k to its point k + 1, the last edge back to its first point.
///
/// Every member walks only the faces that lie wholly inside the face list and stops at the first face
/// whose count runs past its end. Point indices are checked before a point is read.
struct KTGEO_API Ent3dData {
  /// Empty arrays.
  Ent3dData();
  Ent3dData(const Ent3dData& other);
  /// Self-assignment does nothing; otherwise `Release`, then the other's arrays are appended.
  Ent3dData& operator=(const Ent3dData& other);

  /// Empties the points, the point flags, the face list and the edge flags.
  void Release();

  /// True when there is at least one point and one face-list entry, exactly one point flag per point,
  /// every face lies wholly inside the face list, and the edge flags are empty or one per face edge.
  /// Point indices are not compared with the point count; a face count of 0 passes.
  bool IsDataValid() const;

  /// The number of faces, outer faces and holes alike.
  unsigned long GetFaceDefineNum() const;
  /// The number of face edges: the sum of |n| over all faces.
  unsigned long GetLineNumByFaceDefine() const;
  /// The edge base of the face whose count entry is at `facePos`: the sum of |n| over the faces before
  /// that position.
  unsigned long GetEdgeVisPosByFacePos(unsigned long facePos) const;
  /// True when the edge flags are empty or all nonzero.
  bool IsAllLineShow() const;
  /// When the edge flags are not one per face edge, makes them so, every flag (old ones included) 1.
  void CreateEdgeVisArr();

  /// Replaces the record by one face through `points` in order, every point and edge flagged 1. False,
  /// the record left empty, for fewer than 3 points.
  bool SetOneFace(const OdArray<OdGePoint3d>& points);
  /// Replaces the record by one face through the polyline, its arcs divided into points by
  /// `CPolylineDivideTool`. Division points get the point flag 0, and an edge is visible only when both
  /// its points are vertices of the polyline. False, the record left empty, when the division fails or
  /// gives 2 points or fewer.
  bool SetOneFace(const KtDbPLine& polyline);

  /// Appends `other` (which may be this record): its points and point flags, its faces with their
  /// indices moved past this record's points, and its edge flags (all 1 when it has none). A record
  /// without edge flags first gets a 1 for each of its own face edges. False, nothing changed, when
  /// `other` is not valid.
  bool Add3dData(const Ent3dData& other);

  /// Appends one new closed `CPolylineDivideTool` per face, through its points and with every point an
  /// end point: holes to `holeTools`, outer faces to `outerTools`. The caller owns the tools (registered
  /// with the memory manager). False, nothing appended, when the face list is empty or a point index of
  /// it lies outside the points.
  bool GetFaceInfo(KtArray<CPolylineDivideTool*>& outerTools, KtArray<CPolylineDivideTool*>& holeTools) const;

  /// Transforms every point by `matrix`. True.
  bool TransFormBy(const OdGeMatrix3d& matrix);

  /// Merges points that coincide within the clipper's coincidence tolerance (the caller's inside a
  /// polygon boolean, 0.001 otherwise) into the first of them, drops repeated indices and the faces
  /// left with 2 points or fewer (a dropped outer face takes its holes along), then removes the points
  /// that no face refers to and renumbers the indices. A record of fewer than 3 points is only freed of
  /// unreferenced points. Indices outside the points are left as they are.
  void RemoveInvalidData();

  /// Writes the archive form: version 1 (int); the point count (int) and each point (three doubles);
  /// the face-list entry count (int) and each entry (long); the point-flag count (int) and each flag
  /// (unsigned char, 0 or 1); the edge-flag count (int) and each flag (unsigned char). Returns 1.
  int SerializeImp(CKtArchiveBase& archive) const;
  /// `SerializeImp` on `*archive`; 0 for a null archive.
  int AddData(CKtArchiveBase* archive) const;
  /// Reads the archive form and appends what it holds to this record (callers read into an empty one).
  /// A point-flag byte of 1 reads as true, any other as false. Returns 0, the record unchanged, when the
  /// record is short, a count is negative or larger than the bytes left can hold; the read position is
  /// then wherever reading stopped. Returns 1 otherwise.
  int UnSerializeImp(const CKtArchiveBase& archive);
  /// `UnSerializeImp` on `*archive`; 0 for a null archive.
  int ReadData(const CKtArchiveBase* archive);

  /// Writes the points and the faces to the debugger output, one line per call.
  void TraceEntInfo() const;

  /// The mesh's vertices, addressed by their index.
  OdArray<OdGePoint3d> points;
  /// The faces in shell form.
  KtArray<long> faceList{0, 8};
  /// One flag per point: true for a vertex of a source polyline, false for a point made by dividing an
  /// arc.
  KtArray<bool> pointFlags{0, 8};
  /// One visibility flag per face edge in face-list order, nonzero visible; empty means all visible.
  KtArray<unsigned char> edgeFlags{0, 8};

 private:
  // Merges coincident points, then runs `RemoveInvalidPointAndFace`.
  void RemoveRepeatData();
  // Drops repeated consecutive indices and the faces left with 2 points or fewer.
  void RemoveInvalidPointAndFace();
  // Removes the points that no face refers to and renumbers the indices.
  void RemoveUnusedPoints();
};
