/*
 * Keeps intervals and sorted lists of them, so that stretches can be merged, cut out and measured.
 * `CRange` does the arithmetic on two ends, and `CRanges` walks its elements by index and edits
 * them in place. Merging and subtracting count on ascending, disjoint elements: `CombineRange`
 * stops at the first gap after a merge, and `SubtractRange` stops once it has cut an element in
 * two. `Set` sorts but does not merge, so a list filled that way may still hold overlaps.
 */
#include <ktgeo/core/numeric/CRange.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <ktgeo/platform/base/KtCommon.h>

namespace ktcommon {
namespace {

// Membership, cover and merge tests of intervals compare their ends with this fixed tolerance.
constexpr double kRangeTolerance = 1.0;

}  // namespace

void CRange::Set(double a, double b) {
  m_upper = std::max(a, b);
  m_lower = std::min(a, b);
}

double CRange::GetLen() const {
  return std::fabs(m_upper - m_lower);
}

// The hull also takes in a gap between the two: [0, 10] with [20, 30] gives [0, 30]. Callers that
// must not bridge gaps test `IsInsect` first.
void CRange::Combine(CRange const& r) {
  m_lower = std::min(m_lower, r.m_lower);
  m_upper = std::max(m_upper, r.m_upper);
}

int CRange::IsIn(double v) const {
  return CompareDbl(v, m_lower, kRangeTolerance) >= 0 && CompareDbl(v, m_upper, kRangeTolerance) <= 0 ? 1 : 0;
}

int CRange::IsIn(CRange const& r) const {
  return CompareDbl(r.m_lower, m_lower, kRangeTolerance) >= 0 &&
                 CompareDbl(r.m_upper, m_upper, kRangeTolerance) <= 0
             ? 1
             : 0;
}

int CRange::IsInsect(CRange const& r, int mode, double tol) const {
  return IsRangeInsect(m_lower, m_upper, r.m_lower, r.m_upper, mode, tol);
}

int CRange::IsSame(CRange const& r, double tol) const {
  return CompareDbl(r.m_lower, m_lower, tol) == 0 && CompareDbl(r.m_upper, m_upper, tol) == 0 ? 1 : 0;
}

int CRange::GetInsect(CRange const& r, CRange& out, int mode, double tol) const {
  if (!IsInsect(r, mode, tol)) return 0;
  const double lo = std::max(m_lower, r.m_lower);
  const double hi = std::min(m_upper, r.m_upper);
  // The overlap test may accept intervals that merely touch within `tol`, where no common stretch
  // is left: [0, 10] and [10.5, 20] give lo 10.5 and hi 10. Written as a negation, the test turns
  // away NaN as well.
  if (!(hi > lo)) return 0;
  out.Set(lo, hi);
  return 1;
}

CRanges::CRanges(CRange const& r) {
  Add(r);
}

CRanges& CRanges::operator=(CRange const& r) {
  RemoveAll();
  Add(r);
  return *this;
}

void CRanges::Set(CArray<CRange, CRange> const& ranges) {
  Copy(ranges);
  Sort();
}

void CRanges::Get(CArray<CRange, CRange>& ranges) const {
  if (&ranges != this) ranges.Copy(*this);
}

void CRanges::Sort() {
  // A sort by adjacent swaps never moves an element past one whose lower end is NaN, since no comparison
  // with it holds; the stretches between such elements are therefore sorted each on its own.
  auto lowerBefore = [](CRange const& a, CRange const& b) { return a.GetLower() < b.GetLower(); };
  CRange* first = begin();
  CRange* const last = end();
  while (first != last) {
    CRange* stop = std::find_if(first, last, [](CRange const& r) { return std::isnan(r.GetLower()); });
    std::stable_sort(first, stop, lowerBefore);
    // Steps over the NaN element, which keeps its place, unless the search already reached the
    // end.
    first = stop == last ? last : stop + 1;
  }
}

// The first element that meets `r` absorbs it, then swallows its followers until one no longer
// touches. With [0, 10], [20, 30], [40, 50] and r = [8, 22], the first becomes [0, 22], then [0,
// 30], and [40, 50] ends the loop.
void CRanges::CombineRange(CRange const& r) {
  if (IsEmpty()) {
    Add(r);
    return;
  }
  INT_PTR merged = -1;
  for (INT_PTR i = 0; i < GetSize(); ++i) {
    if (merged < 0) {
      if (ElementAt(i).IsInsect(r, kRangeTouch, kRangeTolerance)) {
        ElementAt(i).Combine(r);
        merged = i;
      }
      continue;
    }
    if (!ElementAt(i).IsInsect(ElementAt(merged), kRangeTouch, kRangeTolerance)) break;
    ElementAt(merged).Combine(ElementAt(i));
    RemoveAt(i);
    // The next element has moved into slot i, so the index steps back to visit it. `merged` stays
    // right because removals happen only behind it.
    --i;
  }
  if (merged < 0) {
    Add(r);
    Sort();
  }
}

void CRanges::SubtractRange(CRange const& r, double tol) {
  if (IsEmpty()) return;
  Sort();
  for (INT_PTR i = 0; i < GetSize(); ++i) {
    // A copy, since the element is removed below while its ends are still needed.
    const CRange e = ElementAt(i);
    if (!e.IsInsect(r, kRangeTouch, tol)) continue;
    // Comparing the hull with each interval tells the cases apart. For e = [0, 100] and r = [40,
    // 60] the hull equals e, leaving [0, 40] and [60, 100]. For e = [0, 50] and r = [30, 80] it
    // equals neither, and [0, 30] remains.
    CRange hull = e;
    hull.Combine(r);
    // The cover tests snap ends within the fixed tolerance, so a cut may name ends just outside the element;
    // each piece is held inside the element so that subtracting never adds to the covered stretch.
    std::vector<CRange> pieces;
    // For e = [0, 100] and r = [-0.5, 50] the left piece would be [-0.5, -0.5]; clamping makes it
    // [0, -0.5], which is dropped, and [50, 100] stays.
    auto keep = [&](double lower, double upper) {
      lower = std::max(lower, e.GetLower());
      upper = std::min(upper, e.GetUpper());
      if (lower <= upper) pieces.emplace_back(lower, upper);
    };
    bool stop = false;
    if (hull.IsSame(r, kRangeTolerance)) {
      // r covers the element
    } else if (hull.IsSame(e, kRangeTolerance)) {
      keep(hull.GetLower(), r.GetLower());
      keep(r.GetUpper(), hull.GetUpper());
      stop = true;
    } else if (r.GetLower() > hull.GetLower()) {
      keep(hull.GetLower(), r.GetLower());
    } else if (hull.GetUpper() > r.GetUpper()) {
      keep(r.GetUpper(), hull.GetUpper());
    } else {
      pieces.push_back(e);
    }
    RemoveAt(i);
    for (std::size_t k = 0; k < pieces.size(); ++k)
      InsertAt(i + static_cast<INT_PTR>(k), pieces[k]);
    if (stop) break;
    // Moves past the inserted pieces so they are not cut again. With no pieces this is -1, which
    // makes the loop visit the element that slid into slot i.
    i += static_cast<INT_PTR>(pieces.size()) - 1;
  }
  // Runs backwards so that a removal does not shift elements still to be checked.
  for (INT_PTR i = GetSize() - 1; i >= 0; --i) {
    if (ElementAt(i).GetLen() < tol) RemoveAt(i);
  }
}

void CRanges::SubtractRange(CRanges const& ranges, double tol) {
  // The loop below would otherwise walk the same array that each subtraction edits.
  if (&ranges == this) {
    const CRanges copy(ranges);
    SubtractRange(copy, tol);
    return;
  }
  for (CRange const& r : ranges)
    SubtractRange(r, tol);
}

int CRanges::SplitAt(double v) {
  for (INT_PTR i = 0; i < GetSize(); ++i) {
    const CRange e = ElementAt(i);
    if (CompareDbl(v, e.GetLower(), kRangeTolerance) > 0 &&
        CompareDbl(v, e.GetUpper(), kRangeTolerance) < 0) {
      ElementAt(i).Set(e.GetLower(), v);
      InsertAt(i + 1, CRange(v, e.GetUpper()));
      break;
    }
  }
  return 0;
}

int CRanges::IsIn(double v) const {
  for (CRange const& e : *this) {
    if (e.IsIn(v)) return 1;
  }
  return 0;
}

// Overlapping elements count twice: [0, 10] and [5, 15] give 20. The sum equals the covered length
// only for disjoint elements.
double CRanges::GetLen() const {
  double total = 0.0;
  for (CRange const& e : *this)
    total += e.GetLen();
  return total;
}

}  // namespace ktcommon
