#pragma once

#include <array>
#include <compare>
#include <concepts>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/frame/TextFormat.h>
#include <ktgeo/platform/frame/WinTypes.h>

/// Wide text, the library's text type in signatures and debug output.
///
/// Positions and lengths count wide characters. Narrow text given to a constructor or assignment is read
/// as UTF-8 (malformed bytes become U+FFFD). Searches answer -1 when they find nothing; the extracting
/// members (`Mid`, `Left`, `Right`) clamp their arguments to the text instead of failing. Character
/// access outside [0, `GetLength()`) raises `CInvalidArgException`. Case conversion and case-blind
/// comparison change only the letters A-Z, so they do not depend on the locale.
class KTGEO_API CString {
 public:
  CString() noexcept = default;
  CString(const CString&) = default;
  CString(CString&&) noexcept = default;
  /// A null pointer gives the empty text.
  CString(const wchar_t* text);
  CString(const wchar_t* text, int length);
  /// Decodes UTF-8; a null pointer gives the empty text.
  CString(const char* utf8);
  /// `repeat` copies of `character`; none for a count below 1.
  explicit CString(wchar_t character, int repeat = 1);
  explicit CString(std::wstring text) noexcept : m_text(std::move(text)) {}
  explicit CString(std::wstring_view text) : m_text(text) {}
  ~CString() = default;

  CString& operator=(const CString&) = default;
  CString& operator=(CString&&) noexcept = default;
  CString& operator=(const wchar_t* text);
  CString& operator=(const char* utf8);
  CString& operator=(wchar_t character);

  int GetLength() const noexcept { return static_cast<int>(m_text.size()); }
  bool IsEmpty() const noexcept { return m_text.empty(); }
  void Empty() noexcept { m_text.clear(); }

  /// The zero-terminated text; valid until the next change.
  const wchar_t* GetString() const noexcept { return m_text.c_str(); }
  operator const wchar_t*() const noexcept { return m_text.c_str(); }
  /// The text as a standard string.
  const std::wstring& str() const noexcept { return m_text; }

  wchar_t GetAt(int index) const;
  void SetAt(int index, wchar_t character);
  template <std::integral Index>
  wchar_t operator[](Index index) const {
    return GetAt(CheckedIndex(index));
  }

  CString& operator+=(const CString& text);
  CString& operator+=(const wchar_t* text);
  CString& operator+=(const char* utf8);
  CString& operator+=(wchar_t character);
  void Append(const wchar_t* text, int length);
  void AppendChar(wchar_t character) { m_text.push_back(character); }

  /// Replaces the text by `format` filled from `args` (see TextFormat for the conversions).
  template <class... Args>
  void Format(const wchar_t* format, const Args&... args) {
    const std::array<TextFormat::Argument, sizeof...(Args)> list{TextFormat::Argument(args)...};
    FormatArguments(format, list);
  }
  /// Appends `format` filled from `args`.
  template <class... Args>
  void AppendFormat(const wchar_t* format, const Args&... args) {
    const std::array<TextFormat::Argument, sizeof...(Args)> list{TextFormat::Argument(args)...};
    TextFormat::AppendFormatted(m_text, format, list);
  }
  void FormatArguments(const wchar_t* format, std::span<const TextFormat::Argument> arguments);

  /// First position at or after `start` where `text` occurs; the empty text occurs at `start` itself.
  int Find(const wchar_t* text, int start = 0) const noexcept;
  int Find(wchar_t character, int start = 0) const noexcept;
  /// Last position of `character`.
  int ReverseFind(wchar_t character) const noexcept;
  /// First position of any character of `characters`.
  int FindOneOf(const wchar_t* characters) const noexcept;

  /// `count` characters from `first` (the rest of the text without `count`), clamped to the text.
  CString Mid(int first) const;
  CString Mid(int first, int count) const;
  CString Left(int count) const;
  CString Right(int count) const;

  /// Replaces every occurrence, left to right and without overlap; returns how many were replaced.
  /// An empty `from` replaces nothing.
  int Replace(const wchar_t* from, const wchar_t* to);
  int Replace(wchar_t from, wchar_t to) noexcept;
  /// Removes every `character`; returns how many were removed.
  int Remove(wchar_t character) noexcept;
  /// Inserts at `index` (clamped to the text); returns the new length.
  int Insert(int index, const wchar_t* text);
  int Insert(int index, wchar_t character);
  /// Deletes up to `count` characters from `index`; returns the new length.
  int Delete(int index, int count = 1) noexcept;

  /// White space is Unicode white space (spaces, tabs, line breaks, the ideographic space, ...).
  CString& Trim();
  CString& Trim(wchar_t character);
  CString& Trim(const wchar_t* characters);
  CString& TrimLeft();
  CString& TrimLeft(wchar_t character);
  CString& TrimLeft(const wchar_t* characters);
  CString& TrimRight();
  CString& TrimRight(wchar_t character);
  CString& TrimRight(const wchar_t* characters);

  CString& MakeUpper() noexcept;
  CString& MakeLower() noexcept;
  CString& MakeReverse() noexcept;

  /// Negative, 0 or positive as this text sorts before, with or after `text` (by code point).
  int Compare(const wchar_t* text) const noexcept;
  int CompareNoCase(const wchar_t* text) const noexcept;

  friend bool operator==(const CString& a, const CString& b) noexcept { return a.m_text == b.m_text; }
  friend bool operator==(const CString& a, const wchar_t* b) noexcept { return a.Compare(b) == 0; }
  friend std::strong_ordering operator<=>(const CString& a, const CString& b) noexcept {
    return a.m_text <=> b.m_text;
  }
  friend std::strong_ordering operator<=>(const CString& a, const wchar_t* b) noexcept {
    return a.Compare(b) <=> 0;
  }

  friend KTGEO_API CString operator+(const CString& a, const CString& b);
  friend KTGEO_API CString operator+(const CString& a, const wchar_t* b);
  friend KTGEO_API CString operator+(const wchar_t* a, const CString& b);
  friend KTGEO_API CString operator+(const CString& a, wchar_t b);
  friend KTGEO_API CString operator+(wchar_t a, const CString& b);

 private:
  template <std::integral Index>
  static int CheckedIndex(Index index) {
    if (!std::in_range<int>(index)) ThrowIndexError();
    return static_cast<int>(index);
  }
  [[noreturn]] static void ThrowIndexError();

  std::wstring m_text;
};
