#pragma once

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/kit/OdGeLineSeg2d.h>
#include <ktgeo/platform/kit/OdGeLineSeg3d.h>
#include <ktgeo/platform/kit/OdGePoint2d.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>
#include <ktgeo/platform/kit/OdGeVector2d.h>
#include <ktgeo/platform/kit/OdGeVector3d.h>

/// Direction angles in the XY plane, measured counter-clockwise from +X in radians. 3D input is read by its
/// x and y only. `Get2PIXAngle` gives the directed angle in [0, 2pi); `GetPIXAngle` the undirected angle
/// of the line in [0, pi). In both, an angle within `tol` below the top of the range reads as 0.
class KTGEO_API CXYPlaneAngleCal {
 public:
  CXYPlaneAngleCal() = default;
  CXYPlaneAngleCal(const CXYPlaneAngleCal&) = default;
  CXYPlaneAngleCal& operator=(const CXYPlaneAngleCal&) = default;
  virtual ~CXYPlaneAngleCal();

  /// The angle of `v` (of its x and y), 3pi/2 for a zero vector.
  static double Get2PIXAngle(const OdGeVector2d& v, double tol);
  static double Get2PIXAngle(const OdGeVector3d& v, double tol);
  /// The angle of the direction from `p1` to `p2`.
  static double Get2PIXAngle(const OdGePoint2d& p1, const OdGePoint2d& p2, double tol);
  static double Get2PIXAngle(const OdGePoint3d& p1, const OdGePoint3d& p2, double tol);
  /// The angle of the segment's unit direction; a zero-length segment raises the kit's degenerate-input
  /// failure.
  static double Get2PIXAngle(const OdGeLineSeg2d& s, double tol);
  static double Get2PIXAngle(const OdGeLineSeg3d& s, double tol);

  /// The undirected angle: the directed one, less pi when above pi; pi itself and angles within `tol`
  /// below pi read as 0.
  static double GetPIXAngle(const OdGeVector2d& v, double tol);
  static double GetPIXAngle(const OdGeVector3d& v, double tol);
  static double GetPIXAngle(const OdGePoint2d& p1, const OdGePoint2d& p2, double tol);
  static double GetPIXAngle(const OdGePoint3d& p1, const OdGePoint3d& p2, double tol);
  static double GetPIXAngle(const OdGeLineSeg2d& s, double tol);
  static double GetPIXAngle(const OdGeLineSeg3d& s, double tol);
};
