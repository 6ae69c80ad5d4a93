/*
 * Stores a mesh as parallel arrays and moves it between the archive, callers and solid entities.
 * Reading and writing walk the same sequence of counted arrays, and the static `m_bHasUV` selects
 * which arrays follow the face list in both directions. Reading and the setters append to what the
 * record holds, so a fresh record is needed to get exactly one mesh. `IsDataValid` checks
 * afterwards that the arrays agree with each other; reading does not call it.
 */
#include <ktgeo/scene/CEnd3dDataInfo.h>

#include <utility>

#include <ktgeo/core/archive/CKTArchive.h>
#include <ktgeo/mesh/detail/FaceList.h>
#include <ktgeo/platform/base/KtCast.h>
#include <ktgeo/platform/base/Owned.h>
#include <ktgeo/scene/CSimEntInfo_Solid.h>
#include <ktgeo/scene/detail/SceneArchive.h>

using ktgeo::detail::CountFits;
using ktgeo::detail::kPointBytes;

namespace {

constexpr char kUnit[] = "Scene\\End3dDataInfo";
// Archived element sizes, used to test a count against the bytes left before the loop starts: 5
// face entries need 20 bytes.
constexpr unsigned int kEntryBytes = 4;
constexpr unsigned int kDoubleBytes = 8;
constexpr unsigned int kByteBytes = 1;
constexpr unsigned char kTrueByte = 1;

// Reads a count written with the int primitive and then that many elements, handing each to `keep`;
// false on a failed read or a count that the bytes left cannot hold. A count of 0 or below reads none.
template <class Element, class Keep>
bool ReadCounted(const CKTArchive& archive, unsigned int elementBytes, Keep keep) {
  int count = 0;
  if (!archive.ReadData(count) || !CountFits(archive, count, elementBytes)) return false;
  for (int i = 0; i < count; ++i) {
    Element element{};
    if (!archive.ReadData(element)) return false;
    keep(element);
  }
  return true;
}

}  // namespace

// Shared by all records. A record written at 0 and read at non-zero would have its vertex-flag
// count taken for a UV count.
int CEnd3dDataInfo::m_bHasUV = 0;

void CEnd3dDataInfo::SetHasUVInfo(int hasUV) {
  m_bHasUV = hasUV;
}

CEnd3dDataInfo::CEnd3dDataInfo() {
  m_VersionID = VersionID_End3d;
}

CEnd3dDataInfo::CEnd3dDataInfo(const CEnd3dDataInfo& other) = default;

CEnd3dDataInfo& CEnd3dDataInfo::operator=(const CEnd3dDataInfo& other) = default;

CEnd3dDataInfo::~CEnd3dDataInfo() = default;

int CEnd3dDataInfo::SerializeFrom(const CKTArchive& archive) {
  m_VersionID = VersionID_End3d;
  // The record is read whole into scratch arrays first, so that a damaged one changes nothing.
  OdArray<OdGePoint3d> vertices;
  KtArray<long> faceList;
  // The `&&` keeps the archive order and stops at the first failure, so the face count is read
  // only after every vertex has arrived.
  const bool meshRead =
      ReadCounted<OdGePoint3d>(archive, kPointBytes,
                               [&](const OdGePoint3d& vertex) { vertices.append(vertex); }) &&
      ReadCounted<long>(archive, kEntryBytes, [&](long entry) { faceList.Add(entry); });
  if (!meshRead) return 0;

  KtArray<double> uvs;
  KtArray<bool> vertexFlags;
  KtArray<unsigned char> edgeVis;
  // `&&` binds tighter than `?:`, so the second branch covers both the flags and the edge
  // visibility. Only a byte of 1 becomes true; a 2 reads as false.
  const bool extrasRead =
      m_bHasUV != 0
          ? ReadCounted<double>(archive, kDoubleBytes, [&](double uv) { uvs.Add(uv); })
          : ReadCounted<unsigned char>(archive, kByteBytes,
                                       [&](unsigned char flag) { vertexFlags.Add(flag == kTrueByte); }) &&
                ReadCounted<unsigned char>(archive, kByteBytes,
                                           [&](unsigned char entry) { edgeVis.Add(entry); });
  if (!extrasRead) return 0;

  // No read can fail past this point. The scratch arrays of the form not chosen are empty, so
  // appending them leaves their members as they were.
  m_vertices.append(vertices);
  m_faceList.Append(faceList);
  m_faceUvs.Append(uvs);
  m_vertexFlags.Append(vertexFlags);
  m_edgeVis.Append(edgeVis);
  return 1;
}

