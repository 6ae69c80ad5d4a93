/*
 * Grows an axis-aligned box from points and other boxes. Each growing call looks at `valid` first,
 * because the corners of an empty box hold no data and must not enter a min or max.
 */
#include <ktgeo/core/numeric/CKtGeExtents.h>

#include <algorithm>

CKtGeExtents::CKtGeExtents(OdGePoint3d const& minCorner, OdGePoint3d const& maxCorner)
    : min(minCorner), max(maxCorner), valid(1) {}

void CKtGeExtents::set(OdGePoint3d const& minCorner, OdGePoint3d const& maxCorner) {
  min = minCorner;
  max = maxCorner;
  valid = 1;
}

void CKtGeExtents::addPoint(OdGePoint3d const& p) {
  if (!valid) {
    set(p, p);
    return;
  }
  // One test per axis is enough while min <= max, as a coordinate below min cannot also exceed
  // max. Corners stored in reverse order break that assumption.
  for (unsigned axis = 0; axis < 3; ++axis) {
    if (min[axis] > p[axis]) {
      min[axis] = p[axis];
    } else if (p[axis] > max[axis]) {
      max[axis] = p[axis];
    }
  }
}

void CKtGeExtents::addPoint(float x, float y, float z) {
  addPoint(OdGePoint3d(x, y, z));
}

void CKtGeExtents::addExt(CKtGeExtents const& other) {
  if (!other.valid) return;
  if (!valid) {
    set(other.min, other.max);
    return;
  }
  for (unsigned axis = 0; axis < 3; ++axis) {
    min[axis] = std::min(min[axis], other.min[axis]);
    max[axis] = std::max(max[axis], other.max[axis]);
  }
}

OdGePoint3d CKtGeExtents::getCenterPt() const {
  return OdGePoint3d((min.x + max.x) * 0.5, (min.y + max.y) * 0.5, (min.z + max.z) * 0.5);
}

void CKtGeExtents::transformBy(OdGeMatrix3d const& m) {
  min.transformBy(m);
  max.transformBy(m);
}
