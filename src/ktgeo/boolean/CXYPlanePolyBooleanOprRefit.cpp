#include <cmath>
#include <limits>
#include <numbers>
#include <utility>
#include <vector>

#include <ktgeo/boolean/CXYPlanePolyBooleanOpr.h>
#include <ktgeo/boolean/detail/XYBooleanRecords.h>
#include <ktgeo/core/calc/CGeoBaseCalculate.h>
#include <ktgeo/platform/base/KtCast.h>
#include <ktgeo/platform/kit/OdGeCircArc3d.h>
#include <ktgeo/platform/kit/OdGePoint2d.h>

using ktgeo::detail::ArcWork;
using ktgeo::detail::BooleanArcData;
using ktgeo::detail::kXYBooleanUnit;

namespace {

constexpr int kMinLoopPoints = 3;

// A loop point with the arc record (and the sub-arc of it) whose mid point it is, if any.
struct LoopPoint {
  OdGePoint3d point;
  const BooleanArcData* owner = nullptr;
  int subArc = -1;
  // Put back or moved by the re-fit: it stands for an arc's end now.
  bool restored = false;
};

struct PlanBox {
  double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
};

PlanBox BoxOfPoints(const OdArray<OdGePoint3d>& points) {
  PlanBox box{points[0].x, points[0].y, points[0].x, points[0].y};
  for (const OdGePoint3d& p : points) {
    box.minX = std::fmin(box.minX, p.x);
    box.minY = std::fmin(box.minY, p.y);
    box.maxX = std::fmax(box.maxX, p.x);
    box.maxY = std::fmax(box.maxY, p.y);
  }
  return box;
}

// True when `point` lies within `tol` of the straight segment from `from` to `to`, in plan.
bool IsOnSegment(const OdGePoint3d& point, const OdGePoint3d& from, const OdGePoint3d& to, double tol) {
  const double dx = to.x - from.x;
  const double dy = to.y - from.y;
  const double lengthSquared = dx * dx + dy * dy;
  double t = 0.0;
  if (lengthSquared > 0.0) t = ((point.x - from.x) * dx + (point.y - from.y) * dy) / lengthSquared;
  t = std::fmin(1.0, std::fmax(0.0, t));
  return std::hypot(from.x + t * dx - point.x, from.y + t * dy - point.y) <= tol;
}

// Makes each mid point stand between the two ends of its sub-arc, so that every run is fitted through
// points of its own arc:
// - a neighbour within the arc point tolerance of the end it stands for becomes that end: a point that the
//   clip made where two chains meet near an arc point lies off the arc, and arc points merge within that
//   tolerance anyway; where one point stands for the ends of two arcs, both ends follow one another;
// - an end that is missing but lies on the straight line from the mid point to its neighbour was dropped
//   by the clean-up of collinear points, and is put back there;
// - a point that has no such ends around it is a corner of another shape that happens to lie on a mid
//   point, and loses its owner.
class ArcRunAligner {
 public:
  ArcRunAligner(const std::vector<LoopPoint>& loop, double tol) : m_loop(loop), m_tol(tol) {}

  std::vector<LoopPoint> Align() {
    m_out.reserve(m_loop.size() + 4);
    for (std::size_t i = 0; i < m_loop.size(); ++i) {
      if (m_loop[i].owner == nullptr) {
        PlaceCorner(m_loop[i]);
      } else {
        PlaceMidPoint(i);
      }
    }
    CloseAcrossStart();
    return std::move(m_out);
  }

 private:
  bool Same(const OdGePoint3d& a, const OdGePoint3d& b) const {
    return CGeoBaseCalculate::IsEqualPoint2d(a, b, m_tol);
  }

