/*
 * Compares the array and map classes with standard containers or written-out results after the
 * same edits. Much of it concerns arguments that refer into the container being changed, because
 * growing or shifting the storage can invalidate them before they are copied. Other tests cover
 * index limits, zero filling, deep copies and the balance of constructions and destructions. The
 * last test checks that the pointer map iterates in order of addition.
 */
#include <map>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <ktgeo/platform/frame/AfxExceptions.h>
#include <ktgeo/platform/frame/CArray.h>
#include <ktgeo/platform/frame/CMapPtrToPtr.h>
#include <ktgeo/platform/frame/CStringArray.h>
#include <ktgeo/platform/frame/CUIntArray.h>

namespace {

// Long enough to live on the heap, so that a copy from a dangling element is caught by the sanitizer.
std::string Text(int i) {
  return "element number " + std::to_string(i) + " with a heap-sized tail";
}

using TextArray = CArray<std::string, std::string&>;

std::vector<std::string> Contents(const TextArray& array) {
  return {array.begin(), array.end()};
}

TextArray MakeArray(int count) {
  TextArray array;
  for (int i = 0; i < count; ++i)
    array.Add(Text(i));
  return array;
}

// Counts live objects, so that every construction is seen to be matched by one destruction.
struct Counted {
  static inline int live = 0;
  // The default of 0 matches the value the random test gives its model when SetSize grows the
  // array.
  int value = 0;
  Counted() { ++live; }
  Counted(int v) : value(v) { ++live; }
  // Declaring a copy constructor suppresses the implicit move constructor, so an element that is
  // moved while the storage grows is counted as a copy too.
  Counted(const Counted& other) : value(other.value) { ++live; }
  // Assignment leaves the count alone, since both objects already exist.
  Counted& operator=(const Counted&) = default;
  ~Counted() { --live; }
};

TEST(FrameArray, AddTakesTemporariesConstValuesAndOwnElements) {
  TextArray array;
  std::string value = Text(0);
  const std::string constant = Text(1);
  EXPECT_EQ(array.Add(value), 0);
  EXPECT_EQ(array.Add(constant), 1);
  EXPECT_EQ(array.Add(Text(2)), 2);
  // Each Add of an element of the array itself; many of them happen while the storage grows.
  for (int i = 3; i < 200; ++i)
    array.Add(array[i - 3]);
  ASSERT_EQ(array.GetSize(), 200);
  // Element 3 copies element 0, element 4 copies element 1 and so on, so the first three texts
  // repeat with a period of 3.
  for (int i = 0; i < 200; ++i)
    EXPECT_EQ(array[i], Text(i % 3)) << i;
  // Add takes a non-const reference, yet the caller's string must stay unchanged.
  EXPECT_EQ(value, Text(0));
}

TEST(FrameArray, AppendingIsAmortisedConstant) {
  CArray<int, int> array;
  int moves = 0;
  const int* storage = nullptr;
  for (int i = 0; i < 100000; ++i) {
    array.Add(i);
    // A changed address means that the storage was reallocated. Doubling needs about 17 steps to
    // hold 100000 elements, while growing by a fixed small amount would need thousands, so the
    // limit of 40 leaves room for smaller factors.
    if (array.GetData() != storage) {
      storage = array.GetData();
      ++moves;
    }
  }
  EXPECT_LE(moves, 40);
  EXPECT_EQ(array[99999], 99999);
}

TEST(FrameArray, InsertAtMatchesAVector) {
  struct Row {
    int size;
    int index;
    int count;
  };
  // Covers an empty array, the front, the middle and the end, an index past the end, and a gap far
  // larger than the existing content.
  const Row rows[] = {{0, 0, 1}, {5, 0, 2}, {5, 2, 1}, {5, 5, 3}, {5, 8, 2}, {1, 0, 40}, {30, 17, 5}};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.size << " " << row.index << " " << row.count);
    TextArray array = MakeArray(row.size);
    std::vector<std::string> expected = Contents(array);
    // vector::insert needs a position inside the vector, so the gap is filled first. For size 5
    // and index 8, elements 5 to 7 are empty strings and the two new ones follow, giving 10.
    if (row.index > row.size) expected.resize(static_cast<std::size_t>(row.index));
    expected.insert(expected.begin() + row.index, static_cast<std::size_t>(row.count), "new");
    array.InsertAt(row.index, "new", row.count);
    EXPECT_EQ(Contents(array), expected);
  }

  TextArray own = MakeArray(4);
  std::vector<std::string> expected = Contents(own);
  expected.insert(expected.begin(), 6, Text(2));
  // The inserted value lives in the array itself and is shifted or reallocated by this very call,
  // so it has to survive until the last of the 6 copies is made.
  own.InsertAt(0, own[2], 6);
  EXPECT_EQ(Contents(own), expected);

  TextArray doubled = MakeArray(3);
  // The source is the array as it was before the call: its three elements go between the old first
  // and second ones.
  doubled.InsertAt(1, &doubled);
  EXPECT_EQ(Contents(doubled),
            (std::vector<std::string>{Text(0), Text(0), Text(1), Text(2), Text(1), Text(2)}));

  EXPECT_THROW(own.InsertAt(-1, "x"), CInvalidArgException);
  EXPECT_THROW(own.InsertAt(0, "x", -1), CInvalidArgException);
  EXPECT_THROW(own.InsertAt(0, static_cast<const TextArray*>(nullptr)), CInvalidArgException);
}

