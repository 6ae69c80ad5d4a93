#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <ktgeo/platform/kit/OdArray.h>
#include <ktgeo/platform/kit/OdError.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>
#include <ktgeo/platform/kit/OdGeVector2d.h>

namespace {

template <class T, class A>
const OdArrayBuffer& headerOf(const OdArray<T, A>& array) {
  return *(reinterpret_cast<const OdArrayBuffer*>(array.asArrayPtr()) - 1);
}

template <class Action>
OdResult codeOf(Action action) {
  try {
    action();
  } catch (const OdError& error) {
    return error.code();
  }
  return eOk;
}

// Counts live objects so that a test can see every element built by the array destroyed again.
struct Tracked {
  static inline int live = 0;
  Tracked() : value(-1) { ++live; }
  explicit Tracked(int v) : value(v) { ++live; }
  Tracked(const Tracked& other) : value(other.value) { ++live; }
  Tracked(Tracked&& other) noexcept : value(other.value) { ++live; }
  Tracked& operator=(const Tracked&) = default;
  ~Tracked() { --live; }
  bool operator==(const Tracked& other) const { return value == other.value; }
  int value;
};

TEST(KitArray, HandleLayoutAndSharedEmptyBuffer) {
  static_assert(sizeof(OdArray<int>) == sizeof(void*));
  static_assert(std::is_same_v<OdArray<OdGePoint3d>, OdArray<OdGePoint3d, OdMemoryAllocator<OdGePoint3d>>>);
  static_assert(std::is_same_v<OdArray<std::string>, OdArray<std::string, OdObjectsAllocator<std::string>>>);

  const OdArray<int> a;
  const OdArray<OdGePoint3d> b;
  EXPECT_EQ(static_cast<const void*>(a.asArrayPtr()), static_cast<const void*>(b.asArrayPtr()));
  EXPECT_EQ(&headerOf(a), odArrayEmptyBuffer());
  EXPECT_EQ(headerOf(a).growBy, -200);
  EXPECT_EQ(headerOf(a).length, 0u);

  // The header in front of element 0 holds the count, the capacity and the grow-by.
  OdArray<double> c(10, 4);
  c.append(1.5);
  c.append(2.5);
  EXPECT_EQ(headerOf(c).refCount.load(), 1);
  EXPECT_EQ(headerOf(c).growBy, 4);
  EXPECT_EQ(headerOf(c).capacity, 10u);
  EXPECT_EQ(headerOf(c).length, 2u);
  const OdArray<double> d = c;
  EXPECT_EQ(headerOf(c).refCount.load(), 2);
  // Emptying a shared array leaves the other sharer alone.
  c.removeAll();
  EXPECT_TRUE(c.isEmpty());
  EXPECT_EQ(d.length(), 2u);
  EXPECT_EQ(headerOf(d).refCount.load(), 1);
}

TEST(KitArray, CopiesShareUntilOneChanges) {
  OdArray<OdGePoint3d> original;
  for (int i = 0; i < 5; ++i)
    original.append(OdGePoint3d(100.0 * i, 0, 0));
  OdArray<OdGePoint3d> copy = original;
  EXPECT_EQ(copy.asArrayPtr(), original.asArrayPtr());
  EXPECT_TRUE(copy.isShared());

  // Reading through a const handle keeps the buffer shared.
  const OdArray<OdGePoint3d>& view = copy;
  EXPECT_EQ(view[3].x, 300.0);
  EXPECT_EQ(copy.asArrayPtr(), original.asArrayPtr());

  copy[3].x = -1.0;
  EXPECT_NE(copy.asArrayPtr(), original.asArrayPtr());
  EXPECT_EQ(original[3].x, 300.0);
  EXPECT_EQ(copy[3].x, -1.0);
  EXPECT_FALSE(original.isShared());

  // Each change detaches: append, insert, remove, reverse, setAt, iterators for writing.
  const auto changes = {
      +[](OdArray<OdGePoint3d>& a) { a.append(OdGePoint3d()); },
      +[](OdArray<OdGePoint3d>& a) { a.insertAt(0, OdGePoint3d()); },
      +[](OdArray<OdGePoint3d>& a) { a.removeAt(1); },
      +[](OdArray<OdGePoint3d>& a) { a.reverse(); },
      +[](OdArray<OdGePoint3d>& a) { a.setAt(0, OdGePoint3d(7, 7, 7)); },
      +[](OdArray<OdGePoint3d>& a) { a.begin()->y = 9.0; },
      +[](OdArray<OdGePoint3d>& a) { a.resize(2); },
      +[](OdArray<OdGePoint3d>& a) { a.setAll(OdGePoint3d(1, 1, 1)); },
  };
  for (auto change : changes) {
    OdArray<OdGePoint3d> shared = original;
    change(shared);
    EXPECT_EQ(original.length(), 5u);
    for (unsigned i = 0; i < original.length(); ++i)
      EXPECT_EQ(original[i].x, 100.0 * i);
    EXPECT_FALSE(original.isShared());
  }
}

TEST(KitArray, GrowthRule) {
  // The default grow-by of -200: a full buffer triples, starting from exactly what is needed.
  OdArray<int> tripled;
  std::vector<unsigned> capacities;
  for (int i = 0; i < 100; ++i) {
    tripled.append(i);
    if (capacities.empty() || capacities.back() != tripled.physicalLength()) {
      capacities.push_back(tripled.physicalLength());
    }
  }
  EXPECT_EQ(capacities, (std::vector<unsigned>{1, 3, 9, 27, 81, 243}));

  // Another negative grow-by: -50 grows by half the length.
  OdArray<int> half(4, -50);
  for (int i = 0; i < 5; ++i)
    half.append(i);
  EXPECT_EQ(half.physicalLength(), 6u);

  // A positive grow-by rounds the new capacity up to a multiple of it.
  OdArray<int> stepped(0, 8);
  stepped.resize(3);
  EXPECT_EQ(stepped.physicalLength(), 8u);
  stepped.resize(21);
  EXPECT_EQ(stepped.physicalLength(), 24u);
  while (stepped.length() < 5000) {
    stepped.append(0);
    ASSERT_EQ(stepped.physicalLength() % 8u, 0u);
  }

  // Explicit capacities are exact.
  stepped.setPhysicalLength(5001);
  EXPECT_EQ(stepped.physicalLength(), 5001u);
  stepped.setPhysicalLength(10);
  EXPECT_EQ(stepped.length(), 10u);
  EXPECT_EQ(stepped.physicalLength(), 10u);
}

TEST(KitArray, AppendingIsAmortisedConstant) {
  for (int growBy : {-200, -10, 1, 8}) {
    SCOPED_TRACE(growBy);
    OdArray<int> values(0, growBy);
    int reallocations = 0;
    const int* last = values.asArrayPtr();
    for (int i = 0; i < 200000; ++i) {
      values.append(i);
      if (values.asArrayPtr() != last) {
        ++reallocations;
        last = values.asArrayPtr();
      }
    }
    // Geometric growth needs a few dozen buffers for 200000 elements, not thousands.
    EXPECT_LT(reallocations, 200);
    EXPECT_EQ(values[199999], 199999);
  }
}

TEST(KitArray, BadIndexesRaise) {
  OdArray<int> a{10, 20, 30};
  EXPECT_EQ(codeOf([&] { (void)a[3]; }), eInvalidIndex);
  EXPECT_EQ(codeOf([&] { (void)static_cast<const OdArray<int>&>(a)[3]; }), eInvalidIndex);
  EXPECT_EQ(codeOf([&] { a.at(100); }), eInvalidIndex);
  EXPECT_EQ(codeOf([&] { a.setAt(3, 0); }), eInvalidIndex);
  EXPECT_EQ(codeOf([&] { a.removeAt(3); }), eInvalidIndex);
  EXPECT_EQ(codeOf([&] { a.insertAt(4, 0); }), eInvalidIndex);
  EXPECT_EQ(codeOf([&] { a.removeSubArray(1, 3); }), eInvalidIndex);
  EXPECT_EQ(codeOf([&] { a.removeSubArray(2, 1); }), eInvalidIndex);
  EXPECT_EQ(codeOf([] { OdArray<int>().first(); }), eInvalidIndex);
  EXPECT_EQ(codeOf([] { OdArray<int>().last(); }), eInvalidIndex);
  EXPECT_EQ(codeOf([] { OdArray<int>().removeLast(); }), eInvalidIndex);
  // A range insert beyond the end is degenerate input.
  const int extra[2] = {1, 2};
  EXPECT_EQ(codeOf([&] {
              OdArray<int> b{1, 2, 3};
              b.insert(b.begin() + 2, extra, extra + 2);
              b.insert(b.end() + 1, extra, extra + 2);
            }),
            eDegenerateInput);

  // The exception is OdError_InvalidIndex, and nothing changed.
  EXPECT_THROW(a[5], OdError_InvalidIndex);
  EXPECT_EQ(a.length(), 3u);
  EXPECT_EQ(a[0] + a[1] + a[2], 60);

  // Appending at the length is no error.
  a.insertAt(3, 40);
  EXPECT_EQ(a.last(), 40);
}

TEST(KitArray, AppendingItsOwnElementsSurvivesReallocation) {
  OdArray<std::string> words;
  words.append(std::string(100, 'a'));
  for (int i = 0; i < 200; ++i)
    words.append(words[static_cast<unsigned>(i)]);
  for (const std::string& word : words)
    ASSERT_EQ(word, std::string(100, 'a'));
  words.insertAt(0, words.last());
  EXPECT_EQ(words.length(), 202u);

  OdArray<int> numbers{1, 2, 3};
  numbers.append(numbers);
  numbers.append(numbers);
  EXPECT_EQ(numbers, (OdArray<int>{1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3}));
  numbers.insert(numbers.begin() + 1, numbers.begin() + 9, numbers.end());
  EXPECT_EQ(numbers.length(), 15u);
  EXPECT_EQ(numbers[1], 1);
  EXPECT_EQ(numbers[3], 3);
  EXPECT_EQ(numbers[4], 2);
}

TEST(KitArray, ObjectElementsAreBuiltAndDestroyedInPairs) {
  ASSERT_EQ(Tracked::live, 0);
  {
    OdArray<Tracked> a;
    for (int i = 0; i < 50; ++i)
      a.append(Tracked(i));
    OdArray<Tracked> b = a;
    b.removeAt(10);
    b.insertAt(5, Tracked(-5));
    b.resize(60);
    b.removeSubArray(0, 2);
    b.reverse();
    a.setPhysicalLength(20);
    EXPECT_EQ(a.length(), 20u);
    EXPECT_EQ(b.length(), 57u);
    EXPECT_EQ(b[0].value, -1);
    EXPECT_EQ(Tracked::live, 20 + 57);
    a.removeAll();
    EXPECT_EQ(Tracked::live, 57);
  }
  EXPECT_EQ(Tracked::live, 0);
}

// Random edits, checked against a vector after every step, over arrays that share buffers.
template <class T, class MakeValue>
void checkAgainstVector(MakeValue makeValue) {
  std::mt19937 random(4242);
  OdArray<T> arrays[3];
  std::vector<T> models[3];
  for (int step = 0; step < 4000; ++step) {
    const int which = static_cast<int>(random() % 3);
    OdArray<T>& array = arrays[which];
    std::vector<T>& model = models[which];
    const unsigned size = static_cast<unsigned>(model.size());
    const unsigned where = size == 0 ? 0 : static_cast<unsigned>(random() % size);
    const T value = makeValue(step);
    switch (random() % 9) {
      case 0:
      case 1:
        array.append(value);
        model.push_back(value);
        break;
      case 2:
        array.insertAt(where, value);
        model.insert(model.begin() + where, value);
        break;
      case 3:
        if (size > 0) {
          array.removeAt(where);
          model.erase(model.begin() + where);
        }
        break;
      case 4: {
        const unsigned length = static_cast<unsigned>(random() % 40);
        array.resize(length, value);
        model.resize(length, value);
        break;
      }
      case 5: {
        const int other = static_cast<int>(random() % 3);
        arrays[which] = arrays[other];
        models[which] = models[other];
        break;
      }
      case 6:
        if (size > 0) {
          array[where] = value;
          model[where] = value;
        }
        break;
      case 7:
        if (size > 1) {
          const unsigned last = where + static_cast<unsigned>(random() % (size - where));
          array.removeSubArray(where, last);
          model.erase(model.begin() + where, model.begin() + last + 1);
        }
        break;
      default:
        array.reverse();
        std::reverse(model.begin(), model.end());
        break;
    }
    for (int k = 0; k < 3; ++k) {
      ASSERT_EQ(arrays[k].length(), models[k].size()) << "step " << step;
      for (unsigned i = 0; i < arrays[k].length(); ++i)
        ASSERT_TRUE(arrays[k][i] == models[k][i]) << "step " << step;
    }
  }
}

TEST(KitArray, BehavesLikeAVectorUnderRandomEdits) {
  checkAgainstVector<int>([](int step) { return step; });
  checkAgainstVector<std::string>(
      [](int step) { return std::string(static_cast<size_t>(step % 37), 'x') + std::to_string(step); });
  checkAgainstVector<OdGeVector2d>([](int step) { return OdGeVector2d(step, -step); });
}

TEST(KitArray, SearchAndIteration) {
  OdArray<int> a{5, 3, 8, 3};
  unsigned index = 0;
  EXPECT_TRUE(a.find(3, index));
  EXPECT_EQ(index, 1u);
  EXPECT_TRUE(a.find(3, index, 2));
  EXPECT_EQ(index, 3u);
  EXPECT_FALSE(a.contains(4));
  EXPECT_TRUE(a.remove(8));
  EXPECT_FALSE(a.remove(8));
  std::sort(a.begin(), a.end());
  EXPECT_EQ(a, (OdArray<int>{3, 3, 5}));
  int sum = 0;
  for (int value : static_cast<const OdArray<int>&>(a))
    sum += value;
  EXPECT_EQ(sum, 11);
  EXPECT_EQ(*a.erase(a.begin()), 3);
  EXPECT_EQ(a.length(), 2u);
}

}  // namespace
