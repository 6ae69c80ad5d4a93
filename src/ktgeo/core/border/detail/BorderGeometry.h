#pragma once

#include <cmath>
#include <numbers>
#include <optional>

#include <ktgeo/core/border/CGeBorder.h>
#include <ktgeo/platform/kit/OdGeCircArc3d.h>
#include <ktgeo/platform/kit/OdGeLineSeg3d.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>
#include <ktgeo/platform/kit/OdGeVector3d.h>

/// Small plane-geometry steps shared by the edge's source files. An edge measures in XY and carries z, so
/// every vector that enters an angle or a radius is first laid flat.
namespace ktgeo::detail {

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kTwoPi = 2.0 * kPi;

/// The memory manager's unit name for the curves and edges that an edge creates.
inline constexpr char kBorderUnit[] = "GeBorder";

/// `v` with its z dropped.
inline OdGeVector3d Flat(const OdGeVector3d& v) {
  return {v.x, v.y, 0.0};
}

/// `to - from` with its z dropped.
inline OdGeVector3d FlatBetween(const OdGePoint3d& from, const OdGePoint3d& to) {
  return {to.x - from.x, to.y - from.y, 0.0};
}

/// The XY distance of two points.
inline double FlatDistance(const OdGePoint3d& a, const OdGePoint3d& b) {
  return std::hypot(b.x - a.x, b.y - a.y);
}

/// The angle from `from` to `to` turned about `axis` ((0, 0, 1) or (0, 0, -1)), in [0, 2pi), both vectors
/// laid flat first.
inline double AngleAbout(const OdGeVector3d& from, const OdGeVector3d& to, const OdGeVector3d& axis) {
  return Flat(from).angleTo(Flat(to), axis);
}

/// `p` turned by `angle` (counter-clockwise seen from +Z for a positive angle) about the vertical axis
/// through `centre`; z of `p` is kept.
inline OdGePoint3d RotateAbout(const OdGePoint3d& p, const OdGePoint3d& centre, double angle) {
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  const double dx = p.x - centre.x;
  const double dy = p.y - centre.y;
  return {centre.x + dx * c - dy * s, centre.y + dx * s + dy * c, p.z};
}

/// What the angle members of an arc measure with.
struct ArcFrame {
  /// The centre, at z = 0.
  OdGePoint3d centre;
  /// The distance in XY from the centre to the begin point.
  double radius = 0.0;
  /// The turning axis: (0, 0, 1) for a positive bulge, (0, 0, -1) otherwise.
  OdGeVector3d axis;
  /// The sweep, in (0, 2pi).
  double sweep = 0.0;
};

/// Fills `frame` for an arc and answers true; a line answers false.
inline bool GetArcFrame(const CGeBorder& border, ArcFrame& frame) {
  if (!border.GetPointCent(frame.centre)) return false;
  frame.radius = FlatDistance(frame.centre, border.GetPointBegin());
  frame.axis = border.GetBulge() > 0.0 ? OdGeVector3d::kZAxis : -OdGeVector3d::kZAxis;
  frame.sweep = border.GetAngle();
  return true;
}

/// The angle from `from` - centre to `to` - centre about the frame's axis, in [0, 2pi).
inline double AngleAbout(const ArcFrame& frame, const OdGePoint3d& from, const OdGePoint3d& to) {
  return AngleAbout(FlatBetween(frame.centre, from), FlatBetween(frame.centre, to), frame.axis);
}

/// `p` turned by `angle` about the frame's axis through its centre (z kept).
inline OdGePoint3d RotateAbout(const ArcFrame& frame, const OdGePoint3d& p, double angle) {
  return RotateAbout(p, frame.centre, frame.axis.z > 0.0 ? angle : -angle);
}

/// tan(sweep/4), negated when `negative`: the bulge of a sweep turned in a given sense.
inline double BulgeOfSweep(double sweep, bool negative) {
  const double b = std::tan(sweep / 4.0);
  return negative ? -b : b;
}

/// The 3D curve of an edge as a local value: the segment of a line, or the arc through the begin, the
/// middle and the end point of an arc. It allocates nothing and is neither copied nor moved.
class BorderCurve3d {
 public:
  explicit BorderCurve3d(const CGeBorder& border) {
    // Only the kind the edge needs is constructed: a kit arc is costly to set up, and most edges are lines.
    if (border.IsArc()) {
      m_arc.emplace();
      m_arc->set(border.GetPointBegin(), border.GetPointLCent(), border.GetPointEnd());
      m_curve = &*m_arc;
    } else {
      m_segment.emplace();
      m_segment->set(border.GetPointBegin(), border.GetPointEnd());
      m_curve = &*m_segment;
    }
  }
  BorderCurve3d(const BorderCurve3d&) = delete;
  BorderCurve3d& operator=(const BorderCurve3d&) = delete;

  const OdGeCurve3d* get() const { return m_curve; }

 private:
  std::optional<OdGeLineSeg3d> m_segment;
  std::optional<OdGeCircArc3d> m_arc;
  const OdGeCurve3d* m_curve = nullptr;
};

}  // namespace ktgeo::detail
