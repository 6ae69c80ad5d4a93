#include <ktgeo/scene/CSimEntInfo_Solid.h>

#include <cstdint>

#include <ktgeo/scene/COthersTypeEntDataInfo.h>
#include <ktgeo/scene/detail/SceneArchive.h>

using ktgeo::detail::AddRaw4;
using ktgeo::detail::AddRaw4Float;
using ktgeo::detail::CountFits;
using ktgeo::detail::kRaw4Bytes;
using ktgeo::detail::ReadRaw4;
using ktgeo::detail::ReadRaw4Float;

namespace {

constexpr int kSubVersion = 2;
// Sub-version 1 stored its system UVs as doubles.
constexpr int kDoubleUvSubVersion = 1;
constexpr unsigned int kDoubleBytes = 8;
// The largest edge-visibility entry of the current layout, which the trial read expects first.
constexpr std::int32_t kMaxEdgeVisibility = 3;

bool ReadFaceEntries(const CKTArchive& archive, KtArray<long>& out) {
  std::int32_t count = 0;
  if (!ReadRaw4(archive, count) || !CountFits(archive, count, kRaw4Bytes)) return false;
  for (std::int32_t i = 0; i < count; ++i) {
    std::int32_t entry = 0;
    if (!ReadRaw4(archive, entry)) return false;
    out.Add(entry);
  }
  return true;
}

bool ReadFloatUvs(const CKTArchive& archive, std::int32_t count, KtArray<float>& out) {
  if (!CountFits(archive, count, kRaw4Bytes)) return false;
  for (std::int32_t i = 0; i < count; ++i) {
    float uv = 0.0f;
    if (!ReadRaw4Float(archive, uv)) return false;
    out.Add(uv);
  }
  return true;
}

bool ReadDoubleUvs(const CKTArchive& archive, std::int32_t count, KtArray<float>& out) {
  if (!CountFits(archive, count, kDoubleBytes)) return false;
  for (std::int32_t i = 0; i < count; ++i) {
    double uv = 0.0;
    if (!archive.ReadData(uv)) return false;
    out.Add(static_cast<float>(uv));
  }
  return true;
}

bool ReadEdgeEntries(const CKTArchive& archive, std::int32_t count, KtArray<unsigned char>& out) {
  if (!CountFits(archive, count, kRaw4Bytes)) return false;
  for (std::int32_t i = 0; i < count; ++i) {
    std::int32_t entry = 0;
    if (!ReadRaw4(archive, entry)) return false;
    out.Add(static_cast<unsigned char>(static_cast<std::uint32_t>(entry) & 0xffu));
  }
  return true;
}

// The trial's check after sub-version-1 UVs read as doubles: the edge count that follows must be one a
// real list could hold, and a first entry must be a visibility value. The position is restored.
bool EdgeCountLooksRight(const CKTArchive& archive, int faceEntries) {
  const unsigned int start = archive.GetCurPos();
  std::int32_t count = 0;
  bool fits = ReadRaw4(archive, count) && count >= 0 && count <= faceEntries;
  if (fits && count > 0) {
    std::int32_t first = 0;
    fits = ReadRaw4(archive, first) && first >= 0 && first <= kMaxEdgeVisibility;
  }
  archive.SeekTo(start);
  return fits;
}

}  // namespace

CSimEntInfo_Solid::CSimEntInfo_Solid() {
  SetEntType(EntType_Solid);
}

CSimEntInfo_Solid::~CSimEntInfo_Solid() = default;

bool CSimEntInfo_Solid::TrySerializeFrom(const CKTArchive& archive) {
  if (!CSimEntInfo::TrySerializeFrom(archive)) return false;
  int subVersion = 0;
  if (!archive.ReadData(subVersion) || subVersion < 0 || subVersion > kSubVersion) return false;
  if (!archive.ReadData(m_points) || !ReadFaceEntries(archive, m_faceList)) return false;
  std::int32_t uvCount = 0;
  if (!ReadRaw4(archive, uvCount)) return false;
  if (subVersion == kDoubleUvSubVersion) {
    if (!ReadDoubleUvs(archive, uvCount, m_sysUVs)) return false;
    if (!EdgeCountLooksRight(archive, m_faceList.GetSize())) return false;
  } else if (!ReadFloatUvs(archive, uvCount, m_sysUVs)) {
    return false;
  }
  std::int32_t edgeCount = 0;
  ReadRaw4(archive, edgeCount);
  return ReadEdgeEntries(archive, edgeCount, m_edgeVis);
}