TEST(FrameArray, RemoveAtAcceptsExactlyTheRangesInside) {
  // Runs through the valid pairs, including index 6 with count 0, which removes nothing and is
  // still accepted.
  for (int index = 0; index <= 6; ++index) {
    for (int count = 0; index + count <= 6; ++count) {
      TextArray array = MakeArray(6);
      std::vector<std::string> expected = Contents(array);
      expected.erase(expected.begin() + index, expected.begin() + index + count);
      array.RemoveAt(index, count);
      EXPECT_EQ(Contents(array), expected) << index << " " << count;
    }
  }
  TextArray array = MakeArray(6);
  // A count of 0 does not excuse a bad index: 7 is refused, although 6 with 0 is allowed.
  const std::pair<int, int> outside[] = {{-1, 1}, {0, -1}, {6, 1}, {1, 6}, {0, 7}, {7, 0}};
  for (const auto& [index, count] : outside) {
    EXPECT_THROW(array.RemoveAt(index, count), CInvalidArgException) << index << " " << count;
  }
  // The refused calls must not have removed anything before throwing.
  EXPECT_EQ(Contents(array), Contents(MakeArray(6)));
}

TEST(FrameArray, SetSizeGrowsWithZeroesAndShrinks) {
  CArray<int, int> numbers;
  numbers.Add(5);
  numbers.SetSize(4);
  EXPECT_EQ(std::vector<int>(numbers.begin(), numbers.end()), (std::vector<int>{5, 0, 0, 0}));
  // The second argument must not affect the resulting size or content.
  numbers.SetSize(1, 16);
  EXPECT_EQ(numbers.GetSize(), 1);
  EXPECT_EQ(numbers[0], 5);
  numbers.SetSize(0);
  EXPECT_TRUE(numbers.IsEmpty());
  // Size 0 also gives up the storage, so there is no data pointer left.
  EXPECT_EQ(numbers.GetData(), nullptr);
  EXPECT_THROW(numbers.SetSize(-1), CInvalidArgException);

  CArray<int*> pointers;
  pointers.SetSize(3);
  for (int* p : pointers)
    EXPECT_EQ(p, nullptr);

  CArray<int, int> grown;
  // Writing past the end grows the array to index + 1 elements and fills the gap with 0.
  grown.SetAtGrow(3, 9);
  EXPECT_EQ(std::vector<int>(grown.begin(), grown.end()), (std::vector<int>{0, 0, 0, 9}));
  // The index equals the size, so the array grows while the argument refers to one of its own
  // elements.
  grown.SetAtGrow(4, grown[3]);
  EXPECT_EQ(grown[4], 9);
  EXPECT_THROW(grown.SetAtGrow(-1, 1), CInvalidArgException);
}