  // Makes `target` stand for `end`; when it stands for another end already, `end` is appended after the
  // last point placed.
  void StandFor(LoopPoint& target, const OdGePoint3d& end) {
    if (!target.restored) {
      target.point = end;
      target.restored = true;
    } else if (!CGeoBaseCalculate::IsEqualPoint2d(target.point, end, 0.0)) {
      m_out.push_back({end, nullptr, -1, true});
    }
  }

  void PlaceCorner(const LoopPoint& corner) {
    m_out.push_back(corner);
    if (m_pending != nullptr) StandFor(m_out.back(), *m_pending);
    m_pending = nullptr;
  }

  void PlaceMidPoint(std::size_t i) {
    const std::size_t n = m_loop.size();
    LoopPoint current = m_loop[i];
    const LoopPoint prev = m_out.empty() ? m_loop[n - 1] : m_out.back();
    const LoopPoint& next = m_loop[(i + 1) % n];
    const OdGePoint3d& m = current.point;
    const auto [before, after] = EndsInLoopOrder(current, prev, next);
    const bool beforeStands = prev.owner == nullptr && Same(prev.point, *before);
    const bool afterStands = next.owner == nullptr && Same(next.point, *after);
    if ((!beforeStands && !IsOnSegment(*before, prev.point, m, m_tol)) ||
        (!afterStands && !IsOnSegment(*after, m, next.point, m_tol))) {
      current.owner = nullptr;
      current.subArc = -1;
      m_out.push_back(current);
      return;
    }
    if (!beforeStands) {
      m_out.push_back({*before, nullptr, -1, true});
    } else if (m_out.empty()) {
      m_closingEnd = before;
    } else {
      StandFor(m_out.back(), *before);
    }
    m_out.push_back(current);
    if (!afterStands) {
      m_out.push_back({*after, nullptr, -1, true});
    } else if (i + 1 == n) {
      m_openingEnd = after;
    } else {
      m_pending = after;
    }
  }

  // The ends of the sub-arc of `current` before and after it in the loop's direction, read from the
  // neighbours that already stand for one, else from the side of the previous stretch that an end lies on.
  std::pair<const OdGePoint3d*, const OdGePoint3d*> EndsInLoopOrder(const LoopPoint& current,
                                                                    const LoopPoint& prev,
                                                                    const LoopPoint& next) const {
    const OdGePoint3d& e0 = current.owner->arcPoints[static_cast<unsigned>(current.subArc)];
    const OdGePoint3d& e1 = current.owner->arcPoints[static_cast<unsigned>(current.subArc + 1)];
    const OdGePoint3d* before = nullptr;
    if (Same(prev.point, e0) || Same(prev.point, e1)) {
      before = Same(prev.point, e0) ? &e0 : &e1;
    } else if (Same(next.point, e0) || Same(next.point, e1)) {
      before = Same(next.point, e0) ? &e1 : &e0;
    } else {
      before = IsOnSegment(e0, prev.point, current.point, m_tol) ? &e0 : &e1;
    }
    return {before, before == &e0 ? &e1 : &e0};
  }

  // Across the start of the loop: the first point may stand for the end after the last mid point, and the
  // last point for the end before the first mid point. An end put back twice where the loop closes stands
  // once.
  void CloseAcrossStart() {
    if (m_openingEnd != nullptr && !m_out.empty() && m_out.front().owner == nullptr)
      StandFor(m_out.front(), *m_openingEnd);
    if (m_closingEnd != nullptr && !m_out.empty() && m_out.back().owner == nullptr)
      StandFor(m_out.back(), *m_closingEnd);
    while (m_out.size() > 1 &&
           CGeoBaseCalculate::IsEqualPoint2d(m_out.front().point, m_out.back().point, 0.0))
      m_out.pop_back();
  }

