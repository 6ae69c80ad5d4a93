/*
 * Copies an entity's arrays in and out and moves its recorded fields through an archive. Writing
 * and reading use the same fixed field order, and reading commits to the members only after every
 * field has arrived.
 */
#include <ktgeo/core/archive/CKT3dEntData.h>

#include <cstdint>

#include <ktgeo/core/archive/CKTArchive.h>

CKT3dEntData::CKT3dEntData() = default;
CKT3dEntData::CKT3dEntData(const CKT3dEntData& other) = default;
CKT3dEntData& CKT3dEntData::operator=(const CKT3dEntData& other) = default;

CKT3dEntData::~CKT3dEntData() {
  m_points.removeAll();
  m_codes.removeAll();
}

void CKT3dEntData::Set3dEntInfo(const OdArray<OdGePoint3d>& points, const OdArray<int>& codes) {
  m_codes = codes;
  m_points = points;
}

void CKT3dEntData::Get3dEntInfo(OdArray<OdGePoint3d>& points, OdArray<int>& codes) const {
  points = m_points;
  codes = m_codes;
}

void CKT3dEntData::SetColorIndex(int value) {
  // Going through the unsigned type keeps the low 16 bits, so values above 32767 come out
  // negative: 40000 becomes -25536.
  m_colorIndex = static_cast<short>(static_cast<std::uint16_t>(value));
}

void CKT3dEntData::SetComType(int value) {
  m_comType = static_cast<short>(static_cast<std::uint16_t>(value));
}

int CKT3dEntData::SerializeTo(CKTArchive& ar) const {
  // The record carries no field tags, so this order and these types must match the reads in
  // SerializeFrom.
  ar.AddData(m_colorIndex);
  ar.AddData(m_comType);
  ar.AddData(m_isCADEntity);
  ar.AddData(m_points);
  ar.AddData(m_codes);
  return 1;
}

int CKT3dEntData::SerializeFrom(const CKTArchive& ar) {
  // Read into locals so that a short record leaves the object as it was.
  short colorIndex = 0;
  short comType = 0;
  int isCADEntity = 0;
  OdArray<OdGePoint3d> points;
  OdArray<int> codes;
  // The first failed read ends the chain, and no later field is asked for.
  if (!ar.ReadData(colorIndex) || !ar.ReadData(comType) || !ar.ReadData(isCADEntity) ||
      !ar.ReadData(points) || !ar.ReadData(codes)) {
    return 0;
  }
  m_colorIndex = colorIndex;
  m_comType = comType;
  m_isCADEntity = isCADEntity;
  m_points = points;
  m_codes = codes;
  return 1;
}
