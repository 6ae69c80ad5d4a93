#include <gtest/gtest.h>

#include <ktgeo/core/calc/CGeoBaseCalculate.h>

namespace {

// Vertices that pass the spacing and line tests but span coordinates so far apart that the plane through
// them has no usable normal: the point lies on no loop, and no zero-length error leaves the call.
TEST(PointOnLoopPlane, FarVerticesGiveOutside) {
  OdArray<OdGePoint3d> loop;
  loop.append(OdGePoint3d(134315.28473369195, 4.1771132668228438e+149, 9.8346407604857947e+27));
  loop.append(OdGePoint3d(133576.10588573417, 134480.2011223888, 2.2858571235040394e+18));
  loop.append(OdGePoint3d(1.8299276854900778e-307, 1.1103948136965466e-304, 1.2405965033350613e-286));
  for (const OdGePoint3d& point : {OdGePoint3d(10, 10, 0), OdGePoint3d(-500, 200, 0)}) {
    int type = -1;
    EXPECT_NO_THROW(type = CGeoBaseCalculate::GetPtOnLoopType(point, loop));
    EXPECT_EQ(type, CGeoBaseCalculate::kOutLoop);
  }
}

}  // namespace
