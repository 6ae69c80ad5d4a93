/*
 * Checks number formatting, splitting, conversion between narrow and wide text, and piecewise
 * building of strings. Formatting runs under a locale with a decimal comma where one is installed,
 * because the output must keep its point. Split results go into containers that already hold an
 * entry, which shows that old content is dropped. The conversions return arrays that the caller
 * has to free.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <memory>
#include <string>
#include <vector>

#include <ktgeo/platform/base/CStringBuilder.h>
#include <ktgeo/platform/base/KtCommonText.h>
#include <ktgeo/platform/base/KtKernelFun.h>
#include <ktgeo/platform/base/KtMfcFun.h>

namespace {

std::vector<std::wstring> Pieces(const CStringArray& array) {
  std::vector<std::wstring> pieces;
  for (const CString& piece : array)
    pieces.push_back(piece.str());
  return pieces;
}

// Switches the process locale to one with a decimal comma, if the machine has one, for the scope.
class CommaLocale {
 public:
  // setlocale returns null for a locale that is not installed, so the first available name wins.
  // If none is, the locale stays as it was and the tests still run, but without a decimal comma.
  CommaLocale() {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"}) {
      if (std::setlocale(LC_ALL, name) != nullptr) break;
    }
  }
  // "C" is the locale a program starts with; the setting is process-wide, so leaving the comma
  // active would affect later tests.
  ~CommaLocale() { std::setlocale(LC_ALL, "C"); }
};

TEST(BaseText, DoubleToStringRoundsToTheDecimalsAndIgnoresTheLocale) {
  CommaLocale locale;
  struct Case {
    double value;
    int decimals;
    const wchar_t* expected;
  };
  // 0.25 is exact in binary, so one decimal is a true tie and goes to the even digit, 0.2. A
  // negative count of decimals acts as 0, which turns 1.25 into 1, and a count of 50 is capped.
  const Case cases[] = {
      {3.14159, 3, L"3.142"}, {-2.0, 3, L"-2.000"}, {1234567.8916, 3, L"1234567.892"},
      {0.25, 1, L"0.2"},      {1.25, -3, L"1"},     {1.0, 50, L"1.00000000000000000000"},
      {1e-9, 3, L"0.000"},    {100.0, 0, L"100"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KtMfc::Fun::DoubleToString(c.value, c.decimals).str(), c.expected) << c.value;
  }
  const CString huge = KtMfc::Fun::DoubleToString(1e308, 6);
  // 1e308 has 309 digits before the point, followed by the point and 6 decimals. Only the first
  // two digits are compared because the stored double is not exactly a 1 with zeros.
  EXPECT_EQ(huge.GetLength(), 309 + 1 + 6);
  EXPECT_EQ(huge.Left(2), CString(L"10"));
  EXPECT_EQ(huge.Right(7), CString(L".000000"));
}

TEST(BaseText, SplitCStringKeepsEmptyPieces) {
  struct Case {
    const wchar_t* text;
    const wchar_t* separator;
    std::vector<std::wstring> expected;
  };
  // Separators are matched from left to right without overlap: in a::b:::c the third colon is left
  // over and starts the last piece. Empty text gives no pieces, while a lone separator gives two
  // empty ones. An empty separator leaves the text whole.
  const Case cases[] = {
      {L"1;-2;3;", L";", {L"1", L"-2", L"3", L""}},
      {L"a;;b", L";", {L"a", L"", L"b"}},
      {L";", L";", {L"", L""}},
      {L"", L";", {}},
      {L"abc", L";", {L"abc"}},
      {L"|A|B", L"|", {L"", L"A", L"B"}},
      {L"a::b:::c", L"::", {L"a", L"b", L":c"}},
      {L"a;b", L"", {L"a;b"}},
      {L"2024-02-30", L"-", {L"2024", L"02", L"30"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "text " << c.text << ", separator " << c.separator);
    CStringArray pieces;
    pieces.Add(CString(L"stale"));
    EXPECT_EQ(KtMfc::Fun::SplitCString(CString(c.text), CString(c.separator), pieces),
              static_cast<int>(c.expected.size()));
    EXPECT_EQ(Pieces(pieces), c.expected);
    // Only a separator of one character can also go through the character overload. The array
    // still holds the previous result, so this call has to replace it too.
    if (std::wstring(c.separator).size() == 1) {
      KtMfc::Fun::SplitCString(CString(c.text), c.separator[0], pieces);
      EXPECT_EQ(Pieces(pieces), c.expected) << "character separator";
    }
  }
}

TEST(BaseText, StringSplitKeepsEmptyPieces) {
  std::vector<std::string> pieces{"stale"};
  EXPECT_TRUE(KtKernel::Fun::stringSplit2Vector("1.000000,-2.500000,3.000000", ",", pieces));
  EXPECT_EQ(pieces, (std::vector<std::string>{"1.000000", "-2.500000", "3.000000"}));
  EXPECT_TRUE(KtKernel::Fun::stringSplit2Vector("255,,0,", ",", pieces));
  EXPECT_EQ(pieces, (std::vector<std::string>{"255", "", "0", ""}));
  EXPECT_TRUE(KtKernel::Fun::stringSplit2Vector("a--b", "--", pieces));
  EXPECT_EQ(pieces, (std::vector<std::string>{"a", "b"}));
  // Empty text is reported as false and still clears the vector, which holds two pieces from the
  // call before.
  EXPECT_FALSE(KtKernel::Fun::stringSplit2Vector("", ",", pieces));
  EXPECT_TRUE(pieces.empty());
}

TEST(BaseText, NarrowAndWideConversionsRoundTripAndSurviveBadBytes) {
  // The emoji lies beyond U+FFFF, so it takes four bytes in UTF-8 and two units where wchar_t has
  // 16 bits.
  const wchar_t* texts[] = {L"", L"plain", L"全局统计 €", L"emoji \U0001F600"};
  for (const wchar_t* text : texts) {
    // Both conversions return a new array, to be freed with delete[].
    const std::unique_ptr<char[]> narrow(KtMfc::Fun::KT_T2A(text));
    const std::unique_ptr<wchar_t[]> wide(KtMfc::Fun::KT_A2T(narrow.get()));
    EXPECT_EQ(std::wstring(wide.get()), std::wstring(text));
  }
  // A round trip would pass with any lossless encoding; these bytes fix it as UTF-8.
  const std::unique_ptr<char[]> euro(KtMfc::Fun::KT_T2A(L"€"));
  EXPECT_EQ(std::string(euro.get()), "\xE2\x82\xAC");

  // A truncated sequence, a stray continuation byte and an overlong encoding each give U+FFFD.
  const std::unique_ptr<wchar_t[]> repaired(
      KtMfc::Fun::KT_A2T("a\xC3(b\x80"
                         "c\xC0\xAF"));
  // The lead byte before the parenthesis and the lone 0x80 become one U+FFFD each, so c lands at
  // index 5. What follows c is not compared. The literal is split after \x80 because c is a hex
  // digit and would be read as part of the escape.
  EXPECT_EQ(std::wstring(repaired.get()).substr(0, 5), std::wstring(L"a\uFFFD(b\uFFFD"));
  EXPECT_EQ(std::wstring(repaired.get()).substr(5, 1), L"c");

  const std::unique_ptr<wchar_t[]> fromNull(KtMfc::Fun::KT_A2T(nullptr));
  const std::unique_ptr<char[]> toNull(KtMfc::Fun::KT_T2A(nullptr));
  // Null gives an allocated empty string, not a null result.
  EXPECT_EQ(fromNull[0], L'\0');
  EXPECT_EQ(toNull[0], '\0');
}

TEST(BaseText, FormatAIsLocaleFreeAndUnlimited) {
  CommaLocale locale;
  // A decimal comma would be indistinguishable from the commas that separate the fields.
  EXPECT_EQ(ktcommon::format_A("%f,%f,%f", 1.0, 2.5, -3.0), "1.000000,2.500000,-3.000000");
  EXPECT_EQ(ktcommon::format_A("%d,%d,%d", 255, 0, 12), "255,0,12");
  // %s takes wide and narrow arguments alike; the wide one comes out as UTF-8.
  EXPECT_EQ(ktcommon::format_A("%s|%s", L"wide €", "narrow"), "wide \xE2\x82\xAC|narrow");
  EXPECT_EQ(ktcommon::format_A("%.6f", 1e308).size(), 316u);
  EXPECT_EQ(ktcommon::CStr("\xE2\x82\xAC 5"), CString(L"€ 5"));
}

TEST(BaseText, StringBuilderCollectsPieces) {
  CStringBuilder builder;
  EXPECT_TRUE(builder.IsEmpty());
  builder.Append(CString(L"x=")).AppendFormat(L"%.6f", 1.5).Append(L',').Append(L"end");
  // The cast selects the text overload; null adds nothing.
  builder.Append(static_cast<const wchar_t*>(nullptr));
  EXPECT_EQ(builder.ToString(), CString(L"x=1.500000,end"));
  // 2 for x=, 8 for the number, 1 for the comma and 3 for end.
  EXPECT_EQ(builder.GetLength(), 14);
  builder.Empty();
  EXPECT_EQ(builder.ToString(), CString());
}

}  // namespace
