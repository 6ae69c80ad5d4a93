// Transformation, boxes and the mesh exchange with the solid operations for the single entities. The
// plane cuts are in SceneGeometrySlice.cpp.

#include <ktgeo/platform/kit/OdGeExtents3d.h>
#include <ktgeo/platform/kit/OdGeMatrix3d.h>
#include <ktgeo/platform/kit/OdGePlane.h>
#include <ktgeo/scene/CObjEntInfo.h>
#include <ktgeo/scene/CSimEntInfo.h>
#include <ktgeo/scene/CSimEntInfo_Cylinder.h>
#include <ktgeo/scene/CSimEntInfo_DynamicTextrue.h>
#include <ktgeo/scene/CSimEntInfo_NoloText.h>
#include <ktgeo/scene/CSimEntInfo_RefSolid.h>
#include <ktgeo/scene/CSimEntInfo_SimMatCylinder.h>
#include <ktgeo/scene/CSimEntInfo_SimTextureSolid.h>
#include <ktgeo/scene/CSimEntInfo_Solid.h>
#include <ktgeo/scene/CSimEntInfo_Vegetation.h>
#include <ktgeo/scene/detail/SceneGeometry.h>

using ktgeo::detail::AddPoints;
using ktgeo::detail::TransformPoints;

namespace {

// Serves as the loop bound for rows and columns and as the stride between stored columns, so
// m_placement needs 4 * 4 = 16 elements.
constexpr int kMatrixOrder = 4;

}  // namespace

// Default for kinds without a box: extents is left as it was, and the 0 tells the caller so.
int CSimEntInfo::GetExtents(OdGeExtents3d& /*extents*/) {
  return 0;
}

// The default leaves out untouched, so a caller that tests it must set it before the call.
int CSimEntInfo::SliceEnt3dData(const OdGePlane& /*plane*/, CSimEntInfo*& /*out*/) {
  return 0;
}

// Passes this entity as the owner, the address by which SetEntInfo later recognises a mesh meant
// for it.
int CSimEntInfo_Solid::GetFaceLineData(KtArray<void*>& owners, KtArray<CFaceLineData*>& topologies) {
  ktgeo::detail::AppendTopology(this, m_points, m_faceList, m_edgeVis, owners, topologies);
  return 1;
}

void CSimEntInfo_Solid::SetEntInfo(void* owner, OdArray<OdGePoint3d>& points, KtArray<long>& faceList,
                                   KtArray<float>& uvs) {
  // A mesh that belongs to another entity is dropped here, so a caller may offer it to several
  // entities in turn.
  if (owner != this) return;
  // The arrays are emptied first because append only adds at the end. Points and face list have to
  // change together, since the faces index the points.
  m_points.clear();
  m_points.append(points);
  m_faceList.RemoveAll();
  m_faceList.Append(faceList);
  m_sysUVs.RemoveAll();
  m_sysUVs.Append(uvs);
}

int CSimEntInfo_Solid::TransFormBy(const OdGeMatrix3d& matrix) {
  TransformPoints(m_points, matrix);
  return 1;
}

// Widens the box passed in and does not start a new one, which lets one box gather several
// entities.
int CSimEntInfo_Solid::GetExtents(OdGeExtents3d& extents) {
  AddPoints(m_points, extents);
  return 1;
}

int CSimEntInfo_SimTextureSolid::TransFormBy(const OdGeMatrix3d& matrix) {
  CSimEntInfo_Solid::TransFormBy(matrix);
  // The text point is kept outside the mesh points and would stay behind without its own
  // transform.
  m_ptText.transformBy(matrix);
  return 1;
}

int CSimEntInfo_DynamicTextrue::TransFormBy(const OdGeMatrix3d& matrix) {
  return CSimEntInfo_SimTextureSolid::TransFormBy(matrix);
}

// Answers 0 even when the inherited mesh holds points, so this entity never widens a box.
int CSimEntInfo_DynamicTextrue::GetExtents(OdGeExtents3d& /*extents*/) {
  return 0;
}

int CSimEntInfo_DynamicTextrue::SliceEnt3dData(const OdGePlane& /*plane*/, CSimEntInfo*& /*out*/) {
  return 0;
}

int CSimEntInfo_Vegetation::TransFormBy(const OdGeMatrix3d& matrix) {
  CSimEntInfo_SimTextureSolid::TransFormBy(matrix);
  // The base call moves the mesh and the text point; the insert point is a separate field and has
  // to follow by the same matrix.
  m_insertPoint.transformBy(matrix);
  return 1;
}

// Hides the box of the inherited mesh, so its points do not count towards the extents.
int CSimEntInfo_Vegetation::GetExtents(OdGeExtents3d& /*extents*/) {
  return 0;
}

int CSimEntInfo_Vegetation::SliceEnt3dData(const OdGePlane& /*plane*/, CSimEntInfo*& /*out*/) {
  return 0;
}

