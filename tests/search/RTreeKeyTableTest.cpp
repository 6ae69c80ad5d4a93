#include <ktgeo/search/detail/KeyTable.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <vector>

namespace {

using ktgeo::detail::KeyTable;

// Keys that look like heap addresses: many share their low bits and some collide in the table.
std::uint64_t KeyOf(int n) {
  return 0x7f0000000000ull + static_cast<std::uint64_t>(n) * 48u;
}

RTreeNode* EntryOf(int n) {
  return reinterpret_cast<RTreeNode*>(static_cast<std::uintptr_t>(0x1000 + 16 * n));
}

// Random additions, re-additions and removals against std::map: every key stays findable after the
// removals that shift later keys of its run, and the key order of the table is the map's.
TEST(RTreeKeyTable, AgreesWithOrderedMap) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> pick(0, 3000);
  KeyTable table;
  std::map<std::uint64_t, RTreeNode*> expected;
  for (int step = 0; step < 40000; ++step) {
    const int n = pick(random);
    const std::uint64_t key = KeyOf(n);
    if (random() % 3 != 0) {
      KeyTable::Slot* existing = nullptr;
      const bool added = table.TryAdd(key, EntryOf(n), existing);
      const bool expectedAdded = expected.emplace(key, EntryOf(n)).second;
      ASSERT_EQ(added, expectedAdded);
      if (!added) {
        ASSERT_EQ(existing->entry, expected[key]);
      }
    } else {
      KeyTable::Slot* slot = table.Find(key);
      const auto it = expected.find(key);
      ASSERT_EQ(slot != nullptr, it != expected.end());
      if (slot != nullptr) {
        table.Erase(slot);
        expected.erase(it);
      }
    }
    if (step % 5000 == 0) {
      for (int probe = 0; probe <= 3000; ++probe) {
        const auto it = expected.find(KeyOf(probe));
        KeyTable::Slot* slot = table.Find(KeyOf(probe));
        ASSERT_EQ(slot != nullptr, it != expected.end()) << probe;
        if (slot != nullptr) {
          ASSERT_EQ(slot->entry, it->second);
        }
      }
    }
  }
  const std::vector<KeyTable::Slot> ordered = table.InKeyOrder();
  ASSERT_EQ(ordered.size(), expected.size());
  auto it = expected.begin();
  for (const KeyTable::Slot& slot : ordered) {
    EXPECT_EQ(slot.key, it->first);
    EXPECT_EQ(slot.entry, it->second);
    ++it;
  }
  table.Clear();
  EXPECT_EQ(table.Find(KeyOf(1)), nullptr);
  EXPECT_TRUE(table.InKeyOrder().empty());
}

}  // namespace
