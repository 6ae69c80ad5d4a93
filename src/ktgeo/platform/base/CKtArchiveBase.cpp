#include <ktgeo/platform/base/CKtArchiveBase.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

#include <ktgeo/platform/frame/TextEncoding.h>

namespace {

constexpr unsigned long long kMaxBufferBytes = 0xFFFFFFFFull;
constexpr unsigned int kUtf16UnitBytes = 2;
constexpr unsigned int kCountBytes = 4;

// Reinterprets the low `bits` bits of `value` as a two's-complement number.
long long SignExtend(unsigned long long value, int bits) {
  const unsigned long long signBit = 1ull << (bits - 1);
  return static_cast<long long>((value ^ signBit) - signBit);
}

}  // namespace

CKtArchiveBase::CKtArchiveBase() = default;

CKtArchiveBase::CKtArchiveBase(unsigned int initialSize) {
  m_buffer.reserve(initialSize);
}

CKtArchiveBase::CKtArchiveBase(const CKtArchiveBase& other)
    : m_buffer(other.m_buffer), m_position(other.m_position) {}

CKtArchiveBase::CKtArchiveBase(CKtArchiveBase&& other) noexcept
    : m_buffer(std::move(other.m_buffer)), m_position(std::exchange(other.m_position, 0)) {
  other.m_buffer.clear();
}

CKtArchiveBase& CKtArchiveBase::operator=(const CKtArchiveBase& other) {
  if (this != &other) {
    m_buffer = other.m_buffer;
    m_position = other.m_position;
  }
  return *this;
}

CKtArchiveBase& CKtArchiveBase::operator=(CKtArchiveBase&& other) noexcept {
  if (this != &other) {
    m_buffer = std::move(other.m_buffer);
    other.m_buffer.clear();
    m_position = std::exchange(other.m_position, 0);
  }
  return *this;
}

CKtArchiveBase::~CKtArchiveBase() = default;

void CKtArchiveBase::AppendBytes(const void* data, size_t length) {
  if (length == 0) return;
  if (length > kMaxBufferBytes - m_buffer.size()) throw std::bad_alloc();
  const auto* bytes = static_cast<const unsigned char*>(data);
  m_buffer.insert(m_buffer.end(), bytes, bytes + length);
}

void CKtArchiveBase::AppendUnsigned(unsigned long long value, int byteCount) {
  unsigned char bytes[8];
  for (int i = 0; i < byteCount; ++i)
    bytes[i] = static_cast<unsigned char>(value >> (8 * i));
  AppendBytes(bytes, static_cast<size_t>(byteCount));
}

bool CKtArchiveBase::ReadUnsigned(unsigned long long& value, int byteCount) const {
  if (GetBytesLeft() < static_cast<unsigned int>(byteCount)) return false;
  unsigned long long result = 0;
  for (int i = 0; i < byteCount; ++i) {
    result |= static_cast<unsigned long long>(m_buffer[m_position + static_cast<unsigned int>(i)]) << (8 * i);
  }
  m_position += static_cast<unsigned int>(byteCount);
  value = result;
  return true;
}

bool CKtArchiveBase::ReadCount(unsigned int& count, unsigned int bytesPerItem) const {
  const unsigned int start = m_position;
  unsigned long long raw = 0;
  if (!ReadUnsigned(raw, kCountBytes)) return false;
  if (raw * bytesPerItem > GetBytesLeft()) {
    m_position = start;
    return false;
  }
  count = static_cast<unsigned int>(raw);
  return true;
}

void CKtArchiveBase::WriteWide(const std::wstring& text) {
  const std::u16string units = TextEncoding::ToUtf16(text);
  if (units.size() > kMaxBufferBytes / kUtf16UnitBytes) throw std::bad_alloc();
  AppendUnsigned(units.size(), kCountBytes);
  for (char16_t unit : units)
    AppendUnsigned(unit, kUtf16UnitBytes);
}

void CKtArchiveBase::WriteNarrow(const std::string& bytes) {
  if (bytes.size() > kMaxBufferBytes) throw std::bad_alloc();
  AppendUnsigned(bytes.size(), kCountBytes);
  AppendBytes(bytes.data(), bytes.size());
}

