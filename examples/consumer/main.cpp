#include <ktgeo/ktgeo.h>

#include <cstdio>

int main() {
  // Four loose walls of a 4 m by 3 m room, in millimetres; each one overshoots the next.
  CGeBorderArray walls;
  walls.Add(CGeBorder(OdGePoint3d(-100, 0, 0), OdGePoint3d(4100, 0, 0), 0.0));
  walls.Add(CGeBorder(OdGePoint3d(4000, -100, 0), OdGePoint3d(4000, 3100, 0), 0.0));
  walls.Add(CGeBorder(OdGePoint3d(4100, 3000, 0), OdGePoint3d(-100, 3000, 0), 0.0));
  walls.Add(CGeBorder(OdGePoint3d(0, 3100, 0), OdGePoint3d(0, -100, 0), 0.0));

  CGeAreaArray rooms;
  if (!CAreaAnalyseOpr().AnalyseAreas(walls, rooms) || rooms.GetSize() != 1) return 1;
  std::printf("one room of %.2f m2\n", rooms[0].GetArea() / 1e6);
  return 0;
}
