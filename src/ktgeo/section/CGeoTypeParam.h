#pragma once

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/frame/CStringArray.h>
#include <ktgeo/platform/kit/OdArray.h>
#include <ktgeo/platform/kit/OdGeMatrix3d.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>

/// The parameter record of a cross-section, as the host stores and passes it: which catalogue outline it is,
/// the dimension values that fix its size, and where it lies in the drawing.
///
/// Only `placement` positions the outline: a builder draws the outline around its reference point at the
/// origin and carries it by `placement`; `basePoint`, `rotationAngle` and `mirroredFlag` are read by the host
/// only. Lengths are in drawing units, angles in radians.
class KTGEO_API CGeoTypeParam {
 public:
  /// The catalogue codes. Hosts store these numbers, and the order and count of the values of each code, so
  /// none of them ever changes. Codes 6 and 10 are not assigned.
  enum GeometricalType : int {
    kNoType = 0,
    /// Width, height.
    kRectangle = 1,
    /// Diameter.
    kCircle = 2,
    /// Flange overhang left, stem width, flange overhang right, flange thickness, stem length below the
    /// flange.
    kTSection = 3,
    /// Upright width, lying leg length, upright height above the lying leg, lying leg thickness.
    kLSection = 4,
    /// Chord, rise: the arc over a straight chord.
    kCircularSegment = 5,
    /// Left arm, upright bar width, right arm, top arm, lying bar height, bottom arm.
    kCross = 7,
    /// Top overhang left, web width, bottom overhang right, top thickness, web height, bottom thickness.
    kZSection = 8,
    /// Top width, bottom width, height.
    kIsoscelesTrapezoid = 9,
    /// Side length. Recognised only: nothing builds it.
    kRegularPentagon = 11,
    /// Side length.
    kRegularHexagon = 12,
    /// Side length.
    kRegularOctagon = 13,
    /// Web width, bottom flange width, top flange width, top flange thickness, web height, bottom flange
    /// thickness.
    kISection = 14,
    /// The values of `kISection`, then the upper and the lower haunch height.
    kHaunchedISection = 15,
    /// Foot length left, stem width, arm length right, stem height above the arm, arm thickness, stem height
    /// from the foot to the arm, foot thickness.
    kFSection = 16,
    /// Top width, rectangle width, height of the sloped part, rectangle height.
    kRectangleUnderTrapezoid = 17,
    /// Bottom width, widening on each side, top width, height above the widest line, height below it.
    kHexagonWidestAtOneHeight = 18,
    /// Width across the straight sides, length of the straight sides; further values are ignored.
    kObround = 19,
    /// Circle diameter, distance of the two centres; further values are ignored.
    kTwoCircleUnion = 20,
    /// Circle diameter, distance of neighbouring centres; further values are ignored.
    kThreeCircleUnion = 21,
    /// Apex height, bottom depth, left reach, right reach, bottom width.
    kFiveLine = 22,
    /// Bottom-left reach, top width, right reach, top height, bottom depth.
    kSixLine = 23,

    /// The outlines below are recognised by edge count only; the host draws them itself.
    /// Width, height.
    kVogRectangle = 609,
    /// Diameter.
    kVogCircle = 610,
    /// Inner and outer radius, opening angle.
    kVogAnnularSector = 611,
    kVogLSection = 612,
    kVogTSection = 613,
    /// Width across the corners.
    kVogSquareOnCorner = 614,
    /// Width across the corners.
    kVogEqualSidedHexagon = 615,
    kVogHexagon = 616,
    /// Rectangle with a symmetric trapezoid on one side.
    kVogCappedRectangle = 617,
    /// Width across the flats.
    kVogOctagon = 618,
    /// Rectangle with one side replaced by an arc.
    kVogArcSidedRectangle = 619,
    /// Rectangle with a triangle on one side.
    kVogPointedRectangle = 620,
    /// Circular segment whose rise is at least half its chord.
    kVogHighSegment = 621,
    kVogObround = 622,
    /// Circular segment whose rise is under half its chord.
    kVogLowSegment = 623,
  };

  /// No type, no values, not mirrored, at the origin, not turned, identity placement.
  CGeoTypeParam();
  CGeoTypeParam(const CGeoTypeParam& other);
  CGeoTypeParam& operator=(const CGeoTypeParam& other);
  virtual ~CGeoTypeParam();

  /// Replaces `names` by the display names of this type's values, in value order, and answers true; for a
  /// type without names answers false with `names` empty.
  bool CreateParamNames(CStringArray& names);

  GeometricalType type = kNoType;
  /// The dimension values, in the order and count that `type` fixes.
  OdArray<double> parameterValues;
  /// 1 when the recognised outline is the mirror image of the catalogue outline.
  int mirroredFlag = 0;
  /// The outline's reference point in the drawing.
  OdGePoint3d basePoint;
  /// The outline's rotation about Z in the drawing, radians.
  double rotationAngle = 0.0;
  /// Carries the outline from its own frame (reference point at the origin) to its place in the drawing.
  OdGeMatrix3d placement;
};
