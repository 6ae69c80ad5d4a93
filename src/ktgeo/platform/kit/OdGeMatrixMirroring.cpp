// The mirrorings about kit planes and lines, apart from the plane-free forms so that the matrices need the
// curve headers only here.
#include <ktgeo/platform/kit/OdGeLine2d.h>
#include <ktgeo/platform/kit/OdGeLine3d.h>
#include <ktgeo/platform/kit/OdGeMatrix2d.h>
#include <ktgeo/platform/kit/OdGeMatrix3d.h>
#include <ktgeo/platform/kit/OdGePlane.h>

OdGeMatrix3d& OdGeMatrix3d::setToMirroring(const OdGePlane& plane) {
  return setToMirroringPlane(plane.pointOnPlane(), plane.normal());
}

OdGeMatrix3d& OdGeMatrix3d::setToMirroring(const OdGeLine3d& line) {
  return setToMirroringLine(line.pointOnLine(), line.direction());
}

OdGeMatrix3d OdGeMatrix3d::mirroring(const OdGePlane& plane) {
  OdGeMatrix3d result;
  return result.setToMirroring(plane);
}

OdGeMatrix3d OdGeMatrix3d::mirroring(const OdGeLine3d& line) {
  OdGeMatrix3d result;
  return result.setToMirroring(line);
}

OdGeMatrix2d& OdGeMatrix2d::setToMirroring(const OdGeLine2d& line) {
  return setToMirroring(line.pointOnLine(), line.direction());
}

OdGeMatrix2d OdGeMatrix2d::mirroring(const OdGeLine2d& line) {
  OdGeMatrix2d result;
  return result.setToMirroring(line);
}
