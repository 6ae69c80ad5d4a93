#pragma once

#include <vector>

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/frame/WinTypes.h>

/// An axis-aligned box in the XY plane under a caller's id. The indexes store it with min <= max on both
/// axes. `mark` is the box's class in `CBoundIntersect` and a scratch flag in `CRegionIntersect`.
struct KTGEO_API _regionItem {
  __int64 id = -1;
  double xmin = 0.0;
  double ymin = 0.0;
  double xmax = 0.0;
  double ymax = 0.0;
  short mark = 0;
};

/// One entry of a sorted index: a value taken from a box, the box it came from (not owned) and whether the
/// value is the box's upper side.
struct KTGEO_API _indexItem {
  double value = 0.0;
  _regionItem* region = nullptr;
  bool isMax = false;
};

/// A list of index entries kept sorted by value, with searches that treat values closer than
/// `kTolerance` as equal. The entries point to boxes that the index does not own. Sorting orders values
/// exactly (a value that is NaN goes after all others); only the searches apply the slack.
class KTGEO_API CIntersectIndex {
 public:
  using iterator = std::vector<_indexItem>::iterator;
  using const_iterator = std::vector<_indexItem>::const_iterator;

  /// Two values closer than this count as equal in the searches, and a lower side comes before an upper
  /// side closer than this in `QXSort`.
  static constexpr double kTolerance = 1e-6;
  /// How close a value must be to the one asked for to match in `Del` and `Mod`.
  static constexpr double kMatchTolerance = 1e-8;

  CIntersectIndex() = default;
  /// `count` entries of value 0.0, no box, lower side.
  explicit CIntersectIndex(int count);
  virtual ~CIntersectIndex();
  CIntersectIndex(const CIntersectIndex&) = default;
  CIntersectIndex& operator=(const CIntersectIndex&) = default;

  /// Resizes to `count` entries; new ones are value 0.0, no box, lower side. A negative count empties.
  void Init(int count);
  /// Appends `item`; the order is restored by the next sort.
  void Add(const _indexItem& item);
  /// Remove every entry.
  void Reset();
  void EraseAll();

  int GetCount() const;
  iterator begin() { return m_items.begin(); }
  iterator end() { return m_items.end(); }
  const_iterator begin() const { return m_items.begin(); }
  const_iterator end() const { return m_items.end(); }
  std::vector<_indexItem>& GetIndex() { return m_items; }
  const std::vector<_indexItem>& GetIndex() const { return m_items; }

  /// Sorts by value; entries of one value keep the order of their boxes' ids.
  void QSort();
  /// The order of a sweep along x: by value, except that a lower side comes before an upper side whose
  /// value it exceeds by less than `kTolerance`; then lower sides before upper sides, ascending ymin of
  /// the box, ascending id of the box.
  void QXSort();

  /// The searches below assume a sorted index.
  /// First entry whose value is not below `v` (below: `v` - value >= `kTolerance`).
  const_iterator Lowerbound(double v) const;
  /// First entry whose value is above `v` (value - `v` >= `kTolerance`).
  const_iterator Upperbound(double v) const;
  /// Index of `Lowerbound(v)`, or -1 when that is the end.
  int FindLowerbound(double v) const;
  /// The number of entries from `Upperbound(v)` to the end, or -1 when there are none.
  int FindUpperbound(double v) const;

  /// Removes the entry of `item`'s box whose value lies within `kMatchTolerance` of `v`, keeping the order
  /// of the rest; false when there is none.
  bool Del(double v, const _indexItem& item);
  /// Sets the value of the entry that `Del` would remove to `newV`, without re-sorting; false when none.
  bool Mod(double oldV, double newV, const _indexItem& item);

 protected:
  /// The entry of `item`'s box (same id; the same pointer when either box is missing) among the entries
  /// equal to `v` within `kTolerance`, whose value lies within `kMatchTolerance` of `v`; the end when none.
  iterator FindItem(double v, const _indexItem& item);

 private:
  std::vector<_indexItem> m_items;
};
