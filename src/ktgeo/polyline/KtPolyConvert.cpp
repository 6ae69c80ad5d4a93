#include <ktgeo/polyline/KtPolyConvert.h>

#include <algorithm>

#include <ktgeo/core/loop/AreaOpr.h>
#include <ktgeo/core/numeric/KtCommonGeometry.h>
#include <ktgeo/platform/base/KtCommon.h>
#include <ktgeo/platform/base/Owned.h>
#include <ktgeo/polyline/detail/PlanPoints.h>

namespace {

using ktgeo::detail::PlanPoint;

constexpr char kUnit[] = "KtPoly";

// Ends closer than this (3D distance, or per axis where noted) are one point when chaining.
constexpr double kJoinTol = 1.0;
// The coarsest chord error that the chord conversion accepts.
constexpr double kMinChordTol = 1.0;

// The chord points of `pl` in the XY plane, and the matrix that moved it there from its own plane.
struct PlaneChords {
  OdArray<OdGePoint3d> points;
  OdGeMatrix3d toPlane;
};

// `copy` is moved onto the XY plane on the way.
PlaneChords ChordsInPlane(KtDbPLine& copy, double tol) {
  PlaneChords chords;
  copy.Plane(chords.toPlane);
  KtPoly::GetNearPLine_OnXYPlane(copy, chords.points, std::max(tol, kMinChordTol));
  return chords;
}

// Moves the straight-segment polyline `out`, built in the XY plane, back into the plane that `toPlane`
// came from. Its normal is set first, so that it comes back as the source's normal whatever `out` held.
void MoveBack(KtDbPLine& out, const OdGeMatrix3d& toPlane) {
  out.setNormal(OdGeVector3d::kZAxis);
  out.transformBy(toPlane.inverse());
}

// The body of both `CreatePoly` forms; a 2D point makes a vertex at z = 0.
template <class Point>
int CreateFrom(const OdArray<Point>& points, const OdArray<double>& bulges, int closed, KtDbPLine& out) {
  out.reset(0, 0);
  const unsigned n = points.length();
  if (n < 2 || bulges.length() != n) return 0;
  for (unsigned i = 0; i < n; ++i)
    out.addVertexAt(i, points[i], bulges[i]);
  out.setClosed(closed);
  return 1;
}

}  // namespace

