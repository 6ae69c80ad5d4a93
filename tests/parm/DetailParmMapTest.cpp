/*
 * Checks how a keyed parameter map stores values, writes them to an archive and reads them back.
 * The tests fix which key ranges belong to which kind of value, what adders, getters and setters
 * answer, the exact byte layout, and which damaged streams are refused. RandomMap and NestChain
 * build maps, Serialized turns a map into bytes, ArchiveOf makes those bytes (or a prefix of them)
 * readable, and ExpectSameMap walks two maps in step. Two further tests count open registrations,
 * so maps, values and buffers must be gone before the count is read.
 */
#include <ktgeo/core/border/CGeBorder.h>
#include <ktgeo/parm/BimDetailParm.h>
#include <ktgeo/parm/CBim_DetailParmMap.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <random>
#include <string>

#include "ParmTestSupport.h"

namespace {

using parm_test::ArchiveOf;
using parm_test::Bytes;
using parm_test::Contents;
using parm_test::Registered;
using parm_test::Serialized;
using parm_test::StreamBuilder;

// Lies above 60'002, among the reference keys, where the reader expects a nested map. It is
// unsigned like the map's keys, hence the casts to int when it goes into a hand-built stream.
constexpr unsigned int kNestedKey = 70000;

// Two maps hold the same keys with values of the same classes and equal contents, nested maps included.
void ExpectSameMap(const CBim_DetailParmMap& a, const CBim_DetailParmMap& b) {
  // The sizes must match before the walk starts, because `other` is advanced without a test
  // against the end of b's map.
  ASSERT_EQ(a.GetDetailParmMap().size(), b.GetDetailParmMap().size());
  auto other = b.GetDetailParmMap().begin();
  for (const auto& [key, value] : a.GetDetailParmMap()) {
    // The trace names the key for a failure deeper in the recursion. A failed ASSERT returns from
    // this one call, so the outer map's loop goes on with its next key.
    SCOPED_TRACE(testing::Message() << "key " << key);
    ASSERT_EQ(key, other->first);
    const CBim_DetailParm* copy = other->second;
    ++other;
    ASSERT_EQ(value->GetParmType(), copy->GetParmType());
    if (const auto* number = dynamic_cast<const CBim_DetailParm_Int*>(value)) {
      // The cast to a reference throws std::bad_cast if the copy reports the same kind but is of
      // another class. Numbers are compared exactly, since the archive must give them back without
      // loss.
      EXPECT_EQ(number->GetValue(), dynamic_cast<const CBim_DetailParm_Int&>(*copy).GetValue());
    } else if (const auto* real = dynamic_cast<const CBim_DetailParm_Double*>(value)) {
      EXPECT_EQ(real->GetValue(), dynamic_cast<const CBim_DetailParm_Double&>(*copy).GetValue());
    } else if (const auto* triple = dynamic_cast<const CBim_DetailParm_XYZ*>(value)) {
      double x1, y1, z1, x2, y2, z2;
      triple->GetValue(x1, y1, z1);
      dynamic_cast<const CBim_DetailParm_XYZ&>(*copy).GetValue(x2, y2, z2);
      EXPECT_EQ(x1, x2);
      EXPECT_EQ(y1, y2);
      EXPECT_EQ(z1, z2);
    } else if (const auto* bytes = dynamic_cast<const CBim_DetailParm_Buf*>(value)) {
      const auto& copyBytes = dynamic_cast<const CBim_DetailParm_Buf&>(*copy);
      ASSERT_EQ(bytes->GetBufferSize(), copyBytes.GetBufferSize());
      EXPECT_EQ(std::memcmp(bytes->GetBuffer(), copyBytes.GetBuffer(), bytes->GetBufferSize()), 0);
    } else {
      // A value that is none of the four plain classes is taken for a nested map; a class unknown
      // to this chain ends in std::bad_cast here.
      const CBim_DetailParmMap* nested = dynamic_cast<const CBim_DetailParm_ParmMap&>(*value).GetValue();
      const CBim_DetailParmMap* copyNested = dynamic_cast<const CBim_DetailParm_ParmMap&>(*copy).GetValue();
      ASSERT_NE(nested, nullptr);
      ASSERT_NE(copyNested, nullptr);
      ExpectSameMap(*nested, *copyNested);
    }
  }
}

// A map with values of every kind under keys of their bands, and nested maps `depth` levels deep.
CBim_DetailParmMap* RandomMap(std::mt19937& random, int depth) {
  // Added to the first key of a band, 0 to 9998 covers that band exactly: 2 + 9998 = 10'000 and
  // 10'002 + 9998 = 20'000.
  std::uniform_int_distribution<int> offset(0, 9998);
  std::uniform_real_distribution<double> number(-1e6, 1e6);
  std::uniform_int_distribution<int> byte(0, 255);
  auto* map = new CBim_DetailParmMap;
  for (int i = 0; i < 5; ++i) {
    // Results of the adders are ignored in this loop: two equal random keys leave the first value
    // in place and the map one entry smaller. C++ does not fix the order in which the arguments
    // draw from `random`, so one seed can give different maps on different compilers. Tests should
    // compare a map with its own bytes, not with fixed values.
    map->AddIntValue(2 + offset(random), static_cast<int>(random()));
    // Uses the integer band's second range, which starts at 10'000'000, with values from -999 to
    // 0.
    map->AddIntValue(10'000'000 + offset(random), -static_cast<int>(random() % 1000));
    map->AddDoubleValue(10'002 + offset(random), number(random));
    map->AddXYZValue(20'002 + offset(random), number(random), number(random), number(random));
    // The length runs from 0 to 255, so empty buffers can occur too, and the contents may include
    // zero bytes.
    std::string bytes(static_cast<size_t>(byte(random)), '\0');
    for (char& c : bytes)
      c = static_cast<char>(byte(random));
    CKtArchiveBase archive;
    archive.AddData(bytes.data(), static_cast<unsigned int>(bytes.size()));
    map->AddBufValue(30'002 + offset(random), archive);
    map->AddStringValue(40'002 + offset(random), L"\x4E2D\x6587 text");
    map->AddStringValue(50'002 + offset(random), L"");
  }
  if (depth > 0) {
    // Ownership passes down the chain: the value takes the nested map and the map takes the value,
    // so the test deletes just the outermost map.
    auto* value = Registered(new CBim_DetailParm_ParmMap);
    value->SetValue(Registered(RandomMap(random, depth - 1)));
    // Success can be demanded here because no other key in this map falls between 60'002 and
    // 70'000. The same goes for key 1, which lies in none of the bands and still has to survive
    // the round trip with an empty nested map.
    EXPECT_EQ(map->AddValue(60'002 + offset(random), value), 1);
    auto* empty = Registered(new CBim_DetailParm_ParmMap);
    empty->SetValue(Registered(new CBim_DetailParmMap));
    EXPECT_EQ(map->AddValue(1, empty), 1);
  }
  return map;
}

// A chain of `levels` nested maps below `top`, each under kNestedKey, the innermost holding key 5.
void NestChain(CBim_DetailParmMap& top, int levels) {
  CBim_DetailParmMap* map = &top;
  // With `levels` = 2 the result is top[70000] -> first[70000] -> second[5] = 42. With 0 the
  // integer lands in `top` itself. `map` is a borrowed pointer that moves down after its map has
  // been handed over.
  for (int i = 0; i < levels; ++i) {
    auto* value = Registered(new CBim_DetailParm_ParmMap);
    auto* nested = Registered(new CBim_DetailParmMap);
    value->SetValue(nested);
    map->AddValue(kNestedKey, value);
    map = nested;
  }
  map->AddIntValue(5, 42);
}

TEST(DetailParmKeys, Bands) {
  using Test = int (*)(int);
  struct Band {
    const char* name;
    Test test;
    int first;
    int last;
    // Keys whose division by 10'000'000 gives this number belong to the band as well, next to the
    // short range from `first` to `last`.
    int quotient;
  };
  const Band bands[] = {
      {"integer", BimDetailParm::IsIntergerKey, 2, 10'000, 1},
      {"double", BimDetailParm::IsDoubleKey, 10'002, 20'000, 2},
      {"point", BimDetailParm::IsXYZKey, 20'002, 30'000, 3},
      {"bytes", BimDetailParm::IsBufKey, 30'002, 40'000, 4},
      {"string", BimDetailParm::IsStringKey, 40'002, 50'000, 5},
      {"handle", BimDetailParm::IsHandleKey, 50'002, 60'000, 6},
  };
  for (const Band& band : bands) {
    SCOPED_TRACE(band.name);
    // For "double" these are 10'002, 20'000, 15'001, 20'000'000 and 29'999'999: both ends and the
    // middle of the short range, then both ends of the long one.
    for (const int key : {band.first, band.last, (band.first + band.last) / 2, band.quotient * 10'000'000,
                          band.quotient * 10'000'000 + 9'999'999}) {
      EXPECT_EQ(band.test(key), 1) << key;
    }
    // For "integer" these are 1, 10'001, 9'999'999, 20'000'000, 0 and -2, the nearest neighbours
    // of both ranges plus zero and a negative key.
    for (const int key : {band.first - 1, band.last + 1, band.quotient * 10'000'000 - 1,
                          (band.quotient + 1) * 10'000'000, 0, -band.first}) {
      EXPECT_EQ(band.test(key), 0) << key;
    }
  }
  // 12'000'000 also passes the integer test through its quotient of 1, so reference keys and the
  // bands overlap. Code that picks a kind by key has to mind the order of its tests.
  for (const int key : {60'002, 70'000, 12'000'000, 70'000'000, INT_MAX})
    EXPECT_EQ(BimDetailParm::IsReferenceKey(key), 1) << key;
  for (const int key : {0, 1, 60'001, 60'000, -80'000'000})
    EXPECT_EQ(BimDetailParm::IsReferenceKey(key), 0) << key;
  // The gaps between the bands.
  for (const int key : {0, 1, 10'001, 20'001, 30'001, 40'001, 50'001, 60'001}) {
    // The tests return exactly 0 or 1, so they can be summed; a zero sum means that no band claims
    // the key.
    int bandsHit = 0;
    for (const Band& band : bands)
      bandsHit += band.test(key);
    EXPECT_EQ(bandsHit + BimDetailParm::IsReferenceKey(key), 0) << key;
  }
}

TEST(DetailParmMap, AddersKeepTheFirstValue) {
  CBim_DetailParmMap map;
  EXPECT_EQ(map.AddIntValue(5, 7), 1);
  EXPECT_EQ(map.AddIntValue(5, 8), 0);
  EXPECT_EQ(map.AddDoubleValue(5, 1.5), 0);
  EXPECT_EQ(map.AddStringValue(5, L"x"), 0);
  auto* foreign = new CBim_DetailParm_Double;
  EXPECT_EQ(map.AddValue(5, foreign), 0);
  delete foreign;  // still the caller's
  // The refused null must not occupy key 6, or the double added under that key further down would
  // be refused as well.
  EXPECT_EQ(map.AddValue(6, nullptr), 0);
  int value = 0;
  EXPECT_EQ(map.GetIntValue(5, value), 1);
  EXPECT_EQ(value, 7);
  // No band test: a double under an integer key is kept.
  EXPECT_EQ(map.AddDoubleValue(6, 2.5), 1);
  EXPECT_EQ(map.GetDetailParmMap().size(), 2u);
}

TEST(DetailParmMap, GettersAnswerOnlyForTheirKind) {
  CBim_DetailParmMap map;
  // Chosen because it does not fit a short: -70000 + 65536 = -4464 is what the short getter
  // yields. As a 32-bit unsigned long it becomes 4294967296 - 70000 = 4294897296.
  map.AddIntValue(5, -70000);
  map.AddDoubleValue(10'005, 2.5);
  map.AddXYZValue(20'005, OdGePoint3d(100, 200, 300));
  map.AddStringValue(30'005, L"ab\x4E2D");

  int i = 1;
  short s = 1;
  long l = 1;
  unsigned long u = 1;
  double d = 1;
  OdGePoint3d p(9, 9, 9);
  OdGeVector3d v(9, 9, 9);
  CString text = L"untouched";
  EXPECT_EQ(map.GetIntValue(5, i), 1);
  EXPECT_EQ(map.GetIntValue(5, s), 1);
  EXPECT_EQ(map.GetIntValue(5, l), 1);
  EXPECT_EQ(map.GetIntValue(5, u), 1);
  EXPECT_EQ(i, -70000);
  EXPECT_EQ(s, static_cast<short>(-70000));
  EXPECT_EQ(l, -70000);
  EXPECT_EQ(u, 4294897296ul);
  EXPECT_EQ(map.GetXYZValue(20'005, v), 1);
  EXPECT_EQ(v, OdGeVector3d(100, 200, 300));
  EXPECT_EQ(map.GetStringValue(30'005, text), 1);
  EXPECT_EQ(text, CString(L"ab\x4E2D"));

  // Wrong kinds and absent keys leave every output untouched.
  i = 3;
  text = L"untouched";
  EXPECT_EQ(map.GetDoubleValue(5, d), 0);
  EXPECT_EQ(map.GetIntValue(10'005, i), 0);
  EXPECT_EQ(map.GetXYZValue(5, p), 0);
  EXPECT_EQ(map.GetStringValue(5, text), 0);
  EXPECT_EQ(map.GetRefHandleValue(20'005, text), 0);
  EXPECT_EQ(map.GetIntValue(99, i), 0);
  EXPECT_EQ(map.GetValue(99), nullptr);
  EXPECT_EQ(d, 1);
  EXPECT_EQ(i, 3);
  EXPECT_EQ(p, OdGePoint3d(9, 9, 9));
  EXPECT_EQ(text, CString(L"untouched"));

  CKtArchiveBase archive;
  // The archive already holds four bytes, which shows that GetBufValue appends. The text adds
  // five: one each for "a" and "b" and three for the UTF-8 form of the last character. The read
  // position stays at the start.
  archive.AddData(1);
  EXPECT_EQ(map.GetBufValue(30'005, archive), 1);
  EXPECT_EQ(archive.GetDataLen(), 4u + 5u);
  EXPECT_EQ(archive.GetCurPos(), 0u);
  EXPECT_EQ(map.GetBufValue(10'005, archive), 0);
}

TEST(DetailParmMap, SetIntValue) {
  CBim_DetailParmMap map;
  map.AddIntValue(5, 7);
  map.AddDoubleValue(10'005, 2.5);
  EXPECT_EQ(map.SetIntValue(5, 9), 1);
  // Unlike AddIntValue, this setter overwrites an existing integer, and it creates the entry if
  // the key is absent.
  EXPECT_EQ(map.SetIntValue(6, 11), 1);
  // A value of another kind is left alone.
  EXPECT_EQ(map.SetIntValue(10'005, 3), 0);
  int value = 0;
  double real = 0;
  EXPECT_EQ(map.GetIntValue(5, value), 1);
  EXPECT_EQ(value, 9);
  EXPECT_EQ(map.GetIntValue(6, value), 1);
  EXPECT_EQ(value, 11);
  EXPECT_EQ(map.GetDoubleValue(10'005, real), 1);
  EXPECT_EQ(real, 2.5);
}

TEST(DetailParmMap, HandBuiltStreamPinsTheLayout) {
  CBim_DetailParmMap map;
  map.AddIntValue(5, 7);
  map.AddDoubleValue(10'005, 2.5);
  map.AddXYZValue(20'005, 1.0, 2.0, 3.0);
  map.AddStringValue(30'005, L"ab");
  // A border is stored as a nested map of three entries: the bulge under 10'003, the begin point
  // under 20'003 and the end point under 20'004.
  map.AddGeBorderValue(kNestedKey, CGeBorder(OdGePoint3d(100, 200, 0), OdGePoint3d(400, 600, 5), -0.25));

  StreamBuilder stream;
  // A map starts with 1 and its entry count. An entry is its key, 1, its kind (1 int, 2 double, 3
  // point, 4 bytes, 5 nested map), 1 and then the payload. Bytes carry their length first, here 2
  // for "ab", and a nested map's payload is again a complete map. Entries follow in ascending key
  // order.
  stream.Ints({1, 5})
      .Ints({5, 1, 1, 1, 7})
      .Ints({10'005, 1, 2, 1})
      .Double(2.5)
      .Ints({20'005, 1, 3, 1})
      .Double(1.0)
      .Double(2.0)
      .Double(3.0)
      .Ints({30'005, 1, 4, 1, 2})
      .Text("ab")
      .Ints({static_cast<int>(kNestedKey), 1, 5, 1})
      .Ints({1, 3})
      .Ints({10'003, 1, 2, 1})
      .Double(-0.25)
      .Ints({20'003, 1, 3, 1})
      .Double(100)
      .Double(200)
      .Double(0)
      .Ints({20'004, 1, 3, 1})
      .Double(400)
      .Double(600)
      .Double(5);
  EXPECT_EQ(Serialized(map), stream.bytes());

  CBim_DetailParmMap read;
  // Reading the hand-built bytes, not the writer's output, keeps a mistake shared by writer and
  // reader from cancelling itself out.
  const CKtArchiveBase archive = ArchiveOf(stream.bytes());
  ASSERT_EQ(read.UnSerializeImp(archive), 1);
  EXPECT_EQ(archive.GetBytesLeft(), 0u);
  ExpectSameMap(read, map);
}

TEST(DetailParmMap, EveryKindNestedRoundTripsExactly) {
  std::mt19937 random(8101);
  CBim_DetailParmMap* map = RandomMap(random, 4);
  // Both settings are moved away from what a fresh map holds, 1 and an empty list, so they would
  // show up in `read` if they were archived.
  map->SetNeedSave3dInfo(0);
  CUIntArray types;
  types.Add(3);
  map->SetSelComtype(types);
  const Bytes bytes = Serialized(*map);

  CBim_DetailParmMap read;
  const CKtArchiveBase archive = ArchiveOf(bytes);
  ASSERT_EQ(read.UnSerializeImp(archive), 1);
  EXPECT_EQ(archive.GetBytesLeft(), 0u);
  ExpectSameMap(read, *map);
  EXPECT_EQ(Serialized(read), bytes);
  // The flag and the component types are not archived.
  EXPECT_EQ(read.GetNeedSave3dInfo(), 1);
  // `types` still contains 3 at this point, so a size of 0 also proves that the getter replaces
  // the list and does not append to it.
  read.GetSelComtype(types);
  EXPECT_EQ(types.GetSize(), 0);
  delete map;
}

TEST(DetailParmMap, EveryTruncationIsRefusedAndChangesNothing) {
  std::mt19937 random(17);
  CBim_DetailParmMap* map = RandomMap(random, 2);
  const Bytes bytes = Serialized(*map);
  delete map;
  // Tries each proper prefix, from no bytes to one byte short. The work grows with the square of
  // the stream's size, which is a reason to keep the nesting depth small here.
  for (std::size_t count = 0; count < bytes.size(); ++count) {
    SCOPED_TRACE(testing::Message() << "first " << count << " of " << bytes.size() << " bytes");
    CBim_DetailParmMap read;
    // One entry exists beforehand, so a reader that stored entries before it had parsed the whole
    // stream would leave more than one.
    read.AddIntValue(3, 33);
    ASSERT_EQ(read.UnSerializeImp(ArchiveOf(bytes, count)), 0);
    ASSERT_EQ(read.GetDetailParmMap().size(), 1u);
  }
}

TEST(DetailParmMap, ReadingReplacesOnlyTheKeysRead) {
  CBim_DetailParmMap source;
  source.AddIntValue(5, 7);
  source.AddIntValue(6, 8);
  CBim_DetailParmMap map;
  map.AddIntValue(5, 1);
  map.AddDoubleValue(10'005, 2.5);
  // Reading merges: key 5 is overwritten, which an adder would refuse, key 6 is new and 10'005
  // stays, giving three entries.
  ASSERT_EQ(map.UnSerializeImp(ArchiveOf(Serialized(source))), 1);
  int value = 0;
  double real = 0;
  EXPECT_EQ(map.GetIntValue(5, value), 1);
  EXPECT_EQ(value, 7);
  EXPECT_EQ(map.GetIntValue(6, value), 1);
  EXPECT_EQ(map.GetDoubleValue(10'005, real), 1);
  EXPECT_EQ(map.GetDetailParmMap().size(), 3u);
}

TEST(DetailParmMap, DamagedStreamsAreRefused) {
  struct Case {
    const char* name;
    Bytes bytes;
  };
  // A valid int entry, to follow damaged ones.
  const auto entry = [](StreamBuilder& s) -> StreamBuilder& { return s.Ints({5, 1, 1, 1, 7}); };
  StreamBuilder kindOfBytesUnderIntKey, kindOfIntUnderBytesKey, nestedKindMismatch, negativeCount, hugeCount,
      negativeNestedCount, negativeLength, lengthBeyondEnd, nestedMapUnderIntKind;
  // The payload is well formed, four bytes with a matching length, so nothing but the clash
  // between key and kind can cause the refusal.
  kindOfBytesUnderIntKey.Ints({1, 1, 5, 1, 4, 1, 4}).Text("abcd");
  kindOfIntUnderBytesKey.Ints({1, 1, 30'005, 1, 1, 1, 7});
  // A valid entry comes first and the clash sits one level down. The map must still end up empty,
  // so the good entry may not be kept.
  entry(nestedKindMismatch.Ints({1, 2}))
      .Ints({static_cast<int>(kNestedKey), 1, 5, 1, 1, 1, 5, 1, 4, 1, 4})
      .Text("abcd");
  negativeCount.Ints({1, -1});
  // Announces a million entries but supplies one, so the count has to be judged against the bytes
  // that are left.
  entry(hugeCount.Ints({1, 1'000'000}));
  entry(negativeNestedCount.Ints({1, 2})).Ints({static_cast<int>(kNestedKey), 1, 5, 1, 1, -3});
  // Eight bytes follow, so a length of -2 cannot be refused merely for want of data. The next case
  // asks for 9 of 8 bytes, one too many.
  negativeLength.Ints({1, 1, 30'005, 1, 4, 1, -2}).Text("abcdefgh");
  lengthBeyondEnd.Ints({1, 1, 30'005, 1, 4, 1, 9}).Text("abcdefgh");
  nestedMapUnderIntKind.Ints({1, 1, static_cast<int>(kNestedKey), 1, 1, 1, 7});
  const Case cases[] = {
      {"key 5 with the kind of bytes", kindOfBytesUnderIntKey.bytes()},
      {"byte key with the kind of an integer", kindOfIntUnderBytesKey.bytes()},
      {"kind mismatch inside a nested map", nestedKindMismatch.bytes()},
      {"negative count", negativeCount.bytes()},
      {"count beyond the bytes left", hugeCount.bytes()},
      {"negative count in a nested map", negativeNestedCount.bytes()},
      {"negative byte count", negativeLength.bytes()},
      {"byte count beyond the end", lengthBeyondEnd.bytes()},
      {"nested-map key with the kind of an integer", nestedMapUnderIntKind.bytes()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CBim_DetailParmMap map;
    EXPECT_EQ(map.UnSerializeImp(ArchiveOf(c.bytes)), 0);
    EXPECT_TRUE(map.GetDetailParmMap().empty());
  }
}

TEST(DetailParmMap, NestingStopsAt256) {
  CBim_DetailParmMap deepest;
  NestChain(deepest, CBim_DetailParmMap::kMaxNesting);
  const Bytes bytes = Serialized(deepest);
  CBim_DetailParmMap read;
  ASSERT_EQ(read.UnSerializeImp(ArchiveOf(bytes)), 1);
  ExpectSameMap(read, deepest);

  // One level more: the writer refuses it, and a stream of it, built around the deepest one, is refused.
  CBim_DetailParmMap tooDeep;
  NestChain(tooDeep, CBim_DetailParmMap::kMaxNesting + 1);
  // Starts empty so that a partial write would show: the refusal has to leave no bytes behind.
  CKtArchiveBase untouched;
  EXPECT_EQ(tooDeep.SerializeImp(untouched), 0);
  EXPECT_EQ(untouched.GetDataLen(), 0u);
  StreamBuilder wrapped;
  // A nested map's payload is itself a full map stream, so six integers in front of the deepest
  // valid stream add exactly one level.
  wrapped.Ints({1, 1, static_cast<int>(kNestedKey), 1, 5, 1}).Append(bytes);
  CBim_DetailParmMap refused;
  EXPECT_EQ(refused.UnSerializeImp(ArchiveOf(wrapped.bytes())), 0);
  EXPECT_TRUE(refused.GetDetailParmMap().empty());
}

TEST(DetailParmMap, NullNestedMapIsWrittenAsAnEmptyMap) {
  CBim_DetailParmMap map;
  // No SetValue follows, so the value's map pointer stays null. It is written as 1 and a count of
  // 0 and comes back as an empty map, not as null.
  map.AddValue(kNestedKey, Registered(new CBim_DetailParm_ParmMap));
  CGeBorder border;
  EXPECT_EQ(map.GetGeBorderValue(kNestedKey, border), 0);

  StreamBuilder expected;
  expected.Ints({1, 1, static_cast<int>(kNestedKey), 1, 5, 1, 1, 0});
  EXPECT_EQ(Serialized(map), expected.bytes());
  CBim_DetailParmMap read;
  ASSERT_EQ(read.UnSerializeImp(ArchiveOf(expected.bytes())), 1);
  const auto& value = dynamic_cast<const CBim_DetailParm_ParmMap&>(*read.GetValue(kNestedKey));
  ASSERT_NE(value.GetValue(), nullptr);
  EXPECT_TRUE(value.GetValue()->GetDetailParmMap().empty());
}

TEST(DetailParmValues, RecordsOnTheirOwn) {
  CBim_DetailParm_ParmMap value;
  auto* nested = Registered(new CBim_DetailParmMap);
  nested->AddIntValue(5, 7);
  value.SetValue(nested);
  // Setting the pointer already held must not free it, since `nested` is still compared with the
  // copy below.
  value.SetValue(nested);  // the same map: kept
  CKtArchiveBase archive;
  EXPECT_EQ(value.SerializeImp(archive), 1);
  const Bytes bytes = Contents(archive);
  CBim_DetailParm_ParmMap copy;
  EXPECT_EQ(copy.UnSerializeImp(ArchiveOf(bytes)), 1);
  ASSERT_NE(copy.GetValue(), nullptr);
  ExpectSameMap(*copy.GetValue(), *nested);
  for (std::size_t count = 0; count < bytes.size(); ++count)
    EXPECT_EQ(copy.UnSerializeImp(ArchiveOf(bytes, count)), 0) << count;

  // A value of another kind is refused and left as it was.
  CBim_DetailParm_Int number;
  number.SetValue(4);
  EXPECT_EQ(number.UnSerializeImp(ArchiveOf(bytes)), 0);
  EXPECT_EQ(number.GetValue(), 4);
  EXPECT_EQ(number.GetParmType(), CBim_DetailParm::ParmType_Int);
}

TEST(DetailParmValues, BytesAreOwnedAndCopied) {
  // Declared outside the inner block, so the buffers and values are destroyed before the count is
  // read.
  parm_test::OpenRegistrations open;
  const CKTMemoryObserverScope observe(&open);
  {
    CBim_DetailParm_Buf text;
    EXPECT_EQ(text.GetBuffer(), nullptr);
    CString untouched = L"x";
    // A value whose bytes were never set leaves the output alone, whereas one set from an empty
    // archive, at the end of this block, yields an empty string.
    text.GetValue(untouched);
    EXPECT_EQ(untouched, CString(L"x"));
    text.SetValue(CString(L"\x623F\x95F4"));
    // Two characters of three UTF-8 bytes make 6; no terminator is counted.
    EXPECT_EQ(text.GetBufferSize(), 6);
    CBim_DetailParm_Buf copy(text);
    EXPECT_NE(copy.GetBuffer(), text.GetBuffer());
    CBim_DetailParm_Buf assigned;
    assigned = copy;
    // Self-assignment must not free the buffer it is about to copy. `text` is changed afterwards
    // to show that the copies do not share its bytes.
    assigned = *&assigned;
    text.SetValue(CString(L"other"));
    CString read;
    assigned.GetValue(read);
    EXPECT_EQ(read, CString(L"\x623F\x95F4"));

    // SetValue takes over the array, so the test does not delete it. The zero in the middle ends
    // the text when it is read as a string, giving "a", though the size is 3.
    auto* owned = new unsigned char[3]{'a', 0, 'b'};
    copy.SetValue(owned, 3);
    copy.SetValue(owned, 3);  // the same buffer: kept
    EXPECT_EQ(copy.GetBuffer(), owned);
    copy.GetValue(read);
    EXPECT_EQ(read, CString(L"a"));
    // A negative size counts as 0, and the array is handed over all the same.
    copy.SetValue(new unsigned char[2], -5);
    EXPECT_EQ(copy.GetBufferSize(), 0);
    CKtArchiveBase empty;
    copy.SetValue(empty);
    copy.GetValue(read);
    EXPECT_EQ(read, CString(L""));
  }
  EXPECT_EQ(open.Count(), 0);
}

TEST(DetailParmMap, EveryRegistrationIsClosed) {
  parm_test::OpenRegistrations open;
  const CKTMemoryObserverScope observe(&open);
  {
    std::mt19937 random(3);
    CBim_DetailParmMap* map = RandomMap(random, 3);
    // 70'001 is one above the highest key RandomMap can draw, 60'002 + 9998 = 70'000, so the
    // border cannot meet a taken key.
    map->AddGeBorderValue(kNestedKey + 1, CGeBorder());
    const Bytes bytes = Serialized(*map);
    delete map;
    CBim_DetailParmMap read;
    EXPECT_EQ(read.UnSerializeImp(ArchiveOf(bytes)), 1);
    // The second read replaces the values of the first, which must be released. The third fails on
    // the last byte, after nearly the whole map has been built, and must release that too.
    EXPECT_EQ(read.UnSerializeImp(ArchiveOf(bytes)), 1);
    EXPECT_EQ(read.UnSerializeImp(ArchiveOf(bytes, bytes.size() - 1)), 0);
  }
  EXPECT_EQ(open.Count(), 0);
}

}  // namespace
