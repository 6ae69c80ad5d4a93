#include <ktgeo/platform/frame/WideNumbers.h>

#include <locale.h>
#include <wchar.h>

#include <climits>

namespace {

bool IsSpace(wchar_t c) {
  return c == L' ' || (c >= L'\t' && c <= L'\r');
}

locale_t ClassicLocale() {
  static const locale_t classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return classic;
}

}  // namespace

int _wtoi(const wchar_t* text) {
  if (text == nullptr) return 0;
  while (IsSpace(*text))
    ++text;
  const bool negative = *text == L'-';
  if (*text == L'-' || *text == L'+') ++text;
  // Accumulated as a negative number, which reaches INT_MIN without overflow.
  long long value = 0;
  for (; *text >= L'0' && *text <= L'9'; ++text) {
    value = value * 10 - (*text - L'0');
    if (value < INT_MIN) {
      value = INT_MIN - 1LL;
    }
  }
  if (negative) return value < INT_MIN ? INT_MIN : static_cast<int>(value);
  return value < -static_cast<long long>(INT_MAX) ? INT_MAX : static_cast<int>(-value);
}

double _wtof(const wchar_t* text) {
  if (text == nullptr) return 0.0;
  const locale_t classic = ClassicLocale();
  return classic != nullptr ? wcstod_l(text, nullptr, classic) : wcstod(text, nullptr);
}
