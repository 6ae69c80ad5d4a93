#include <algorithm>
#include <cmath>
#include <vector>

#include <ktgeo/area/AreaAnalyseOpr.h>
#include <ktgeo/core/loop/AreaOpr.h>
#include <ktgeo/core/loop/CGeArea.h>
#include <ktgeo/platform/base/KtCommon.h>
#include <ktgeo/platform/kit/OdGeLine3d.h>
#include <ktgeo/polyline/KtPoly.h>
#include <ktgeo/section/CGeoTypeManage.h>

// A bridge girder is read from its left half and from the voids up to its axis. The half is cut along
// the vertical line through the outline's centre, run clockwise and started at the bottom of the axis,
// so its edges walk out along the bottom, up the outer side and back over the top to the axis.

namespace {

// The height of the second point that fixes the cutting line above the centre.
constexpr double kCutLineRise = 1000.0;
// A component of an edge's unit direction within this of zero counts as zero.
constexpr double kDirectionZeroTol = 0.001;
// A void is a quadrilateral.
constexpr int kVoidVertexCount = 4;
// The values that the outline fixes; the void values follow them.
constexpr int kOutlineValueCount = 8;

// What a pattern asks of one component of an edge's unit direction.
enum class Sign { kNegative, kZero, kPositive, kNotPositive, kNotNegative };

bool Holds(Sign wanted, double component) {
  const int sign = ktcommon::CompareDbl(component, 0.0, kDirectionZeroTol);
  switch (wanted) {
    case Sign::kNegative:
      return sign < 0;
    case Sign::kZero:
      return sign == 0;
    case Sign::kPositive:
      return sign > 0;
    case Sign::kNotPositive:
      return sign <= 0;
    case Sign::kNotNegative:
      return sign >= 0;
  }
  return false;
}

struct EdgeDirection {
  Sign y;
  Sign x;
};

// Where one of the values 0 to 7 comes from: nothing (0), or the length, horizontal run or rise of an
// edge of the left half.
struct ValueSource {
  enum Kind { kNone, kLength, kRun, kRise } kind;
  int edge;
};

constexpr ValueSource kNoValue{ValueSource::kNone, 0};
constexpr ValueSource Length(int edge) {
  return {ValueSource::kLength, edge};
}
constexpr ValueSource Run(int edge) {
  return {ValueSource::kRun, edge};
}
constexpr ValueSource Rise(int edge) {
  return {ValueSource::kRise, edge};
}

constexpr EdgeDirection kBottom{Sign::kZero, Sign::kNegative};
constexpr EdgeDirection kSlope{Sign::kPositive, Sign::kNotPositive};
constexpr EdgeDirection kOuterEdge{Sign::kPositive, Sign::kZero};
constexpr EdgeDirection kShoulder{Sign::kZero, Sign::kPositive};
constexpr EdgeDirection kRecessSide{Sign::kNegative, Sign::kZero};
constexpr EdgeDirection kRecessFloor{Sign::kZero, Sign::kNotNegative};

constexpr int kMaxPatternEdges = 7;

// One shape of left half: its vertex count, the directions of its edges from the bottom of the axis on
// (the closing edge up the axis is not tested) and the values 0 to 7 it gives.
struct GirderPattern {
  int vertexCount;
  EdgeDirection edges[kMaxPatternEdges];
  ValueSource values[kOutlineValueCount];
};

// Tried in order; of two patterns for one vertex count the first that fits decides. The seven-vertex
// half, a girder with both slopes and a recess but no vertical outer edge, reads as its values mean.
const GirderPattern kGirderPatterns[] = {
    {4,
     {kBottom, kSlope, kShoulder},
     {Length(0), Run(1), kNoValue, Rise(1), kNoValue, kNoValue, Length(2), kNoValue}},
    {5,
     {kBottom, kSlope, kSlope, kShoulder},
     {Length(0), Run(1), Run(2), Rise(1), Rise(2), kNoValue, Length(3), kNoValue}},
    {6,
     {kBottom, kSlope, kSlope, kOuterEdge, kShoulder},
     {Length(0), Run(1), Run(2), Rise(1), Rise(2), Length(3), Length(4), kNoValue}},
    {6,
     {kBottom, kSlope, kShoulder, kRecessSide, kRecessFloor},
     {Length(0), Run(1), kNoValue, Rise(1), kNoValue, kNoValue, Length(2), Length(3)}},
    {7,
     {kBottom, kSlope, kSlope, kShoulder, kRecessSide, kRecessFloor},
     {Length(0), Run(1), Run(2), Rise(1), Rise(2), kNoValue, Length(3), Length(4)}},
    {8,
     {kBottom, kSlope, kSlope, kOuterEdge, kShoulder, kRecessSide, kRecessFloor},
     {Length(0), Run(1), Run(2), Rise(1), Rise(2), Length(3), Length(4), Length(5)}},
};

double RunOf(const CGeBorder& edge) {
  return std::fabs(edge.GetPointEnd().x - edge.GetPointBegin().x);
}

double RiseOf(const CGeBorder& edge) {
  return std::fabs(edge.GetPointEnd().y - edge.GetPointBegin().y);
}

bool Fits(const GirderPattern& pattern, const CGeBorderArray& edges) {
  for (int i = 0; i + 1 < pattern.vertexCount; ++i) {
    const CGeBorder& edge = edges[i];
    if (edge.IsArc()) return false;
    const OdGeVector3d direction = edge.GetVectorLCent();
    if (!Holds(pattern.edges[i].y, direction.y) || !Holds(pattern.edges[i].x, direction.x)) return false;
  }
  return true;
}

double ValueOf(const ValueSource& source, const CGeBorderArray& edges) {
  switch (source.kind) {
    case ValueSource::kLength:
      return edges[source.edge].GetLength();
    case ValueSource::kRun:
      return RunOf(edges[source.edge]);
    case ValueSource::kRise:
      return RiseOf(edges[source.edge]);
    case ValueSource::kNone:
      break;
  }
  return 0.0;
}

void MakeClockwise(KtDbPLine& pl) {
  if (!KtPoly::IsClockWise(&pl)) KtPoly::ReservePlStartPt(&pl);
}

// Runs the left half clockwise from its right bottom corner, the bottom of the axis: the axis is its
// right-most side, so the corner is the lowest of its right-most vertices.
void StartHalfAtAxisBottom(KtDbPLine& half) {
  MakeClockwise(half);
  KtPoly::AdjustPoly(half, KtPoly::RIGHT_BOTTOM, 0);
}

// Runs a void clockwise from the right end of its bottom. The right-most vertex will not do: a void
// whose top is wider than its bottom reaches farthest right at a top corner.
void StartVoidAtRightBottom(KtDbPLine& cell) {
  MakeClockwise(cell);
  const int n = cell.numVerts();
  std::vector<int> byHeight(n);
  for (int i = 0; i < n; ++i)
    byHeight[i] = i;
  auto vertexAt = [&](int i) {
    OdGePoint3d point;
    cell.getPointAt(i, point);
    return point;
  };
  std::stable_sort(byHeight.begin(), byHeight.end(),
                   [&](int a, int b) { return vertexAt(a).y < vertexAt(b).y; });
  // The bottom is the edge between the two lowest vertices; its right end starts the void.
  const int start = vertexAt(byHeight[1]).x > vertexAt(byHeight[0]).x ? byHeight[1] : byHeight[0];

  OdArray<OdGePoint3d> points;
  OdArray<double> bulges;
  for (int k = 0; k < n; ++k) {
    const int i = (start + k) % n;
    points.append(vertexAt(i));
    bulges.append(cell.getBulgeAt(i));
  }
  cell.SetPoly(points, bulges, 1);
}

// The left half of `outline`, cut along the vertical line through `centre`, clockwise from the bottom
// of the axis; false unless the cut gives exactly two pieces.
bool CutLeftHalf(const KtDbPLine& outline, const OdGePoint3d& centre, KtDbPLine& leftHalf) {
  CGeArea area;
  area.ResignFrom(outline);
  CGeAreaArray pieces;
  const CAreaAnalyseOpr analyser;
  analyser.SliceArea(area, OdGeLine3d(centre, centre + OdGeVector3d(0.0, kCutLineRise, 0.0)), pieces);
  if (pieces.GetSize() != 2) return false;
  // The piece reaching farther left; on a tie the second.
  const bool firstIsLeft = pieces[0].getGeomExtents().minPoint().x < pieces[1].getGeomExtents().minPoint().x;
  (firstIsLeft ? pieces[0] : pieces[1]).GetPoly(leftHalf);
  StartHalfAtAxisBottom(leftHalf);
  return true;
}

const GirderPattern* MatchingPattern(const CGeBorderArray& edges) {
  for (const GirderPattern& pattern : kGirderPatterns)
    if (pattern.vertexCount == edges.GetSize() && Fits(pattern, edges)) return &pattern;
  return nullptr;
}

OdGePoint3d VertexOf(const KtDbPLine& pl, int index) {
  OdGePoint3d point;
  pl.getPointAt(index, point);
  return point;
}

// The corners of a normalised void: right and left end of its bottom, top of its left side.
struct VoidCorners {
  OdGePoint3d rightBottom;
  OdGePoint3d leftBottom;
  OdGePoint3d leftTop;
};

VoidCorners CornersOf(const KtDbPLine& cell) {
  return {VertexOf(cell, 0), VertexOf(cell, 1), VertexOf(cell, 2)};
}

// Appends the values of the voids, ordered from left to right, up to the axis through `axisBottom`:
// the outermost void's bottom width, side run, height above the bottom and height; then alternately the
// gap to the next void and that void's bottom width, ending with half the width of a middle void (odd
// count) or with the gap to the axis (even count).
void AppendVoidValues(OdArray<double>& values, const std::vector<VoidCorners>& cells,
                      const OdGePoint3d& axisBottom) {
  const int count = static_cast<int>(cells.size());
  if (count == 0) return;
  auto bottomWidth = [&](int k) { return cells[k].rightBottom.distanceTo(cells[k].leftBottom); };

  const VoidCorners& outer = cells[0];
  values.append(count == 1 ? bottomWidth(0) / 2.0 : bottomWidth(0));
  values.append(std::fabs(outer.leftTop.x - outer.leftBottom.x));
  values.append(std::fabs(outer.rightBottom.y - axisBottom.y));
  values.append(std::fabs(outer.leftTop.y - outer.leftBottom.y));

  // Void k + 1 is read while it lies left of the axis or on it; every void after the middle mirrors one
  // before it.
  for (int k = 0; 2 * k + 2 <= count; ++k) {
    if (count == 2 * k + 2) {
      values.append(std::fabs(axisBottom.x - cells[k].rightBottom.x));
      return;
    }
    values.append(std::fabs(cells[k + 1].leftBottom.x - cells[k].rightBottom.x));
    const bool middle = count == 2 * k + 3;
    values.append(middle ? bottomWidth(k + 1) / 2.0 : bottomWidth(k + 1));
    if (middle) return;
  }
}

}  // namespace

