/*
 * Brings every form of boolean, and the union of polylines, down to one routine that works on
 * lists of polygons. That routine sets the tolerances, converts both operands into straight and
 * arc pieces that share one set of arc records, unites records of the same arc, divides chords,
 * clips, and rebuilds polygons from the clipped mesh with the help of the records. The order
 * matters, since later steps read the static tolerances and the finished records. The polyline
 * union keeps its temporary operands and results in holders that delete them on return or on an
 * exception.
 */
#include <ktgeo/boolean/CXYPlanePolyBooleanOpr.h>

#include <cstdlib>
#include <limits>
#include <utility>
#include <vector>

#include <ktgeo/boolean/detail/ClipPolygonTrans.h>
#include <ktgeo/boolean/detail/XYBooleanRecords.h>
#include <ktgeo/clipper/detail/CoincidentTol.h>
#include <ktgeo/clipper/detail/PolygonSetOwner.h>
#include <ktgeo/mesh/detail/FaceList.h>
#include <ktgeo/platform/kit/OdGePoint2d.h>

using ktgeo::detail::ArcWork;
using ktgeo::detail::CoincidentTolScope;
using ktgeo::detail::kXYBooleanUnit;
using ktgeo::detail::PolygonSetOwner;

namespace {

// The arc point tolerance is this many times the clipper tolerance in force, but never below the floor.
constexpr double kArcPointTolFactor = 10.0;
constexpr double kArcPointTolFloor = 1.0;

// At the load tolerance of 0.001 the scaled value is 0.01, so the floor of 1.0 is answered; a
// tolerance of 0.5 gives 5.0.
double ArcPointTolFor(double coincidentTol) {
  const double scaled = kArcPointTolFactor * coincidentTol;
  return scaled > kArcPointTolFloor ? scaled : kArcPointTolFloor;
}

// Polygons made inside a call that are deleted with it unless handed on.
class PolygonHolder {
 public:
  PolygonHolder() = default;
  PolygonHolder(const PolygonHolder&) = delete;
  PolygonHolder& operator=(const PolygonHolder&) = delete;
  ~PolygonHolder() {
    for (BooleanDbPoly* polygon : m_polygons)
      DeleteRegistered(polygon, kXYBooleanUnit);
  }

  /// A new registered polygon, held.
  BooleanDbPoly* Make() {
    Owned<BooleanDbPoly> polygon = MakeOwned<BooleanDbPoly>(kXYBooleanUnit);
    // The polygon is listed before it is released, so if `Add` throws, the `Owned` still deletes
    // it.
    m_polygons.Add(polygon.get());
    return polygon.release();
  }
  KtArray<BooleanDbPoly*>& Polygons() { return m_polygons; }

