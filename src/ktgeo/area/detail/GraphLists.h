#pragma once

#include <algorithm>

#include <ktgeo/area/Seg.h>
#include <ktgeo/platform/base/Owned.h>
#include <ktgeo/platform/frame/CArray.h>

namespace ktgeo::detail {

/// Removes from `list` every element that `gone` holds (anything with `count`), keeping the order of the
/// others: one pass instead of one shift per removal.
template <class T, class Set>
void CompactOut(CArray<T*, T*>& list, const Set& gone) {
  T** kept = std::remove_if(list.begin(), list.end(), [&](T* item) { return gone.count(item) != 0; });
  list.SetSize(kept - list.begin());
}

/// Deletes, when it goes out of scope, the segments and then the nodes of a graph that the analyser built
/// for itself. It keeps its own copies of the lists, so the working lists may shrink meanwhile.
class GraphDeleter {
 public:
  GraphDeleter(const CSegNodeArray& nodes, const CSegArray& segs, const char* unit)
      : m_nodes(nodes), m_segs(segs), m_unit(unit) {}
  GraphDeleter(const GraphDeleter&) = delete;
  GraphDeleter& operator=(const GraphDeleter&) = delete;
  ~GraphDeleter() {
    for (CSeg* s : m_segs) {
      if (s) DeleteRegistered(s, m_unit);
    }
    for (CSegNode* node : m_nodes) {
      if (node) DeleteRegistered(node, m_unit);
    }
  }

 private:
  CSegNodeArray m_nodes;
  CSegArray m_segs;
  const char* m_unit;
};

/// Deletes, when it goes out of scope, the regions that a list holds then.
class RegionListDeleter {
 public:
  RegionListDeleter(CArray<CSegArea*, CSegArea*>& regions, const char* unit)
      : m_regions(regions), m_unit(unit) {}
  RegionListDeleter(const RegionListDeleter&) = delete;
  RegionListDeleter& operator=(const RegionListDeleter&) = delete;
  ~RegionListDeleter() { Release(); }
  /// Deletes the regions now and empties the list.
  void Release() {
    for (CSegArea* region : m_regions) {
      if (region) DeleteRegistered(region, m_unit);
    }
    m_regions.RemoveAll();
  }

 private:
  CArray<CSegArea*, CSegArea*>& m_regions;
  const char* m_unit;
};

}  // namespace ktgeo::detail
