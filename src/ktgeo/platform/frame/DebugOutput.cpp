#include <ktgeo/platform/frame/DebugOutput.h>

#include <cstdio>
#include <string>
#include <utility>

#include <ktgeo/platform/frame/TextEncoding.h>

namespace {

// Created on first use and never destroyed, so that output written while static objects are destroyed
// still finds a handler.
DebugOutputHandler& CurrentHandler() {
  static auto* handler = new DebugOutputHandler();
  return *handler;
}

void WriteToStandardError(const wchar_t* text) {
  const std::string bytes = TextEncoding::ToUtf8(text);
  std::fwrite(bytes.data(), 1, bytes.size(), stderr);
  std::fflush(stderr);
}

}  // namespace

void OutputDebugStringW(LPCWSTR text) {
  const wchar_t* written = text != nullptr ? text : L"";
  // A copy, so that a handler may replace itself while it runs.
  const DebugOutputHandler handler = CurrentHandler();
  if (handler) {
    handler(written);
  } else {
    WriteToStandardError(written);
  }
}

DebugOutputHandlerScope::DebugOutputHandlerScope(DebugOutputHandler handler)
    : m_previous(std::exchange(CurrentHandler(), std::move(handler))) {}

DebugOutputHandlerScope::~DebugOutputHandlerScope() {
  CurrentHandler() = std::move(m_previous);
}
