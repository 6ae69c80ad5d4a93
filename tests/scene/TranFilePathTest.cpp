#include <gtest/gtest.h>

#include <dlfcn.h>

#include <ktgeo/scene/CTranFilePathOpr.h>

#include <support/LibraryCopy.h>

#include "LiveRegistrations.h"

namespace {

using support::ChildFail;

// The process-wide translator set to the roots of the examples, released again at the end.
class Translator : public testing::Test {
 protected:
  void SetUp() override { Set(L"D:\\User", L"C:\\Sys"); }
  void TearDown() override { CTranFilePathOpr::Release(); }

  static void Set(const wchar_t* userRoot, const wchar_t* systemRoot) {
    CTranFilePathOpr::Instance()->SetPathInfo(userRoot, systemRoot);
  }
  static CString ToShort(const CString& path, int expectedResult = 1) {
    CString out = L"stale";
    EXPECT_EQ(CTranFilePathOpr::Instance()->TranFullPath2SimPath(path, out), expectedResult) << path.str();
    return out;
  }
  static CString ToFull(const CString& shortForm, int expectedResult = 1) {
    CString out = L"stale";
    EXPECT_EQ(CTranFilePathOpr::Instance()->TranSimPath2FullPath(shortForm, out), expectedResult)
        << shortForm.str();
    return out;
  }
};

struct PathCase {
  const wchar_t* full;
  const wchar_t* shortForm;
};

TEST_F(Translator, PathsBelowARootRoundTrip) {
  const PathCase cases[] = {
      {L"C:\\Sys\\a.txt", L"1|\\a.txt"},
      {L"D:\\User\\b.txt", L"0|\\b.txt"},
      {L"c:\\sys\\A.TXT", L"1|\\A.TXT"},
      {L"D:\\User/x/y.png", L"0|/x/y.png"},
      {L"C:\\Sys\\Tex\\..\\a.png", L"1|\\Tex\\..\\a.png"},
      {L"C:\\Sys", L"1|"},
      {L"", L""},
  };
  for (const auto& [full, shortForm] : cases) {
    SCOPED_TRACE(testing::Message() << CString(full).str());
    EXPECT_EQ(ToShort(full), shortForm);
    // The root comes back as set, so only the case of the root may differ.
    EXPECT_EQ(ToFull(shortForm).CompareNoCase(full), 0);
  }
  // Any flag but "0" names the system root.
  EXPECT_EQ(ToFull(L"7|\\a.txt"), L"C:\\Sys\\a.txt");
  EXPECT_EQ(ToFull(L"|\\a.txt"), L"C:\\Sys\\a.txt");
}

TEST_F(Translator, PathsOutsideTheRootsAreRefusedUnchanged) {
  const wchar_t* refused[] = {
      L"E:\\C:\\Sys\\x",       // the root occurs, but not at the start
      L"C:\\System\\a.txt",    // the root's name goes on without a separator
      L"F:\\other.txt",        // below neither root
      L"D:\\Use",              // shorter than the root
      L"C:\\Sys\\a|b.txt",     // would not read back
      L"C:\\Sys\\..\\secret",  // leaves the root
      L"D:\\User/x/../../y",   // leaves the root through both separators
  };
  for (const wchar_t* path : refused)
    EXPECT_EQ(ToShort(path, 0), path);
}

TEST_F(Translator, StoredPathsThatLeaveTheirRootAreRefusedUnchanged) {
  const wchar_t* refused[] = {
      L"\\a.txt",           // no flag
      L"0|a|b",             // two separators
      L"1|\\..\\x",         // climbs above the system root
      L"0|/../x",           // the other separator
      L"1|\\a\\..\\..\\x",  // climbs after a descent
      L"1|..",              //
      L"1|abc",             // would continue the root's own name
  };
  for (const wchar_t* shortForm : refused)
    EXPECT_EQ(ToFull(shortForm, 0), shortForm);
}

TEST_F(Translator, RootsThatEndInASeparatorOrAreEmpty) {
  Set(L"D:\\User\\", L"C:\\Sys\\");
  EXPECT_EQ(ToShort(L"C:\\Sys\\a.txt"), L"1|a.txt");
  EXPECT_EQ(ToFull(L"1|a.txt"), L"C:\\Sys\\a.txt");
  EXPECT_EQ(ToFull(L"0|b\\c.txt"), L"D:\\User\\b\\c.txt");

  // An empty system root holds every path.
  Set(L"D:\\User", L"");
  EXPECT_EQ(ToShort(L"D:\\User\\b.txt"), L"1|D:\\User\\b.txt");
  EXPECT_EQ(ToFull(L"1|X:\\any"), L"X:\\any");
}

TEST(TranFilePathOpr, OneTranslatorUntilReleased) {
  CTranFilePathOpr::Release();
  LiveRegistrations live;
  CTranFilePathOpr* first = CTranFilePathOpr::Instance();
  EXPECT_EQ(CTranFilePathOpr::Instance(), first);
  first->SetPathInfo(L"U:", L"S:");
  EXPECT_EQ(live.Count(), 1);
  CTranFilePathOpr::Release();
  CTranFilePathOpr::Release();
  EXPECT_EQ(live.Count(), 0);

  // A fresh translator starts with empty roots, which hold every path.
  CString out;
  EXPECT_EQ(CTranFilePathOpr::Instance()->TranFullPath2SimPath(L"S:\\x", out), 1);
  EXPECT_EQ(out, L"1|S:\\x");
  CTranFilePathOpr::Release();
  EXPECT_EQ(live.Count(), 0);
}

// Loads a copy of the built library, sets up and uses its path translator, and unloads it. The copy's
// memory bookkeeping reaches the manager of the library already loaded, which counts what is still
// registered: the unload must have released the translator. Answers 0 when everything held.
int UseTranslatorOfACopy() {
  CTranFilePathOpr::Release();
  const support::LibraryCopy copy(reinterpret_cast<const void*>(&CTranFilePathOpr::Release),
                                  "ktgeo-translator-test-");
  if (copy.Failure() != nullptr) return ChildFail(copy.Failure());

  int verdict = 0;
  {
    LiveRegistrations live;
    if (void* handle = dlopen(copy.Path().c_str(), RTLD_NOW | RTLD_LOCAL)) {
      using InstanceFunction = CTranFilePathOpr* (*)();
      using SetFunction = void (*)(CTranFilePathOpr*, const CString&, const CString&);
      using ShortFunction = int (*)(CTranFilePathOpr*, const CString&, CString&);
      auto instance = reinterpret_cast<InstanceFunction>(dlsym(handle, "_ZN16CTranFilePathOpr8InstanceEv"));
      auto set =
          reinterpret_cast<SetFunction>(dlsym(handle, "_ZN16CTranFilePathOpr11SetPathInfoERK7CStringS2_"));
      auto toShort = reinterpret_cast<ShortFunction>(
          dlsym(handle, "_ZN16CTranFilePathOpr20TranFullPath2SimPathERK7CStringRS0_"));
      CString out;
      if (instance == nullptr || set == nullptr || toShort == nullptr) {
        verdict = ChildFail("the copy does not export the translator");
      } else {
        set(instance(), L"D:\\User", L"C:\\Sys");
        if (toShort(instance(), L"C:\\Sys\\a.txt", out) != 1 || out != L"1|\\a.txt") {
          verdict = ChildFail("the copy's translator answered wrongly");
        } else if (live.Count() != 1) {
          verdict = ChildFail("the copy's translator was not registered once");
        }
      }
      if (dlclose(handle) != 0) verdict = ChildFail("the copy was not unloaded");
    } else {
      verdict = ChildFail(dlerror());
    }
    if (verdict == 0 && live.Count() != 0) verdict = ChildFail("the unload left the translator behind");
  }
  return verdict;
}

// In a child process of its own, whose sanitizer is told that the second copy is meant.
TEST(TranFilePathOpr, UnloadingTheLibraryReleasesTheTranslator) {
  support::ExpectSucceedsInChildWithLibraryCopy(UseTranslatorOfACopy);
}

}  // namespace
