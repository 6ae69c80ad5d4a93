#pragma once

#include <ktgeo/core/numeric/CRange.h>
#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/frame/CArray.h>

namespace ktcommon {

/// An axis-aligned 2D box of two intervals, x then y, followed by a free int `tag` for the caller. The tag
/// is 0 in a new box and travels with copies; the library neither sets nor reads it otherwise.
class KTGEO_API CXYRange {
 public:
  /// All ends 0, tag 0.
  CXYRange() = default;
  /// The box of the two intervals; tag 0.
  CXYRange(CRange const& x, CRange const& y) : m_x(x), m_y(y) {}

  /// Sets both intervals; the tag stays.
  void SetRange(CRange const& x, CRange const& y);

  /// The x and the y interval.
  CRange const& GetXRange() const { return m_x; }
  CRange const& GetYRange() const { return m_y; }

  /// Makes this box the bounding box of itself and `b`.
  void CombineRange(CXYRange const& b);
  /// The x length times the y length.
  double GetArea() const;
  /// 1 when `b` lies inside this box, each axis compared with the fixed tolerance 1.0.
  int IsIn(CXYRange const& b) const;
  /// 1 when the boxes overlap on both axes by `CRange::IsInsect(mode, tol)`.
  int IsInsect(CXYRange const& b, int mode, double tol) const;
  /// 1 when all four ends agree within `tol`.
  int IsSame(CXYRange const& b, double tol) const;
  /// The common box into `out` (mode 1 with `tol` on each axis): 1 when both axes have a common part of
  /// positive length; else 0 with `out` untouched. The tag of `out` stays.
  int GetInsectRange(CXYRange const& b, CXYRange& out, double tol) const;

 private:
  CRange m_x;
  CRange m_y;

 public:
  int tag = 0;
};

/// A list of boxes.
class KTGEO_API CXYRanges : public CArray<CXYRange, CXYRange> {};

}  // namespace ktcommon
