#pragma once

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/frame/WinTypes.h>

/// A map from pointers to pointers. Keys are compared by address only and never dereferenced.
/// Iteration runs in the order in which keys were first added, so it never depends on addresses.
class KTGEO_API CMapPtrToPtr {
 public:
  using Entry = std::pair<void*, void*>;

  /// `blockSize` is accepted for the host's call form; storage grows on its own.
  explicit CMapPtrToPtr(INT_PTR blockSize = 10);

  INT_PTR GetCount() const noexcept { return static_cast<INT_PTR>(m_entries.size()); }
  INT_PTR GetSize() const noexcept { return GetCount(); }
  bool IsEmpty() const noexcept { return m_entries.empty(); }

  /// Sets `value` to the value of `key` and returns TRUE; FALSE (and `value` untouched) when absent.
  BOOL Lookup(void* key, void*& value) const;
  /// The value of `key`, added as null when absent.
  void*& operator[](void* key);
  void SetAt(void* key, void* value);
  /// FALSE when `key` was absent.
  BOOL RemoveKey(void* key);
  void RemoveAll() noexcept;

  const Entry* begin() const noexcept { return m_entries.data(); }
  const Entry* end() const noexcept { return m_entries.data() + m_entries.size(); }

 private:
  std::vector<Entry> m_entries;
  std::unordered_map<void*, std::size_t> m_positions;
};
