/*
 * Turns a section type and its list of dimensions into a closed polyline whose arcs are given by
 * bulges. A catalogue maps the type to the number of values it needs and to a builder, which
 * places the corners around an origin of its own; the result is then standardised.
 * CreateFromGeoParam empties the polyline first and moves the finished outline to its placement
 * afterwards, while the two CreateOriginalGeo forms leave it in section coordinates. The builders
 * index the values without checking them, so they rely on the catalogue's count.
 */
#include <ktgeo/section/CGeoTypeCreate.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <numbers>
#include <span>

#include <ktgeo/platform/kit/OdGeVector2d.h>
#include <ktgeo/section/CStandardSection.h>

namespace {

// The rise of a circular segment that lies this close to its radius is drawn as an exact half circle.
constexpr double kHalfCircleSnap = 0.1;
// The bulge of a half circle.
constexpr double kHalfCircleBulge = 1.0;

// A corner of an outline. The bulge shapes the edge to the next vertex, and that of the last
// vertex the closing edge; 0 keeps the edge straight.
struct Vertex {
  double x;
  double y;
  double bulge = 0.0;
};

// Inserts the vertices at positions 0, 1, ... in order, starting with vertex `first` and going round, so
// that vertices already there end up behind them, and closes the outline.
void AddOutline(KtDbPLine& pl, std::span<const Vertex> vertices, std::size_t first = 0) {
  const std::size_t count = vertices.size();
  for (std::size_t k = 0; k < count; ++k) {
    // The index wraps round, so twelve vertices with `first` 1 are added as 1, 2, ... 11, 0.
    const Vertex& vertex = vertices[(first + k) % count];
    pl.addVertexAt(static_cast<__int64>(k), OdGePoint2d(vertex.x, vertex.y), vertex.bulge);
  }
  pl.setClosed(1);
}

// Lets the builders pass a braced list, which does not convert to a span; the list outlives the
// call, so the view into it stays valid.
void AddOutline(KtDbPLine& pl, std::initializer_list<Vertex> vertices) {
  AddOutline(pl, std::span<const Vertex>(vertices.begin(), vertices.size()));
}

}  // namespace

CGeoTypeCreate::~CGeoTypeCreate() = default;

bool CGeoTypeCreate::CreateFromGeoParam(KtDbPLine& pl, const CGeoTypeParam& param) {
  // The builders insert from position 0, so old vertices would end up behind the new ones and
  // become part of the outline. They are gone even when the creation then fails.
  if (pl.numVerts() > 0) pl.reset(0, 0);
  if (!CreateOriginalGeo(pl, param)) return false;
  // Placed last, so that the standardisation sees the outline in section coordinates whatever the
  // placement.
  pl.transformBy(param.placement);
  return true;
}

bool CGeoTypeCreate::CreateOriginalGeo(KtDbPLine& pl, const CGeoTypeParam& param) {
  using Builder = bool (*)(KtDbPLine&, const OdArray<double>&);
  // Types whose builder reads its first two values and ignores the rest: fewer than two raise the kit's
  // invalid-index error as the builder reads them.
  constexpr unsigned kAtLeastTwo = 0;
  // `build` is a plain function pointer. The two regular polygons share one builder, so their
  // entries are lambdas without captures that supply the vertex count.
  struct Entry {
    CGeoTypeParam::GeometricalType type;
    unsigned valueCount;
    Builder build;
  };
  // The search stops at the first entry of a type, so a second one for the same type would never
  // be reached.
  static const Entry kCatalogue[] = {
      {CGeoTypeParam::kRectangle, 2, &CreateRectange},
      {CGeoTypeParam::kCircle, 1, &CreateCircle},
      {CGeoTypeParam::kTSection, 5, &CreateT},
      {CGeoTypeParam::kLSection, 4, &CreateL},
      {CGeoTypeParam::kCircularSegment, 2, &CreateSemiCircle},
      {CGeoTypeParam::kCross, 6, &CreateCross},
      {CGeoTypeParam::kZSection, 6, &CreateZ},
      {CGeoTypeParam::kIsoscelesTrapezoid, 3, &CreateIsoscelesTrapezoidParam},
      {CGeoTypeParam::kRegularHexagon, 1,
       [](KtDbPLine& out, const OdArray<double>& values) { return CreateEvenPolygon(out, values, 6); }},
      {CGeoTypeParam::kRegularOctagon, 1,
       [](KtDbPLine& out, const OdArray<double>& values) { return CreateEvenPolygon(out, values, 8); }},
      {CGeoTypeParam::kISection, 6, &CreateI1Param},
      {CGeoTypeParam::kHaunchedISection, 8, &CreateI2Param},
      {CGeoTypeParam::kFSection, 7, &CreateFParam},
      {CGeoTypeParam::kRectangleUnderTrapezoid, 4, &CreateSzctzjbParam},
      {CGeoTypeParam::kHexagonWidestAtOneHeight, 5, &CreateZdcszctParam},
      {CGeoTypeParam::kObround, kAtLeastTwo, &CreateTYXZParam},
      {CGeoTypeParam::kTwoCircleUnion, kAtLeastTwo, &CreateSCJBZParam},
      {CGeoTypeParam::kThreeCircleUnion, kAtLeastTwo, &CreateSZJBZParam},
      {CGeoTypeParam::kFiveLine, 5, &CreateFIVELINEParam},
      {CGeoTypeParam::kSixLine, 5, &CreateSIXLINEParam},
  };

  for (const Entry& entry : kCatalogue) {
    if (entry.type != param.type) continue;
    // The count must match exactly: a rectangle with three values is refused before a vertex is
    // added.
    if (entry.valueCount != kAtLeastTwo && param.parameterValues.size() != entry.valueCount) return false;
    if (!entry.build(pl, param.parameterValues)) return false;
    CStandardSection::Standardization(pl);
    return true;
  }
  return false;
}

