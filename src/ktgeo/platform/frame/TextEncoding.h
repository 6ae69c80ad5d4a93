#pragma once

#include <string>
#include <string_view>

#include <ktgeo/platform/Export.h>

/// Conversions between the library's wide text and the byte encodings that leave it.
///
/// Wide text holds Unicode code points (UTF-32 where `wchar_t` has 32 bits, UTF-16 where it has 16).
/// Nothing here fails or reads past its input: every malformed byte sequence, lone surrogate or value
/// beyond U+10FFFF becomes one U+FFFD replacement character, so any input converts safely.
namespace TextEncoding {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

/// Decodes UTF-8 bytes into wide text; embedded zero bytes are kept.
KTGEO_API std::wstring FromUtf8(std::string_view bytes);

/// Encodes wide text as UTF-8.
KTGEO_API std::string ToUtf8(std::wstring_view text);

/// Decodes UTF-16 units into wide text.
KTGEO_API std::wstring FromUtf16(std::u16string_view units);

/// Encodes wide text as UTF-16 units (a code point above U+FFFF takes two units).
KTGEO_API std::u16string ToUtf16(std::wstring_view text);

}  // namespace TextEncoding
