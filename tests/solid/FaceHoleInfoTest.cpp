#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <utility>
#include <vector>

#include <ktgeo/mesh/CFaceLineData.h>
#include <ktgeo/platform/base/CKTMemoryManager.h>
#include <ktgeo/platform/base/Owned.h>
#include <ktgeo/solid/CFaceHoleInfo.h>

#include "SliceSolidFixtures.h"

using slicefixtures::NetArea;

namespace {

constexpr char kUnit[] = "GeoBooleanOper\\FaceLineData";

// Tracks the registered objects, so that a test sees what was left alive or freed twice.
class LiveObjects : public CKTMemoryObserver {
 public:
  void OnAddMemoryInfo(const void* pointer, const char*, int) override { live.insert(pointer); }
  void OnRemoveMemoryInfo(const void* pointer, const char*, int) override {
    if (pointer != nullptr && live.erase(pointer) == 0) ++unknownRemovals;
  }
  std::set<const void*> live;
  int unknownRemovals = 0;
};

struct Rect {
  double x0, y0, x1, y1;
};

// A registered face through the corners of the rectangle at height z, counter-clockwise from above.
EntFaceData_EdgeVis* Face(const Rect& r, double z = 0.0, bool firstTwice = false) {
  OdArray<OdGePoint3d> points;
  points.append(OdGePoint3d(r.x0, r.y0, z));
  if (firstTwice) points.append(OdGePoint3d(r.x0, r.y0, z));
  points.append(OdGePoint3d(r.x1, r.y0, z));
  points.append(OdGePoint3d(r.x1, r.y1, z));
  points.append(OdGePoint3d(r.x0, r.y1, z));
  Owned<EntFaceData_EdgeVis> face = MakeOwned<EntFaceData_EdgeVis>(kUnit);
  face->Set(points);
  return face.release();
}

double LoopArea(const EntFaceData& face) {
  OdGeVector3d sum(0, 0, 0);
  for (unsigned i = 1; i + 1 < face.points.size(); ++i)
    sum += (face.points[i] - face.points[0]).crossProduct(face.points[i + 1] - face.points[0]);
  return 0.5 * sum.length();
}

double Net(const CFaceHoleInfo& info) {
  double area = 0.0;
  for (const EntFaceData_EdgeVis* face : info.faces)
    area += LoopArea(*face);
  for (const EntFaceData_EdgeVis* hole : info.holes)
    area -= LoopArea(*hole);
  return area;
}

void Free(KtArray<EntFaceData_EdgeVis*>& faces) {
  for (EntFaceData_EdgeVis* face : faces)
    DeleteRegistered(face, kUnit);
  faces.RemoveAll();
}

}  // namespace

TEST(FaceHoleInfo, SplitsAFaceByItsHoles) {
  struct Row {
    const char* name;
    Rect hole;
    int faces;
    int holes;
    double area;
  };
  const Rect square{0, 0, 1000, 1000};
  const std::vector<Row> rows{
      {"hole in the middle", {400, 400, 600, 600}, 1, 1, 1e6 - 4e4},
      {"hole across the right edge", {800, 400, 1200, 600}, 1, 0, 1e6 - 200 * 200},
      {"hole covering the face", {-100, -100, 1100, 1100}, 0, 0, 0.0},
      {"hole beside the face", {1200, 0, 1400, 200}, 1, 0, 1e6},
  };
  for (const bool turned : {false, true}) {
    for (const bool firstTwice : {false, true}) {
      for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.name) + (turned ? ", turned" : "") +
                     (firstTwice ? ", first point twice" : ""));
        LiveObjects objects;
        CKTMemoryObserverScope scope(&objects);
        {
          CFaceHoleInfo info(Face(square, 0.0, firstTwice));
          info.AddHole(Face(row.hole));
          if (turned) {
            for (EntFaceData_EdgeVis* face : {info.faces[0], info.holes[0]})
              face->transformBy(slicefixtures::Turned());
          }
          const OdGeVector3d placedFacing = info.faces[0]->GetPlaneVer();
          ASSERT_TRUE(info.DoSplitFace());
          EXPECT_EQ(info.faces.GetSize(), row.faces);
          EXPECT_EQ(info.holes.GetSize(), row.holes);
          EXPECT_NEAR(Net(info), row.area, 1e-6 * 1e6);
          for (const EntFaceData_EdgeVis* face : info.faces) {
            EXPECT_GT(face->GetPlaneVer().dotProduct(placedFacing), 0.0) << "the face turned over";
            EXPECT_EQ(face->parent, nullptr);
          }
          KtArray<EntFaceData_EdgeVis*> faces, holes;
          ASSERT_TRUE(info.DetachFaceInfo(faces, holes));
          EXPECT_TRUE(info.faces.IsEmpty());
          EXPECT_EQ(faces.GetSize(), row.faces);
          Free(faces);
          Free(holes);
        }
        EXPECT_TRUE(objects.live.empty());
        EXPECT_EQ(objects.unknownRemovals, 0);
      }
    }
  }
  CFaceHoleInfo empty(nullptr);
  empty.faces.RemoveAll();
  EXPECT_FALSE(empty.DoSplitFace());
}