  const std::vector<LoopPoint>& m_loop;
  double m_tol;
  std::vector<LoopPoint> m_out;
  const OdGePoint3d* m_pending = nullptr;     // the end that the next point stands for
  const OdGePoint3d* m_closingEnd = nullptr;  // the end that the last point stands for
  const OdGePoint3d* m_openingEnd = nullptr;  // the end that the first point stands for
};

double AngleAbout(const OdGePoint3d& center, const OdGePoint3d& point) {
  const double angle = std::atan2(point.y - center.y, point.x - center.x);
  return angle < 0.0 ? angle + 2.0 * std::numbers::pi : angle;
}

// The bulge of the arc from `from` through `through` to `to`. The kit's three-point arc gives the centre
// and the sense (it raises its error for points on one line); the sweep comes from the exact angles of the
// ends, since an end just below the +X axis must not be read as lying on it.
double BulgeThrough(const OdGePoint3d& from, const OdGePoint3d& through, const OdGePoint3d& to) {
  const OdGeCircArc3d arc(OdGePoint3d(from.x, from.y, 0.0), OdGePoint3d(through.x, through.y, 0.0),
                          OdGePoint3d(to.x, to.y, 0.0));
  const OdGePoint3d center = arc.center();
  return CGeoBaseCalculate::GetBulge(AngleAbout(center, from), AngleAbout(center, to), arc.normal().z < 0.0);
}

// Removes every mid point whose neighbour two places back is a mid point of the same arc, together with the
// point between them: a run start, mid, corner, mid, ..., end of one arc shrinks to start, first mid, end.
void CollapseRuns(std::vector<LoopPoint>& loop) {
  std::size_t i = 2;
  while (i < loop.size()) {
    if (loop[i].owner != nullptr && loop[i].owner == loop[i - 2].owner) {
      loop.erase(loop.begin() + static_cast<std::ptrdiff_t>(i - 1),
                 loop.begin() + static_cast<std::ptrdiff_t>(i + 1));
      i -= 1;
      if (i < 2) i = 2;
    } else {
      ++i;
    }
  }
}

void AddVertex(KtDbPLine& polyline, const OdGePoint3d& point, double bulge) {
  polyline.addVertexAt(polyline.numVerts(), OdGePoint2d(point.x, point.y), bulge);
}

// One whole circle: two vertices on it, each with the arc through the next mid point. False, the polyline
// left empty, when the loop is too short or its points lie on one line.
bool SetWholeCircle(const std::vector<LoopPoint>& loop, KtDbPLine& polyline) {
  if (loop.size() < 4) return false;
  try {
    const double firstBulge = BulgeThrough(loop[0].point, loop[1].point, loop[2].point);
    const double secondBulge = BulgeThrough(loop[2].point, loop[3].point, loop[0].point);
    AddVertex(polyline, loop[0].point, firstBulge);
    AddVertex(polyline, loop[2].point, secondBulge);
  } catch (...) {
    polyline.reset(0, 0);
    return false;
  }
  polyline.setClosed(1);
  return true;
}

// The loop is to start at a corner; a run of one arc that passes the start is joined into one.
void StartAtCorner(std::vector<LoopPoint>& runs) {
  if (runs.front().owner != nullptr) {
    runs.insert(runs.begin(), runs.back());
    runs.pop_back();
  }
  if (runs.size() > 4 && runs[1].owner != nullptr && runs.back().owner == runs[1].owner) {
    runs.pop_back();
    runs.front() = runs.back();
    runs.pop_back();
  }
}

struct FittedVertex {
  OdGePoint3d point;
  double bulge;
};

// Every corner becomes a vertex, and each mid point gives the vertex before it the bulge of the arc
// through it to the next point. False when a mid point has no vertex before it or an arc cannot be fitted.
bool FitVertices(const std::vector<LoopPoint>& runs, std::vector<FittedVertex>& vertices) {
  vertices.reserve(runs.size());
  try {
    for (std::size_t i = 0; i < runs.size(); ++i) {
      if (runs[i].owner == nullptr) {
        vertices.push_back({runs[i].point, 0.0});
        continue;
      }
      if (vertices.empty()) return false;
      const OdGePoint3d& next = runs[(i + 1) % runs.size()].point;
      vertices.back().bulge = BulgeThrough(vertices.back().point, runs[i].point, next);
    }
  } catch (...) {
    return false;
  }
  return true;
}

// A fitted arc that swells far beyond the points it came from and the arcs they lie on was fitted
// through the wrong points. The recorded arcs count, for an arc of more than half a turn may reach far
// beyond its few recorded points.
bool StaysNearSource(const KtDbPLine& polyline, const PlanBox& pointBox, const std::vector<LoopPoint>& runs) {
  PlanBox reference = pointBox;
  for (const LoopPoint& entry : runs) {
    if (entry.owner == nullptr) continue;
    const OdGeExtents3d& arcBox = entry.owner->arc.GetExtents();
    reference.minX = std::fmin(reference.minX, arcBox.minPoint().x);
    reference.minY = std::fmin(reference.minY, arcBox.minPoint().y);
    reference.maxX = std::fmax(reference.maxX, arcBox.maxPoint().x);
    reference.maxY = std::fmax(reference.maxY, arcBox.maxPoint().y);
  }
  OdGeExtents3d extents;
  polyline.getGeomExtents(extents);
  const double width = extents.maxPoint().x - extents.minPoint().x;
  const double height = extents.maxPoint().y - extents.minPoint().y;
  return !(width > 2.0 * (reference.maxX - reference.minX) ||
           height > 2.0 * (reference.maxY - reference.minY));
}

}  // namespace

