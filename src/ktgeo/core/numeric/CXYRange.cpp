/*
 * Treats a 2D box as two independent intervals: each test must hold on both axes, and the
 * tolerance rules are those of `CRange`.
 */
#include <ktgeo/core/numeric/CXYRange.h>

#include <ktgeo/platform/base/KtCommon.h>

namespace ktcommon {
void CXYRange::SetRange(CRange const& x, CRange const& y) {
  m_x = x;
  m_y = y;
}

void CXYRange::CombineRange(CXYRange const& b) {
  m_x.Combine(b.m_x);
  m_y.Combine(b.m_y);
}

double CXYRange::GetArea() const {
  return m_x.GetLen() * m_y.GetLen();
}

int CXYRange::IsIn(CXYRange const& b) const {
  return m_x.IsIn(b.m_x) && m_y.IsIn(b.m_y) ? 1 : 0;
}

int CXYRange::IsInsect(CXYRange const& b, int mode, double tol) const {
  return m_x.IsInsect(b.m_x, mode, tol) && m_y.IsInsect(b.m_y, mode, tol) ? 1 : 0;
}

int CXYRange::IsSame(CXYRange const& b, double tol) const {
  return m_x.IsSame(b.m_x, tol) && m_y.IsSame(b.m_y, tol) ? 1 : 0;
}

int CXYRange::GetInsectRange(CXYRange const& b, CXYRange& out, double tol) const {
  // Both axes are worked out in locals first, so `out` stays untouched when only x overlaps, and
  // it may be the same object as either input.
  CRange x;
  CRange y;
  if (!m_x.GetInsect(b.m_x, x, kRangeTouch, tol) || !m_y.GetInsect(b.m_y, y, kRangeTouch, tol)) return 0;
  out.SetRange(x, y);
  return 1;
}

}  // namespace ktcommon
