#pragma once

#include <exception>
#include <string>

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/kit/OdResult.h>

/// The exception of the geometry kit: a result code with a message.
class KTGEO_API OdError : public std::exception {
 public:
  /// Carries `code` with the standard text of the code (`odResultText`).
  explicit OdError(OdResult code);
  OdError(OdResult code, std::string message);
  ~OdError() override;

  OdResult code() const noexcept { return m_code; }
  /// The message: the code's standard text, or the text given at construction.
  const std::string& description() const noexcept { return m_message; }
  const char* what() const noexcept override;

 private:
  OdResult m_code;
  std::string m_message;
};

/// Raised for an index at or beyond the length of a kit array (code `eInvalidIndex`, 28).
class KTGEO_API OdError_InvalidIndex : public OdError {
 public:
  OdError_InvalidIndex();
  ~OdError_InvalidIndex() override;
};

/// The standard English text of a result code ("Invalid index" for 28); unknown codes give "Unknown error".
KTGEO_API const char* odResultText(OdResult code);

/// The process-wide handler through which every kit failure passes. The default handler throws the matching
/// exception (`OdError_InvalidIndex` for code 28, `OdError` otherwise). A handler that returns lets the
/// failing kit operation go on with the fallback documented at that operation.
using OdErrorHandler = void (*)(OdResult code, const char* message);

/// The default handler: throws, never returns.
[[noreturn]] KTGEO_API void odDefaultErrorHandler(OdResult code, const char* message);

/// The handler in force.
KTGEO_API OdErrorHandler odErrorHandler();

/// Replaces the process-wide error handler for the life of the guard and restores the previous one on
/// destruction, also when an exception passes. A null handler selects the default.
class KTGEO_API OdErrorHandlerScope {
 public:
  explicit OdErrorHandlerScope(OdErrorHandler handler);
  ~OdErrorHandlerScope();
  OdErrorHandlerScope(const OdErrorHandlerScope&) = delete;
  OdErrorHandlerScope& operator=(const OdErrorHandlerScope&) = delete;

 private:
  OdErrorHandler m_previous;
};

/// Reports a failure to the handler in force; returns only when the handler returns.
/// `message` null means the code's standard text.
KTGEO_API void odRaiseError(OdResult code, const char* message = nullptr);

/// Reports a failure to the handler in force and throws the matching exception when the handler returns, for
/// the failures after which an operation cannot go on (a bad index, no storage).
[[noreturn]] KTGEO_API void odThrowError(OdResult code, const char* message = nullptr);

/// Reports code 3 with the message "<className> method <method> for Ge type <geType>": `method` of
/// `className` is not available for an entity of the kind `geType`.
KTGEO_API void odRaiseNotApplicable(const char* className, const char* method, const char* geType);
