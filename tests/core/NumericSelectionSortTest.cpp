/*
 * Compares the order computed by the library with that of a textbook selection sort, including
 * ties and NaN keys. The order is a list of original indices, which ApplyOrder then uses to
 * rearrange other data.
 */
#include <ktgeo/core/numeric/detail/SelectionSort.h>

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <utility>
#include <vector>

namespace {

// The sort whose order is reproduced, as it stands.
std::vector<int> PlainSelectionSort(std::vector<double> keys) {
  std::vector<int> order(keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i)
    order[i] = static_cast<int>(i);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    std::size_t m = i;
    for (std::size_t j = i + 1; j < keys.size(); ++j) {
      // Strictly less, so the first of several equal minima wins. A NaN in place i compares false
      // with everything and stays there.
      if (keys[j] < keys[m]) m = j;
    }
    std::swap(keys[i], keys[m]);
    std::swap(order[i], order[m]);
  }
  return order;
}

TEST(NumericSelectionSort, OrderMatchesThePlainSortWithTiesAndNaN) {
  std::mt19937 rng(99);
  for (int n : {0, 1, 2, 5, 31, 32, 33, 100, 257, 1000}) {
    for (int distinct : {1, 3, 20, 1000}) {
      std::uniform_int_distribution<int> value(0, distinct - 1);
      std::uniform_int_distribution<int> rare(0, 30);
      std::vector<double> keys;
      for (int i = 0; i < n; ++i) {
        const int r = rare(rng);
        // About one key in 31 is NaN and as many are -0.0, which ties with 0.
        keys.push_back(r == 0 ? std::nan("") : r == 1 ? -0.0 : value(rng) * 0.5);
      }
      ASSERT_EQ(ktgeo::detail::SelectionSortOrder(keys), PlainSelectionSort(keys))
          << "n " << n << ", distinct " << distinct;
    }
  }
}

TEST(NumericSelectionSort, TiesDoNotKeepTheirOrder) {
  // The swap of 0 into place 0 carries the first 1 behind the second.
  const std::vector<double> keys{1, 1, 0};
  // After the first swap the keys are 0, 1, 1 and the order is 2, 1, 0; nothing smaller follows,
  // so it stays.
  EXPECT_EQ(ktgeo::detail::SelectionSortOrder(keys), (std::vector<int>{2, 1, 0}));
  std::vector<char> items{'a', 'b', 'c'};
  ktgeo::detail::ApplyOrder(ktgeo::detail::SelectionSortOrder(keys), items);
  EXPECT_EQ(items, (std::vector<char>{'c', 'b', 'a'}));
}

}  // namespace