namespace KtPoly {

int CreatePoly(const OdArray<OdGePoint3d>& points, const OdArray<double>& bulges, int closed,
               KtDbPLine& out) {
  return CreateFrom(points, bulges, closed, out);
}

int CreatePoly(const OdArray<OdGePoint2d>& points, const OdArray<double>& bulges, int closed,
               KtDbPLine& out) {
  return CreateFrom(points, bulges, closed, out);
}

int ResetPlPtAndBugle(KtDbPLine* pl, const OdArray<OdGePoint2d>& points, const OdArray<double>& bulges) {
  if (pl == nullptr || points.isEmpty() || bulges.length() != points.length()) return 0;
  if (pl->numVerts() > 0) pl->reset(0, 0);
  for (unsigned i = 0; i < points.length(); ++i)
    pl->addVertexAt(i, points[i], bulges[i]);
  return 1;
}

int ResetPlPtAndBugle(KtDbPLine* pl, const OdArray<OdGePoint3d>& points, const OdArray<double>& bulges) {
  OdArray<OdGePoint2d> plan;
  plan.reserve(points.length());
  for (const OdGePoint3d& point : points)
    plan.append(PlanPoint(point));
  return ResetPlPtAndBugle(pl, plan, bulges);
}

void AppendPoly(KtDbPLine& dst, const KtDbPLine& src) {
  if (dst.numVerts() == 0) {
    AssignPoly(src, dst);
    return;
  }
  // Reading `src` whole first keeps an append of a polyline to itself well defined.
  OdArray<OdGePoint3d> points;
  OdArray<double> bulges;
  int closed = 0;
  src.GetPoly(points, bulges, closed);
  if (points.isEmpty()) return;

  OdGePoint3d end;
  dst.getEndPoint(end);
  const int last = dst.numVerts() - 1;
  unsigned first = 0;
  if (ktcommon::IsSamePt(points[0], end, kJoinTol)) {
    dst.setBulgeAt(last, bulges[0]);
    first = 1;
  } else {
    dst.setBulgeAt(last, 0.0);
  }
  for (unsigned i = first; i < points.length(); ++i)
    dst.addVertexAt(dst.numVerts(), points[i], bulges[i]);
}

int JoinPoly(const KtDbPLine& first, const KtDbPLine& second, KtDbPLine& out) {
  OdArray<OdGePoint2d> points;
  OdArray<double> bulges;
  const int firstCount = first.numVerts();
  for (int i = 0; i < firstCount; ++i) {
    OdGePoint2d point;
    first.getPointAt(i, point);
    points.append(point);
    bulges.append(i + 1 < firstCount ? GetBulgeAt(&first, i) : 0.0);
  }
  // Walked backwards, the segment that ends at vertex j starts at vertex j - 1 and turns the other way.
  for (int j = second.numVerts() - 1; j >= 0; --j) {
    OdGePoint2d point;
    second.getPointAt(j, point);
    points.append(point);
    bulges.append(j >= 1 ? -GetBulgeAt(&second, j - 1) : 0.0);
  }
  // Both strokes are read before `out` is touched, so `out` may be one of them.
  for (unsigned k = 0; k < points.length(); ++k)
    out.addVertexAt(k, points[k], bulges[k]);
  out.setClosed(1);
  return 1;
}

void GetPolyByLinkBorder(const CGeBorderArray& borders, KtDbPLine& out) {
  const int n = borders.GetSize();
  for (int i = 0; i < n; ++i) {
    const CGeBorder& border = borders[i];
    out.addVertexAt(out.numVerts(), PlanPoint(border.GetPointBegin()), border.GetBulge());
    const OdGePoint3d& nextBegin = borders[(i + 1) % n].GetPointBegin();
    if (border.GetPointEnd().distanceTo(nextBegin) >= kJoinTol)
      out.addVertexAt(out.numVerts(), PlanPoint(border.GetPointEnd()), 0.0);
  }
  const bool closed =
      n == 0 || borders[0].GetPointBegin().distanceTo(borders[n - 1].GetPointEnd()) < kJoinTol;
  out.setClosed(closed ? 1 : 0);
}

void GetPLine(const KtDbPLine& src, KtDbPLine& out) {
  OdArray<OdGePoint3d> points;
  OdArray<double> bulges;
  int closed = 0;
  src.GetPoly(points, bulges, closed);
  const OdGeVector3d normal = src.normal();
  out.reset(0, 0);
  out.setClosed(closed);
  out.setNormal(normal);
  for (unsigned i = 0; i < points.length(); ++i)
    out.addVertexAt(i, points[i], bulges[i]);
}

void CopyPolyNoWidth(const KtDbPLine& src, KtDbPLine& out) {
  OdArray<OdGePoint2d> points;
  OdArray<double> bulges;
  int closed = 0;
  src.GetPoly(points, bulges, closed);
  out.reset(0, 0);
  for (unsigned i = 0; i < points.length(); ++i)
    out.addVertexAt(i, points[i], bulges[i]);
  out.setClosed(closed);
}

void CopyPolyArray(const KtArray<KtDbPLine*>& src, KtArray<KtDbPLine*>& dst) {
  // A copy of the pointers, so that `dst` may be `src` itself.
  const KtArray<KtDbPLine*> sources(src);
  dst.RemoveAll();
  for (const KtDbPLine* source : sources) {
    if (source == nullptr) {
      dst.Add(nullptr);
      continue;
    }
    Owned<KtDbPLine> copy = MakeOwned<KtDbPLine>(kUnit);
    AssignPoly(*source, *copy);
    dst.Add(copy.release());
  }
}

void GetNearPLine_OnXYPlane(const KtDbPLine& pl, OdArray<OdGePoint3d>& points, double tol) {
  points.clear();
  const double chordTol = std::max(tol, kMinChordTol);
  CGeBorderArray borders;
  AreaOpr::GetBorderFromPl(pl, borders);
  const int n = borders.GetSize();
  OdArray<OdGePoint3d> chord;
  for (int i = 0; i < n; ++i) {
    borders[i].GetNearSamplePoints(chordTol, chord);
    // Each edge after the first starts where the previous one ended, and the last edge of a closed
    // polyline ends at the very first point.
    unsigned begin = i > 0 ? 1 : 0;
    unsigned end = chord.length();
    if (i == n - 1 && pl.isClosed() && end > begin) --end;
    for (unsigned k = begin; k < end; ++k)
      points.append(chord[k]);
  }
}

void GetNearPLine(const KtDbPLine& pl, OdArray<OdGePoint3d>& points, double tol) {
  KtDbPLine copy(pl);
  PlaneChords chords = ChordsInPlane(copy, tol);
  const OdGeMatrix3d back = chords.toPlane.inverse();
  for (OdGePoint3d& point : chords.points)
    point.transformBy(back);
  points = chords.points;
}

void GetNearPLine(const KtDbPLine& pl, KtDbPLine& out, double tol) {
  const int closed = pl.isClosed();
  KtDbPLine copy(pl);
  const PlaneChords chords = ChordsInPlane(copy, tol);
  OdArray<double> bulges;
  bulges.resize(chords.points.length(), 0.0);
  out.SetPoly(chords.points, bulges, closed);
  MoveBack(out, chords.toPlane);
}

void GetNearPoly(const KtDbPLine& pl, KtDbPLine& out, double tol) {
  const int closed = pl.isClosed();
  KtDbPLine copy;
  GetPLine(pl, copy);
  const PlaneChords chords = ChordsInPlane(copy, tol);
  OdArray<double> bulges;
  bulges.resize(chords.points.length(), 0.0);
  CreatePoly(chords.points, bulges, closed, out);
  MoveBack(out, chords.toPlane);
}

int HasArcSeg(const KtDbPLine& pl) {
  for (int i = 0; i < pl.numVerts(); ++i) {
    if (ktcommon::CompareDbl(GetBulgeAt(&pl, i), 0.0) != 0) return 1;
  }
  return 0;
}

}  // namespace KtPoly
