/*
 * Clips one set of polygons with curved edges against another through a straight-edged clipper,
 * then puts the arcs back into the result. TransData turns each polygon into a record that holds
 * its original pieces, bulges included, beside a mesh in which the arcs are already divided into
 * chords. BooleanExec sends only the meshes through the clipper, and TransResult rebuilds
 * polylines from what comes out. AdjustToArc then compares each result edge with the original arcs
 * in the records and merges runs of chords into bulged segments. The records must therefore stay
 * alive and unchanged until the result is finished.
 */
#include <cmath>
#include <numbers>
#include <vector>

#include <ktgeo/boolean/CXYPlanePolyBooleanOpr.h>
#include <ktgeo/boolean/detail/ClipPolygonTrans.h>
#include <ktgeo/boolean/detail/XYBooleanRecords.h>
#include <ktgeo/clipper/detail/CoincidentTol.h>
#include <ktgeo/clipper/detail/PolygonSetOwner.h>
#include <ktgeo/core/border/CGeBorder.h>
#include <ktgeo/core/calc/CGeoBaseCalculate.h>
#include <ktgeo/mesh/CFaceLineData.h>
#include <ktgeo/mesh/CPolylineDivideTool.h>
#include <ktgeo/platform/base/KtCast.h>
#include <ktgeo/platform/kit/OdGePoint2d.h>

using ktgeo::detail::kXYBooleanUnit;

namespace ktgeo::detail {

/// One straight piece of a result loop of the older form, with the source arc pieces it lies on.
struct AdjustData {
  OdGePoint3d start;
  OdGePoint3d end;
  // Borrowed pointers into the piece arrays of the operand records; nothing here frees them.
  std::vector<const CXYPlanePolyBooleanOpr::PolyLineArc::Piece*> sources;
  // Centre and radius hold a circle only once SetArc has set isArc.
  OdGePoint3d center;
  double radius = 0.0;
  bool isArc = false;
  /// The sweep from start to end about the centre, in the source's sense, is half a turn or more.
  bool isLarge = false;
};

}  // namespace ktgeo::detail

namespace {

using Piece = CXYPlanePolyBooleanOpr::PolyLineArc::Piece;

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Points within this of an arc lie on it, besides the sag of the chords that the arc was divided into.
constexpr double kOnArcTol = 1.0;
// Two source arcs are one when their centres agree within this and their radii within the next.
constexpr double kSameCenterTol = 1.0;
constexpr double kSameRadiusTol = 5.0;

struct Circle {
  OdGePoint3d center;
  double radius = 0.0;
};

// Returns false when the border yields no centre or radius; callers then pass over the piece as an
// arc source.
bool CircleOf(const Piece& piece, Circle& circle) {
  const CGeBorder border(piece.start, piece.end, piece.bulge);
  return border.GetPointCent(circle.center) != 0 && border.GetRadius(circle.radius) != 0;
}

// The signed angle from `from` to `to` seen from `center`, in (-pi, pi].
double TurnAbout(const OdGePoint3d& center, const OdGePoint3d& from, const OdGePoint3d& to) {
  const double ax = from.x - center.x, ay = from.y - center.y;
  const double bx = to.x - center.x, by = to.y - center.y;
  // The cross product is the sine part and the dot product the cosine part, so a counter-clockwise
  // turn is positive and neither radius has to be divided out.
  return std::atan2(ax * by - ay * bx, ax * bx + ay * by);
}

// The largest distance between an arc and the chords it was divided into.
double DivisionSag(const Piece& piece, double radius) {
  // A bulge is the tangent of a quarter of the sweep, so a bulge of 1 gives pi. If that half
  // circle has radius 100 and is cut into 8 chords, each spans pi/8 and the sag is 100 * (1 -
  // cos(pi/16)), about 1.92.
  const double sweep = 4.0 * std::atan(std::fabs(piece.bulge));
  const int pieces = CPolylineDivideTool::GetArcToLineNumber(sweep, radius);
  const double step = pieces > 0 ? sweep / pieces : sweep;
  return radius * (1.0 - std::cos(step / 2.0));
}

// True when `point` lies on the arc piece: near its circle and within its span.
bool IsOnArcPiece(const Piece& piece, const Circle& circle, const OdGePoint3d& point) {
  // Clipping can put a vertex in the middle of a chord, which lies inside the circle by up to the
  // sag, so the sag widens the tolerance.
  const double tol = kOnArcTol + DivisionSag(piece, circle.radius);
  const double distance = std::hypot(point.x - circle.center.x, point.y - circle.center.y);
  if (std::fabs(distance - circle.radius) > tol) return false;
  const double sweep = 4.0 * std::atan(piece.bulge);
  double along = TurnAbout(circle.center, piece.start, point);
  // Measured in the arc's own sense, from its start.
  if (sweep < 0.0) along = -along;
  // A point slightly before the start wraps to nearly a full turn, which is why the return also
  // accepts angles close to two pi. With radius 100 and a tolerance of 1.5 the slack is 0.015, so
  // a point 0.01 before the start becomes 6.273 and still passes the limit of 6.268.
  if (along < 0.0) along += kTwoPi;
  const double slack = circle.radius > 0.0 ? tol / circle.radius : 0.0;
  return along <= std::fabs(sweep) + slack || along >= kTwoPi - slack;
}

// Appends a loop as a signed vertex count followed by its point indices, a negative count marking
// a hole. An outer loop of 4 and a hole of 3 give 4, 0, 1, 2, 3, -3, 4, 5, 6. Points are not
// shared between loops.
void AddLoopToMesh(const CXYPlanePolyBooleanOpr::PolyLineArc& loop, bool hole, Ent3dData& mesh) {
  const int count = KtCast::ToInt(loop.points.length());
  mesh.faceList.Add(hole ? -count : count);
  for (int i = 0; i < count; ++i) {
    // The index is read before the point is appended, so it names the slot that the next line
    // fills.
    mesh.faceList.Add(static_cast<long>(mesh.points.length()));
    mesh.points.append(loop.points[static_cast<unsigned>(i)]);
    mesh.pointFlags.Add(loop.vertexFlags[i]);
  }
}

// All of a set of prepared polygons as one clipper polygon, appended to `polygon`.
void ClipPolygonOf(const KtArray<CXYPlanePolyBooleanOpr::MidBooleanData*>& records, int first, int count,
                   beam_PolygonSet& polygon) {
  Ent3dData mesh;
  for (int i = first; i < first + count; ++i)
    mesh.Add3dData(records[i]->mesh);
  CFaceLineData faces;
  faces.SetData(mesh);
  ktgeo::detail::TransFacesToClipPolygon(*faces.GetEntFacePtrs(), polygon);
}

}  // namespace

