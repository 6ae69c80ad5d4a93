#include <ktgeo/platform/frame/AfxExceptions.h>

CException::~CException() = default;
const char* CException::what() const noexcept {
  return "frame exception";
}

CMemoryException::~CMemoryException() = default;
const char* CMemoryException::what() const noexcept {
  return "out of memory";
}

CInvalidArgException::~CInvalidArgException() = default;
const char* CInvalidArgException::what() const noexcept {
  return "invalid argument";
}

CArchiveException::CArchiveException(int cause, const CString& fileName)
    : m_cause(cause), m_strFileName(fileName) {}
CArchiveException::~CArchiveException() = default;
const char* CArchiveException::what() const noexcept {
  return "archive failure";
}

COleException::~COleException() = default;
const char* COleException::what() const noexcept {
  return "component runtime failure";
}

void AfxThrowMemoryException() {
  throw CMemoryException();
}

void AfxThrowInvalidArgException() {
  throw CInvalidArgException();
}

void AfxThrowArchiveException(int cause, LPCTSTR fileName) {
  throw CArchiveException(cause, CString(fileName));
}

void AfxThrowOleException(SCODE code) {
  throw COleException(code);
}
