#include <ktgeo/parm/CBim_DetailParm.h>

#include <cstring>
#include <memory>
#include <string>

#include <ktgeo/parm/detail/ParmUnits.h>
#include <ktgeo/platform/base/CKTMemoryManager.h>
#include <ktgeo/platform/base/CKtArchiveBase.h>
#include <ktgeo/platform/base/KtMfcFun.h>

namespace {

// A new buffer of `size` bytes holding a copy of `bytes` (which may be null when `size` is 0).
char* CopyOf(const void* bytes, long size) {
  char* copy = new char[static_cast<size_t>(size)];
  if (size > 0) std::memcpy(copy, bytes, static_cast<size_t>(size));
  return copy;
}

}  // namespace

CBim_DetailParm_Buf::CBim_DetailParm_Buf() : CBim_DetailParm(ParmType_Buf) {}

CBim_DetailParm_Buf::CBim_DetailParm_Buf(const CBim_DetailParm_Buf& other) : CBim_DetailParm(other) {
  if (other.m_buffer != nullptr) Hold(CopyOf(other.m_buffer, other.m_size), other.m_size);
}

CBim_DetailParm_Buf& CBim_DetailParm_Buf::operator=(const CBim_DetailParm_Buf& other) {
  if (this != &other) {
    CBim_DetailParm::operator=(other);
    if (other.m_buffer != nullptr) {
      Hold(CopyOf(other.m_buffer, other.m_size), other.m_size);
    } else {
      Free();
    }
  }
  return *this;
}

CBim_DetailParm_Buf::~CBim_DetailParm_Buf() {
  Free();
}

int CBim_DetailParm_Buf::SerializeImp(CKtArchiveBase& archive) const {
  WriteHeader(archive);
  archive.AddData(m_size);
  archive.AddData(m_buffer, static_cast<unsigned int>(m_size));
  return 1;
}

int CBim_DetailParm_Buf::UnSerializeImp(const CKtArchiveBase& archive) {
  long size = 0;
  if (!ReadHeader(archive) || !archive.ReadData(size)) return 0;
  if (size < 0 || static_cast<unsigned long>(size) > archive.GetBytesLeft()) return 0;
  std::unique_ptr<char[]> buffer(new char[static_cast<size_t>(size)]());
  if (!archive.ReadData(buffer.get(), static_cast<unsigned int>(size))) return 0;
  Hold(buffer.release(), size);
  return 1;
}

void CBim_DetailParm_Buf::SetValue(const CString& text) {
  char* narrow = KtMfc::Fun::KT_T2A(text.GetString());
  Hold(narrow, static_cast<long>(std::strlen(narrow)));
}

void CBim_DetailParm_Buf::SetValue(const CKtArchiveBase& archive) {
  const long size = static_cast<long>(archive.GetDataLen());
  Hold(CopyOf(archive.GetData(), size), size);
}

void CBim_DetailParm_Buf::SetValue(unsigned char* buffer, long size) {
  char* bytes = reinterpret_cast<char*>(buffer);
  Hold(bytes, bytes != nullptr && size > 0 ? size : 0);
}

void CBim_DetailParm_Buf::GetValue(CString& text) const {
  if (m_buffer == nullptr) return;
  // The bytes carry no terminator; a zero byte inside them ends the text.
  const std::string bytes(m_buffer, static_cast<size_t>(m_size));
  const std::unique_ptr<wchar_t[]> wide(KtMfc::Fun::KT_A2T(bytes.c_str()));
  text = wide.get();
}

void CBim_DetailParm_Buf::Hold(char* buffer, long size) {
  if (buffer != m_buffer) {
    Free();
    if (buffer != nullptr) {
      m_buffer = CKTMemoryManager::Instance()->AddMemoryInfo(buffer, ktgeo::detail::kParmBufUnit, __LINE__);
    }
  }
  m_size = m_buffer != nullptr ? size : 0;
}

void CBim_DetailParm_Buf::Free() noexcept {
  if (m_buffer != nullptr) {
    CKTMemoryManager::Instance()->RemoveMemoryInfo(m_buffer, ktgeo::detail::kParmBufUnit, __LINE__);
    delete[] m_buffer;
  }
  m_buffer = nullptr;
  m_size = 0;
}
