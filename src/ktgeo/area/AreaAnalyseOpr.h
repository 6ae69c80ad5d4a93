#pragma once

#include <ktgeo/area/AreaOprCmn.h>
#include <ktgeo/core/border/CGeBorder.h>
#include <ktgeo/core/loop/CAreaWithHole.h>
#include <ktgeo/core/loop/CGeArea.h>
#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/frame/CArray.h>
#include <ktgeo/platform/kit/OdGeLine3d.h>

/// The area operations that hosts and the upper layers call: the closed regions that polylines, loops or
/// loose edges bound, and the pieces of a loop split by other loops, sliced by edges or a line,
/// intersected with another loop, and the relation of two closed outlines.
///
/// Every operation runs its own analysis (a `CAreaOprCmn` or a breaker on the stack) with the tolerance
/// `CAreaOprCmn::kTolDefault` (2.0) and a fine tolerance of 0.2 for the break; the object only carries
/// three settings. Outputs are appended to unless a member says it empties them; the caller owns every
/// input and every output container. Regions come back as loops in the direction they were traced in;
/// their plane vector tells which. Lengths are in drawing units.
class KTGEO_API CAreaAnalyseOpr {
 public:
  /// Answers of `GetAreaRelation` and `BooleanGetAreaReleation`.
  enum AreaRelation : int {
    kApart = 0,    ///< the loops share no region and do not meet
    kOverlap = 1,  ///< the loops cross and share a region
    kTouch = 2,    ///< the loops meet without sharing a region and without one holding the other
    kContain = 3,  ///< one loop holds the other, or they are the same loop
  };

  /// Face correction off, self-suit off with the tolerance 1e-7.
  CAreaAnalyseOpr() = default;

  // Settings

  /// Nonzero: every analysis of this object breaks with face correction, which merges overlapping edges
  /// first and rebuilds each input loop from the broken pieces.
  void SetCorrectArea(int correct) { m_bCorrectArea = correct; }
  /// Nonzero `flag`: the polyline forms of `SplitArea` first snap the splitters' vertices onto the source
  /// within `tol` (the caller's polylines are not changed).
  void SetSelfSuitOfSplit(int flag, double tol) {
    m_bSelfSuit = flag;
    m_dSelfSuitTol = tol;
  }

  /// Empties `areas`.
  static void ClearAreaArray(CGeAreaArray& areas);
  /// Empties `areas`.
  static void ReleaseArea(CGeAreaArray& areas);

  // Analyses. `mid` nonzero marks the edges of outer boundaries as not being mid lines in the returned
  // loops. Each returns 1 when regions were found, else 0 with the outputs as they were. Arcs whose ends
  // coincide enclose nothing and are left out.

  /// Appends the regions of every type but the traced outer boundaries (mask 119) bounded by `pl`, which
  /// is only read during the call.
  int AnalyseAreas(KtDbPLine& pl, CGeAreaArray& out, int mid = 0) const;
  /// Appends the smallest and lonely regions (mask 7) to `smallest`, the middle ones (96) to `middle` and
  /// the stand-alone loops that hold other regions (16) to `largestSingle`.
  int AnalyseAreas(const CGeBorderArray& borders, CGeAreaArray& smallest, CGeAreaArray& middle,
                   CGeAreaArray& largestSingle, int mid = 0) const;
  /// Appends the regions of mask 119 that `borders` bound.
  int AnalyseAreas(const CGeBorderArray& borders, CGeAreaArray& out, int mid = 0) const;
  /// Appends the outer boundaries (mask 25: lonely, largest, largest single) of the polylines; null
  /// entries contribute nothing.
  int AnalyseAreas_Large(CKtDbPLinePtrArray& polylines, CGeAreaArray& out, int mid = 0) const;
  /// Appends the outer boundaries (mask 25) of what `pl` bounds.
  int AnalyseAreas_Large(KtDbPLine& pl, CGeAreaArray& out, int mid = 0) const;
  /// Appends the outer boundaries (mask 25) of the loops, taken in array order.
  int AnalyseAreas_Large(const CGeAreaArray& areas, CGeAreaArray& out, int mid = 0) const;
  /// Appends the outer boundaries (mask 25) of what `borders` bound.
  int AnalyseAreas_Large(const CGeBorderArray& borders, CGeAreaArray& out, int mid = 0) const;
  /// Appends the smallest regions (mask 7: lonely, smallest, smallest single) that `pl` bounds.
  int AnalyseAreas_Smallest(KtDbPLine& pl, CGeAreaArray& out, int mid = 0) const;
  /// Appends the smallest regions (mask 7) that the polylines bound; null entries contribute nothing.
  int AnalyseAreas_Smallest(const CKtDbPLinePtrArray& polylines, CGeAreaArray& out, int mid = 0) const;

