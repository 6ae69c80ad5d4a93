#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <ktgeo/parm/CBim_DetailParmMap.h>
#include <ktgeo/platform/base/CKTMemoryManager.h>
#include <ktgeo/platform/base/CKtArchiveBase.h>

namespace parm_test {

using Bytes = std::vector<unsigned char>;

/// Builds a stream by hand, little-endian, without the archive's own writer.
class StreamBuilder {
 public:
  StreamBuilder& Int(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
      m_bytes.push_back(static_cast<unsigned char>(bits >> (8 * i)));
    return *this;
  }
  StreamBuilder& Ints(std::initializer_list<std::int32_t> values) {
    for (const std::int32_t value : values)
      Int(value);
    return *this;
  }
  StreamBuilder& Double(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i)
      m_bytes.push_back(static_cast<unsigned char>(bits >> (8 * i)));
    return *this;
  }
  StreamBuilder& Text(const std::string& bytes) {
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
    return *this;
  }
  StreamBuilder& Append(const Bytes& bytes) {
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
    return *this;
  }
  const Bytes& bytes() const { return m_bytes; }

 private:
  Bytes m_bytes;
};

inline Bytes Contents(const CKtArchiveBase& archive) {
  const unsigned char* data = archive.GetData();
  return data ? Bytes(data, data + archive.GetDataLen()) : Bytes();
}

/// An archive holding the first `count` of `bytes`, to be read from the start.
inline CKtArchiveBase ArchiveOf(const Bytes& bytes, std::size_t count) {
  CKtArchiveBase archive;
  archive.AddData(bytes.data(), static_cast<unsigned int>(count));
  return archive;
}

inline CKtArchiveBase ArchiveOf(const Bytes& bytes) {
  return ArchiveOf(bytes, bytes.size());
}

/// Registers an object that a test hands to a parameter map, as the host does: the map unregisters what it
/// deletes.
template <class T>
T* Registered(T* object) {
  return CKTMemoryManager::Instance()->AddMemoryInfo(object, "test", __LINE__);
}

inline Bytes Serialized(const CBim_DetailParmMap& map) {
  CKtArchiveBase archive;
  EXPECT_EQ(map.SerializeImp(archive), 1);
  return Contents(archive);
}

/// Counts the registrations of the memory manager that are still open, by pointer: the units that a
/// parameter map registers and unregisters a nested map under may differ.
class OpenRegistrations : public CKTMemoryObserver {
 public:
  void OnAddMemoryInfo(const void* pointer, const char*, int) override { ++m_open[pointer]; }
  void OnRemoveMemoryInfo(const void* pointer, const char*, int) override {
    if (--m_open[pointer] == 0) m_open.erase(pointer);
  }
  int Count() const {
    int total = 0;
    for (const auto& [pointer, count] : m_open)
      total += count;
    return total;
  }

 private:
  std::map<const void*, int> m_open;
};

}  // namespace parm_test
