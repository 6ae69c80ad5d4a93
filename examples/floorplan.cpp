// Finds the rooms of a small floor plan drawn as loose walls, in millimetres.
//
//   +-----------------+------+------+  6000
//   |                 | bath |store |
//  (                  |      |      |  3500
//  ( bay    living  o +------+------+
//  (                  |   kitchen   |
//   |                 |             |
//   +-----------------+-------------+  0
//   0               5000   6500   8000
//
// The walls overshoot, one is drawn twice, one stops short, the bay is an arc and the column a circle.
// Then a round stair opening is cut out of the living room's floor slab.

#include <cstdio>

#include <ktgeo/area/AreaAnalyseOpr.h>
#include <ktgeo/boolean/CXYPlanePolyBooleanOpr.h>

namespace {

CGeBorder Wall(double x1, double y1, double x2, double y2, double bulge = 0.0) {
  return CGeBorder(OdGePoint3d(x1, y1, 0.0), OdGePoint3d(x2, y2, 0.0), bulge);
}

double SquareMetres(const CGeArea& loop) {
  return loop.GetArea() / 1e6;
}

double SquareMetres(const KtDbPLine& outline) {
  double area = 0.0;
  outline.getArea(area);
  return area / 1e6;
}

}  // namespace

int main() {
  CGeBorderArray walls;
  walls.Add(Wall(0, 0, 5000, 0));  // outer walls, in pieces
  walls.Add(Wall(5000, 0, 8000, 0));
  walls.Add(Wall(8000, 0, 8000, 6000));
  walls.Add(Wall(8000, 6000, 0, 6000));
  walls.Add(Wall(0, 6000, 0, 4000));
  walls.Add(Wall(0, 4000, 0, 2000, 1.0));  // the bay: a half circle of radius 1000 bulging outwards
  walls.Add(Wall(0, 2000, 0, 0));
  walls.Add(Wall(5000, -200, 5000, 6150));       // overshoots both outer walls
  walls.Add(Wall(5000, 3500, 8120, 3500));       // overshoots the outer wall
  walls.Add(Wall(7600, 3500, 5300, 3500));       // the same wall drawn again, in part
  walls.Add(Wall(6500, 5999, 6500, 3501.2));     // stops short at both ends
  walls.Add(Wall(2700, 3000, 2300, 3000, 1.0));  // a round column of radius 200, in two halves
  walls.Add(Wall(2300, 3000, 2700, 3000, 1.0));

  // Regions that hold no other region, and those that hold one (the living room holds the column).
  CGeAreaArray plain, holding, outermost;
  if (!CAreaAnalyseOpr().AnalyseAreas(walls, plain, holding, outermost)) {
    std::puts("no rooms found");
    return 1;
  }

  std::printf("%d loose walls bound these rooms:\n", static_cast<int>(walls.GetSize()));
  for (const CGeArea& room : holding) {
    // A region inside the room is something free-standing in it, such as a column.
    double inside = 0.0;
    for (const CGeArea& other : plain) {
      if (room.IsPtIn(other.GetBorderAt(0).GetPointBegin(), 1.0)) inside += SquareMetres(other);
    }
    std::printf("  %6.2f m2  (%.2f m2 less %.2f m2 of free-standing columns)\n", SquareMetres(room) - inside,
                SquareMetres(room), inside);
  }
  for (const CGeArea& room : plain) {
    bool freeStanding = false;
    for (const CGeArea& other : holding)
      freeStanding = freeStanding || other.IsPtIn(room.GetBorderAt(0).GetPointBegin(), 1.0);
    if (!freeStanding) std::printf("  %6.2f m2\n", SquareMetres(room));
  }

  // The floor slab of the living room with a round opening for a stair of radius 600 cut out of it. The
  // opening comes back as arcs, not as a polygon of many short sides.
  BooleanDbPoly slab;
  slab.outer.addVertexAt(0, OdGePoint2d(0, 0), 0.0);
  slab.outer.addVertexAt(1, OdGePoint2d(5000, 0), 0.0);
  slab.outer.addVertexAt(2, OdGePoint2d(5000, 6000), 0.0);
  slab.outer.addVertexAt(3, OdGePoint2d(0, 6000), 0.0);
  slab.outer.setClosed(1);
  BooleanDbPoly stair;
  stair.outer.addVertexAt(0, OdGePoint2d(3100, 4500), 1.0);  // two half circles about (2500, 4500)
  stair.outer.addVertexAt(1, OdGePoint2d(1900, 4500), 1.0);
  stair.outer.setClosed(1);
  KtArray<BooleanDbPoly*> cut;
  if (!CXYPlanePolyBooleanOpr::BooleanOperFace(slab, stair, Zeph::kDifference, cut, 0.001) || cut.IsEmpty()) {
    std::puts("the opening could not be cut");
    return 1;
  }
  for (const BooleanDbPoly* piece : cut) {
    double area = SquareMetres(piece->outer);
    for (const KtDbPLine* opening : piece->holes)
      area -= SquareMetres(*opening);
    std::printf("the slab with its stair opening: %.2f m2\n", area);
    for (const KtDbPLine* opening : piece->holes) {
      std::printf("  an opening of %d arcs:", opening->numVerts());
      for (int i = 0; i < opening->numVerts(); ++i)
        std::printf(" bulge %.3f", opening->getBulgeAt(i));
      std::puts("");
    }
  }
  cut.DeleteAll();
  return 0;
}
