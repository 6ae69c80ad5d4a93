#pragma once

#include <string>
#include <string_view>

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/frame/CString.h>
#include <ktgeo/platform/frame/TextFormat.h>

/// Text formatting and conversion.
namespace ktcommon {

/// Narrow (UTF-8) text made from a printf-style `format` and `args`. The decimal point is always '.',
/// there is no length limit, and every argument is passed with its type (see TextFormat), so "%s" takes
/// narrow or wide text and a wrong conversion cannot read past an argument.
template <class... Args>
std::string format_A(const char* format, const Args&... args) {
  return TextFormat::Format(format, args...);
}

/// UTF-8 text as wide text; malformed bytes become U+FFFD.
KTGEO_API CString CStr(std::string_view utf8);

}  // namespace ktcommon
