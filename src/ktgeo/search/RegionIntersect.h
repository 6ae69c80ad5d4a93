#pragma once

#include <cstddef>
#include <map>
#include <vector>

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/base/Owned.h>
#include <ktgeo/platform/frame/WinTypes.h>
#include <ktgeo/search/IntersectIndex.h>

/// Answers repeated window queries over a changing set of boxes held under caller ids: which stored boxes
/// overlap a query box. Overlap is the rule of `CBoundIntersect`: on each axis neither box lies beyond the
/// other by `CIntersectIndex::kTolerance` or more, so touching boxes overlap. A box is passed as four
/// doubles: xmin, ymin, xmax, ymax. The index owns its boxes and is neither copyable nor assignable.
class KTGEO_API CRegionIntersect {
 public:
  CRegionIntersect() = default;
  virtual ~CRegionIntersect();
  CRegionIntersect(const CRegionIntersect&) = delete;
  CRegionIntersect& operator=(const CRegionIntersect&) = delete;

  /// Puts min before max on each axis of the caller's four values (in place) and stores the box under
  /// `id`. An id already present keeps its box and the new one is dropped.
  void AddRegion(__int64 id, double* box);
  /// Puts min before max in the caller's values (in place); when `id` is present its box becomes them.
  void ModifyRegion(__int64 id, double* box);
  /// Removes the box of `id`, if any.
  void RemoveRgion(__int64 id);
  /// Removes every box.
  void Clear();
  /// Calls `beforeDelete` with the id of each box, in ascending id order, right before the box is deleted,
  /// and removes every box. False, with nothing removed, when `beforeDelete` is null.
  bool ClearMem(void (*beforeDelete)(__int64));

  /// Sorts the four side lists after a change; does nothing when nothing changed.
  void Sort();

  /// Appends to `out` (not emptied first) the id of every stored box that overlaps `query`, except
  /// `excludeId`. The caller's query values are put in order in place. When the side lists cannot narrow
  /// the search, every box is tested and the ids come in the order the boxes were added; otherwise they
  /// come by ascending ymax or ascending ymin, whichever list was walked.
  void GetIntersects(double* query, __int64 excludeId, std::vector<__int64>& out);

  /// The number of side-list entries that narrowed queries have visited so far.
  __int64 GetScanCount() const { return m_scanCount; }

 private:
  struct Stored {
    Owned<_regionItem> record;
    std::size_t slot;  // position in m_items
  };

  void RebuildLists();
  void CompactItems();

  __int64 m_scanCount = 0;
  std::map<__int64, Stored> m_regions;
  CIntersectIndex m_xmin;
  CIntersectIndex m_ymin;
  CIntersectIndex m_xmax;
  CIntersectIndex m_ymax;
  std::vector<_regionItem*> m_items;  // in the order of adding; null where a box was removed
  std::size_t m_removedItems = 0;
  int m_dirty = 0;
};
