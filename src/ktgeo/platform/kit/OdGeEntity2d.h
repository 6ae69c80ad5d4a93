#pragma once

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/kit/OdGeEntityId.h>

class OdGeMatrix2d;

/// The root of the kit's 2D entities. Entities are plain values: they hold their geometry by value, making or
/// copying one allocates nothing, and a copy is independent of its source.
class KTGEO_API OdGeEntity2d {
 public:
  virtual ~OdGeEntity2d();

  /// The entity's own type code.
  virtual OdGe::EntityId type() const = 0;
  /// Whether this entity is of the kind `id`: its own type or one of the kinds it belongs to (a 2D segment
  /// is a kLineSeg2d, a kLinearEnt2d, a kCurve2d and a kEntity2d).
  bool isKindOf(OdGe::EntityId id) const;

  /// Applies `matrix` to the entity. A matrix that would turn a circular arc into another kind of curve
  /// (unequal scaling) raises code 3 and leaves the entity unchanged.
  virtual OdGeEntity2d& transformBy(const OdGeMatrix2d& matrix) = 0;

 protected:
  constexpr OdGeEntity2d() = default;
  constexpr OdGeEntity2d(const OdGeEntity2d&) = default;
  OdGeEntity2d& operator=(const OdGeEntity2d&) = default;
};
