/*
 * Computes the section of a solid by a plane and writes it as a mesh of flat faces. Intersect
 * turns each edge crossing into a hit and groups hits that share a point under one record. The
 * first CreateFace walks from hit to hit across neighbouring faces until a loop closes, and the
 * second sorts the loops into outer faces and holes by their nesting. Loops point at hits owned by
 * the records, so SectionPoints has to live until the coordinates have been copied into the
 * output.
 */
#include <ktgeo/solid/CSolidInFaceCal.h>

#include <cmath>

#include <ktgeo/core/calc/CGeoBaseCalculate.h>
#include <ktgeo/core/numeric/detail/PointGrid.h>
#include <ktgeo/mesh/CFaceLineData.h>
#include <ktgeo/mesh/Ent3dData.h>
#include <ktgeo/mesh/detail/FaceList.h>
#include <ktgeo/platform/base/CTiming.h>
#include <ktgeo/platform/base/Owned.h>
#include <ktgeo/platform/kit/OdGeLineSeg3d.h>
#include <ktgeo/platform/kit/OdGePlane.h>
#include <ktgeo/platform/kit/OdGeTol.h>
#include <ktgeo/solid/CEntDataIntersect.h>
#include <ktgeo/solid/detail/HitChain.h>
#include <ktgeo/solid/detail/HitPoints.h>

namespace {

constexpr char kUnit[] = "GeoBooleanOper\\SolidInFaceCal";
// Edges shorter than this are passed over when the plane is intersected.
constexpr double kShortEdge = 0.0001;
constexpr unsigned int kOuterFace = 0;
constexpr unsigned int kHoleFace = 1;

// The section points of one call. Each record's hits are freed here, under this unit, and only through
// their record: the flat hit list shares them.
struct SectionPoints {
  SectionPoints() = default;
  // A copy would hold the same record pointers, and both destructors would then delete them.
  SectionPoints(const SectionPoints&) = delete;
  SectionPoints& operator=(const SectionPoints&) = delete;
  ~SectionPoints() {
    for (LineFaceIntersectData* record : records) {
      // The hits go before their record, because the record's list is the way to reach them.
      for (LineFaceData* hit : record->hits)
        DeleteRegistered(hit, kUnit);
      record->hits.RemoveAll();
      DeleteRegistered(record, kUnit);
    }
  }
  KtArray<LineFaceIntersectData*> records{0, 8};
};

OdArray<OdGePoint3d> PointsOf(const KtArray<const LineFaceData*>& loop) {
  OdArray<OdGePoint3d> points;
  points.reserve(static_cast<OdArray<OdGePoint3d>::size_type>(loop.GetSize()));
  for (const LineFaceData* hit : loop)
    points.append(hit->point->point);
  return points;
}

// Whether loop `inner` lies inside loop `outer`: its first point that is not on `outer` decides; a loop
// wholly on the other counts as inside.
bool LoopIsInside(const OdArray<OdGePoint3d>& inner, const OdArray<OdGePoint3d>& outer) {
  for (const OdGePoint3d& point : inner) {
    const int where = CGeoBaseCalculate::GetPtOnLoopType(point, outer);
    if (where == CGeoBaseCalculate::kInLoop) return true;
    if (where == CGeoBaseCalculate::kOutLoop) return false;
  }
  return true;
}

}  // namespace

CSolidInFaceCal::~CSolidInFaceCal() = default;

bool CSolidInFaceCal::CalIntersect(const OdGePlane& plane, const Ent3dData& solid, const OdGeTol& tol,
                                   Ent3dData& out) {
  const CTiming timer("CSolidInFaceCal::CalIntersect", true, "CSolidInFaceCal", false);
  // The topology is built from these indices, so they are checked before SetData reads them.
  if (!ktgeo::detail::FaceIndicesNamePoints(solid.faceList, solid.points.length())) return false;
  CFaceLineData topology;
  topology.SetData(solid);
  return CalIntersect(plane, topology, tol, out);
}

bool CSolidInFaceCal::CalIntersect(const OdGePlane& plane, const CFaceLineData& solid, const OdGeTol& tol,
                                   Ent3dData& out) {
  SectionPoints points;
  HitList hits;
  Intersect(plane, solid, tol, points.records, hits);
  // Records count distinct points, not hits. A plane through the apex of a pyramid may meet four
  // edges there and still give one record, which bounds no area.
  if (points.records.GetSize() < 3) return false;
  return CreateFace(solid, hits, out);
}

void CSolidInFaceCal::Intersect(const OdGePlane& plane, const CFaceLineData& solid, const OdGeTol& tol,
                                KtArray<LineFaceIntersectData*>& points, HitList& hits) {
  // The same distance sizes the grid, merges crossings into one record and decides whether a
  // crossing sits at an edge's end.
  const double near = tol.equalPoint();
  ktgeo::detail::PointGrid3d grid(near);
  for (const EntLineData* edge : *solid.GetEntLinePtrs()) {
    const OdGePoint3d start = edge->segment.startPoint();
    const OdGePoint3d end = edge->segment.endPoint();
    if ((end - start).length() < kShortEdge) continue;
    // An edge lying in the plane is skipped too; its ends still enter the section through
    // neighbouring edges that meet the plane there.
    if (plane.isParallelTo(edge->segment, tol)) continue;
    OdGePoint3d crossing;
    if (!plane.intersectWith(edge->segment, crossing, tol)) continue;

    // The hit is created under kUnit, the unit that SectionPoints deletes it with; the two must
    // stay the same.
    LineFaceData* hit = ktgeo::detail::AddHitAtPoint(grid, points, crossing, near, &solid, edge, kUnit);
    const unsigned axis = CGeoBaseCalculate::GetXYZ(start, end);
    // One coordinate is compared instead of a distance. For an edge from z = 0 to z = 10 compared
    // on z, with a tolerance of 0.001, a crossing at z = 0.0005 counts as the start and one at z =
    // 5 matches neither end.
    if (std::fabs(start[axis] - crossing[axis]) < near) {
      hit->position = LineFaceData::kAtStart;
    } else if (std::fabs(end[axis] - crossing[axis]) < near) {
      hit->position = LineFaceData::kAtEnd;
    }
    hits.Add(hit);
  }
}

