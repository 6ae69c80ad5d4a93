#include <ktgeo/polyline/KtPolySimplify.h>

#include <algorithm>
#include <optional>
#include <vector>

#include <ktgeo/core/border/CGeBorder.h>
#include <ktgeo/core/calc/KtGeFun.h>
#include <ktgeo/core/numeric/KtCommonGeometry.h>
#include <ktgeo/platform/base/CTiming.h>
#include <ktgeo/platform/base/KtCommon.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>
#include <ktgeo/polyline/detail/RepeatedVertices.h>
#include <ktgeo/polyline/detail/TimerGroups.h>

namespace KtPoly {
namespace {

constexpr char kTimerName[] = "RemoveVertexNotNeed";

/// Point tolerance of the forms that take none.
constexpr double kDefaultPointTol = 0.1;
/// Two arcs lie on one circle when their centres are this close in plan.
constexpr double kArcCentreTol = 0.001;
/// The width form: a point this close to a line lies on it, and arcs of one circle have their centres
/// this close. Its points are equal by `ktcommon::Compare`, within 1e-6.
constexpr double kWidthLineTol = 0.001;

struct Vertex {
  OdGePoint3d point;
  double bulge = 0.0;
};

std::vector<Vertex> ReadVertices(const KtDbPLine& pl) {
  std::vector<Vertex> vertices(pl.numVerts());
  for (int i = 0; i < pl.numVerts(); ++i) {
    pl.getPointAt(i, vertices[i].point);
    pl.getBulgeAt(i, vertices[i].bulge);
  }
  return vertices;
}

void WriteVertices(KtDbPLine& pl, const std::vector<Vertex>& vertices, bool closed) {
  OdArray<OdGePoint3d> points(static_cast<unsigned>(vertices.size()));
  OdArray<double> bulges(static_cast<unsigned>(vertices.size()));
  for (const Vertex& vertex : vertices) {
    points.append(vertex.point);
    bulges.append(vertex.bulge);
  }
  pl.SetPoly(points, bulges, closed ? 1 : 0);
}

bool IsLine(double bulge) {
  return ktcommon::CompareDbl(bulge, 0.0) == 0;
}

/// The bulge of one arc that sweeps what the arcs of bulge `b1` and `b2` on one circle sweep together;
/// nothing when together they make the full circle or more, which no single bulge describes.
std::optional<double> SummedBulge(double b1, double b2) {
  const double denominator = 1.0 - b1 * b2;
  if (!(denominator > 0.0)) return std::nullopt;
  return (b1 + b2) / denominator;
}

/// Whether the vertex `middle` of the chain first -> middle -> next can go: two collinear lines, or two
/// arcs of one circle whose outer ends differ. On an arc merge `first` takes the merged bulge.
bool MergeTriple(Vertex& first, const Vertex& middle, const Vertex& next, const OdGeTol& tol) {
  if (IsLine(first.bulge) && IsLine(middle.bulge) &&
      KtGeFun::IsSameLine(next.point, middle.point, first.point, tol.equalPoint())) {
    return true;
  }
  if (!KtGeFun::IsSameArc(first.point, middle.point, next.point, first.bulge, middle.bulge, kArcCentreTol))
    return false;
  if (next.point.isEqualTo(first.point, tol)) return false;
  const std::optional<double> merged = SummedBulge(first.bulge, middle.bulge);
  if (!merged) return false;
  first.bulge = *merged;
  return true;
}

/// Merges along the chain from its end backwards, so that the index reported for a removed vertex is the
/// one it had when it went: every earlier removal lay behind it.
void MergeAlong(std::vector<Vertex>& vertices, const OdGeTol& tol, OdArray<int>& removed) {
  const int n = static_cast<int>(vertices.size());
  std::vector<Vertex> reversed;
  reversed.reserve(n);
  reversed.push_back(vertices[n - 1]);
  for (int j = n - 2; j >= 1; --j) {
    if (MergeTriple(vertices[j - 1], vertices[j], reversed.back(), tol)) {
      removed.append(j);
      continue;
    }
    reversed.push_back(vertices[j]);
  }
  reversed.push_back(vertices[0]);
  vertices.assign(reversed.rbegin(), reversed.rend());
}

/// The two triples across the closing vertex of a closed chain: the last vertex, then the first.
void MergeAcrossClosing(std::vector<Vertex>& vertices, const OdGeTol& tol, OdArray<int>& removed) {
  if (vertices.size() < 3) return;
  int n = static_cast<int>(vertices.size());
  if (MergeTriple(vertices[n - 2], vertices[n - 1], vertices[0], tol)) {
    vertices.pop_back();
    removed.append(n - 1);
  }
  if (vertices.size() < 3) return;
  n = static_cast<int>(vertices.size());
  if (MergeTriple(vertices[n - 1], vertices[0], vertices[1], tol)) {
    vertices.erase(vertices.begin());
    removed.append(0);
  }
}

/// Whether the loop edge `current` can be absorbed by the edge after it, which then starts where
/// `current` started: two collinear lines, or two arcs of one circle that do not close into it.
bool AbsorbIntoNext(const CGeBorder& current, CGeBorder& next, double tol) {
  const OdGePoint3d& begin = current.GetPointBegin();
  const OdGePoint3d& farEnd = next.GetPointEnd();
  if (current.IsArc() && next.IsArc()) {
    if (!KtGeFun::IsSameArc(begin, current.GetPointEnd(), farEnd, current.GetBulge(), next.GetBulge(), tol))
      return false;
    if (begin.isEqualTo(farEnd, OdGeTol(1e-10, tol))) return false;
    if (!SummedBulge(current.GetBulge(), next.GetBulge())) return false;
    next.Extend(1, begin);
    return true;
  }
  if (!current.IsArc() && !next.IsArc() && KtGeFun::IsSameLine(begin, current.GetPointEnd(), farEnd, tol)) {
    next.SetPointBegin(begin);
    return true;
  }
  return false;
}

/// For the width form: the vertex that the triple c -> b -> a lets go (-1 for none). Of two equal
/// vertices b and c, c goes and b carries on.
int WidthTripleRemoval(KtDbPLine& pl, int c, int b, int a) {
  OdGePoint3d pc;
  OdGePoint3d pb;
  OdGePoint3d pa;
  pl.getPointAt(c, pc);
  pl.getPointAt(b, pb);
  pl.getPointAt(a, pa);
  const double bc = pl.getBulgeAt(c);
  const double bb = pl.getBulgeAt(b);
  const bool bRepeatsC = ktcommon::Compare(pb, pc) != 0;

  if (IsLine(bc) && IsLine(bb) && KtGeFun::IsSameLine(pa, pb, pc, kWidthLineTol)) return bRepeatsC ? c : b;
  if (!KtGeFun::IsSameArc(pc, pb, pa, bc, bb, kWidthLineTol)) return -1;
  if (ktcommon::Compare(pa, pc)) return -1;
  const std::optional<double> merged = SummedBulge(bb, bc);
  if (!merged) return -1;
  pl.setBulgeAt(bRepeatsC ? b : c, *merged);
  return bRepeatsC ? c : b;
}

}  // namespace

int RemoveVertexNotNeed(KtDbPLine& pl, OdArray<int>& removed, OdGeTol tol, int mode) {
  const CTiming timing(kTimerName, true, s_GlobalStatGroup, false);
  if (pl.numVerts() < 3) return 1;

  std::vector<Vertex> vertices = ReadVertices(pl);
  const std::size_t startCount = vertices.size();
  bool closed = pl.isClosed() != 0;

  if (mode & REMOVE_REPEATED) {
    const ktgeo::detail::RepeatedVertices repeated =
        ktgeo::detail::FindRepeatedVertices(pl, tol.equalPoint());
    std::vector<Vertex> kept;
    kept.reserve(repeated.kept.size());
    for (const int index : repeated.kept)
      kept.push_back(vertices[index]);
    vertices.swap(kept);
    closed = closed || repeated.closes;
  }
  if ((mode & REMOVE_MERGED) && vertices.size() >= 3) {
    MergeAlong(vertices, tol, removed);
    if (closed) MergeAcrossClosing(vertices, tol, removed);
  }

  // Every removal shortens the list, and a merged bulge always comes with a removal.
  if (vertices.size() != startCount) WriteVertices(pl, vertices, closed);
  return 1;
}

int RemoveVertexNotNeed(KtDbPLine& pl, OdArray<int>& removed, int mode) {
  return RemoveVertexNotNeed(pl, removed, OdGeTol(1e-10, kDefaultPointTol), mode);
}

int RemoveVertexNotNeed(KtDbPLine& pl, OdGeTol tol, int mode) {
  OdArray<int> removed;
  return RemoveVertexNotNeed(pl, removed, tol, mode);
}

int RemoveVertexNotNeed(KtDbPLine& pl, int mode) {
  OdArray<int> removed;
  return RemoveVertexNotNeed(pl, removed, OdGeTol(1e-10, kDefaultPointTol), mode);
}

int RemoveVertexNotNeed(CGeArea& area, double tol, int merge) {
  CGeBorderArray borders;
  area.Get(borders);
  if (borders.GetSize() < 2) return 0;

  // After a removal the same index is looked at again, so a merged edge meets its new neighbour. A loop
  // of one edge has no neighbour left and is refused below anyway.
  int i = 0;
  while (i < borders.GetSize() && borders.GetSize() >= 2) {
    CGeBorder& current = borders[i];
    CGeBorder& next = borders[(i + 1) % borders.GetSize()];
    if (current.IsNull()) {
      next.SetPointBegin(current.GetPointBegin());
      borders.RemoveAt(i);
      continue;
    }
    if (merge && AbsorbIntoNext(current, next, tol)) {
      borders.RemoveAt(i);
      continue;
    }
    ++i;
  }
  if (borders.GetSize() < 2) return 0;
  area.Set(borders);
  return 1;
}

int RemoveVertexNotNeedWithWidth(KtDbPLine& pl, OdArray<double>& widths) {
  // The width goes first: a list too short raises before the polyline has changed.
  const auto removeVertex = [&](int index) {
    widths.removeAt(index);
    pl.removeVertexAt(index);
  };

  if (pl.numVerts() >= 2) {
    OdGePoint3d first;
    OdGePoint3d last;
    pl.getStartPoint(first);
    pl.getEndPoint(last);
    if (ktcommon::Compare(first, last)) {
      removeVertex(pl.numVerts() - 1);
      pl.setClosed(1);
    }
  }
  if (pl.numVerts() < 3) return 1;

  if (!pl.isClosed()) {
    // A removal lies below `i`, so the vertex at `i` moves down with the index and meets its new
    // neighbours.
    for (int i = pl.numVerts() - 1; i >= 2 && pl.numVerts() >= 3; --i) {
      const int gone = WidthTripleRemoval(pl, i - 2, i - 1, i);
      if (gone >= 0) removeVertex(gone);
    }
    return 1;
  }

  int i = pl.numVerts() - 1;
  while (i >= 0 && pl.numVerts() >= 3) {
    const int n = pl.numVerts();
    const int b = (i - 1 + n) % n;
    const int c = (i - 2 + n) % n;
    const int gone = WidthTripleRemoval(pl, c, b, i);
    if (gone >= 0) removeVertex(gone);
    // A removal behind the wrap, above `i`, leaves vertex `i` in place to meet its new neighbours; any
    // other step moves on to the vertex before it, or follows vertex `i` down one place.
    if (gone < i) --i;
  }
  return 1;
}

}  // namespace KtPoly
