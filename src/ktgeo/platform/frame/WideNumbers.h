#pragma once

#include <ktgeo/platform/Export.h>

// The wide-text number readers of the Windows C runtime. They ignore the locale: digits are 0-9 and
// the decimal point is '.'. Leading white space (space, tab, line breaks) and a sign are accepted, and
// reading stops at the first character that does not fit; text without a number, or a null pointer,
// gives 0.

/// A decimal integer; values beyond the range of int give INT_MIN or INT_MAX.
KTGEO_API int _wtoi(const wchar_t* text);

/// A floating value in decimal or exponent form (also "inf", "nan" and hexadecimal forms); values
/// beyond the range of double give plus or minus infinity.
KTGEO_API double _wtof(const wchar_t* text);