  // Split, slice, intersect and relation

  /// Replaces `out` by the pieces into which `cuts` divide `area`; cuts that end inside the area divide
  /// nothing. 1 when the analysis of the cuts and the area found regions, else 0.
  int SliceArea(const CGeArea& area, const CGeBorderArray& cuts, CGeAreaArray& out) const;
  /// Replaces `out` by the pieces of the closed polyline `pl` as new closed polylines, registered with
  /// the memory manager and owned by the caller; the pointers `out` held before are not deleted. The
  /// answer of the loop form; an open `pl` gives no piece.
  int SliceArea(const KtDbPLine& pl, const CGeBorderArray& cuts, CKtDbPLinePtrArray& out) const;
  /// Appends the pieces of `area` cut by the unbounded `line`, taken in the XY plane. The cut is the one
  /// straight edge from the first to the last crossing along the line, also where the line leaves and
  /// re-enters a concave loop between them. A line that misses appends a copy of the area and gives 1;
  /// a single crossing appends nothing and gives 0; otherwise 1 when the analysis found regions.
  int SliceArea(CGeArea area, OdGeLine3d line, CGeAreaArray& out) const;
  /// Appends the pieces of `area` divided by the `splitters` that lie in the area; with `keepInner` 0
  /// only those outside every splitter (the area's own outline counts as the piece around a splitter
  /// inside it). 1 when the analysis found regions, else 0; with face correction also 0, with `out` as
  /// it was, when no corrected loop came back.
  int SplitArea(const CGeArea& area, const CGeAreaArray& splitters, CGeAreaArray& out, int keepInner) const;
  /// Appends the pieces of `area` outside the splitters, each with the splitter pieces that lie in it as
  /// holes. 1, or 0 with `out` as it was when nothing was found or, with face correction, no corrected
  /// loop came back.
  int SplitArea(const CGeArea& area, const CGeAreaArray& splitters, CAreaWithHoleArray& out) const;
  /// The loop form on the loops of two closed polylines.
  int SplitArea(const KtDbPLine& src, const KtDbPLine& splitter, CGeAreaArray& out, int keepInner) const;
  /// The loop form on the loops of the polylines; null splitters are skipped.
  int SplitArea(const KtDbPLine& src, const CKtDbPLinePtrArray& splitters, CGeAreaArray& out,
                int keepInner) const;
  /// Appends the regions that lie in both loops. When one loop holds the other, a copy of the inner one
  /// is appended and the answer is 1; otherwise 1 when the analysis found regions, whether or not one of
  /// them lies in both. An empty loop gives 0.
  int IntersectArea(const CGeArea& a, const CGeArea& b, CGeAreaArray& out) const;
  /// The loop form on two closed polylines; 0 with `out` as it was when either is open.
  int IntersectArea(KtDbPLine& a, KtDbPLine& b, CGeAreaArray& out) const;
  /// How the two closed polylines lie to each other, as an `AreaRelation`; `kApart` when either is open.
  int GetAreaRelation(const KtDbPLine& a, const KtDbPLine& b) const;
  /// The same question answered from the polygon union of the two closed polylines (tolerance 0.001):
  /// `kTouch` when the union is one outline whose area is the sum of theirs, `kContain` when it is one
  /// outline as large as `b`, `kOverlap` for any other single outline, and `kApart` when the union has
  /// no outline or several. Defined with the planar booleans.
  int BooleanGetAreaReleation(const KtDbPLine* a, const KtDbPLine* b) const;

 private:
  int m_bCorrectArea = 0;
  int m_bSelfSuit = 0;
  double m_dSelfSuitTol = 1e-7;
};
