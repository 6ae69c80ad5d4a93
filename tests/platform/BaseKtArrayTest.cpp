/*
 * Exercises the dynamic array: how its capacity grows, how it moves and aliases elements, which
 * arguments it refuses, and how it deletes the objects its pointers refer to. Capacity tests
 * compare with worked-out sequences, while a long run of random edits is compared with a standard
 * vector. The deletion test combines an observer, which records unregistrations, with small
 * classes that log their own destruction.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include <ktgeo/platform/base/CKTMemoryManager.h>
#include <ktgeo/platform/base/KtArray.h>
#include <ktgeo/platform/frame/AfxExceptions.h>

namespace {

// Capacities an array takes on while it is filled one element at a time.
template <class T>
std::vector<int> CapacitiesWhileAdding(int count, int growBy) {
  // Starts without capacity, so the first entry recorded is the result of the first growth.
  KtArray<T> array(0, growBy);
  std::vector<int> capacities;
  for (int i = 0; i < count; ++i) {
    array.Add(T());
    // Records changes only; the empty check comes first because `back()` needs an element.
    if (capacities.empty() || capacities.back() != array.GetCapacity())
      capacities.push_back(array.GetCapacity());
  }
  return capacities;
}

struct Point3 {
  double x, y, z;
};

// Each step is the larger of grow-by and the current size, capped at 64 KiB worth of elements. For
// points, 4096 + 2730 = 6826 and 6826 + 2730 = 9556. The counts are one above a capacity in the
// sequence, for example 801 above 800, so the last add forces the final growth.
TEST(BaseKtArray, GrowsByTheLargerOfGrowByAndSizeUpTo64KiB) {
  // Four-byte elements: doubling from 8 until a step of 16,384 elements (64 KiB), then steps of 16,384.
  EXPECT_EQ(CapacitiesWhileAdding<int>(65537, 8),
            (std::vector<int>{8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096, 8192, 16384, 32768, 49152,
                              65536, 81920}));
  // Eight-byte elements: steps stop growing at 8,192 elements.
  EXPECT_EQ(CapacitiesWhileAdding<double>(24577, 8),
            (std::vector<int>{8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096, 8192, 16384, 24576, 32768}));
  // 24-byte points: 65,536 / 24 = 2,730 elements at most per step.
  EXPECT_EQ(CapacitiesWhileAdding<Point3>(6827, 8),
            (std::vector<int>{8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096, 6826, 9556}));
  // A large grow-by wins while the size is smaller.
  EXPECT_EQ(CapacitiesWhileAdding<int>(801, 100), (std::vector<int>{100, 200, 400, 800, 1600}));
}

TEST(BaseKtArray, StartsWithItsInitialCapacityAndKeepsCapacityWhenEmptied) {
  KtArray<int> array(1000, 8);
  EXPECT_EQ(array.GetCapacity(), 1000);
  EXPECT_EQ(array.GetSize(), 0);
  for (int i = 0; i < 1001; ++i)
    array.Add(i);
  // Adding element 1001 to a full array of 1000 grows it by max(8, 1000) = 1000.
  EXPECT_EQ(array.GetCapacity(), 2000);
  array.RemoveAll();
  EXPECT_EQ(array.GetSize(), 0);
  EXPECT_EQ(array.GetCapacity(), 2000);
  array.SetCapacity(10);  // never shrinks
  EXPECT_EQ(array.GetCapacity(), 2000);
  // An explicit request above the current capacity is met exactly, without the growth steps.
  array.SetCapacity(3000);
  EXPECT_EQ(array.GetCapacity(), 3000);
}

// The argument refers to an element inside the array. When the add has to reallocate, the new
// element must be built before the old storage is released.
TEST(BaseKtArray, AddTakesItsOwnElementsWhileGrowing) {
  KtArray<std::string> strings(0, 1);
  // 100 characters exceed the usual in-object buffer of a string, so the text lives on the heap
  // and a stale reference would read freed memory.
  strings.Add(std::string(100, 'a'));
  int reallocations = 0;
  for (int i = 0; i < 20; ++i) {
    const bool full = strings.GetSize() == strings.GetCapacity();
    strings.Add(strings[strings.GetUpperBound()]);
    reallocations += full ? 1 : 0;
  }
  // With a grow-by of 1 the capacity runs 1, 2, 4, 8, 16, 32. The array is full at sizes 1, 2, 4,
  // 8 and 16, which gives 5 reallocations within the 20 adds.
  EXPECT_GE(reallocations, 5);
  for (const std::string& s : strings)
    EXPECT_EQ(s, std::string(100, 'a'));

  KtArray<int> numbers(0, 1);
  numbers.Add(7);
  for (int i = 0; i < 10; ++i)
    numbers.Add(numbers[numbers.GetUpperBound()]);
  // The inserted value is a reference to element 5, which itself moves when the gap of 3 opens at
  // the front. 11 + 3 = 14 elements result.
  numbers.InsertAt(0, numbers[5], 3);
  EXPECT_EQ(numbers.GetSize(), 14);
  for (int v : numbers)
    EXPECT_EQ(v, 7);
}

// An element that points into itself: moving it as bytes would leave the copy pointing into freed storage.
class SelfPointing {
 public:
  explicit SelfPointing(int value = 0) : m_value(value), m_self(&m_value) {}
  // Reads through the source's pointer, so a source that was moved as bytes shows up here too, and
  // then points at its own member.
  SelfPointing(const SelfPointing& other) : m_value(*other.m_self), m_self(&m_value) {}
  SelfPointing& operator=(const SelfPointing& other) {
    // Assigns the value only; `m_self` must keep pointing into this object.
    m_value = *other.m_self;
    return *this;
  }
  int Value() const { return *m_self; }
  // False for an element that was relocated as bytes, since its pointer still holds the old
  // address.
  bool Sound() const { return m_self == &m_value; }

 private:
  int m_value;
  int* m_self;
};

TEST(BaseKtArray, MovesNonTrivialElementsByTheirConstructors) {
  static_assert(!KtArrayMemCopyReallocator<SelfPointing>::kMovesAsBytes);
  static_assert(KtArrayMemCopyReallocator<Point3>::kMovesAsBytes);
  KtArray<SelfPointing> array(0, 2);
  for (int i = 0; i < 100; ++i)
    array.Add(SelfPointing(i));
  // Two copies of -1 go in at 50, making 102 elements; removing 10 to 14 leaves 97. Value 15
  // therefore moves to index 10, the first -1 from 50 to 45, and value 50 from 52 to 47.
  array.InsertAt(50, SelfPointing(-1), 2);
  array.RemoveAt(10, 5);
  ASSERT_EQ(array.GetSize(), 97);
  for (const SelfPointing& element : array)
    EXPECT_TRUE(element.Sound());
  EXPECT_EQ(array[9].Value(), 9);
  EXPECT_EQ(array[10].Value(), 15);
  EXPECT_EQ(array[45].Value(), -1);
  EXPECT_EQ(array[47].Value(), 50);
}

// Elements are separate `bool` objects, not packed bits as in `std::vector<bool>`, so a `bool*`
// and a `bool&` into the array work. `SetSize` must fill new elements with false.
TEST(BaseKtArray, HoldsRealBools) {
  static_assert(std::is_same_v<decltype(std::declval<KtArray<bool>&>().GetData()), bool*>);
  KtArray<bool> flags;
  flags.SetSize(3);
  flags[1] = true;
  bool* data = flags.GetData();
  EXPECT_FALSE(data[0]);
  EXPECT_TRUE(data[1]);
  EXPECT_FALSE(data[2]);
  bool& second = flags.ElementAt(1);
  second = false;
  EXPECT_FALSE(flags.GetAt(1));
}

// Random edits checked against std::vector, which shares no code with the array.
TEST(BaseKtArray, EditsMatchAStandardVector) {
  // A fixed seed gives the same sequence of edits on each run, so a failure can be repeated.
  std::mt19937 random(20240611);
  KtArray<int> array(0, 3);
  std::vector<int> model;
  for (int step = 0; step < 5000; ++step) {
    const int size = static_cast<int>(model.size());
    switch (random() % 6) {
      case 0:
      case 1: {
        const int value = static_cast<int>(random() % 1000);
        array.Add(value);
        model.push_back(value);
        break;
      }
      case 2: {
        // `size + 1` includes the position behind the last element, and the count may be 0, which
        // must change nothing.
        const int at = static_cast<int>(random() % (size + 1));
        const int count = static_cast<int>(random() % 4);
        array.InsertAt(at, step, count);
        model.insert(model.begin() + at, count, step);
        break;
      }
      case 3:
        // An empty array has no valid index, and `random() % 0` would be undefined.
        if (size > 0) {
          const int at = static_cast<int>(random() % size);
          // The count runs from 0 to `size - at`, so a removal may reach the end but never pass
          // it.
          const int count = static_cast<int>(random() % (size - at + 1));
          array.RemoveAt(at, count);
          model.erase(model.begin() + at, model.begin() + at + count);
        }
        break;
      case 4: {
        // Ranges from 0 to `size + 4`, so this both shrinks and grows. Elements gained must be
        // zero, as `resize` makes them in the model.
        const int newSize = static_cast<int>(random() % (size + 5));
        array.SetSize(newSize);
        model.resize(static_cast<size_t>(newSize));
        break;
      }
      case 5:
        if (size > 0) {
          const int at = static_cast<int>(random() % size);
          array.SetAt(at, -step);
          model[static_cast<size_t>(at)] = -step;
        }
        break;
    }
    // Sizes are compared after each edit, which stops the run at the first divergence; the
    // contents are compared once, after the last edit.
    ASSERT_EQ(array.GetSize(), static_cast<int>(model.size()));
    ASSERT_GE(array.GetCapacity(), array.GetSize());
  }
  EXPECT_TRUE(std::equal(array.begin(), array.end(), model.begin(), model.end()));
}

TEST(BaseKtArray, CopiesAppendsAndSurvivesSelfAssignment) {
  KtArray<std::string> a(0, 4);
  a.Add("one");
  a.Add("two");
  KtArray<std::string> b(a);
  b[0] = "changed";
  EXPECT_EQ(a[0], "one");
  EXPECT_EQ(b.GetGrowBy(), 4);

  // Source and target are the same array, so the number of elements to append must be fixed before
  // the size grows.
  EXPECT_EQ(a.Append(a), 2);
  EXPECT_EQ(a.GetSize(), 4);
  EXPECT_EQ(a[3], "two");

  const KtArray<std::string>& alias = a;
  a = alias;
  a.Copy(a);
  EXPECT_EQ(a.GetSize(), 4);
  EXPECT_EQ(a[2], "one");

  KtArray<std::string> c(0, 16);
  // `Copy` takes the elements but keeps the target's own grow-by of 16, whereas the copy
  // constructor above took over 4.
  c.Copy(b);
  EXPECT_EQ(c.GetGrowBy(), 16);
  EXPECT_EQ(c.GetSize(), 2);
  EXPECT_EQ(c[0], "changed");

  KtArray<std::string> moved(std::move(c));
  EXPECT_EQ(moved.GetSize(), 2);
  EXPECT_TRUE(c.IsEmpty());
}

// Indexes must lie in 0 to size - 1. Insertion also accepts the size itself, so 3 is the first bad
// position for two elements. `RemoveAt(1, 2)` starts at a valid index but would end at 3.
TEST(BaseKtArray, BadIndexCountOrSizeThrows) {
  KtArray<int> array;
  array.Add(1);
  array.Add(2);
  const KtArray<int>& constant = array;
  EXPECT_THROW(array[2], CInvalidArgException);
  EXPECT_THROW(constant[-1], CInvalidArgException);
  EXPECT_THROW(array.GetAt(5), CInvalidArgException);
  EXPECT_THROW(array.ElementAt(2), CInvalidArgException);
  EXPECT_THROW(array.SetAt(2, 0), CInvalidArgException);
  EXPECT_THROW(array.InsertAt(3, 0), CInvalidArgException);
  EXPECT_THROW(array.InsertAt(0, 0, -1), CInvalidArgException);
  EXPECT_THROW(array.RemoveAt(1, 2), CInvalidArgException);
  EXPECT_THROW(array.RemoveAt(-1), CInvalidArgException);
  EXPECT_THROW(array.SetSize(-1), CInvalidArgException);
  EXPECT_THROW(KtArray<int>(-1, 8), CInvalidArgException);
  // Nothing changed on the way.
  EXPECT_EQ(array.GetSize(), 2);
  EXPECT_EQ(array[0] + array[1], 3);
}

// The unit is copied into a string, so it doesn't depend on how long the caller's text lives. The
// pointer is only compared, as its object may be gone by then.
struct Event {
  bool added;
  const void* pointer;
  std::string unit;
};

class RecordingObserver : public CKTMemoryObserver {
 public:
  void OnAddMemoryInfo(const void* pointer, const char* unit, int) override {
    events.push_back({true, pointer, unit});
  }
  void OnRemoveMemoryInfo(const void* pointer, const char* unit, int) override {
    events.push_back({false, pointer, unit});
  }
  std::vector<Event> events;
};

class Shape {
 public:
  explicit Shape(std::vector<int>* deaths, int id) : m_deaths(deaths), m_id(id) {}
  // Logs the id into a vector the shape doesn't own, which must outlive it.
  virtual ~Shape() { m_deaths->push_back(m_id); }

 private:
  std::vector<int>* m_deaths;
  int m_id;
};

class Circle : public Shape {
 public:
  Circle(std::vector<int>* deaths, int id, std::vector<int>* circleDeaths)
      : Shape(deaths, id), m_circleDeaths(circleDeaths) {}
  // Runs before the base destructor, so deleting a circle adds an entry to both logs.
  ~Circle() override { m_circleDeaths->push_back(1); }

 private:
  std::vector<int>* m_circleDeaths;
};

TEST(BaseKtArray, DeleteAllUnregistersThenDeletesInIndexOrder) {
  RecordingObserver observer;
  // Declared after the observer it points to, so it is destroyed first.
  CKTMemoryObserverScope scope(&observer);
  std::vector<int> deaths;
  std::vector<int> circleDeaths;

  KtArray<Shape*> shapes(0, 8);
  shapes.Add(new Shape(&deaths, 0));
  shapes.Add(nullptr);
  shapes.Add(new Circle(&deaths, 2, &circleDeaths));
  shapes.Add(new Shape(&deaths, 3));
  // Taken before `DeleteAll`, which empties the array; afterwards the addresses serve only for
  // comparison.
  const std::vector<const void*> pointers(shapes.begin(), shapes.end());
  const int capacity = shapes.GetCapacity();

  shapes.DeleteAll();

  // Four events for four slots: the null entry is reported too, while only the three real objects
  // appear in `deaths`.
  ASSERT_EQ(observer.events.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_FALSE(observer.events[i].added);
    EXPECT_EQ(observer.events[i].pointer, pointers[i]);
    EXPECT_EQ(observer.events[i].unit, "KtArray.h");
  }
  EXPECT_EQ(deaths, (std::vector<int>{0, 2, 3}));
  EXPECT_EQ(circleDeaths.size(), 1u) << "deleted through the virtual destructor";
  EXPECT_EQ(shapes.GetSize(), 0);
  EXPECT_EQ(shapes.GetCapacity(), capacity);
}

}  // namespace
