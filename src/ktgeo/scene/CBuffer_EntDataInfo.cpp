/*
 * Carries one heap block of raw bytes and its size through copying, archiving and destruction. The
 * record is the block's sole owner: copies allocate their own, and the only `delete[]` sits in
 * `FreeBlock`, which also resets pointer and size so that a repeated call does nothing.
 */
#include <ktgeo/scene/CBuffer_EntDataInfo.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>

#include <ktgeo/core/archive/CKTArchive.h>
#include <ktgeo/scene/detail/SceneArchive.h>

using ktgeo::detail::AddRaw4;
using ktgeo::detail::ReadRaw4;

namespace {

constexpr std::int32_t kVersion = 1;

}  // namespace

CBuffer_EntDataInfo::CBuffer_EntDataInfo() {
  m_VersionID = VersionID_Buffer;
}

CBuffer_EntDataInfo::CBuffer_EntDataInfo(const CBuffer_EntDataInfo& other) : CEntDataInfo_Base(other) {
  if (other.m_data != nullptr && other.m_size > 0) {
    m_data = new unsigned char[static_cast<size_t>(other.m_size)];
    std::copy(other.m_data, other.m_data + other.m_size, m_data);
    m_size = other.m_size;
  }
}

CBuffer_EntDataInfo& CBuffer_EntDataInfo::operator=(const CBuffer_EntDataInfo& other) {
  if (this == &other) return *this;
  // Copying comes before freeing, so an allocation that throws leaves this record with its old
  // block.
  CBuffer_EntDataInfo copy(other);
  FreeBlock();
  CEntDataInfo_Base::operator=(other);
  // The block changes hands without a second copy; emptying `copy` keeps its destructor from
  // freeing it.
  m_data = std::exchange(copy.m_data, nullptr);
  m_size = std::exchange(copy.m_size, 0);
  return *this;
}

CBuffer_EntDataInfo::~CBuffer_EntDataInfo() {
  FreeBlock();
}

void CBuffer_EntDataInfo::FreeBlock() {
  delete[] m_data;
  m_data = nullptr;
  m_size = 0;
}

int CBuffer_EntDataInfo::SerializeFrom(const CKTArchive& archive) {
  std::int32_t version = 0;  // any version is read the same way
  std::int32_t size = 0;
  if (!ReadRaw4(archive, version) || !ReadRaw4(archive, size)) return 0;
  // The bound is tested before allocating: with 10 bytes left, a size of 11 is refused.
  if (size < 0 || static_cast<unsigned int>(size) > archive.GetBytesLeft()) return 0;
  std::unique_ptr<unsigned char[]> block;
  if (size > 0) {
    block = std::make_unique<unsigned char[]>(static_cast<size_t>(size));
    if (!archive.ReadData(block.get(), static_cast<unsigned int>(size))) return 0;
  }
  // The old block goes only once the new one is completely read. A size of 0 leaves a null pointer
  // here.
  FreeBlock();
  m_data = block.release();
  m_size = size;
  return 1;
}

int CBuffer_EntDataInfo::SerializeTo(CKTArchive& archive) {
  AddRaw4(archive, kVersion);
  const std::int32_t size = m_data != nullptr && m_size > 0 ? m_size : 0;
  AddRaw4(archive, size);
  if (size > 0) archive.AddData(m_data, static_cast<unsigned int>(size));
  return 1;
}

void CBuffer_EntDataInfo::AttachDataInfo(unsigned char*& data, int size) {
  m_data = data;
  m_size = size;
}

CSimEntInfo* CBuffer_EntDataInfo::BuildSimEntInfo(CSimEntInfo::EntType) {
  return nullptr;
}
