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

#include <cstdio>

#include <ktgeo/area/AreaAnalyseOpr.h>

namespace {

CGeBorder Wall(double x1, double y1, double x2, double y2, double bulge = 0.0) {
  return CGeBorder(OdGePoint3d(x1, y1, 0.0), OdGePoint3d(x2, y2, 0.0), bulge);
}

double SquareMetres(const CGeArea& loop) {
  return loop.GetArea() / 1e6;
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
  return 0;
}
