#pragma once

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

namespace support {

/// Reports a failed check of a child process on its error stream; the exit code carries the verdict.
inline int ChildFail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  return 1;
}

/// A copy of the shared library that holds `symbol`, in the temporary folder under a name made from
/// `prefix` and the process id, removed again with the object. Loading the copy gives the process a second,
/// separate instance of that library.
class LibraryCopy {
 public:
  LibraryCopy(const void* symbol, const std::string& prefix) {
    Dl_info linked{};
    if (dladdr(symbol, &linked) == 0 || linked.dli_fname == nullptr) {
      m_failure = "the linked library has no file";
      return;
    }
    m_path = std::filesystem::temp_directory_path() / (prefix + std::to_string(getpid()) + ".so");
    std::error_code error;
    std::filesystem::copy_file(linked.dli_fname, m_path, std::filesystem::copy_options::overwrite_existing,
                               error);
    if (error) m_failure = "the library cannot be copied";
  }
  ~LibraryCopy() {
    std::error_code error;
    if (!m_path.empty()) std::filesystem::remove(m_path, error);
  }
  LibraryCopy(const LibraryCopy&) = delete;
  LibraryCopy& operator=(const LibraryCopy&) = delete;

  /// Null when the copy is there, else what went wrong.
  const char* Failure() const { return m_failure; }
  const std::filesystem::path& Path() const { return m_path; }

 private:
  std::filesystem::path m_path;
  const char* m_failure = nullptr;
};

/// Sets an environment variable for the lifetime of the scope.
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

/// Expects `body` to answer 0 in a child process started afresh. The child's address sanitizer is told
/// that a second copy of one library is meant, which it would otherwise take for a violation of the
/// one-definition rule.
inline void ExpectSucceedsInChildWithLibraryCopy(int (*body)()) {
  const char* sanitizerOptions = std::getenv("ASAN_OPTIONS");
  const ScopedEnvironment options(
      "ASAN_OPTIONS", std::string(sanitizerOptions ? sanitizerOptions : "") + ":detect_odr_violation=0");
  const std::string style = GTEST_FLAG_GET(death_test_style);
  // The child starts the program afresh, so it sees the options set above.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::exit(body()), testing::ExitedWithCode(0), "");
  GTEST_FLAG_SET(death_test_style, style);
}

}  // namespace support