bool CXYPlanePolyBooleanOpr::PolyLineArc::Piece::IsArc() const {
  return CPolylineDivideTool::IsArc(bulge);
}

bool CXYPlanePolyBooleanOpr::PolyLineArc::HasArc() const {
  for (const Piece& piece : pieces) {
    if (piece.IsArc()) return true;
  }
  return false;
}

CXYPlanePolyBooleanOpr::MidBooleanData::MidBooleanData() = default;

// The record owns its holes through raw pointers, so each one is cloned; copying the pointers
// would make two destructors delete the same loop.
CXYPlanePolyBooleanOpr::MidBooleanData::MidBooleanData(const MidBooleanData& other)
    : outer(other.outer), mesh(other.mesh) {
  // The destructor does not run for an object whose constructor throws, so the holes cloned so far
  // must be deleted here.
  try {
    for (const PolyLineArc* hole : other.holes) {
      Owned<PolyLineArc> copy = MakeOwned<PolyLineArc>(kXYBooleanUnit, *hole);
      holes.Add(copy.get());
      static_cast<void>(copy.release());
    }
  } catch (...) {
    for (PolyLineArc* hole : holes)
      DeleteRegistered(hole, kXYBooleanUnit);
    throw;
  }
}

CXYPlanePolyBooleanOpr::MidBooleanData& CXYPlanePolyBooleanOpr::MidBooleanData::operator=(
    const MidBooleanData& other) {
  if (this == &other) return *this;
  // All cloning happens before this record is touched, so a failed clone leaves it as it was.
  // After the swap the old holes belong to the local copy, which deletes them on return.
  MidBooleanData copy(other);
  outer = copy.outer;
  mesh = copy.mesh;
  holes.Swap(copy.holes);
  return *this;
}

CXYPlanePolyBooleanOpr::MidBooleanData::~MidBooleanData() {
  for (PolyLineArc* hole : holes)
    DeleteRegistered(hole, kXYBooleanUnit);
}

