/*
 * Adds each piece to one growing wide string and returns the builder so that calls chain; ToString
 * leaves the collected text in place.
 */
#include <ktgeo/platform/base/CStringBuilder.h>

CStringBuilder& CStringBuilder::Append(const CString& text) {
  m_text += text.str();
  return *this;
}

CStringBuilder& CStringBuilder::Append(const wchar_t* text) {
  if (text != nullptr) m_text += text;
  return *this;
}

CStringBuilder& CStringBuilder::Append(wchar_t character) {
  m_text.push_back(character);
  return *this;
}

CString CStringBuilder::ToString() const {
  return CString(m_text);
}
