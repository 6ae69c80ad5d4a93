#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <vector>

#include <ktgeo/core/archive/CKTArchive.h>

namespace archive_test {

using Bytes = std::vector<unsigned char>;

inline Bytes Contents(const CKtArchiveBase& archive) {
  const unsigned char* data = archive.GetData();
  return data ? Bytes(data, data + archive.GetDataLen()) : Bytes();
}

/// An archive holding the first `count` of `bytes`, read from the start.
inline CKTArchive ArchiveOf(const Bytes& bytes, std::size_t count) {
  CKTArchive archive;
  archive.AddData(bytes.data(), static_cast<unsigned int>(count));
  return archive;
}

inline CKTArchive ArchiveOf(const Bytes& bytes) {
  return ArchiveOf(bytes, bytes.size());
}

/// Writes a record with `write`; then `read` must accept the whole record, consuming all of it, and
/// refuse every shorter prefix. `read` answers the reader's result; it checks the value read only when
/// its second argument is true.
inline void ExpectRoundTripAndPrefixesRefused(const std::function<void(CKTArchive&)>& write,
                                              const std::function<bool(const CKTArchive&, bool)>& read) {
  CKTArchive written;
  write(written);
  const Bytes bytes = Contents(written);
  const CKTArchive whole = ArchiveOf(bytes);
  EXPECT_TRUE(read(whole, true));
  EXPECT_EQ(whole.GetBytesLeft(), 0u);
  for (std::size_t count = 0; count < bytes.size(); ++count) {
    SCOPED_TRACE(testing::Message() << "prefix of " << count << " of " << bytes.size() << " bytes");
    EXPECT_FALSE(read(ArchiveOf(bytes, count), false));
  }
}

}  // namespace archive_test
