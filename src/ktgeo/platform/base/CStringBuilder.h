#pragma once

#include <array>
#include <string>

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/frame/CString.h>
#include <ktgeo/platform/frame/TextFormat.h>

/// Collects wide text piece by piece without copying the whole text at every step.
class KTGEO_API CStringBuilder {
 public:
  CStringBuilder& Append(const CString& text);
  /// A null `text` appends nothing.
  CStringBuilder& Append(const wchar_t* text);
  CStringBuilder& Append(wchar_t character);

  /// Appends `format` filled from `args` (printf-style, locale-free; see TextFormat).
  template <class... Args>
  CStringBuilder& AppendFormat(const wchar_t* format, const Args&... args) {
    const std::array<TextFormat::Argument, sizeof...(Args)> list{TextFormat::Argument(args)...};
    TextFormat::AppendFormatted(m_text, format, list);
    return *this;
  }

  int GetLength() const noexcept { return static_cast<int>(m_text.size()); }
  bool IsEmpty() const noexcept { return m_text.empty(); }
  void Empty() noexcept { m_text.clear(); }

  /// The text collected so far.
  CString ToString() const;

 private:
  std::wstring m_text;
};
