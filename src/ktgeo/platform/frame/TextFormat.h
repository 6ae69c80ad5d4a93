#pragma once

#include <array>
#include <concepts>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include <ktgeo/platform/Export.h>

/// printf-style formatting of wide and narrow text that ignores the locale and has no length limit.
///
/// The arguments are passed as typed values, not through C varargs, so a conversion never reads an
/// argument of the wrong type: `%d` given a double prints its integer part, `%s` accepts wide text,
/// narrow UTF-8 text, `CString` and the standard strings in both kinds of format, a missing argument
/// prints nothing and `%n` writes nothing. Flags, width, precision and `*` behave as in C; the length
/// modifiers (`h`, `hh`, `l`, `ll`, `I64`, `z`, ...) are accepted, and only `h` and `hh` change the
/// result (they narrow an integer to 16 or 8 bits). The decimal point is always '.'. `%p` prints the
/// address as 16 upper-case hexadecimal digits; `%c` prints one character from its code point.
namespace TextFormat {

/// One formatting argument: an integer (with its width in bytes), a floating value, a pointer or a
/// view of wide or narrow text. It refers to the caller's text, so it lives only during the call.
class Argument {
 public:
  enum class Kind { kSigned, kUnsigned, kFloating, kPointer, kWideText, kNarrowText };

  template <std::integral T>
  Argument(T value) noexcept : m_size(sizeof(T)) {
    if constexpr (sizeof(T) < sizeof(int)) {
      // Integers narrower than int are promoted to int, as in a variadic call: "%d" of an unsigned char
      // 255 prints 255.
      m_kind = Kind::kSigned;
      m_size = sizeof(int);
      m_signed = static_cast<int>(value);
    } else if constexpr (std::is_signed_v<T>) {
      m_kind = Kind::kSigned;
      m_signed = value;
    } else {
      m_kind = Kind::kUnsigned;
      m_unsigned = value;
    }
  }
  template <class T>
  requires std::is_enum_v<T> Argument(T value)
  noexcept : Argument(static_cast<std::underlying_type_t<T>>(value)) {}
  template <std::floating_point T>
  Argument(T value) noexcept : m_kind(Kind::kFloating), m_floating(static_cast<double>(value)) {}

  /// Pointers to characters are text (null prints "(null)"); every other pointer is an address.
  template <class T>
  Argument(T* pointer) noexcept {
    using Character = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<Character, wchar_t>) {
      SetWide(pointer);
    } else if constexpr (std::is_same_v<Character, char>) {
      SetNarrow(pointer);
    } else {
      m_kind = Kind::kPointer;
      m_pointer = pointer;
    }
  }
  Argument(std::nullptr_t) noexcept : m_kind(Kind::kPointer), m_pointer(nullptr) {}
  Argument(std::wstring_view text) noexcept : m_kind(Kind::kWideText), m_wide(text) {}
  Argument(std::string_view text) noexcept : m_kind(Kind::kNarrowText), m_narrow(text) {}
  Argument(const std::wstring& text) noexcept : Argument(std::wstring_view(text)) {}
  Argument(const std::string& text) noexcept : Argument(std::string_view(text)) {}
  /// Any wide text class with `GetString()` and `GetLength()`, such as `CString`.
  template <class Text>
  requires requires(const Text& text) {
    { text.GetString() } -> std::convertible_to<const wchar_t*>;
    { text.GetLength() } -> std::convertible_to<int>;
  }
  Argument(const Text& text) noexcept
      : m_kind(Kind::kWideText), m_wide(text.GetString(), static_cast<std::size_t>(text.GetLength())) {}

  Kind kind() const noexcept { return m_kind; }
  /// Width in bytes of an integer argument.
  int size() const noexcept { return m_size; }
  long long signedValue() const noexcept { return m_signed; }
  unsigned long long unsignedValue() const noexcept { return m_unsigned; }
  double floatingValue() const noexcept { return m_floating; }
  const void* pointerValue() const noexcept { return m_pointer; }
  /// True for a text argument that came from a null character pointer.
  bool isNullText() const noexcept { return m_nullText; }
  std::wstring_view wideText() const noexcept { return m_wide; }
  std::string_view narrowText() const noexcept { return m_narrow; }

 private:
  void SetWide(const wchar_t* text) noexcept {
    m_kind = Kind::kWideText;
    m_nullText = text == nullptr;
    if (text != nullptr) m_wide = text;
  }
  void SetNarrow(const char* text) noexcept {
    m_kind = Kind::kNarrowText;
    m_nullText = text == nullptr;
    if (text != nullptr) m_narrow = text;
  }

  Kind m_kind = Kind::kSigned;
  int m_size = 0;
  bool m_nullText = false;
  long long m_signed = 0;
  unsigned long long m_unsigned = 0;
  double m_floating = 0.0;
  const void* m_pointer = nullptr;
  std::wstring_view m_wide;
  std::string_view m_narrow;
};

/// Appends `format` with its conversions filled from `arguments` to `out`. A null format appends nothing.
KTGEO_API void AppendFormatted(std::wstring& out, const wchar_t* format, std::span<const Argument> arguments);

/// The same for a UTF-8 format; wide text arguments are written as UTF-8.
KTGEO_API void AppendFormatted(std::string& out, const char* format, std::span<const Argument> arguments);

/// The formatted wide text.
template <class... Args>
std::wstring Format(const wchar_t* format, const Args&... args) {
  const std::array<Argument, sizeof...(Args)> list{Argument(args)...};
  std::wstring out;
  AppendFormatted(out, format, list);
  return out;
}

/// The formatted UTF-8 text.
template <class... Args>
std::string Format(const char* format, const Args&... args) {
  const std::array<Argument, sizeof...(Args)> list{Argument(args)...};
  std::string out;
  AppendFormatted(out, format, list);
  return out;
}

}  // namespace TextFormat
