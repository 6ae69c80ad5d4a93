/*
 * Stores inner loops by value beside the outer loop inherited from CGeArea; a hole is tested
 * against that outer loop only when it is taken over from another region, not when it is added
 * directly.
 */
#include <ktgeo/core/loop/CAreaWithHole.h>

#include <ktgeo/platform/frame/AfxExceptions.h>

CAreaWithHole::CAreaWithHole() = default;

CAreaWithHole::CAreaWithHole(const CAreaWithHole& other) : CGeArea(other), m_holes(other.m_holes) {}

CAreaWithHole::CAreaWithHole(const CGeArea& outer) : CGeArea(outer) {}

CAreaWithHole& CAreaWithHole::operator=(const CAreaWithHole& other) {
  if (this != &other) {
    CGeArea::operator=(other);
    m_holes.Copy(other.m_holes);
  }
  return *this;
}

CAreaWithHole::~CAreaWithHole() = default;

void CAreaWithHole::AddHole(const CGeArea& hole) {
  m_holes.Add(hole);
}

void CAreaWithHole::AddHole(const CGeAreaHoleArray& holes) {
  m_holes.Append(holes);
}

void CAreaWithHole::AddHoleFrom(const CAreaWithHole& other, double tol) {
  // Taking from this region itself would append while the list is read.
  const CGeAreaHoleArray candidates(other.m_holes);
  for (const CGeArea& hole : candidates) {
    // Holes already held are not compared, so taking from the same region twice adds its covered
    // holes twice.
    if (IsCover(&hole, tol)) m_holes.Add(hole);
  }
}

void CAreaWithHole::GetHole(CGeAreaHoleArray& out) const {
  out.Copy(m_holes);
}
