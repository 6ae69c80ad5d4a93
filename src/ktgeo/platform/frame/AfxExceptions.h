#pragma once

#include <exception>

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/frame/CString.h>
#include <ktgeo/platform/frame/WinTypes.h>

/// The exceptions of the application frame. They are thrown by value and caught by reference
/// (`catch (const CException&)` catches them all); `what()` names the failure in English.
class KTGEO_API CException : public std::exception {
 public:
  ~CException() override;
  const char* what() const noexcept override;
};

/// A failed allocation.
class KTGEO_API CMemoryException : public CException {
 public:
  ~CMemoryException() override;
  const char* what() const noexcept override;
};

/// An argument outside what the callee accepts, such as an index outside an array.
class KTGEO_API CInvalidArgException : public CException {
 public:
  ~CInvalidArgException() override;
  const char* what() const noexcept override;
};

/// A failed archive operation; `m_cause` says why and `m_strFileName` names the file, if any.
class KTGEO_API CArchiveException : public CException {
 public:
  enum Cause : int {
    none = 0,
    genericException = 1,
    readOnly = 2,
    endOfFile = 3,
    writeOnly = 4,
    badIndex = 5,
    badClass = 6,
    badSchema = 7,
  };

  explicit CArchiveException(int cause = none, const CString& fileName = CString());
  ~CArchiveException() override;
  const char* what() const noexcept override;

  int m_cause;
  CString m_strFileName;
};

/// A component-runtime failure carrying its status code, such as E_FAIL or E_INVALIDARG.
class KTGEO_API COleException : public CException {
 public:
  explicit COleException(SCODE code) noexcept : m_sc(code) {}
  ~COleException() override;
  const char* what() const noexcept override;

  SCODE m_sc;
};

[[noreturn]] KTGEO_API void AfxThrowMemoryException();
[[noreturn]] KTGEO_API void AfxThrowInvalidArgException();
/// `fileName` may be null.
[[noreturn]] KTGEO_API void AfxThrowArchiveException(int cause, LPCTSTR fileName = nullptr);
[[noreturn]] KTGEO_API void AfxThrowOleException(SCODE code);
