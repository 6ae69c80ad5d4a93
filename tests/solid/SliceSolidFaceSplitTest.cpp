#include <gtest/gtest.h>

#include <limits>

#include <ktgeo/mesh/Ent3dData.h>

#include <ktgeo/mesh/EntFaceData.h>
#include <ktgeo/platform/base/Owned.h>
#include <ktgeo/solid/CSliceSolid_Plane.h>

namespace {

constexpr char kTestUnit[] = "SliceSolidFaceSplitTest";

// A cut piece whose points run along one line out to a far coordinate: the segment line test reports a
// crossing off the far segment, which once made each split copy that segment again, without end.
TEST(SliceSolidFaceSplit, FarCollinearPieceEnds) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const OdGePoint3d chains[][5] = {
      {{0, 0, 0},
       {4.6e-165, 9.1e-195, 50},
       {5.6e-162, 1.1e-191, 60355.28},
       {5.6e-166, 2.3e-172, 1.25e24},
       {nan, nan, nan}},
      {{0, 0, 0}, {0, 0, 50}, {0, 0, 60355.28}, {0, 0, 1.25e24}, {0, 0, 100}},
  };
  for (const auto& chain : chains) {
    EntFaceData_EdgeVis piece;
    for (const OdGePoint3d& point : chain)
      piece.AddFacePointWithEdgeVis(point, 1);
    KtArray<EntFaceData_EdgeVis*> pieces;
    EXPECT_TRUE(CSliceSolid_Plane::SplitPieceIntoFaces(piece, pieces));
    EXPECT_LE(pieces.GetSize(), 5);
    for (EntFaceData_EdgeVis* made : pieces)
      DeleteRegistered(made, kTestUnit);
  }
}

// A mesh moved out to infinite and very far coordinates: its faces have no usable plane, so classifying
// points of the section against them once raised the kit's zero-length error out of the cut.
TEST(SliceSolidFaceSplit, FarMeshCutWithCapEnds) {
  const double inf = std::numeric_limits<double>::infinity();
  Ent3dData mesh;
  for (const OdGePoint3d& point :
       {OdGePoint3d(-3.5336941822129145e+72, 5.4183638946196226e-20, -9.6131182249961395e+96),
        OdGePoint3d(-1.4034946223654107e+42, 5.4183432151037695e-20, -4.3519041120559914e+68),
        OdGePoint3d(-inf, 5.4183638926475473e-20, -inf),
        OdGePoint3d(-9.5780971472777137e+52, 5.4183432131322335e-20, -2.6056408860500799e+77),
        OdGePoint3d(-7.50232277622537e-176, 1.4882281177149964e-05, 3.1044267303198623e+88),
        OdGePoint3d(-2.8734291391245173e+55, 5.4183638946196226e-20, -7.8169226314470388e+79),
        OdGePoint3d(-5.3465419499767809e+120, 5.4245677492137703e-20, -1.4544818314708193e+145),
        OdGePoint3d(-inf, 5.4245687352513832e-20, -inf)})
    mesh.points.append(point);
  for (long entry : {4, 0, 2,     3, 1, 4, 4, 5,   7, 6, 262144, 0, -1, -1,    16511,
                     0, 0, 16368, 0, 0, 0, 0, 138, 0, 0, 0,      0, 0,  16368, 0})
    mesh.faceList.Add(entry);
  const OdGePlane plane(OdGePoint3d(0, 0, 50), OdGeVector3d(0, 0, 1));

  KtArray<Ent3dData*> parts;
  EXPECT_NO_THROW(CSliceSolid_Plane::SliceSolidEnt(mesh, plane, 1, parts, 1));
  for (Ent3dData* part : parts)
    DeleteRegistered(part, kTestUnit);
}

}  // namespace
