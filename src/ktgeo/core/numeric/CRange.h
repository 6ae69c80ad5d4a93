#pragma once

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/frame/CArray.h>

namespace ktcommon {

/// A closed interval of drawing units, held as its upper end, then its lower end. The setters put the
/// larger value on top whatever the order given; copies take both ends as they are.
class KTGEO_API CRange {
 public:
  /// Both ends 0.
  CRange() = default;
  /// The interval between `a` and `b`, in either order.
  CRange(double a, double b) { Set(a, b); }

  /// upper = max(a, b), lower = min(a, b).
  void Set(double a, double b);

  double GetUpper() const { return m_upper; }
  double GetLower() const { return m_lower; }
  /// |upper - lower|.
  double GetLen() const;

  /// Makes this interval the hull of itself and `r`.
  void Combine(CRange const& r);

  /// 1 when `v` lies in the interval widened by the fixed tolerance 1.0 (by `CompareDbl`).
  int IsIn(double v) const;
  /// 1 when `r` lies in this interval, each end compared with the fixed tolerance 1.0.
  int IsIn(CRange const& r) const;
  /// The overlap test of the base library, `IsRangeInsect(lower, upper, r.lower, r.upper, mode, tol)`.
  int IsInsect(CRange const& r, int mode, double tol) const;
  /// 1 when both ends agree within `tol`.
  int IsSame(CRange const& r, double tol) const;
  /// The common part of the two intervals into `out`: 1 when they overlap by `IsInsect(r, mode, tol)` and
  /// the common part has positive length; else 0 with `out` untouched.
  int GetInsect(CRange const& r, CRange& out, int mode, double tol) const;

 private:
  double m_upper = 0.0;
  double m_lower = 0.0;
};

/// A set of intervals kept sorted by ascending lower end. `CombineRange` keeps them disjoint (no two
/// overlap within the fixed tolerance 1.0); intervals handed in through `Set` are sorted but not merged.
class KTGEO_API CRanges : public CArray<CRange, CRange> {
 public:
  CRanges() = default;
  /// A set of the one interval `r`.
  CRanges(CRange const& r);
  CRanges(CRanges const& other) = default;
  CRanges& operator=(CRanges const& other) = default;
  /// Replaces the set by the one interval `r`.
  CRanges& operator=(CRange const& r);

  /// Replaces the elements by a copy of `ranges`, then sorts them.
  void Set(CArray<CRange, CRange> const& ranges);
  /// Replaces the contents of `ranges` by the elements.
  void Get(CArray<CRange, CRange>& ranges) const;

  /// Orders the elements by ascending lower end; elements with equal lower ends keep their order.
  void Sort();

  /// Adds `r`, merging it with every element it overlaps or touches within 1.0.
  void CombineRange(CRange const& r);

  /// Removes `r` from the covered stretch: elements that `r` covers (within 1.0) go, an element that covers
  /// `r` is cut in two, others lose the part that `r` overlaps (`IsInsect` mode 1 with `tol`). No element
  /// ever grows. Afterwards every element shorter than `tol` is removed.
  void SubtractRange(CRange const& r, double tol);
  /// `SubtractRange(r, tol)` for each element of `ranges` in order (a copy is taken when `ranges` is this
  /// set).
  void SubtractRange(CRanges const& ranges, double tol);

  /// Cuts the first element that holds `v` farther than 1.0 from both of its ends into (lower, v) and
  /// (v, upper). Answers 0 whether or not an element was cut; the count tells.
  int SplitAt(double v);

  /// 1 when some element holds `v` within the fixed tolerance 1.0.
  int IsIn(double v) const;
  /// The sum of the elements' lengths; 0 for an empty set.
  double GetLen() const;
};

}  // namespace ktcommon
