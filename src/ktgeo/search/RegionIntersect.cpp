/*
 * Finds the stored boxes that overlap a query box by way of four lists, one for each side, sorted
 * by coordinate. Adding, modifying or removing a box sets m_dirty, and the lists are rebuilt at
 * the next Sort, which GetIntersects calls first. A query walks the shorter list on each axis,
 * marking records on x and reporting the marked ones on y, or tests every box when the lists would
 * save nothing. The marks live on the shared records, so two queries on one index must not run at
 * once.
 */
#include <ktgeo/search/RegionIntersect.h>

#include <algorithm>

#include <ktgeo/search/detail/BoxOverlap.h>

namespace {

constexpr char kUnit[] = "boundsel\\RegionIntersect.cpp";
constexpr double kTol = CIntersectIndex::kTolerance;

using ktgeo::detail::BoxesOverlap;

__int64 Distance(CIntersectIndex::const_iterator from, CIntersectIndex::const_iterator to) {
  return static_cast<__int64>(to - from);
}

}  // namespace

CRegionIntersect::~CRegionIntersect() {
  Clear();
}

void CRegionIntersect::AddRegion(__int64 id, double* box) {
  ktgeo::detail::NormaliseBox(box);
  m_dirty = 1;
  if (m_regions.count(id) != 0) return;
  Owned<_regionItem> record = MakeOwned<_regionItem>(kUnit);
  *record = _regionItem{id, box[0], box[1], box[2], box[3], 0};
  m_items.push_back(record.get());
  m_regions.emplace(id, Stored{std::move(record), m_items.size() - 1});
}

void CRegionIntersect::ModifyRegion(__int64 id, double* box) {
  ktgeo::detail::NormaliseBox(box);
  m_dirty = 1;
  const auto found = m_regions.find(id);
  if (found == m_regions.end()) return;
  // The record is changed in place, so pointers to it stay good, while the coordinates copied into
  // the side lists stay old until Sort rebuilds them.
  _regionItem& record = *found->second.record;
  record.xmin = box[0];
  record.ymin = box[1];
  record.xmax = box[2];
  record.ymax = box[3];
}

void CRegionIntersect::RemoveRgion(__int64 id) {
  m_dirty = 1;
  const auto found = m_regions.find(id);
  if (found == m_regions.end()) return;
  // The side lists point at the record; they are rebuilt before the next query.
  m_xmin.Reset();
  m_ymin.Reset();
  m_xmax.Reset();
  m_ymax.Reset();
  // The place is left null rather than closed, as closing it would shift the slots stored for
  // later boxes.
  m_items[found->second.slot] = nullptr;
  ++m_removedItems;
  m_regions.erase(found);
}

void CRegionIntersect::Clear() {
  m_xmin.Reset();
  m_ymin.Reset();
  m_xmax.Reset();
  m_ymax.Reset();
  m_items.clear();
  m_removedItems = 0;
  m_regions.clear();
  m_dirty = 0;
}

bool CRegionIntersect::ClearMem(void (*beforeDelete)(__int64)) {
  if (beforeDelete == nullptr) return false;
  // Everything that points at the records goes first, since they are deleted one by one below. The
  // callback must not remove boxes from this index, as its map is being walked.
  m_xmin.Reset();
  m_ymin.Reset();
  m_xmax.Reset();
  m_ymax.Reset();
  m_items.clear();
  for (auto& [id, stored] : m_regions) {
    beforeDelete(id);
    stored.record.reset();
  }
  Clear();
  return true;
}

void CRegionIntersect::Sort() {
  if (!m_dirty) return;
  RebuildLists();
  m_dirty = 0;
}

// Writes never overtake reads, so the list closes in place and keeps its order: A, null, B, null
// becomes A, B, and the slot of B goes from 2 to 1.
void CRegionIntersect::CompactItems() {
  std::size_t kept = 0;
  for (_regionItem* item : m_items) {
    if (item == nullptr) continue;
    m_regions.find(item->id)->second.slot = kept;
    m_items[kept++] = item;
  }
  m_items.resize(kept);
  m_removedItems = 0;
}