 private:
  KtArray<BooleanDbPoly*> m_polygons{0, 8};
};

// The faces of `mesh` as the contours of a clipper polygon, appended to `polygon`: what the faces of its
// face topology give (`CFaceLineData`, then `TransFacesToClipPolygon`), without building the shared
// edges that the clip does not need. Faces of three points or more count, in order; a hole is flagged
// as one when a kept outer face comes before it.
void MeshToClipPolygon(const Ent3dData& mesh, beam_PolygonSet& polygon) {
  const KtArray<long>& list = mesh.faceList;
  const unsigned pointCount = mesh.points.length();
  bool outerBefore = false;
  std::vector<std::pair<int, bool>> spans;  // first entry and hole flag of each kept face
  // Each face is stored as a signed point count followed by that many point indices, a negative
  // count marking a hole. The list {4, 0, 1, 2, 3, -3, 4, 5, 6} gives the spans (0, false) and (5,
  // true).
  for (int position = 0; position < list.GetSize();) {
    const long faceCount = list[position];
    const long size = faceCount < 0 ? -faceCount : faceCount;
    if (faceCount == std::numeric_limits<long>::min() || size > list.GetSize() - position - 1) break;
    if (size >= 3) {
      // A hole with no kept outer face before it goes in as an ordinary contour. Faces of fewer
      // than three points are stepped over and do not count as an outer.
      spans.emplace_back(position, faceCount < 0 && outerBefore);
      if (faceCount > 0) outerBefore = true;
    }
    position += 1 + static_cast<int>(size);
  }
  if (spans.empty()) return;

  // The contours are gathered in a set of their own, which frees them should anything fail midway.
  PolygonSetOwner added;
  beam_PolygonSet& set = added.Set();
  set.holeFlags = ktgeo::detail::AllocateBeamArray<int>(spans.size());
  set.contours = ktgeo::detail::AllocateBeamArray<beam_Contour>(spans.size());
  for (const auto& [position, hole] : spans) {
    const int size = static_cast<int>(std::labs(list[position]));
    beam_Point2d* vertices = ktgeo::detail::AllocateBeamArray<beam_Point2d>(static_cast<std::size_t>(size));
    set.contours[set.contourCount] = {size, vertices};
    set.holeFlags[set.contourCount] = hole ? 1 : 0;
    // The count goes up before the vertices are filled, so the set already covers this array if a
    // point index is refused below.
    ++set.contourCount;
    for (int k = 0; k < size; ++k) {
      const OdGePoint3d& point =
          mesh.points[ktgeo::detail::CheckedPointIndex(list[position + 1 + k], pointCount)];
      vertices[k] = {point.x, point.y};
    }
  }
  ktgeo::detail::AppendContours(polygon, set);
}

// A view of the array's own storage, not a copy; it must not outlive the array or be used after
// the array is resized.
std::span<const BooleanDbPoly* const> ListOf(const KtArray<BooleanDbPoly*>& polygons) {
  return {polygons.GetData(), static_cast<std::size_t>(polygons.GetSize())};
}

}  // namespace

// Both are computed from the clipper tolerance at load, which is constant-initialised.
double CXYPlanePolyBooleanOpr::s_pointTol = beam_CoincidentTol;
double CXYPlanePolyBooleanOpr::s_arcPointTol = ArcPointTolFor(beam_CoincidentTol);
double CXYPlanePolyBooleanOpr::s_chordStartTol = 0.0;
bool CXYPlanePolyBooleanOpr::s_chordStartTolSet = false;

CXYPlanePolyBooleanOpr::CXYPlanePolyBooleanOpr() = default;
CXYPlanePolyBooleanOpr::CXYPlanePolyBooleanOpr(const CXYPlanePolyBooleanOpr&) = default;
CXYPlanePolyBooleanOpr::~CXYPlanePolyBooleanOpr() = default;

CXYPlanePolyBooleanOpr& CXYPlanePolyBooleanOpr::operator=(const CXYPlanePolyBooleanOpr&) {
  return *this;
}

bool CXYPlanePolyBooleanOpr::BooleanOperFace(const KtArray<BooleanDbPoly*>& a,
                                             const KtArray<BooleanDbPoly*>& b, Zeph::BoolOperType op,
                                             KtArray<BooleanDbPoly*>& out, double tol) {
  return BooleanOperFaceByIntersectArc(ListOf(a), ListOf(b), op, out, tol);
}

bool CXYPlanePolyBooleanOpr::BooleanOperFace(const BooleanDbPoly& a, const BooleanDbPoly& b,
                                             Zeph::BoolOperType op, KtArray<BooleanDbPoly*>& out,
                                             double tol) {
  const BooleanDbPoly* first[] = {&a};
  const BooleanDbPoly* second[] = {&b};
  return BooleanOperFaceByIntersectArc(first, second, op, out, tol);
}

bool CXYPlanePolyBooleanOpr::BooleanOperFace(const KtArray<BooleanDbPoly*>& a, const BooleanDbPoly& b,
                                             Zeph::BoolOperType op, KtArray<BooleanDbPoly*>& out,
                                             double tol) {
  const BooleanDbPoly* second[] = {&b};
  return BooleanOperFaceByIntersectArc(ListOf(a), second, op, out, tol);
}

bool CXYPlanePolyBooleanOpr::BooleanOperFace(const KtArray<BooleanDbPoly*>& a, const KtDbPLine& b,
                                             Zeph::BoolOperType op, KtArray<BooleanDbPoly*>& out,
                                             double tol) {
  BooleanDbPoly second;
  AssignPoly(b, second.outer);
  return BooleanOperFace(a, second, op, out, tol);
}

