#pragma once

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/kit/OdGeCurve3d.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>
#include <ktgeo/platform/kit/OdGeTol.h>
#include <ktgeo/platform/kit/OdGeVector3d.h>

class OdGeLinearEnt3d;
class OdGePlane;

/// A 3D circular arc or full circle.
///
/// The arc is a centre, a unit normal, a unit reference vector perpendicular to it, a radius and two angles
/// `startAng()` <= `endAng()` measured from the reference vector counter-clockwise about the normal; its
/// sweep is `endAng() - startAng()`, at most 2pi. The parameter of a point is its angle. End points given at
/// construction are kept exactly.
class KTGEO_API OdGeCircArc3d : public OdGeCurve3d {
 public:
  /// The unit circle about the origin in the XY plane, counter-clockwise about +Z from +X.
  OdGeCircArc3d();
  /// The full circle about `center` in the plane of `normal`.
  OdGeCircArc3d(const OdGePoint3d& center, const OdGeVector3d& normal, double radius);
  /// The arc about `center` from `startAngle` to `endAngle` (radians from `refVec` about `normal`); `refVec`
  /// is made perpendicular to the normal, an end angle below the start angle is raised by whole turns and a
  /// sweep above 2pi is cut to a full circle.
  OdGeCircArc3d(const OdGePoint3d& center, const OdGeVector3d& normal, const OdGeVector3d& refVec,
                double radius, double startAngle, double endAngle);
  /// The arc from `start` through `point` to `end`; its normal makes the three run counter-clockwise.
  OdGeCircArc3d(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end);

  /// As the constructors. Degenerate input raises code 5 and leaves the arc unchanged: a radius at most
  /// 1e-10, a zero normal, a reference vector along the normal, coincident or collinear points.
  OdGeCircArc3d& set(const OdGePoint3d& center, const OdGeVector3d& normal, double radius);
  OdGeCircArc3d& set(const OdGePoint3d& center, const OdGeVector3d& normal, const OdGeVector3d& refVec,
                     double radius, double startAngle, double endAngle);
  OdGeCircArc3d& set(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end);

  OdGePoint3d center() const { return m_center; }
  OdGeVector3d normal() const { return m_normal; }
  /// The unit vector, perpendicular to the normal, from which the angles are measured.
  OdGeVector3d refVec() const { return m_refVec; }
  double radius() const { return m_radius; }
  double startAng() const { return m_startAngle; }
  double endAng() const { return m_endAngle; }
  /// The sweep is a full turn.
  bool isClosed() const;
  OdGePoint3d startPoint() const { return m_start; }
  OdGePoint3d endPoint() const { return m_end; }

  /// Moves the arc's ends to the angles `startAngle` and `endAngle`, as the constructor with angles.
  OdGeCircArc3d& setAngles(double startAngle, double endAngle);

  /// The crossings with the bounded linear entity, in the order along `line`: `count` is 0, 1 or 2 and
  /// `point1`, then `point2`, receive them; true when there is one. In the arc's plane a line that passes
  /// within `tol.equalPoint()` of the circle, or whose two crossings lie within `tol.equalPoint()` of each
  /// other, touches it in one point; a line through the plane meets the circle where it pierces the plane.
  bool intersectWith(const OdGeLinearEnt3d& line, int& count, OdGePoint3d& point1, OdGePoint3d& point2,
                     const OdGeTol& tol = OdGeTol::kDefault) const;
  /// The crossings with another arc, as for a line. Two arcs of one circle have no crossing point.
  bool intersectWith(const OdGeCircArc3d& arc, int& count, OdGePoint3d& point1, OdGePoint3d& point2,
                     const OdGeTol& tol = OdGeTol::kDefault) const;
  /// The points where the arc meets the plane: 0, 1 (touching within `tol.equalPoint()`) or 2; an arc
  /// lying in a parallel plane, or in the plane itself, gives none.
  bool intersectWith(const OdGePlane& plane, int& count, OdGePoint3d& point1, OdGePoint3d& point2,
                     const OdGeTol& tol = OdGeTol::kDefault) const;

  OdGe::EntityId type() const override { return OdGe::kCircArc3d; }
  bool hasStartPoint(OdGePoint3d& point) const override;
  bool hasEndPoint(OdGePoint3d& point) const override;
  OdGePoint3d evalPoint(double param) const override;
  double paramOf(const OdGePoint3d& point, const OdGeTol& tol = OdGeTol::kDefault) const override;
  OdGePoint3d closestPointTo(const OdGePoint3d& point, const OdGeTol& tol = OdGeTol::kDefault) const override;
  double length() const override;
  /// Moves, turns, mirrors and scales the arc evenly; the points keep their parameters (a mirror turns the
  /// normal over).
  OdGeCircArc3d& transformBy(const OdGeMatrix3d& matrix) override;

 protected:
  bool parameterRange(double& lower, double& upper) const override;

 private:
  OdGePoint3d pointAtAngle(double angle) const;
  /// The angle of `inPlane` (an offset from the centre in the arc's plane) past the start angle, in [0, 2pi).
  double angleFromStart(const OdGeVector3d& inPlane) const;
  /// The points where the circle meets a line of its own plane through `base` along `vector`, by the rules
  /// of the planar line-circle crossing; `count` 0, 1 or 2, ordered along `vector`.
  int circleWithLineInPlane(const OdGePoint3d& base, const OdGeVector3d& vector, double tolerance,
                            OdGePoint3d points[2]) const;

  OdGePoint3d m_center;
  OdGeVector3d m_normal{0.0, 0.0, 1.0};
  OdGeVector3d m_refVec{1.0, 0.0, 0.0};
  double m_radius = 1.0;
  double m_startAngle = 0.0;
  double m_endAngle = 0.0;
  OdGePoint3d m_start;
  OdGePoint3d m_end;
};
