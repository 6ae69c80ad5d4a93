/*
 * Checks memory registration and scoped timers by installing an observer for a limited scope,
 * running some work and then comparing what the observer recorded. Registrations are tallied per
 * address, so a missing or doubled removal shows up as a count other than 0. Timer reports are
 * copied into a vector that outlives the timers. A recorder is declared before the scope object
 * that installs it, so it is still alive when that scope ends.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <ktgeo/platform/base/CKTMemoryManager.h>
#include <ktgeo/platform/base/CTiming.h>
#include <ktgeo/platform/base/Owned.h>
#include <ktgeo/platform/frame/CString.h>

namespace {

constexpr char kUnit[] = "Test\\BaseMemoryTest";

// Counts registrations per pointer: a balanced run leaves every count at 0.
class BalanceObserver : public CKTMemoryObserver {
 public:
  void OnAddMemoryInfo(const void* pointer, const char* unit, int line) override {
    ++added;
    balance[pointer] += 1;
    lastUnit = unit;
    lastLine = line;
  }
  void OnRemoveMemoryInfo(const void* pointer, const char* unit, int) override {
    ++removed;
    balance[pointer] -= 1;
    lastUnit = unit;
  }
  // A count below 0, from a removal without an addition, fails here as well. With nothing recorded
  // the answer is true, so the tests also check the added and removed totals.
  bool Balanced() const {
    for (const auto& [pointer, count] : balance) {
      if (count != 0) return false;
    }
    return true;
  }
  int added = 0;
  int removed = 0;
  std::string lastUnit;
  int lastLine = 0;
  // Entries stay after their count returns to 0, so an address that the heap hands out again
  // continues its old count.
  std::map<const void*, int> balance;
};

struct Base {
  // Must be virtual, because the first test destroys a Derived through an Owned<Base>.
  virtual ~Base() { ++destroyed; }
  // Static, so the count carries over between tests and has to be reset before it is used.
  static inline int destroyed = 0;
};
struct Derived : Base {
  explicit Derived(int v) : value(v) {}
  int value;
};

TEST(BaseMemory, OwnedRegistersOnCreationAndUnregistersOnDestruction) {
  BalanceObserver observer;
  CKTMemoryObserverScope scope(&observer);
  Base::destroyed = 0;
  {
    // The expected number is derived from this line, so the MakeOwned call must stay directly
    // below it; even a comment in between would make the lastLine check fail.
    const int line = __LINE__ + 1;
    Owned<Derived> piece = MakeOwned<Derived>(kUnit, 42);
    EXPECT_EQ(observer.added, 1);
    EXPECT_EQ(observer.lastUnit, kUnit);
    EXPECT_EQ(observer.lastLine, line);
    EXPECT_EQ(piece->value, 42);
    Owned<Base> base = std::move(piece);  // the owner of a derived object becomes an owner of its base
    EXPECT_FALSE(piece);
    EXPECT_TRUE(base);
    // The move hands over the existing registration; the one removal follows when base leaves the
    // block.
    EXPECT_EQ(observer.removed, 0);
  }
  EXPECT_EQ(observer.removed, 1);
  EXPECT_EQ(Base::destroyed, 1);
  EXPECT_TRUE(observer.Balanced());
}

TEST(BaseMemory, ReleasedObjectsStayRegisteredUntilTheirNewOwnerDeletesThem) {
  BalanceObserver observer;
  CKTMemoryObserverScope scope(&observer);
  // release() gives up the pointer but not the registration, so this address keeps a count of 1
  // until DeleteRegistered runs.
  Derived* handedOver = MakeOwned<Derived>(kUnit, 1).release();
  EXPECT_EQ(observer.added, 1);
  EXPECT_EQ(observer.removed, 0);
  EXPECT_FALSE(observer.Balanced());
  DeleteRegistered(handedOver, kUnit);
  EXPECT_TRUE(observer.Balanced());

  // Adopting an object that is already registered, then resetting and reassigning.
  Owned<Derived> adopted(CKTMemoryManager::Instance()->AddMemoryInfo(new Derived(2), kUnit, __LINE__), kUnit);
  Owned<Derived> other = MakeOwned<Derived>(kUnit, 3);
  // The object holding 2 has to be destroyed and unregistered by this assignment; otherwise its
  // count would stay at 1 and the last Balanced() would fail.
  adopted = std::move(other);
  EXPECT_EQ(adopted->value, 3);
  adopted.reset();
  EXPECT_FALSE(adopted);
  EXPECT_TRUE(observer.Balanced());
}

TEST(BaseMemory, ManagerAcceptsNullAndUnknownPointersAndRestoresObservers) {
  CKTMemoryManager* manager = CKTMemoryManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager, CKTMemoryManager::Instance());
  int local = 0;
  int* same = manager->AddMemoryInfo(&local, kUnit, 1);
  EXPECT_EQ(same, &local);
  manager->RemoveMemoryInfo(nullptr, kUnit, 2);
  const double neverRegistered = 0;
  manager->RemoveMemoryInfo(&neverRegistered, kUnit, 3);
  DeleteRegistered(static_cast<Derived*>(nullptr), kUnit);

  // Read instead of assumed to be null, so the restore check holds whichever observer was active.
  CKTMemoryObserver* before = manager->GetObserver();
  BalanceObserver outer, inner;
  {
    CKTMemoryObserverScope outerScope(&outer);
    {
      CKTMemoryObserverScope innerScope(&inner);
      manager->AddMemoryInfo(&local, kUnit, 4);
    }
    EXPECT_EQ(manager->GetObserver(), &outer);
    // The address was added under inner and is removed under outer. An observer sees only what
    // happens while it is installed, hence one addition for inner and one removal for outer.
    manager->RemoveMemoryInfo(&local, kUnit, 5);
  }
  EXPECT_EQ(manager->GetObserver(), before);
  EXPECT_EQ(inner.added, 1);
  EXPECT_EQ(inner.removed, 0);
  EXPECT_EQ(outer.added, 0);
  EXPECT_EQ(outer.removed, 1);
}

struct Timed {
  std::string name;
  std::wstring group;
  double seconds;
  bool reportNow;
};

class TimingRecorder : public CTimingObserver {
 public:
  void OnTiming(const CTimingLabel& name, const CTimingLabel& group, double seconds,
                bool reportNow) override {
    // A std::string or std::wstring must not be built from a null pointer, so a missing form of a
    // label is recorded as empty text.
    timings.push_back(
        {name.Narrow() ? name.Narrow() : "", group.Wide() ? group.Wide() : L"", seconds, reportNow});
  }
  std::vector<Timed> timings;
};

TEST(BaseMemory, TimersReportTheirScopeToTheObserver) {
  TimingRecorder recorder;
  {
    // Of the four timers only two may arrive: one is disabled and one runs after this scope has
    // ended.
    CTimingObserverScope scope(&recorder);
    const CString group(L"全局统计");
    { CTiming timer("KtPoly::RemoveVertexNotNeed", true, group, false); }
    { CTiming disabled("Disabled", false, "Group", false); }
    { CTiming shown("Shown", true, L"Group", true); }
  }
  { CTiming unobserved("Unobserved", true, "Group", false); }
  ASSERT_EQ(recorder.timings.size(), 2u);
  EXPECT_EQ(recorder.timings[0].name, "KtPoly::RemoveVertexNotNeed");
  EXPECT_EQ(recorder.timings[0].group, L"全局统计");
  EXPECT_GE(recorder.timings[0].seconds, 0.0);
  EXPECT_FALSE(recorder.timings[0].reportNow);
  EXPECT_EQ(recorder.timings[1].name, "Shown");
  EXPECT_TRUE(recorder.timings[1].reportNow);
  EXPECT_EQ(CTiming::GetObserver(), nullptr);
}

}  // namespace
