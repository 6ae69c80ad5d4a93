#pragma once

#include <ktgeo/area/BorderBreaker.h>
#include <ktgeo/core/loop/CGeArea.h>
#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/frame/CArray.h>

/// One complete area analysis: a border breaker gathers and breaks the inputs, a face tracer
/// (`CAreaAnalyse`) finds and classifies the regions of the graph, and the worker keeps copies of the
/// regions' loops in seven result sets, one per region type (`CAreaAnalyse::AreaType`).
///
/// Use: construct, optionally `SetSplitArea`, hand the inputs to `m_breaker` with its `append` forms,
/// call `DoAnalyse` once and read the sets with `GetArea`. A second `DoAnalyse` breaks the same inputs
/// again and appends to the sets; nothing empties them but destruction. The worker owns its graph
/// through the breaker and is not copyable.
class KTGEO_API CAreaOprCmn {
 public:
  /// The tolerance with which every operation of the area facade runs.
  static constexpr double kTolDefault = 2.0;

  /// A default breaker (tolerance 1.0, fine tolerance 0.1), no split area, empty result sets.
  CAreaOprCmn();
  ~CAreaOprCmn();
  CAreaOprCmn(const CAreaOprCmn&) = delete;
  CAreaOprCmn& operator=(const CAreaOprCmn&) = delete;

  /// Limits every later break to `area` (a copy): only what lies in it is kept.
  void SetSplitArea(const CGeArea& area);

  /// Breaks the inputs and traces and classifies the regions, appending each type's loops to its set.
  /// With `setTol` nonzero the breaker first gets the tolerance `tol` (fine tolerance `tol` / 10);
  /// otherwise it keeps its own. `gen` nonzero selects the face-correcting break, and the tracer then
  /// runs with `tol` / 100 instead of `tol`. `mid` nonzero gives the edges of outer boundaries the
  /// midline flag 0. 1 when the tracer found a region, else 0 with the sets unchanged.
  int DoAnalyse(int mid, double tol, int setTol, int gen);

  /// Appends to `out` (not emptied) the result sets whose type code is in `mask`, in the order of the
  /// codes 1, 2, 4, 8, 16, 32, 64; each set keeps its order.
  void GetArea(int mask, CGeAreaArray& out) const;
  /// Appends all seven sets in the same order.
  void GetAreaAll(CGeAreaArray& out) const;

  /// Gathers, merges and breaks the inputs and owns the graph; inputs are handed to it directly, and
  /// after a face-correcting run it holds the corrected loops (`CBorderBreaker::GetAreaCorrect`).
  CBorderBreaker m_breaker;

 protected:
  /// Gives every edge of every listed loop the midline flag `value`.
  void SetAreaBorderMid(CArray<CGeArea*, CGeArea*>& areas, int value);

 private:
  // The result set of each type code, in the order in which the sets are filled and read.
  struct TypeSet {
    int code;
    CGeAreaArray CAreaOprCmn::*set;
  };
  static const TypeSet kTypeSets[7];

  int m_bHasSplitArea = 0;
  CGeArea m_splitArea;
  CGeAreaArray m_arrType1;
  CGeAreaArray m_arrType2;
  CGeAreaArray m_arrType4;
  CGeAreaArray m_arrType32;
  CGeAreaArray m_arrType64;
  CGeAreaArray m_arrType8;
  CGeAreaArray m_arrType16;
};
