#include <ktgeo/platform/frame/MessageBox.h>

#include <cstdio>
#include <string>
#include <utility>

#include <ktgeo/platform/frame/TextEncoding.h>

namespace {

// Created on first use and never destroyed, so that messages shown while static objects are destroyed
// still find a handler.
MessageBoxHandler& CurrentHandler() {
  static auto* handler = new MessageBoxHandler();
  return *handler;
}

int WriteToStandardError(const wchar_t* text, UINT /*type*/, UINT /*helpId*/) {
  const std::string line = TextEncoding::ToUtf8(text) + '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
  return IDOK;
}

}  // namespace

int AfxMessageBox(LPCTSTR text, UINT type, UINT helpId) {
  const wchar_t* shown = text != nullptr ? text : L"";
  // A copy, so that a handler may replace itself while it runs.
  const MessageBoxHandler handler = CurrentHandler();
  return handler ? handler(shown, type, helpId) : WriteToStandardError(shown, type, helpId);
}

MessageBoxHandlerScope::MessageBoxHandlerScope(MessageBoxHandler handler)
    : m_previous(std::exchange(CurrentHandler(), std::move(handler))) {}

MessageBoxHandlerScope::~MessageBoxHandlerScope() {
  CurrentHandler() = std::move(m_previous);
}