bool CXYPlanePolyBooleanOpr::BooleanOperFace(const KtDbPLine& a, const KtDbPLine& b, Zeph::BoolOperType op,
                                             KtArray<BooleanDbPoly*>& out, double tol) {
  BooleanDbPoly first;
  BooleanDbPoly second;
  AssignPoly(a, first.outer);
  AssignPoly(b, second.outer);
  return BooleanOperFace(first, second, op, out, tol);
}

bool CXYPlanePolyBooleanOpr::UnitPolylineArr(const CArray<KtDbPLine*, KtDbPLine*>& in,
                                             KtArray<KtDbPLine*>& out, double tol) {
  return UnitPolylines({in.GetData(), static_cast<std::size_t>(in.GetSize())}, out, tol);
}

bool CXYPlanePolyBooleanOpr::UnitPolylineArr(const KtArray<KtDbPLine*>& in, KtArray<KtDbPLine*>& out,
                                             double tol) {
  return UnitPolylines({in.GetData(), static_cast<std::size_t>(in.GetSize())}, out, tol);
}

bool CXYPlanePolyBooleanOpr::UnitPolylines(std::span<KtDbPLine* const> in, KtArray<KtDbPLine*>& out,
                                           double tol) {
  std::vector<const KtDbPLine*> polylines;
  for (const KtDbPLine* polyline : in) {
    if (polyline != nullptr) polylines.push_back(polyline);
  }
  if (polylines.empty()) return true;

  // Each answered polyline is a new object, never one of the inputs or a part of the temporary
  // union, so the caller can own it after the holders have deleted theirs.
  const auto appendCopy = [&](const KtDbPLine& source) {
    Owned<KtDbPLine> copy = MakeOwned<KtDbPLine>(kXYBooleanUnit);
    AssignPoly(source, *copy);
    out.Add(copy.get());
    static_cast<void>(copy.release());
  };
  if (polylines.size() == 1) {
    appendCopy(*polylines.front());
    return true;
  }

  PolygonHolder operands;
  for (const KtDbPLine* polyline : polylines)
    AssignPoly(*polyline, operands.Make()->outer);
  const KtArray<BooleanDbPoly*>& made = operands.Polygons();
  const BooleanDbPoly* const* all = made.GetData();
  const std::size_t count = static_cast<std::size_t>(made.GetSize());

  PolygonHolder united;
  // The first polyline is the one operand and all others the second, which is folded in one by
  // one: three inputs give (p1 + p2) + p3. Putting them all into the first operand would fill them
  // even-odd there, and overlaps would cancel instead of uniting.
  const bool done =
      BooleanOperFaceByIntersectArc({all, 1}, {all + 1, count - 1}, Zeph::kUnion, united.Polygons(), tol);
  // Only the outer boundaries of the union are answered.
  for (const BooleanDbPoly* polygon : united.Polygons())
    appendCopy(polygon->outer);
  return done;
}

// Rebuilds `target` from scratch with the closed flag, the vertices in x and y, the bulges and the
// normal; other properties of `source` are not carried over. `source` and `target` must be
// different objects, because `target` is emptied first.
void CXYPlanePolyBooleanOpr::AssignPoly(const KtDbPLine& source, KtDbPLine& target) {
  target.reset(0, 0);
  target.setClosed(source.isClosed());
  const int count = source.numVerts();
  for (int i = 0; i < count; ++i) {
    OdGePoint2d point;
    source.getPointAt(i, point);
    target.addVertexAt(i, point, source.getBulgeAt(i));
  }
  target.setNormal(source.normal());
}

