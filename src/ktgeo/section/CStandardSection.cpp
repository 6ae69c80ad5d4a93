#include <ktgeo/section/CStandardSection.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <ktgeo/area/AreaAnalyseOpr.h>
#include <ktgeo/core/calc/CClockWiseJudge.h>
#include <ktgeo/core/loop/CGeArea.h>
#include <ktgeo/platform/base/Owned.h>

namespace {

constexpr char kUnit[] = "GeoCalculate\\StandardSection";

// Vertices whose x values lie closer than this are told apart by y when the start vertex is chosen.
constexpr double kStartTieWidth = 1.0;
// A bulge below this in magnitude is a straight segment.
constexpr double kLineBulge = 1e-6;
// Two points closer than this cannot define a line.
constexpr double kDegenerateLength = 1e-10;

// Reverses the travel of a closed outline while keeping its first vertex: p0, pn-1, ..., p1, each
// segment running backwards and so carrying the negated bulge of the segment it was.
void ReverseKeepingFirst(OdArray<OdGePoint2d>& points, OdArray<double>& bulges) {
  const unsigned n = points.size();
  OdArray<OdGePoint2d> reversedPoints(n);
  OdArray<double> reversedBulges(n);
  reversedPoints.append(points[0]);
  for (unsigned i = n - 1; i >= 1; --i)
    reversedPoints.append(points[i]);
  for (unsigned i = n; i-- > 0;)
    reversedBulges.append(-bulges[i]);
  points = reversedPoints;
  bulges = reversedBulges;
}

// The left-most vertex, near ties in x decided by the smaller y, found in one pass from vertex 0.
unsigned StartVertex(const OdArray<OdGePoint2d>& points) {
  unsigned start = 0;
  for (unsigned i = 1; i < points.size(); ++i) {
    const OdGePoint2d& candidate = points[i];
    const OdGePoint2d& chosen = points[start];
    if (std::fabs(candidate.x - chosen.x) >= kStartTieWidth) {
      if (candidate.x < chosen.x) start = i;
    } else if (candidate.y < chosen.y) {
      start = i;
    }
  }
  return start;
}

template <class T>
void RotateToStart(OdArray<T>& values, unsigned start) {
  if (start != 0) std::rotate(values.begin(), values.begin() + start, values.end());
}

// Whether `point` lies within `tol` of the infinite line through `a` and `b`.
bool IsOnLine(const OdGePoint2d& a, const OdGePoint2d& b, const OdGePoint2d& point, double tol) {
  const OdGeVector2d along = b - a;
  const double length = along.length();
  if (length <= kDegenerateLength) return a.distanceTo(point) <= tol;
  return std::fabs(along.crossProduct(point - a)) / length <= tol;
}

// The working copy of an outline that `UnitePolyline` cleans: per kept vertex its plan point, bulge and
// index in the polyline, and behind the last vertex the closing point.
struct WorkingOutline {
  OdArray<OdGePoint2d> points;
  OdArray<double> bulges;
  std::vector<int> sources;

  int count() const { return static_cast<int>(bulges.size()); }
  bool IsLine(int i) const { return std::fabs(bulges[i]) < kLineBulge; }
  void Remove(int i) {
    points.removeAt(i);
    bulges.removeAt(i);
    sources.erase(sources.begin() + i);
  }
};

// Reads the vertices; a vertex that repeats the previous one takes its place.
WorkingOutline ReadMergingRepeats(const KtDbPLine& pl, double pointTol) {
  const OdGeTol tol(0.0, pointTol);
  WorkingOutline outline;
  for (int i = 0; i < pl.numVerts(); ++i) {
    OdGePoint2d point;
    pl.getPointAt(i, point);
    const double bulge = pl.getBulgeAt(i);
    if (outline.count() > 0 && point.isEqualTo(outline.points.last(), tol)) {
      outline.points.last() = point;
      outline.bulges.last() = bulge;
      outline.sources.back() = i;
      continue;
    }
    outline.points.append(point);
    outline.bulges.append(bulge);
    outline.sources.push_back(i);
  }
  return outline;
}

// Drops the last vertex when it repeats the first, else closes the point list with a copy of the first.
void CloseOutline(WorkingOutline& outline, double pointTol) {
  const int n = outline.count();
  if (n >= 2 && outline.points[n - 1].isEqualTo(outline.points[0], OdGeTol(0.0, pointTol))) {
    // The repeated point stays behind as the closing point.
    outline.bulges.removeLast();
    outline.sources.pop_back();
    return;
  }
  outline.points.append(outline.points[0]);
}

// Removes straight-to-straight vertices that sit on their neighbour or on the line through the previous
// kept vertex and the next point. An outline keeps at least two vertices.
void RemoveCollinear(WorkingOutline& outline, double pointTol) {
  constexpr int kFewestVertices = 2;
  int j = 0;
  while (j < outline.count() && outline.count() > kFewestVertices) {
    const int previous = j == 0 ? outline.count() - 1 : j - 1;
    if (!outline.IsLine(previous) || !outline.IsLine(j)) {
      ++j;
      continue;
    }
    const OdGePoint2d& before = outline.points[previous];
    const OdGePoint2d& vertex = outline.points[j];
    const OdGePoint2d& next = outline.points[j + 1];
    const bool repeats =
        std::fabs(vertex.x - before.x) < pointTol && std::fabs(vertex.y - before.y) < pointTol;
    if (!repeats && !IsOnLine(before, vertex, next, pointTol)) {
      ++j;
      continue;
    }
    outline.Remove(j);
    if (j == 0) outline.points.last() = outline.points[0];
  }
}

}  // namespace

