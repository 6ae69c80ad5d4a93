#pragma once

#include <ktgeo/clipper/BeamClipper.h>
#include <ktgeo/mesh/Ent3dData.h>
#include <ktgeo/mesh/EntFaceData.h>
#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/base/KtArray.h>

namespace ktgeo::detail {

/// Appends to `polygon` one contour per face of three or more points, in face order, from the x and y
/// of the face's points: hole flag 1 for a face that has a parent face, 0 otherwise. Faces of fewer
/// points add nothing, and so does an empty list. Throws `std::bad_alloc` when memory runs out; the set
/// then holds the contours it held before.
KTGEO_API void TransFacesToClipPolygon(const KtArray<EntFaceData*>& faces, beam_PolygonSet& polygon);

/// Moves every contour of `added` (with its hole flag) to the end of `polygon`; `added` becomes empty.
/// Throws `std::bad_alloc` when memory runs out, leaving both sets as they were.
void AppendContours(beam_PolygonSet& polygon, beam_PolygonSet& added);

/// Makes `contour` the x and y of the face's points in order, in a new vertex array from `malloc` that
/// the caller frees (or hands to a polygon set). False, with `contour` untouched, for a face of fewer than
/// three points. Throws `std::bad_alloc` when memory runs out.
KTGEO_API bool TransFaceToClipContour(const EntFaceData& face, beam_Contour& contour);

/// Replaces the content of `mesh` by the clip result `polygon`: one face per contour of three or more
/// points that keeps three or more once repeated and collinear points are merged with the clipper's
/// coincidence tolerance in force, every point at z = 0 with point flag 1 and edge flag 1. Each hole
/// follows, as a face with a negative count, the smallest outer contour that holds it (judged by its
/// points in order: the first one inside or outside an outer decides); a hole that no outer holds goes to
/// the last outer. With a single outer every hole goes to it untested; holes without any outer leave the
/// mesh empty. Finally `Ent3dData::RemoveInvalidData` merges coincident points and drops degenerate faces.
KTGEO_API void TransClipPolygonToEnt3d(const beam_PolygonSet& polygon, Ent3dData& mesh);

}  // namespace ktgeo::detail
