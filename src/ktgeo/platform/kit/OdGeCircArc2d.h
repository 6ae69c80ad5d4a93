#pragma once

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/kit/OdGeCurve2d.h>
#include <ktgeo/platform/kit/OdGePoint2d.h>
#include <ktgeo/platform/kit/OdGeTol.h>
#include <ktgeo/platform/kit/OdGeVector2d.h>

class OdGeLinearEnt2d;

/// A 2D circular arc or full circle.
///
/// The arc is a centre, a radius, a unit reference vector and two angles `startAng()` <= `endAng()`
/// measured from the reference vector, counter-clockwise for a counter-clockwise arc and clockwise for a
/// clockwise one; the arc runs from the start angle to the end angle in its own sense and its sweep is
/// `endAng() - startAng()`, at most 2pi. The parameter of a point is its angle. End points given at
/// construction are kept exactly.
class KTGEO_API OdGeCircArc2d : public OdGeCurve2d {
 public:
  /// The unit circle about the origin, counter-clockwise from +X.
  OdGeCircArc2d();
  /// The full circle about `center`, counter-clockwise from +X.
  OdGeCircArc2d(const OdGePoint2d& center, double radius);
  /// The arc about `center` from `startAngle` to `endAngle` (radians from `refVec`); an end angle below the
  /// start angle is raised by whole turns, a sweep above 2pi is cut to a full circle.
  OdGeCircArc2d(const OdGePoint2d& center, double radius, double startAngle, double endAngle,
                const OdGeVector2d& refVec = OdGeVector2d::kXAxis, bool isClockWise = false);
  /// The arc from `start` through `point` to `end`.
  OdGeCircArc2d(const OdGePoint2d& start, const OdGePoint2d& point, const OdGePoint2d& end);
  /// The arc from `start` to `end` with the given bulge: with `bulgeFlag` false the bulge is tan(sweep/4),
  /// with `bulgeFlag` true it is the arc's height over its chord; either way positive for a counter-clockwise
  /// arc and negative for a clockwise one, any size (above 1 the arc is larger than a half circle).
  OdGeCircArc2d(const OdGePoint2d& start, const OdGePoint2d& end, double bulge, bool bulgeFlag = false);

  /// As the constructors. Degenerate input raises code 5 and leaves the arc unchanged: a radius at most
  /// 1e-10, a zero reference vector, coincident or collinear points, a bulge at most 1e-10 in size.
  OdGeCircArc2d& set(const OdGePoint2d& center, double radius);
  OdGeCircArc2d& set(const OdGePoint2d& center, double radius, double startAngle, double endAngle,
                     const OdGeVector2d& refVec = OdGeVector2d::kXAxis, bool isClockWise = false);
  OdGeCircArc2d& set(const OdGePoint2d& start, const OdGePoint2d& point, const OdGePoint2d& end);
  OdGeCircArc2d& set(const OdGePoint2d& start, const OdGePoint2d& end, double bulge, bool bulgeFlag = false);

  OdGePoint2d center() const { return m_center; }
  double radius() const { return m_radius; }
  double startAng() const { return m_startAngle; }
  double endAng() const { return m_endAngle; }
  /// The unit vector from which the angles are measured.
  OdGeVector2d refVec() const { return m_refVec; }
  bool isClockWise() const { return m_clockWise; }
  /// The sweep is a full turn.
  bool isClosed() const;
  OdGePoint2d startPoint() const { return m_start; }
  OdGePoint2d endPoint() const { return m_end; }

  /// Moves the arc's ends to the angles `startAngle` and `endAngle`, as the constructor with angles.
  OdGeCircArc2d& setAngles(double startAngle, double endAngle);

  /// The crossings with the bounded linear entity, in the order along `line`: `count` is 0, 1 or 2 and
  /// `point1`, then `point2`, receive them; true when there is one. A line that passes within
  /// `tol.equalPoint()` of the circle without crossing it, or whose two crossings lie within
  /// `tol.equalPoint()` of each other, touches it in one point. Only points on both bounded curves count.
  bool intersectWith(const OdGeLinearEnt2d& line, int& count, OdGePoint2d& point1, OdGePoint2d& point2,
                     const OdGeTol& tol = OdGeTol::kDefault) const;
  /// The crossings with another arc, as for a line. Two arcs of one circle (centres and radii within
  /// `tol.equalPoint()`) have no crossing point, even where they touch or overlap.
  bool intersectWith(const OdGeCircArc2d& arc, int& count, OdGePoint2d& point1, OdGePoint2d& point2,
                     const OdGeTol& tol = OdGeTol::kDefault) const;

  OdGe::EntityId type() const override { return OdGe::kCircArc2d; }
  bool hasStartPoint(OdGePoint2d& point) const override;
  bool hasEndPoint(OdGePoint2d& point) const override;
  OdGePoint2d evalPoint(double param) const override;
  double paramOf(const OdGePoint2d& point, const OdGeTol& tol = OdGeTol::kDefault) const override;
  OdGePoint2d closestPointTo(const OdGePoint2d& point, const OdGeTol& tol = OdGeTol::kDefault) const override;
  double length() const override;
  /// Moves, turns, mirrors and scales the arc evenly; a mirror reverses its turning sense.
  OdGeCircArc2d& transformBy(const OdGeMatrix2d& matrix) override;

 protected:
  bool parameterRange(double& lower, double& upper) const override;

 private:
  OdGePoint2d m_center;
  double m_radius = 1.0;
  OdGeVector2d m_refVec{1.0, 0.0};
  double m_startAngle = 0.0;
  double m_endAngle = 0.0;
  bool m_clockWise = false;
  OdGePoint2d m_start;
  OdGePoint2d m_end;
};