int CSimEntInfo_Solid::SerializeFrom(const CKTArchive& archive) {
  if (CSimEntInfo::SerializeFrom(archive) == 0) return 0;
  int subVersion = 0;
  if (!archive.ReadData(subVersion)) return 0;
  if (!archive.ReadData(m_points) || !ReadFaceEntries(archive, m_faceList)) return 0;
  std::int32_t uvCount = 0;
  if (!ReadRaw4(archive, uvCount)) return 0;
  const bool uvsAsDoubles = subVersion == kDoubleUvSubVersion && !COthersTypeEntDataInfo::GetErrorVer();
  const bool uvsRead =
      uvsAsDoubles ? ReadDoubleUvs(archive, uvCount, m_sysUVs) : ReadFloatUvs(archive, uvCount, m_sysUVs);
  if (!uvsRead) return 0;
  std::int32_t edgeCount = 0;
  if (!ReadRaw4(archive, edgeCount)) return 0;
  return ReadEdgeEntries(archive, edgeCount, m_edgeVis) ? 1 : 0;
}

int CSimEntInfo_Solid::SerializeTo(CKTArchive& archive) {
  if (CSimEntInfo::SerializeTo(archive) == 0) return 0;
  WriteSolidPart(archive);
  return 1;
}

int CSimEntInfo_Solid::SerializeAsSolidTo(CKTArchive& archive) {
  WriteHeader(archive, EntType_Solid);
  WriteSolidPart(archive);
  return 1;
}

void CSimEntInfo_Solid::WriteSolidPart(CKTArchive& archive) const {
  archive.AddData(kSubVersion);
  archive.AddData(m_points);
  AddRaw4(archive, m_faceList.GetSize());
  for (long entry : m_faceList)
    AddRaw4(archive, static_cast<std::int32_t>(entry));
  AddRaw4(archive, m_sysUVs.GetSize());
  for (float uv : m_sysUVs)
    AddRaw4Float(archive, uv);
  AddRaw4(archive, m_edgeVis.GetSize());
  for (unsigned char entry : m_edgeVis)
    AddRaw4(archive, static_cast<std::int32_t>(static_cast<std::uint32_t>(entry)));
}

int CSimEntInfo_Solid::IsNull() {
  return m_points.isEmpty() || m_faceList.IsEmpty() ? 1 : 0;
}

void CSimEntInfo_Solid::ClearSolidInfo() {
  m_points.clear();
  m_faceList.RemoveAll();
  m_edgeVis.RemoveAll();
  m_sysUVs.RemoveAll();
}

void CSimEntInfo_Solid::SetPointArr(const OdArray<OdGePoint3d>& points) {
  m_points.append(points);
}

void CSimEntInfo_Solid::SetPointArr(const OdGePoint3d* points, int count) {
  for (int i = 0; i < count; ++i)
    m_points.append(points[i]);
}

void CSimEntInfo_Solid::SetFaceInfoArr(const KtArray<long>& entries) {
  m_faceList.Append(entries);
}

void CSimEntInfo_Solid::SetFaceInfoArr(const long* entries, int count) {
  for (int i = 0; i < count; ++i)
    m_faceList.Add(entries[i]);
}

void CSimEntInfo_Solid::SetEdgeVisArr(const KtArray<unsigned char>& entries) {
  m_edgeVis.Append(entries);
}

void CSimEntInfo_Solid::SetEdgeVisArr(const unsigned char* entries, int count) {
  for (int i = 0; i < count; ++i)
    m_edgeVis.Add(entries[i]);
}

void CSimEntInfo_Solid::SetSysUVArr(const KtArray<float>& uvs) {
  m_sysUVs.Append(uvs);
}
