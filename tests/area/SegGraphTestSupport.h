#pragma once

#include <map>

#include <ktgeo/platform/base/CKTMemoryManager.h>

namespace area_test {

/// Counts what the memory manager is told while it lives: every registered pointer must be unregistered
/// again before the scope ends.
class MemoryBalance : public CKTMemoryObserver {
 public:
  MemoryBalance() : m_scope(this) {}
  void OnAddMemoryInfo(const void* pointer, const char*, int) override {
    ++m_live[pointer];
    ++m_added;
  }
  void OnRemoveMemoryInfo(const void* pointer, const char*, int) override {
    if (pointer) --m_live[pointer];
  }
  /// Registered and not yet unregistered.
  int Live() const {
    int live = 0;
    for (const auto& [pointer, count] : m_live)
      live += count;
    return live;
  }
  /// True when no pointer was unregistered more often than registered.
  bool NoneFreedTwice() const {
    for (const auto& [pointer, count] : m_live) {
      if (count < 0) return false;
    }
    return true;
  }
  int Added() const { return m_added; }

 private:
  CKTMemoryObserverScope m_scope;
  std::map<const void*, int> m_live;
  int m_added = 0;
};

}  // namespace area_test
