#pragma once

#include <ktgeo/boolean/CPolyBooleanPolyline.h>
#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/base/KtArray.h>
#include <ktgeo/platform/kit/OdArray.h>
#include <ktgeo/platform/kit/OdGeExtents3d.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>

class CPolylineDivideTool;
class KtDbPLine;

/// A planar face held as a clipper polygon set, with its extents. Contours keep x and y only: move a face
/// onto the XY plane before filling it. The face owns its polygon, which is registered with the memory
/// manager, and copies it deeply.
///
/// Every contour counts in a boolean by the even-odd rule; the hole flags only tell the read-back which
/// loops are holes.
class KTGEO_API CSimFacePoly {
 public:
  /// No polygon, empty extents.
  CSimFacePoly();
  /// A deep copy of `other`'s polygon and extents.
  CSimFacePoly(const CSimFacePoly& other);
  /// The same as `SetData(other)`.
  CSimFacePoly& operator=(const CSimFacePoly& other);
  /// Unregisters and deletes the polygon.
  ~CSimFacePoly();

  /// Appends one contour through the x and y of `points`, in order, flagged as a hole when `hole` is
  /// non-zero. With `add` 0 the polygon held before is deleted first and the extents become the box of
  /// the points; otherwise the extents grow by that box. True. Throws `std::bad_alloc` when memory runs
  /// out, the face left as it was.
  bool SetData(const OdArray<OdGePoint3d>& points, int hole, int add);
  /// The same with the tool's points; the extents use the tool's box.
  bool SetData(const CPolylineDivideTool& points, int hole, int add);
  /// The same with the polyline divided into points (its arcs by the division settings in force). False,
  /// the face unchanged, for a polyline without vertices.
  bool SetData(const KtDbPLine& polyline, int hole, int add);
  /// Becomes a deep copy of `other`: a polygon (empty when `other` holds none) and `other`'s extents. A
  /// face copied onto itself is unchanged. True.
  bool SetData(const CSimFacePoly& other);

  /// Deletes the polygon held and takes `polygon`, which must be registered with the memory manager; the
  /// face deletes it from then on. The extents become the box of its vertices, each at z 0 (empty for a
  /// null polygon or one without vertices). Attaching the polygon already held changes only the extents.
  void Attach(CPolyBooleanPolyline* polygon);
  /// Forgets the polygon without deleting it: whoever took it from `GetPolylineOpr` owns it now. The
  /// extents stay.
  void Detach();
  /// Deletes the polygon and empties the extents.
  void ClearInfo();

  /// The polygon held, or null.
  CPolyBooleanPolyline* GetPolylineOpr() const;
  const OdGeExtents3d& GetExtents() const;

  /// The number of contours; 0 without a polygon.
  int GetAreaCount() const;
  /// The unsigned area of every outer contour minus that of every hole contour, in square drawing units;
  /// 0.0 when that is below 0.0001, when there is no polygon or no contour.
  double GetArea() const;
  /// False when the two extents lie more than 0.1 apart on some axis.
  bool CheckInterExtens(const CSimFacePoly& other) const;

  /// Appends the polygon read back as groups: each group a new array whose first tool is an outer loop
  /// and whose further tools are the holes whose first point lies in or on that loop, each hole given to
  /// the smallest such loop. Groups come in ascending order of outer area (contour order on a tie), holes
  /// of one group from the last contour to the first. Loops are cleaned of repeated and collinear points
  /// within the clipper's coincidence tolerance in force; loops left with 2 points or fewer and holes in
  /// no outer loop are dropped. Every tool is closed with all its points end points, at z 0. The caller
  /// owns the groups and the tools (registered) and frees them with
  /// `CSimFacePolyBooleanOpr::FreeFacePoly`. Nothing is appended without a polygon.
  void GetPolylineDivideInfo(KtArray<KtArray<CPolylineDivideTool*>*>& result) const;

 private:
  // Appends one contour and grows or resets the extents by `box`.
  void AddContour(const OdArray<OdGePoint3d>& points, const OdGeExtents3d& box, int hole, int add);
  // Replaces the held polygon, unregistering and deleting the old one.
  void Replace(CPolyBooleanPolyline* polygon);

  CPolyBooleanPolyline* m_polygon = nullptr;
  OdGeExtents3d m_extents;
};