void CXYPlanePolyBooleanOpr::AddPolyToEnt3dData(const BooleanGePoly& polygon, Ent3dData& mesh) {
  AddToEnt3dData(polygon.outer, false, mesh);
  for (const SectionArcData* hole : polygon.holes)
    AddToEnt3dData(*hole, true, mesh);
}

void CXYPlanePolyBooleanOpr::AddToEnt3dData(const SectionArcData& polyline, bool hole, Ent3dData& mesh) {
  const CKtLineArc3dPtrArray& pieces = polyline.pieces.GetSegments();
  OdArray<OdGePoint3d> loop;
  loop.reserve(static_cast<unsigned>(pieces.GetSize()));
  const bool hasArc = polyline.pieces.HasArc();
  for (int i = 0; i < pieces.GetSize(); ++i) {
    const CKtLineArc3d* piece = pieces[i];
    const BooleanArcData* record = hasArc ? polyline.pieceArcs[i] : nullptr;
    if (record != nullptr && !record->midPoints.isEmpty()) {
      const int a = GetPointPos(record, piece->GetStartPt());
      const int b = GetPointPos(record, piece->GetEndPt());
      if (a >= 0 && b >= 0 && a != b) {
        // The piece starts at the arc point that stands for its start, so that the loops of both operands
        // meet the arc at the same points.
        loop.append(record->arcPoints[static_cast<unsigned>(a)]);
        if (a < b) {
          AddMidPoint(a, false, record, loop);
          for (int k = a + 1; k < b; ++k) {
            loop.append(record->arcPoints[static_cast<unsigned>(k)]);
            AddMidPoint(k, false, record, loop);
          }
        } else {
          int k = a - 1;
          AddMidPoint(k, true, record, loop);
          while (k > b) {
            loop.append(record->arcPoints[static_cast<unsigned>(k)]);
            --k;
            AddMidPoint(k, true, record, loop);
          }
        }
        continue;
      }
    }
    // A straight piece, or one that goes into the clip as its chord.
    loop.append(piece->GetStartPt());
  }

  const int count = KtCast::ToInt(loop.length());
  mesh.faceList.Add(hole ? -count : count);
  for (const OdGePoint3d& point : loop) {
    mesh.faceList.Add(static_cast<long>(mesh.points.length()));
    mesh.points.append(point);
    mesh.pointFlags.Add(true);
  }
}

