/*
 * Fills, copies, measures and reads back a face kept as a clipper polygon set plus a box. The
 * overloads that take points, a tool or a polyline all end in AddContour, while copying and
 * attaching swap in a whole polygon. Every deletion of a held polygon goes through Replace, which
 * does not touch the extents, so each caller brings them up to date itself. The read-back works on
 * copies of the contours and leaves the face unchanged.
 */
#include <ktgeo/boolean/CSimFacePoly.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include <ktgeo/boolean/CSimFacePolyBooleanOpr.h>
#include <ktgeo/boolean/detail/SimFacePolyUnit.h>
#include <ktgeo/clipper/detail/CoincidentTol.h>
#include <ktgeo/core/calc/CClockWiseJudge.h>
#include <ktgeo/core/calc/CGeoBaseCalculate.h>
#include <ktgeo/mesh/CPolylineDivideTool.h>
#include <ktgeo/platform/base/Owned.h>
#include <ktgeo/polyline/CUniteLine.h>

using ktgeo::detail::kSimFacePolyUnit;

namespace {

// A total below this is no area at all.
constexpr double kNoArea = 0.0001;
// Faces whose boxes lie farther apart than this cannot meet.
constexpr double kApartTol = 0.1;

// The box keeps the z of the points although the contour drops it, so a face filled from points at
// z 5 has extents at z 5, while Attach would give it extents at z 0.
OdGeExtents3d BoxOf(const OdArray<OdGePoint3d>& points) {
  OdGeExtents3d box;
  for (const OdGePoint3d& point : points)
    box.addPoint(point);
  return box;
}

OdArray<OdGePoint3d> PlanPoints(const beam_Contour& contour) {
  OdArray<OdGePoint3d> points;
  for (int i = 0; i < contour.vertexCount; ++i)
    points.append(OdGePoint3d(contour.vertices[i].x, contour.vertices[i].y, 0.0));
  return points;
}

using OwnedTool = Owned<CPolylineDivideTool>;

// The area is stored beside the loop so that sorting does not compute it again at each comparison.
struct OuterLoop {
  OwnedTool tool;
  double area;
};

// One group of the read-back: an outer loop and the holes given to it, still owned here.
struct LoopGroup {
  OwnedTool outer;
  std::vector<OwnedTool> holes;
};

}  // namespace

CSimFacePoly::CSimFacePoly() = default;

// The member initializer has already set the polygon to null, so the Replace inside SetData finds
// nothing to delete.
CSimFacePoly::CSimFacePoly(const CSimFacePoly& other) {
  SetData(other);
}

CSimFacePoly& CSimFacePoly::operator=(const CSimFacePoly& other) {
  if (this != &other) SetData(other);
  return *this;
}

CSimFacePoly::~CSimFacePoly() {
  Replace(nullptr);
}

bool CSimFacePoly::SetData(const OdArray<OdGePoint3d>& points, int hole, int add) {
  AddContour(points, BoxOf(points), hole, add);
  return true;
}

bool CSimFacePoly::SetData(const CPolylineDivideTool& points, int hole, int add) {
  OdArray<OdGePoint3d> chain;
  points.GetPoints(chain);
  AddContour(chain, points.getGeomExtents(), hole, add);
  return true;
}

bool CSimFacePoly::SetData(const KtDbPLine& polyline, int hole, int add) {
  CPolylineDivideTool divided;
  if (!divided.SetData(polyline)) return false;
  return SetData(divided, hole, add);
}

bool CSimFacePoly::SetData(const CSimFacePoly& other) {
  if (this == &other) return true;
  // The copy is complete before Replace deletes the old polygon, so a failed allocation leaves
  // this face intact. Copying a face without a polygon still creates an empty one here, so
  // GetPolylineOpr is not null afterwards.
  Owned<CPolyBooleanPolyline> copy = other.m_polygon
                                         ? MakeOwned<CPolyBooleanPolyline>(kSimFacePolyUnit, *other.m_polygon)
                                         : MakeOwned<CPolyBooleanPolyline>(kSimFacePolyUnit);
  Replace(copy.release());
  m_extents = other.m_extents;
  return true;
}

void CSimFacePoly::AddContour(const OdArray<OdGePoint3d>& points, const OdGeExtents3d& box, int hole,
                              int add) {
  std::vector<beam_Point2d> vertices;
  vertices.reserve(points.length());
  for (const OdGePoint3d& point : points)
    vertices.push_back({point.x, point.y});
  // The contour only points into the vector, which therefore has to stay alive and unresized until
  // the append below is done.
  const beam_Contour contour{static_cast<int>(vertices.size()), vertices.data()};

  // The contour goes into the polygon that the face will hold before anything of the face changes, so that
  // running out of memory leaves the face as it was.
  if (add == 0 || m_polygon == nullptr) {
    Owned<CPolyBooleanPolyline> fresh = MakeOwned<CPolyBooleanPolyline>(kSimFacePolyUnit);
    beam_AppendContour(&fresh->polygon, &contour, hole);
    Replace(fresh.release());
  } else {
    beam_AppendContour(&m_polygon->polygon, &contour, hole);
  }
  // Only `add` decides here, not whether a polygon was held: appending after Detach joins the box
  // to the extents that Detach left.
  if (add == 0) {
    m_extents = box;
  } else {
    m_extents.addExt(box);
  }
}

// The test against the new pointer keeps a polygon that is handed in again from being deleted
// while the face still holds it.
void CSimFacePoly::Replace(CPolyBooleanPolyline* polygon) {
  CPolyBooleanPolyline* old = std::exchange(m_polygon, polygon);
  if (old != nullptr && old != polygon) DeleteRegistered(old, kSimFacePolyUnit);
}

