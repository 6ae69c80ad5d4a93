#include <ktgeo/solid/CFaceSolidBooleanOpr.h>

#include <cmath>

#include <ktgeo/boolean/CPolyBooleanOpr.h>
#include <ktgeo/platform/kit/OdGeMatrix3d.h>
#include <ktgeo/platform/kit/OdGePlane.h>
#include <ktgeo/solid/CSolidInFaceCal.h>
#include <ktgeo/solid/detail/FaceWorkList.h>

namespace {

constexpr double kPlanarBooleanTol = 0.001;
// A face whose vector area is smaller than this (in square drawing units) spans no plane.
constexpr double kMinFaceArea = 1e-6;
// Fewer entries than a count and three indices hold no face.
constexpr int kMinFaceListEntries = 4;

// The plane of the mesh's first face, from its vector area, so that collinear leading points do not
// matter. False when the face list is short or the face spans no plane.
bool FacePlane(const Ent3dData& face, OdGePlane& plane) {
  if (face.faceList.IsEmpty()) return false;
  const long count = face.faceList[0];
  if (count < 3 || count >= face.faceList.GetSize()) return false;
  OdArray<OdGePoint3d> loop;
  for (long k = 1; k <= count; ++k) {
    const long index = face.faceList[static_cast<int>(k)];
    if (index < 0 || index >= static_cast<long>(face.points.size())) return false;
    loop.append(face.points[static_cast<unsigned>(index)]);
  }
  const OdGeVector3d area = ktgeo::detail::LoopAreaVector(loop);
  if (0.5 * area.length() < kMinFaceArea) return false;
  plane.set(loop[0], area.normal());
  return true;
}

// The frame whose XY plane is `plane`: the planar boolean clips in XY, so both operands are laid there
// and the result is taken back.
OdGeMatrix3d PlaneFrame(const OdGePlane& plane) {
  const OdGeVector3d zAxis = plane.normal().normal();
  const OdGeVector3d helper = std::fabs(zAxis.z) < 0.9 ? OdGeVector3d::kZAxis : OdGeVector3d::kXAxis;
  const OdGeVector3d xAxis = helper.crossProduct(zAxis).normal();
  const OdGeVector3d yAxis = zAxis.crossProduct(xAxis);
  OdGeMatrix3d frame;
  frame.setCoordSystem(plane.pointOnPlane(), xAxis, yAxis, zAxis);
  return frame;
}

}  // namespace

CFaceSolidBooleanOpr::~CFaceSolidBooleanOpr() = default;

bool CFaceSolidBooleanOpr::FaceSolidBoolean(const Ent3dData& face, const Ent3dData& solid,
                                            Zeph::BoolOperType op, const OdGeTol& tol, Ent3dData& out) {
  if (face.points.size() < 3) return false;
  OdGePlane plane;
  if (!FacePlane(face, plane)) return false;

  Ent3dData section;
  if (!CSolidInFaceCal::CalIntersect(plane, solid, tol, section)) return false;
  if (section.faceList.GetSize() < kMinFaceListEntries) return false;

  const OdGeMatrix3d frame = PlaneFrame(plane);
  const OdGeMatrix3d toPlane = frame.inverse();
  Ent3dData laidFace = face;
  laidFace.TransFormBy(toPlane);
  section.TransFormBy(toPlane);
  Ent3dData result;
  if (!CPolyBooleanOpr::BooleanOperFace(laidFace, section, op, result, kPlanarBooleanTol)) return false;
  result.TransFormBy(frame);
  out = result;
  return true;
}
