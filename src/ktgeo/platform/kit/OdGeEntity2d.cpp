/*
 * Answers kind queries by passing the virtual `type()` to a shared helper.
 */
#include <ktgeo/platform/kit/OdGeEntity2d.h>
#include <ktgeo/platform/kit/detail/OdGeEntityKind.h>

OdGeEntity2d::~OdGeEntity2d() = default;

bool OdGeEntity2d::isKindOf(OdGe::EntityId id) const {
  return detail::odGeIsKindOf(type(), id);
}
