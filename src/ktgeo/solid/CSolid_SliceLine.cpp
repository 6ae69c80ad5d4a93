#include <ktgeo/solid/CSolid_SliceLine.h>

#include <algorithm>
#include <vector>

#include <ktgeo/core/calc/CGeoBaseCalculate.h>
#include <ktgeo/platform/kit/OdGeTol.h>
#include <ktgeo/solid/CPointInEnt3dCal.h>

namespace {

constexpr OdGeTol kCrossingTol(1e-10, 0.015);
constexpr double kNearDistance = 1.0;

struct Crossing {
  double parameter;
  OdGePoint3d point;
};

// Whether `point`, lying in the plane of the outer face `face`, falls into one of its openings.
bool InHole(const CFaceLineData& solid, const EntFaceData& face, const OdGePoint3d& point) {
  for (const EntFaceData* hole : *solid.GetEntFacePtrs())
    if (hole->parent == &face &&
        CGeoBaseCalculate::GetPtOnLoopType(point, hole->points) == CGeoBaseCalculate::kInLoop)
      return true;
  return false;
}

// The points where the segment meets the surface, in order along the segment. A hole face is an opening
// in its outer face, not a surface of its own.
std::vector<Crossing> Crossings(const CFaceLineData& solid, const CKtLineArc3d& segment) {
  std::vector<Crossing> crossings;
  for (const EntFaceData* face : *solid.GetEntFacePtrs()) {
    if (face->parent != nullptr) continue;
    int count = 0;
    OdGePoint3d points[2];
    segment.IntersectWith(face->plane, kCrossingTol, count, points[0], points[1]);
    for (int k = 0; k < count; ++k) {
      if (CGeoBaseCalculate::GetPtOnLoopType(points[k], face->points) == CGeoBaseCalculate::kOutLoop)
        continue;
      if (InHole(solid, *face, points[k])) continue;
      double parameter = 0.0;
      if (!segment.GetParamAtPoint(points[k], parameter)) continue;
      crossings.push_back({parameter, points[k]});
    }
  }
  std::stable_sort(crossings.begin(), crossings.end(),
                   [](const Crossing& a, const Crossing& b) { return a.parameter < b.parameter; });
  return crossings;
}

// A piece lies wholly on one side of the surface, so its midpoint tells which; the surface itself counts
// as inside.
void AppendPiece(const CFaceLineData& solid, const CKtLineArc3d& piece, KtArray<CKtLineArc3d>& outside,
                 KtArray<CKtLineArc3d>& inside) {
  OdGePoint3d middle = piece.GetStartPt();
  piece.GetPointAtParam(0.5, middle);
  const auto where = CPointInEnt3dCal::JudgePtInEnt3d(solid, middle);
  const bool isInside = where == CPointInEnt3dCal::kInside || where == CPointInEnt3dCal::kOnSurface;
  (isInside ? inside : outside).Add(piece);
}

void AppendBetween(const CFaceLineData& solid, const CKtLineArc3d& segment, const OdGePoint3d& from,
                   const OdGePoint3d& to, KtArray<CKtLineArc3d>& outside, KtArray<CKtLineArc3d>& inside) {
  CKtLineArc3d piece(segment);
  if (!piece.ResignInTrack(from, to)) return;
  AppendPiece(solid, piece, outside, inside);
}

}  // namespace

bool CSolid_SliceLine::DoSolid_SliceLine(const CFaceLineData& solid, const CKtLineArc3d& segment,
                                         KtArray<CKtLineArc3d>& outside, KtArray<CKtLineArc3d>& inside) {
  const std::vector<Crossing> crossings = Crossings(solid, segment);
  if (crossings.empty()) {
    AppendPiece(solid, segment, outside, inside);
    return true;
  }
  OdGePoint3d current = segment.GetStartPt();
  for (const Crossing& crossing : crossings) {
    // Crossings this close give no piece: a shared edge is met once from each face, a thin wall twice.
    if (crossing.point.distanceTo(current) < kNearDistance) continue;
    AppendBetween(solid, segment, current, crossing.point, outside, inside);
    current = crossing.point;
  }
  if (segment.GetEndPt().distanceTo(current) >= kNearDistance)
    AppendBetween(solid, segment, current, segment.GetEndPt(), outside, inside);
  return true;
}

bool CSolid_SliceLine::DoSolid_SliceLine_Out(const CFaceLineData& solid, const CKtLineArc3d& segment,
                                             KtArray<CKtLineArc3d>& outside) {
  KtArray<CKtLineArc3d> inside;
  return DoSolid_SliceLine(solid, segment, outside, inside);
}
