#pragma once

#include <algorithm>
#include <map>
#include <string>

#include <ktgeo/platform/base/CKTMemoryManager.h>

namespace support {

/// Counts the registrations of the memory manager per pointer and per source unit; a run that frees what
/// it made leaves every pointer's count at 0. Unregistering a null pointer is not counted. The counter
/// sees nothing until it is installed (see `MemoryBalance` for one that installs itself).
class RegistrationCounter : public CKTMemoryObserver {
 public:
  void OnAddMemoryInfo(const void* pointer, const char* unit, int) override {
    ++balance[pointer];
    ++units[unit];
  }
  void OnRemoveMemoryInfo(const void* pointer, const char*, int) override {
    if (pointer != nullptr) --balance[pointer];
  }

  /// Every registered pointer was unregistered as often as it was registered.
  bool Balanced() const {
    return std::all_of(balance.begin(), balance.end(), [](const auto& entry) { return entry.second == 0; });
  }
  /// Registrations not yet undone, over all pointers (negative when something was unregistered twice).
  int Live() const {
    int live = 0;
    for (const auto& [pointer, count] : balance)
      live += count;
    return live;
  }
  /// Registrations of `pointer` not yet undone.
  int Live(const void* pointer) const {
    const auto found = balance.find(pointer);
    return found == balance.end() ? 0 : found->second;
  }
  /// How many registrations came from the source unit `unit`.
  int AddedUnder(const std::string& unit) const {
    const auto found = units.find(unit);
    return found == units.end() ? 0 : found->second;
  }

  std::map<const void*, int> balance;
  std::map<std::string, int> units;
};

/// A `RegistrationCounter` installed for its own lifetime; the observer before it comes back afterwards.
class MemoryBalance : public RegistrationCounter {
 public:
  MemoryBalance() : m_scope(this) {}

 private:
  CKTMemoryObserverScope m_scope;
};

}  // namespace support