int CEnd3dDataInfo::SerializeTo(CKTArchive& archive) {
  // The length is converted to int because the reader takes each count as an int.
  archive.AddData(KtCast::ToInt(m_vertices.length()));
  for (const OdGePoint3d& vertex : m_vertices)
    archive.AddData(vertex);
  archive.AddData(m_faceList.GetSize());
  for (long entry : m_faceList)
    archive.AddData(entry);
  // Only the chosen form is written: with the switch on, vertex flags and edge visibility are left
  // out; with it off, the UVs are.
  if (m_bHasUV != 0) {
    archive.AddData(m_faceUvs.GetSize());
    for (double uv : m_faceUvs)
      archive.AddData(uv);
  } else {
    archive.AddData(m_vertexFlags.GetSize());
    for (bool flag : m_vertexFlags)
      archive.AddData(static_cast<unsigned char>(flag ? kTrueByte : 0));
    archive.AddData(m_edgeVis.GetSize());
    for (unsigned char entry : m_edgeVis)
      archive.AddData(entry);
  }
  return 1;
}

int CEnd3dDataInfo::GetSimEntInfoArr(KtArray<CSimEntInfo*>& out) {
  // The solid receives vertices, faces and edge visibility; vertex flags and UVs stay behind in
  // this record.
  Owned<CSimEntInfo_Solid> solid = MakeOwned<CSimEntInfo_Solid>(kUnit);
  solid->SetPointArr(m_vertices);
  solid->SetFaceInfoArr(m_faceList);
  solid->SetEdgeVisArr(m_edgeVis);
  ktgeo::detail::AppendOwned(out, std::move(solid));
  return 1;
}

bool CEnd3dDataInfo::IsDataValid() const {
  if (m_vertices.isEmpty() || m_faceList.IsEmpty()) return false;
  if (static_cast<unsigned>(m_vertexFlags.GetSize()) != m_vertices.length()) return false;
  // Faces must be whole before their edges are counted. For the list 4, 0, 1, 2, 3, -3, 4, 5, 6
  // the edge count is 4 + 3 = 7, so the edge visibility must hold 0 or 7 entries.
  if (!ktgeo::detail::FacesFillList(m_faceList)) return false;
  return m_edgeVis.IsEmpty() || m_edgeVis.GetSize() == ktgeo::detail::FaceEdgeCount(m_faceList);
}

unsigned long CEnd3dDataInfo::GetLineNumByFaceDefine() const {
  return static_cast<unsigned long>(ktgeo::detail::FaceEdgeCount(m_faceList));
}

void CEnd3dDataInfo::GetVertexArr(OdArray<OdGePoint3d>& out) const {
  out.append(m_vertices);
}

void CEnd3dDataInfo::SetVertexArr(const OdArray<OdGePoint3d>& values) {
  m_vertices.append(values);
}

void CEnd3dDataInfo::GetFaceArr(KtArray<long>& out) const {
  out.Append(m_faceList);
}

void CEnd3dDataInfo::SetFaceArr(const KtArray<long>& values) {
  m_faceList.Append(values);
}

void CEnd3dDataInfo::GetEdgeVisArr(KtArray<unsigned char>& out) const {
  out.Append(m_edgeVis);
}

void CEnd3dDataInfo::SetEdgeVisArr(const KtArray<unsigned char>& values) {
  m_edgeVis.Append(values);
}

// The class has no matching setter; `SerializeFrom` fills this array when `m_bHasUV` is non-zero.
void CEnd3dDataInfo::GetFaceUvArr(KtArray<double>& out) const {
  out.Append(m_faceUvs);
}