TEST(FrameArray, CopyAppendAndAssignmentAreDeep) {
  TextArray source = MakeArray(3);
  TextArray copy;
  copy.Add("old");
  copy.Copy(source);
  // Changing the source after the copy would show through if the strings were shared.
  source[0] = "changed";
  EXPECT_EQ(Contents(copy), Contents(MakeArray(3)));
  copy.Copy(copy);
  EXPECT_EQ(copy.GetSize(), 3);

  // Append returns the index of the first element added, which is the old size.
  EXPECT_EQ(copy.Append(source), 3);
  EXPECT_EQ(copy.GetSize(), 6);
  EXPECT_EQ(copy[3], "changed");
  // Appending an array to itself is refused, although Copy onto itself is accepted and InsertAt
  // takes the array as its own source.
  EXPECT_THROW(copy.Append(copy), CInvalidArgException);

  TextArray constructed(copy);
  TextArray assigned;
  assigned = copy;
  TextArray& alias = assigned;
  assigned = alias;
  EXPECT_EQ(Contents(constructed), Contents(copy));
  EXPECT_EQ(Contents(assigned), Contents(copy));
  TextArray moved(std::move(constructed));
  EXPECT_EQ(Contents(moved), Contents(copy));
  EXPECT_TRUE(constructed.IsEmpty());
}

TEST(FrameArray, IndexOutsideRaisesInvalidArgument) {
  TextArray array = MakeArray(2);
  // The const reference selects the const overload of operator[], which needs the same check.
  const TextArray& constant = array;
  for (const INT_PTR index : {INT_PTR{-1}, INT_PTR{2}, INT_PTR{1000}}) {
    EXPECT_THROW(array[index], CInvalidArgException);
    EXPECT_THROW(constant[index], CInvalidArgException);
    EXPECT_THROW(array.GetAt(index), CInvalidArgException);
    EXPECT_THROW(array.ElementAt(index), CInvalidArgException);
    EXPECT_THROW(array.SetAt(index, "x"), CInvalidArgException);
  }
  EXPECT_THROW(TextArray().GetAt(0), CInvalidArgException);
}

TEST(FrameArray, RandomEditsMatchAVectorAndBalanceLifetimes) {
  {
    // The fixed seed repeats the same sequence of edits, so a failure can be reproduced.
    std::mt19937 random(20240611);
    CArray<Counted, Counted&> array;
    // Holds plain ints, so that Counted::live reflects the array's elements alone.
    std::vector<int> model;
    for (int step = 0; step < 3000; ++step) {
      const int size = static_cast<int>(model.size());
      const int value = static_cast<int>(random() % 1000);
      // Two of the seven outcomes append, so the array does not stay empty for long.
      switch (random() % 7) {
        case 0:
        case 1:
          array.Add(Counted(value));
          model.push_back(value);
          break;
        case 2: {
          // size + 1 lets the insertion also happen directly at the end, and keeps the modulus
          // above 0 when the array is empty.
          const int index = static_cast<int>(random() % static_cast<unsigned>(size + 1));
          const int count = 1 + static_cast<int>(random() % 3);
          array.InsertAt(index, Counted(value), count);
          model.insert(model.begin() + index, static_cast<std::size_t>(count), value);
          break;
        }
        case 3:
          if (size > 0) {
            const int index = static_cast<int>(random() % static_cast<unsigned>(size));
            // Ranges from 0 up to the whole rest: for size 10 and index 7 the count is 0 to 3.
            const int count = static_cast<int>(random() % static_cast<unsigned>(size - index + 1));
            array.RemoveAt(index, count);
            model.erase(model.begin() + index, model.begin() + index + count);
          }
          break;
        case 4:
          if (size > 0) {
            const int index = static_cast<int>(random() % static_cast<unsigned>(size));
            array.Add(array[index]);
            model.push_back(model[static_cast<std::size_t>(index)]);
          }
          break;
        case 5: {
          const int newSize = static_cast<int>(random() % 40);
          array.SetSize(newSize);
          model.resize(static_cast<std::size_t>(newSize), 0);
          break;
        }
        default:
          if (size > 0) {
            const int index = static_cast<int>(random() % static_cast<unsigned>(size));
            array.SetAt(index, Counted(value));
            model[static_cast<std::size_t>(index)] = value;
          }
      }
      ASSERT_EQ(array.GetSize(), static_cast<INT_PTR>(model.size()));
      // Checked after each step, when the temporaries are gone, so a leaked or doubly destroyed
      // element is tied to the edit that caused it.
      ASSERT_EQ(Counted::live, array.GetSize());
      for (std::size_t i = 0; i < model.size(); ++i)
        ASSERT_EQ(array[static_cast<INT_PTR>(i)].value, model[i]);
    }
  }
  // The inner block has ended, so the array's destructor has run as well.
  EXPECT_EQ(Counted::live, 0);
}

