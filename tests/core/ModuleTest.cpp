#include <gtest/gtest.h>

#include <dlfcn.h>

#include <ktgeo/platform/frame/ExtensionModule.h>

#include <support/LibraryCopy.h>

namespace {

using support::ChildFail;

// The number of extension libraries in the frame's chain that belong to the module loaded at `base`.
int ChainEntriesOf(const void* base) {
  int count = 0;
  for (int i = 0; i < CDynLinkLibrary::GetChainLength(); ++i) {
    const CDynLinkLibrary* library = CDynLinkLibrary::GetChainAt(i);
    if (library->GetModuleHandle() == base && !library->IsSystem()) ++count;
  }
  return count;
}

// Where the library that this program links was loaded from and at.
Dl_info LinkedLibrary() {
  Dl_info info{};
  dladdr(reinterpret_cast<const void*>(&AfxInitExtensionModule), &info);
  return info;
}

TEST(Module, LinkedLibraryJoinedTheChainOnLoad) {
  const Dl_info linked = LinkedLibrary();
  ASSERT_NE(linked.dli_fbase, nullptr);
  EXPECT_EQ(ChainEntriesOf(linked.dli_fbase), 1);
}

// Loads a second copy of the built library and unloads it again. The copy's calls into the frame reach
// the frame already loaded, as the modules of one host share one frame, so its module entry shows in
// the chain that this program sees: one entry under the copy's handle after the load, none after the
// unload. Answers 0 when everything held.
int LoadAndUnloadACopy() {
  const Dl_info linked = LinkedLibrary();
  const support::LibraryCopy copy(reinterpret_cast<const void*>(&AfxInitExtensionModule),
                                  "ktgeo-module-test-");
  if (copy.Failure() != nullptr) return ChildFail(copy.Failure());

  const int chainBefore = CDynLinkLibrary::GetChainLength();
  int verdict = 0;
  if (void* handle = dlopen(copy.Path().c_str(), RTLD_NOW | RTLD_LOCAL)) {
    Dl_info info{};
    void* symbol = dlsym(handle, "_Z22AfxInitExtensionModuleR20AFX_EXTENSION_MODULEPv");
    const void* copyBase = symbol != nullptr && dladdr(symbol, &info) != 0 ? info.dli_fbase : nullptr;
    if (copyBase == nullptr || copyBase == linked.dli_fbase) {
      verdict = ChildFail("the copy was not loaded apart");
    } else if (ChainEntriesOf(copyBase) != 1 || CDynLinkLibrary::GetChainLength() != chainBefore + 1) {
      verdict = ChildFail("the load did not put the copy into the chain");
    } else if (dlclose(handle) != 0 || dlopen(copy.Path().c_str(), RTLD_NOW | RTLD_NOLOAD) != nullptr) {
      verdict = ChildFail("the copy was not unloaded");
    } else if (ChainEntriesOf(copyBase) != 0 || CDynLinkLibrary::GetChainLength() != chainBefore) {
      verdict = ChildFail("the unload left the copy in the chain");
    } else if (ChainEntriesOf(linked.dli_fbase) != 1) {
      verdict = ChildFail("the unload of the copy touched the linked library");
    }
  } else {
    verdict = ChildFail(dlerror());
  }
  return verdict;
}

// The loader runs the module entry on load and on unload. The copy is loaded in a child process of its
// own, whose sanitizer is told that the second copy is meant.
TEST(Module, EntryRunsOnLoadAndUnload) {
  support::ExpectSucceedsInChildWithLibraryCopy(LoadAndUnloadACopy);
}

}  // namespace
