#include <ktgeo/boolean/detail/ClipPolygonTrans.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include <ktgeo/clipper/detail/CoincidentTol.h>
#include <ktgeo/clipper/detail/PolygonSetOwner.h>
#include <ktgeo/core/calc/CClockWiseJudge.h>
#include <ktgeo/core/calc/CGeoBaseCalculate.h>
#include <ktgeo/core/numeric/detail/BoxIndex.h>
#include <ktgeo/platform/base/KtCast.h>
#include <ktgeo/polyline/CUniteLine.h>

namespace ktgeo::detail {

namespace {

constexpr int kMinLoopPoints = 3;

// One loop read back from the clip result.
struct ClipLoop {
  OdArray<OdGePoint3d> points;
  bool hole = false;
  // For a hole: the outer loop it belongs to, -1 while none is known.
  int parent = -1;
};

Box2d LoopBox(const OdArray<OdGePoint3d>& points) {
  Box2d box;
  box.min = {points[0].x, points[0].y};
  box.max = box.min;
  for (const OdGePoint3d& p : points) {
    box.min[0] = std::fmin(box.min[0], p.x);
    box.min[1] = std::fmin(box.min[1], p.y);
    box.max[0] = std::fmax(box.max[0], p.x);
    box.max[1] = std::fmax(box.max[1], p.y);
  }
  return box;
}

// Inside (2), outside (1) or undecided (0) of `outer`, judged by the hole's points in order: the first
// point that is not on the outline decides. A hole that lies wholly on the outline is held.
CGeoBaseCalculate::PtOnLoopType HoleInLoop(const OdArray<OdGePoint3d>& hole,
                                           const OdArray<OdGePoint3d>& outer) {
  for (const OdGePoint3d& point : hole) {
    const CGeoBaseCalculate::PtOnLoopType where =
        CGeoBaseCalculate::GetPtOnLoopType(point, outer, OdGeVector3d::kZAxis);
    if (where != CGeoBaseCalculate::kOnLoop) return where;
  }
  return CGeoBaseCalculate::kInLoop;
}

// Each hole goes to the smallest outer that holds it. Boxes pick the candidates: an outer whose box does
// not hold the hole's box cannot hold the hole.
void AssignHoles(std::vector<ClipLoop>& loops, const std::vector<int>& outers,
                 const std::vector<int>& holes) {
  std::vector<Box2d> outerBoxes;
  std::vector<double> outerAreas;
  outerBoxes.reserve(outers.size());
  for (int outer : outers) {
    outerBoxes.push_back(LoopBox(loops[outer].points).Grown(0.1));
    outerAreas.push_back(std::fabs(CClockWiseJudge::AreaOfPolygon(loops[outer].points)));
  }
  const BoxIndex<2> index(outerBoxes);
  std::vector<int> candidates;
  for (int hole : holes) {
    const Box2d holeBox = LoopBox(loops[hole].points);
    candidates.clear();
    index.Query(holeBox, candidates);
    int best = -1;
    for (int candidate : candidates) {
      if (best >= 0 && !(outerAreas[candidate] < outerAreas[best])) continue;
      if (HoleInLoop(loops[hole].points, loops[outers[candidate]].points) == CGeoBaseCalculate::kInLoop) {
        best = candidate;
      }
    }
    if (best >= 0) loops[hole].parent = outers[best];
  }
}

void WriteLoop(const ClipLoop& loop, Ent3dData& mesh) {
  const int count = KtCast::ToInt(loop.points.length());
  mesh.faceList.Add(loop.hole ? -count : count);
  for (const OdGePoint3d& point : loop.points) {
    mesh.faceList.Add(static_cast<long>(mesh.points.length()));
    mesh.points.append(point);
    mesh.pointFlags.Add(true);
    mesh.edgeFlags.Add(1);
  }
}

}  // namespace

bool TransFaceToClipContour(const EntFaceData& face, beam_Contour& contour) {
  const int count = KtCast::ToInt(face.points.length());
  if (count < kMinLoopPoints) return false;
  beam_Point2d* vertices = AllocateBeamArray<beam_Point2d>(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i)
    vertices[i] = {face.points[static_cast<unsigned>(i)].x, face.points[static_cast<unsigned>(i)].y};
  contour.vertexCount = count;
  contour.vertices = vertices;
  return true;
}

void AppendContours(beam_PolygonSet& polygon, beam_PolygonSet& added) {
  if (added.contourCount <= 0) return;
  const std::size_t total =
      static_cast<std::size_t>(polygon.contourCount) + static_cast<std::size_t>(added.contourCount);
  int* holeFlags = AllocateBeamArray<int>(total);
  beam_Contour* contours = nullptr;
  try {
    contours = AllocateBeamArray<beam_Contour>(total);
  } catch (...) {
    std::free(holeFlags);
    throw;
  }
  // The vertex arrays change owner, not place.
  int at = 0;
  for (const beam_PolygonSet* from : {&polygon, &added}) {
    for (int c = 0; c < from->contourCount; ++c, ++at) {
      contours[at] = from->contours[c];
      holeFlags[at] = from->holeFlags[c];
    }
  }
  std::free(polygon.holeFlags);
  std::free(polygon.contours);
  std::free(added.holeFlags);
  std::free(added.contours);
  beam_InitPolygon(&added);
  polygon.contourCount = at;
  polygon.holeFlags = holeFlags;
  polygon.contours = contours;
}

void TransFacesToClipPolygon(const KtArray<EntFaceData*>& faces, beam_PolygonSet& polygon) {
  int made = 0;
  for (const EntFaceData* face : faces) {
    if (face != nullptr && face->points.length() >= static_cast<unsigned>(kMinLoopPoints)) ++made;
  }
  if (made == 0) return;

  // The new contours are gathered in a set of their own, which frees them should memory run out.
  PolygonSetOwner added;
  beam_PolygonSet& set = added.Set();
  set.holeFlags = AllocateBeamArray<int>(static_cast<std::size_t>(made));
  set.contours = AllocateBeamArray<beam_Contour>(static_cast<std::size_t>(made));
  for (const EntFaceData* face : faces) {
    if (face == nullptr) continue;
    beam_Contour contour{0, nullptr};
    if (!TransFaceToClipContour(*face, contour)) continue;
    set.contours[set.contourCount] = contour;
    set.holeFlags[set.contourCount] = face->parent != nullptr ? 1 : 0;
    ++set.contourCount;
  }
  AppendContours(polygon, set);
}

void TransClipPolygonToEnt3d(const beam_PolygonSet& polygon, Ent3dData& mesh) {
  mesh.Release();
  std::vector<ClipLoop> loops;
  std::vector<int> outers;
  std::vector<int> holes;
  for (int c = 0; c < polygon.contourCount; ++c) {
    const beam_Contour& contour = polygon.contours[c];
    if (contour.vertexCount < kMinLoopPoints || contour.vertices == nullptr) continue;
    ClipLoop loop;
    loop.points.reserve(static_cast<unsigned>(contour.vertexCount));
    for (int i = 0; i < contour.vertexCount; ++i)
      loop.points.append(OdGePoint3d(contour.vertices[i].x, contour.vertices[i].y, 0.0));
    CUniteLine::UniteLoopLine2d(loop.points, beam_CoincidentTol);
    if (loop.points.length() < static_cast<unsigned>(kMinLoopPoints)) continue;
    loop.hole = polygon.holeFlags != nullptr && polygon.holeFlags[c] != 0;
    (loop.hole ? holes : outers).push_back(static_cast<int>(loops.size()));
    loops.push_back(std::move(loop));
  }
  if (outers.empty()) return;

  // A single outer takes every hole; with several, a hole goes to the smallest outer that holds it, so
  // that a ring inside the hole of another ring keeps its own hole.
  if (!holes.empty() && outers.size() >= 2) AssignHoles(loops, outers, holes);

  // Each outer is followed by its holes in the order in which the clip gave them; holes that no outer
  // holds come last, after the last outer's own.
  std::vector<std::vector<int>> holesOf(loops.size());
  for (int hole : holes) {
    if (loops[hole].parent >= 0) holesOf[static_cast<std::size_t>(loops[hole].parent)].push_back(hole);
  }
  for (int hole : holes) {
    if (loops[hole].parent < 0) holesOf[static_cast<std::size_t>(outers.back())].push_back(hole);
  }
  for (int outer : outers) {
    WriteLoop(loops[outer], mesh);
    for (int hole : holesOf[static_cast<std::size_t>(outer)])
      WriteLoop(loops[hole], mesh);
  }
  mesh.RemoveInvalidData();
}

}  // namespace ktgeo::detail
