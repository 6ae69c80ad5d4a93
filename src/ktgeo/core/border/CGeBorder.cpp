/*
 * Keeps the value, copies and lazy caches of a boundary edge, and the scoped tolerance its null
 * test reads. Edits here that can change x, y or the bulge end in `ReleaseCurve`, which empties
 * the curve and the box together. The next `GetCurve` or `getGeomExtents` rebuilds its own cache
 * through `CreateGeCurve2D` or `GetGeomExtents`. A new edit of the geometry must therefore release
 * after its last write, or queries go on answering for the old shape.
 */
#include <ktgeo/core/border/CGeBorder.h>

#include <ktgeo/core/archive/KtFormat.h>
#include <ktgeo/core/border/detail/BorderGeometry.h>
#include <ktgeo/core/numeric/KtCommonGeometry.h>
#include <ktgeo/platform/base/CKTMemoryManager.h>
#include <ktgeo/platform/base/KtCommon.h>
#include <ktgeo/platform/base/Owned.h>
#include <ktgeo/platform/kit/OdGeCircArc2d.h>
#include <ktgeo/platform/kit/OdGeCircArc3d.h>
#include <ktgeo/platform/kit/OdGeLineSeg2d.h>
#include <ktgeo/platform/kit/OdGeLineSeg3d.h>

using ktgeo::detail::kBorderUnit;

double CGeBorderTol::m_stcTol = 1.0;

CGeBorderTol::CGeBorderTol() : m_savedTol(m_stcTol) {}

// The initializer saves the old tolerance before the body overwrites it. Nested guards must end in
// reverse order: with 1.0 in force, guards for 0.1 and then 0.01 save 1.0 and 0.1; ending the
// outer one first would leave 0.1 in force.
CGeBorderTol::CGeBorderTol(double tol) : m_savedTol(m_stcTol) {
  m_stcTol = tol;
}

CGeBorderTol::~CGeBorderTol() {
  m_stcTol = m_savedTol;
}

void CGeBorderTol::SetTol(double tol) {
  m_stcTol = tol;
}

double CGeBorderTol::GetTol() {
  return m_stcTol;
}

CGeBorder::CGeBorder() {
  SetNull();
}

CGeBorder::CGeBorder(const OdGePoint3d& begin, const OdGePoint3d& end, double bulgeValue)
    : ptBegin(begin), ptEnd(end), bulge(bulgeValue) {}

// `m_curve` is left out on purpose: each edge deletes its own curve, so a shared pointer would be
// deleted twice.
CGeBorder::CGeBorder(const CGeBorder& other)
    : attachObj(other.attachObj),
      ptBegin(other.ptBegin),
      ptEnd(other.ptEnd),
      bulge(other.bulge),
      isMidLine(other.isMidLine),
      tag1(other.tag1),
      tag2(other.tag2) {}

void CGeBorder::operator=(const CGeBorder& other) {
  if (this == &other) return;
  attachObj = other.attachObj;
  ptBegin = other.ptBegin;
  ptEnd = other.ptEnd;
  bulge = other.bulge;
  isMidLine = other.isMidLine;
  tag1 = other.tag1;
  tag2 = other.tag2;
  ReleaseCurve();
}

CGeBorder::~CGeBorder() {
  if (m_curve != nullptr) DeleteRegistered(m_curve, kBorderUnit);
}

bool CGeBorder::operator==(const CGeBorder& other) const {
  return IsEqual(other, 1.0) != 0;
}

CGeBorder* CGeBorder::Clone() const {
  return MakeOwned<CGeBorder>(kBorderUnit, *this).release();
}

int CGeBorder::IsArc() const {
  return ktcommon::CompareDbl(bulge, 0.0) != 0 ? 1 : 0;
}

int CGeBorder::IsBulgeNeg() const {
  return ktcommon::CompareDbl(bulge, 0.0) == -1 ? 1 : 0;
}

void CGeBorder::Set(const OdGePoint3d& begin, const OdGePoint3d& end, double bulgeValue) {
  ptBegin = begin;
  ptEnd = end;
  bulge = bulgeValue;
  ReleaseCurve();
}

void CGeBorder::SetPointBegin(const OdGePoint3d& p) {
  ptBegin = p;
  ReleaseCurve();
}

void CGeBorder::SetPointEnd(const OdGePoint3d& p) {
  ptEnd = p;
  ReleaseCurve();
}

void CGeBorder::SetBulge(double b) {
  bulge = b;
  ReleaseCurve();
}

