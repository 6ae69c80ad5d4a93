#include <ktgeo/area/AreaOprCmn.h>

#include <ktgeo/area/AreaAnalyse.h>

namespace {

// The face-correcting break leaves a graph split a second time at a hundredth of the tolerance, so the
// tracer must not merge what that split kept apart.
constexpr double kCorrectedTraceScale = 0.01;

}  // namespace

const CAreaOprCmn::TypeSet CAreaOprCmn::kTypeSets[7] = {
    {CAreaAnalyse::kLonely, &CAreaOprCmn::m_arrType1},
    {CAreaAnalyse::kSmallest, &CAreaOprCmn::m_arrType2},
    {CAreaAnalyse::kSmallestSingle, &CAreaOprCmn::m_arrType4},
    {CAreaAnalyse::kLargest, &CAreaOprCmn::m_arrType8},
    {CAreaAnalyse::kLargestSingle, &CAreaOprCmn::m_arrType16},
    {CAreaAnalyse::kMiddle, &CAreaOprCmn::m_arrType32},
    {CAreaAnalyse::kMiddleSingle, &CAreaOprCmn::m_arrType64},
};

CAreaOprCmn::CAreaOprCmn() = default;

CAreaOprCmn::~CAreaOprCmn() = default;

void CAreaOprCmn::SetSplitArea(const CGeArea& area) {
  m_bHasSplitArea = 1;
  m_splitArea = area;
}

int CAreaOprCmn::DoAnalyse(int mid, double tol, int setTol, int gen) {
  if (setTol) m_breaker.SetTol(tol);
  m_breaker.SetGenCorrectArea(gen);
  if (m_bHasSplitArea) m_breaker.SetAreaLimit(m_splitArea);

  CGeBorderArray broken;
  m_breaker.BreakAll(broken);
  CSegNodeArray nodes;
  CSegArray segs;
  m_breaker.GetSegNode(nodes, segs);

  // The tracer reduces the breaker's graph in place; the nodes and segments stay the breaker's.
  CAreaAnalyse tracer;
  tracer.SetTol(gen ? tol * kCorrectedTraceScale : tol);
  if (!tracer.Anayse(nodes, segs, mid)) return 0;
  for (const TypeSet& type : kTypeSets)
    tracer.GetArea(this->*type.set, type.code);
  return 1;
}

void CAreaOprCmn::GetArea(int mask, CGeAreaArray& out) const {
  for (const TypeSet& type : kTypeSets) {
    if (mask & type.code) out.Append(this->*type.set);
  }
}

void CAreaOprCmn::GetAreaAll(CGeAreaArray& out) const {
  GetArea(CAreaAnalyse::kAll, out);
}

void CAreaOprCmn::SetAreaBorderMid(CArray<CGeArea*, CGeArea*>& areas, int value) {
  for (CGeArea* area : areas) {
    if (area == nullptr) continue;
    const int n = area->GetBorderCount();
    for (int i = 0; i < n; ++i)
      area->GetBorder(i).SetIsMidLine(value);
  }
}