bool CGeoTypeCreate::CreateOriginalGeo(OdArray<OdGePoint3d>& points, OdArray<double>& bulges,
                                       const CGeoTypeParam& param) {
  KtDbPLine outline;
  if (!CreateOriginalGeo(outline, param) || outline.numVerts() == 0) return false;
  // The flag is dropped, as each builder closes its outline.
  int closed = 0;
  outline.GetPoly(points, bulges, closed);
  return true;
}

// Every builder below is reached through the catalogue of `CreateOriginalGeo`, which has checked the value
// count; p0, p1, ... are the values in order.

bool CGeoTypeCreate::CreateRectange(KtDbPLine& pl, const OdArray<double>& values) {
  // p0 by p1, centred on the origin: 4 by 2 gives corners at x = -2 and 2 and y = -1 and 1.
  const double halfWidth = values[0] / 2;
  const double halfHeight = values[1] / 2;
  AddOutline(pl, {{-halfWidth, -halfHeight},
                  {halfWidth, -halfHeight},
                  {halfWidth, halfHeight},
                  {-halfWidth, halfHeight}});
  return true;
}

bool CGeoTypeCreate::CreateCircle(KtDbPLine& pl, const OdArray<double>& values) {
  // p0 is the diameter. Two half circles are needed, since the bulge of a single edge cannot
  // describe a full turn.
  const double radius = values[0] / 2;
  AddOutline(pl, {{-radius, 0.0, kHalfCircleBulge}, {radius, 0.0, kHalfCircleBulge}});
  return true;
}

bool CGeoTypeCreate::CreateT(KtDbPLine& pl, const OdArray<double>& values) {
  // p0 and p2 are the flange's overhangs left and right of the stem, p1 the stem's width, p3 the
  // flange's thickness and p4 the stem's length below it. With p3 = 1 and p4 = 4 the outline runs
  // from y = -4.5 to 0.5.
  const double left = values[0];
  const double stem = values[1] / 2;
  const double right = values[2];
  const double flange = values[3] / 2;
  const double bottom = -flange - values[4];
  AddOutline(pl, {{-stem, bottom},
                  {stem, bottom},
                  {stem, -flange},
                  {stem + right, -flange},
                  {stem + right, flange},
                  {-stem - left, flange},
                  {-stem - left, -flange},
                  {-stem, -flange}});
  return true;
}

bool CGeoTypeCreate::CreateL(KtDbPLine& pl, const OdArray<double>& values) {
  // The origin is where the middle lines of the two legs cross. p0 and p3 are the thicknesses of
  // the upright and the lying leg; p1 and p2 are measured from the faces, not from the origin.
  const double upright = values[0] / 2;
  const double right = upright + values[1];
  const double lying = values[3] / 2;
  const double top = lying + values[2];
  AddOutline(pl, {{-upright, -lying},
                  {right, -lying},
                  {right, lying},
                  {upright, lying},
                  {upright, top},
                  {-upright, top}});
  return true;
}

