#pragma once

#include <algorithm>
#include <unordered_set>
#include <vector>

#include <ktgeo/platform/frame/CArray.h>

// List helpers of the merge. The merge's lists keep their order (it decides the order of the merged
// borders), so membership is asked of a set built beside them while the lists themselves are only scanned
// once. Short lists, the usual case, are searched directly.

namespace ktgeo::detail {

/// Up to this many pointers a membership test is a plain scan.
inline constexpr int kMergeLinearLimit = 16;

/// A set of pointers for membership tests; it does not own them.
template <class T>
class PointerSet {
 public:
  PointerSet() = default;
  template <class List>
  explicit PointerSet(const List& list) {
    for (T* p : list)
      Insert(p);
  }

  /// Adds `p`; true when it was not there yet.
  bool Insert(T* p) {
    if (!m_hashed.empty()) return m_hashed.insert(p).second;
    if (std::find(m_few.begin(), m_few.end(), p) != m_few.end()) return false;
    m_few.push_back(p);
    if (static_cast<int>(m_few.size()) > kMergeLinearLimit) {
      m_hashed.insert(m_few.begin(), m_few.end());
      m_few.clear();
    }
    return true;
  }

  bool Contains(const T* p) const {
    if (!m_hashed.empty()) return m_hashed.count(const_cast<T*>(p)) != 0;
    return std::find(m_few.begin(), m_few.end(), p) != m_few.end();
  }

  bool Empty() const { return m_few.empty() && m_hashed.empty(); }

 private:
  std::vector<T*> m_few;
  std::unordered_set<T*> m_hashed;
};

/// Removes repeated entries, keeping the last occurrence of each; the order is otherwise unchanged.
template <class T>
void KeepLastOccurrences(CArray<T*, T*>& list) {
  if (list.GetSize() < 2) return;
  PointerSet<T> seen;
  std::vector<T*> keptBackwards;
  for (INT_PTR k = list.GetSize() - 1; k >= 0; --k) {
    if (seen.Insert(list[k])) keptBackwards.push_back(list[k]);
  }
  if (static_cast<INT_PTR>(keptBackwards.size()) == list.GetSize()) return;
  list.SetSize(static_cast<INT_PTR>(keptBackwards.size()));
  INT_PTR i = 0;
  for (auto it = keptBackwards.rbegin(); it != keptBackwards.rend(); ++it)
    list[i++] = *it;
}

/// Removes every entry of `list` that `doomed` holds, in one pass.
template <class T>
void RemoveAllOf(CArray<T*, T*>& list, const PointerSet<T>& doomed) {
  if (doomed.Empty()) return;
  T** kept = std::remove_if(list.begin(), list.end(), [&](T* p) { return doomed.Contains(p); });
  list.SetSize(kept - list.begin());
}

/// Removes every entry `p` of `list`, in one pass.
template <class T>
void RemoveAll(CArray<T*, T*>& list, const T* p) {
  T** kept = std::remove(list.begin(), list.end(), p);
  list.SetSize(kept - list.begin());
}

/// True when `list` holds `p`.
template <class T>
bool Holds(const CArray<T*, T*>& list, const T* p) {
  return std::find(list.begin(), list.end(), p) != list.end();
}

}  // namespace ktgeo::detail
