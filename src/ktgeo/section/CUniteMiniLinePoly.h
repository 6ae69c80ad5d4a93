#pragma once

#include <vector>

#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/base/KtArray.h>
#include <ktgeo/platform/base/Owned.h>
#include <ktgeo/platform/kit/OdArray.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>
#include <ktgeo/section/CGeSegent.h>

/// Repairs a drawn section outline: collapses edges shorter than the tolerance into the corner where their
/// neighbours meet, and splits an outline that touches itself into separate closed outlines.
///
/// Use: construct, optionally `SetTol`, `SetSourcePolyline`, then `UniteMiniPoint` or `UniteInnerLine`,
/// and read `GetResultPolyline`, `GetMaxPolyline` or `GetSourcePolyline`. The repairs change the working
/// outline, never the stored source. The object owns its result outlines and frees them in `Release`, in
/// `SetSourcePolyline` and when it is destroyed; a copy gets copies of them.
///
/// The working outline and the results face up (+Z) and hold the arcs as they run in plan, also for a
/// source whose normal points down.
class KTGEO_API CUniteMiniLinePoly {
 public:
  CUniteMiniLinePoly() = default;
  CUniteMiniLinePoly(const CUniteMiniLinePoly& other);
  CUniteMiniLinePoly& operator=(const CUniteMiniLinePoly& other);
  ~CUniteMiniLinePoly();

  /// The tolerance (1.0 unless set), in drawing units: edges shorter than it in x and in y are
  /// collapsed, a vertex nearer than it to another edge touches that edge, and a result outline must
  /// enclose at least this area.
  void SetTol(double tol);

  /// Loads a closed outline of at least two vertices as source and working outline, dropping each vertex
  /// that repeats the next one exactly; frees the results of an earlier run. `pl` may be one of those
  /// results. False, with nothing changed, for an open outline or fewer than two vertices.
  bool SetSourcePolyline(const KtDbPLine& pl);
  /// Replaces `out` by the working outline, closed, at z = 0. False, `out` untouched, for fewer than two
  /// working vertices.
  bool GetSourcePolyline(KtDbPLine& out) const;

  /// Collapses every edge whose ends lie within the tolerance in x and in y: its end moves to where the
  /// edges before and after it meet, when that lies within the tolerance of its start, and its start
  /// vertex is dropped. An outline of fewer than three vertices is left alone. True when an edge was
  /// collapsed.
  bool UniteMiniPoint();
  /// `UniteMiniPoint`, then splits the working outline wherever one of its vertices touches a straight
  /// edge that is not its own, and appends each piece that encloses an area from the tolerance up to
  /// twice the source's as a new result outline. Without such a split, the collapsed working outline is
  /// appended as the one result when edges were collapsed and it keeps an area in that range. True when
  /// a result was appended; earlier results stay.
  bool UniteInnerLine();

  /// Replaces `out` by a copy of the result outline of largest area (the first of equal ones). False,
  /// `out` untouched, without results.
  bool GetMaxPolyline(KtDbPLine& out) const;
  /// The result outlines, owned by this object.
  KtArray<KtDbPLine*>* GetResultPolyline() { return &m_results; }
  const KtArray<KtDbPLine*>* GetResultPolyline() const { return &m_results; }

  /// Frees the result outlines and empties the working outline; the source stays.
  void Release();

 private:
  using SegmentChain = std::vector<CGeSegent>;

  /// Appends one segment per working edge, the closing edge last.
  void GetGeoSeg(SegmentChain& chain) const;
  /// Splits the closed chain where a vertex touches a straight edge, again and again, appending the
  /// pieces that split no further to `groups`; the split chain is left empty. False when nothing touches.
  bool RemoveRepeatInnerLine(SegmentChain& chain, std::vector<SegmentChain>& groups) const;
  /// As above, appending each accepted piece to `results` as a new outline; true when one was appended.
  bool RemoveRepeatInnerLine(SegmentChain& chain, KtArray<KtDbPLine*>& results) const;
  /// Splits the chain where the start of segment `j` touches the straight segment `i`, appending the two
  /// closed pieces to `parts` and emptying the chain; answers 2.
  int DividePolyline(SegmentChain& chain, int i, int j, std::vector<SegmentChain>& parts) const;
  /// The outline through the chain's segments, registered; null for fewer than two segments or an area
  /// outside [tolerance, twice the source area].
  Owned<KtDbPLine> CreatePolyline(const SegmentChain& chain) const;
  /// Whether a result outline may enclose `area`: from the tolerance up to twice the source's area.
  bool IsResultArea(double area) const;
  /// Collapses the edge from working vertex `i` to the next one.
  void CollapseEdge(int i);
  /// `before` becomes the edge into vertex `i`, `after` the edge out of vertex i + 1 (indices wrap).
  static void SetNearTwoLine(const OdArray<OdGePoint3d>& points, const OdArray<double>& bulges, int i,
                             CGeSegent& before, CGeSegent& after);

  double m_tolerance = 1.0;
  /// Twice the enclosed area of the cleaned source: the largest area of a result.
  double m_sourceArea = 0.0;
  KtDbPLine m_source;
  OdArray<OdGePoint3d> m_points;
  OdArray<double> m_bulges;
  KtArray<KtDbPLine*> m_results;
};