// A face that spans no plane of its own cannot have a hole cut out of it in that plane: the split
// answers false and the info keeps its face and hole as they were.
TEST(FaceHoleInfo, FaceWithoutAPlaneIsNotSplit) {
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<std::pair<const char*, std::vector<OdGePoint3d>>> faces{
      {"one point three times", {{100, 100, 0}, {100, 100, 0}, {100, 100, 0}}},
      {"points along the normal", {{100, 100, 0}, {100, 100, 500}, {100, 100, 1000}}},
      {"infinite coordinates", {{0, 0, 0}, {inf, 0, 0}, {inf, inf, 0}}},
  };
  for (const auto& [name, points] : faces) {
    SCOPED_TRACE(name);
    LiveObjects objects;
    CKTMemoryObserverScope scope(&objects);
    {
      Owned<EntFaceData_EdgeVis> outer = MakeOwned<EntFaceData_EdgeVis>(kUnit);
      OdArray<OdGePoint3d> loop;
      for (const OdGePoint3d& point : points)
        loop.append(point);
      outer->Set(loop);
      CFaceHoleInfo info(outer.get());
      EntFaceData_EdgeVis* hole = Face({40, 40, 60, 60});
      info.AddHole(hole);
      EXPECT_FALSE(info.DoSplitFace());
      ASSERT_EQ(info.faces.GetSize(), 1);
      EXPECT_EQ(info.faces[0], outer.get());
      ASSERT_EQ(info.holes.GetSize(), 1);
      EXPECT_EQ(info.holes[0], hole);
      Free(info.holes);
    }
    EXPECT_TRUE(objects.live.empty());
  }
}

TEST(FaceHoleInfo, CutHolesGoToTheSmallestFaceThatHoldsThem) {
  LiveObjects objects;
  CKTMemoryObserverScope scope(&objects);
  {
    // A ring face of 1000 square with an island of 400 square in its opening: a cut hole inside the
    // island belongs to the island, not to the big face around it.
    KtArray<EntFaceData_EdgeVis*> outer, holes, cut;
    outer.Add(Face({0, 0, 1000, 1000}));
    outer.Add(Face({300, 300, 700, 700}));
    holes.Add(Face({200, 200, 800, 800}));
    cut.Add(Face({450, 450, 550, 550}));  // in the island
    cut.Add(Face({50, 50, 150, 150}));    // in the ring
    cut.Add(Face({850, 50, 950, 150}));   // in the ring too, the same face split once with both
    cut.Add(Face({2000, 0, 2100, 100}));  // in no face: dropped
    Ent3dData mesh;
    ASSERT_TRUE(CFaceLineData::EntFaceData_EdgeVis2Ent3dData(outer, holes, cut, mesh));
    const double expected = (1e6 - 36e4 - 2e4) + (16e4 - 1e4);
    EXPECT_NEAR(NetArea(mesh), expected, 1e-3);
    // The hole that no face holds is still the caller's; the others went into the split faces.
    ASSERT_EQ(cut.GetSize(), 1);
    EXPECT_EQ(cut[0]->points[0].x, 2000.0);
    Free(outer);
    Free(holes);
    Free(cut);
  }
  EXPECT_TRUE(objects.live.empty());
  EXPECT_EQ(objects.unknownRemovals, 0);
}

TEST(FaceHoleInfo, WithoutCutHolesTheFacesAreWrittenAsTheyAre) {
  KtArray<EntFaceData_EdgeVis*> outer, holes, cut;
  outer.Add(Face({0, 0, 1000, 1000}));
  holes.Add(Face({400, 400, 600, 600}));
  Ent3dData mesh;
  ASSERT_TRUE(CFaceLineData::EntFaceData_EdgeVis2Ent3dData(outer, holes, cut, mesh));
  EXPECT_NEAR(NetArea(mesh), 1e6 - 4e4, 1e-6);
  Free(outer);
  Free(holes);
}
