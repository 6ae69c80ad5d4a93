#include <ktgeo/parm/CBim_DetailParm.h>

#include <ktgeo/parm/CBim_DetailParmMap.h>
#include <ktgeo/parm/detail/ParmUnits.h>
#include <ktgeo/platform/base/CKtArchiveBase.h>
#include <ktgeo/platform/base/Owned.h>

namespace {

constexpr int kRecordVersion = 1;
constexpr int kPartVersion = 1;

}  // namespace

CBim_DetailParm::CBim_DetailParm() = default;

CBim_DetailParm::~CBim_DetailParm() = default;

int CBim_DetailParm::SerializeImp(CKtArchiveBase& archive) const {
  archive.AddData(kRecordVersion);
  archive.AddData(static_cast<int>(m_parmType));
  return 1;
}

int CBim_DetailParm::UnSerializeImp(const CKtArchiveBase& archive) {
  int version = 0;
  int kind = 0;
  if (!archive.ReadData(version) || !archive.ReadData(kind)) return 0;
  m_parmType = static_cast<ParmType>(kind);
  return 1;
}

void CBim_DetailParm::WriteHeader(CKtArchiveBase& archive) const {
  CBim_DetailParm::SerializeImp(archive);
  archive.AddData(kPartVersion);
}

int CBim_DetailParm::ReadHeader(const CKtArchiveBase& archive) const {
  // The versions are read past: every version so far has the same layout.
  int version = 0;
  int kind = 0;
  int partVersion = 0;
  if (!archive.ReadData(version) || !archive.ReadData(kind) || !archive.ReadData(partVersion)) return 0;
  // The class was chosen by the key; a body of another kind would be misread.
  return kind == m_parmType ? 1 : 0;
}

template <class Scalar>
int CBim_DetailParm::WriteScalarRecord(CKtArchiveBase& archive, Scalar value) const {
  WriteHeader(archive);
  archive.AddData(value);
  return 1;
}

template <class Scalar>
int CBim_DetailParm::ReadScalarRecord(const CKtArchiveBase& archive, Scalar& value) const {
  Scalar read{};
  if (!ReadHeader(archive) || !archive.ReadData(read)) return 0;
  value = read;
  return 1;
}

CBim_DetailParm_Int::CBim_DetailParm_Int() : CBim_DetailParm(ParmType_Int) {}

int CBim_DetailParm_Int::SerializeImp(CKtArchiveBase& archive) const {
  return WriteScalarRecord(archive, m_value);
}

int CBim_DetailParm_Int::UnSerializeImp(const CKtArchiveBase& archive) {
  return ReadScalarRecord(archive, m_value);
}

CBim_DetailParm_Double::CBim_DetailParm_Double() : CBim_DetailParm(ParmType_Double) {}

int CBim_DetailParm_Double::SerializeImp(CKtArchiveBase& archive) const {
  return WriteScalarRecord(archive, m_value);
}

int CBim_DetailParm_Double::UnSerializeImp(const CKtArchiveBase& archive) {
  return ReadScalarRecord(archive, m_value);
}

CBim_DetailParm_XYZ::CBim_DetailParm_XYZ() : CBim_DetailParm(ParmType_XYZ) {}

int CBim_DetailParm_XYZ::SerializeImp(CKtArchiveBase& archive) const {
  WriteHeader(archive);
  archive.AddData(m_x);
  archive.AddData(m_y);
  archive.AddData(m_z);
  return 1;
}

int CBim_DetailParm_XYZ::UnSerializeImp(const CKtArchiveBase& archive) {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  if (!ReadHeader(archive) || !archive.ReadData(x) || !archive.ReadData(y) || !archive.ReadData(z)) return 0;
  SetValue(x, y, z);
  return 1;
}

void CBim_DetailParm_XYZ::GetValue(double& x, double& y, double& z) const {
  x = m_x;
  y = m_y;
  z = m_z;
}

void CBim_DetailParm_XYZ::SetValue(double x, double y, double z) {
  m_x = x;
  m_y = y;
  m_z = z;
}

CBim_DetailParm_ParmMap::CBim_DetailParm_ParmMap() : CBim_DetailParm(ParmType_ParmMap) {}

CBim_DetailParm_ParmMap::~CBim_DetailParm_ParmMap() {
  Free();
}

int CBim_DetailParm_ParmMap::SerializeImp(CKtArchiveBase& archive) const {
  // Read back on its own, the held map lies one level below the outermost.
  if (m_map != nullptr && m_map->NestsDeeperThan(CBim_DetailParmMap::kMaxNesting - 1)) return 0;
  WriteHeader(archive);
  if (m_map != nullptr) {
    m_map->WriteRecord(archive);
  } else {
    // Without a map the value still writes a readable body: the record of an empty map.
    CBim_DetailParmMap().WriteRecord(archive);
  }
  return 1;
}

int CBim_DetailParm_ParmMap::UnSerializeImp(const CKtArchiveBase& archive) {
  return ReadNested(archive, 1);
}

int CBim_DetailParm_ParmMap::ReadNested(const CKtArchiveBase& archive, int depth) {
  if (depth > CBim_DetailParmMap::kMaxNesting || !ReadHeader(archive)) return 0;
  Owned<CBim_DetailParmMap> map = MakeOwned<CBim_DetailParmMap>(ktgeo::detail::kParmBufUnit);
  if (!map->ReadRecord(archive, depth)) return 0;
  SetValue(map.release());
  return 1;
}

void CBim_DetailParm_ParmMap::SetValue(CBim_DetailParmMap* map) {
  if (map == m_map) return;
  Free();
  m_map = map;
}

void CBim_DetailParm_ParmMap::Free() noexcept {
  if (m_map == nullptr) return;
  DeleteRegistered(m_map, ktgeo::detail::kParmBufUnit);
  m_map = nullptr;
}
