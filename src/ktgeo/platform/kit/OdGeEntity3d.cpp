/*
 * Answers kind queries by passing the virtual `type()` to a shared helper.
 */
#include <ktgeo/platform/kit/OdGeEntity3d.h>
#include <ktgeo/platform/kit/detail/OdGeEntityKind.h>

OdGeEntity3d::~OdGeEntity3d() = default;

bool OdGeEntity3d::isKindOf(OdGe::EntityId id) const {
  return detail::odGeIsKindOf(type(), id);
}
