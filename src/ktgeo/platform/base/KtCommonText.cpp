/*
 * Decodes UTF-8 through TextEncoding and wraps the result in a CString.
 */
#include <ktgeo/platform/base/KtCommonText.h>

#include <ktgeo/platform/frame/TextEncoding.h>

namespace ktcommon {

CString CStr(std::string_view utf8) {
  return CString(TextEncoding::FromUtf8(utf8));
}

}  // namespace ktcommon
