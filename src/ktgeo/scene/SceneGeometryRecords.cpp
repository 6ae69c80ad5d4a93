// Transformation, boxes and the mesh exchange with the solid operations for the records and the wrapper,
// and the dates of an animation record. The plane cuts are in SceneGeometrySlice.cpp.

#include <ktgeo/platform/base/KtMfcFun.h>
#include <ktgeo/platform/frame/CStringArray.h>
#include <ktgeo/platform/frame/WideNumbers.h>
#include <ktgeo/platform/kit/OdGeExtents3d.h>
#include <ktgeo/platform/kit/OdGeMatrix3d.h>
#include <ktgeo/platform/kit/OdGePlane.h>
#include <ktgeo/scene/CAnimationBufferDataInfo.h>
#include <ktgeo/scene/CBuffer_EntDataInfo.h>
#include <ktgeo/scene/CEnd3dDataInfo.h>
#include <ktgeo/scene/COthersTypeEntDataInfo.h>
#include <ktgeo/scene/CSimEntDataInfo.h>
#include <ktgeo/scene/CSimEntInfo.h>
#include <ktgeo/scene/CTerrainAndWaterInfo.h>
#include <ktgeo/scene/detail/SceneGeometry.h>

using ktgeo::detail::AddPoints;
using ktgeo::detail::TransformPoints;

namespace {

constexpr int kDateParts = 3;

// "year-month-day" as local midnight; the current time for an empty text or one of other than three
// parts. Out-of-range fields raise through the time's own construction.
ATL::CTime DateFromText(const CString& text) {
  // The fallback is read from the clock at each call, so two calls for the same empty text can
  // give different times.
  if (text.IsEmpty()) return ATL::CTime::GetCurrentTime();
  CStringArray parts;
  // The count is tested before the parts are indexed. A text such as "7-3" splits into two parts
  // and gives the current time, not an error.
  if (KtMfc::Fun::SplitCString(text, L'-', parts) != kDateParts) return ATL::CTime::GetCurrentTime();
  // _wtoi gives 0 for a part that does not start with a number, so a text such as "a-b-c" reaches
  // the constructor as year 0, month 0, day 0.
  return ATL::CTime(_wtoi(parts[0]), _wtoi(parts[1]), _wtoi(parts[2]), 0, 0, 0);
}

}  // namespace

// Default for records without a box. CTerrainAndWaterInfo keeps it, so neither its points nor its
// solids widen a box.
int CEntDataInfo_Base::GetExtents(OdGeExtents3d& /*extents*/) {
  return 0;
}

// Leaves out untouched. A terrain record keeps this default too and is therefore not cut.
int CEntDataInfo_Base::SliceEnt3dData(const OdGePlane& /*plane*/, CSimEntInfo*& /*out*/) {
  return 0;
}

// The record holds the mesh itself, so it names itself as the owner; SetEntInfo compares against
// that address.
int CEnd3dDataInfo::GetFaceLineData(KtArray<void*>& owners, KtArray<CFaceLineData*>& topologies) {
  ktgeo::detail::AppendTopology(this, m_vertices, m_faceList, m_edgeVis, owners, topologies);
  return 1;
}

void CEnd3dDataInfo::SetEntInfo(void* owner, OdArray<OdGePoint3d>& points, KtArray<long>& faceList,
                                KtArray<float>& /*uvs*/) {
  // The mesh handed back to its own owner is the owner's whole new mesh: appending it would leave faces
  // that index the old vertices.
  if (owner == this) {
    m_vertices.clear();
    m_faceList.RemoveAll();
  }
  // For any other owner, null included, the mesh is added to the one held: 8 vertices and 4 new
  // points make 12. The face entries are appended as given, with no offset added to their indices.
  m_vertices.append(points);
  m_faceList.Append(faceList);
}

// Takes no owner and therefore never clears: each call extends the mesh held.
void CEnd3dDataInfo::SetEntInfo(OdArray<OdGePoint3d>& points, KtArray<long>& faceList,
                                KtArray<double>& /*uvs*/) {
  m_vertices.append(points);
  m_faceList.Append(faceList);
}

int CEnd3dDataInfo::TransFormBy(const OdGeMatrix3d& matrix) {
  TransformPoints(m_vertices, matrix);
  return 1;
}

int CEnd3dDataInfo::GetExtents(OdGeExtents3d& extents) {
  AddPoints(m_vertices, extents);
  return 1;
}

int COthersTypeEntDataInfo::GetFaceLineData(KtArray<void*>& owners, KtArray<CFaceLineData*>& topologies) {
  // Each entity adds itself, so owners receives entity addresses and not that of the record. The
  // entities' results are ignored, and the 1 does not mean that a mesh was added.
  for (CSimEntInfo* entity : m_entities)
    entity->GetFaceLineData(owners, topologies);
  return 1;
}