bool CXYPlanePolyBooleanOpr::TransResult(const ArcWork& work, const Ent3dData& mesh,
                                         KtArray<BooleanDbPoly*>& out) {
  // The polygons are built aside and handed over only when all of them stand, so that a failure leaves
  // `out` as it was.
  KtArray<BooleanDbPoly*> made{0, 8};
  struct Release {
    KtArray<BooleanDbPoly*>& polygons;
    ~Release() {
      for (BooleanDbPoly* polygon : polygons)
        DeleteRegistered(polygon, kXYBooleanUnit);
    }
  } release{made};

  const KtArray<long>& faces = mesh.faceList;
  const unsigned pointCount = mesh.points.length();
  BooleanDbPoly* current = nullptr;
  int position = 0;
  while (position < faces.GetSize()) {
    const long count = faces[position];
    const long size = count < 0 ? -count : count;
    if (count == std::numeric_limits<long>::min() || size > faces.GetSize() - position - 1) return false;
    KtDbPLine* target = nullptr;
    if (count >= 0) {
      Owned<BooleanDbPoly> polygon = MakeOwned<BooleanDbPoly>(kXYBooleanUnit);
      made.Add(polygon.get());
      current = polygon.release();
      target = &current->outer;
    } else {
      if (current == nullptr) return false;
      Owned<KtDbPLine> hole = MakeOwned<KtDbPLine>(kXYBooleanUnit);
      current->holes.Add(hole.get());
      target = hole.release();
    }
    if (size < kMinLoopPoints) return false;
    OdArray<OdGePoint3d> loop;
    loop.reserve(static_cast<unsigned>(size));
    for (long k = 0; k < size; ++k) {
      const long index = faces[position + 1 + static_cast<int>(k)];
      if (index < 0 || static_cast<unsigned long>(index) >= pointCount) return false;
      loop.append(mesh.points[static_cast<unsigned>(index)]);
    }
    if (!TransArcPolyline(work, loop, *target)) return false;
    position += 1 + static_cast<int>(size);
  }

  out.SetCapacity(out.GetSize() + made.GetSize());
  for (BooleanDbPoly* polygon : made)
    out.Add(polygon);
  made.RemoveAll();
  return true;
}

bool CXYPlanePolyBooleanOpr::TransArcPolyline(const ArcWork& work, OdArray<OdGePoint3d>& points,
                                              KtDbPLine& polyline) {
  if (points.length() < static_cast<unsigned>(kMinLoopPoints)) return false;
  const PlanBox pointBox = BoxOfPoints(points);
  for (int i = KtCast::ToInt(points.length()) - 1; i >= 0; --i) {
    if (IsAddMidPoint(work, points[static_cast<unsigned>(i)])) points.removeAt(static_cast<unsigned>(i));
  }

  std::vector<LoopPoint> loop;
  loop.reserve(points.length());
  bool anyOwner = false;
  for (const OdGePoint3d& point : points) {
    LoopPoint entry{point, nullptr, -1, false};
    entry.owner = GetArcData(work, point, &entry.subArc);
    anyOwner = anyOwner || entry.owner != nullptr;
    loop.push_back(entry);
  }
  polyline.reset(0, 0);
  if (!anyOwner) {
    for (const OdGePoint3d& point : points)
      AddVertex(polyline, point, 0.0);
    polyline.setClosed(1);
    return true;
  }

  loop = ArcRunAligner(loop, s_arcPointTol).Align();
  std::vector<LoopPoint> runs = loop;
  CollapseRuns(runs);
  if (runs.size() == 2) return SetWholeCircle(loop, polyline);

  StartAtCorner(runs);
  std::vector<FittedVertex> vertices;
  if (!FitVertices(runs, vertices)) return false;
  for (const FittedVertex& vertex : vertices)
    AddVertex(polyline, vertex.point, vertex.bulge);
  polyline.setClosed(1);
  return StaysNearSource(polyline, pointBox, runs);
}
