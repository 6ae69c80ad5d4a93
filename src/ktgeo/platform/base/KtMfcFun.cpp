#include <ktgeo/platform/base/KtMfcFun.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include <ktgeo/platform/base/KtCommon.h>
#include <ktgeo/platform/frame/TextEncoding.h>
#include <ktgeo/platform/frame/TextFormat.h>

namespace KtMfc::Fun {

namespace {

constexpr int kMaxDecimals = 20;

int Split(std::wstring_view text, std::wstring_view separator, CStringArray& pieces) {
  pieces.RemoveAll();
  if (text.empty()) return 0;
  if (separator.empty()) {
    pieces.Add(CString(text));
    return 1;
  }
  size_t start = 0;
  while (true) {
    const size_t found = text.find(separator, start);
    if (found == std::wstring_view::npos) break;
    pieces.Add(CString(text.substr(start, found - start)));
    start = found + separator.size();
  }
  pieces.Add(CString(text.substr(start)));
  return static_cast<int>(pieces.GetSize());
}

template <class Character>
Character* NewText(const std::basic_string<Character>& text) {
  auto* copy = new Character[text.size() + 1];
  std::copy(text.begin(), text.end(), copy);
  copy[text.size()] = Character();
  return copy;
}

}  // namespace

int CompareDbl(double a, double b, double tol) {
  return ktcommon::CompareDbl(a, b, tol);
}

CString DoubleToString(double value, int decimals) {
  return CString(TextFormat::Format(L"%.*f", std::clamp(decimals, 0, kMaxDecimals), value));
}

int SplitCString(const CString& text, wchar_t separator, CStringArray& pieces) {
  return Split(text.str(), std::wstring_view(&separator, 1), pieces);
}

int SplitCString(const CString& text, const CString& separator, CStringArray& pieces) {
  return Split(text.str(), separator.str(), pieces);
}

wchar_t* KT_A2T(const char* text) {
  if (text == nullptr) return NewText(std::wstring());
  return NewText(TextEncoding::FromUtf8(std::string_view(text, std::strlen(text))));
}

char* KT_T2A(const wchar_t* text) {
  if (text == nullptr) return NewText(std::string());
  return NewText(TextEncoding::ToUtf8(std::wstring_view(text)));
}

}  // namespace KtMfc::Fun
