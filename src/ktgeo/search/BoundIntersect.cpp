#include <ktgeo/search/BoundIntersect.h>

#include <set>
#include <utility>

#include <ktgeo/platform/base/CTiming.h>
#include <ktgeo/search/detail/BoxOverlap.h>

namespace {

constexpr char kUnit[] = "boundsel\\BoundIntersect.cpp";
constexpr double kTol = CIntersectIndex::kTolerance;

using ktgeo::detail::BoxesOverlap;
using ktgeo::detail::HasMissingCoordinate;

// A box that is open in the sweep, with the ids found for it so far.
struct OpenBox {
  const _regionItem* region;
  mutable std::vector<__int64> ids;
};

// Where the scan of a new box with this ymin starts: at the first open box whose ymax is not below it.
struct ScanStart {
  double ymin;
};

// Open boxes in ascending ymax, then id. Ordering exactly keeps every box findable again at its upper
// side; the tolerance is applied only where the scan starts and in the overlap test.
struct ByTop {
  using is_transparent = void;

  static bool Less(const _regionItem* a, const _regionItem* b) {
    if (a->ymax != b->ymax) return a->ymax < b->ymax;
    return a->id < b->id;
  }
  // "Below" grows monotonically with falling ymax, so the open boxes below a start form a prefix.
  static bool Below(const _regionItem* a, ScanStart s) { return s.ymin - a->ymax >= kTol; }

  bool operator()(const OpenBox& a, const OpenBox& b) const { return Less(a.region, b.region); }
  bool operator()(const OpenBox& a, const _regionItem* b) const { return Less(a.region, b); }
  bool operator()(const _regionItem* a, const OpenBox& b) const { return Less(a, b.region); }
  bool operator()(const OpenBox& a, ScanStart s) const { return Below(a.region, s); }
  bool operator()(ScanStart s, const OpenBox& b) const { return !Below(b.region, s); }
};

using OpenSet = std::set<OpenBox, ByTop>;

// Pairs the new box `opening` with every box of `others` that it overlaps; each records the other.
void MeetOpenBoxes(const _regionItem& opening, const OpenSet& others, std::vector<__int64>& found) {
  for (auto it = others.lower_bound(ScanStart{opening.ymin}); it != others.end(); ++it) {
    if (!BoxesOverlap(*it->region, opening)) continue;
    it->ids.push_back(opening.id);
    found.push_back(it->region->id);
  }
}

// Takes the box of `closing` out of `open` and hands back the ids collected for it.
bool CloseBox(const _regionItem* closing, OpenSet& open, std::vector<__int64>& ids) {
  const auto found = open.find(closing);
  if (found == open.end()) return false;
  ids = std::move(found->ids);
  open.erase(found);
  return true;
}

}  // namespace

CBoundIntersect::~CBoundIntersect() {
  Clear();
}

void CBoundIntersect::AddRegion(__int64 id, double* box) {
  AddRegion(id, box, 0);
}

void CBoundIntersect::AddRegion(__int64 id, double* box, int cls) {
  ktgeo::detail::NormaliseBox(box);
  m_dirty = 1;
  if (m_regions.count(id) != 0) return;
  Owned<_regionItem> region = MakeOwned<_regionItem>(kUnit);
  *region = _regionItem{id, box[0], box[1], box[2], box[3], static_cast<short>(cls)};
  m_regions.emplace(id, std::move(region));
}

void CBoundIntersect::ModifyRegion(__int64 id, double* box) {
  ktgeo::detail::NormaliseBox(box);
  m_dirty = 1;
  const auto found = m_regions.find(id);
  if (found == m_regions.end()) return;
  _regionItem& region = *found->second;
  region.xmin = box[0];
  region.ymin = box[1];
  region.xmax = box[2];
  region.ymax = box[3];
}

void CBoundIntersect::RemoveRgion(__int64 id) {
  m_dirty = 1;
  m_regions.erase(id);
}

void CBoundIntersect::Clear() {
  // The events point into the boxes, so they go first.
  m_index.Reset();
  m_regions.clear();
  m_dirty = 1;
}

void CBoundIntersect::Sort() {
  if (!m_dirty) return;
  m_index.Reset();
  for (auto& [id, region] : m_regions) {
    // A box with a missing coordinate meets nothing and cannot be placed on the axis.
    if (HasMissingCoordinate(*region)) continue;
    m_index.Add(_indexItem{region->xmin, region.get(), false});
    m_index.Add(_indexItem{region->xmax, region.get(), true});
  }
  m_index.QXSort();
  m_dirty = 0;
}

CIntersectIndex* CBoundIntersect::GetIntersectIndex() {
  return &m_index;
}

void CBoundIntersect::GetInBound(std::vector<_boundInItem*>& out) {
  std::vector<_boundInItem> items;
  GetInBound(items);
  out.reserve(out.size() + items.size());
  for (_boundInItem& item : items) {
    Owned<_boundInItem> owned = MakeOwned<_boundInItem>(kUnit, std::move(item));
    out.push_back(owned.release());
  }
}

void CBoundIntersect::GetInBound(std::vector<_boundInItem>& out) {
  CTiming timing("CBoundIntersect::GetInBound", true, "CBoundIntersect", false);
  out.clear();
  Sort();
  OpenSet open;
  for (const _indexItem& event : m_index) {
    const _regionItem& region = *event.region;
    if (!event.isMax) {
      std::vector<__int64> found;
      {
        CTiming scanTiming("CBoundIntersect::GetInBound::Insert", true, "CBoundIntersect", false);
        MeetOpenBoxes(region, open, found);
      }
      open.insert(OpenBox{&region, std::move(found)});
      continue;
    }
    _boundInItem item{region.id, {}};
    if (CloseBox(&region, open, item.ids)) out.push_back(std::move(item));
  }
  for (const auto& [id, region] : m_regions) {
    if (HasMissingCoordinate(*region)) out.push_back(_boundInItem{id, {}});
  }
}

void CBoundIntersect::GetInBound(std::vector<_boundInItem>& out0, std::vector<_boundInItem>& out1) {
  Sort();
  OpenSet open[2];
  auto kindOf = [](const _regionItem& region) { return region.mark == 0 ? 0 : 1; };
  for (const _indexItem& event : m_index) {
    const _regionItem& region = *event.region;
    const int kind = kindOf(region);
    if (!event.isMax) {
      std::vector<__int64> found;
      MeetOpenBoxes(region, open[1 - kind], found);
      open[kind].insert(OpenBox{&region, std::move(found)});
      continue;
    }
    _boundInItem item{region.id, {}};
    if (CloseBox(&region, open[kind], item.ids)) (kind == 0 ? out0 : out1).push_back(std::move(item));
  }
  for (const auto& [id, region] : m_regions) {
    if (HasMissingCoordinate(*region)) (kindOf(*region) == 0 ? out0 : out1).push_back(_boundInItem{id, {}});
  }
}

void CBoundIntersect::FreeMem_BoundVector(std::vector<_boundInItem*>& items) {
  for (_boundInItem* item : items)
    DeleteRegistered(item, kUnit);
  items.clear();
}
