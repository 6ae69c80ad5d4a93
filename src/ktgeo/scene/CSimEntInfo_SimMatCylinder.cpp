#include <ktgeo/scene/CSimEntInfo_SimMatCylinder.h>

#include <ktgeo/scene/detail/AxisArchive.h>

namespace {

// A textured cylinder is lit unless the host says otherwise.
constexpr int kLitByDefault = 1;

}  // namespace

CSimEntInfo_SimMatCylinder::CSimEntInfo_SimMatCylinder() : CSimEntInfo_SimTextureSolid(kLitByDefault) {
  SetEntType(EntType_SimMatCylinder);
}

CSimEntInfo_SimMatCylinder::~CSimEntInfo_SimMatCylinder() = default;

bool CSimEntInfo_SimMatCylinder::TrySerializeFrom(const CKTArchive& archive) {
  return CSimEntInfo_SimTextureSolid::TrySerializeFrom(archive) &&
         ktgeo::detail::AxisPart{m_matPoints, m_radius, m_uScale, m_vScale}.Try(archive);
}

int CSimEntInfo_SimMatCylinder::SerializeFrom(const CKTArchive& archive) {
  if (CSimEntInfo_SimTextureSolid::SerializeFrom(archive) == 0) return 0;
  return ktgeo::detail::AxisPart{m_matPoints, m_radius, m_uScale, m_vScale}.Read(archive);
}

int CSimEntInfo_SimMatCylinder::SerializeTo(CKTArchive& archive) {
  if (CSimEntInfo_SimTextureSolid::SerializeTo(archive) == 0) return 0;
  ktgeo::detail::AxisPart{m_matPoints, m_radius, m_uScale, m_vScale}.Write(archive);
  return 1;
}

int CSimEntInfo_SimMatCylinder::IsNull() {
  return m_matPoints.length() < 2 ? 1 : 0;
}

void CSimEntInfo_SimMatCylinder::SetMatPointArr(const OdArray<OdGePoint3d>& points) {
  m_matPoints.append(points);
}
