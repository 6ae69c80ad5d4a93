#include <ktgeo/boolean/CPolyBooleanOpr.h>

#include <ktgeo/clipper/detail/CoincidentTol.h>
#include <ktgeo/platform/kit/OdGeLine3d.h>
#include <ktgeo/platform/kit/OdGePlane.h>
#include <ktgeo/platform/kit/OdGeTol.h>

namespace {

// Directions of face planes agree within this.
constexpr double kPlaneDirectionTol = 0.0001;
// How far out of its face a chosen x axis is looked for, in drawing units.
constexpr double kBaseReach = 100.0;
// When the chosen x axis counts as parallel to the in-plane perpendicular of the trace line.
constexpr OdGeTol kBaseParallelTol(0.001, 0.01);

// Plane tests of the laying: directions within 0.0001, points within the clipper's tolerance in force.
OdGeTol PlaneTol() {
  return OdGeTol(kPlaneDirectionTol, beam_CoincidentTol);
}

// The frame with origin `origin` whose x axis runs along `first` and whose z axis is the part of `second`
// perpendicular to it; y is x × `second`, so for perpendicular inputs x × y = -z and the frame is
// left-handed. Either vector no longer than the direction tolerance raises the kit's error 5.
OdGeMatrix3d FrameOf(const OdGePoint3d& origin, OdGeVector3d first, OdGeVector3d second, const OdGeTol& tol) {
  first.normalize(tol);
  second.normalize(tol);
  const OdGeVector3d y = first.crossProduct(second);
  second = y.crossProduct(first);
  OdGeMatrix3d frame;
  frame.setToIdentity();
  frame.setCoordSystem(origin, first.normal(tol), y.normal(tol), second.normal(tol));
  return frame;
}

// The line where the face plane meets `reference` and its point nearest the face's first point. False
// when the planes are parallel.
bool TraceLine(const EntFaceData& face, const OdGePlane& reference, const OdGeTol& tol, OdGePoint3d& nearest,
               OdGeVector3d& direction) {
  OdGeLine3d trace;
  if (!face.plane.intersectWith(reference, trace, tol)) return false;
  nearest = trace.closestPointTo(face.points[0]);
  direction = trace.direction();
  return true;
}

enum class LayingStart { kNoFaces, kFlat, kTilted };

// What both ways of laying a group begin with: both transforms become the identity, and faces parallel to
// the XY plane only note their height. For tilted faces, the point of the trace line with the XY plane
// nearest the first face's first point and the line's direction; a trace line that cannot be found
// answers as no faces.
LayingStart StartLaying(CPolyBooleanOpr::SameFaceToXYPlane& group, const OdGeTol& tol, OdGePoint3d& pivot,
                        OdGeVector3d& along) {
  if (group.faces.IsEmpty()) return LayingStart::kNoFaces;
  const EntFaceData& reference = *group.faces[0];
  group.toXYTransform.setToIdentity();
  group.toSourceTransform.setToIdentity();
  if (reference.plane.isParallelTo(OdGePlane::kXYPlane, tol)) {
    group.xyFlag = true;
    group.z = reference.points[0].z;
    return LayingStart::kFlat;
  }
  group.xyFlag = false;
  if (!TraceLine(reference, OdGePlane::kXYPlane, tol, pivot, along)) return LayingStart::kNoFaces;
  return LayingStart::kTilted;
}

void MoveFaces(KtArray<EntFaceData*>& faces, const OdGeMatrix3d& matrix) {
  for (EntFaceData* face : faces)
    face->TransFormByPoint(matrix);
}

}  // namespace

CPolyBooleanOpr::SameFaceToXYPlane::SameFaceToXYPlane() = default;
CPolyBooleanOpr::SameFaceToXYPlane::SameFaceToXYPlane(const SameFaceToXYPlane& other) = default;
CPolyBooleanOpr::SameFaceToXYPlane& CPolyBooleanOpr::SameFaceToXYPlane::operator=(
    const SameFaceToXYPlane& other) = default;
CPolyBooleanOpr::SameFaceToXYPlane::~SameFaceToXYPlane() = default;

bool CPolyBooleanOpr::SameFaceToXYPlane::CalDataAndTransFormPlane() {
  const OdGeTol tol = PlaneTol();
  OdGePoint3d pivot;
  OdGeVector3d along;
  const LayingStart start = StartLaying(*this, tol, pivot, along);
  if (start != LayingStart::kTilted) return start == LayingStart::kFlat;
  // Turning the normal onto +Z about their common perpendicular, which runs along the trace line, lays
  // the plane onto the XY plane through the pivot on that line.
  const OdGeVector3d normal = faces[0]->plane.normal();
  const OdGeVector3d axis = normal.crossProduct(OdGeVector3d::kZAxis);
  const double angle = normal.angleTo(OdGeVector3d::kZAxis);
  toXYTransform.setToRotation(angle, axis, pivot);
  toSourceTransform.setToRotation(-angle, axis, pivot);
  MoveFaces(faces, toXYTransform);
  return true;
}

bool CPolyBooleanOpr::SameFaceToXYPlane::CalDataAndTransFormPlaneEx() {
  const OdGeTol tol = PlaneTol();
  OdGePoint3d pivot;
  OdGeVector3d along;
  const LayingStart start = StartLaying(*this, tol, pivot, along);
  if (start != LayingStart::kTilted) return start == LayingStart::kFlat;
  toSourceTransform = FrameOf(pivot, along, faces[0]->plane.normal(), tol);
  toXYTransform = toSourceTransform.inverse();
  MoveFaces(faces, toXYTransform);
  return true;
}

bool CPolyBooleanOpr::SameFaceToXYPlane::CalDataTrans_BaseVer(OdGeVector3d& base) {
  if (faces.IsEmpty()) return false;
  const EntFaceData& reference = *faces[0];
  const OdGeTol tol = PlaneTol();
  xyFlag = false;
  z = 0.0;
  const OdGePlane& crossing =
      reference.plane.isParallelTo(OdGePlane::kXYPlane, tol) ? OdGePlane::kZXPlane : OdGePlane::kXYPlane;
  OdGePoint3d pivot;
  OdGeVector3d xAxis;
  if (!TraceLine(reference, crossing, tol, pivot, xAxis)) return false;
  OdGeVector3d zAxis = reference.GetPlaneVer().normal(tol);
  const OdGeVector3d inPlane = xAxis.crossProduct(zAxis);
  if (reference.plane.isOn(pivot + base * kBaseReach, tol)) {
    xAxis = base;
    if (!base.isParallelTo(inPlane, kBaseParallelTol)) zAxis = inPlane.crossProduct(base);
  }
  toSourceTransform = FrameOf(pivot, xAxis, zAxis, tol);
  toXYTransform = toSourceTransform.inverse();
  MoveFaces(faces, toXYTransform);
  return true;
}
