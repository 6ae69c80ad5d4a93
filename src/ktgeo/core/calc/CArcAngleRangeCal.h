#pragma once

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/kit/OdArray.h>

class OdGeCircArc2d;
class OdGeCircArc3d;

/// The angular range of a circular arc: the angles of its start and end points seen from the centre,
/// always kept counter-clockwise from start to end, in radians.
///
/// A range that does not pass through angle 0 is one piece [start, end]. One that does is two pieces,
/// [start, 2pi] and [0, end - 2pi], and its `end` is raised by 2pi so that end > start. A default range has
/// no piece and start = end = 0.
///
/// The static members work on plain angle pairs (s, e) read counter-clockwise from s to e; a pair with
/// s > e passes through 0.
class KTGEO_API CArcAngleRangeCal {
 public:
  CArcAngleRangeCal() = default;
  /// The range of `arc` (`SetAngleRange(arc)`).
  explicit CArcAngleRangeCal(const OdGeCircArc2d& arc);
  CArcAngleRangeCal(const CArcAngleRangeCal&) = default;
  CArcAngleRangeCal& operator=(const CArcAngleRangeCal&) = default;
  virtual ~CArcAngleRangeCal();

  /// Drops the pieces; start and end become 0.
  void Release();
  /// True when the range has at least one piece.
  bool IsValid() const;

  /// The range from `s` to `e`, both normalised first; a clockwise pair is stored from `e` to `s`.
  void SetAngleRange(double s, double e, bool clockwise);
  /// The range of a 2D arc, from the directions of its end points about the centre and its own sense.
  void SetAngleRange(const OdGeCircArc2d& arc);
  /// The range of a 3D arc seen in the XY plane; it runs clockwise when the arc's normal has z < 0.
  void SetAngleRange(const OdGeCircArc3d& arc);

  double GetStart() const { return m_start; }
  double GetEnd() const { return m_end; }
  const OdArray<double>& GetStarts() const { return m_starts; }
  const OdArray<double>& GetEnds() const { return m_ends; }

  /// Brings `a` into [0, 2pi] (2pi stays 2pi). A value that is not finite becomes NaN.
  static void StandardAngle(double& a);
  /// Exchanges `s` and `e` when `swap`, normalises both, and raises `e` by 2pi when it is below `s`.
  static void StandardArcAng(double& s, double& e, bool swap);
  /// True when the angles agree within `tol`, also across 0 (0.0001 and 2pi - 0.0001 agree).
  static bool IsSameAng(double a, double b, double tol);

  /// True when the normalised `a` lies in a piece, ends included; false without pieces.
  bool IsInRange(double a) const;

  /// The length of the overlap of the ranges (s1, e1) and (s2, e2); -1e-5 when they do not overlap. On an
  /// overlap, s1 and e1 receive it. Ranges through 0 can overlap in two stretches; the longer one counts.
  static double GetRepeatAng(double& s1, double& e1, double s2, double e2);

  /// True when the ranges overlap by more than `minLen`; the overlap goes to s1, e1 as in `GetRepeatAng`.
  /// An `e1` below `s1` is first raised by 2pi (written back).
  static bool GetArcRepeatAngle(double& s1, double& e1, double s2, double e2, double minLen);

  /// True when this range and `other` overlap by more than 0; the overlap goes to `s` and `e`.
  bool GetRepeatSeg(const CArcAngleRangeCal& other, double& s, double& e);
  /// True when this range and `other` overlap by more than `tol` radians.
  bool HasRepeatSeg(const CArcAngleRangeCal& other, double tol) const;
  /// True when the angle ranges of the two arcs overlap by more than `tol` radians; centres and radii are
  /// not compared.
  static bool HasRepeatSeg(const OdGeCircArc2d& a, const OdGeCircArc2d& b, double tol);

  /// True when the ranges overlap or come within `tol` of each other; range 1 then becomes their union (the
  /// full circle [0, 2pi] when they close it). A negative `tol` asks for an overlap longer than its
  /// magnitude. Without contact range 1 is left alone.
  static bool IsAngleIntersect(double& s1, double& e1, double s2, double e2, double tol);

 private:
  void SetAngle(double s, double e);
  static double GetRepeatAngOther(double& s1, double& e1, double s2, double e2);
  static bool IsAngleIntersectOneCrossX(double& s1, double& e1, double ns, double ne, double ws, double we,
                                        double tol);

  OdArray<double> m_starts;
  OdArray<double> m_ends;
  double m_start = 0.0;
  double m_end = 0.0;
};
