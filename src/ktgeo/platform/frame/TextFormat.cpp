#include <ktgeo/platform/frame/TextFormat.h>

#include <locale.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cwchar>

#include <ktgeo/platform/frame/TextEncoding.h>

namespace TextFormat {
namespace {

using Kind = Argument::Kind;

// Numbers are printed by the C library inside the "C" locale of the calling thread, so the decimal
// point is '.' whatever locale the host has chosen.
locale_t ClassicLocale() {
  static const locale_t classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return classic;
}

class ClassicLocaleScope {
 public:
  ClassicLocaleScope() : m_previous(ClassicLocale() != nullptr ? uselocale(ClassicLocale()) : nullptr) {}
  ~ClassicLocaleScope() {
    if (m_previous != nullptr) uselocale(m_previous);
  }
  ClassicLocaleScope(const ClassicLocaleScope&) = delete;
  ClassicLocaleScope& operator=(const ClassicLocaleScope&) = delete;

 private:
  locale_t m_previous;
};

struct Conversion {
  bool leftAlign = false;
  bool plusSign = false;
  bool spaceSign = false;
  bool alternate = false;
  bool zeroPad = false;
  int width = -1;
  int precision = -1;
  // 2 for `h`, 1 for `hh`: the integer is narrowed to that many bytes; 0 keeps the argument's width.
  int narrowTo = 0;
  wchar_t type = 0;
};

class ArgumentCursor {
 public:
  explicit ArgumentCursor(std::span<const Argument> arguments) : m_arguments(arguments) {}
  const Argument* Next() { return m_next < m_arguments.size() ? &m_arguments[m_next++] : nullptr; }

