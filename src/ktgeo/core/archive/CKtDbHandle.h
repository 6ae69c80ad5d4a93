#pragma once

#include <cstdint>

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/base/KtArray.h>
#include <ktgeo/platform/frame/CString.h>
#include <ktgeo/platform/frame/WinTypes.h>

/// The handle of an object of the host's database: a 64-bit value kept as two unsigned 32-bit words,
/// `high` then `low`. The library stores, compares, archives and prints handles; it never reads meaning
/// into them. The null handle has both words 0.
struct KTGEO_API CKtDbHandle {
  /// The null handle.
  CKtDbHandle() = default;
  CKtDbHandle(const CKtDbHandle& other) = default;
  /// high = `id` >> 32, low = the lower 32 bits of `id`.
  CKtDbHandle(unsigned __int64 id);
  ~CKtDbHandle() = default;

  CKtDbHandle& operator=(const CKtDbHandle& other) = default;
  /// Splits `id` as the constructor does.
  const CKtDbHandle& operator=(unsigned __int64 id);

  /// Both words equal.
  bool operator==(const CKtDbHandle& other) const;

  unsigned long high() const { return m_high; }
  unsigned long low() const { return m_low; }
  /// Keeps the lower 32 bits of `value`.
  void setHigh(unsigned long value);
  /// Keeps the lower 32 bits of `value`.
  void setLow(unsigned long value);
  void setNull();
  bool isNull() const;

  /// The 64-bit value, (high << 32) | low.
  unsigned __int64 ObjId() const;

  /// Upper-case hexadecimal without leading zeros: the low word alone when high is 0, else the high
  /// word's text directly followed by the low word's text (no separator, no padding of the low word).
  CString GetStr() const;
  /// `id` in upper-case hexadecimal without leading zeros, all 64 bits.
  static CString GetStr(unsigned __int64 id);

  /// Reads hexadecimal text. Text of at most 8 characters sets the low word and leaves the high word;
  /// longer text sets the low word from its last 4 characters and the high word from all characters
  /// before them. Each part is read as an unsigned 32-bit number: leading white space, a sign and a "0x"
  /// prefix are accepted, reading stops at the first character that is not a hexadecimal digit (text
  /// without digits gives 0), a value above FFFFFFFF gives FFFFFFFF, and a minus sign negates modulo
  /// 2^32.
  void SetHandle(const CString& text);

 private:
  std::uint32_t m_high = 0;
  std::uint32_t m_low = 0;
};

/// Arrays of handles, as the archive reads and writes them.
using CKtDbHandleArray = KtArray<CKtDbHandle>;

namespace ktcommon {

/// 1 when `a` is greater than `b`, -1 when smaller, 0 when equal: the high words compared first, then
/// the low words, both unsigned.
KTGEO_API int CompareHandle(CKtDbHandle a, CKtDbHandle b);

}  // namespace ktcommon
