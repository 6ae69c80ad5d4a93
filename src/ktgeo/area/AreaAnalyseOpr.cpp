#include <ktgeo/area/AreaAnalyseOpr.h>

#include <algorithm>
#include <initializer_list>

#include <ktgeo/area/AreaOprCmn.h>
#include <ktgeo/area/detail/AreaTypeMasks.h>
#include <ktgeo/area/detail/PointArcs.h>

using ktgeo::detail::IsPointArc;
using ktgeo::detail::kMiddleTypes;
using ktgeo::detail::kOuterTypes;
using ktgeo::detail::kPieceTypes;
using ktgeo::detail::kSmallestTypes;

namespace {

// One output of an analysis: the region types it receives.
struct Output {
  int mask;
  CGeAreaArray& areas;
};

// A breaker used only to explode the inputs into the edges that a break would see.
class EdgeGatherer : public CBorderBreaker {
 public:
  using CBorderBreaker::ExplodeBeforeBreak;
};

// Hands `input` to the breaker as it is, or, when it holds point arcs, as its other edges.
template <class Input>
void AppendWithoutPointArcs(CBorderBreaker& breaker, const Input& input) {
  EdgeGatherer gatherer;
  gatherer.append(input);
  CGeBorderArray gathered;
  gatherer.ExplodeBeforeBreak(gathered);
  if (std::none_of(gathered.begin(), gathered.end(), IsPointArc)) {
    breaker.append(input);
    return;
  }
  CGeBorderArray kept;
  for (CGeBorder& border : gathered) {
    if (!IsPointArc(border)) kept.Add(border);
  }
  breaker.append(kept);
}

// Runs one analysis of `input` with the facade's tolerance and appends the regions of each output's
// types to it. The worker, and with it the graph, is gone when this returns, also by an exception.
template <class Input>
int Analyse(const Input& input, int gen, int mid, std::initializer_list<Output> outputs) {
  CAreaOprCmn worker;
  AppendWithoutPointArcs(worker.m_breaker, input);
  const int found = worker.DoAnalyse(mid, CAreaOprCmn::kTolDefault, 1, gen);
  for (const Output& output : outputs)
    worker.GetArea(output.mask, output.areas);
  return found;
}

}  // namespace

void CAreaAnalyseOpr::ClearAreaArray(CGeAreaArray& areas) {
  areas.RemoveAll();
}

void CAreaAnalyseOpr::ReleaseArea(CGeAreaArray& areas) {
  areas.RemoveAll();
}

int CAreaAnalyseOpr::AnalyseAreas(KtDbPLine& pl, CGeAreaArray& out, int mid) const {
  return Analyse(&pl, m_bCorrectArea, mid, {{kPieceTypes, out}});
}

int CAreaAnalyseOpr::AnalyseAreas(const CGeBorderArray& borders, CGeAreaArray& smallest, CGeAreaArray& middle,
                                  CGeAreaArray& largestSingle, int mid) const {
  return Analyse(
      borders, m_bCorrectArea, mid,
      {{kSmallestTypes, smallest}, {kMiddleTypes, middle}, {CAreaAnalyse::kLargestSingle, largestSingle}});
}

int CAreaAnalyseOpr::AnalyseAreas(const CGeBorderArray& borders, CGeAreaArray& out, int mid) const {
  return Analyse(borders, m_bCorrectArea, mid, {{kPieceTypes, out}});
}

int CAreaAnalyseOpr::AnalyseAreas_Large(CKtDbPLinePtrArray& polylines, CGeAreaArray& out, int mid) const {
  return Analyse(polylines, m_bCorrectArea, mid, {{kOuterTypes, out}});
}

int CAreaAnalyseOpr::AnalyseAreas_Large(KtDbPLine& pl, CGeAreaArray& out, int mid) const {
  return Analyse(&pl, m_bCorrectArea, mid, {{kOuterTypes, out}});
}

int CAreaAnalyseOpr::AnalyseAreas_Large(const CGeAreaArray& areas, CGeAreaArray& out, int mid) const {
  return Analyse(areas, m_bCorrectArea, mid, {{kOuterTypes, out}});
}

int CAreaAnalyseOpr::AnalyseAreas_Large(const CGeBorderArray& borders, CGeAreaArray& out, int mid) const {
  return Analyse(borders, m_bCorrectArea, mid, {{kOuterTypes, out}});
}

int CAreaAnalyseOpr::AnalyseAreas_Smallest(KtDbPLine& pl, CGeAreaArray& out, int mid) const {
  return Analyse(&pl, m_bCorrectArea, mid, {{kSmallestTypes, out}});
}

int CAreaAnalyseOpr::AnalyseAreas_Smallest(const CKtDbPLinePtrArray& polylines, CGeAreaArray& out,
                                           int mid) const {
  return Analyse(polylines, m_bCorrectArea, mid, {{kSmallestTypes, out}});
}
