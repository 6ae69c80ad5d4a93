#include <ktgeo/platform/kit/detail/OdGeAngle.h>
#include <ktgeo/platform/kit/detail/OdGeCircleMath.h>

#include <cmath>

namespace detail {

namespace {

// The point of the circle nearest to a point at `offset` from the centre (offset not zero).
OdGePoint2d pointTowards(const OdGePoint2d& center, double radius, const OdGeVector2d& offset) {
  return center + offset * (radius / offset.length());
}

}  // namespace

OdGeCircleHits odGeLineCircleHits(const OdGePoint2d& base, const OdGeVector2d& vector,
                                  const OdGePoint2d& center, double radius, double tolerance) {
  OdGeCircleHits hits;
  const OdGeVector2d unit = vector / vector.length();
  const OdGeVector2d fromCenter = base - center;
  // The foot of the perpendicular from the centre, as an offset from the centre.
  const OdGeVector2d foot = fromCenter - unit * fromCenter.dotProduct(unit);
  const double distance = foot.length();
  if (distance > radius + tolerance) return hits;

  if (distance < radius) {
    const double halfChord = std::sqrt((radius - distance) * (radius + distance));
    if (2.0 * halfChord > tolerance) {
      hits.count = 2;
      hits.points[0] = center + foot - unit * halfChord;
      hits.points[1] = center + foot + unit * halfChord;
      return hits;
    }
  }
  hits.count = 1;
  hits.points[0] = distance > 0.0 ? pointTowards(center, radius, foot) : center + foot;
  return hits;
}

OdGeCircleHits odGeCircleCircleHits(const OdGePoint2d& center1, double radius1, const OdGePoint2d& center2,
                                    double radius2, double tolerance) {
  OdGeCircleHits hits;
  const OdGeVector2d between = center2 - center1;
  const double distance = between.length();
  if (distance <= tolerance && std::fabs(radius1 - radius2) <= tolerance) {
    hits.sameCircle = true;
    return hits;
  }
  if (distance == 0.0) return hits;
  if (distance > radius1 + radius2 + tolerance) return hits;
  if (std::fabs(radius1 - radius2) - distance > tolerance) return hits;

  const OdGeVector2d unit = between / distance;
  // Distance from the first centre, along the centre line, to the chord through the crossings.
  const double along = (distance * distance + (radius1 - radius2) * (radius1 + radius2)) / (2.0 * distance);
  const double halfChordSqrd = (radius1 - along) * (radius1 + along);
  if (halfChordSqrd > 0.0) {
    const double halfChord = std::sqrt(halfChordSqrd);
    if (2.0 * halfChord > tolerance) {
      const OdGePoint2d middle = center1 + unit * along;
      hits.count = 2;
      hits.points[0] = middle + unit.perpVector() * halfChord;
      hits.points[1] = middle - unit.perpVector() * halfChord;
      return hits;
    }
    hits.count = 1;
    hits.points[0] = center1 + unit * along;
    return hits;
  }
  // The circles miss each other by at most the tolerance: they touch halfway between their nearest points.
  const OdGePoint2d onFirst = center1 + unit * (along >= 0.0 ? radius1 : -radius1);
  const OdGeVector2d towardsFirst = onFirst - center2;
  const OdGePoint2d onSecond =
      towardsFirst.length() > 0.0 ? pointTowards(center2, radius2, towardsFirst) : onFirst;
  hits.count = 1;
  hits.points[0] = onFirst + (onSecond - onFirst) * 0.5;
  return hits;
}

double odGeAngleBetween(const OdGeVector2d& from, const OdGeVector2d& to) {
  const double cross = from.crossProduct(to);
  const double dot = from.dotProduct(to);
  if (cross == 0.0 && dot == 0.0) return 0.0;
  return odGeAngleIntoTurn(std::atan2(cross, dot));
}

}  // namespace detail
