#pragma once

#include <map>
#include <vector>

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/base/Owned.h>
#include <ktgeo/platform/frame/WinTypes.h>
#include <ktgeo/search/IntersectIndex.h>

/// One answer of the sweep: a box's id and the ids of the boxes that overlap it.
struct KTGEO_API _boundInItem {
  __int64 id = -1;
  std::vector<__int64> ids;
};

/// Finds, in one plane sweep along x, every pair of overlapping boxes among boxes held under caller ids.
///
/// Two boxes overlap when on each axis neither lies beyond the other by `CIntersectIndex::kTolerance` or
/// more, so touching boxes overlap. A box with a NaN coordinate overlaps nothing. A caller who wants a
/// margin widens the boxes before adding them. A box is passed as four doubles: xmin, ymin, xmax, ymax.
/// The index owns its boxes and is neither copyable nor assignable.
class KTGEO_API CBoundIntersect {
 public:
  CBoundIntersect() = default;
  virtual ~CBoundIntersect();
  CBoundIntersect(const CBoundIntersect&) = delete;
  CBoundIntersect& operator=(const CBoundIntersect&) = delete;

  /// Puts min before max on each axis of the caller's four values (in place) and stores the box under
  /// `id`, of class 0. An id already present keeps its box and the new one is dropped.
  void AddRegion(__int64 id, double* box);
  /// The same, of class `cls` (kept as a 16-bit value) for the two-class sweep.
  void AddRegion(__int64 id, double* box, int cls);
  /// Puts min before max in the caller's values (in place); when `id` is present its box becomes them.
  void ModifyRegion(__int64 id, double* box);
  /// Removes the box of `id`, if any.
  void RemoveRgion(__int64 id);
  /// Removes every box.
  void Clear();

  /// Rebuilds the sweep events after a change: a lower entry (xmin) and an upper entry (xmax) for each
  /// box, in ascending id order, then `QXSort`. Does nothing when nothing changed.
  void Sort();
  /// The sweep events; valid after `Sort` and until the next change of the boxes.
  CIntersectIndex* GetIntersectIndex();

  /// Appends one new item per box: its id and the ids of every box that overlaps it. The items come in
  /// the order of the boxes' upper sides (ascending xmax); a list holds first the boxes already open at
  /// the box's lower side, by ascending ymax, then those opened later, in sweep order. The items belong
  /// to the caller, who frees them with `FreeMem_BoundVector`.
  void GetInBound(std::vector<_boundInItem*>& out);
  /// Replaces `out` by the items of the sweep above, in the same order.
  void GetInBound(std::vector<_boundInItem>& out);
  /// The two-class sweep: appends to `out0` one item per box of class 0 listing the overlapping boxes of
  /// other classes, and to `out1` one item per other box listing the overlapping boxes of class 0. Boxes
  /// of one kind never list each other.
  void GetInBound(std::vector<_boundInItem>& out0, std::vector<_boundInItem>& out1);

  /// Unregisters and deletes every item of `items`, then empties it.
  static void FreeMem_BoundVector(std::vector<_boundInItem*>& items);

 private:
  std::map<__int64, Owned<_regionItem>> m_regions;
  CIntersectIndex m_index;
  int m_dirty = 0;
};