// Combines all of a into one clip polygon, then applies the records of b to it one after another.
// Returns false, with out untouched, when either side is empty.
bool CXYPlanePolyBooleanOpr::BooleanExec(const KtArray<MidBooleanData*>& a, const KtArray<MidBooleanData*>& b,
                                         Zeph::BoolOperType op, KtArray<BooleanDbPoly*>& out, double tol) {
  if (a.IsEmpty() || b.IsEmpty()) return false;
  const ktgeo::detail::CoincidentTolScope clipperTol(tol);
  const beam_ClipOp clipOp = beam_ClipOpFromBoolOper(op);
  ktgeo::detail::PolygonSetOwner running;
  ClipPolygonOf(a, 0, a.GetSize(), running.Set());
  for (int i = 0; i < b.GetSize(); ++i) {
    ktgeo::detail::PolygonSetOwner operand;
    ClipPolygonOf(b, i, 1, operand.Set());
    // The outcome replaces the running polygon, so the second record of b works on what the first
    // one left.
    beam_ClipPolygons(clipOp, &running.Set(), &operand.Set(), &running.Set());
  }
  Ent3dData result;
  ktgeo::detail::TransClipPolygonToEnt3d(running.Set(), result);
  return TransResult(a, b, result, out);
}

// Refills data from one polygon. Returns 0 when the outer loop has fewer than two vertices, and by
// then the former content of data is already gone.
int CXYPlanePolyBooleanOpr::TransData(const BooleanDbPoly& polygon, MidBooleanData& data) {
  data = MidBooleanData();
  // Two vertices are enough, since two bulged segments can enclose an area.
  if (polygon.outer.numVerts() < 2) return 0;
  TransPolyline(polygon.outer, data.outer);
  AddLoopToMesh(data.outer, false, data.mesh);
  for (const KtDbPLine* hole : polygon.holes) {
    if (hole == nullptr || hole->numVerts() < 3) continue;
    Owned<PolyLineArc> loop = MakeOwned<PolyLineArc>(kXYBooleanUnit);
    PolyLineArc* held = loop.get();
    // The record takes ownership before the loop is filled, so if the filling throws, the record's
    // destructor still deletes the loop.
    data.holes.Add(held);
    static_cast<void>(loop.release());
    TransPolyline(*hole, *held);
    AddLoopToMesh(*held, true, data.mesh);
  }
  return 1;
}

// Appends to data without clearing it and returns the number of records added. Null polygons and
// those the overload above rejects are skipped, so positions in data need not match positions in
// polygons.
int CXYPlanePolyBooleanOpr::TransData(const KtArray<BooleanDbPoly*>& polygons,
                                      KtArray<MidBooleanData*>& data) {
  int appended = 0;
  for (const BooleanDbPoly* polygon : polygons) {
    if (polygon == nullptr) continue;
    Owned<MidBooleanData> record = MakeOwned<MidBooleanData>(kXYBooleanUnit);
    if (TransData(*polygon, *record) == 0) continue;
    data.Add(record.get());
    static_cast<void>(record.release());
    ++appended;
  }
  return appended;
}

void CXYPlanePolyBooleanOpr::TransPolyline(const KtDbPLine& polyline, PolyLineArc& target) {
  target.pieces.RemoveAll();
  target.points.clear();
  target.vertexFlags.RemoveAll();
  const int count = polyline.numVerts();
  // A closed polyline has one more segment, from the last vertex back to the first: with 4
  // vertices, i = 3 ends at vertex (3 + 1) % 4 = 0.
  const int segments = polyline.isClosed() ? count : count - 1;
  for (int i = 0; i < segments; ++i) {
    Piece piece;
    polyline.getPointAt(i, piece.start);
    polyline.getPointAt((i + 1) % count, piece.end);
    piece.bulge = polyline.getBulgeAt(i);
    piece.extents = CGeBorder(piece.start, piece.end, piece.bulge).getGeomExtents();
    target.pieces.Add(piece);
  }
  CPolylineDivideTool divided;
  // On failure the pieces remain but points stay empty, and the loop then enters the mesh with a
  // count of 0.
  if (!divided.SetData(polyline)) return;
  divided.GetPoints(target.points);
  divided.GetIsEndPoints(target.vertexFlags);
}