TEST(FrameArray, NamedArrays) {
  CStringArray texts;
  texts.Add(L"wide");
  // Narrow text is read as UTF-8: the two escaped bytes form a single character.
  texts.Add("na\xC3\xAFve");
  texts.Add(CString(L"text"));
  ASSERT_EQ(texts.GetSize(), 3);
  EXPECT_EQ(texts[1], L"naïve");
  CStringArray copy(texts);
  copy.RemoveAt(0);
  // Removing from the copy moves its second text to the front, while the original still has it at
  // index 1.
  EXPECT_EQ(copy[0], texts[1]);

  CUIntArray ticks;
  // Above the largest 32-bit int, so a signed element type would change the value.
  ticks.Add(4000000000u);
  ticks.Add(1);
  EXPECT_EQ(ticks[0], 4000000000u);
  EXPECT_EQ(ticks.GetUpperBound(), 1);
}

TEST(FrameMap, LookupAndOrderOfAddition) {
  // Only the addresses are used, as six distinct keys and values.
  int objects[6] = {};
  CMapPtrToPtr map(10);
  void* value = &objects[5];
  EXPECT_FALSE(map.Lookup(&objects[0], value));
  // A failed Lookup leaves the output argument untouched.
  EXPECT_EQ(value, &objects[5]);

  map.SetAt(&objects[3], &objects[0]);
  map[&objects[1]] = &objects[1];
  map.SetAt(&objects[2], &objects[2]);
  // Reading a missing key through operator[] adds it with a null value, which is why the count
  // below is 4 and not 3.
  EXPECT_EQ(map[&objects[4]], nullptr);
  // A new value for an existing key keeps the key's place in the order.
  map.SetAt(&objects[3], &objects[3]);
  EXPECT_EQ(map.GetCount(), 4);
  ASSERT_TRUE(map.Lookup(&objects[3], value));
  EXPECT_EQ(value, &objects[3]);

  EXPECT_TRUE(map.RemoveKey(&objects[1]));
  EXPECT_FALSE(map.RemoveKey(&objects[1]));
  // Once removed, a key that is set again goes to the end and not to its old place.
  map.SetAt(&objects[1], &objects[5]);
  std::vector<void*> keys;
  for (const auto& [key, mapped] : map)
    keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<void*>{&objects[3], &objects[2], &objects[4], &objects[1]}));
  // Entries added after the removed one must still be found under their own key.
  ASSERT_TRUE(map.Lookup(&objects[2], value));
  EXPECT_EQ(value, &objects[2]);

  map.RemoveAll();
  EXPECT_TRUE(map.IsEmpty());
  EXPECT_FALSE(map.Lookup(&objects[3], value));
}

}  // namespace
