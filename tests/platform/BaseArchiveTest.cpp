/*
 * Checks the byte-level contract of the archive: what each primitive writes, what the readers make
 * of it, and how the archive behaves when the stream is short, oversized or malformed. One table
 * holds the expected bytes, and both directions are checked against it separately, so a mistake
 * shared by writer and reader can't cancel out. Writes append at the end while reads advance a
 * position of their own, and a failed read has to leave both that position and its output alone.
 * Later tests cover copying, seeking and overriding a single primitive.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <ktgeo/platform/base/CKtArchiveBase.h>

namespace {

using Bytes = std::vector<unsigned char>;

// Copies the bytes out, so the result stays usable when the archive changes. An archive with
// nothing written returns a null pointer, which becomes an empty vector here.
Bytes Contents(const CKtArchiveBase& archive) {
  const unsigned char* data = archive.GetData();
  return data ? Bytes(data, data + archive.GetDataLen()) : Bytes();
}

// Uses the raw overload, which adds no count, so the stream is exactly `bytes` and the read
// position is still at the start.
CKtArchiveBase ArchiveOf(const Bytes& bytes) {
  CKtArchiveBase archive;
  archive.AddData(bytes.data(), static_cast<unsigned int>(bytes.size()));
  return archive;
}

// Builds the list from wide literals; an empty literal counts as an element, so `Texts({L"ab",
// L""})` has size 2.
CStringArray Texts(std::initializer_list<const wchar_t*> texts) {
  CStringArray array;
  for (const wchar_t* text : texts)
    array.Add(CString(text));
  return array;
}

// Every primitive once, in slot order, with the bytes each must produce.
const Bytes kEveryPrimitive = {
    0x02, 0x00, 0x00, 0x00,                                      // CStringArray: 2 texts
    0x02, 0x00, 0x00, 0x00, 0x61, 0x00, 0x62, 0x00,              //   "ab"
    0x00, 0x00, 0x00, 0x00,                                      //   ""
    0x03, 0x00, 0x00, 0x00, 0xE9, 0x00, 0x34, 0xD8, 0x1E, 0xDD,  // CString "é𝄞": U+1D11E takes two units
    0x01, 0x00, 0x00, 0x00, 0x2D, 0x4E,                          // std::wstring "中"
    0x03, 0x00, 0x00, 0x00, 0x68, 0x69, 0xFF,                    // std::string "hi\xFF", bytes as given
    0xFE, 0xFF, 0xFF, 0xFF,                                      // int -2
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F,              // three doubles 1.0,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0,              //   -2.0,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xE0, 0x3F,              //   0.5
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xD0, 0x3F,              // two doubles 0.25,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x59, 0x40,              //   100.0
    0x00, 0x00, 0x00, 0x00, 0x80, 0x84, 0x2E, 0x41,              // double 1e6
    0x00, 0x00, 0x00, 0x80,                                      // long -2147483648
    0xFE, 0xFF,                                                  // short -2
    0xFD,                                                        // signed char -3
    0x04, 0x03, 0x02, 0x01,                                      // unsigned long 0x01020304
    0xEF, 0xBE,                                                  // unsigned short 0xBEEF
    0x7F,                                                        // unsigned char 0x7F
    0x01, 0x02, 0x03,                                            // raw bytes, no count
    0x5A,                                                        // char 'Z'
    0x02, 0x00, 0x00, 0x00, 0xC3, 0xA9,                          // UTF-8 text "é"
};

// The order must match `kEveryPrimitive` entry by entry. The argument type picks the overload and
// with it the width: the casts and the `L` and `UL` suffixes are what make -2 take two bytes as a
// short but four as an int.
void WriteEveryPrimitive(CKtArchiveBase& archive) {
  archive.AddData(Texts({L"ab", L""}));
  archive.AddData(CString(L"é\U0001D11E"));
  archive.AddData(std::wstring(L"中"));
  archive.AddData(std::string("hi\xFF"));
  archive.AddData(-2);
  archive.AddData(1.0, -2.0, 0.5);
  archive.AddData(0.25, 100.0);
  archive.AddData(1e6);
  archive.AddData(-2147483648L);
  archive.AddData(static_cast<short>(-2));
  archive.AddData(static_cast<signed char>(-3));
  archive.AddData(0x01020304UL);
  archive.AddData(static_cast<unsigned short>(0xBEEF));
  archive.AddData(static_cast<unsigned char>(0x7F));
  const unsigned char raw[] = {1, 2, 3};
  // Raw bytes carry no count, so a reader has to know the length, here 3, from elsewhere.
  archive.AddData(raw, 3u);
  archive.AddChar('Z');
  archive.AddDataUTF8(CString(L"é"));
}

TEST(BaseArchive, PrimitivesHaveFixedEncodings) {
  CKtArchiveBase archive;
  WriteEveryPrimitive(archive);
  EXPECT_EQ(Contents(archive), kEveryPrimitive);
}

// Starts from the table instead of the writer's output, so the readers are checked on their own.
// The stream has no type tags: the reads must follow the slot order exactly, and each one is
// asserted because a failure would leave all later reads misaligned.
TEST(BaseArchive, ReadersDecodeTheFixedEncodings) {
  const CKtArchiveBase archive = ArchiveOf(kEveryPrimitive);
  CStringArray texts;
  CString text;
  std::wstring wide;
  std::string narrow;
  int i = 0;
  double x = 0, y = 0, z = 0, d = 0;
  long l = 0;
  short s = 0;
  signed char sc = 0;
  unsigned long ul = 0;
  unsigned short us = 0;
  unsigned char uc = 0;
  unsigned char raw[3] = {};
  char c = 0;
  CString utf8;
  ASSERT_TRUE(archive.ReadData(texts));
  ASSERT_EQ(texts.GetSize(), 2);
  EXPECT_EQ(texts[0], CString(L"ab"));
  EXPECT_TRUE(texts[1].IsEmpty());
  ASSERT_TRUE(archive.ReadData(text));
  EXPECT_EQ(text, CString(L"é\U0001D11E"));
  ASSERT_TRUE(archive.ReadData(wide));
  EXPECT_EQ(wide, L"中");
  ASSERT_TRUE(archive.ReadData(narrow));
  EXPECT_EQ(narrow, "hi\xFF");
  ASSERT_TRUE(archive.ReadData(i));
  EXPECT_EQ(i, -2);
  ASSERT_TRUE(archive.ReadData(x, y, z));
  EXPECT_EQ(x, 1.0);
  EXPECT_EQ(y, -2.0);
  EXPECT_EQ(z, 0.5);
  // `x` and `y` still hold 1.0 and -2.0 from the previous read, so the new values show that both
  // were overwritten.
  ASSERT_TRUE(archive.ReadData(x, y));
  EXPECT_EQ(x, 0.25);
  EXPECT_EQ(y, 100.0);
  ASSERT_TRUE(archive.ReadData(d));
  EXPECT_EQ(d, 1e6);
  ASSERT_TRUE(archive.ReadData(l));
  // Only four bytes, 00 00 00 80, are stored. Where `long` is wider than that, the reader has to
  // extend the sign bit, or the result would be +2147483648.
  EXPECT_EQ(l, -2147483648L) << "sign-extended";
  ASSERT_TRUE(archive.ReadData(s));
  EXPECT_EQ(s, -2);
  ASSERT_TRUE(archive.ReadData(sc));
  EXPECT_EQ(sc, -3);
  ASSERT_TRUE(archive.ReadData(ul));
  EXPECT_EQ(ul, 0x01020304UL);
  ASSERT_TRUE(archive.ReadData(us));
  EXPECT_EQ(us, 0xBEEF);
  ASSERT_TRUE(archive.ReadData(uc));
  EXPECT_EQ(uc, 0x7F);
  ASSERT_TRUE(archive.ReadData(raw, 3u));
  EXPECT_EQ(raw[2], 3);
  ASSERT_TRUE(archive.ReadChar(c));
  EXPECT_EQ(c, 'Z');
  ASSERT_TRUE(archive.ReadDataUTF8(utf8));
  EXPECT_EQ(utf8, CString(L"é"));
  // The position equals the length, so the readers together consumed exactly the bytes in the
  // table, and one more read must fail.
  EXPECT_EQ(archive.GetCurPos(), archive.GetDataLen());
  EXPECT_FALSE(archive.ReadData(i));
}

// Int, long and unsigned long share one four-byte encoding, so a value written as one type can be
// read as another. -7 is stored as F9 FF FF FF: it reads as 0xFFFFFFF9 when unsigned, without sign
// extension, and as -7 when signed.
TEST(BaseArchive, FourByteIntegersAreInterchangeable) {
  CKtArchiveBase archive;
  archive.AddData(-7);
  archive.AddData(-7L);
  archive.AddData(4000000000UL);
  int asInt = 0;
  unsigned long asUnsigned = 0;
  long asLong = 0;
  unsigned char raw[4] = {};
  ASSERT_TRUE(archive.ReadData(asUnsigned));
  EXPECT_EQ(asUnsigned, 0xFFFFFFF9UL);
  ASSERT_TRUE(archive.ReadData(asInt));
  EXPECT_EQ(asInt, -7);
  ASSERT_TRUE(archive.ReadData(raw, 4u));
  // 4000000000 is 0xEE6B2800, stored as 00 28 6B EE. The top byte is made unsigned before the
  // shift, since 0xEE << 24 doesn't fit in a signed int.
  EXPECT_EQ(raw[0] | raw[1] << 8 | raw[2] << 16 | static_cast<unsigned>(raw[3]) << 24, 4000000000u);
  // Back to the first value, which was written as an int and is now read as a long.
  archive.SeekToStart();
  ASSERT_TRUE(archive.ReadData(asLong));
  EXPECT_EQ(asLong, -7L);
}

// Kept as two flags because a failed read has to satisfy both: report failure and leave the output
// as it was.
struct ReadOutcome {
  bool read;
  bool outputUntouched;
};

// Reads a `T` that starts as `initial` with `read`, and tells whether the read succeeded and whether the
// output still holds `initial`.
template <class T, class Read>
ReadOutcome ReadInto(const T& initial, Read read) {
  T value = initial;
  const bool ok = read(value);
  return {ok, value == initial};
}

// Each primitive written alone, then read back from every shorter stream: the read fails, consumes
// nothing and leaves its output alone.
TEST(BaseArchive, ShortStreamsFailWithoutConsuming) {
  // Plain function pointers are enough because the lambdas in the table capture nothing. `name`
  // only labels failures.
  struct Case {
    const char* name;
    void (*write)(CKtArchiveBase&);
    ReadOutcome (*read)(const CKtArchiveBase&);
  };
  const Case cases[] = {
      {"texts",
       [](CKtArchiveBase& a) {
         a.AddData(Texts({L"one", L"two"}));
       },
       [](const CKtArchiveBase& a) {
         CStringArray v = Texts({L"kept"});
         const bool ok = a.ReadData(v);
         // The size is tested first, so `v[0]` is touched only when there is an element.
         return ReadOutcome{ok, v.GetSize() == 1 && v[0] == CString(L"kept")};
       }},
      {"text", [](CKtArchiveBase& a) { a.AddData(CString(L"text")); },
       [](const CKtArchiveBase& a) {
         return ReadInto(CString(L"kept"), [&](CString& v) { return a.ReadData(v); });
       }},
      {"wide", [](CKtArchiveBase& a) { a.AddData(std::wstring(L"text")); },
       [](const CKtArchiveBase& a) {
         return ReadInto(std::wstring(L"kept"), [&](std::wstring& v) { return a.ReadData(v); });
       }},
      {"narrow", [](CKtArchiveBase& a) { a.AddData(std::string("abc")); },
       [](const CKtArchiveBase& a) {
         return ReadInto(std::string("kept"), [&](std::string& v) { return a.ReadData(v); });
       }},
      {"utf8", [](CKtArchiveBase& a) { a.AddDataUTF8(CString(L"é")); },
       [](const CKtArchiveBase& a) {
         return ReadInto(CString(L"kept"), [&](CString& v) { return a.ReadDataUTF8(v); });
       }},
      {"xyz", [](CKtArchiveBase& a) { a.AddData(1.0, 2.0, 3.0); },
       [](const CKtArchiveBase& a) {
         // 9 is none of the written values, so storing even one coordinate would show. A cut at 8
         // to 23 bytes holds a complete first double, yet `x` must stay 9 too.
         double x = 9, y = 9, z = 9;
         const bool ok = a.ReadData(x, y, z);
         return ReadOutcome{ok, x == 9 && y == 9 && z == 9};
       }},
      {"xy", [](CKtArchiveBase& a) { a.AddData(1.0, 2.0); },
       [](const CKtArchiveBase& a) {
         double x = 9, y = 9;
         const bool ok = a.ReadData(x, y);
         return ReadOutcome{ok, x == 9 && y == 9};
       }},
      {"double", [](CKtArchiveBase& a) { a.AddData(1.0); },
       [](const CKtArchiveBase& a) { return ReadInto(9.0, [&](double& v) { return a.ReadData(v); }); }},
      {"int", [](CKtArchiveBase& a) { a.AddData(5); },
       [](const CKtArchiveBase& a) { return ReadInto(9, [&](int& v) { return a.ReadData(v); }); }},
      {"long", [](CKtArchiveBase& a) { a.AddData(5L); },
       [](const CKtArchiveBase& a) { return ReadInto(9L, [&](long& v) { return a.ReadData(v); }); }},
      {"unsigned long", [](CKtArchiveBase& a) { a.AddData(5UL); },
       [](const CKtArchiveBase& a) {
         return ReadInto(9UL, [&](unsigned long& v) { return a.ReadData(v); });
       }},
      {"short", [](CKtArchiveBase& a) { a.AddData(static_cast<short>(5)); },
       [](const CKtArchiveBase& a) { return ReadInto<short>(9, [&](short& v) { return a.ReadData(v); }); }},
      {"unsigned short", [](CKtArchiveBase& a) { a.AddData(static_cast<unsigned short>(5)); },
       [](const CKtArchiveBase& a) {
         return ReadInto<unsigned short>(9, [&](unsigned short& v) { return a.ReadData(v); });
       }},
      {"byte", [](CKtArchiveBase& a) { a.AddData(static_cast<unsigned char>(5)); },
       [](const CKtArchiveBase& a) {
         return ReadInto<unsigned char>(9, [&](unsigned char& v) { return a.ReadData(v); });
       }},
      {"raw", [](CKtArchiveBase& a) { a.AddData("abcd", 4u); },
       [](const CKtArchiveBase& a) {
         // The fill differs from every byte of "abcd", so a partial copy into the buffer is
         // noticed.
         char v[4] = {'k', 'k', 'k', 'k'};
         const bool ok = a.ReadData(v, 4u);
         return ReadOutcome{ok, std::memcmp(v, "kkkk", 4) == 0};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CKtArchiveBase whole;
    c.write(whole);
    const Bytes bytes = Contents(whole);
    // The complete stream must be readable, otherwise the failures below would say nothing about
    // the missing bytes.
    EXPECT_TRUE(c.read(whole).read);
    // Tries each length from 0 to one byte short. "text" takes 4 + 4 * 2 = 12 bytes: with 0 to 3
    // the count itself is cut, with 4 to 11 the count is there but the units are not.
    for (size_t length = 0; length < bytes.size(); ++length) {
      SCOPED_TRACE(length);
      const CKtArchiveBase cut = ArchiveOf(Bytes(bytes.begin(), bytes.begin() + static_cast<long>(length)));
      const ReadOutcome outcome = c.read(cut);
      EXPECT_FALSE(outcome.read);
      EXPECT_TRUE(outcome.outputUntouched);
      // Also holds when the count could be read and only the content was missing: the reader has
      // to go back over the count it already consumed.
      EXPECT_EQ(cut.GetCurPos(), 0u);
    }
  }
}

TEST(BaseArchive, CountsBeyondTheBytesLeftAreRefusedBeforeAllocating) {
  // A count of 4 billion announces far more than the stream holds; honouring it would try to allocate
  // gigabytes, which the address sanitizer reports.
  const Bytes hugeCount = {0xFF, 0xFF, 0xFF, 0xFF, 0x41, 0x00};
  const CKtArchiveBase archive = ArchiveOf(hugeCount);
  CString text;
  std::wstring wide;
  std::string narrow;
  CStringArray texts;
  // All four readers see the same count, because each refusal leaves the position at 0.
  EXPECT_FALSE(archive.ReadData(text));
  EXPECT_FALSE(archive.ReadData(wide));
  EXPECT_FALSE(archive.ReadData(narrow));
  EXPECT_FALSE(archive.ReadData(texts));
  EXPECT_EQ(archive.GetCurPos(), 0u);
  // A list whose count fits but whose last text is cut leaves the output as it was.
  const Bytes cutList = {0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x41, 0x00, 0x05, 0x00, 0x00, 0x00};
  // The list announces two texts: the first is a complete "A", the second announces 5 units with
  // no bytes behind it. The first must not reach the output when the second fails.
  const CKtArchiveBase cut = ArchiveOf(cutList);
  // The refused read above left `texts` empty, so this is its only element and the size check
  // below expects 1.
  texts.Add(CString(L"kept"));
  EXPECT_FALSE(cut.ReadData(texts));
  ASSERT_EQ(texts.GetSize(), 1);
  EXPECT_EQ(texts[0], CString(L"kept"));
  EXPECT_EQ(cut.GetCurPos(), 0u);
}

// Malformed units are replaced and decoding goes on, so the reads succeed. The wide text holds
// D800 and 0041. In the UTF-8 text C3 opens a two-byte sequence that 41 can't continue, so C3
// alone is replaced and 41 is still decoded as "A".
TEST(BaseArchive, MalformedTextDecodesSafely) {
  // A lone high surrogate in a wide text and an invalid byte in UTF-8 text become U+FFFD.
  const Bytes bytes = {0x02, 0x00, 0x00, 0x00, 0x00, 0xD8, 0x41, 0x00, 0x02, 0x00, 0x00, 0x00, 0xC3, 0x41};
  const CKtArchiveBase archive = ArchiveOf(bytes);
  CString wide, utf8;
  ASSERT_TRUE(archive.ReadData(wide));
  EXPECT_EQ(wide, CString(L"\uFFFDA"));
  ASSERT_TRUE(archive.ReadDataUTF8(utf8));
  EXPECT_EQ(utf8, CString(L"\uFFFDA"));
}

TEST(BaseArchive, CopiesOwnTheirBuffersAndPositions) {
  CKtArchiveBase original;
  original.AddData(1);
  original.AddData(2);
  int value = 0;
  ASSERT_TRUE(original.ReadData(value));

  // The copy takes over the read position, 4 after one int, along with the data.
  CKtArchiveBase copy(original);
  EXPECT_EQ(copy.GetCurPos(), 4u);
  EXPECT_NE(copy.GetData(), original.GetData());
  // Appending to the copy gives it 12 bytes while the original stays at 8, which separate buffers
  // guarantee.
  copy.AddData(3);
  EXPECT_EQ(original.GetDataLen(), 8u);
  EXPECT_EQ(copy.GetDataLen(), 12u);

  CKtArchiveBase assigned;
  assigned = copy;
  const CKtArchiveBase& alias = assigned;
  // Assigning through the alias is self-assignment: giving up the old buffer before copying would
  // destroy the source.
  assigned = alias;
  EXPECT_EQ(Contents(assigned), Contents(copy));

  CKtArchiveBase moved(std::move(assigned));
  EXPECT_EQ(moved.GetDataLen(), 12u);
  // A moved-from archive must be empty and rewound; a position left at 4 would lie beyond its zero
  // bytes.
  EXPECT_EQ(assigned.GetDataLen(), 0u);
  EXPECT_EQ(assigned.GetCurPos(), 0u);
}

TEST(BaseArchive, SeekingStaysInsideTheData) {
  // The constructor argument doesn't count as data: the length is 0 and there is no data pointer
  // until the first write.
  CKtArchiveBase archive(64);
  EXPECT_EQ(archive.GetDataLen(), 0u);
  EXPECT_EQ(archive.GetData(), nullptr);
  archive.AddData(10);
  archive.AddData(20);
  int value = 0;
  EXPECT_TRUE(archive.SeekTo(4));
  ASSERT_TRUE(archive.ReadData(value));
  EXPECT_EQ(value, 20);
  // Only 8 bytes exist. The refused seek keeps the position at 8, where the last read left it, and
  // isn't clamped. Seeking to 8 itself, the end, is allowed.
  EXPECT_FALSE(archive.SeekTo(9));
  EXPECT_EQ(archive.GetCurPos(), 8u);
  EXPECT_TRUE(archive.SeekTo(8));
  EXPECT_EQ(archive.GetBytesLeft(), 0u);
  archive.SeekToStart();
  ASSERT_TRUE(archive.ReadData(value));
  EXPECT_EQ(value, 10);
  // Writing appends at the end whatever the read position.
  archive.AddData(30);
  // The read of 10 left the position at 4, so 20 comes next although 30 was just appended.
  ASSERT_TRUE(archive.ReadData(value));
  EXPECT_EQ(value, 20);
  // Missing raw bytes are written as zeros, so that the value after them is still found.
  archive.AddData(nullptr, 3u);
  archive.AddData(40);
  // Three ints fill bytes 0 to 11, so the zeros lie at 12 to 14 and 40 starts at 15.
  archive.SeekTo(12);
  unsigned char raw[3] = {9, 9, 9};
  ASSERT_TRUE(archive.ReadData(raw, 3u));
  EXPECT_EQ(raw[0] + raw[1] + raw[2], 0);
  ASSERT_TRUE(archive.ReadData(value));
  EXPECT_EQ(value, 40);
}

// A derived archive that overrides one primitive changes only that slot.
class CountingArchive : public CKtArchiveBase {
 public:
  using CKtArchiveBase::AddData;
  void AddData(double value) override {
    ++doubles;
    CKtArchiveBase::AddData(value);
  }
  int doubles = 0;
};

// The calls go through the base reference, so virtual dispatch picks the override for the single
// double only. The pair and the triple must not be built on that slot, or `doubles` would exceed
// 1. The length is (1 + 3 + 2) * 8 = 48 bytes.
TEST(BaseArchive, PrimitivesAreIndependentVirtualSlots) {
  CountingArchive archive;
  CKtArchiveBase& base = archive;
  base.AddData(1.0);
  base.AddData(1.0, 2.0, 3.0);
  base.AddData(1.0, 2.0);
  EXPECT_EQ(archive.doubles, 1);
  EXPECT_EQ(archive.GetDataLen(), 48u);
}

}  // namespace