bool CSolidInFaceCal::CreateFace(const CFaceLineData& solid, const HitList& hits, Ent3dData& out) {
  if (hits.GetSize() < 3) return false;
  ktgeo::detail::HitPool pool(solid, hits);
  std::vector<Loop> loops;
  // Each pass takes at least one hit out of the pool, so the loop ends even when no walk closes.
  while (pool.Size() > 1) {
    // The start stays in the pool during the walk, so that the last step can find its way back to
    // it.
    const LineFaceData* start = pool.Last();
    const EntFaceData* face = ktgeo::detail::FirstFaceOf(solid, start->edge);
    const LineFaceData* current = pool.TakeNext(start->point, face);
    if (current == nullptr) {
      pool.Remove(pool.Last());
      continue;
    }
    Loop loop;
    loop.Add(start);
    bool closed = false;
    for (;;) {
      // Points are compared, not hits, because several edges can meet at the start point and the
      // walk may return on another of them. On a cube cut at mid-height the walk adds four hits,
      // and the fourth leads back here.
      if (current->point == start->point) {
        closed = true;
        break;
      }
      loop.Add(current);
      // Without exactly two faces at the edge there is no single face to go on to, as at the
      // border of an open mesh; the unfinished loop is dropped.
      if (current->edge->faces.size() != 2) break;
      face = ktgeo::detail::FaceAcross(solid, current->edge, face);
      if (face == nullptr) break;
      current = pool.TakeNext(current->point, face);
      if (current == nullptr) break;
    }
    pool.Remove(start);
    if (closed && loop.GetSize() > 2) loops.push_back(loop);
  }
  // `out` has not been touched yet, so a failed section leaves it as it was.
  if (loops.empty()) return false;
  CreateFace(loops, out);
  return true;
}

void CSolidInFaceCal::CreateFace(const std::vector<Loop>& loops, Ent3dData& out) {
  const int count = static_cast<int>(loops.size());
  std::vector<OdArray<OdGePoint3d>> outlines;
  outlines.reserve(loops.size());
  for (const Loop& loop : loops)
    outlines.push_back(PointsOf(loop));

  // A loop nested in an even number of others is an outer face, in an odd number a hole; a hole belongs
  // to the innermost loop around it, which is nested once less.
  std::vector<std::vector<int>> containers(loops.size());
  // Every ordered pair is tested, since containment runs one way. With loops A, B, C and D nested
  // in that order, the container counts are 0, 1, 2 and 3: A and C become outer faces, B and D
  // holes.
  for (int i = 0; i < count; ++i) {
    for (int j = 0; j < count; ++j) {
      if (i != j && LoopIsInside(outlines[i], outlines[j])) containers[i].push_back(j);
    }
  }
  std::vector<int> parent(loops.size(), -1);
  for (int i = 0; i < count; ++i) {
    if (containers[i].size() % 2 == 0) continue;
    for (int j : containers[i]) {
      // In that example D has three containers, and the one with two of its own is C, its parent.
      if (containers[j].size() + 1 == containers[i].size()) {
        parent[i] = j;
        break;
      }
    }
  }

  // Old content goes before the first face is added, because the indices written later continue
  // from the number of points in `out`.
  out.Release();
  if (count == 1) {
    // A section of a single loop has always been written with a negative count; readers rely on it.
    AddOneFace(kHoleFace, loops[0], out);
  } else {
    for (int i = 0; i < count; ++i) {
      if (containers[i].size() % 2 != 0) continue;
      AddOneFace(kOuterFace, loops[i], out);
      for (int h = 0; h < count; ++h) {
        // Holes follow their outer face directly, so the order of the list keeps them together.
        if (parent[h] == i) AddOneFace(kHoleFace, loops[h], out);
      }
    }
  }
  out.RemoveInvalidData();
}

void CSolidInFaceCal::AddOneFace(unsigned int kind, const Loop& loop, Ent3dData& out) {
  const int size = loop.GetSize();
  if (size < 3) return;
  // The count is followed by that many indices. An outer face of four points and its hole of three
  // give 4, 0, 1, 2, 3, -3, 4, 5, 6.
  out.faceList.Add(kind == kHoleFace ? -static_cast<long>(size) : static_cast<long>(size));
  for (const LineFaceData* hit : loop) {
    bool visible = false;
    // The point is flagged visible as soon as one of the solid's edges crossing there is visible.
    for (const LineFaceData* other : hit->point->hits)
      visible = visible || other->edge->visible;
    out.faceList.Add(static_cast<long>(out.points.size()));
    out.points.append(hit->point->point);
    out.pointFlags.Add(visible);
    out.edgeFlags.Add(1);
  }
}