bool CGeoTypeCreate::CreateSemiCircle(KtDbPLine& pl, const OdArray<double>& values) {
  const double chord = values[0];
  const double rise = values[1];
  // Chord 4 and rise 1 give radius 2 + 0.5 = 2.5, 1.5 more than the rise, so the bulge is 2 * 1 /
  // 4 = 0.5. Rise 1.95 gives a radius of about 2.0006, within 0.1 of the rise, and so bulge 1.
  const double radius = chord * chord / (8 * rise) + rise / 2;
  // The bulge of an arc is twice its rise over its chord, for minor and major arcs alike.
  const double bulge = std::fabs(radius - rise) <= kHalfCircleSnap ? kHalfCircleBulge : 2 * rise / chord;
  // Chord 0 with rise 1 divides by zero; the infinite bulge is refused before the polyline is
  // touched.
  if (!std::isfinite(bulge)) return false;
  AddOutline(pl, {{-chord / 2, 0.0}, {chord / 2, 0.0, bulge}});
  return true;
}

bool CGeoTypeCreate::CreateCross(KtDbPLine& pl, const OdArray<double>& values) {
  // The origin is the middle of the crossing. The arms p0, p2, p3 and p5 (left, right, up, down)
  // start at its faces, so p0 = 1 with an upright p1 = 2 wide reaches x = -2.
  const double upright = values[1] / 2;
  const double left = -upright - values[0];
  const double right = upright + values[2];
  const double lying = values[4] / 2;
  const double top = lying + values[3];
  const double bottom = -lying - values[5];
  AddOutline(pl, {{-upright, bottom},
                  {upright, bottom},
                  {upright, -lying},
                  {right, -lying},
                  {right, lying},
                  {upright, lying},
                  {upright, top},
                  {-upright, top},
                  {-upright, lying},
                  {left, lying},
                  {left, -lying},
                  {-upright, -lying}});
  return true;
}

bool CGeoTypeCreate::CreateZ(KtDbPLine& pl, const OdArray<double>& values) {
  // The top flange reaches left by p0 and the bottom flange right by p2, both from the faces of
  // the web. The origin lies on the web's middle line, halfway up the bottom flange.
  const double web = values[1] / 2;
  const double left = -web - values[0];
  const double right = web + values[2];
  const double bottomFlange = values[5] / 2;
  const double webTop = bottomFlange + values[4];
  const double top = webTop + values[3];
  AddOutline(pl, {{-web, -bottomFlange},
                  {right, -bottomFlange},
                  {right, bottomFlange},
                  {web, bottomFlange},
                  {web, top},
                  {left, top},
                  {left, webTop},
                  {-web, webTop}});
  return true;
}

bool CGeoTypeCreate::CreateIsoscelesTrapezoidParam(KtDbPLine& pl, const OdArray<double>& values) {
  // p0 is the top width, p1 the bottom width and p2 the height, with the origin at half height.
  const double top = values[0] / 2;
  const double bottom = values[1] / 2;
  const double height = values[2] / 2;
  AddOutline(pl, {{-bottom, -height}, {bottom, -height}, {top, height}, {-top, height}});
  return true;
}

namespace {

// The heights of an I section's corners; without haunches the web meets the flanges at their faces.
struct ISectionLevels {
  // The bottom flange lies evenly about y = 0, so its lower face is this value negated and needs
  // no field.
  double bottomFlangeTop;
  double webBottom;
  double webTop;
  double topFlangeUnderside;
  double top;
};

// The twelve corners of a symmetric I section whose half widths are the first three values (web, bottom
// flange, top flange), counter-clockwise from the top flange's upper left corner.
std::array<Vertex, 12> ISectionCorners(const OdArray<double>& values, const ISectionLevels& levels) {
  // The haunch edges run from the web out to the flange's tips. When the web level equals the
  // flange level, that edge is horizontal and becomes the plain flange face.
  const double web = values[0] / 2;
  const double bottomFlange = values[1] / 2;
  const double topFlange = values[2] / 2;
  return {{{-topFlange, levels.top},
           {-topFlange, levels.topFlangeUnderside},
           {-web, levels.webTop},
           {-web, levels.webBottom},
           {-bottomFlange, levels.bottomFlangeTop},
           {-bottomFlange, -levels.bottomFlangeTop},
           {bottomFlange, -levels.bottomFlangeTop},
           {bottomFlange, levels.bottomFlangeTop},
           {web, levels.webBottom},
           {web, levels.webTop},
           {topFlange, levels.topFlangeUnderside},
           {topFlange, levels.top}}};
}

}  // namespace

