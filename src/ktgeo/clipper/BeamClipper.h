#pragma once

#include <ktgeo/clipper/BoolOperType.h>
#include <ktgeo/platform/Export.h>

/// A plane point of the scan-beam clipper.
struct beam_Point2d {
  double x;
  double y;
};

/// A closed contour: the last vertex joins the first. `vertices` points at `vertexCount` points obtained
/// with `malloc`; a count of 0 or less holds no points.
struct beam_Contour {
  int vertexCount;
  beam_Point2d* vertices;
};

/// A set of contours filled by the even-odd rule: a point is inside when a ray from it crosses the
/// contours an odd number of times, whatever their orientation or hole flags. `holeFlags` holds one
/// flag per contour (1 hole, 0 outer). The set owns both arrays and every vertex array, all obtained
/// with `malloc`; the empty set is count 0 with two null pointers.
struct beam_PolygonSet {
  int contourCount;
  int* holeFlags;
  beam_Contour* contours;
};

/// The clip operations.
enum beam_ClipOp : int {
  /// Subject minus clip.
  beam_Difference = 0,
  beam_Intersection = 1,
  beam_ExclusiveOr = 2,
  beam_Union = 3,
};

/// The clip operation of a boolean operation: union, intersection and difference map onto their own
/// clip operation, every other value onto exclusive-or.
constexpr beam_ClipOp beam_ClipOpFromBoolOper(Zeph::BoolOperType op) {
  switch (op) {
    case Zeph::kUnion:
      return beam_Union;
    case Zeph::kIntersection:
      return beam_Intersection;
    case Zeph::kDifference:
      return beam_Difference;
    default:
      return beam_ExclusiveOr;
  }
}

/// Writes `subject` op `clip` into `result`. Edges whose positions and slopes at the bottom of a scan
/// beam differ by at most the clipper's coincidence tolerance count as one, so shapes that share an edge
/// merge cleanly.
///
/// The previous content of `result` is not freed: pass an empty or freed set. `result` may be `subject`
/// or `clip` itself; that input is then freed and replaced by the result. Otherwise both inputs come
/// back unchanged. The result holds only contours of at least 3 vertices, each with its hole flag; their
/// orientation is not fixed. A contour with a coordinate that is not finite takes no part.
///
/// Throws `std::bad_alloc` when memory runs out; `result` is then empty (or, when it is an input, either
/// unchanged or empty) and nothing leaks.
KTGEO_API void beam_ClipPolygons(beam_ClipOp op, beam_PolygonSet* subject, beam_PolygonSet* clip,
                                 beam_PolygonSet* result);

/// Frees every vertex array, the hole flags and the contour array, then makes the set empty. Safe on an
/// empty set.
KTGEO_API void beam_FreePolygon(beam_PolygonSet* set);

/// Makes the set empty without freeing anything it held.
KTGEO_API void beam_InitPolygon(beam_PolygonSet* set);

/// `destination` takes over the content of `source`, which becomes empty. The previous content of
/// `destination` is not freed.
KTGEO_API void beam_MovePolygon(beam_PolygonSet* source, beam_PolygonSet* destination);

/// Frees `destination`, then makes it a deep copy of `source`. Copying a set onto itself changes
/// nothing. Throws `std::bad_alloc` when memory runs out, leaving `destination` empty.
KTGEO_API void beam_CopyPolygon(const beam_PolygonSet* source, beam_PolygonSet* destination);

/// Appends a copy of `contour` to `set` with `holeFlag`. Throws `std::bad_alloc` when memory runs out,
/// leaving `set` as it was.
KTGEO_API void beam_AppendContour(beam_PolygonSet* set, const beam_Contour* contour, int holeFlag);
