#pragma once

#include <vector>

#include <ktgeo/platform/base/KtArray.h>

/// A map kept as an array of (key, value) pairs in the order they were added. Keys may repeat;
/// lookups search linearly and find the first pair with the key. The map owns its keys and values, not
/// what pointer values point to.
template <class Key, class Value>
class CMapA2BArray {
 public:
  struct Entry {
    Key key;
    Value value;
  };

  using iterator = typename std::vector<Entry>::iterator;
  using const_iterator = typename std::vector<Entry>::const_iterator;

  /// Appends the pair (`key`, `value`) and returns its index; an existing pair with the key stays.
  int Add(const Key& key, const Value& value) {
    m_entries.push_back(Entry{key, value});
    return static_cast<int>(m_entries.size()) - 1;
  }

  int GetSize() const noexcept { return static_cast<int>(m_entries.size()); }
  int GetCount() const noexcept { return GetSize(); }
  bool IsEmpty() const noexcept { return m_entries.empty(); }

  /// The key and the value of pair `index`; a bad index raises the `KtArray` index error.
  const Key& GetKeyAt(int index) const { return m_entries[CheckIndex(index)].key; }
  Value& GetValueAt(int index) { return m_entries[CheckIndex(index)].value; }
  const Value& GetValueAt(int index) const { return m_entries[CheckIndex(index)].value; }

  /// Index of the first pair with `key`, or -1.
  int Find(const Key& key) const {
    for (size_t i = 0; i < m_entries.size(); ++i) {
      if (m_entries[i].key == key) return static_cast<int>(i);
    }
    return -1;
  }

  /// Copies the value of the first pair with `key` into `value`; false, with `value` untouched, when no
  /// pair has the key.
  bool Lookup(const Key& key, Value& value) const {
    const int index = Find(key);
    if (index < 0) return false;
    value = m_entries[static_cast<size_t>(index)].value;
    return true;
  }

  /// Removes pair `index`; the later pairs move down.
  void RemoveAt(int index) { m_entries.erase(m_entries.begin() + CheckIndex(index)); }

  /// Removes every pair; objects that pointer values point to are not deleted.
  void RemoveAll() noexcept { m_entries.clear(); }

  iterator begin() noexcept { return m_entries.begin(); }
  iterator end() noexcept { return m_entries.end(); }
  const_iterator begin() const noexcept { return m_entries.begin(); }
  const_iterator end() const noexcept { return m_entries.end(); }

 private:
  int CheckIndex(int index) const {
    if (index < 0 || index >= GetSize()) KtArrayThrowInvalidIndex();
    return index;
  }

  std::vector<Entry> m_entries;
};