void CRegionIntersect::RebuildLists() {
  // Gaps are closed once they make up half the list, so that removals stay cheap on average.
  if (m_removedItems > 0 && 2 * m_removedItems >= m_items.size()) CompactItems();
  CIntersectIndex* lists[] = {&m_xmin, &m_ymin, &m_xmax, &m_ymax};
  for (CIntersectIndex* list : lists) {
    list->Reset();
    list->GetIndex().reserve(m_regions.size());
  }
  for (_regionItem* item : m_items) {
    // A box with a missing coordinate meets nothing and has no place in a sorted list.
    if (item == nullptr || ktgeo::detail::HasMissingCoordinate(*item)) continue;
    m_xmin.Add(_indexItem{item->xmin, item, false});
    m_ymin.Add(_indexItem{item->ymin, item, false});
    m_xmax.Add(_indexItem{item->xmax, item, true});
    m_ymax.Add(_indexItem{item->ymax, item, true});
  }
  for (CIntersectIndex* list : lists)
    list->QSort();
}

void CRegionIntersect::GetIntersects(double* query, __int64 excludeId, std::vector<__int64>& out) {
  Sort();
  ktgeo::detail::NormaliseBox(query);
  const _regionItem q{excludeId, query[0], query[1], query[2], query[3], 0};
  auto report = [&](const _regionItem& region) {
    if (region.id != excludeId) out.push_back(region.id);
  };

  const auto a = m_xmax.Lowerbound(q.xmin);
  const auto b = m_xmin.Upperbound(q.xmax);
  const auto c = m_ymax.Lowerbound(q.ymin);
  const auto d = m_ymin.Upperbound(q.ymax);
  const __int64 xa = Distance(a, m_xmax.end());
  const __int64 xb = Distance(m_xmin.begin(), b);
  const __int64 ya = Distance(c, m_ymax.end());
  const __int64 yb = Distance(m_ymin.begin(), d);

  // Walking both lists would visit at least as many entries as there are boxes, so each box is
  // tested once instead. With 100 boxes, shorter walks of 30 and 80 lead here, and walks of 10 and
  // 20 do not.
  if (std::min(xa, xb) + std::min(ya, yb) >= static_cast<__int64>(m_regions.size())) {
    for (const _regionItem* item : m_items) {
      if (item != nullptr && BoxesOverlap(*item, q)) report(*item);
    }
    return;
  }

  // The boxes that pass on x are marked on their records; the y walk reports and unmarks them.
  std::vector<_regionItem*> passed;
  if (xa <= xb) {
    for (auto it = a; it != m_xmax.end(); ++it) {
      // The walked range settles one side on x, so only the opposite side needs testing here.
      if (it->region->xmin - q.xmax < kTol) passed.push_back(it->region);
    }
    m_scanCount += xa;
  } else {
    for (auto it = m_xmin.begin(); it != b; ++it) {
      if (q.xmin - it->region->xmax < kTol) passed.push_back(it->region);
    }
    m_scanCount += xb;
  }
  for (_regionItem* region : passed)
    region->mark = 1;

  if (ya <= yb) {
    for (auto it = c; it != m_ymax.end(); ++it) {
      _regionItem& region = *it->region;
      if (region.mark != 0 && region.ymin - q.ymax < kTol) {
        report(region);
        region.mark = 0;
      }
    }
    m_scanCount += ya;
  } else {
    for (auto it = m_ymin.begin(); it != d; ++it) {
      _regionItem& region = *it->region;
      if (region.mark != 0 && q.ymin - region.ymax < kTol) {
        report(region);
        region.mark = 0;
      }
    }
    m_scanCount += yb;
  }
  // Boxes that passed on x but not on y still carry a mark, which would let a later query report
  // them wrongly.
  for (_regionItem* region : passed)
    region->mark = 0;
}
