/*
 * Checks the flat mesh record Ent3dData: filling it, walking and joining face lists, cleaning,
 * handing out polylines, archiving and tracing. A face list holds, for each face, a count followed
 * by that many point indices; a negative count marks a hole of the outer face before it. Point
 * flags run one per point, while edge flags are either absent, which means visible, or one per
 * edge in face list order. Points, indices and flags have to change together, so the tests mostly
 * compare complete lists.
 */
#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <ktgeo/clipper/detail/CoincidentTol.h>
#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/mesh/CPolylineDivideTool.h>
#include <ktgeo/mesh/Ent3dData.h>
#include <ktgeo/platform/base/CKtArchiveBase.h>
#include <ktgeo/platform/frame/DebugOutput.h>
#include <ktgeo/platform/kit/OdError.h>

#include "MeshTestSupport.h"

namespace {

using mesh_test::FaceSpec;
using mesh_test::MakeMesh;
using mesh_test::MakePolyline;

std::vector<long> Faces(const Ent3dData& mesh) {
  return std::vector<long>(mesh.faceList.begin(), mesh.faceList.end());
}

std::vector<int> EdgeFlags(const Ent3dData& mesh) {
  return std::vector<int>(mesh.edgeFlags.begin(), mesh.edgeFlags.end());
}

std::vector<bool> PointFlags(const Ent3dData& mesh) {
  return std::vector<bool>(mesh.pointFlags.begin(), mesh.pointFlags.end());
}

// Coordinates are compared exactly, because copying and archiving must not round. A failed length
// check leaves this helper only; the calling test goes on.
void ExpectSameRecord(const Ent3dData& a, const Ent3dData& b) {
  ASSERT_EQ(a.points.length(), b.points.length());
  for (unsigned i = 0; i < a.points.length(); ++i) {
    EXPECT_EQ(a.points[i].x, b.points[i].x);
    EXPECT_EQ(a.points[i].y, b.points[i].y);
    EXPECT_EQ(a.points[i].z, b.points[i].z);
  }
  EXPECT_EQ(Faces(a), Faces(b));
  EXPECT_EQ(PointFlags(a), PointFlags(b));
  EXPECT_EQ(EdgeFlags(a), EdgeFlags(b));
}

// Rows of four in the XY plane: with a spacing of 100, point 5 is (100, 100, 0).
std::vector<OdGePoint3d> Grid(int count, double spacing) {
  std::vector<OdGePoint3d> points;
  for (int i = 0; i < count; ++i)
    points.emplace_back(spacing * (i % 4), spacing * (i / 4), 0.0);
  return points;
}

TEST(MeshRecord, OneFaceFromPoints) {
  Ent3dData mesh = MakeMesh(Grid(4, 100), {{{0, 1, 2, 3}}});
  OdArray<OdGePoint3d> two;
  two.append(OdGePoint3d(0, 0, 0));
  two.append(OdGePoint3d(100, 0, 0));
  // Two points bound no face. The refused call also clears the square that was there, so no old
  // contents remain.
  EXPECT_FALSE(mesh.SetOneFace(two));
  EXPECT_EQ(mesh.points.length(), 0u);
  EXPECT_TRUE(mesh.faceList.IsEmpty());
  EXPECT_FALSE(mesh.IsDataValid());

  two.append(OdGePoint3d(0, 100, 0));
  ASSERT_TRUE(mesh.SetOneFace(two));
  EXPECT_EQ(Faces(mesh), (std::vector<long>{3, 0, 1, 2}));
  EXPECT_EQ(PointFlags(mesh), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(EdgeFlags(mesh), (std::vector<int>{1, 1, 1}));
  EXPECT_TRUE(mesh.IsDataValid());
}

// A bulge is the tangent of a quarter of the arc's included angle, hence tan(0.1 / 4) for 0.1 rad.
// Points added by dividing an arc get a false point flag, and an edge is visible when both its
// ends are real vertices.
TEST(MeshRecord, OneFaceFromPolylineHidesChordsOfArcs) {
  // An open arc of 0.1 rad is divided into the minimum of 3 pieces: flags 1, 0, 0, 1.
  const double bulge = std::tan(0.1 / 4.0);
  Ent3dData mesh;
  ASSERT_TRUE(mesh.SetOneFace(MakePolyline({{OdGePoint3d(0, 0, 0), bulge}, {OdGePoint3d(100, 0, 0), 0}}, 0)));
  EXPECT_EQ(Faces(mesh), (std::vector<long>{4, 0, 1, 2, 3}));
  EXPECT_EQ(PointFlags(mesh), (std::vector<bool>{true, false, false, true}));
  // Edge k starts at point k and the last one closes the face. Edges 0-1, 1-2 and 2-3 each touch a
  // division point and are hidden; 3-0 joins the two real vertices.
  EXPECT_EQ(EdgeFlags(mesh), (std::vector<int>{0, 0, 0, 1}));

  // A slab with one round end: the straight sides stay visible, the chords of the arc do not.
  ASSERT_TRUE(mesh.SetOneFace(MakePolyline({{OdGePoint3d(0, 0, 0), 0},
                                            {OdGePoint3d(1000, 0, 0), 1.0},
                                            {OdGePoint3d(1000, 400, 0), 0},
                                            {OdGePoint3d(0, 400, 0), 0}},
                                           1)));
  const int count = static_cast<int>(mesh.points.length());
  ASSERT_GT(count, 4);
  for (int k = 0; k < count; ++k) {
    const bool real = mesh.pointFlags[k] && mesh.pointFlags[(k + 1) % count];
    EXPECT_EQ(mesh.edgeFlags[k] != 0, real) << k;
  }
  EXPECT_EQ(std::count(mesh.pointFlags.begin(), mesh.pointFlags.end(), true), 4);

  EXPECT_FALSE(mesh.SetOneFace(MakePolyline({{OdGePoint3d(0, 0, 0), 0}, {OdGePoint3d(10, 0, 0), 0}}, 0)));
  EXPECT_EQ(mesh.points.length(), 0u);
  EXPECT_FALSE(mesh.SetOneFace(KtDbPLine()));
}

// Validity needs at least one face, matching flag counts and a face list that can be walked to its
// end. The two counting walks stop in front of a face they cannot read and return what they have
// so far.
TEST(MeshRecord, ValidityAndFaceWalks) {
  struct Case {
    const char* name;
    Ent3dData mesh;
    bool valid;
    unsigned long faces;
    unsigned long edges;
  };
  Ent3dData withHole = MakeMesh(Grid(6, 100), {{{0, 1, 2}}, {{3, 4, 5}, true}});
  Ent3dData badFlags = withHole;
  badFlags.pointFlags.RemoveAt(0);
  Ent3dData badEdges = withHole;
  badEdges.edgeFlags.Add(1);
  Ent3dData goodEdges = withHole;
  goodEdges.CreateEdgeVisArr();
  Ent3dData runsPast = withHole;
  runsPast.faceList.Add(5);
  runsPast.faceList.Add(1);
  Ent3dData hugeCount = withHole;
  // The lowest 64-bit value has no positive counterpart: a walk that negated it to get a hole's
  // size would overflow.
  hugeCount.faceList.Add(-0x7fffffffffffffffL - 1);
  Ent3dData zeroCount = withHole;
  // An empty face is accepted and counted, giving 3 faces, but adds no edge.
  zeroCount.faceList.Add(0);
  Ent3dData noFaces = withHole;
  noFaces.faceList.RemoveAll();
  const Case cases[] = {
      {"empty", Ent3dData(), false, 0, 0},
      {"outer and hole", withHole, true, 2, 6},
      {"edge flags one per edge", goodEdges, true, 2, 6},
      {"a point flag missing", badFlags, false, 2, 6},
      {"an edge flag too many", badEdges, false, 2, 6},
      {"a face running past the end", runsPast, false, 2, 6},
      {"the most negative count", hugeCount, false, 2, 6},
      {"a face count of 0", zeroCount, true, 3, 6},
      {"no faces", noFaces, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.mesh.IsDataValid(), c.valid);
    EXPECT_EQ(c.mesh.GetFaceDefineNum(), c.faces);
    EXPECT_EQ(c.mesh.GetLineNumByFaceDefine(), c.edges);
  }
  // The argument is the place of a face's count in the face list, the result the place of its
  // first edge flag: the hole at entry 4 starts after the outer face's three edges.
  EXPECT_EQ(withHole.GetEdgeVisPosByFacePos(0), 0u);
  EXPECT_EQ(withHole.GetEdgeVisPosByFacePos(4), 3u);
  EXPECT_EQ(runsPast.GetEdgeVisPosByFacePos(100), 6u);

  EXPECT_TRUE(withHole.IsAllLineShow());
  goodEdges.edgeFlags[4] = 0;
  EXPECT_FALSE(goodEdges.IsAllLineShow());
  badEdges.CreateEdgeVisArr();
  EXPECT_EQ(EdgeFlags(badEdges), (std::vector<int>(6, 1)));
}

TEST(MeshRecord, AddingRecords) {
  Ent3dData first = MakeMesh(Grid(3, 100), {{{0, 1, 2}}});
  Ent3dData second = MakeMesh(Grid(4, 200), {{{0, 1, 2, 3}}});
  second.CreateEdgeVisArr();
  second.edgeFlags[2] = 0;

  // An empty record is refused and changes nothing; not even the missing edge flags are filled in.
  EXPECT_FALSE(first.Add3dData(Ent3dData()));
  EXPECT_EQ(Faces(first), (std::vector<long>{3, 0, 1, 2}));
  EXPECT_TRUE(first.edgeFlags.IsEmpty());

  ASSERT_TRUE(first.Add3dData(second));
  EXPECT_EQ(first.points.length(), 7u);
  // The added indices move up by the 3 points already there, so 0 1 2 3 become 3 4 5 6, while
  // counts stay. The first record had no edge flags, so its three edges get 1s.
  EXPECT_EQ(Faces(first), (std::vector<long>{3, 0, 1, 2, 4, 3, 4, 5, 6}));
  EXPECT_EQ(EdgeFlags(first), (std::vector<int>{1, 1, 1, 1, 1, 0, 1}));
  EXPECT_TRUE(first.IsDataValid());

  // Adding a record to itself appends one copy of what it held.
  ASSERT_TRUE(first.Add3dData(first));
  // Source and target are the same object, so its sizes must be taken before the first append. The
  // offset is now 7, turning the face 3 4 5 6 into 10 11 12 13.
  EXPECT_EQ(first.points.length(), 14u);
  EXPECT_EQ(Faces(first), (std::vector<long>{3, 0, 1, 2, 4, 3, 4, 5, 6, 3, 7, 8, 9, 4, 10, 11, 12, 13}));
  EXPECT_EQ(first.edgeFlags.GetSize(), 14);
  EXPECT_TRUE(first.IsDataValid());

  Ent3dData copy(first);
  ExpectSameRecord(copy, first);
  const Ent3dData& alias = copy;
  copy = alias;
  ExpectSameRecord(copy, first);
  copy.TransFormBy(OdGeMatrix3d::translation(OdGeVector3d(5, 6, 7)));
  EXPECT_TRUE(copy.points[13].isEqualTo(first.points[13] + OdGeVector3d(5, 6, 7)));
}

struct CleanCase {
  const char* name;
  std::vector<OdGePoint3d> points;
  std::vector<long> faces;
  std::vector<int> edgeFlags;
  std::vector<long> cleanFaces;
  std::vector<int> cleanFlags;
  unsigned cleanPoints;
};

// Cleaning merges near points, drops an index equal to its neighbour in the same face (last and
// first are neighbours too), removes faces this shrinks below three points, and drops unused
// points before renumbering. A face that lost nothing is not judged by its size.
TEST(MeshRecord, RemoveInvalidDataTable) {
  const std::vector<OdGePoint3d> grid = Grid(12, 100);
  std::vector<OdGePoint3d> nearPair = Grid(4, 100);
  nearPair.insert(nearPair.begin() + 2, OdGePoint3d(100.0005, 0.0, -0.0004));
  // In the row with flags 10 to 50 the edges are 0-1, 1-1, 1-1, 1-2 and 2-0, so the two of no
  // length take 20 and 30 with them. In the near pair row index 2 becomes 1, then 3 and 4 close up
  // to 2 and 3. In the last row the count 9 overruns the list: the collapsed first face still
  // goes, but all 12 points stay and the indices keep their values.
  const CleanCase cases[] = {
      {"a repeated index is dropped", grid, {4, 0, 1, 1, 2}, {}, {3, 0, 1, 2}, {}, 3},
      {"a face left with two points goes", grid, {3, 0, 1, 1, 4, 2, 3, 4, 5}, {}, {4, 0, 1, 2, 3}, {}, 4},
      {"the last index repeating the first", grid, {4, 0, 1, 2, 0}, {5, 6, 7, 8}, {3, 0, 1, 2}, {5, 6, 7}, 3},
      {"real edges keep their own flags",
       grid,
       {5, 0, 1, 1, 1, 2},
       {10, 20, 30, 40, 50},
       {3, 0, 1, 2},
       {10, 40, 50},
       3},
      {"a face that lost nothing stays, even with two points",
       grid,
       {2, 0, 1, 3, 1, 2, 3},
       {},
       {2, 0, 1, 3, 1, 2, 3},
       {},
       4},
      {"a dropped outer face takes its holes along",
       grid,
       {4, 0, 1, 2, 3, -3, 4, 5, 6, 3, 7, 7, 8, -3, 9, 10, 11},
       {},
       {4, 0, 1, 2, 3, -3, 4, 5, 6},
       {},
       7},
      {"points 0.0005 apart merge into the first",
       nearPair,
       {4, 0, 2, 4, 3, 3, 1, 4, 3},
       {},
       {4, 0, 1, 3, 2, 3, 1, 3, 2},
       {},
       4},
      {"indices outside the points are kept",
       grid,
       {3, 0, 1, 99, 3, 1, 2, -1},
       {},
       {3, 0, 1, 99, 3, 1, 2, -1},
       {},
       3},
      {"a face running past the end stops the renumbering",
       grid,
       {3, 0, 1, 1, 3, 4, 5, 6, 9, 7},
       {},
       {3, 4, 5, 6, 9, 7},
       {},
       12},
  };
  for (const CleanCase& c : cases) {
    SCOPED_TRACE(c.name);
    Ent3dData mesh;
    for (const OdGePoint3d& p : c.points) {
      mesh.points.append(p);
      mesh.pointFlags.Add(mesh.pointFlags.GetSize() % 2 == 0);
    }
    for (long entry : c.faces)
      mesh.faceList.Add(entry);
    for (int flag : c.edgeFlags)
      mesh.edgeFlags.Add(static_cast<unsigned char>(flag));
    mesh.RemoveInvalidData();
    EXPECT_EQ(Faces(mesh), c.cleanFaces);
    EXPECT_EQ(EdgeFlags(mesh), c.cleanFlags);
    EXPECT_EQ(mesh.points.length(), c.cleanPoints);
    EXPECT_EQ(static_cast<unsigned>(mesh.pointFlags.GetSize()), mesh.points.length());
  }
}

TEST(MeshRecord, MergedPointsKeepTheirFlagsAndOrder) {
  std::vector<OdGePoint3d> points = Grid(4, 100);
  points.insert(points.begin() + 2, OdGePoint3d(100.0005, 0.0, 0.0));
  Ent3dData mesh = MakeMesh(points, {{{0, 2, 4, 3}}, {{1, 3, 4}}});
  // Just the point that will be merged away is flagged false, so four true flags at the end prove
  // its flag went with it.
  for (int i = 0; i < mesh.pointFlags.GetSize(); ++i)
    mesh.pointFlags[i] = i != 2;
  mesh.RemoveInvalidData();
  ASSERT_EQ(mesh.points.length(), 4u);
  EXPECT_TRUE(mesh.points[1].isEqualTo(OdGePoint3d(100, 0, 0)));
  EXPECT_TRUE(mesh.points[3].isEqualTo(OdGePoint3d(300, 0, 0)));
  EXPECT_EQ(PointFlags(mesh), (std::vector<bool>{true, true, true, true}));
  EXPECT_EQ(Faces(mesh), (std::vector<long>{4, 0, 1, 3, 2, 3, 1, 2, 3}));

  // Inside a boolean the caller's tolerance applies: 0.0005 is not merged under 0.0001.
  Ent3dData strict = MakeMesh(points, {{{0, 2, 4, 3}}, {{1, 3, 4}}});
  {
    // Sets the tolerance RemoveInvalidData reads while the scope lives; afterwards 0.001 is back,
    // as the last check shows.
    const ktgeo::detail::CoincidentTolScope tolerance(0.0001);
    strict.RemoveInvalidData();
  }
  EXPECT_EQ(strict.points.length(), 5u);
  EXPECT_EQ(beam_CoincidentTol, 0.001);
}

// The same merge done by comparing every pair in index order, as the first point of each group.
std::vector<int> MergeByAllPairs(const std::vector<OdGePoint3d>& points, double tol) {
  // rep tells whether a point was already taken and may be overwritten by a later match; mapped
  // keeps the first match.
  std::vector<int> rep(points.size());
  for (size_t i = 0; i < points.size(); ++i)
    rep[i] = static_cast<int>(i);
  std::vector<int> mapped = rep;
  for (size_t i = 0; i < points.size(); ++i) {
    // A merged point gathers no others, which makes index order matter. With a tolerance of 0.5
    // and points at 0, 0.4 and 0.8 on one axis, the first takes the second and the third stays,
    // although it is 0.4 from the second.
    if (rep[i] != static_cast<int>(i)) continue;
    for (size_t j = i + 1; j < points.size(); ++j) {
      const OdGeVector3d d = points[j] - points[i];
      // Measured per axis, a box rather than a sphere, with the limit included.
      if (std::fabs(d.x) <= tol && std::fabs(d.y) <= tol && std::fabs(d.z) <= tol) {
        rep[j] = static_cast<int>(i);
        if (mapped[j] == static_cast<int>(j)) mapped[j] = static_cast<int>(i);
      }
    }
  }
  return mapped;
}

TEST(MeshRecord, LargeMergesMatchComparingAllPairs) {
  std::mt19937 random(20240611);
  std::uniform_real_distribution<double> where(0.0, 5000.0);
  std::uniform_real_distribution<double> jitter(-0.6, 0.6);
  std::uniform_int_distribution<int> pick(0, 399);
  const double tol = 0.5;
  std::vector<OdGePoint3d> centres;
  for (int i = 0; i < 400; ++i)
    centres.emplace_back(where(random), where(random), where(random) * 0.1);
  // Triangles of three distinct, far-apart centres, each corner a fresh point near its centre, so that
  // chains of near points make the order of comparison matter.
  std::vector<OdGePoint3d> points;
  std::vector<FaceSpec> faces;
  for (int t = 0; t < 700; ++t) {
    FaceSpec face;
    int used[3] = {-1, -1, -1};
    for (int k = 0; k < 3; ++k) {
      int c = pick(random);
      // Drawing again until the centres differ keeps a merge from collapsing a triangle, so the
      // expected list can count on 3 corners for each.
      while (c == used[0] || c == used[1])
        c = pick(random);
      used[k] = c;
      points.push_back(centres[c] + OdGeVector3d(jitter(random), jitter(random), jitter(random)));
      face.indices.push_back(static_cast<long>(points.size() - 1));
    }
    faces.push_back(face);
  }
  Ent3dData mesh = MakeMesh(points, faces);
  const std::vector<int> mapped = MergeByAllPairs(points, tol);
  {
    const ktgeo::detail::CoincidentTolScope tolerance(tol);
    mesh.RemoveInvalidData();
  }
  // Expected: the surviving points in index order, and every corner renumbered to its survivor's place.
  std::vector<int> place(points.size(), -1);
  std::vector<OdGePoint3d> kept;
  for (size_t i = 0; i < points.size(); ++i) {
    if (mapped[i] != static_cast<int>(i)) continue;
    place[i] = static_cast<int>(kept.size());
    kept.push_back(points[i]);
  }
  ASSERT_EQ(mesh.points.length(), kept.size());
  for (size_t i = 0; i < kept.size(); ++i)
    EXPECT_TRUE(mesh.points[static_cast<unsigned>(i)].isEqualTo(kept[i]));
  std::vector<long> expected;
  for (const FaceSpec& face : faces) {
    expected.push_back(3);
    for (long index : face.indices)
      expected.push_back(place[static_cast<size_t>(mapped[static_cast<size_t>(index)])]);
  }
  EXPECT_EQ(Faces(mesh), expected);
}

TEST(MeshRecord, FaceInfoHandsOutOneToolPerFace) {
  mesh_test::MemoryBalance memory;
  Ent3dData mesh = MakeMesh(Grid(8, 100), {{{0, 1, 5, 4}}, {{1, 2, 6}, true}, {{2, 3, 7}}});
  KtArray<CPolylineDivideTool*> outers, holes;
  EXPECT_FALSE(Ent3dData().GetFaceInfo(outers, holes));
  ASSERT_TRUE(mesh.GetFaceInfo(outers, holes));
  ASSERT_EQ(outers.GetSize(), 2);
  ASSERT_EQ(holes.GetSize(), 1);
  EXPECT_EQ(outers[0]->GetPointNum(), 4);
  EXPECT_TRUE(outers[0]->IsClosed());
  EXPECT_TRUE(outers[0]->IsAllLine());
  EXPECT_TRUE(holes[0]->GetPoint(2).isEqualTo(mesh.points[6]));
  // Two outer tools and one hole tool are alive; the caller frees them with DeleteAll.
  EXPECT_EQ(memory.Live(), 3);
  outers.DeleteAll();
  holes.DeleteAll();

  // A damaged face list is refused whole: no tool for the faces before the bad index either.
  mesh.faceList[8] = 8;  // the third point of the hole names no point
  // Index 8 is one past the last of the 8 points. The outer face before the hole is good, so a
  // tool already made for it has to be freed again.
  EXPECT_FALSE(mesh.GetFaceInfo(outers, holes));
  EXPECT_EQ(outers.GetSize(), 0);
  EXPECT_EQ(holes.GetSize(), 0);
  mesh.faceList[8] = -1;
  EXPECT_FALSE(mesh.GetFaceInfo(outers, holes));
  EXPECT_EQ(outers.GetSize() + holes.GetSize(), 0);
  EXPECT_EQ(memory.Live(), 0);
}

Ent3dData ArchiveFixture() {
  Ent3dData mesh = MakeMesh({{0, 0, 0}, {1000.25, 0, -3}, {1000, 700, 12.5}, {0, 700, 1e-9}},
                            {{{0, 1, 2, 3}}, {{0, 2, 3}, true}});
  mesh.pointFlags[1] = false;
  mesh.CreateEdgeVisArr();
  mesh.edgeFlags[5] = 0;
  mesh.edgeFlags[2] = 7;
  return mesh;
}

TEST(MeshRecord, ArchiveRoundTripAppendsAndRefusesEveryTruncation) {
  const Ent3dData mesh = ArchiveFixture();
  CKtArchiveBase archive;
  // Each array is written as a 4-byte count and its elements: 24 bytes a point, 4 a face list
  // entry, 1 a flag. With the version that is 4 + 100 + 40 + 8 + 11 = 163 bytes.
  EXPECT_EQ(mesh.SerializeImp(archive), 1);
  // version, 4 points, 9 entries, 4 point flags, 7 edge flags
  EXPECT_EQ(archive.GetDataLen(), 4u + 4 + 4 * 24 + 4 + 9 * 4 + 4 + 4 + 4 + 7);

  Ent3dData read;
  ASSERT_EQ(read.ReadData(&archive), 1);
  ExpectSameRecord(read, mesh);
  EXPECT_EQ(archive.GetBytesLeft(), 0u);

  archive.SeekToStart();
  // Reading appends to what the record holds: 4 + 4 points and 9 + 9 entries.
  ASSERT_EQ(read.UnSerializeImp(archive), 1);
  EXPECT_EQ(read.points.length(), 8u);
  EXPECT_EQ(read.faceList.GetSize(), 18);

  // Lengths 0 to 162, each at least one byte short. The target is filled beforehand, so a read
  // that stored some arrays before failing would be noticed.
  for (unsigned length = 0; length < archive.GetDataLen(); ++length) {
    SCOPED_TRACE(length);
    CKtArchiveBase cut;
    cut.AddData(archive.GetData(), length);
    Ent3dData target = ArchiveFixture();
    EXPECT_EQ(target.UnSerializeImp(cut), 0);
    ExpectSameRecord(target, ArchiveFixture());
  }
  EXPECT_EQ(read.ReadData(nullptr), 0);
  EXPECT_EQ(mesh.AddData(nullptr), 0);
}

TEST(MeshRecord, ArchiveReadsFlagsAsStoredAndRefusesDamagedCounts) {
  CKtArchiveBase archive;
  archive.AddData(1);
  archive.AddData(1);
  archive.AddData(1.0, 2.0, 3.0);
  archive.AddData(0);
  archive.AddData(1);
  // The cast selects a one-byte write. A 1 reads back as true in the round trip, but a 2 reads as
  // false.
  archive.AddData(static_cast<unsigned char>(2));
  archive.AddData(0);
  Ent3dData read;
  ASSERT_EQ(read.UnSerializeImp(archive), 1);
  EXPECT_EQ(PointFlags(read), (std::vector<bool>{false}));

  // After the count 24 bytes remain, enough for one point. A count of 2 would need 48, and
  // 0x7fffffff times 24 overflows 32 bits, so the check against the bytes left must not wrap.
  for (int damaged : {-1, 0x7fffffff, 2}) {
    SCOPED_TRACE(damaged);
    CKtArchiveBase bad;
    bad.AddData(1);
    bad.AddData(damaged);  // points that the bytes left cannot hold
    bad.AddData(1.0, 2.0, 3.0);
    Ent3dData target;
    EXPECT_EQ(target.UnSerializeImp(bad), 0);
    EXPECT_EQ(target.points.length(), 0u);
  }
}

TEST(MeshRecord, TraceWritesPointsAndFaces) {
  std::vector<std::wstring> lines;
  const DebugOutputHandlerScope capture([&](const wchar_t* text) { lines.emplace_back(text); });
  MakeMesh({{0, 0, 0}, {1.5, 0, 0}, {0, 2.25, -1}}, {{{0, 1, 2}}, {{2, 1, 0}, true}}).TraceEntInfo();
  const std::vector<std::wstring> expected = {
      L"*****************顶点个数3*****************\r\n",
      L"0\t0.000,0.000,0.000\r\n",
      L"1\t1.500,0.000,0.000\r\n",
      L"2\t0.000,2.250,-1.000\r\n",
      L"*****************顶点结束*****************\r\n",
      L"*****************面信息*****************\r\n",
      L"3\r\n",
      L"0,1,2,\r\n",
      L"-3\r\n",
      L"2,1,0,\r\n",
      L"*****************面信息结束*****************\r\n",
  };
  EXPECT_EQ(lines, expected);
}

}  // namespace
