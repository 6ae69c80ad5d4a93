#include <ktgeo/search/IntersectIndex.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// Ascending with NaN after every number: a strict weak order even when values are missing.
bool ValueLess(double a, double b) {
  if (std::isnan(b)) return !std::isnan(a);
  return a < b;
}

// Entries without a box come first; boxes then by ascending ymin and id.
bool BoxLess(const _indexItem& a, const _indexItem& b, bool byYmin) {
  if ((a.region == nullptr) != (b.region == nullptr)) return a.region == nullptr;
  if (a.region == nullptr) return false;
  if (byYmin) {
    if (ValueLess(a.region->ymin, b.region->ymin)) return true;
    if (ValueLess(b.region->ymin, a.region->ymin)) return false;
  }
  return a.region->id < b.region->id;
}

bool ValueOrder(const _indexItem& a, const _indexItem& b) {
  if (ValueLess(a.value, b.value)) return true;
  if (ValueLess(b.value, a.value)) return false;
  if (BoxLess(a, b, false)) return true;
  if (BoxLess(b, a, false)) return false;
  return !a.isMax && b.isMax;
}

// A lower side at xl and an upper side at xu come in the order lower first unless xl - xu >= tolerance,
// so that boxes which miss each other by less than the tolerance are still open together in a sweep.
// The rounded difference grows with xl and falls with xu, which keeps the whole order transitive; a
// difference of two equal infinities (NaN) counts as no gap.
bool SweepOrder(const _indexItem& a, const _indexItem& b) {
  const bool aMissing = std::isnan(a.value);
  const bool bMissing = std::isnan(b.value);
  if (aMissing != bMissing) return bMissing;
  if (!aMissing) {
    if (a.isMax != b.isMax) {
      const _indexItem& lower = a.isMax ? b : a;
      const _indexItem& upper = a.isMax ? a : b;
      const bool lowerFirst = !(lower.value - upper.value >= CIntersectIndex::kTolerance);
      return a.isMax ? !lowerFirst : lowerFirst;
    }
    if (a.value != b.value) return a.value < b.value;
  }
  if (a.isMax != b.isMax) return !a.isMax;
  return BoxLess(a, b, true);
}

bool SameBox(const _regionItem* a, const _regionItem* b) {
  if (a == nullptr || b == nullptr) return a == b;
  return a->id == b->id;
}

}  // namespace

CIntersectIndex::CIntersectIndex(int count) {
  Init(count);
}

CIntersectIndex::~CIntersectIndex() = default;

void CIntersectIndex::Init(int count) {
  m_items.resize(static_cast<std::size_t>(std::max(count, 0)));
}

void CIntersectIndex::Add(const _indexItem& item) {
  m_items.push_back(item);
}

void CIntersectIndex::Reset() {
  m_items.clear();
}

void CIntersectIndex::EraseAll() {
  m_items.clear();
}

int CIntersectIndex::GetCount() const {
  return static_cast<int>(m_items.size());
}

void CIntersectIndex::QSort() {
  std::sort(m_items.begin(), m_items.end(), ValueOrder);
}

void CIntersectIndex::QXSort() {
  std::sort(m_items.begin(), m_items.end(), SweepOrder);
}

CIntersectIndex::const_iterator CIntersectIndex::Lowerbound(double v) const {
  return std::partition_point(m_items.begin(), m_items.end(),
                              [v](const _indexItem& item) { return v - item.value >= kTolerance; });
}

CIntersectIndex::const_iterator CIntersectIndex::Upperbound(double v) const {
  // A NaN value counts as above everything, matching its place at the end of a sorted index.
  return std::partition_point(m_items.begin(), m_items.end(),
                              [v](const _indexItem& item) { return item.value - v < kTolerance; });
}

int CIntersectIndex::FindLowerbound(double v) const {
  const const_iterator found = Lowerbound(v);
  return found == m_items.end() ? -1 : static_cast<int>(found - m_items.begin());
}

int CIntersectIndex::FindUpperbound(double v) const {
  const const_iterator found = Upperbound(v);
  return found == m_items.end() ? -1 : static_cast<int>(m_items.end() - found);
}

CIntersectIndex::iterator CIntersectIndex::FindItem(double v, const _indexItem& item) {
  // Every entry equal to v within the tolerance is looked at: a neighbour just below v must not hide
  // the entry that is asked for.
  iterator it = m_items.begin() + (Lowerbound(v) - m_items.cbegin());
  for (; it != m_items.end() && it->value - v < kTolerance; ++it) {
    if (std::fabs(it->value - v) <= kMatchTolerance && SameBox(it->region, item.region)) return it;
  }
  return m_items.end();
}

bool CIntersectIndex::Del(double v, const _indexItem& item) {
  const iterator found = FindItem(v, item);
  if (found == m_items.end()) return false;
  m_items.erase(found);
  return true;
}

bool CIntersectIndex::Mod(double oldV, double newV, const _indexItem& item) {
  const iterator found = FindItem(oldV, item);
  if (found == m_items.end()) return false;
  found->value = newV;
  return true;
}
