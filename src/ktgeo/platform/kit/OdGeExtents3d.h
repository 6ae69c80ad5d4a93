#pragma once

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>
#include <ktgeo/platform/kit/OdGeTol.h>
#include <ktgeo/platform/kit/OdGeVector3d.h>

class OdGeMatrix3d;

/// An axis-aligned 3D box: the min point, then the max point. The empty box is min (1e20, 1e20, 1e20),
/// max (-1e20, -1e20, -1e20); adding a point to it makes the box of that point.
class KTGEO_API OdGeExtents3d {
 public:
  /// The coordinate of the empty box's corners (min at +kEmptyBound, max at -kEmptyBound).
  static constexpr double kEmptyBound = 1e20;

  /// The empty box.
  constexpr OdGeExtents3d()
      : m_min(kEmptyBound, kEmptyBound, kEmptyBound), m_max(-kEmptyBound, -kEmptyBound, -kEmptyBound) {}
  /// The box with these corners, taken as given (not re-ordered).
  constexpr OdGeExtents3d(const OdGePoint3d& minPoint, const OdGePoint3d& maxPoint)
      : m_min(minPoint), m_max(maxPoint) {}

  const OdGePoint3d& minPoint() const { return m_min; }
  const OdGePoint3d& maxPoint() const { return m_max; }
  /// Sets the corners as given (not re-ordered).
  OdGeExtents3d& set(const OdGePoint3d& minPoint, const OdGePoint3d& maxPoint);
  /// Makes the box of the two points, whatever their order.
  OdGeExtents3d& comparingSet(const OdGePoint3d& first, const OdGePoint3d& second);
  /// Back to the empty box.
  OdGeExtents3d& setEmpty();

  /// Whether min <= max on every axis (false for the empty box).
  bool isValidExtents() const;
  OdGeVector3d diagonal() const { return m_max - m_min; }
  OdGePoint3d center() const;

  /// Widens the box to hold `point`.
  OdGeExtents3d& addPoint(const OdGePoint3d& point);
  /// Widens the box to hold `other`; an invalid `other` changes nothing.
  OdGeExtents3d& addExt(const OdGeExtents3d& other);
  /// Moves min by -`margin` and max by +`margin` on every axis; an invalid box stays as it is.
  OdGeExtents3d& expandBy(double margin);

  /// Replaces the box by the axis-aligned box of its eight transformed corners; an invalid box stays as it
  /// is.
  OdGeExtents3d& transformBy(const OdGeMatrix3d& matrix);

  /// Whether `point` lies in the box grown by `tol.equalPoint()` (bounds included).
  bool contains(const OdGePoint3d& point, const OdGeTol& tol = OdGeTol::kDefault) const;
  /// Whether `other` lies in the box grown by `tol.equalPoint()`; an invalid `other` does not.
  bool contains(const OdGeExtents3d& other, const OdGeTol& tol = OdGeTol::kDefault) const;
  /// Whether the boxes lie more than `tol.equalPoint()` apart on some axis; an invalid box is disjoint from
  /// everything.
  bool isDisjoint(const OdGeExtents3d& other, const OdGeTol& tol = OdGeTol::kDefault) const;

  /// Both corners within `tol.equalPoint()`, coordinate by coordinate.
  bool isEqualTo(const OdGeExtents3d& other, const OdGeTol& tol = OdGeTol::kDefault) const;
  bool operator==(const OdGeExtents3d& other) const { return isEqualTo(other); }
  bool operator!=(const OdGeExtents3d& other) const { return !isEqualTo(other); }

 private:
  OdGePoint3d m_min;
  OdGePoint3d m_max;
};
