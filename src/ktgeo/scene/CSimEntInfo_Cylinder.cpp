#include <ktgeo/scene/CSimEntInfo_Cylinder.h>

#include <ktgeo/scene/detail/AxisArchive.h>

CSimEntInfo_Cylinder::CSimEntInfo_Cylinder() {
  SetEntType(EntType_Cylinder);
}

CSimEntInfo_Cylinder::~CSimEntInfo_Cylinder() = default;

bool CSimEntInfo_Cylinder::TrySerializeFrom(const CKTArchive& archive) {
  return CSimEntInfo::TrySerializeFrom(archive) &&
         ktgeo::detail::AxisPart{m_points, m_radius, m_uScale, m_vScale}.Try(archive);
}

int CSimEntInfo_Cylinder::SerializeFrom(const CKTArchive& archive) {
  if (CSimEntInfo::SerializeFrom(archive) == 0) return 0;
  return ktgeo::detail::AxisPart{m_points, m_radius, m_uScale, m_vScale}.Read(archive);
}

int CSimEntInfo_Cylinder::SerializeTo(CKTArchive& archive) {
  if (CSimEntInfo::SerializeTo(archive) == 0) return 0;
  ktgeo::detail::AxisPart{m_points, m_radius, m_uScale, m_vScale}.Write(archive);
  return 1;
}

int CSimEntInfo_Cylinder::IsNull() {
  return m_points.length() < 2 ? 1 : 0;
}

void CSimEntInfo_Cylinder::SetPointArr(OdArray<OdGePoint3d> points) {
  m_points.append(points);
}
