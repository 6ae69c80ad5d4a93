#include <ktgeo/scene/CSimEntInfo_RefSolid.h>

#include <algorithm>

#include <ktgeo/scene/detail/SceneArchive.h>

using ktgeo::detail::AddRaw4;
using ktgeo::detail::AddRaw4Float;
using ktgeo::detail::ReadRaw4;
using ktgeo::detail::ReadRaw4Float;

namespace {

constexpr int kSubVersion = 1;

}  // namespace

CSimEntInfo_RefSolid::CSimEntInfo_RefSolid() {
  SetEntType(EntType_RefSolid);
}

CSimEntInfo_RefSolid::~CSimEntInfo_RefSolid() = default;

bool CSimEntInfo_RefSolid::TrySerializeFrom(const CKTArchive& archive) {
  if (!CSimEntInfo::TrySerializeFrom(archive)) return false;
  int subVersion = 0;
  if (!archive.ReadData(subVersion) || subVersion != kSubVersion) return false;
  return SerializeFromOwnPart(archive);
}

int CSimEntInfo_RefSolid::SerializeFrom(const CKTArchive& archive) {
  if (CSimEntInfo::SerializeFrom(archive) == 0) return 0;
  int subVersion = 0;  // the fields follow whatever the sub-version
  return archive.ReadData(subVersion) && SerializeFromOwnPart(archive) ? 1 : 0;
}

bool CSimEntInfo_RefSolid::SerializeFromOwnPart(const CKTArchive& archive) {
  std::int32_t type = 0;
  if (!ReadRaw4(archive, type)) return false;
  m_refSolidType = static_cast<RefSolidType>(type);
  return std::all_of(std::begin(m_placement), std::end(m_placement),
                     [&](float& value) { return ReadRaw4Float(archive, value); });
}

int CSimEntInfo_RefSolid::SerializeTo(CKTArchive& archive) {
  if (CSimEntInfo::SerializeTo(archive) == 0) return 0;
  archive.AddData(kSubVersion);
  AddRaw4(archive, m_refSolidType);
  for (float value : m_placement)
    AddRaw4Float(archive, value);
  return 1;
}

int CSimEntInfo_RefSolid::IsNull() {
  return 0;
}

void CSimEntInfo_RefSolid::SetMater(const float* placement) {
  std::copy(placement, placement + kPlacementSize, m_placement);
}
