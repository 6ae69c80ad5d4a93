#include <ktgeo/section/CSectionMatching.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include <ktgeo/core/calc/CBarycenter.h>
#include <ktgeo/platform/kit/OdGePlane.h>
#include <ktgeo/platform/kit/OdGeTol.h>
#include <ktgeo/platform/kit/OdGeVector3d.h>
#include <ktgeo/section/CStandardSection.h>
#include <ktgeo/section/detail/PlanView.h>

namespace {

// A turn smaller than this is no turn.
constexpr double kNoTurn = 0.0001;

// The outline as seen in plan: a copy facing up, with the bulges of one that faces down negated.
KtDbPLine InPlan(const KtDbPLine& pl) {
  KtDbPLine plan(pl);
  if (!ktgeo::detail::IsSeenFromBelow(pl)) return plan;
  plan.setNormal(OdGeVector3d::kZAxis);
  for (int i = 0; i < plan.numVerts(); ++i)
    plan.setBulgeAt(i, -pl.getBulgeAt(i));
  return plan;
}

}  // namespace

CSectionMatching::~CSectionMatching() = default;

bool CSectionMatching::SetSourceSection(const KtDbPLine& source) {
  SectionData data;
  if (!GetSectionData(source, data)) return false;
  m_source = data;
  return true;
}

bool CSectionMatching::GetMatrix(const KtDbPLine& target, OdGeMatrix3d& matrix) {
  SectionData targetData;
  if (!GetSectionData(target, targetData)) return false;
  return GetMatrix(m_source, targetData, matrix);
}

bool CSectionMatching::GetMatrix(const KtDbPLine& a, const KtDbPLine& b, OdGeMatrix3d& matrix) {
  SectionData aData;
  SectionData bData;
  if (!GetSectionData(a, aData) || !GetSectionData(b, bData)) return false;
  return GetMatrix(aData, bData, matrix);
}

bool CSectionMatching::GetMatrix(const KtDbPLine& a, const KtDbPLine& b, bool& mirrored, double& angle) {
  SectionData aData;
  SectionData bData;
  if (!GetSectionData(a, aData) || !GetSectionData(b, bData)) return false;
  return GetMatrix(aData, bData, mirrored, angle);
}

bool CSectionMatching::IsSectionMatching(const KtDbPLine& a, const KtDbPLine& b) {
  OdGeMatrix3d scratch;
  return GetMatrix(a, b, scratch);
}

bool CSectionMatching::GetSectionData(const KtDbPLine& pl, SectionData& data) {
  if (!pl.isClosed() || pl.numVerts() < 2) return false;
  KtDbPLine standard = InPlan(pl);
  if (!CStandardSection::Standardization(standard)) return false;
  OdGePoint3d barycenter;
  if (!CBarycenter::GetBarycenter(standard, barycenter)) return false;
  double area = 0.0;
  pl.getArea(area);

  data = SectionData();
  data.barycenter = barycenter;
  data.area = area;
  data.count = standard.numVerts();
  for (int i = 0; i < data.count; ++i) {
    OdGePoint3d point;
    standard.getPointAt(i, point);
    point.z = 0.0;
    const OdGeVector3d vector = point - barycenter;
    data.points.append(point);
    data.bulges.append(standard.getBulgeAt(i));
    data.vectors.append(vector);
    data.distances.append(vector.length());
  }
  return true;
}

void CSectionMatching::MakeMirrorData(SectionData& data) {
  if (!data.mirroredVectors.isEmpty() || data.points.isEmpty()) return;
  // The mirror image about the vertical line through the centroid, walked counter-clockwise from the image
  // of the last vertex. Reflecting turns every arc the other way and walking backwards turns it back, so
  // the bulges keep their signs and only move: segment i of the image is segment n - 2 - i of the outline.
  const unsigned n = data.points.size();
  for (unsigned i = n; i-- > 0;) {
    const OdGeVector3d& vector = data.vectors[i];
    data.mirroredVectors.append(OdGeVector3d(-vector.x, vector.y, vector.z));
    data.mirroredDistances.append(data.distances[i]);
  }
  for (unsigned i = n - 1; i-- > 0;)
    data.mirroredBulges.append(data.bulges[i]);
  data.mirroredBulges.append(data.bulges[n - 1]);
}

bool CSectionMatching::GetMatrix(SectionData& a, const SectionData& b, bool& mirrored, double& angle) {
  if (a.count != b.count || std::fabs(a.area - b.area) > kAreaTolerance) return false;
  mirrored = false;
  angle = 0.0;
  if (IsVecMatching(a.vectors, a.bulges, a.distances, b.vectors, b.bulges, b.distances, angle)) return true;
  MakeMirrorData(a);
  if (!IsVecMatching(a.mirroredVectors, a.mirroredBulges, a.mirroredDistances, b.vectors, b.bulges,
                     b.distances, angle))
    return false;
  mirrored = true;
  return true;
}

