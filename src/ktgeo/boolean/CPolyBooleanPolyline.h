#pragma once

#include <ktgeo/clipper/BeamClipper.h>
#include <ktgeo/platform/Export.h>

/// One clipper polygon set held by value, so that a face can own it through a single pointer. The set
/// starts empty and is freed when the object is destroyed.
class KTGEO_API CPolyBooleanPolyline {
 public:
  /// An empty set.
  CPolyBooleanPolyline();
  /// A deep copy of `other`'s set. Throws `std::bad_alloc` when memory runs out.
  CPolyBooleanPolyline(const CPolyBooleanPolyline& other);
  /// Replaces the set by a deep copy of `other`'s; assigning an object to itself changes nothing. Throws
  /// `std::bad_alloc` when memory runs out, the set left as it was.
  CPolyBooleanPolyline& operator=(const CPolyBooleanPolyline& other);
  /// Frees the set.
  virtual ~CPolyBooleanPolyline();

  /// The contours with their hole flags, owned by this object.
  beam_PolygonSet polygon;
};
