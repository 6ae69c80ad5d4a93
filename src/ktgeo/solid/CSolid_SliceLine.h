#pragma once

#include <ktgeo/core/pline/CKtLineArc3d.h>
#include <ktgeo/mesh/CFaceLineData.h>
#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/base/KtArray.h>

/// Cuts a line or arc where it crosses the faces of a closed solid and sorts the pieces into those
/// outside and those inside. Static members only.
class KTGEO_API CSolid_SliceLine {
 public:
  /// Cuts `segment` where it meets the faces of `solid` (an opening in a face is no surface) and appends
  /// the pieces, in order along the segment and each running in its direction, to `outside` and `inside`;
  /// the lists are not emptied first. Each piece, and a segment that meets no face, is placed by its
  /// midpoint; a piece lying on the surface counts as inside. Crossings closer than 1.0 to the last cut
  /// give no piece, and a last piece shorter than 1.0 is dropped. True.
  static bool DoSolid_SliceLine(const CFaceLineData& solid, const CKtLineArc3d& segment,
                                KtArray<CKtLineArc3d>& outside, KtArray<CKtLineArc3d>& inside);
  /// The same, keeping only the outside pieces.
  static bool DoSolid_SliceLine_Out(const CFaceLineData& solid, const CKtLineArc3d& segment,
                                    KtArray<CKtLineArc3d>& outside);
};
