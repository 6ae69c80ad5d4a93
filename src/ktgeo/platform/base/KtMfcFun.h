#pragma once

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/frame/CString.h>
#include <ktgeo/platform/frame/CStringArray.h>

/// Comparison, number text, splitting and text conversion for wide text.
namespace KtMfc::Fun {

/// Three-way comparison: 0 when |a - b| <= tol, else -1 (a < b) or 1.
KTGEO_API int CompareDbl(double a, double b, double tol);

/// `value` with `decimals` digits after the point (0 to 20; other counts are clamped), rounded as printf's
/// "%.*f" rounds and with '.' as the decimal point whatever the locale.
KTGEO_API CString DoubleToString(double value, int decimals);

/// Replaces `pieces` by the parts of `text` between the occurrences of `separator`, in order. Empty parts
/// are kept: n separators give n + 1 parts ("a;;b;" gives "a", "", "b", ""). The empty text gives no
/// parts; an empty separator gives the whole text as the one part. Returns the number of parts.
KTGEO_API int SplitCString(const CString& text, wchar_t separator, CStringArray& pieces);
KTGEO_API int SplitCString(const CString& text, const CString& separator, CStringArray& pieces);

/// `text` (UTF-8; malformed bytes become U+FFFD) as a new zero-terminated wide text that the caller frees
/// with delete[]. A null `text` gives a new empty text.
[[nodiscard]] KTGEO_API wchar_t* KT_A2T(const char* text);

/// `text` as a new zero-terminated UTF-8 text that the caller frees with delete[]. A null `text` gives a
/// new empty text.
[[nodiscard]] KTGEO_API char* KT_T2A(const wchar_t* text);

}  // namespace KtMfc::Fun
