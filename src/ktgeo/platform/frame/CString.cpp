#include <ktgeo/platform/frame/CString.h>

#include <algorithm>
#include <cwchar>

#include <ktgeo/platform/frame/AfxExceptions.h>
#include <ktgeo/platform/frame/TextEncoding.h>

namespace {

std::wstring_view ViewOf(const wchar_t* text) {
  return text == nullptr ? std::wstring_view() : std::wstring_view(text);
}

bool IsWhiteSpace(wchar_t c) {
  switch (static_cast<char32_t>(c)) {
    case 0x09:
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x20:
    case 0x85:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

wchar_t UpperAscii(wchar_t c) {
  return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c;
}
wchar_t LowerAscii(wchar_t c) {
  return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}

int Sign(int value) {
  return (value > 0) - (value < 0);
}

// Clamps a position or count given as int to [0, limit].
std::size_t Clamp(int value, std::size_t limit) {
  if (value <= 0) return 0;
  return std::min(static_cast<std::size_t>(value), limit);
}

int AsPosition(std::size_t position) {
  return position == std::wstring::npos ? -1 : static_cast<int>(position);
}

}  // namespace

CString::CString(const wchar_t* text) : m_text(ViewOf(text)) {}

CString::CString(const wchar_t* text, int length) {
  if (text != nullptr && length > 0) m_text.assign(text, static_cast<std::size_t>(length));
}

CString::CString(const char* utf8) {
  if (utf8 != nullptr) m_text = TextEncoding::FromUtf8(utf8);
}

CString::CString(wchar_t character, int repeat) {
  if (repeat > 0) m_text.assign(static_cast<std::size_t>(repeat), character);
}

CString& CString::operator=(const wchar_t* text) {
  // The text may point into this string, so it is copied before the old one is dropped.
  std::wstring copy(ViewOf(text));
  m_text.swap(copy);
  return *this;
}

CString& CString::operator=(const char* utf8) {
  m_text = utf8 == nullptr ? std::wstring() : TextEncoding::FromUtf8(utf8);
  return *this;
}

CString& CString::operator=(wchar_t character) {
  m_text.assign(1, character);
  return *this;
}

void CString::ThrowIndexError() {
  AfxThrowInvalidArgException();
}

wchar_t CString::GetAt(int index) const {
  if (index < 0 || index >= GetLength()) ThrowIndexError();
  return m_text[static_cast<std::size_t>(index)];
}

void CString::SetAt(int index, wchar_t character) {
  if (index < 0 || index >= GetLength()) ThrowIndexError();
  m_text[static_cast<std::size_t>(index)] = character;
}

CString& CString::operator+=(const CString& text) {
  m_text += text.m_text;
  return *this;
}

CString& CString::operator+=(const wchar_t* text) {
  const std::wstring copy(ViewOf(text));
  m_text += copy;
  return *this;
}

CString& CString::operator+=(const char* utf8) {
  if (utf8 != nullptr) m_text += TextEncoding::FromUtf8(utf8);
  return *this;
}

CString& CString::operator+=(wchar_t character) {
  m_text.push_back(character);
  return *this;
}

void CString::Append(const wchar_t* text, int length) {
  if (text != nullptr && length > 0) {
    const std::wstring copy(text, static_cast<std::size_t>(length));
    m_text += copy;
  }
}

void CString::FormatArguments(const wchar_t* format, std::span<const TextFormat::Argument> arguments) {
  // The arguments may refer to this string, so the result is built apart and then taken over.
  std::wstring text;
  TextFormat::AppendFormatted(text, format, arguments);
  m_text.swap(text);
}

int CString::Find(const wchar_t* text, int start) const noexcept {
  if (start < 0) start = 0;
  if (static_cast<std::size_t>(start) > m_text.size()) return -1;
  return AsPosition(m_text.find(ViewOf(text), static_cast<std::size_t>(start)));
}

int CString::Find(wchar_t character, int start) const noexcept {
  if (start < 0) start = 0;
  if (static_cast<std::size_t>(start) >= m_text.size()) return -1;
  return AsPosition(m_text.find(character, static_cast<std::size_t>(start)));
}

int CString::ReverseFind(wchar_t character) const noexcept {
  return AsPosition(m_text.rfind(character));
}

int CString::FindOneOf(const wchar_t* characters) const noexcept {
  const std::wstring_view set = ViewOf(characters);
  if (set.empty()) return -1;
  return AsPosition(m_text.find_first_of(set));
}

CString CString::Mid(int first) const {
  return Mid(first, GetLength());
}

CString CString::Mid(int first, int count) const {
  const std::size_t begin = Clamp(first, m_text.size());
  const std::size_t length = Clamp(count, m_text.size() - begin);
  return CString(m_text.substr(begin, length));
}

CString CString::Left(int count) const {
  return CString(m_text.substr(0, Clamp(count, m_text.size())));
}

CString CString::Right(int count) const {
  const std::size_t length = Clamp(count, m_text.size());
  return CString(m_text.substr(m_text.size() - length));
}

int CString::Replace(const wchar_t* from, const wchar_t* to) {
  const std::wstring pattern(ViewOf(from));
  const std::wstring replacement(ViewOf(to));
  if (pattern.empty()) return 0;
  std::wstring result;
  int count = 0;
  std::size_t position = 0;
  for (std::size_t hit = m_text.find(pattern); hit != std::wstring::npos;
       hit = m_text.find(pattern, position)) {
    result.append(m_text, position, hit - position);
    result += replacement;
    position = hit + pattern.size();
    ++count;
  }
  if (count == 0) return 0;
  result.append(m_text, position);
  m_text.swap(result);
  return count;
}

int CString::Replace(wchar_t from, wchar_t to) noexcept {
  int count = 0;
  for (wchar_t& c : m_text) {
    if (c == from) {
      c = to;
      ++count;
    }
  }
  return count;
}

int CString::Remove(wchar_t character) noexcept {
  const std::size_t before = m_text.size();
  std::erase(m_text, character);
  return static_cast<int>(before - m_text.size());
}

int CString::Insert(int index, const wchar_t* text) {
  const std::wstring copy(ViewOf(text));
  m_text.insert(Clamp(index, m_text.size()), copy);
  return GetLength();
}

int CString::Insert(int index, wchar_t character) {
  m_text.insert(Clamp(index, m_text.size()), 1, character);
  return GetLength();
}

int CString::Delete(int index, int count) noexcept {
  const std::size_t begin = Clamp(index, m_text.size());
  m_text.erase(begin, Clamp(count, m_text.size() - begin));
  return GetLength();
}

CString& CString::Trim() {
  return TrimRight().TrimLeft();
}
CString& CString::Trim(wchar_t character) {
  return TrimRight(character).TrimLeft(character);
}
CString& CString::Trim(const wchar_t* characters) {
  return TrimRight(characters).TrimLeft(characters);
}

CString& CString::TrimLeft() {
  const auto first = std::find_if_not(m_text.begin(), m_text.end(), IsWhiteSpace);
  m_text.erase(m_text.begin(), first);
  return *this;
}

CString& CString::TrimLeft(wchar_t character) {
  m_text.erase(0, std::min(m_text.find_first_not_of(character), m_text.size()));
  return *this;
}

CString& CString::TrimLeft(const wchar_t* characters) {
  m_text.erase(0, std::min(m_text.find_first_not_of(ViewOf(characters)), m_text.size()));
  return *this;
}

CString& CString::TrimRight() {
  const auto last = std::find_if_not(m_text.rbegin(), m_text.rend(), IsWhiteSpace);
  m_text.erase(last.base(), m_text.end());
  return *this;
}

CString& CString::TrimRight(wchar_t character) {
  const std::size_t last = m_text.find_last_not_of(character);
  m_text.erase(last == std::wstring::npos ? 0 : last + 1);
  return *this;
}

CString& CString::TrimRight(const wchar_t* characters) {
  const std::size_t last = m_text.find_last_not_of(ViewOf(characters));
  m_text.erase(last == std::wstring::npos ? 0 : last + 1);
  return *this;
}

CString& CString::MakeUpper() noexcept {
  std::transform(m_text.begin(), m_text.end(), m_text.begin(), UpperAscii);
  return *this;
}

CString& CString::MakeLower() noexcept {
  std::transform(m_text.begin(), m_text.end(), m_text.begin(), LowerAscii);
  return *this;
}

CString& CString::MakeReverse() noexcept {
  std::reverse(m_text.begin(), m_text.end());
  return *this;
}

int CString::Compare(const wchar_t* text) const noexcept {
  return Sign(m_text.compare(ViewOf(text)));
}

int CString::CompareNoCase(const wchar_t* text) const noexcept {
  const std::wstring_view other = ViewOf(text);
  const std::size_t common = std::min(m_text.size(), other.size());
  for (std::size_t i = 0; i < common; ++i) {
    const wchar_t a = LowerAscii(m_text[i]);
    const wchar_t b = LowerAscii(other[i]);
    if (a != b) return a < b ? -1 : 1;
  }
  return m_text.size() == other.size() ? 0 : (m_text.size() < other.size() ? -1 : 1);
}

CString operator+(const CString& a, const CString& b) {
  CString result(a);
  result += b;
  return result;
}

CString operator+(const CString& a, const wchar_t* b) {
  CString result(a);
  result += b;
  return result;
}

CString operator+(const wchar_t* a, const CString& b) {
  CString result(a);
  result += b;
  return result;
}

CString operator+(const CString& a, wchar_t b) {
  CString result(a);
  result += b;
  return result;
}

CString operator+(wchar_t a, const CString& b) {
  CString result(a);
  result += b;
  return result;
}