void CKtArchiveBase::WriteDouble(double value) {
  AppendUnsigned(std::bit_cast<std::uint64_t>(value), 8);
}

bool CKtArchiveBase::ReadWide(std::wstring& text) const {
  unsigned int count = 0;
  if (!ReadCount(count, kUtf16UnitBytes)) return false;
  std::u16string units(count, u'\0');
  for (unsigned int i = 0; i < count; ++i) {
    const unsigned int at = m_position + kUtf16UnitBytes * i;
    units[i] = static_cast<char16_t>(m_buffer[at] | (m_buffer[at + 1] << 8));
  }
  m_position += kUtf16UnitBytes * count;
  text = TextEncoding::FromUtf16(units);
  return true;
}

bool CKtArchiveBase::ReadNarrow(std::string& bytes) const {
  unsigned int count = 0;
  if (!ReadCount(count, 1)) return false;
  const auto* first = reinterpret_cast<const char*>(m_buffer.data()) + m_position;
  bytes.assign(first, count);
  m_position += count;
  return true;
}

bool CKtArchiveBase::ReadDouble(double& value) const {
  unsigned long long raw = 0;
  if (!ReadUnsigned(raw, 8)) return false;
  value = std::bit_cast<double>(static_cast<std::uint64_t>(raw));
  return true;
}

void CKtArchiveBase::AddData(const CStringArray& value) {
  AppendUnsigned(static_cast<unsigned long long>(value.GetSize()), kCountBytes);
  for (const CString& text : value)
    WriteWide(text.str());
}

void CKtArchiveBase::AddData(const CString& value) {
  WriteWide(value.str());
}

void CKtArchiveBase::AddData(const std::wstring& value) {
  WriteWide(value);
}

void CKtArchiveBase::AddData(const std::string& value) {
  WriteNarrow(value);
}

void CKtArchiveBase::AddData(int value) {
  AppendUnsigned(static_cast<std::uint32_t>(value), 4);
}

void CKtArchiveBase::AddData(double x, double y, double z) {
  WriteDouble(x);
  WriteDouble(y);
  WriteDouble(z);
}

void CKtArchiveBase::AddData(double x, double y) {
  WriteDouble(x);
  WriteDouble(y);
}

void CKtArchiveBase::AddData(double value) {
  WriteDouble(value);
}

void CKtArchiveBase::AddData(long value) {
  AppendUnsigned(static_cast<std::uint32_t>(value), 4);
}

void CKtArchiveBase::AddData(short value) {
  AppendUnsigned(static_cast<std::uint16_t>(value), 2);
}

void CKtArchiveBase::AddData(signed char value) {
  AppendUnsigned(static_cast<unsigned char>(value), 1);
}

void CKtArchiveBase::AddData(unsigned long value) {
  AppendUnsigned(static_cast<std::uint32_t>(value), 4);
}

void CKtArchiveBase::AddData(unsigned short value) {
  AppendUnsigned(value, 2);
}

void CKtArchiveBase::AddData(unsigned char value) {
  AppendUnsigned(value, 1);
}

void CKtArchiveBase::AddData(const void* data, unsigned int length) {
  if (data != nullptr) {
    AppendBytes(data, length);
    return;
  }
  if (length > kMaxBufferBytes - m_buffer.size()) throw std::bad_alloc();
  m_buffer.resize(m_buffer.size() + length, 0);
}

void CKtArchiveBase::AddChar(char value) {
  AppendUnsigned(static_cast<unsigned char>(value), 1);
}

void CKtArchiveBase::AddDataUTF8(const CString& value) {
  WriteNarrow(TextEncoding::ToUtf8(value.str()));
}

bool CKtArchiveBase::ReadData(CStringArray& value) const {
  const unsigned int start = m_position;
  unsigned int count = 0;
  // Every text takes at least its own count, which bounds what a damaged count can make us reserve.
  if (!ReadCount(count, kCountBytes)) return false;
  std::vector<CString> texts;
  texts.reserve(count);
  for (unsigned int i = 0; i < count; ++i) {
    std::wstring text;
    if (!ReadWide(text)) {
      m_position = start;
      return false;
    }
    texts.emplace_back(std::move(text));
  }
  value.RemoveAll();
  for (CString& text : texts)
    value.Add(std::move(text));
  return true;
}

