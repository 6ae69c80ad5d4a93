#pragma once

#include <ktgeo/platform/kit/OdGeEntityId.h>

namespace detail {

/// The kind an entity type belongs to directly, or `id` itself for the two roots.
constexpr OdGe::EntityId odGeParentKind(OdGe::EntityId id) {
  switch (id) {
    case OdGe::kCurve2d:
      return OdGe::kEntity2d;
    case OdGe::kCurve3d:
    case OdGe::kPlane:
    case OdGe::kPointOnCurve3d:
      return OdGe::kEntity3d;
    case OdGe::kCircArc2d:
    case OdGe::kLinearEnt2d:
      return OdGe::kCurve2d;
    case OdGe::kCircArc3d:
    case OdGe::kLinearEnt3d:
      return OdGe::kCurve3d;
    case OdGe::kLine2d:
    case OdGe::kLineSeg2d:
    case OdGe::kRay2d:
      return OdGe::kLinearEnt2d;
    case OdGe::kLine3d:
    case OdGe::kLineSeg3d:
    case OdGe::kRay3d:
      return OdGe::kLinearEnt3d;
    case OdGe::kEntity2d:
    case OdGe::kEntity3d:
      break;
  }
  return id;
}

/// Whether an entity of type `type` is of the kind `kind`.
constexpr bool odGeIsKindOf(OdGe::EntityId type, OdGe::EntityId kind) {
  for (OdGe::EntityId id = type;; id = odGeParentKind(id)) {
    if (id == kind) return true;
    if (odGeParentKind(id) == id) return false;
  }
}

}  // namespace detail