void COthersTypeEntDataInfo::SetEntInfo(void* owner, OdArray<OdGePoint3d>& points, KtArray<long>& faceList,
                                        KtArray<float>& uvs) {
  for (CSimEntInfo* entity : m_entities) {
    // The mesh goes only to the entity whose address was handed out as owner; for an unknown
    // address nothing changes.
    if (entity == owner) entity->SetEntInfo(owner, points, faceList, uvs);
  }
}

int COthersTypeEntDataInfo::TransFormBy(const OdGeMatrix3d& matrix) {
  for (CSimEntInfo* entity : m_entities)
    entity->TransFormBy(matrix);
  return 1;
}

int COthersTypeEntDataInfo::GetExtents(OdGeExtents3d& extents) {
  // Entities without a box answer 0 and add nothing. The record still answers 1, even when it is
  // empty and extents has not changed.
  for (CSimEntInfo* entity : m_entities)
    entity->GetExtents(extents);
  return 1;
}

int CBuffer_EntDataInfo::GetFaceLineData(KtArray<void*>& /*owners*/,
                                         KtArray<CFaceLineData*>& /*topologies*/) {
  return 0;
}

void CBuffer_EntDataInfo::SetEntInfo(void* /*owner*/, OdArray<OdGePoint3d>& /*points*/,
                                     KtArray<long>& /*faceList*/, KtArray<float>& /*uvs*/) {}

// Answers 0 because nothing is transformed.
int CBuffer_EntDataInfo::TransFormBy(const OdGeMatrix3d& /*matrix*/) {
  return 0;
}

// The solids in m_solids are not offered either, so the mesh exchange passes them by.
int CTerrainAndWaterInfo::GetFaceLineData(KtArray<void*>& /*owners*/,
                                          KtArray<CFaceLineData*>& /*topologies*/) {
  return 0;
}

void CTerrainAndWaterInfo::SetEntInfo(void* /*owner*/, OdArray<OdGePoint3d>& /*points*/,
                                      KtArray<long>& /*faceList*/, KtArray<float>& /*uvs*/) {}

int CTerrainAndWaterInfo::TransFormBy(const OdGeMatrix3d& matrix) {
  TransformPoints(m_terrainPoints, matrix);
  // The solids stand in the same coordinates as the terrain points, so both must move by the same
  // matrix in one call.
  for (CSimEntInfo* solid : m_solids)
    solid->TransFormBy(matrix);
  return 1;
}

int CAnimationBufferDataInfo::GetFaceLineData(KtArray<void*>& /*owners*/,
                                              KtArray<CFaceLineData*>& /*topologies*/) {
  return 0;
}

void CAnimationBufferDataInfo::SetEntInfo(void* /*owner*/, OdArray<OdGePoint3d>& /*points*/,
                                          KtArray<long>& /*faceList*/, KtArray<float>& /*uvs*/) {}

// Answers 1 although nothing moves, unlike CBuffer_EntDataInfo, so a caller does not see this
// record as a failure.
int CAnimationBufferDataInfo::TransFormBy(const OdGeMatrix3d& /*matrix*/) {
  return 1;
}

// The text is parsed anew at each call, so an empty start time follows the clock.
ATL::CTime CAnimationBufferDataInfo::GetStartTime() const {
  return DateFromText(m_startTime);
}

ATL::CTime CAnimationBufferDataInfo::GetEndTime() const {
  return DateFromText(m_endTime);
}

int CSimEntDataInfo::TransFormBy(const OdGeMatrix3d& matrix) {
  // The 0 for a missing record looks the same as a 0 from the record itself, so the caller cannot
  // tell the two apart.
  return m_record != nullptr ? m_record->TransFormBy(matrix) : 0;
}

int CSimEntDataInfo::GetExtents(OdGeExtents3d& extents) {
  return m_record != nullptr ? m_record->GetExtents(extents) : 0;
}

int CSimEntDataInfo::SliceEnt3dData(const OdGePlane& plane, CSimEntInfo*& out) {
  // Without a record, out keeps the value that the caller gave it.
  return m_record != nullptr ? m_record->SliceEnt3dData(plane, out) : 0;
}

int CSimEntDataInfo::GetFaceLineData(KtArray<void*>& owners, KtArray<CFaceLineData*>& topologies) {
  // The wrapper adds no entry for itself: the owners come from the record, and SetEntInfo has to
  // hand them back to it unchanged.
  return m_record != nullptr ? m_record->GetFaceLineData(owners, topologies) : 0;
}

void CSimEntDataInfo::SetEntInfo(void* owner, OdArray<OdGePoint3d>& points, KtArray<long>& faceList,
                                 KtArray<float>& uvs) {
  if (m_record != nullptr) m_record->SetEntInfo(owner, points, faceList, uvs);
}
