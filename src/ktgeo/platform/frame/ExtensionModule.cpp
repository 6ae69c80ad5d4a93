#include <ktgeo/platform/frame/ExtensionModule.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The chain owns its libraries. It is created on first use and never destroyed, so that a module may
// still end itself while static objects are destroyed.
std::vector<std::unique_ptr<CDynLinkLibrary>>& Chain() {
  static auto* chain = new std::vector<std::unique_ptr<CDynLinkLibrary>>();
  return *chain;
}

}  // namespace

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HINSTANCE instance) {
  if (state.bInitialized) return TRUE;
  if (instance == nullptr) return FALSE;
  state.hModule = instance;
  state.hResource = instance;
  state.bInitialized = TRUE;
  return TRUE;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL /*bAll*/) {
  if (!state.bInitialized) return;
  // Taken out of the chain first, so that the destructors run on a chain that no longer lists them.
  std::vector<std::unique_ptr<CDynLinkLibrary>> ended;
  auto& chain = Chain();
  for (auto& library : chain) {
    if (&library->GetModule() == &state) ended.push_back(std::move(library));
  }
  std::erase(chain, nullptr);
  ended.clear();
  state = AFX_EXTENSION_MODULE{};
}

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL system)
    : m_state(&state), m_module(state.hModule), m_resource(state.hResource), m_system(system) {
  Chain().emplace_back(this);
}

CDynLinkLibrary::~CDynLinkLibrary() {
  // A library deleted by its owner instead of by AfxTermExtensionModule leaves the chain here.
  auto& chain = Chain();
  const auto self =
      std::find_if(chain.begin(), chain.end(), [this](const auto& entry) { return entry.get() == this; });
  if (self != chain.end()) {
    static_cast<void>(self->release());  // this object is being destroyed already
    chain.erase(self);
  }
}

int CDynLinkLibrary::GetChainLength() noexcept {
  return static_cast<int>(Chain().size());
}

const CDynLinkLibrary* CDynLinkLibrary::GetChainAt(int index) noexcept {
  const auto& chain = Chain();
  return index >= 0 && static_cast<std::size_t>(index) < chain.size()
             ? chain[static_cast<std::size_t>(index)].get()
             : nullptr;
}
