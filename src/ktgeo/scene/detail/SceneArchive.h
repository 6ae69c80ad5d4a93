#pragma once

#include <cstdint>
#include <cstring>

#include <ktgeo/core/archive/CKTArchive.h>
#include <ktgeo/platform/base/KtArray.h>
#include <ktgeo/platform/base/Owned.h>

class CSimEntInfo;

namespace ktgeo::detail {

/// Bytes of one point, one matrix and one 4-byte value in the stream.
constexpr unsigned int kPointBytes = 24;
constexpr unsigned int kMatrixBytes = 128;
constexpr unsigned int kRaw4Bytes = 4;
/// The shortest entity header: seven 4-byte fields and an empty handle's count.
constexpr unsigned int kMinEntityBytes = 32;

/// Appends the 4 bytes of `value`, little-endian: the "raw" 4-byte field of the scene records. Going
/// through a 32-bit integer keeps a negative count or index intact whatever the width of `long`.
inline void AddRaw4(CKTArchive& archive, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  const unsigned char bytes[kRaw4Bytes] = {
      static_cast<unsigned char>(bits), static_cast<unsigned char>(bits >> 8),
      static_cast<unsigned char>(bits >> 16), static_cast<unsigned char>(bits >> 24)};
  archive.AddData(bytes, kRaw4Bytes);
}

/// Reads a raw 4-byte field written by `AddRaw4`; false, `value` unchanged, when fewer bytes are left.
inline bool ReadRaw4(const CKTArchive& archive, std::int32_t& value) {
  unsigned char bytes[kRaw4Bytes] = {};
  if (!archive.ReadData(bytes, kRaw4Bytes)) return false;
  const std::uint32_t bits =
      static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
      (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
  value = static_cast<std::int32_t>(bits);
  return true;
}

/// A float as its 4 IEEE 754 bytes.
inline void AddRaw4Float(CKTArchive& archive, float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  AddRaw4(archive, static_cast<std::int32_t>(bits));
}

inline bool ReadRaw4Float(const CKTArchive& archive, float& value) {
  std::int32_t raw = 0;
  if (!ReadRaw4(archive, raw)) return false;
  const auto bits = static_cast<std::uint32_t>(raw);
  std::memcpy(&value, &bits, sizeof value);
  return true;
}

/// True when `count` elements of `elementBytes` each still fit in the bytes left; a count of 0 or below
/// (which reads nothing) always fits.
inline bool CountFits(const CKTArchive& archive, long long count, unsigned int elementBytes) {
  return count <= 0 || static_cast<unsigned long long>(count) <= archive.GetBytesLeft() / elementBytes;
}

/// True when nothing is left to read: an older record that ends before its optional last fields.
inline bool AtEnd(const CKTArchive& archive) {
  return archive.GetBytesLeft() == 0;
}

/// Appends `object` to `out`, which owns it from then on; when the append throws, `object` is deleted.
template <class T, class U>
void AppendOwned(KtArray<U*>& out, Owned<T> object) {
  out.Add(object.get());
  static_cast<void>(object.release());
}

/// A new entity of the same kind as `entity`, made by writing `entity` to an archive and reading it
/// back (registered with the memory manager; the caller owns it). Fields that the archive form does not
/// carry take the new object's defaults.
CSimEntInfo* CopyEntity(CSimEntInfo& entity);

/// Appends to `to` a copy (`CopyEntity`) of each entity of `from`, in order; `to` owns the copies. When a
/// copy raises, the copies appended before it stay in `to`.
void AppendEntityCopies(KtArray<CSimEntInfo*>& to, const KtArray<CSimEntInfo*>& from);

/// Unregisters and deletes every entity of `entities` and empties the list.
void DeleteEntities(KtArray<CSimEntInfo*>& entities, MemorySite site);

}  // namespace ktgeo::detail
