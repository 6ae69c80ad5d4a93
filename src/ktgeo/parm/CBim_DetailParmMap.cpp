#include <ktgeo/parm/CBim_DetailParmMap.h>

#include <utility>

#include <ktgeo/parm/detail/ParmUnits.h>
#include <ktgeo/platform/base/CKtArchiveBase.h>

using ktgeo::detail::kParmMapUnit;

CBim_DetailParmMap::CBim_DetailParmMap() = default;

CBim_DetailParmMap::~CBim_DetailParmMap() {
  for (auto& [key, value] : m_entries)
    DeleteRegistered(value, kParmMapUnit);
}

void CBim_DetailParmMap::GetSelComtype(CUIntArray& types) const {
  types.RemoveAll();
  types.Append(m_selComtypes);
}

void CBim_DetailParmMap::SetSelComtype(const CUIntArray& types) {
  m_selComtypes.Copy(types);
}

int CBim_DetailParmMap::AddOwned(unsigned int key, OwnedParm value) {
  const auto [where, inserted] = m_entries.try_emplace(key, nullptr);
  if (!inserted) return 0;
  where->second = value.release();
  return 1;
}

const CBim_DetailParmMap* CBim_DetailParmMap::FindNestedMap(unsigned int key) const {
  const auto* nested = FindAs<CBim_DetailParm_ParmMap>(key);
  return nested != nullptr ? nested->GetValue() : nullptr;
}

bool CBim_DetailParmMap::FindText(unsigned int key, CString& text) const {
  const auto* bytes = FindAs<CBim_DetailParm_Buf>(key);
  if (bytes == nullptr) return false;
  bytes->GetValue(text);
  return true;
}

int CBim_DetailParmMap::AddIntValue(unsigned int key, int value) {
  if (m_entries.contains(key)) return 0;
  Owned<CBim_DetailParm_Int> parm = MakeOwned<CBim_DetailParm_Int>(kParmMapUnit);
  parm->SetValue(value);
  return AddOwned(key, std::move(parm));
}

int CBim_DetailParmMap::AddDoubleValue(unsigned int key, double value) {
  if (m_entries.contains(key)) return 0;
  Owned<CBim_DetailParm_Double> parm = MakeOwned<CBim_DetailParm_Double>(kParmMapUnit);
  parm->SetValue(value);
  return AddOwned(key, std::move(parm));
}

int CBim_DetailParmMap::AddXYZValue(unsigned int key, double x, double y, double z) {
  if (m_entries.contains(key)) return 0;
  Owned<CBim_DetailParm_XYZ> parm = MakeOwned<CBim_DetailParm_XYZ>(kParmMapUnit);
  parm->SetValue(x, y, z);
  return AddOwned(key, std::move(parm));
}

int CBim_DetailParmMap::AddXYZValue(unsigned int key, const OdGePoint3d& point) {
  return AddXYZValue(key, point.x, point.y, point.z);
}

int CBim_DetailParmMap::AddXYZValue(unsigned int key, const OdGeVector3d& vector) {
  return AddXYZValue(key, vector.x, vector.y, vector.z);
}

int CBim_DetailParmMap::AddStringValue(unsigned int key, const CString& text) {
  if (m_entries.contains(key)) return 0;
  Owned<CBim_DetailParm_Buf> parm = MakeOwned<CBim_DetailParm_Buf>(kParmMapUnit);
  parm->SetValue(text);
  return AddOwned(key, std::move(parm));
}

int CBim_DetailParmMap::AddBufValue(unsigned int key, const CKtArchiveBase& archive) {
  if (m_entries.contains(key)) return 0;
  Owned<CBim_DetailParm_Buf> parm = MakeOwned<CBim_DetailParm_Buf>(kParmMapUnit);
  parm->SetValue(archive);
  return AddOwned(key, std::move(parm));
}

int CBim_DetailParmMap::AddValue(unsigned int key, CBim_DetailParm* value) {
  if (value == nullptr) return 0;
  const auto [where, inserted] = m_entries.try_emplace(key, value);
  return inserted ? 1 : 0;
}

int CBim_DetailParmMap::SetIntValue(unsigned int key, int value) {
  const auto where = m_entries.find(key);
  if (where == m_entries.end()) return AddIntValue(key, value);
  auto* parm = dynamic_cast<CBim_DetailParm_Int*>(where->second);
  if (parm == nullptr) return 0;
  parm->SetValue(value);
  return 1;
}

const CBim_DetailParm* CBim_DetailParmMap::GetValue(unsigned int key) const {
  const auto where = m_entries.find(key);
  return where == m_entries.end() ? nullptr : where->second;
}

int CBim_DetailParmMap::GetIntValue(unsigned int key, int& value) const {
  const auto* parm = FindAs<CBim_DetailParm_Int>(key);
  if (parm == nullptr) return 0;
  value = parm->GetValue();
  return 1;
}

int CBim_DetailParmMap::GetIntValue(unsigned int key, short& value) const {
  int wide = 0;
  if (!GetIntValue(key, wide)) return 0;
  value = static_cast<short>(wide);
  return 1;
}

int CBim_DetailParmMap::GetIntValue(unsigned int key, long& value) const {
  int wide = 0;
  if (!GetIntValue(key, wide)) return 0;
  value = wide;
  return 1;
}

int CBim_DetailParmMap::GetIntValue(unsigned int key, unsigned long& value) const {
  int wide = 0;
  if (!GetIntValue(key, wide)) return 0;
  // The integer's 32 bits, as the stream holds an unsigned long.
  value = static_cast<unsigned int>(wide);
  return 1;
}

int CBim_DetailParmMap::GetDoubleValue(unsigned int key, double& value) const {
  const auto* parm = FindAs<CBim_DetailParm_Double>(key);
  if (parm == nullptr) return 0;
  value = parm->GetValue();
  return 1;
}

int CBim_DetailParmMap::GetXYZValue(unsigned int key, double& x, double& y, double& z) const {
  const auto* parm = FindAs<CBim_DetailParm_XYZ>(key);
  if (parm == nullptr) return 0;
  parm->GetValue(x, y, z);
  return 1;
}

int CBim_DetailParmMap::GetXYZValue(unsigned int key, OdGePoint3d& point) const {
  return GetXYZValue(key, point.x, point.y, point.z);
}

int CBim_DetailParmMap::GetXYZValue(unsigned int key, OdGeVector3d& vector) const {
  return GetXYZValue(key, vector.x, vector.y, vector.z);
}

int CBim_DetailParmMap::GetStringValue(unsigned int key, CString& text) const {
  return FindText(key, text) ? 1 : 0;
}

int CBim_DetailParmMap::GetBufValue(unsigned int key, CKtArchiveBase& archive) const {
  const auto* parm = FindAs<CBim_DetailParm_Buf>(key);
  if (parm == nullptr) return 0;
  archive.AddData(parm->GetBuffer(), static_cast<unsigned int>(parm->GetBufferSize()));
  archive.SeekToStart();
  return 1;
}

int CBim_DetailParmMap::GetRefHandleValue(unsigned int key, CString& text) const {
  return GetStringValue(key, text);
}
