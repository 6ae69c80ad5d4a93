#pragma once

#include <ktgeo/platform/Export.h>

/// Receives every registration and unregistration of the memory manager. Hosts and tests install one to
/// see that what was registered is also unregistered. Calls arrive on the thread that made them.
class KTGEO_API CKTMemoryObserver {
 public:
  virtual ~CKTMemoryObserver();
  /// A heap object `pointer` was registered from source unit `unit`, line `line`.
  virtual void OnAddMemoryInfo(const void* pointer, const char* unit, int line) = 0;
  /// `pointer` is about to be deleted (or was handed on) from source unit `unit`, line `line`.
  virtual void OnRemoveMemoryInfo(const void* pointer, const char* unit, int line) = 0;
};

/// Bookkeeping of the library's heap objects. It keeps no records of its own: each call is passed to the
/// installed observer, if any, so that registering costs next to nothing. Null and unknown pointers are
/// accepted. The single instance is never destroyed, so static objects may register and unregister while
/// the process shuts down.
class KTGEO_API CKTMemoryManager {
 public:
  /// The process-wide manager; never null.
  static CKTMemoryManager* Instance();

  /// Registers `pointer` (created at `unit`, `line`) and returns it unchanged.
  template <class T>
  T* AddMemoryInfo(T* pointer, const char* unit, int line) {
    if (m_observer) m_observer->OnAddMemoryInfo(pointer, unit, line);
    return pointer;
  }

  /// Unregisters `pointer` right before it is deleted.
  void RemoveMemoryInfo(const void* pointer, const char* unit, int line) {
    if (m_observer) m_observer->OnRemoveMemoryInfo(pointer, unit, line);
  }

  /// The installed observer, or null.
  CKTMemoryObserver* GetObserver() const { return m_observer; }

  /// Installs `observer` (null removes it) and returns the one installed before. The manager does not own
  /// it. Prefer `CKTMemoryObserverScope`, which restores the previous observer.
  CKTMemoryObserver* SetObserver(CKTMemoryObserver* observer);

  constexpr CKTMemoryManager() = default;
  CKTMemoryManager(const CKTMemoryManager&) = delete;
  CKTMemoryManager& operator=(const CKTMemoryManager&) = delete;

 private:
  CKTMemoryObserver* m_observer = nullptr;
};

/// Installs an observer for the lifetime of the scope and then restores the one before.
class KTGEO_API CKTMemoryObserverScope {
 public:
  explicit CKTMemoryObserverScope(CKTMemoryObserver* observer);
  ~CKTMemoryObserverScope();
  CKTMemoryObserverScope(const CKTMemoryObserverScope&) = delete;
  CKTMemoryObserverScope& operator=(const CKTMemoryObserverScope&) = delete;

 private:
  CKTMemoryObserver* m_previous;
};
