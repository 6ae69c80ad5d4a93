#pragma once

#include <functional>

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/frame/WinTypes.h>

/// Receives every text written to the debugger output.
using DebugOutputHandler = std::function<void(const wchar_t* text)>;

/// Writes `text` to the debugger output through the current handler. The default handler writes it
/// unchanged (no line break is added) as UTF-8 to standard error. A null text counts as empty.
KTGEO_API void OutputDebugStringW(LPCWSTR text);

/// Replaces the debugger output handler for its lifetime and restores the previous one when it ends.
/// An empty handler selects the default. Guards nest; end them in the reverse order of their start.
class KTGEO_API DebugOutputHandlerScope {
 public:
  explicit DebugOutputHandlerScope(DebugOutputHandler handler);
  ~DebugOutputHandlerScope();
  DebugOutputHandlerScope(const DebugOutputHandlerScope&) = delete;
  DebugOutputHandlerScope& operator=(const DebugOutputHandlerScope&) = delete;

 private:
  DebugOutputHandler m_previous;
};
