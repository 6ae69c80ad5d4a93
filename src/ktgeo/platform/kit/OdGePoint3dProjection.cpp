// The projections of a point onto a kit plane, apart from the plane-free forms so that the point needs the
// plane's header only here.
#include <ktgeo/platform/kit/OdGePlane.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>

OdGePoint3d OdGePoint3d::orthoProject(const OdGePlane& plane) const {
  return orthoProject(plane.pointOnPlane(), plane.normal());
}

OdGePoint3d OdGePoint3d::project(const OdGePlane& plane, const OdGeVector3d& direction) const {
  return project(plane.pointOnPlane(), plane.normal(), direction);
}
