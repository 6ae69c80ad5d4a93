#pragma once

#include <functional>

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/frame/WinTypes.h>

/// Message box styles and answers.
inline constexpr UINT MB_OK = 0;
inline constexpr int IDOK = 1;

/// Receives every message box: the text, the style and the help id; returns the answer.
using MessageBoxHandler = std::function<int(const wchar_t* text, UINT type, UINT helpId)>;

/// Shows `text` through the current handler and returns its answer. It never waits for a user: the
/// default handler writes the text and a line break as UTF-8 to standard error and answers IDOK.
/// A null text counts as empty.
KTGEO_API int AfxMessageBox(LPCTSTR text, UINT type = MB_OK, UINT helpId = 0);

/// Replaces the message box handler for its lifetime and restores the previous one when it ends.
/// An empty handler selects the default. Guards nest; end them in the reverse order of their start.
class KTGEO_API MessageBoxHandlerScope {
 public:
  explicit MessageBoxHandlerScope(MessageBoxHandler handler);
  ~MessageBoxHandlerScope();
  MessageBoxHandlerScope(const MessageBoxHandlerScope&) = delete;
  MessageBoxHandlerScope& operator=(const MessageBoxHandlerScope&) = delete;

 private:
  MessageBoxHandler m_previous;
};
