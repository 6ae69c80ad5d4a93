#include <ktgeo/area/AreaAnalyseOpr.h>

#include <initializer_list>

#include <ktgeo/area/AreaOprCmn.h>
#include <ktgeo/area/detail/AreaTypeMasks.h>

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

// Runs one analysis of `input` with the facade's tolerance and appends the regions of each output's
// types to it. The worker, and with it the graph, is gone when this returns, also by an exception.
template <class Input>
int Analyse(const Input& input, int gen, int mid, std::initializer_list<Output> outputs) {
  CAreaOprCmn worker;
  worker.m_breaker.append(input);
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