CStandardSection::~CStandardSection() = default;

bool CStandardSection::Standardization(const OdArray<OdGePoint2d>& points, const OdArray<double>& bulges,
                                       OdArray<OdGePoint2d>& outPoints, OdArray<double>& outBulges) {
  if (points.size() < 2 || bulges.size() != points.size()) return false;
  OdArray<OdGePoint2d> standardPoints = points;
  OdArray<double> standardBulges = bulges;
  if (CClockWiseJudge::IsClockWise(standardPoints, standardBulges))
    ReverseKeepingFirst(standardPoints, standardBulges);
  const unsigned start = StartVertex(standardPoints);
  RotateToStart(standardPoints, start);
  RotateToStart(standardBulges, start);
  outPoints = standardPoints;
  outBulges = standardBulges;
  return true;
}

bool CStandardSection::Standardization(const OdArray<OdGePoint2d>& points, OdArray<OdGePoint2d>& outPoints) {
  if (points.size() < 2) return false;
  OdArray<double> bulges;
  bulges.resize(points.size(), 0.0);
  OdArray<double> outBulges;
  return Standardization(points, bulges, outPoints, outBulges);
}

bool CStandardSection::Standardization(OdArray<OdGePoint2d>& points) {
  OdArray<OdGePoint2d> standard;
  if (!Standardization(points, standard)) return false;
  points = standard;
  return true;
}

bool CStandardSection::Standardization(OdArray<OdGePoint2d>& points, OdArray<double>& bulges) {
  OdArray<OdGePoint2d> standardPoints;
  OdArray<double> standardBulges;
  if (!Standardization(points, bulges, standardPoints, standardBulges)) return false;
  points = standardPoints;
  bulges = standardBulges;
  return true;
}

bool CStandardSection::Standardization(const KtDbPLine& in, KtDbPLine& out) {
  if (in.numVerts() < 2 || !in.isClosed()) return false;
  OdArray<OdGePoint2d> points;
  OdArray<double> bulges;
  int closed = 0;
  in.GetPoly(points, bulges, closed);
  if (!Standardization(points, bulges)) return false;
  out.SetPoly(points, bulges, 1);
  return true;
}

bool CStandardSection::Standardization(KtDbPLine& pl) {
  return Standardization(pl, pl);
}

void CStandardSection::UnitePolyline(KtDbPLine* pl, double pointTol, double vectorTol) {
  // Every test here is a distance: a point on a line is one within `pointTol` of it, so the vector
  // tolerance decides nothing.
  static_cast<void>(vectorTol);
  if (pl == nullptr || pl->numVerts() < 2) return;

  WorkingOutline outline = ReadMergingRepeats(*pl, pointTol);
  CloseOutline(outline, pointTol);
  RemoveCollinear(outline, pointTol);
  outline.points.removeLast();

  bool rewritten = false;
  if (CClockWiseJudge::IsClockWise(outline.points, outline.bulges)) {
    ReverseKeepingFirst(outline.points, outline.bulges);
    rewritten = true;
  }
  const unsigned start = StartVertex(outline.points);
  if (start != 0) {
    RotateToStart(outline.points, start);
    RotateToStart(outline.bulges, start);
    rewritten = true;
  }

  const int closed = pl->isClosed();
  if (rewritten) {
    pl->SetPoly(outline.points, outline.bulges, closed);
    return;
  }
  // Kept vertices keep their own records, z included.
  OdArray<OdGePoint3d> sourcePoints;
  OdArray<double> sourceBulges;
  int sourceClosed = 0;
  pl->GetPoly(sourcePoints, sourceBulges, sourceClosed);
  OdArray<OdGePoint3d> keptPoints(static_cast<unsigned>(outline.count()));
  for (int source : outline.sources)
    keptPoints.append(sourcePoints[static_cast<unsigned>(source)]);
  pl->SetPoly(keptPoints, outline.bulges, closed);
}

int CStandardSection::UniteSections(CArray<KtDbPLine*, KtDbPLine*>& sections, KtArray<KtDbPLine*>& out) {
  CAreaAnalyseOpr analyser;
  CGeAreaArray areas;
  if (!analyser.AnalyseAreas_Large(sections, areas, 0)) return 0;
  int appended = 0;
  for (const CGeArea& area : areas) {
    Owned<KtDbPLine> united = MakeOwned<KtDbPLine>(kUnit);
    area.GetPoly(*united);
    united->setClosed(1);
    out.Add(united.release());
    ++appended;
  }
  return appended;
}
