#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include <ktgeo/platform/frame/ExtensionModule.h>

namespace {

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

// Reports a failed check of the child process on its error stream; the exit code carries the verdict.
int Fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  return 1;
}

// Loads a second copy of the built library and unloads it again. The copy's calls into the frame reach
// the frame already loaded, as the modules of one host share one frame, so its module entry shows in
// the chain that this program sees: one entry under the copy's handle after the load, none after the
// unload. Answers 0 when everything held.
int LoadAndUnloadACopy() {
  const Dl_info linked = LinkedLibrary();
  if (linked.dli_fname == nullptr) return Fail("the linked library has no file");
  const std::filesystem::path copy =
      std::filesystem::temp_directory_path() / ("ktgeo-module-test-" + std::to_string(getpid()) + ".so");
  std::error_code error;
  std::filesystem::copy_file(linked.dli_fname, copy, std::filesystem::copy_options::overwrite_existing,
                             error);
  if (error) return Fail("the library cannot be copied");

  const int chainBefore = CDynLinkLibrary::GetChainLength();
  int verdict = 0;
  if (void* handle = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL)) {
    Dl_info info{};
    void* symbol = dlsym(handle, "_Z22AfxInitExtensionModuleR20AFX_EXTENSION_MODULEPv");
    const void* copyBase = symbol != nullptr && dladdr(symbol, &info) != 0 ? info.dli_fbase : nullptr;
    if (copyBase == nullptr || copyBase == linked.dli_fbase) {
      verdict = Fail("the copy was not loaded apart");
    } else if (ChainEntriesOf(copyBase) != 1 || CDynLinkLibrary::GetChainLength() != chainBefore + 1) {
      verdict = Fail("the load did not put the copy into the chain");
    } else if (dlclose(handle) != 0 || dlopen(copy.c_str(), RTLD_NOW | RTLD_NOLOAD) != nullptr) {
      verdict = Fail("the copy was not unloaded");
    } else if (ChainEntriesOf(copyBase) != 0 || CDynLinkLibrary::GetChainLength() != chainBefore) {
      verdict = Fail("the unload left the copy in the chain");
    } else if (ChainEntriesOf(linked.dli_fbase) != 1) {
      verdict = Fail("the unload of the copy touched the linked library");
    }
  } else {
    verdict = Fail(dlerror());
  }
  std::filesystem::remove(copy, error);
  return verdict;
}

// Sets an environment variable for the lifetime of the scope.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const std::string& value) : m_name(name) {
    if (const char* old = std::getenv(name)) m_old = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnvironment() {
    if (m_old) {
      setenv(m_name, m_old->c_str(), 1);
    } else {
      unsetenv(m_name);
    }
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  const char* m_name;
  std::optional<std::string> m_old;
};

// The loader runs the module entry on load and on unload. The copy is loaded in a child process of its
// own: an address sanitizer would take two copies of one library for a violation of the one-definition
// rule, so the child's runtime is told that the copy is meant.
TEST(Module, EntryRunsOnLoadAndUnload) {
  const char* sanitizerOptions = std::getenv("ASAN_OPTIONS");
  const ScopedEnvironment options(
      "ASAN_OPTIONS", std::string(sanitizerOptions ? sanitizerOptions : "") + ":detect_odr_violation=0");
  const std::string style = GTEST_FLAG_GET(death_test_style);
  // The child starts the program afresh, so it sees the options set above.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::exit(LoadAndUnloadACopy()), testing::ExitedWithCode(0), "");
  GTEST_FLAG_SET(death_test_style, style);
}

}  // namespace
