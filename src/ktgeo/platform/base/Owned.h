#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

#include <ktgeo/platform/base/CKTMemoryManager.h>

/// Where a heap object is registered: the source unit name and the line, which defaults to the line of
/// the call that names the unit.
struct MemorySite {
  MemorySite(const char* unitName, int lineNumber = __builtin_LINE()) : unit(unitName), line(lineNumber) {}
  const char* unit;
  int line;
};

/// Sole owner of one heap object that is registered with the memory manager: it unregisters and deletes
/// the object when it is destroyed or reset. `release()` hands the object on, still registered; whoever
/// takes it unregisters it before deleting it. Move-only.
template <class T>
class Owned {
 public:
  Owned() noexcept = default;
  Owned(std::nullptr_t) noexcept {}

  /// Takes over `registered`, which must already be registered under `site.unit`.
  Owned(T* registered, MemorySite site) noexcept
      : m_pointer(registered), m_unit(site.unit), m_line(site.line) {}

  Owned(Owned&& other) noexcept
      : m_pointer(std::exchange(other.m_pointer, nullptr)), m_unit(other.m_unit), m_line(other.m_line) {}

  /// An owner of a derived object becomes an owner of its base.
  template <class U>
  requires std::is_convertible_v<U*, T*> Owned(Owned<U>&& other)
  noexcept : m_unit(other.unit()), m_line(other.line()) { m_pointer = other.release(); }

  Owned& operator=(Owned&& other) noexcept {
    if (this != &other) {
      reset();
      m_unit = other.m_unit;
      m_line = other.m_line;
      m_pointer = std::exchange(other.m_pointer, nullptr);
    }
    return *this;
  }

  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;

  ~Owned() { reset(); }

  T* get() const noexcept { return m_pointer; }
  T& operator*() const noexcept { return *m_pointer; }
  T* operator->() const noexcept { return m_pointer; }
  explicit operator bool() const noexcept { return m_pointer != nullptr; }

  /// The unit and line that the object is registered under.
  const char* unit() const noexcept { return m_unit; }
  int line() const noexcept { return m_line; }

  /// Gives the object up without unregistering it: the caller's from here on.
  [[nodiscard]] T* release() noexcept { return std::exchange(m_pointer, nullptr); }

  /// Unregisters and deletes the object held, if any, and holds nothing.
  void reset() noexcept {
    if (T* old = std::exchange(m_pointer, nullptr)) {
      CKTMemoryManager::Instance()->RemoveMemoryInfo(old, m_unit, m_line);
      delete old;
    }
  }

 private:
  T* m_pointer = nullptr;
  const char* m_unit = "";
  int m_line = 0;
};

/// Creates a T from `args` and registers it under `site` (a unit name; the line is the caller's).
template <class T, class... Args>
Owned<T> MakeOwned(MemorySite site, Args&&... args) {
  T* object = new T(std::forward<Args>(args)...);
  return Owned<T>(CKTMemoryManager::Instance()->AddMemoryInfo(object, site.unit, site.line), site);
}

/// Unregisters `registered` under `site` and deletes it; null is only unregistered.
template <class T>
void DeleteRegistered(T* registered, MemorySite site) {
  CKTMemoryManager::Instance()->RemoveMemoryInfo(registered, site.unit, site.line);
  delete registered;
}