bool CXYPlanePolyBooleanOpr::BooleanOperFaceByIntersectArc(PolygonList a, PolygonList b,
                                                           Zeph::BoolOperType op,
                                                           KtArray<BooleanDbPoly*>& out, double tol) {
  // This test comes before any static tolerance is written, so a refused call leaves the values of
  // the last one in place.
  if (a.empty() || b.empty()) return false;

  s_pointTol = tol;
  const CoincidentTolScope clipperTol(tol);
  // The arc tolerance follows the clipper tolerance from before this call, not `tol`: with 0.001
  // in force before, it is 1.0 whatever `tol` is. Both statics must be set before the work record
  // is made from them and before the steps below, some of which read the statics directly.
  s_arcPointTol = ArcPointTolFor(clipperTol.Previous());

  ArcWork work(s_pointTol, s_arcPointTol);
  // Both operands fill the same work record, so an arc that occurs in both becomes one record with
  // one set of points, and both sides get the same corners along it.
  TransBooleanPolyDatas(a, work.polygonsA, work);
  TransBooleanPolyDatas(b, work.polygonsB, work);
  // Conversion widens a record as pieces join it, so two records can come to overlap only later.
  // With arcs of 0 to 40 and 60 to 100 degrees on one circle, a third of 30 to 70 joins the first,
  // which then reaches into the second; this pass merges the two.
  UniteSameArc(work);
  if (!Intersect(work)) return false;

  // a is clipped once against each polygon of b in turn, the running result being the subject.
  const beam_ClipOp clipOp = beam_ClipOpFromBoolOper(op);
  PolygonSetOwner running;
  // All polygons of `a` go into one contour set, while those of `b` are clipped singly below, so
  // overlapping polygons of `b` act one after the other and do not cancel each other beforehand.
  ClipOperand(work.polygonsA, 0, work.polygonsA.GetSize(), running.Set());
  for (int i = 0; i < work.polygonsB.GetSize(); ++i) {
    PolygonSetOwner operand;
    ClipOperand(work.polygonsB, i, 1, operand.Set());
    beam_ClipPolygons(clipOp, &running.Set(), &operand.Set(), &running.Set());
  }

  Ent3dData result;
  ktgeo::detail::TransClipPolygonToEnt3d(running.Set(), result);
  return TransResult(work, result, out);
}

// Null entries are dropped, so positions in `pieces` need not match those in `polygons`; later
// loops must run over `pieces`.
void CXYPlanePolyBooleanOpr::TransBooleanPolyDatas(PolygonList polygons, KtArray<BooleanGePoly*>& pieces,
                                                   ArcWork& work) {
  pieces.SetCapacity(static_cast<int>(polygons.size()));
  for (const BooleanDbPoly* polygon : polygons) {
    if (polygon == nullptr) continue;
    // Each converted polygon is a heap object of its own because the arc records keep pointers to
    // its polylines and write through them when records merge. It must stay at its address for as
    // long as `work` is used.
    Owned<BooleanGePoly> converted = MakeOwned<BooleanGePoly>(kXYBooleanUnit);
    BooleanGePoly* held = converted.get();
    pieces.Add(held);
    static_cast<void>(converted.release());
    TransBooleanPoly(*polygon, *held, work);
  }
}

void CXYPlanePolyBooleanOpr::TransBooleanPoly(const BooleanDbPoly& polygon, BooleanGePoly& pieces,
                                              ArcWork& work) {
  TransPolyline(polygon.outer, pieces.outer, work);
  for (const KtDbPLine* hole : polygon.holes) {
    if (hole == nullptr) continue;
    // Holes are allocated singly for the same reason: a growing `holes` array then moves only
    // pointers, and the references held by the arc records stay valid.
    Owned<SectionArcData> converted = MakeOwned<SectionArcData>(kXYBooleanUnit);
    SectionArcData* held = converted.get();
    pieces.holes.Add(held);
    static_cast<void>(converted.release());
    TransPolyline(*hole, *held, work);
  }
}

// The range is not checked, so `first + count` must not exceed the size of `polygons`. A `count`
// of 0 yields a mesh without faces and leaves `polygon` as it was, which is how an operand of null
// entries alone enters the clip as an empty subject.
void CXYPlanePolyBooleanOpr::ClipOperand(const KtArray<BooleanGePoly*>& polygons, int first, int count,
                                         beam_PolygonSet& polygon) {
  Ent3dData mesh;
  for (int i = first; i < first + count; ++i) {
    Ent3dData one;
    AddPolyToEnt3dData(*polygons[i], one);
    mesh.Add3dData(one);
  }
  MeshToClipPolygon(mesh, polygon);
}