bool CGeoTypeCreate::CreateI1Param(KtDbPLine& pl, const OdArray<double>& values) {
  // Stacked upwards from the middle of the bottom flange: p5 = 2, p4 = 6 and p3 = 1 give levels 1,
  // 7 and 8, so the section reaches from -1 to 8.
  const double bottom = values[5] / 2;
  const double webTop = bottom + values[4];
  const double top = webTop + values[3];
  // Drawn from the top flange's underside, one corner later than the haunched section.
  AddOutline(pl, ISectionCorners(values, {bottom, bottom, webTop, webTop, top}), 1);
  return true;
}

bool CGeoTypeCreate::CreateI2Param(KtDbPLine& pl, const OdArray<double>& values) {
  // As for the plain section, with the lower haunch p7 and the upper haunch p6 added around the
  // straight web p4. With p3 = 1, p4 = 6, p5 = 2 and both haunches 0.5 the levels are 1, 1.5, 7.5,
  // 8 and 9.
  const double bottom = values[5] / 2;
  const double webBottom = bottom + values[7];
  const double webTop = webBottom + values[4];
  const double top = webTop + values[6] + values[3];
  AddOutline(pl, ISectionCorners(values, {bottom, webBottom, webTop, top - values[3], top}), 0);
  return true;
}

bool CGeoTypeCreate::CreateFParam(KtDbPLine& pl, const OdArray<double>& values) {
  // From the bottom up the heights are p6 (foot), p5 (clear gap), p4 (arm) and p3 (stem above the
  // arm). The foot reaches left by p0 and the arm right by p2, each from the face of the stem.
  const double stem = values[1] / 2;
  const double left = -stem - values[0];
  const double right = stem + values[2];
  const double foot = values[6] / 2;
  const double armBottom = foot + values[5];
  const double armTop = armBottom + values[4];
  const double top = armTop + values[3];
  AddOutline(pl, {{left, -foot},
                  {stem, -foot},
                  {stem, armBottom},
                  {right, armBottom},
                  {right, armTop},
                  {stem, armTop},
                  {stem, top},
                  {-stem, top},
                  {-stem, foot},
                  {left, foot}});
  return true;
}

bool CGeoTypeCreate::CreateSzctzjbParam(KtDbPLine& pl, const OdArray<double>& values) {
  // y = 0 is half the height of the trapezoid, not of the whole shape. The trapezoid is as wide at
  // its lower edge as the rectangle, p1, so the two share those corners.
  const double top = values[0] / 2;
  const double rectangle = values[1] / 2;
  const double slope = values[2] / 2;
  const double bottom = -slope - values[3];
  AddOutline(pl, {{-rectangle, -slope},
                  {-rectangle, bottom},
                  {rectangle, bottom},
                  {rectangle, -slope},
                  {top, slope},
                  {-top, slope}});
  return true;
}

bool CGeoTypeCreate::CreateZdcszctParam(KtDbPLine& pl, const OdArray<double>& values) {
  const double bottom = values[0] / 2;
  const double widest = bottom + values[1];
  const double top = values[2] / 2;
  const double halfHeight = (values[3] + values[4]) / 2;
  // p4 is the height below the widest line and p3 the one above: 2 above and 4 below give a half
  // height of 3 and the line at y = 1, which is 4 over the bottom at -3.
  const double widestLine = values[4] - halfHeight;
  AddOutline(pl, {{-top, halfHeight},
                  {-widest, widestLine},
                  {-bottom, -halfHeight},
                  {bottom, -halfHeight},
                  {widest, widestLine},
                  {top, halfHeight}});
  return true;
}

bool CGeoTypeCreate::CreateTYXZParam(KtDbPLine& pl, const OdArray<double>& values) {
  // p1 is the length of the straight sides only, so p0 = 2 and p1 = 4 give a shape 6 long. The
  // half circles start at the second and the fourth vertex, the latter on the closing edge.
  const double radius = values[0] / 2;
  const double side = values[1] / 2;
  AddOutline(pl, {{-side, -radius},
                  {side, -radius, kHalfCircleBulge},
                  {side, radius},
                  {-side, radius, kHalfCircleBulge}});
  return true;
}

