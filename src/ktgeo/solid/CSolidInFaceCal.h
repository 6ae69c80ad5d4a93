#pragma once

#include <ktgeo/platform/Export.h>
#include <vector>

#include <ktgeo/platform/base/KtArray.h>

class CFaceLineData;
class OdGePlane;
class OdGeTol;
struct Ent3dData;
struct LineFaceData;
struct LineFaceIntersectData;

/// The section of a closed polyhedral solid by a plane: the planar faces, with their holes, in which the
/// plane cuts the solid.
class KTGEO_API CSolidInFaceCal {
 public:
  virtual ~CSolidInFaceCal();

  /// Builds the topology of `solid` and runs the topology form. False, `out` untouched, when a face of
  /// `solid` names a point that it does not have.
  static bool CalIntersect(const OdGePlane& plane, const Ent3dData& solid, const OdGeTol& tol,
                           Ent3dData& out);
  /// Replaces `out` by the section faces: each outer loop followed by the holes it holds (loops nested an
  /// even number of times are outer faces, an odd number holes). A section of one loop only is written as
  /// a hole (a negative count). Section points within `tol.equalPoint()` in every coordinate are one
  /// point. False, `out` untouched, when the plane meets the edges in fewer than 3 points or no loop
  /// closes. An edge without faces raises the kit's invalid-index error.
  static bool CalIntersect(const OdGePlane& plane, const CFaceLineData& solid, const OdGeTol& tol,
                           Ent3dData& out);

 private:
  using HitList = KtArray<const LineFaceData*>;
  using Loop = KtArray<const LineFaceData*>;

  CSolidInFaceCal() = default;

  static void Intersect(const OdGePlane& plane, const CFaceLineData& solid, const OdGeTol& tol,
                        KtArray<LineFaceIntersectData*>& points, HitList& hits);
  // Traces the hits (each naming its point record) into closed loops and writes them.
  static bool CreateFace(const CFaceLineData& solid, const HitList& hits, Ent3dData& out);
  static void CreateFace(const std::vector<Loop>& loops, Ent3dData& out);
  // Appends one loop as a face: `kind` 1 a hole, else an outer face.
  static void AddOneFace(unsigned int kind, const Loop& loop, Ent3dData& out);
};
