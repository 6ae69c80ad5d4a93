// The region tests of the classification: whether one region covers another, and whether a region is a
// degenerate loop of two nearly identical curves.

#include <ktgeo/area/Seg.h>

#include <algorithm>
#include <unordered_set>

namespace {

// Up to this many segments a region is searched directly; beyond it a hash set answers membership.
constexpr INT_PTR kDirectSearchLimit = 16;

}  // namespace

int CSegArea::IsCover(const CSegArea* b, double tol) const {
  if (!m_pArea || !b) return 0;
  std::unordered_set<const CSeg*> mine;
  const bool hashed = m_arrSeg.GetSize() > kDirectSearchLimit;
  if (hashed) mine.insert(m_arrSeg.begin(), m_arrSeg.end());
  auto isMine = [&](const CSeg* s) {
    return hashed ? mine.count(s) != 0 : std::find(m_arrSeg.begin(), m_arrSeg.end(), s) != m_arrSeg.end();
  };
  // Regions of one group share segments, so only b's own segments can show that b lies inside.
  for (const CSeg* s : b->m_arrSeg) {
    if (!s || isMine(s)) continue;
    const OdGePoint3d middle = s->GetBeginBorder().GetPointLCent();
    int index = -1;
    if (!m_pArea->IsPtOn(middle, index, tol) && m_pArea->IsPtIn(middle, tol)) return 1;
  }
  return 0;
}

int CSegArea::IsErrorArea(double tol) const {
  if (!m_pArea || m_pArea->GetBorderCount() != 2) return 0;
  const OdGePoint3d first = m_pArea->GetBorderAt(0).GetPointLCent();
  const OdGePoint3d second = m_pArea->GetBorderAt(1).GetPointLCent();
  return first.distanceTo(second) < tol ? 1 : 0;
}
