#include <ktgeo/core/archive/CKtDbHandle.h>

#include <cstdint>
#include <string_view>

namespace {

constexpr int kShortHandleText = 8;
constexpr int kLowWordDigits = 4;
constexpr std::uint64_t kWordMax = 0xFFFFFFFFull;

int HexDigitValue(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

bool IsBlank(wchar_t c) {
  return c == L' ' || c == L'\t' || c == L'\n' || c == L'\v' || c == L'\f' || c == L'\r';
}

// Reads `text` as the C runtime reads an unsigned 32-bit number in base 16, without regard to the
// locale: blanks, a sign and a "0x" prefix may lead, digits follow, and the first other character ends
// the number. Handles are unsigned, so the whole 32-bit range must come through.
std::uint32_t ParseHexWord(std::wstring_view text) {
  std::size_t at = 0;
  while (at < text.size() && IsBlank(text[at]))
    ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == L'+' || text[at] == L'-')) {
    negative = text[at] == L'-';
    ++at;
  }
  // "0x" is a prefix only when a digit follows it; "0xZ" reads as the number 0.
  if (at + 2 < text.size() && text[at] == L'0' && (text[at + 1] == L'x' || text[at + 1] == L'X') &&
      HexDigitValue(text[at + 2]) >= 0) {
    at += 2;
  }
  std::uint64_t value = 0;
  bool overflow = false;
  for (; at < text.size(); ++at) {
    const int digit = HexDigitValue(text[at]);
    if (digit < 0) break;
    value = value * 16 + static_cast<std::uint64_t>(digit);
    if (value > kWordMax) {
      overflow = true;
      value = kWordMax;
    }
  }
  if (overflow) return static_cast<std::uint32_t>(kWordMax);
  const auto word = static_cast<std::uint32_t>(value);
  return negative ? static_cast<std::uint32_t>(0u - word) : word;
}

}  // namespace

CKtDbHandle::CKtDbHandle(unsigned __int64 id)
    : m_high(static_cast<std::uint32_t>(id >> 32)), m_low(static_cast<std::uint32_t>(id & kWordMax)) {}

const CKtDbHandle& CKtDbHandle::operator=(unsigned __int64 id) {
  *this = CKtDbHandle(id);
  return *this;
}

bool CKtDbHandle::operator==(const CKtDbHandle& other) const {
  return m_high == other.m_high && m_low == other.m_low;
}

void CKtDbHandle::setHigh(unsigned long value) {
  m_high = static_cast<std::uint32_t>(value & kWordMax);
}

void CKtDbHandle::setLow(unsigned long value) {
  m_low = static_cast<std::uint32_t>(value & kWordMax);
}

void CKtDbHandle::setNull() {
  m_high = 0;
  m_low = 0;
}

bool CKtDbHandle::isNull() const {
  return m_high == 0 && m_low == 0;
}

unsigned __int64 CKtDbHandle::ObjId() const {
  return (static_cast<unsigned __int64>(m_high) << 32) | m_low;
}

CString CKtDbHandle::GetStr() const {
  CString text;
  if (m_high != 0) {
    text.Format(L"%X%X", m_high, m_low);
  } else {
    text.Format(L"%X", m_low);
  }
  return text;
}

CString CKtDbHandle::GetStr(unsigned __int64 id) {
  CString text;
  text.Format(L"%llX", id);
  return text;
}

void CKtDbHandle::SetHandle(const CString& text) {
  const std::wstring_view whole(text.GetString(), static_cast<std::size_t>(text.GetLength()));
  if (whole.size() <= static_cast<std::size_t>(kShortHandleText)) {
    m_low = ParseHexWord(whole);
    return;
  }
  const std::size_t split = whole.size() - kLowWordDigits;
  m_low = ParseHexWord(whole.substr(split));
  m_high = ParseHexWord(whole.substr(0, split));
}

namespace ktcommon {

int CompareHandle(CKtDbHandle a, CKtDbHandle b) {
  if (a.high() != b.high()) return a.high() > b.high() ? 1 : -1;
  if (a.low() != b.low()) return a.low() > b.low() ? 1 : -1;
  return 0;
}

}  // namespace ktcommon
