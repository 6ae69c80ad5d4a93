#include <ktgeo/platform/base/CKTMemoryManager.h>

namespace {
// Constant-initialised and trivially destructible: the manager exists before any static constructor runs
// and is still usable while the static objects of the process are destroyed.
constinit CKTMemoryManager g_manager;
}  // namespace

CKTMemoryObserver::~CKTMemoryObserver() = default;

CKTMemoryManager* CKTMemoryManager::Instance() {
  return &g_manager;
}

CKTMemoryObserver* CKTMemoryManager::SetObserver(CKTMemoryObserver* observer) {
  CKTMemoryObserver* previous = m_observer;
  m_observer = observer;
  return previous;
}

CKTMemoryObserverScope::CKTMemoryObserverScope(CKTMemoryObserver* observer)
    : m_previous(CKTMemoryManager::Instance()->SetObserver(observer)) {}

CKTMemoryObserverScope::~CKTMemoryObserverScope() {
  CKTMemoryManager::Instance()->SetObserver(m_previous);
}
