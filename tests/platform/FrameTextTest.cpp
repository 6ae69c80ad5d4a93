#include <climits>
#include <clocale>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include <ktgeo/platform/frame/AfxExceptions.h>
#include <ktgeo/platform/frame/CString.h>
#include <ktgeo/platform/frame/TextEncoding.h>
#include <ktgeo/platform/frame/TextFormat.h>
#include <ktgeo/platform/frame/WideNumbers.h>

namespace {

template <class... Args>
std::wstring Formatted(const wchar_t* format, const Args&... args) {
  CString text;
  text.Format(format, args...);
  return text.str();
}

TEST(FrameFormat, ConversionsMatchTheirDefinitions) {
  const CString wide(L"路径");
  const void* address = reinterpret_cast<const void*>(static_cast<std::uintptr_t>(0x12ab));
  struct Row {
    const char* name;
    std::wstring actual;
    std::wstring expected;
  };
  const Row rows[] = {
      {"plain", Formatted(L"%d", 42), L"42"},
      {"width and alignment", Formatted(L"[%5d|%-5d|%05d]", 42, 42, -42), L"[   42|42   |-0042]"},
      {"signs", Formatted(L"%+d % d %+d", 5, 5, -5), L"+5  5 -5"},
      {"hexadecimal", Formatted(L"%x %X %#x %o", 255, 255u, 255, 8), L"ff FF 0xff 10"},
      {"negative int as unsigned", Formatted(L"%X %u", -1, -1), L"FFFFFFFF 4294967295"},
      {"64-bit", Formatted(L"%X %I64d %lld", -1LL, 1LL << 40, -(1LL << 62)),
       L"FFFFFFFFFFFFFFFF 1099511627776 -4611686018427387904"},
      {"long", Formatted(L"%ld %lu", -7L, 7UL), L"-7 7"},
      {"narrowing modifiers", Formatted(L"%hd %hhu", 70000, 300), L"4464 44"},
      {"narrow integers are promoted to int",
       Formatted(L"%d %d %u", static_cast<unsigned char>(255), static_cast<short>(-3),
                 static_cast<unsigned short>(65535)),
       L"255 -3 65535"},
      {"fixed", Formatted(L"%f %.3f %.0f", 1.5, 2.0 / 3.0, 2.5), L"1.500000 0.667 2"},
      {"the text's point form", Formatted(L"<%.3f,%.3f,%.3f>", 1.0, -2.5, 1e6),
       L"<1.000,-2.500,1000000.000>"},
      {"exponent and general", Formatted(L"%e %g %g %G", 12345.678, 0.0001, 1e-5, 1e20),
       L"1.234568e+04 0.0001 1e-05 1E+20"},
      {"exact large fixed", Formatted(L"%.0f", 1e22), L"10000000000000000000000"},
      {"wide text", Formatted(L"%s|%s|%s", L"wide", wide, std::wstring(L"std")), L"wide|路径|std"},
      {"narrow text is UTF-8", Formatted(L"%s %s", "na\xC3\xAFve", std::string("x")), L"naïve x"},
      {"text width and precision", Formatted(L"[%6s|%-6s|%.2s]", L"ab", L"ab", L"abcdef"),
       L"[    ab|ab    |ab]"},
      {"null text", Formatted(L"%s", static_cast<const wchar_t*>(nullptr)), L"(null)"},
      {"characters", Formatted(L"%c%c%c%c", L'中', 'A', 0x1F600, 0x110000), L"中A\U0001F600\uFFFD"},
      {"percent", Formatted(L"100%% %d%%", 5), L"100% 5%"},
      {"star width and precision", Formatted(L"[%*d|%*d|%.*f]", 6, 42, -6, 42, 2, 3.14159),
       L"[    42|42    |3.14]"},
      {"pointer", Formatted(L"<%p>", address), L"<00000000000012AB>"},
      {"root-relative path", Formatted(L"%d|%s", 1, L"\\Tex\\a.png"), L"1|\\Tex\\a.png"},
      {"packet report", Formatted(L"pTemSimPackInfo:Num:%d Size:%d PackId;%d\t%d.%d", 1, 2, 9, 0, 9),
       L"pTemSimPackInfo:Num:1 Size:2 PackId;9\t0.9"},
      {"mismatched integer", Formatted(L"%d %d", 3.9, -3.9), L"3 -3"},
      {"mismatched floating", Formatted(L"%.1f", 7), L"7.0"},
      {"number for text", Formatted(L"%s %s", 12, 0.5), L"12 0.5"},
      {"missing arguments print nothing", Formatted(L"%d-%d-%s", 1), L"1--"},
      {"%n writes nothing", Formatted(L"a%nb", 5), L"ab"},
      {"unknown conversion kept", Formatted(L"%y %", 1), L"%y %"},
      {"no arguments", Formatted(L"plain"), L"plain"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.actual, row.expected);
  }
}

TEST(FrameFormat, HasNoLengthLimit) {
  // 1e308 is 10^308 rounded to the nearest double, whose decimal expansion has 309 digits.
  const std::wstring text = Formatted(L"%.6f", 1e308);
  ASSERT_EQ(text.size(), 309u + 7u);
  EXPECT_EQ(text.substr(0, 18), L"100000000000000001");
  EXPECT_EQ(text.substr(309), L".000000");
  EXPECT_EQ(std::wcstod(text.c_str(), nullptr), 1e308);

  const std::wstring padded = Formatted(L"%5000d|%s", 7, std::wstring(10000, L'x'));
  EXPECT_EQ(padded.size(), 5000u + 1u + 10000u);
  EXPECT_EQ(padded.substr(4999, 2), L"7|");
}

TEST(FrameFormat, NarrowFormatWritesUtf8AndIgnoresTheLocale) {
  EXPECT_EQ(TextFormat::Format("%s|%s|%d", L"中", "x", 3), "\xE4\xB8\xAD|x|3");
  EXPECT_EQ(TextFormat::Format("%.2f", 0.125), "0.12");

  const char* const commaLocales[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8", "de_DE"};
  const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
  const char* chosen = nullptr;
  for (const char* name : commaLocales) {
    if (std::setlocale(LC_NUMERIC, name) != nullptr) {
      chosen = name;
      break;
    }
  }
  if (chosen == nullptr) GTEST_SKIP() << "no locale with a decimal comma is installed";
  const std::wstring wide = Formatted(L"%.1f %g", 1.5, 0.25);
  const std::string narrow = TextFormat::Format("%.1f", 1.5);
  const double parsed = _wtof(L"2.5");
  std::setlocale(LC_NUMERIC, previous.c_str());
  EXPECT_EQ(wide, L"1.5 0.25");
  EXPECT_EQ(narrow, "1.5");
  EXPECT_EQ(parsed, 2.5);
}

TEST(FrameFormat, FormatMayReadItsOwnText) {
  CString text(L"abc");
  text.Format(L"%s-%s", text, text.GetString());
  EXPECT_EQ(text, L"abc-abc");
  text.AppendFormat(L"+%d", 1);
  EXPECT_EQ(text, L"abc-abc+1");
}

TEST(FrameEncoding, EveryCodePointSurvivesBothEncodings) {
  std::wstring all;
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (c < 0xD800 || c > 0xDFFF) all.push_back(static_cast<wchar_t>(c));
  }
  const std::string utf8 = TextEncoding::ToUtf8(all);
  // Byte counts per code point range: 128 of 1 byte, 1920 of 2, 61440 of 3 (surrogates excluded), 1048576
  // of 4.
  EXPECT_EQ(utf8.size(), 128u * 1 + 1920u * 2 + 61440u * 3 + 1048576u * 4);
  EXPECT_EQ(TextEncoding::FromUtf8(utf8), all);
  const std::u16string utf16 = TextEncoding::ToUtf16(all);
  EXPECT_EQ(utf16.size(), 0x10000u - 0x800u + 2u * 0x100000u);
  EXPECT_EQ(TextEncoding::FromUtf16(utf16), all);
}

TEST(FrameEncoding, MalformedInputBecomesReplacementCharacters) {
  const std::wstring r(1, L'\xFFFD');
  struct Row {
    const char* name;
    std::string bytes;
    std::wstring expected;
  };
  const Row rows[] = {
      {"valid", "a\xE4\xB8\xAD\xF0\x9F\x98\x80", L"a中\U0001F600"},
      {"stray continuation", "a\x80z", L"a" + r + L"z"},
      {"bytes never used", "\xC0\xC1\xF5\xFF", r + r + r + r},
      {"overlong slash", "\xC0\xAF", r + r},
      {"overlong three bytes", "\xE0\x80\xAF", r + r + r},
      {"encoded surrogate", "\xED\xA0\x80", r + r + r},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", r + r + r + r},
      {"truncated at the end", "x\xE4\xB8", L"x" + r},
      {"truncated before ASCII", "\xF0\x9F\x98z", r + L"z"},
      {"embedded zero kept", std::string("a\0b", 3), std::wstring(L"a\0b", 3)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(TextEncoding::FromUtf8(row.bytes), row.expected);
  }
  EXPECT_EQ(TextEncoding::ToUtf8(std::wstring(1, static_cast<wchar_t>(0xD800))), "\xEF\xBF\xBD");
  EXPECT_EQ(TextEncoding::ToUtf8(std::wstring(1, static_cast<wchar_t>(0x110000))), "\xEF\xBF\xBD");
  EXPECT_EQ(TextEncoding::FromUtf16(u"\xDC00x"), r + L"x");
  EXPECT_EQ(CString("\xFF"
                    "ok"),
            CString(r.c_str()) + L"ok");
}

TEST(FrameString, SearchAndExtraction) {
  const CString path(L"C:\\Sys\\Tex\\a.png");
  EXPECT_EQ(path.GetLength(), 16);
  EXPECT_EQ(path.Find(L"\\"), 2);
  EXPECT_EQ(path.Find(L'\\', 3), 6);
  EXPECT_EQ(path.Find(L"Tex"), 7);
  EXPECT_EQ(path.Find(L"tex"), -1);
  EXPECT_EQ(path.Find(L""), 0);
  EXPECT_EQ(path.Find(L"", 16), 16);
  EXPECT_EQ(path.Find(L"a", 17), -1);
  EXPECT_EQ(path.ReverseFind(L'\\'), 10);
  EXPECT_EQ(path.FindOneOf(L".:"), 1);

  EXPECT_EQ(path.Mid(6), L"\\Tex\\a.png");
  EXPECT_EQ(path.Mid(7, 3), L"Tex");
  EXPECT_EQ(path.Mid(-4, 2), L"C:");
  EXPECT_EQ(path.Mid(14, 100), L"ng");
  EXPECT_EQ(path.Mid(40), L"");
  EXPECT_EQ(path.Left(2), L"C:");
  EXPECT_EQ(path.Left(-1), L"");
  EXPECT_EQ(path.Right(5), L"a.png");
  EXPECT_EQ(path.Right(99), path);

  // The case-blind root test of the path translator.
  CString upper = CString(L"c:\\sys\\A.TXT");
  upper.MakeUpper();
  EXPECT_EQ(upper, L"C:\\SYS\\A.TXT");
  EXPECT_EQ(upper.Find(CString(L"C:\\Sys").MakeUpper()), 0);
  EXPECT_EQ(CString(L"MiXed ÄB").MakeLower(), L"mixed Äb");
}

TEST(FrameString, Editing) {
  CString text(L"a-b--c");
  EXPECT_EQ(text.Replace(L"-", L"+="), 3);
  EXPECT_EQ(text, L"a+=b+=+=c");
  EXPECT_EQ(text.Replace(L"+=", L""), 3);
  EXPECT_EQ(text, L"abc");
  EXPECT_EQ(text.Replace(L"", L"x"), 0);
  EXPECT_EQ(text.Replace(L"abc", L"abcabc"), 1);
  EXPECT_EQ(text, L"abcabc");
  EXPECT_EQ(text.Replace(L'b', L'B'), 2);
  EXPECT_EQ(text.Remove(L'a'), 2);
  EXPECT_EQ(text, L"BcBc");
  EXPECT_EQ(text.Insert(2, L"--"), 6);
  EXPECT_EQ(text.Insert(99, L'!'), 7);
  EXPECT_EQ(text, L"Bc--Bc!");
  EXPECT_EQ(text.Delete(2, 2), 5);
  EXPECT_EQ(text.Delete(4, 10), 4);
  EXPECT_EQ(text, L"BcBc");
  text.SetAt(0, L'x');
  EXPECT_EQ(text.GetAt(0), L'x');
  EXPECT_EQ(text[3], L'c');
  EXPECT_THROW(text.GetAt(4), CInvalidArgException);
  EXPECT_THROW(text.SetAt(-1, L'y'), CInvalidArgException);
  EXPECT_THROW(static_cast<void>(text[std::size_t{4}]), CInvalidArgException);

  CString padded(L" \t\u3000 text \r\n");
  EXPECT_EQ(CString(padded).TrimLeft(), L"text \r\n");
  EXPECT_EQ(CString(padded).TrimRight(), L" \t\u3000 text");
  EXPECT_EQ(padded.Trim(), L"text");
  EXPECT_EQ(CString(L"xxtextx").Trim(L'x'), L"text");
  EXPECT_EQ(CString(L";,a;b,;").Trim(L";,"), L"a;b");
  EXPECT_EQ(CString(L"   ").Trim(), L"");
  EXPECT_EQ(CString(L"abc").MakeReverse(), L"cba");
}

TEST(FrameString, ComparisonAndConcatenation) {
  const CString a(L"abc");
  const CString b(L"abd");
  EXPECT_TRUE(a == L"abc");
  EXPECT_TRUE(L"abc" == a);
  EXPECT_TRUE(a != b);
  EXPECT_TRUE(a < b);
  EXPECT_TRUE(b > L"abc");
  EXPECT_EQ(a.Compare(L"abd"), -1);
  EXPECT_EQ(b.Compare(L"abc"), 1);
  EXPECT_EQ(a.Compare(L"ab"), 1);
  EXPECT_EQ(a.CompareNoCase(L"ABC"), 0);
  EXPECT_EQ(a.CompareNoCase(L"ABD"), -1);

  EXPECT_EQ(a + b, L"abcabd");
  EXPECT_EQ(a + L"!", L"abc!");
  EXPECT_EQ(L"<" + a, L"<abc");
  EXPECT_EQ(a + L'.', L"abc.");
  EXPECT_EQ(L'.' + a, L".abc");
  CString grown = a;
  grown += grown;
  grown += grown.GetString();
  grown += "\xE4\xB8\xAD";
  EXPECT_EQ(grown, L"abcabcabcabc中");
  EXPECT_EQ(CString(L'-', 3), L"---");
  EXPECT_EQ(CString(L"abcdef", 3), L"abc");
  EXPECT_TRUE(CString(static_cast<const wchar_t*>(nullptr)).IsEmpty());
  const wchar_t* raw = a;
  EXPECT_EQ(std::wstring(raw), L"abc");
}

TEST(FrameWideNumbers, ReadLikeTheCRuntimeWithoutTheLocale) {
  struct Row {
    const wchar_t* text;
    int expected;
  };
  const Row integers[] = {
      {L"42", 42},
      {L"  -123abc", -123},
      {L"+7", 7},
      {L"x1", 0},
      {L"", 0},
      {L"2147483647", INT_MAX},
      {L"-2147483648", INT_MIN},
      {L"99999999999999999999", INT_MAX},
      {L"-99999999999", INT_MIN},
      {L"\t\n 08", 8},
  };
  for (const Row& row : integers) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(row.text)));
    EXPECT_EQ(_wtoi(row.text), row.expected);
  }
  EXPECT_EQ(_wtoi(nullptr), 0);
  EXPECT_EQ(_wtof(L" 1.5e3x"), 1500.0);
  EXPECT_EQ(_wtof(L"-0.25"), -0.25);
  EXPECT_EQ(_wtof(L"3,5"), 3.0);
  EXPECT_EQ(_wtof(L"abc"), 0.0);
  EXPECT_EQ(_wtof(nullptr), 0.0);
  EXPECT_TRUE(std::isinf(_wtof(L"1e999")));
}

}  // namespace