namespace {

// The cusps of two circles of diameter `diameter` whose centres lie `distance` apart on the X axis, at
// (x, -cusp) and (x, cusp) halfway between the centres, and the bulges of the arcs that join them: `outer`
// for the arc that passes the far side of its centre, `inner` for the short arc between two cusps of the
// middle circle. False when the circles do not cross.
struct CircleUnion {
  double cusp = 0.0;
  double outer = 0.0;
  double inner = 0.0;
};

bool MakeCircleUnion(double diameter, double distance, CircleUnion& circles) {
  // Diameter 10 and distance 6 give 25 - 9 = 16 and so a cusp of 4. The half opening is then
  // atan(4 / 3), which makes the outer bulge 2 and the inner one 1/3.
  const double squared = diameter * diameter / 4 - distance * distance / 4;
  // Circles that only touch are refused too, and the negated comparisons also turn NaN away.
  if (!(distance < diameter) || !(squared >= 0.0)) return false;
  circles.cusp = std::sqrt(squared);
  const double halfOpening = std::atan(circles.cusp / (distance / 2));
  circles.outer = std::tan((2 * std::numbers::pi - 2 * halfOpening) / 4);
  circles.inner = std::tan((std::numbers::pi - 2 * halfOpening) / 4);
  return std::isfinite(circles.outer) && std::isfinite(circles.inner);
}

}  // namespace

bool CGeoTypeCreate::CreateSCJBZParam(KtDbPLine& pl, const OdArray<double>& values) {
  CircleUnion circles;
  if (!MakeCircleUnion(values[0], values[1], circles)) return false;
  // The first arc goes round the right circle from the lower cusp to the upper one, the closing
  // arc back round the left circle.
  AddOutline(pl, {{0.0, -circles.cusp, circles.outer}, {0.0, circles.cusp, circles.outer}});
  return true;
}

bool CGeoTypeCreate::CreateSZJBZParam(KtDbPLine& pl, const OdArray<double>& values) {
  const double distance = values[1];
  CircleUnion circles;
  if (!MakeCircleUnion(values[0], distance, circles)) return false;
  const double half = distance / 2;
  // The centres lie at -distance, 0 and distance, so the cusps are at half the distance on each
  // side. The middle circle gives the short lower and upper arcs, the outer circles the long ones
  // at the ends.
  AddOutline(pl, {{-half, -circles.cusp, circles.inner},
                  {half, -circles.cusp, circles.outer},
                  {half, circles.cusp, circles.inner},
                  {-half, circles.cusp, circles.outer}});
  return true;
}

bool CGeoTypeCreate::CreateFIVELINEParam(KtDbPLine& pl, const OdArray<double>& values) {
  // The widest level is y = 0, with the peak p0 above it and the base p1 below. p2 and p3 widen
  // the base p4 to the left and right, so unequal values leave the peak off the middle.
  const double bottom = values[4] / 2;
  AddOutline(pl, {{-bottom, -values[1]},
                  {bottom, -values[1]},
                  {bottom + values[3], 0.0},
                  {0.0, values[0]},
                  {-bottom - values[2], 0.0}});
  return true;
}

bool CGeoTypeCreate::CreateSIXLINEParam(KtDbPLine& pl, const OdArray<double>& values) {
  // The right side rises straight to y = 0 and then slopes in by p2, while the left side slopes in
  // by p0 over the full height p4 + p3.
  const double top = values[1] / 2;
  const double right = top + values[2];
  // Five vertices: the outline has no corner at y = 0 on its left side.
  AddOutline(pl, {{-top - values[0], -values[4]},
                  {right, -values[4]},
                  {right, 0.0},
                  {top, values[3]},
                  {-top, values[3]}});
  return true;
}

bool CGeoTypeCreate::CreateEvenPolygon(KtDbPLine& pl, const OdArray<double>& values, int vertexCount) {
  const double side = values[0];
  // The distance from the centre to a side, which puts the centre at the origin and the first side
  // flat at the bottom: a hexagon of side 2 starts at (-1, -1.732).
  const double apothem = (side / 2) / std::tan(std::numbers::pi / vertexCount);
  const double turn = 2 * std::numbers::pi / vertexCount;
  OdGePoint2d corner(-side / 2, -apothem);
  OdGeVector2d edge(side, 0.0);
  pl.addVertexAt(0, corner, 0.0);
  for (int i = 1; i < vertexCount; ++i) {
    // The edge is added before it is turned, so that the first side stays horizontal. The loop
    // places the remaining corners, and closing the polyline draws the last side.
    corner += edge;
    edge.rotateBy(turn);
    pl.addVertexAt(i, corner, 0.0);
  }
  pl.setClosed(1);
  return true;
}