// Reads the signed-count face list back into polygons: a non-negative count starts a new polygon,
// and a negative one adds a hole to the latest polygon.
bool CXYPlanePolyBooleanOpr::TransResult(const KtArray<MidBooleanData*>& a, const KtArray<MidBooleanData*>& b,
                                         const Ent3dData& mesh, KtArray<BooleanDbPoly*>& out) {
  // Entries the caller already had in out lie before this index and are not re-fitted.
  const int first = out.GetSize();
  BooleanDbPoly* current = nullptr;
  const KtArray<long>& faces = mesh.faceList;
  int position = 0;
  while (position < faces.GetSize()) {
    const long count = faces[position];
    const long size = count < 0 ? -count : count;
    // A loop that claims more indices than remain ends the reading, and polygons built before it
    // stay in out. In a list of 9 entries, a count of -3 at position 5 just fits, because 9 - 5 -
    // 1 = 3.
    if (count < -faces.GetSize() || size > faces.GetSize() - position - 1) break;
    if (count >= 0) {
      Owned<BooleanDbPoly> polygon = MakeOwned<BooleanDbPoly>(kXYBooleanUnit);
      TransToPolyline(mesh, position, static_cast<int>(count), polygon->outer);
      out.Add(polygon.get());
      current = polygon.release();
    } else if (current != nullptr) {
      Owned<KtDbPLine> hole = MakeOwned<KtDbPLine>(kXYBooleanUnit);
      TransToPolyline(mesh, position, static_cast<int>(count), *hole);
      current->holes.Add(hole.get());
      static_cast<void>(hole.release());
    }
    // Also advances past a hole that was dropped because no outer loop came before it.
    position += 1 + static_cast<int>(size);
  }
  if (HasArc(a) || HasArc(b)) {
    for (int i = first; i < out.GetSize(); ++i)
      AdjustToArc(a, b, *out[i]);
  }
  return true;
}

void CXYPlanePolyBooleanOpr::TransToPolyline(const Ent3dData& mesh, int facePosition, int count,
                                             KtDbPLine& polyline) {
  polyline.reset(0, 0);
  const int size = count < 0 ? -count : count;
  const unsigned pointCount = mesh.points.length();
  for (int k = 0; k < size; ++k) {
    const long index = mesh.faceList[facePosition + 1 + k];
    // An index outside the point list is dropped, so the polyline can end up with fewer vertices
    // than the count says.
    if (index < 0 || static_cast<unsigned long>(index) >= pointCount) continue;
    const OdGePoint3d& point = mesh.points[static_cast<unsigned>(index)];
    polyline.addVertexAt(polyline.numVerts(), OdGePoint2d(point.x, point.y), 0.0);
  }
  polyline.setClosed(1);
}

bool CXYPlanePolyBooleanOpr::HasArc(const KtArray<MidBooleanData*>& records) {
  for (const MidBooleanData* record : records) {
    if (record->outer.HasArc()) return true;
    for (const PolyLineArc* hole : record->holes) {
      if (hole->HasArc()) return true;
    }
  }
  return false;
}

void CXYPlanePolyBooleanOpr::AdjustToArc(const KtArray<MidBooleanData*>& a, const KtArray<MidBooleanData*>& b,
                                         BooleanDbPoly& polygon) {
  AdjustToArc(a, b, polygon.outer);
  for (KtDbPLine* hole : polygon.holes)
    AdjustToArc(a, b, *hole);
}

void CXYPlanePolyBooleanOpr::AdjustToArc(const KtArray<MidBooleanData*>& a, const KtArray<MidBooleanData*>& b,
                                         KtDbPLine& polyline) {
  const int count = polyline.numVerts();
  // AdjustLineToArc relies on this minimum when it splits a full circle into two non-empty halves.
  if (count < 3) return;
  std::vector<AdjustData> pieces(static_cast<std::size_t>(count));
  bool anyArc = false;
  for (int i = 0; i < count; ++i) {
    AdjustData& piece = pieces[static_cast<std::size_t>(i)];
    polyline.getPointAt(i, piece.start);
    polyline.getPointAt((i + 1) % count, piece.end);
    if (FindAllSourceLine(a, b, piece)) {
      SetArc(piece);
      anyArc = anyArc || piece.isArc;
    }
  }
  // Without any arc the polyline has not been modified yet and keeps its vertices as they are.
  if (!anyArc) return;
  KtArray<AdjustData*> order{0, 8};
  for (AdjustData& piece : pieces)
    order.Add(&piece);
  AdjustLineToArc(order, polyline);
}

bool CXYPlanePolyBooleanOpr::FindAllSourceLine(const KtArray<MidBooleanData*>& a,
                                               const KtArray<MidBooleanData*>& b, AdjustData& piece) {
  bool found = false;
  for (const KtArray<MidBooleanData*>* side : {&a, &b}) {
    for (const MidBooleanData* record : *side) {
      // The call stands before the || so that it runs even after a match; swapping the operands
      // would stop collecting sources at the first hit.
      found = FindSourceLine(record->outer, piece) || found;
      for (const PolyLineArc* hole : record->holes)
        found = FindSourceLine(*hole, piece) || found;
    }
  }
  return found;
}

