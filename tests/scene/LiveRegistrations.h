#pragma once

#include <map>

#include <ktgeo/platform/base/CKTMemoryManager.h>

/// Counts, while it lives, the objects registered with the memory manager and not yet unregistered.
class LiveRegistrations : public CKTMemoryObserver {
 public:
  LiveRegistrations() : m_scope(this) {}
  void OnAddMemoryInfo(const void* pointer, const char*, int) override { ++m_live[pointer]; }
  void OnRemoveMemoryInfo(const void* pointer, const char*, int) override {
    if (pointer != nullptr) --m_live[pointer];
  }
  int Count() const {
    int live = 0;
    for (const auto& entry : m_live)
      live += entry.second;
    return live;
  }

 private:
  CKTMemoryObserverScope m_scope;
  std::map<const void*, int> m_live;
};
