#pragma once

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/kit/OdGeEntityId.h>

class OdGeMatrix3d;

/// The root of the kit's 3D entities (curves, planes, points on curves). Entities are plain values: they hold
/// their geometry by value, making or copying one allocates nothing, and a copy is independent of its source.
class KTGEO_API OdGeEntity3d {
 public:
  virtual ~OdGeEntity3d();

  /// The entity's own type code.
  virtual OdGe::EntityId type() const = 0;
  /// Whether this entity is of the kind `id`: its own type or one of the kinds it belongs to (a 3D segment
  /// is a kLineSeg3d, a kLinearEnt3d, a kCurve3d and a kEntity3d).
  bool isKindOf(OdGe::EntityId id) const;

  /// Applies `matrix` to the entity. A matrix that would turn a circular arc into another kind of curve
  /// (unequal scaling, a projection) raises code 3 and leaves the entity unchanged.
  virtual OdGeEntity3d& transformBy(const OdGeMatrix3d& matrix) = 0;

 protected:
  constexpr OdGeEntity3d() = default;
  constexpr OdGeEntity3d(const OdGeEntity3d&) = default;
  OdGeEntity3d& operator=(const OdGeEntity3d&) = default;
};
