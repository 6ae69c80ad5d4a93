/*
 * Sends the geometry kit's failures through one process-wide function pointer, where null stands
 * for the default handler that throws. odRaiseError calls the handler in force and comes back if
 * that handler does, while odThrowError then calls the default handler itself, so its caller never
 * resumes. OdErrorHandlerScope swaps the pointer and puts the old one back.
 */
#include <ktgeo/platform/kit/OdError.h>

#include <string>
#include <utility>

namespace {

struct ResultText {
  OdResult code;
  const char* text;
};

constexpr ResultText kResultTexts[] = {
    {eOk, "OK"},
    {eNotApplicable, "Not applicable"},
    {eInvalidInput, "Invalid input"},
    {eDegenerateInput, "Degenerate input"},
    {eOutOfMemory, "Out of memory"},
    {eInvalidIndex, "Invalid index"},
    {eSingularMatrix, "Singular matrix"},
    {eDirectionInPlane, "Direction lies in the plane"},
    {eUnboundedCurve, "Curve is not bounded"},
};

// Constant-initialised, so the handler is in place before any static object of the library runs.
constinit OdErrorHandler g_errorHandler = nullptr;

}  // namespace

OdError::OdError(OdResult code) : m_code(code), m_message(odResultText(code)) {}

OdError::OdError(OdResult code, std::string message) : m_code(code), m_message(std::move(message)) {}

OdError::~OdError() = default;

const char* OdError::what() const noexcept {
  return m_message.c_str();
}

OdError_InvalidIndex::OdError_InvalidIndex() : OdError(eInvalidIndex) {}

OdError_InvalidIndex::~OdError_InvalidIndex() = default;

const char* odResultText(OdResult code) {
  for (const ResultText& entry : kResultTexts) {
    if (entry.code == code) return entry.text;
  }
  return "Unknown error";
}

void odDefaultErrorHandler(OdResult code, const char* message) {
  if (code == eInvalidIndex && message == nullptr) throw OdError_InvalidIndex();
  // A null pointer must not reach the std::string parameter, so this path uses the constructor
  // that looks up the standard text.
  if (message == nullptr) throw OdError(code);
  throw OdError(code, message);
}

OdErrorHandler odErrorHandler() {
  return g_errorHandler != nullptr ? g_errorHandler : &odDefaultErrorHandler;
}

// The raw pointer is saved, null included, before the body overwrites it; nested guards must
// therefore end in reverse order of creation.
OdErrorHandlerScope::OdErrorHandlerScope(OdErrorHandler handler) : m_previous(g_errorHandler) {
  g_errorHandler = handler;
}

OdErrorHandlerScope::~OdErrorHandlerScope() {
  g_errorHandler = m_previous;
}

void odRaiseError(OdResult code, const char* message) {
  odErrorHandler()(code, message);
}

void odThrowError(OdResult code, const char* message) {
  odRaiseError(code, message);
  // The handler returned, but the caller cannot go on.
  odDefaultErrorHandler(code, message);
}

void odRaiseNotApplicable(const char* className, const char* method, const char* geType) {
  std::string message;
  message.append(className != nullptr ? className : "").append(" method ");
  message.append(method != nullptr ? method : "").append(" for Ge type ");
  message.append(geType != nullptr ? geType : "");
  // The text belongs to the local string, so a handler that wants it after returning must copy it.
  odRaiseError(eNotApplicable, message.c_str());
}