bool CKtArchiveBase::ReadData(CString& value) const {
  std::wstring text;
  if (!ReadWide(text)) return false;
  value = CString(std::move(text));
  return true;
}

bool CKtArchiveBase::ReadData(std::wstring& value) const {
  return ReadWide(value);
}

bool CKtArchiveBase::ReadData(std::string& value) const {
  return ReadNarrow(value);
}

bool CKtArchiveBase::ReadData(int& value) const {
  unsigned long long raw = 0;
  if (!ReadUnsigned(raw, 4)) return false;
  value = static_cast<int>(SignExtend(raw, 32));
  return true;
}

bool CKtArchiveBase::ReadData(double& x, double& y, double& z) const {
  if (GetBytesLeft() < 3 * sizeof(double)) return false;
  ReadDouble(x);
  ReadDouble(y);
  ReadDouble(z);
  return true;
}

bool CKtArchiveBase::ReadData(double& x, double& y) const {
  if (GetBytesLeft() < 2 * sizeof(double)) return false;
  ReadDouble(x);
  ReadDouble(y);
  return true;
}

bool CKtArchiveBase::ReadData(double& value) const {
  return ReadDouble(value);
}

bool CKtArchiveBase::ReadData(long& value) const {
  unsigned long long raw = 0;
  if (!ReadUnsigned(raw, 4)) return false;
  value = static_cast<long>(SignExtend(raw, 32));
  return true;
}

bool CKtArchiveBase::ReadData(short& value) const {
  unsigned long long raw = 0;
  if (!ReadUnsigned(raw, 2)) return false;
  value = static_cast<short>(SignExtend(raw, 16));
  return true;
}

bool CKtArchiveBase::ReadData(signed char& value) const {
  unsigned long long raw = 0;
  if (!ReadUnsigned(raw, 1)) return false;
  value = static_cast<signed char>(SignExtend(raw, 8));
  return true;
}

bool CKtArchiveBase::ReadData(unsigned long& value) const {
  unsigned long long raw = 0;
  if (!ReadUnsigned(raw, 4)) return false;
  value = static_cast<unsigned long>(raw);
  return true;
}

bool CKtArchiveBase::ReadData(unsigned short& value) const {
  unsigned long long raw = 0;
  if (!ReadUnsigned(raw, 2)) return false;
  value = static_cast<unsigned short>(raw);
  return true;
}

bool CKtArchiveBase::ReadData(unsigned char& value) const {
  unsigned long long raw = 0;
  if (!ReadUnsigned(raw, 1)) return false;
  value = static_cast<unsigned char>(raw);
  return true;
}

bool CKtArchiveBase::ReadData(void* data, unsigned int length) const {
  if (length > GetBytesLeft()) return false;
  if (length == 0) return true;
  if (data == nullptr) return false;
  std::memcpy(data, m_buffer.data() + m_position, length);
  m_position += length;
  return true;
}

bool CKtArchiveBase::ReadChar(char& value) const {
  unsigned long long raw = 0;
  if (!ReadUnsigned(raw, 1)) return false;
  value = static_cast<char>(static_cast<unsigned char>(raw));
  return true;
}

bool CKtArchiveBase::ReadDataUTF8(CString& value) const {
  std::string bytes;
  if (!ReadNarrow(bytes)) return false;
  value = CString(TextEncoding::FromUtf8(bytes));
  return true;
}

const unsigned char* CKtArchiveBase::GetData() const noexcept {
  return m_buffer.empty() ? nullptr : m_buffer.data();
}

unsigned int CKtArchiveBase::GetDataLen() const noexcept {
  return static_cast<unsigned int>(m_buffer.size());
}

unsigned int CKtArchiveBase::GetCurPos() const noexcept {
  return m_position;
}

unsigned int CKtArchiveBase::GetBytesLeft() const noexcept {
  return GetDataLen() - m_position;
}

bool CKtArchiveBase::SeekTo(unsigned int position) const noexcept {
  if (position > GetDataLen()) return false;
  m_position = position;
  return true;
}

void CKtArchiveBase::SeekToStart() const noexcept {
  m_position = 0;
}
