/*
 * Keeps an axis-aligned box as two corners and grows, transforms and compares it. A box whose
 * minimum exceeds its maximum on some axis counts as empty. `setEmpty` and `transformBy` rely on a
 * default-constructed box being an empty one that `addPoint` can grow.
 */
#include <ktgeo/platform/kit/OdGeExtents3d.h>

#include <algorithm>
#include <cmath>

#include <ktgeo/platform/kit/OdGeMatrix3d.h>

// Stores the corners as given, so a swapped pair makes the box empty; `comparingSet` sorts each
// axis instead.
OdGeExtents3d& OdGeExtents3d::set(const OdGePoint3d& minPoint, const OdGePoint3d& maxPoint) {
  m_min = minPoint;
  m_max = maxPoint;
  return *this;
}

// Corners (5, 0, 2) and (1, 3, 2) give the minimum (1, 0, 2) and the maximum (5, 3, 2).
OdGeExtents3d& OdGeExtents3d::comparingSet(const OdGePoint3d& first, const OdGePoint3d& second) {
  m_min.set(std::min(first.x, second.x), std::min(first.y, second.y), std::min(first.z, second.z));
  m_max.set(std::max(first.x, second.x), std::max(first.y, second.y), std::max(first.z, second.z));
  return *this;
}

OdGeExtents3d& OdGeExtents3d::setEmpty() {
  return *this = OdGeExtents3d();
}

bool OdGeExtents3d::isValidExtents() const {
  // Equal bounds pass, so a box around a single point is valid.
  return m_min.x <= m_max.x && m_min.y <= m_max.y && m_min.z <= m_max.z;
}

OdGePoint3d OdGeExtents3d::center() const {
  return {(m_min.x + m_max.x) / 2.0, (m_min.y + m_max.y) / 2.0, (m_min.z + m_max.z) / 2.0};
}

OdGeExtents3d& OdGeExtents3d::addPoint(const OdGePoint3d& point) {
  m_min.set(std::min(m_min.x, point.x), std::min(m_min.y, point.y), std::min(m_min.z, point.z));
  m_max.set(std::max(m_max.x, point.x), std::max(m_max.y, point.y), std::max(m_max.z, point.z));
  return *this;
}

OdGeExtents3d& OdGeExtents3d::addExt(const OdGeExtents3d& other) {
  // Adding the inverted corners of an empty box would stretch this one.
  if (!other.isValidExtents()) return *this;
  addPoint(other.m_min);
  return addPoint(other.m_max);
}

OdGeExtents3d& OdGeExtents3d::expandBy(double margin) {
  if (!isValidExtents()) return *this;
  const OdGeVector3d grow(margin, margin, margin);
  // A negative margin shrinks the box: -2 turns the range 0 to 3 into 2 to 1, which is empty.
  m_min -= grow;
  m_max += grow;
  return *this;
}

OdGeExtents3d& OdGeExtents3d::transformBy(const OdGeMatrix3d& matrix) {
  if (!isValidExtents()) return *this;
  OdGeExtents3d box;
  // The three bits of `corner` pick maximum or minimum per axis: 5 takes maximum x, minimum y and
  // maximum z. All eight are needed, since a rotation can make any of them extreme.
  for (int corner = 0; corner < 8; ++corner) {
    OdGePoint3d point((corner & 1) ? m_max.x : m_min.x, (corner & 2) ? m_max.y : m_min.y,
                      (corner & 4) ? m_max.z : m_min.z);
    box.addPoint(point.transformBy(matrix));
  }
  return *this = box;
}

bool OdGeExtents3d::contains(const OdGePoint3d& point, const OdGeTol& tol) const {
  const double t = tol.equalPoint();
  return m_min.x - t <= point.x && point.x <= m_max.x + t && m_min.y - t <= point.y &&
         point.y <= m_max.y + t && m_min.z - t <= point.z && point.z <= m_max.z + t;
}

bool OdGeExtents3d::contains(const OdGeExtents3d& other, const OdGeTol& tol) const {
  // Two opposite corners suffice because both boxes share the same axes.
  return other.isValidExtents() && contains(other.m_min, tol) && contains(other.m_max, tol);
}

bool OdGeExtents3d::isDisjoint(const OdGeExtents3d& other, const OdGeTol& tol) const {
  if (!isValidExtents() || !other.isValidExtents()) return true;
  const double t = tol.equalPoint();
  // A gap on one axis is enough, and it must exceed the tolerance; boxes that just touch are not
  // disjoint.
  return other.m_min.x > m_max.x + t || other.m_max.x < m_min.x - t || other.m_min.y > m_max.y + t ||
         other.m_max.y < m_min.y - t || other.m_min.z > m_max.z + t || other.m_max.z < m_min.z - t;
}

bool OdGeExtents3d::isEqualTo(const OdGeExtents3d& other, const OdGeTol& tol) const {
  const double t = tol.equalPoint();
  const auto near = [t](const OdGePoint3d& a, const OdGePoint3d& b) {
    return std::fabs(a.x - b.x) <= t && std::fabs(a.y - b.y) <= t && std::fabs(a.z - b.z) <= t;
  };
  return near(m_min, other.m_min) && near(m_max, other.m_max);
}
