#include <ktgeo/section/CGeoTypeCreate.h>

#include <vector>

#include <ktgeo/platform/base/Owned.h>

namespace {

constexpr char kUnit[] = "GeoType\\GeoTypeCreate";

// Where the voids of a bridge lie across the girder: the x of the bottom corners, and how far each top
// corner reaches out beyond the bottom one (positive away from the void).
struct VoidSpan {
  double left;
  double right;
  double leftRun = 0.0;
  double rightRun = 0.0;
};

// The voids left of the axis from the outside in, then the middle one, if any, then the right ones from
// the inside out, mirrored: the row from left to right. Only the outermost voids slope, along the webs;
// the others are rectangles.
std::vector<VoidSpan> LayOutVoids(const OdArray<double>& values) {
  const double outerWidth = values[8];
  const double outerRun = values[9];
  const unsigned voidCount = values.size() - 11;

  std::vector<VoidSpan> left;
  double middleHalf = 0.0;
  if (voidCount == 1) {
    middleHalf = outerWidth;
  } else {
    // Walk from the axis outwards: the values read back to front are the innermost gap (or half the
    // middle void), then alternately a width and the gap outside it.
    unsigned index = values.size() - 1;
    double x = 0.0;
    if (voidCount % 2 == 1) {
      middleHalf = values[index--];
      x = -middleHalf;
    }
    for (unsigned k = voidCount / 2; k-- > 0;) {
      x -= values[index--];
      const double width = k == 0 ? outerWidth : values[index--];
      left.push_back({x - width, x});
      x -= width;
    }
  }

  std::vector<VoidSpan> row(left.rbegin(), left.rend());
  if (voidCount % 2 == 1) row.push_back({-middleHalf, middleHalf});
  row.front().leftRun = outerRun;
  if (voidCount == 1) row.front().rightRun = outerRun;
  for (const VoidSpan& span : left)
    row.push_back({-span.right, -span.left, 0.0, 0.0});
  if (voidCount > 1) row.back().rightRun = outerRun;
  return row;
}

}  // namespace

bool CGeoTypeCreate::CreateBridgeParam(KtDbPLine& outline, KtArray<KtDbPLine*>& voids,
                                       const OdArray<double>& values) {
  // Each vertex reads its values as it is placed, so a short layout fails at the first value it lacks.
  const double bottomHalf = values[0];
  outline.addVertexAt(0, OdGePoint2d(-bottomHalf, 0.0), 0.0);
  const double lowerRise = values[3];
  const double lowerCorner = bottomHalf + values[1];
  outline.addVertexAt(1, OdGePoint2d(-lowerCorner, lowerRise), 0.0);
  const double webTop = lowerRise + values[4];
  const double halfWidth = lowerCorner + values[2];
  outline.addVertexAt(2, OdGePoint2d(-halfWidth, webTop), 0.0);
  const double height = webTop + values[5];
  outline.addVertexAt(3, OdGePoint2d(-halfWidth, height), 0.0);
  const double recess = halfWidth - values[6];
  outline.addVertexAt(4, OdGePoint2d(-recess, height), 0.0);
  const double recessBottom = height - values[7];
  outline.addVertexAt(5, OdGePoint2d(-recess, recessBottom), 0.0);
  outline.addVertexAt(6, OdGePoint2d(recess, recessBottom), 0.0);
  outline.addVertexAt(7, OdGePoint2d(recess, height), 0.0);
  outline.addVertexAt(8, OdGePoint2d(halfWidth, height), 0.0);
  outline.addVertexAt(9, OdGePoint2d(halfWidth, webTop), 0.0);
  outline.addVertexAt(10, OdGePoint2d(lowerCorner, lowerRise), 0.0);
  outline.addVertexAt(11, OdGePoint2d(bottomHalf, 0.0), 0.0);
  outline.setClosed(1);

  const double voidBottom = values[10];
  const double voidTop = voidBottom + values[11];
  for (const VoidSpan& span : LayOutVoids(values)) {
    // Clockwise from the left bottom corner, as the outline runs.
    Owned<KtDbPLine> cell = MakeOwned<KtDbPLine>(kUnit);
    cell->addVertexAt(0, OdGePoint2d(span.left, voidBottom), 0.0);
    cell->addVertexAt(1, OdGePoint2d(span.left - span.leftRun, voidTop), 0.0);
    cell->addVertexAt(2, OdGePoint2d(span.right + span.rightRun, voidTop), 0.0);
    cell->addVertexAt(3, OdGePoint2d(span.right, voidBottom), 0.0);
    cell->setClosed(1);
    voids.Add(cell.release());
  }
  return true;
}
