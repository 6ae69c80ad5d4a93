#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include <ktgeo/core/archive/CKtDbHandle.h>

namespace {

CKtDbHandle HandleOf(std::uint32_t high, std::uint32_t low) {
  CKtDbHandle handle;
  handle.setHigh(high);
  handle.setLow(low);
  return handle;
}

// The word boundaries of a handle: zero, the largest signed value, the smallest value with the top bit
// set and the largest value.
constexpr std::uint32_t kBoundaries[] = {0x0u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu};

TEST(Handle, WordsAndValueAreInverse) {
  for (std::uint32_t high : kBoundaries) {
    for (std::uint32_t low : kBoundaries) {
      const unsigned long long id = (static_cast<unsigned long long>(high) << 32) | low;
      const CKtDbHandle fromValue(id);
      EXPECT_EQ(fromValue.high(), high);
      EXPECT_EQ(fromValue.low(), low);
      EXPECT_EQ(fromValue.ObjId(), id);
      EXPECT_TRUE(fromValue == HandleOf(high, low));
      EXPECT_EQ(fromValue.isNull(), id == 0);
      CKtDbHandle assigned;
      assigned = id;
      EXPECT_EQ(assigned.ObjId(), id);
    }
  }
}

TEST(Handle, TextOfTheWordBoundaries) {
  struct Row {
    std::uint32_t word;
    const wchar_t* text;
  };
  const Row rows[] = {
      {0x0u, L"0"}, {0x7FFFFFFFu, L"7FFFFFFF"}, {0x80000000u, L"80000000"}, {0xFFFFFFFFu, L"FFFFFFFF"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << std::hex << row.word);
    EXPECT_EQ(HandleOf(0, row.word).GetStr(), CString(row.text));
    EXPECT_EQ(CKtDbHandle::GetStr(row.word), CString(row.text));

    // Text of at most 8 characters sets the low word and keeps the high word.
    CKtDbHandle parsed = HandleOf(7, 0x1234);
    parsed.SetHandle(CString(row.text));
    EXPECT_EQ(parsed.low(), row.word);
    EXPECT_EQ(parsed.high(), 7u);
  }
  EXPECT_EQ(CKtDbHandle::GetStr(0xFFFFFFFFFFFFFFFFull), CString(L"FFFFFFFFFFFFFFFF"));
}

TEST(Handle, TextForms) {
  const CKtDbHandle handle(0x500000A1Full);
  EXPECT_EQ(handle.high(), 5u);
  EXPECT_EQ(handle.low(), 0xA1Fu);
  // The low word is not padded, so the two text forms differ once the high word is set.
  EXPECT_EQ(handle.GetStr(), CString(L"5A1F"));
  EXPECT_EQ(CKtDbHandle::GetStr(handle.ObjId()), CString(L"500000A1F"));

  struct Row {
    const wchar_t* text;
    std::uint32_t high;
    std::uint32_t low;
  };
  const Row rows[] = {
      {L"2F", 7, 0x2F},                 // short text: the high word stays
      {L"123456789", 0x12345, 0x6789},  // long text: the last 4 characters are the low word
      {L"FFFFFFFF00000001", 0xFFFFFFFF, 0x1},
      {L"1FFFFFFFF0000", 0xFFFFFFFF, 0x0},  // a part above 32 bits saturates
      {L"  0x1a", 7, 0x1A},                 // blanks, prefix and lower case
      {L"+Ff", 7, 0xFF},
      {L"-1", 7, 0xFFFFFFFF},  // a minus sign negates modulo 2^32
      {L"0xZ", 7, 0},          // "0x" without a digit after it is the number 0
      {L"G12", 7, 0},          // text without leading digits gives 0
      {L"12G4", 7, 0x12},      // reading stops at the first other character
      {L"", 7, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(row.text)));
    CKtDbHandle parsed = HandleOf(7, 0xABCD);
    parsed.SetHandle(CString(row.text));
    EXPECT_EQ(parsed.high(), row.high);
    EXPECT_EQ(parsed.low(), row.low);
  }
}

TEST(Handle, CompareAgreesWithTheValue) {
  EXPECT_EQ(ktcommon::CompareHandle(HandleOf(1, 0), HandleOf(0, 0xFFFFFFFFu)), 1);
  EXPECT_EQ(ktcommon::CompareHandle(HandleOf(0x80000000u, 0), HandleOf(0x7FFFFFFFu, 5)), 1);

  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> pick(0, 3);
  for (int i = 0; i < 500; ++i) {
    // Words drawn from the boundaries and their neighbours make ties and near ties common.
    const auto word = [&] {
      return kBoundaries[pick(random)] + static_cast<std::uint32_t>(pick(random) - 1);
    };
    const CKtDbHandle a = HandleOf(word(), word());
    const CKtDbHandle b = HandleOf(word(), word());
    const int expected = a.ObjId() > b.ObjId() ? 1 : (a.ObjId() < b.ObjId() ? -1 : 0);
    EXPECT_EQ(ktcommon::CompareHandle(a, b), expected);
    EXPECT_EQ(ktcommon::CompareHandle(b, a), -expected);
    EXPECT_EQ(a == b, expected == 0);
  }
}

TEST(Handle, SetNullClearsBothWords) {
  CKtDbHandle handle(0xFFFFFFFFFFFFFFFFull);
  handle.setNull();
  EXPECT_TRUE(handle.isNull());
  EXPECT_EQ(handle.ObjId(), 0u);
}

}  // namespace
