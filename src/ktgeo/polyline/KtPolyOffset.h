#pragma once

#include <ktgeo/core/border/CGeBorder.h>
#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/kit/OdArray.h>

/// Offsets of bulge polylines: every segment moves sideways by a distance of its own and the moved
/// segments are joined again, at their crossings or by straight connectors. Also the lengthening of an
/// open polyline and the band that one edge sweeps between two offsets.
///
/// A positive distance moves a segment towards the left of its chord (the chord turned a quarter turn
/// counter-clockwise), so outward for a clockwise closed polyline; an arc is offset about its own centre.
/// The work is done in plan: results have their vertices at z = 0 and keep their own normal. The source
/// is never changed. Every failure is the answer 0; the offsets rebuild their result only once the joints
/// are all found, so a failure leaves the result as it was.
namespace KtPoly {

/// Offsets `source`, open or closed, with `distances[i]` for segment i (one entry per segment) into
/// `result`. Vertices within 0.1 of the next one are merged first, the distance of the segment that
/// started at a merged vertex dropped. 0 for a distance list of the wrong length, and for an open source
/// whose ends meet within 0.1 (it would become closed and lack the distance of its closing segment).
KTGEO_API int MovePoly(const KtDbPLine& source, const OdArray<double>& distances, KtDbPLine& result);
/// The offset of a closed `source` without repeated vertices: as many distances as vertices, at least two
/// vertices. Neighbours that no longer meet get a straight connector. 0 when two moved neighbours meet at
/// both ends while other segments remain, which leaves no single outline, and when anything inside fails.
KTGEO_API int MovePoly_Close(const KtDbPLine& source, const OdArray<double>& distances, KtDbPLine& result);
/// The offset of an open `source` without repeated vertices: one distance fewer than vertices, at least two
/// vertices. The result starts and ends on the moved first and last segments, beside the source's ends.
/// 0 when a moved arc no longer meets its neighbour, and when anything inside fails.
KTGEO_API int MovePoly_NotClose(const KtDbPLine& source, const OdArray<double>& distances, KtDbPLine& result);
/// `MovePoly` with `distance` for every segment; 0 for fewer than two vertices.
KTGEO_API int MoveSimplePoly(const KtDbPLine& source, double distance, KtDbPLine& result);
/// `MoveSimplePoly` with the distance negated for a counter-clockwise source, so that a positive distance
/// moves a closed polyline outward whatever its direction.
KTGEO_API int MoveSimplePoly_Spec(const KtDbPLine& source, double distance, KtDbPLine& result);

/// Lengthens the open `pl` in place by `distance` along its end segment: at the start for `side` 1, at the
/// end for `side` 0 (an arc along its circle). Another `side` lengthens the last segment beyond its begin
/// and moves the first vertex there, which succeeds only where that point lies on the extension of the
/// first segment, as in a two-vertex polyline. 1 when done, also for `distance` 0, which changes nothing;
/// 0 for fewer than two vertices, a closed polyline or a negative distance.
KTGEO_API int ExtendPoly(KtDbPLine& pl, int side, double distance);

/// Replaces `result` by the closed band between `border` moved `leftDistance` to its left and moved
/// `rightDistance` to its right: the right copy forwards, then the left copy backwards, plan points.
/// 0, with `result` left empty, when a move fails or a side of the band is shorter than 1.0.
KTGEO_API int GenByBorderMove(const CGeBorder& border, double leftDistance, double rightDistance,
                              KtDbPLine& result);

}  // namespace KtPoly
