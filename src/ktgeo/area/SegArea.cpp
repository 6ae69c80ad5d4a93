/*
 * Keeps a list of borrowed segments together with one loop that the region owns. Building a loop
 * chains the listed segments into a temporary CSeg, so the graph's own segments and node lists
 * stay as they are. A new loop replaces the old one through TakeArea, which frees the old one
 * first, and the point tests answer 0 while there is no loop.
 */
#include <ktgeo/area/Seg.h>

#include <algorithm>
#include <utility>

#include <ktgeo/platform/base/Owned.h>

CSegArea::CSegArea() = default;

CSegArea::CSegArea(const CSegArea& other) : m_arrSeg(other.m_arrSeg) {
  if (other.m_pArea) m_pArea = MakeOwned<CGeArea>(CSeg::kMemoryUnit, *other.m_pArea).release();
}

CSegArea& CSegArea::operator=(const CSegArea& other) {
  if (this == &other) return *this;
  // The loop is copied before anything here changes, so an exception while copying leaves this
  // region as it was.
  Owned<CGeArea> copy;
  if (other.m_pArea) copy = MakeOwned<CGeArea>(CSeg::kMemoryUnit, *other.m_pArea);
  m_arrSeg.Copy(other.m_arrSeg);
  TakeArea(copy.release());
  return *this;
}

CSegArea::~CSegArea() {
  ReleaseArea();
}

void CSegArea::ReleaseArea() {
  if (CGeArea* old = std::exchange(m_pArea, nullptr)) DeleteRegistered(old, CSeg::kMemoryUnit);
}

void CSegArea::TakeArea(CGeArea* area) {
  ReleaseArea();
  m_pArea = area;
}

void CSegArea::AddSeg(CSeg* s) {
  m_arrSeg.Add(s);
}

void CSegArea::GetSeg(CSegArray& out) const {
  out.Copy(m_arrSeg);
}

int CSegArea::GetSegCount() const {
  return static_cast<int>(m_arrSeg.GetSize());
}

int CSegArea::IsSegIn(CSeg* s) const {
  return std::find(m_arrSeg.begin(), m_arrSeg.end(), s) != m_arrSeg.end() ? 1 : 0;
}

int CSegArea::CopyPath(const CSeg* s) {
  TakeArea(s ? s->CreateArea() : nullptr);
  return m_pArea ? 1 : 0;
}

int CSegArea::CopyPath(const CSegPath* p) {
  if (!p || !p->IsClose()) return 0;
  p->GetSeg(m_arrSeg);
  return CreateArea();
}

int CSegArea::CopyPathPositive(const CSegPath* p) {
  if (!p || !p->IsClose()) return 0;
  p->GetSeg(m_arrSeg);
  return CreateAreaPositive();
}

int CSegArea::CreateArea() {
  ReleaseArea();
  if (m_arrSeg.IsEmpty()) return 0;
  // With segments 1-2, 2-3 and 3-1, the copy of 3-1 takes 2-3 at its begin node and then 1-2,
  // which closes it at node 1.
  CSeg joined(*m_arrSeg[m_arrSeg.GetSize() - 1]);
  for (INT_PTR k = m_arrSeg.GetSize() - 2; k >= 0; --k) {
    if (!joined.Join(m_arrSeg[k])) return 0;
  }
  TakeArea(joined.CreateArea());
  return m_pArea ? 1 : 0;
}

int CSegArea::CreateAreaPositive() {
  ReleaseArea();
  if (m_arrSeg.IsEmpty()) return 0;
  CSeg joined(*m_arrSeg[0]);
  for (INT_PTR k = 1; k < m_arrSeg.GetSize(); ++k) {
    // The 0 keeps the nodes' lists out of the join.
    if (!joined.JoinAtEnd(m_arrSeg[k], 0)) return 0;
  }
  TakeArea(joined.CreateArea());
  return m_pArea ? 1 : 0;
}

int CSegArea::IsPtIn(OdGePoint3d p) const {
  return m_pArea ? m_pArea->IsPtIn(p, 1.0) : 0;
}

int CSegArea::IsPtOn(OdGePoint3d p, double tol) const {
  if (!m_pArea) return 0;
  int index = -1;
  return m_pArea->IsPtOn(p, index, tol);
}

CString CSegArea::ToCStr() const {
  return CString();
}