void CGeBorder::SetNull() {
  ptBegin = OdGePoint3d::kOrigin;
  ptEnd = OdGePoint3d::kOrigin;
  bulge = 0.0;
  isMidLine = 1;
  tag1 = 0;
  tag2 = 0;
  // The constructor also comes through here; this is sound because the member initializer has
  // already set `m_curve` to null.
  ReleaseCurve();
}

void CGeBorder::CloneProp(const CGeBorder& other) {
  attachObj = other.attachObj;
  isMidLine = other.isMidLine;
  tag1 = other.tag1;
  tag2 = other.tag2;
}

void CGeBorder::SetPT2Zero() {
  ptBegin.z = 0.0;
  ptEnd.z = 0.0;
}

OdGeExtents3d CGeBorder::getGeomExtents() const {
  // Both corners at the origin mark the cache as empty; an edge whose true box is that point is simply
  // measured again.
  if (ktcommon::Compare(m_extents.minPoint(), OdGePoint3d::kOrigin) &&
      ktcommon::Compare(m_extents.maxPoint(), OdGePoint3d::kOrigin)) {
    OdGePoint3d min;
    OdGePoint3d max;
    GetGeomExtents(min, max, 0.0);
    m_extents.set(min, max);
  }
  return m_extents;
}

// The edge keeps ownership of the result, and the pointer dangles after the next call that
// releases the cache.
const OdGeCurve2d* CGeBorder::GetCurve() const {
  if (m_curve == nullptr) m_curve = CreateGeCurve2D();
  return m_curve;
}

void CGeBorder::ReleaseCurve() {
  if (m_curve != nullptr) {
    DeleteRegistered(m_curve, kBorderUnit);
    m_curve = nullptr;
  }
  // Runs even without a curve, because the box may have been filled on its own.
  m_extents.set(OdGePoint3d::kOrigin, OdGePoint3d::kOrigin);
}

OdGeCurve2d* CGeBorder::CreateGeCurve2D() const {
  const OdGePoint2d begin = ptBegin.convert2d();
  const OdGePoint2d end = ptEnd.convert2d();
  if (!IsArc()) return MakeOwned<OdGeLineSeg2d>(kBorderUnit, begin, end).release();
  // The kit arc always turns counter-clockwise, so a clockwise edge is built from its end.
  if (bulge > 0.0) return MakeOwned<OdGeCircArc2d>(kBorderUnit, begin, end, bulge, false).release();
  // Example: (0,0) to (2,0) with bulge -1 passes through (1,1); the arc from (2,0) to (0,0) with
  // bulge 1 covers the same half circle.
  return MakeOwned<OdGeCircArc2d>(kBorderUnit, end, begin, -bulge, false).release();
}

OdGeCurve3d* CGeBorder::CreateGeCurve3D() const {
  if (!IsArc()) return MakeOwned<OdGeLineSeg3d>(kBorderUnit, ptBegin, ptEnd).release();
  // The middle point fixes which way the arc bends, so the bulge's sign needs no separate case.
  return MakeOwned<OdGeCircArc3d>(kBorderUnit, ptBegin, GetPointLCent(), ptEnd).release();
}

int CGeBorder::IsEqual(const CGeBorder& other, double tol) const {
  const bool sameWay = ktcommon::IsSamePt(ptBegin, other.ptBegin, tol) &&
                       ktcommon::IsSamePt(ptEnd, other.ptEnd, tol) &&
                       ktcommon::CompareDbl(bulge, other.bulge) == 0;
  if (sameWay) return 1;
  // Reversing an edge flips its turning sense: (0,0) to (2,0) with bulge 1 matches (2,0) to (0,0)
  // with bulge -1. `tol` governs the points, not the bulges.
  const bool reversed = ktcommon::IsSamePt(ptBegin, other.ptEnd, tol) &&
                        ktcommon::IsSamePt(ptEnd, other.ptBegin, tol) &&
                        ktcommon::CompareDbl(bulge, -other.bulge) == 0;
  return reversed ? 1 : 0;
}

int CGeBorder::IsNull() const {
  // The bulge is ignored, so an arc whose ends coincide also counts as null.
  return ktcommon::IsSamePt(ptBegin, ptEnd, CGeBorderTol::m_stcTol);
}

CString CGeBorder::ToCStr() const {
  return L"\n ptBegin=<" + KtFormat::ToCStr(ptBegin) + L">\n ptEnd=<" + KtFormat::ToCStr(ptEnd) +
         L">\n bulge=" + KtFormat::ToCStr(bulge);
}

CString CGeBorder::TraceBorder() const {
  return CString();
}
