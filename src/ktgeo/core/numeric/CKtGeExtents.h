#pragma once

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/kit/OdGeMatrix3d.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>

/// A 3D axis-aligned box gathered point by point. Unlike the kit's extents, whose empty state is an
/// inverted box, an empty box is marked by `valid` 0, and the first point or box added sets both corners.
class KTGEO_API CKtGeExtents {
 public:
  /// Both corners at the origin, not valid.
  CKtGeExtents() = default;
  /// The box with these corners, taken as given (not re-ordered); valid.
  CKtGeExtents(OdGePoint3d const& minCorner, OdGePoint3d const& maxCorner);

  /// Sets the corners as given (not re-ordered); the box becomes valid.
  void set(OdGePoint3d const& minCorner, OdGePoint3d const& maxCorner);

  /// Widens the box to hold `p`; an invalid box becomes the box of `p` alone and valid.
  void addPoint(OdGePoint3d const& p);
  void addPoint(float x, float y, float z);
  /// Widens the box to hold `other`; an invalid `other` changes nothing, and an invalid box takes `other`'s
  /// corners.
  void addExt(CKtGeExtents const& other);

  /// The point halfway between the corners, per axis.
  OdGePoint3d getCenterPt() const;
  OdGePoint3d minPoint() const { return min; }
  OdGePoint3d maxPoint() const { return max; }

  /// Transforms both corners as points (with the kit's homogeneous division). The corners are not
  /// re-ordered afterwards, so a rotation can leave min above max on an axis; `valid` is unchanged.
  void transformBy(OdGeMatrix3d const& m);

  OdGePoint3d min;
  OdGePoint3d max;
  /// 1 once a point or a box has been added or the corners set, else 0.
  int valid = 0;
};