bool CGeoTypeManage::GetGeoParam_Bridge(CGeoTypeParam& param, const KtDbPLine& outline,
                                        const KtArray<KtDbPLine*>& voids) {
  OdArray<double>& values = param.parameterValues;
  values.clear();

  OdGePoint3d centre;
  KtDbPLine leftHalf;
  if (!GetPolylineCenter(centre, &outline) || !CutLeftHalf(outline, centre, leftHalf)) return false;
  CGeBorderArray edges;
  AreaOpr::GetBorderFrom(leftHalf, edges);
  const GirderPattern* pattern = MatchingPattern(edges);
  if (pattern == nullptr) return false;

  // Every void is checked before any is changed, so a refused call leaves the caller's voids as they were.
  for (const KtDbPLine* cell : voids)
    if (cell == nullptr || cell->numVerts() != kVoidVertexCount) return false;

  for (const ValueSource& source : pattern->values)
    values.append(ValueOf(source, edges));

  std::vector<VoidCorners> cells;
  cells.reserve(voids.GetSize());
  for (KtDbPLine* cell : voids) {
    StartVoidAtRightBottom(*cell);
    cells.push_back(CornersOf(*cell));
  }
  std::stable_sort(cells.begin(), cells.end(), [](const VoidCorners& a, const VoidCorners& b) {
    return a.leftBottom.x < b.leftBottom.x;
  });
  AppendVoidValues(values, cells, VertexOf(leftHalf, 0));
  return true;
}