bool CSectionMatching::GetMatrix(SectionData& a, const SectionData& b, OdGeMatrix3d& matrix) {
  if (a.count != b.count || std::fabs(a.area - b.area) > kAreaTolerance) return false;
  matrix.setToTranslation(OdGePoint3d::kOrigin - a.barycenter);
  double angle = 0.0;
  if (!IsVecMatching(a.vectors, a.bulges, a.distances, b.vectors, b.bulges, b.distances, angle)) {
    MakeMirrorData(a);
    if (!IsVecMatching(a.mirroredVectors, a.mirroredBulges, a.mirroredDistances, b.vectors, b.bulges,
                       b.distances, angle))
      return false;
    // A true reflection (x becomes -x), so that a polyline carried by the matrix keeps its +Z normal and
    // has its bulges negated, as every other mirrored outline of the library.
    OdGeMatrix3d mirroring;
    mirroring.setToMirroring(OdGePlane::kYZPlane);
    matrix.preMultBy(mirroring);
  }
  if (std::fabs(angle) > kNoTurn) {
    OdGeMatrix3d rotation;
    rotation.setToRotation(angle, OdGeVector3d::kZAxis, OdGePoint3d::kOrigin);
    matrix.preMultBy(rotation);
  }
  OdGeMatrix3d toTarget;
  toTarget.setToTranslation(b.barycenter - OdGePoint3d::kOrigin);
  matrix.preMultBy(toTarget);
  return true;
}

bool CSectionMatching::IsVecMatching(const OdArray<OdGeVector3d>& aVectors, const OdArray<double>& aBulges,
                                     const OdArray<double>& aDistances, const OdArray<OdGeVector3d>& bVectors,
                                     const OdArray<double>& bBulges, const OdArray<double>& bDistances,
                                     double& angle) {
  const int n = static_cast<int>(aVectors.size());
  if (n == 0 || bVectors.size() != aVectors.size()) return false;
  OdArray<double> shiftedDistances;
  OdArray<double> shiftedBulges;
  OdArray<OdGeVector3d> shiftedVectors;
  for (int start = 0; start < n; ++start) {
    GetPosArray(start, aDistances, shiftedDistances);
    if (!IsEqual(shiftedDistances, bDistances, kDistanceTolerance)) continue;
    GetPosArray(start, aBulges, shiftedBulges);
    if (!IsEqual(shiftedBulges, bBulges, kBulgeTolerance)) continue;
    GetPosArray(start, aVectors, shiftedVectors);
    const double turn = GetAngle(shiftedVectors[0], bVectors[0]);
    RotateVectArray(shiftedVectors, turn);
    if (!IsEqual(shiftedVectors, bVectors)) continue;
    angle = turn;
    return true;
  }
  return false;
}

void CSectionMatching::GetPosArray(int start, const OdArray<double>& source, OdArray<double>& out) {
  out = source;
  if (start > 0 && static_cast<unsigned>(start) < out.size())
    std::rotate(out.begin(), out.begin() + start, out.end());
}

void CSectionMatching::GetPosArray(int start, const OdArray<OdGeVector3d>& source,
                                   OdArray<OdGeVector3d>& out) {
  out = source;
  if (start > 0 && static_cast<unsigned>(start) < out.size())
    std::rotate(out.begin(), out.begin() + start, out.end());
}

bool CSectionMatching::IsEqual(const OdArray<double>& a, const OdArray<double>& b, double tol) {
  if (b.size() < a.size()) return false;
  for (unsigned i = 0; i < a.size(); ++i) {
    if (!(std::fabs(a[i] - b[i]) <= tol)) return false;
  }
  return true;
}

bool CSectionMatching::IsEqual(const OdArray<OdGeVector3d>& a, const OdArray<OdGeVector3d>& b) {
  // Vectors are compared component by component; the point value of the tolerance plays no part.
  const OdGeTol tol(kVectorTolerance, 5.0);
  if (b.size() < a.size()) return false;
  for (unsigned i = 0; i < a.size(); ++i) {
    if (!a[i].isEqualTo(b[i], tol)) return false;
  }
  return true;
}

void CSectionMatching::RotateVectArray(OdArray<OdGeVector3d>& vectors, double angle) {
  if (std::fabs(angle) < kNoTurn) return;
  for (OdGeVector3d& vector : vectors)
    vector.rotateBy(angle, OdGeVector3d::kZAxis);
}

double CSectionMatching::GetAngle(const OdGeVector3d& from, const OdGeVector3d& to) {
  const double cross = from.x * to.y - from.y * to.x;
  const double dot = from.x * to.x + from.y * to.y;
  double angle = std::atan2(cross, dot);
  if (angle < 0.0) angle += 2 * std::numbers::pi;
  return angle >= 2 * std::numbers::pi ? 0.0 : angle;
}