// The box is computed even when the pointer is the one already held, so attaching it again
// refreshes the extents after its contours were changed from outside.
void CSimFacePoly::Attach(CPolyBooleanPolyline* polygon) {
  Replace(polygon);
  m_extents.setEmpty();
  if (m_polygon == nullptr) return;
  const beam_PolygonSet& set = m_polygon->polygon;
  for (int i = 0; i < set.contourCount; ++i) {
    const beam_Contour& contour = set.contours[i];
    for (int k = 0; k < contour.vertexCount; ++k)
      m_extents.addPoint(OdGePoint3d(contour.vertices[k].x, contour.vertices[k].y, 0.0));
  }
}

// Without this, the destructor or the next Replace would delete a polygon that now has another
// owner.
void CSimFacePoly::Detach() {
  m_polygon = nullptr;
}

void CSimFacePoly::ClearInfo() {
  Replace(nullptr);
  m_extents.setEmpty();
}

CPolyBooleanPolyline* CSimFacePoly::GetPolylineOpr() const {
  return m_polygon;
}

const OdGeExtents3d& CSimFacePoly::GetExtents() const {
  return m_extents;
}

// Holes count too: a square with one hole gives 2.
int CSimFacePoly::GetAreaCount() const {
  return m_polygon ? m_polygon->polygon.contourCount : 0;
}

double CSimFacePoly::GetArea() const {
  if (m_polygon == nullptr) return 0.0;
  const beam_PolygonSet& set = m_polygon->polygon;
  double total = 0.0;
  for (int i = 0; i < set.contourCount; ++i) {
    OdArray<OdGePoint2d> points;
    for (int k = 0; k < set.contours[i].vertexCount; ++k)
      points.append(OdGePoint2d(set.contours[i].vertices[k].x, set.contours[i].vertices[k].y));
    // The sign that comes from the winding is dropped, so the hole flag alone decides: a 10 by 10
    // outer loop with a 4 by 4 hole gives 100 - 16 = 84.
    const double area = std::fabs(CClockWiseJudge::AreaOfPolygon(points));
    total += set.holeFlags[i] != 0 ? -area : area;
  }
  // Negative totals end here as well: an outer loop of 9 with a hole of 16 gives -7 and so 0.0.
  return total < kNoArea ? 0.0 : total;
}

// Only boxes are compared, so true means that the faces may meet, not that they do.
bool CSimFacePoly::CheckInterExtens(const CSimFacePoly& other) const {
  return !CGeoBaseCalculate::IsOutExtents3d(m_extents, other.m_extents, kApartTol);
}

void CSimFacePoly::GetPolylineDivideInfo(KtArray<KtArray<CPolylineDivideTool*>*>& result) const {
  if (m_polygon == nullptr) return;
  const beam_PolygonSet& set = m_polygon->polygon;

  std::vector<OuterLoop> outers;
  std::vector<OwnedTool> holes;
  for (int i = 0; i < set.contourCount; ++i) {
    OdArray<OdGePoint3d> points = PlanPoints(set.contours[i]);
    CUniteLine::UniteLoopLine2d(points, beam_CoincidentTol);
    // Fewer than three points enclose nothing. The test has to follow the cleaning, which can
    // shorten a loop.
    if (points.length() <= 2) continue;
    OwnedTool tool = MakeOwned<CPolylineDivideTool>(kSimFacePolyUnit);
    tool->SetData(points, true);
    if (set.holeFlags[i] != 0) {
      holes.push_back(std::move(tool));
    } else {
      const double area = std::fabs(CClockWiseJudge::AreaOfPolygon(points));
      outers.push_back({std::move(tool), area});
    }
  }
  std::stable_sort(outers.begin(), outers.end(),
                   [](const OuterLoop& a, const OuterLoop& b) { return a.area < b.area; });

  // The outer loops come smallest first, so each hole goes to the smallest loop that holds its first point.
  std::vector<LoopGroup> groups;
  groups.reserve(outers.size());
  for (OuterLoop& outer : outers) {
    LoopGroup group{std::move(outer.tool), {}};
    // Running backwards keeps the erase simple, since only holes already looked at move down. A
    // hole taken here is gone for the larger loops that follow: inside nested loops of area 16 and
    // 100 it goes to the one of 16.
    for (std::size_t k = holes.size(); k-- > 0;) {
      if (!group.outer->PtIsIn(holes[k]->GetPoint(0))) continue;
      group.holes.push_back(std::move(holes[k]));
      holes.erase(holes.begin() + static_cast<std::ptrdiff_t>(k));
    }
    groups.push_back(std::move(group));
  }

  // Room is made first, so that handing the groups over cannot fail halfway.
  std::vector<Owned<KtArray<CPolylineDivideTool*>>> arrays;
  arrays.reserve(groups.size());
  for (LoopGroup& group : groups) {
    arrays.push_back(MakeOwned<KtArray<CPolylineDivideTool*>>(kSimFacePolyUnit, 0, 8));
    // One place more than the holes, for the outer loop.
    arrays.back()->SetCapacity(static_cast<int>(group.holes.size()) + 1);
  }
  result.SetCapacity(result.GetSize() + static_cast<int>(groups.size()));
  for (std::size_t g = 0; g < groups.size(); ++g) {
    KtArray<CPolylineDivideTool*>& array = *arrays[g];
    // The outer loop goes in first because its position is all that tells it from the holes.
    // Ownership is given up before Add stores the pointer, so an Add that had to grow and failed
    // would leak the loop.
    array.Add(groups[g].outer.release());
    for (OwnedTool& hole : groups[g].holes)
      array.Add(hole.release());
    result.Add(arrays[g].release());
  }
}