 private:
  std::span<const Argument> m_arguments;
  std::size_t m_next = 0;
};

constexpr double kTwoTo63 = 9223372036854775808.0;

long long TruncatedInteger(double value) {
  if (!(value >= -kTwoTo63 && value < kTwoTo63)) return 0;
  return static_cast<long long>(value);
}

// The bits of an integer argument; floating values contribute their integer part.
unsigned long long IntegerBits(const Argument& argument, int& size) {
  switch (argument.kind()) {
    case Kind::kSigned:
      size = argument.size();
      return static_cast<unsigned long long>(argument.signedValue());
    case Kind::kUnsigned:
      size = argument.size();
      return argument.unsignedValue();
    case Kind::kFloating:
      size = 8;
      return static_cast<unsigned long long>(TruncatedInteger(argument.floatingValue()));
    case Kind::kPointer:
      size = 8;
      return static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(argument.pointerValue()));
    default:
      size = 8;
      return 0;
  }
}

unsigned long long Truncate(unsigned long long bits, int size) {
  return size >= 8 ? bits : bits & ((1ull << (8 * size)) - 1);
}

long long SignExtend(unsigned long long bits, int size) {
  if (size >= 8) return static_cast<long long>(bits);
  const unsigned long long sign = 1ull << (8 * size - 1);
  bits = Truncate(bits, size);
  return (bits & sign) != 0 ? static_cast<long long>(bits) - static_cast<long long>(sign << 1)
                            : static_cast<long long>(bits);
}

int ClampToInt(long long value) {
  return value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

int IntegerForStar(const Argument* argument) {
  if (argument == nullptr) return 0;
  int size = 0;
  const unsigned long long bits = IntegerBits(*argument, size);
  if (argument->kind() == Kind::kUnsigned)
    return ClampToInt(static_cast<long long>(std::min(bits, 0x7FFFFFFFull)));
  return ClampToInt(SignExtend(bits, size));
}

std::wstring TextOf(const Argument& argument) {
  if (argument.isNullText()) return L"(null)";
  if (argument.kind() == Kind::kWideText) return std::wstring(argument.wideText());
  return TextEncoding::FromUtf8(argument.narrowText());
}

bool IsText(const Argument& argument) {
  return argument.kind() == Kind::kWideText || argument.kind() == Kind::kNarrowText;
}

void AppendPadded(std::wstring& out, std::wstring_view text, const Conversion& conversion) {
  const std::size_t width = conversion.width > 0 ? static_cast<std::size_t>(conversion.width) : 0;
  const std::size_t padding = width > text.size() ? width - text.size() : 0;
  if (!conversion.leftAlign) out.append(padding, L' ');
  out.append(text);
  if (conversion.leftAlign) out.append(padding, L' ');
}

// The conversion rebuilt for the C library, with `length` (such as "ll") before the type letter.
std::string CFormatOf(const Conversion& conversion, const char* length, char type) {
  std::string cFormat = "%";
  if (conversion.leftAlign) cFormat += '-';
  if (conversion.plusSign) cFormat += '+';
  if (conversion.spaceSign) cFormat += ' ';
  if (conversion.alternate) cFormat += '#';
  if (conversion.zeroPad) cFormat += '0';
  if (conversion.width >= 0) cFormat += std::to_string(conversion.width);
  if (conversion.precision >= 0) cFormat += '.' + std::to_string(conversion.precision);
  cFormat += length;
  cFormat += type;
  return cFormat;
}

template <class Value>
void AppendPrinted(std::wstring& out, const std::string& cFormat, Value value) {
  const ClassicLocaleScope classic;
  char buffer[256];
  const int length = std::snprintf(buffer, sizeof buffer, cFormat.c_str(), value);
  if (length < 0) return;
  const auto count = static_cast<std::size_t>(length);
  if (count < sizeof buffer) {
    out.append(buffer, buffer + count);
    return;
  }
  std::string large(count + 1, '\0');
  std::snprintf(large.data(), large.size(), cFormat.c_str(), value);
  out.append(large.begin(), large.begin() + static_cast<std::ptrdiff_t>(count));
}

void AppendText(std::wstring& out, const Argument& argument, const Conversion& conversion) {
  std::wstring text = TextOf(argument);
  if (conversion.precision >= 0 && text.size() > static_cast<std::size_t>(conversion.precision)) {
    text.resize(static_cast<std::size_t>(conversion.precision));
  }
  AppendPadded(out, text, conversion);
}

void AppendInteger(std::wstring& out, const Argument& argument, const Conversion& conversion) {
  int size = 0;
  const unsigned long long bits = IntegerBits(argument, size);
  if (conversion.narrowTo != 0) size = conversion.narrowTo;
  const char type = static_cast<char>(conversion.type);
  if (type == 'd' || type == 'i') {
    AppendPrinted(out, CFormatOf(conversion, "ll", 'd'), SignExtend(bits, size));
  } else {
    AppendPrinted(out, CFormatOf(conversion, "ll", type), Truncate(bits, size));
  }
}

double FloatingOf(const Argument& argument) {
  switch (argument.kind()) {
    case Kind::kFloating:
      return argument.floatingValue();
    case Kind::kSigned:
      return static_cast<double>(argument.signedValue());
    case Kind::kUnsigned:
      return static_cast<double>(argument.unsignedValue());
    default:
      return 0.0;
  }
}

void AppendFloating(std::wstring& out, const Argument& argument, const Conversion& conversion) {
  AppendPrinted(out, CFormatOf(conversion, "", static_cast<char>(conversion.type)), FloatingOf(argument));
}

void AppendPointer(std::wstring& out, const Argument& argument, const Conversion& conversion) {
  int size = 0;
  const unsigned long long bits = IntegerBits(argument, size);
  Conversion digits;
  digits.zeroPad = true;
  digits.width = 16;
  std::wstring text;
  AppendPrinted(text, CFormatOf(digits, "ll", 'X'), bits);
  AppendPadded(out, text, conversion);
}

// One code point as wide text (a surrogate pair where wchar_t has 16 bits).
std::wstring CharacterText(char32_t code) {
  std::u16string units;
  if (code < 0x10000) {
    units.push_back(static_cast<char16_t>(code));
  } else {
    units.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
    units.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
  }
  return TextEncoding::FromUtf16(units);
}

void AppendCharacter(std::wstring& out, const Argument& argument, const Conversion& conversion) {
  char32_t code = TextEncoding::kReplacementCharacter;
  if (IsText(argument)) {
    const std::wstring text = TextOf(argument);
    if (!text.empty()) code = static_cast<char32_t>(text.front());
  } else {
    int size = 0;
    const unsigned long long bits = IntegerBits(argument, size);
    // A single byte is a character only when it is ASCII: other bytes are parts of UTF-8 sequences.
    const long long value = size == 1 ? static_cast<long long>(bits & 0xFF) : SignExtend(bits, size);
    const bool isCharacter = size == 1 ? value < 0x80 : value >= 0 && value <= 0x10FFFF;
    if (isCharacter) code = static_cast<char32_t>(value);
  }
  AppendPadded(out, CharacterText(code), conversion);
}

// A conversion letter whose argument has a different kind falls back on the argument's own kind.
void AppendConversion(std::wstring& out, const Argument& argument, Conversion conversion) {
  switch (conversion.type) {
    case L'd':
    case L'i':
    case L'u':
    case L'o':
    case L'x':
    case L'X':
      if (IsText(argument)) return AppendText(out, argument, conversion);
      return AppendInteger(out, argument, conversion);
    case L'f':
    case L'F':
    case L'e':
    case L'E':
    case L'g':
    case L'G':
    case L'a':
    case L'A':
      if (IsText(argument)) return AppendText(out, argument, conversion);
      if (argument.kind() == Kind::kPointer) return AppendPointer(out, argument, conversion);
      return AppendFloating(out, argument, conversion);
    case L'c':
    case L'C':
      return AppendCharacter(out, argument, conversion);
    case L'p':
      if (IsText(argument)) return AppendText(out, argument, conversion);
      return AppendPointer(out, argument, conversion);
    default:  // s, S
      switch (argument.kind()) {
        case Kind::kSigned:
        case Kind::kUnsigned:
          conversion.type = argument.kind() == Kind::kSigned ? L'd' : L'u';
          conversion.precision = -1;
          return AppendInteger(out, argument, conversion);
        case Kind::kFloating:
          conversion.type = L'g';
          conversion.precision = -1;
          return AppendFloating(out, argument, conversion);
        case Kind::kPointer:
          return AppendPointer(out, argument, conversion);
        default:
          return AppendText(out, argument, conversion);
      }
  }
}

int ReadNumber(const wchar_t*& p) {
  long long value = 0;
  while (*p >= L'0' && *p <= L'9') {
    value = std::min<long long>(value * 10 + (*p - L'0'), INT_MAX);
    ++p;
  }
  return static_cast<int>(value);
}

void ReadFlags(const wchar_t*& p, Conversion& conversion) {
  for (;; ++p) {
    switch (*p) {
      case L'-':
        conversion.leftAlign = true;
        break;
      case L'+':
        conversion.plusSign = true;
        break;
      case L' ':
        conversion.spaceSign = true;
        break;
      case L'#':
        conversion.alternate = true;
        break;
      case L'0':
        conversion.zeroPad = true;
        break;
      case L'\'':  // digit grouping depends on the locale, so it is accepted and ignored
        break;
      default:
        return;
    }
  }
}

void ReadWidthAndPrecision(const wchar_t*& p, Conversion& conversion, ArgumentCursor& cursor) {
  if (*p == L'*') {
    ++p;
    const int width = IntegerForStar(cursor.Next());
    if (width < 0) {
      conversion.leftAlign = true;
      conversion.width = width == INT_MIN ? INT_MAX : -width;
    } else {
      conversion.width = width;
    }
  } else if (*p >= L'0' && *p <= L'9') {
    conversion.width = ReadNumber(p);
  }
  if (*p != L'.') return;
  ++p;
  if (*p == L'*') {
    ++p;
    const int precision = IntegerForStar(cursor.Next());
    conversion.precision = precision < 0 ? -1 : precision;
  } else {
    conversion.precision = ReadNumber(p);
  }
}

void ReadLength(const wchar_t*& p, Conversion& conversion) {
  if (p[0] == L'h') {
    conversion.narrowTo = p[1] == L'h' ? 1 : 2;
    p += p[1] == L'h' ? 2 : 1;
  } else if (p[0] == L'l') {
    p += p[1] == L'l' ? 2 : 1;
  } else if (p[0] == L'I') {
    const bool sized = (p[1] == L'6' && p[2] == L'4') || (p[1] == L'3' && p[2] == L'2');
    p += sized ? 3 : 1;
  } else if (p[0] == L'L' || p[0] == L'q' || p[0] == L'j' || p[0] == L'z' || p[0] == L't' || p[0] == L'w') {
    ++p;
  }
}

bool IsConversionLetter(wchar_t c) {
  return c != 0 && std::wcschr(L"diuoxXfFeEgGaAcCsSpn", c) != nullptr;
}

}  // namespace

void AppendFormatted(std::wstring& out, const wchar_t* format, std::span<const Argument> arguments) {
  if (format == nullptr) return;
  ArgumentCursor cursor(arguments);
  const wchar_t* p = format;
  while (*p != 0) {
    const wchar_t* percent = std::wcschr(p, L'%');
    if (percent == nullptr) {
      out.append(p);
      return;
    }
    out.append(p, percent);
    p = percent + 1;
    if (*p == L'%') {
      out.push_back(L'%');
      ++p;
      continue;
    }
    Conversion conversion;
    ReadFlags(p, conversion);
    ReadWidthAndPrecision(p, conversion, cursor);
    ReadLength(p, conversion);
    if (!IsConversionLetter(*p)) {
      // Not a conversion: the text is kept as written.
      out.append(percent, *p == 0 ? p : p + 1);
      if (*p != 0) ++p;
      continue;
    }
    conversion.type = *p++;
    const Argument* argument = cursor.Next();
    if (argument == nullptr || conversion.type == L'n') continue;
    AppendConversion(out, *argument, conversion);
  }
}

void AppendFormatted(std::string& out, const char* format, std::span<const Argument> arguments) {
  if (format == nullptr) return;
  const std::wstring wideFormat = TextEncoding::FromUtf8(format);
  std::wstring text;
  AppendFormatted(text, wideFormat.c_str(), arguments);
  out += TextEncoding::ToUtf8(text);
}

}  // namespace TextFormat
