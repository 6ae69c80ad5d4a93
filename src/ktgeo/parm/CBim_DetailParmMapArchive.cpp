#include <ktgeo/parm/CBim_DetailParmMap.h>

#include <utility>

#include <ktgeo/parm/BimDetailParm.h>
#include <ktgeo/parm/detail/ParmUnits.h>
#include <ktgeo/platform/base/CKtArchiveBase.h>

using ktgeo::detail::kParmMapUnit;

namespace {

constexpr int kMapVersion = 1;

// The shortest entry a stream can hold: the key, the value's version, kind and part version, and a body
// of at least four bytes (an int, a byte count or the version of a nested map). A count of more entries
// than the bytes left can hold is refused before any is read.
constexpr unsigned int kShortestEntryBytes = 20;

// A new value of the class that the band of `key` calls for, registered as the map's.
Owned<CBim_DetailParm> MakeValueForKey(int key) {
  if (BimDetailParm::IsIntergerKey(key)) return MakeOwned<CBim_DetailParm_Int>(kParmMapUnit);
  if (BimDetailParm::IsDoubleKey(key)) return MakeOwned<CBim_DetailParm_Double>(kParmMapUnit);
  if (BimDetailParm::IsXYZKey(key)) return MakeOwned<CBim_DetailParm_XYZ>(kParmMapUnit);
  if (BimDetailParm::IsBufKey(key) || BimDetailParm::IsStringKey(key) || BimDetailParm::IsHandleKey(key)) {
    return MakeOwned<CBim_DetailParm_Buf>(kParmMapUnit);
  }
  // The reference band and the keys in no band hold nested maps.
  return MakeOwned<CBim_DetailParm_ParmMap>(kParmMapUnit);
}

}  // namespace

int CBim_DetailParmMap::SerializeImp(CKtArchiveBase& archive) const {
  if (NestsDeeperThan(kMaxNesting)) return 0;
  WriteRecord(archive);
  return 1;
}

int CBim_DetailParmMap::UnSerializeImp(const CKtArchiveBase& archive) {
  return ReadRecord(archive, 0);
}

bool CBim_DetailParmMap::NestsDeeperThan(int levels) const {
  for (const auto& [key, value] : m_entries) {
    const auto* nested = dynamic_cast<const CBim_DetailParm_ParmMap*>(value);
    if (nested == nullptr || nested->GetValue() == nullptr) continue;
    if (levels == 0 || nested->GetValue()->NestsDeeperThan(levels - 1)) return true;
  }
  return false;
}

void CBim_DetailParmMap::WriteRecord(CKtArchiveBase& archive) const {
  archive.AddData(kMapVersion);
  archive.AddData(static_cast<int>(m_entries.size()));
  for (const auto& [key, value] : m_entries) {
    // Keys beyond the range of int keep their 32 bits.
    archive.AddData(static_cast<int>(key));
    value->SerializeImp(archive);
  }
}

int CBim_DetailParmMap::ReadRecord(const CKtArchiveBase& archive, int depth) {
  int version = 0;
  int count = 0;
  if (!archive.ReadData(version) || !archive.ReadData(count)) return 0;
  if (count < 0 || static_cast<unsigned int>(count) > archive.GetBytesLeft() / kShortestEntryBytes) return 0;
  // The entries are gathered apart, so that a record that fails half-way leaves the map as it was.
  ReadEntries entries;
  for (int i = 0; i < count; ++i) {
    if (!ReadEntry(archive, depth, entries)) return 0;
  }
  MergeEntries(entries);
  return 1;
}

int CBim_DetailParmMap::ReadEntry(const CKtArchiveBase& archive, int depth, ReadEntries& entries) {
  int key = 0;
  if (!archive.ReadData(key)) return 0;
  OwnedParm value = MakeValueForKey(key);
  const int read = value->GetParmType() == CBim_DetailParm::ParmType_ParmMap
                       ? static_cast<CBim_DetailParm_ParmMap*>(value.get())->ReadNested(archive, depth + 1)
                       : value->UnSerializeImp(archive);
  if (!read) return 0;
  // A key that comes twice keeps its last value, as reading into a map that holds it does.
  entries.insert_or_assign(static_cast<unsigned int>(key), std::move(value));
  return 1;
}

void CBim_DetailParmMap::MergeEntries(ReadEntries& entries) {
  for (auto& [key, value] : entries) {
    const auto where = m_entries.try_emplace(key, nullptr).first;
    CBim_DetailParm* replaced = where->second;
    where->second = value.release();
    if (replaced != nullptr) DeleteRegistered(replaced, kParmMapUnit);
  }
}