bool CXYPlanePolyBooleanOpr::FindSourceLine(const PolyLineArc& source, AdjustData& piece) {
  bool found = false;
  for (const Piece& candidate : source.pieces) {
    if (!candidate.IsArc()) continue;
    Circle circle;
    if (!CircleOf(candidate, circle)) continue;
    // Both ends must lie on the same candidate. One edge may collect several sources, for instance
    // where arcs of both operands coincide.
    if (IsOnArcPiece(candidate, circle, piece.start) && IsOnArcPiece(candidate, circle, piece.end)) {
      piece.sources.push_back(&candidate);
      found = true;
    }
  }
  return found;
}

void CXYPlanePolyBooleanOpr::SetArc(AdjustData& piece) {
  if (piece.sources.empty()) return;
  // Sources are gathered from a before b, so where both match, the arc of a supplies the circle.
  const Piece& source = *piece.sources.front();
  Circle circle;
  if (!CircleOf(source, circle)) return;
  piece.center = circle.center;
  piece.radius = circle.radius;
  piece.isArc = true;
  double sweep = TurnAbout(circle.center, piece.start, piece.end);
  if (source.bulge < 0.0) sweep = -sweep;
  if (sweep < 0.0) sweep += kTwoPi;
  piece.isLarge = sweep >= std::numbers::pi;
}

// Decides whether two neighbouring edges may merge into one arc: they share a source piece, or
// their circles agree within the tolerances. Straight edges never merge, not even with each other.
bool CXYPlanePolyBooleanOpr::IsSameLine(const AdjustData& first, const AdjustData& second) {
  if (!first.isArc || !second.isArc) return false;
  for (const Piece* source : first.sources) {
    for (const Piece* other : second.sources) {
      if (source == other) return true;
    }
  }
  return CGeoBaseCalculate::IsEqualPoint2d(first.center, second.center, kSameCenterTol) &&
         std::fabs(first.radius - second.radius) < kSameRadiusTol;
}

bool CXYPlanePolyBooleanOpr::AdjustLineToArc(const KtArray<AdjustData*>& pieces, KtDbPLine& polyline) {
  const int count = pieces.GetSize();
  if (count == 0) return false;
  const auto joins = [&](int i) { return IsSameLine(*pieces[(i + count - 1) % count], *pieces[i]); };
  // Adds up the signed turns of a run about the centre of its first piece. Each turn is at most
  // half a circle, but the sum may exceed that, and its sign follows the direction of the result
  // loop, not that of the source arc.
  const auto sweepOf = [&](int from, int length) {
    double sweep = 0.0;
    for (int k = 0; k < length; ++k) {
      const AdjustData& piece = *pieces[(from + k) % count];
      sweep += TurnAbout(pieces[from]->center, piece.start, piece.end);
    }
    return sweep;
  };

  // Starting at an edge that does not continue its predecessor keeps a run across index 0 whole.
  // If edges 5, 0 and 1 of six form one arc, the start is 2 and the arc comes out last as a single
  // segment.
  int start = -1;
  for (int i = 0; i < count && start < 0; ++i) {
    if (!joins(i)) start = i;
  }
  // The pieces hold copies of the vertices, so the polyline can be emptied and refilled from them.
  polyline.reset(0, 0);
  const auto addVertex = [&](const OdGePoint3d& point, double bulge) {
    polyline.addVertexAt(polyline.numVerts(), OdGePoint2d(point.x, point.y), bulge);
  };
  if (start < 0) {
    // The loop is one whole source circle: two vertices on it, half a loop apart.
    const int half = count / 2;
    // A single segment cannot describe a full turn, as its bulge would be tan(pi/2). Eight equal
    // counter-clockwise chords split into 4 and 4, each half sweeping pi, which gives a bulge of 1
    // at both vertices.
    addVertex(pieces[0]->start, std::tan(sweepOf(0, half) / 4.0));
    addVertex(pieces[half]->start, std::tan(sweepOf(half, count - half) / 4.0));
    polyline.setClosed(1);
    return true;
  }
  for (int k = 0; k < count;) {
    const int from = (start + k) % count;
    int length = 1;
    if (pieces[from]->isArc) {
      // The bound on k keeps the run from passing the starting edge and using a piece twice.
      while (k + length < count && joins((from + length) % count))
        ++length;
    }
    // Three counter-clockwise chords of 30 degrees sum to pi/2 and become one segment with bulge
    // tan(pi/8), about 0.414; the vertices between them disappear.
    const double bulge = pieces[from]->isArc ? std::tan(sweepOf(from, length) / 4.0) : 0.0;
    addVertex(pieces[from]->start, bulge);
    k += length;
  }
  polyline.setClosed(1);
  return true;
}