// Offers no mesh although the class inherits one: both arrays stay unchanged. SetEntInfo below
// matches this by ignoring whatever it is given.
int CSimEntInfo_SimMatCylinder::GetFaceLineData(KtArray<void*>& /*owners*/,
                                                KtArray<CFaceLineData*>& /*topologies*/) {
  return 0;
}

void CSimEntInfo_SimMatCylinder::SetEntInfo(void* /*owner*/, OdArray<OdGePoint3d>& /*points*/,
                                            KtArray<long>& /*faceList*/, KtArray<float>& /*uvs*/) {}

int CSimEntInfo_SimMatCylinder::TransFormBy(const OdGeMatrix3d& matrix) {
  CSimEntInfo_SimTextureSolid::TransFormBy(matrix);
  // The inherited points were moved by the base call; this second set must take the same matrix to
  // stay aligned with them.
  TransformPoints(m_matPoints, matrix);
  return 1;
}

// Only m_matPoints shape the box; the inherited mesh points are left out.
int CSimEntInfo_SimMatCylinder::GetExtents(OdGeExtents3d& extents) {
  AddPoints(m_matPoints, extents);
  return 1;
}

int CSimEntInfo_Cylinder::GetFaceLineData(KtArray<void*>& /*owners*/,
                                          KtArray<CFaceLineData*>& /*topologies*/) {
  return 0;
}

void CSimEntInfo_Cylinder::SetEntInfo(void* /*owner*/, OdArray<OdGePoint3d>& /*points*/,
                                      KtArray<long>& /*faceList*/, KtArray<float>& /*uvs*/) {}

int CSimEntInfo_Cylinder::TransFormBy(const OdGeMatrix3d& matrix) {
  TransformPoints(m_points, matrix);
  return 1;
}

int CSimEntInfo_Cylinder::GetExtents(OdGeExtents3d& extents) {
  AddPoints(m_points, extents);
  return 1;
}

int CSimEntInfo_RefSolid::GetFaceLineData(KtArray<void*>& /*owners*/,
                                          KtArray<CFaceLineData*>& /*topologies*/) {
  return 0;
}

void CSimEntInfo_RefSolid::SetEntInfo(void* /*owner*/, OdArray<OdGePoint3d>& /*points*/,
                                      KtArray<long>& /*faceList*/, KtArray<float>& /*uvs*/) {}

int CSimEntInfo_RefSolid::TransFormBy(const OdGeMatrix3d& matrix) {
  // The placement is stored column by column: element (row, column) at 4 * column + row.
  OdGeMatrix3d placement;
  for (int column = 0; column < kMatrixOrder; ++column) {
    for (int row = 0; row < kMatrixOrder; ++row) {
      // For column 3 and row 1 this reads element 4 * 3 + 1 = 13. The loop that writes back must
      // use the same index, or the placement would come out transposed.
      placement.entry[row][column] = static_cast<double>(m_placement[kMatrixOrder * column + row]);
    }
  }
  placement.postMultBy(matrix);
  for (int column = 0; column < kMatrixOrder; ++column) {
    for (int row = 0; row < kMatrixOrder; ++row) {
      // The product is formed in double but kept as float, so every call rounds the placement
      // again and many small transforms drift more than one combined transform.
      m_placement[kMatrixOrder * column + row] = static_cast<float>(placement.entry[row][column]);
    }
  }
  return 1;
}

int CSimEntInfo_NoloText::GetFaceLineData(KtArray<void*>& /*owners*/,
                                          KtArray<CFaceLineData*>& /*topologies*/) {
  return 0;
}

void CSimEntInfo_NoloText::SetEntInfo(void* /*owner*/, OdArray<OdGePoint3d>& /*points*/,
                                      KtArray<long>& /*faceList*/, KtArray<float>& /*uvs*/) {}

int CSimEntInfo_NoloText::TransFormBy(const OdGeMatrix3d& matrix) {
  // Only the position follows the matrix; a rotation or scale in it changes nothing else in the
  // text.
  m_insertPoint.transformBy(matrix);
  return 1;
}

int CObjEntInfo::GetFaceLineData(KtArray<void*>& /*owners*/, KtArray<CFaceLineData*>& /*topologies*/) {
  return 0;
}

void CObjEntInfo::SetEntInfo(void* /*owner*/, OdArray<OdGePoint3d>& /*points*/, KtArray<long>& /*faceList*/,
                             KtArray<float>& /*uvs*/) {}

int CObjEntInfo::TransFormBy(const OdGeMatrix3d& matrix) {
  // An external model takes only the plan translation; its rotation, scale and height stay as the host
  // set them.
  m_objMat.entry[0][3] += matrix.entry[0][3];
  // Column 3 holds the translation. A matrix that moves by (10, 20, 5) adds 10 and 20 here, and
  // the 5 is dropped.
  m_objMat.entry[1][3] += matrix.entry[1][3];
  return 1;
}
