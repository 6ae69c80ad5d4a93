/*
 * Runs the slicing, splitting, intersection and relation calls of CAreaAnalyseOpr on small shapes
 * whose resulting areas can be worked out by hand. Tables of named rows drive several of the
 * tests, and results are mostly compared as sorted lists of areas, so the order of the pieces
 * matters only where a check reads them by index. Many calls receive an output array that already
 * holds a marker loop, which shows whether the call appends to the array or replaces its contents.
 * The memory checks open a balance before creating the objects they watch and read it once those
 * are gone.
 */
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include <ktgeo/area/AreaAnalyseOpr.h>
#include <ktgeo/platform/base/Owned.h>
#include <ktgeo/platform/kit/OdGeLine3d.h>

#include "AreaFacadeTestSupport.h"
#include "SegGraphTestSupport.h"

using namespace facade_test;

namespace {

constexpr double kAreaTol = 1e-3;

// A marker that a filter must leave where the caller put it, far from every fixture.
CGeArea Marker() {
  // The last argument is half the side, so the marker spans -10050 to -9950 both ways and has an
  // area of 10000.
  return Square(-10000, -10000, 50);
}

// Goes by position, because the marker's area of 10000 also occurs among the expected pieces.
bool IsMarker(const CGeArea& area) {
  const OdGeExtents3d box = area.getGeomExtents();
  return std::abs(box.minPoint().x + 10050) < 1e-6 && std::abs(box.minPoint().y + 10050) < 1e-6;
}

CGeAreaArray WithMarker() {
  CGeAreaArray out;
  out.Add(Marker());
  return out;
}

// The areas after the marker, which must still stand first.
std::vector<double> AreasAfterMarker(const CGeAreaArray& out) {
  // GoogleTest's fatal assertions need a function returning void, so this one only records the
  // failure, and the next line keeps out[0] from being read on an empty array.
  EXPECT_GE(out.GetSize(), 1);
  if (out.IsEmpty()) return {};
  EXPECT_TRUE(IsMarker(out[0]));
  // Removing from a copy leaves the caller's array complete.
  CGeAreaArray rest = out;
  rest.RemoveAt(0);
  return SortedAreas(rest);
}

KtDbPLine PolylineOf(const CGeArea& area) {
  KtDbPLine pl;
  area.GetPoly(pl);
  return pl;
}

}  // namespace

// This form replaces the output: the marker put in beforehand must be gone afterwards. The form
// that takes a line appends instead.
TEST(AreaFacadeSlice, CutsByBordersAndReplacesTheOutput) {
  const CGeArea square = Rect(0, 0, 300, 300);
  const CAreaAnalyseOpr opr;
  struct Row {
    const char* name;
    CGeBorderArray cuts;
    std::vector<double> areas;
  };
  // The cut at x = 100 leaves 100 * 300 = 30000 and 200 * 300 = 60000. The cross adds a cut at y =
  // 200 and gives 100 * 100, 100 * 200, 200 * 100 and 200 * 200. The arc spans the diagonal, so
  // one half of 45000 loses the circular segment that the other gains. A cut that does not divide
  // the square returns it whole.
  const Row rows[] = {
      {"across, overshooting", Borders({Line(100, -50, 100, 350)}), {30000, 60000}},
      {"stopping inside", Borders({Line(100, -50, 100, 200)}), {90000}},
      {"a cross",
       Borders({Line(100, -50, 100, 350), Line(-50, 200, 350, 200)}),
       {10000, 20000, 20000, 40000}},
      {"an arc",
       Borders({Arc(0, 0, 300, 300, 0.4)}),
       {45000 - SegmentArea(std::sqrt(2.0) * 300, 0.4), 45000 + SegmentArea(std::sqrt(2.0) * 300, 0.4)}},
      {"a thin strip far away", RectBorders(5000, 0, 5200, 5), {90000}},
      {"a loop around it", RectBorders(-100, -100, 400, 400), {90000}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CGeAreaArray out = WithMarker();
    EXPECT_EQ(opr.SliceArea(square, row.cuts, out), 1);
    EXPECT_TRUE(SameAreas(SortedAreas(out), row.areas, kAreaTol));
    // A marker left in the array would raise this sum to 100000.
    EXPECT_NEAR(TotalArea(out), 90000, kAreaTol);
  }
}

TEST(AreaFacadeSlice, HandsPolylinePiecesToTheCaller) {
  // Declared outside the inner block so that it outlives the polylines, the operator and their
  // caches.
  area_test::MemoryBalance balance;
  {
    const KtDbPLine pl = RectPolyline(0, 0, 300, 300);
    const CAreaAnalyseOpr opr;
    CKtDbPLinePtrArray out;
    KtDbPLine callers;
    // A polyline on the stack stands in the array before the call; the call must drop the pointer
    // without putting it among the pieces.
    out.Add(&callers);
    ASSERT_EQ(opr.SliceArea(pl, Borders({Line(-50, 100, 350, 100)}), out), 1);
    ASSERT_EQ(out.GetSize(), 2);
    double total = 0.0;
    for (KtDbPLine* piece : out) {
      // Has to come before DeleteRegistered, since freeing a stack object would be undefined
      // behaviour.
      ASSERT_NE(piece, &callers);
      EXPECT_TRUE(piece->isClosed());
      double area = 0.0;
      ASSERT_EQ(piece->getArea(area), eOk);
      total += area;
      // The pieces belong to the caller, who frees each one here; the balance at the end counts on
      // it.
      DeleteRegistered(piece, "test");
    }
    EXPECT_NEAR(total, 90000, kAreaTol);

    CKtDbPLinePtrArray none;
    // The last argument of RectPolyline leaves the outline open, which the call refuses with 0 and
    // an empty array.
    EXPECT_EQ(opr.SliceArea(RectPolyline(0, 0, 300, 300, false), Borders({Line(-50, 100, 350, 100)}), none),
              0);
    EXPECT_EQ(none.GetSize(), 0);
  }
  // Everything registered belonged to the pieces or to caches of objects that are gone now.
  EXPECT_EQ(balance.Live(), 0);
}

TEST(AreaFacadeSlice, CutsByALineAndKeepsWhatTheCallerHad) {
  // An L of 600 with a round corner: a concave outline with an arc, sliced along and across its arms.
  const CGeArea ell =
      Loop(Borders({Line(0, 0, 600, 0), Line(600, 0, 600, 200), Line(600, 200, 200, 200),
                    Line(200, 200, 200, 600), Line(200, 600, 0, 600), Arc(0, 600, 0, 0, 0.3)}));
  const double whole = ell.GetArea();
  // The two arms make 120000 + 80000. The loop runs counter-clockwise, so the positive bulge turns
  // the arc outwards and adds its segment.
  ASSERT_NEAR(whole, 600 * 200 + 400 * 200 + SegmentArea(600, 0.3), kAreaTol);
  const CAreaAnalyseOpr opr;
  struct Row {
    const char* name;
    OdGeLine3d line;
    int pieces;
  };
  // The line x + y = 500 cuts the tips off both arms, which gives three pieces. At x + y = 390 it
  // passes about 7 from the inner corner (200, 200), on the inside of the L, so the part beyond it
  // stays joined by a narrow neck and only two pieces result. A line that misses the outline still
  // succeeds and appends the whole loop.
  const Row rows[] = {
      {"across one arm", OdGeLine3d(Pt(400, -10), OdGeVector3d(0, 1, 0)), 2},
      {"across both arms", OdGeLine3d(Pt(500, 0), OdGeVector3d(-1, 1, 0)), 3},
      {"through the arc", OdGeLine3d(Pt(-100, 300), OdGeVector3d(1, 0, 0)), 2},
      {"past the inner corner", OdGeLine3d(Pt(390, 0), OdGeVector3d(-1, 1, 0)), 2},
      {"missing it", OdGeLine3d(Pt(0, 2000), OdGeVector3d(1, 0, 0)), 1},
  };
  for (const Row& row : rows) {
    for (const bool reversed : {false, true}) {
      SCOPED_TRACE(testing::Message() << row.name << (reversed ? " reversed" : ""));
      OdGeLine3d line = row.line;
      // Same point, opposite direction: the line covers the same points, so the number of pieces
      // and their total must not change.
      if (reversed) line.set(row.line.pointOnLine(), -row.line.direction());
      CGeAreaArray out = WithMarker();
      EXPECT_EQ(opr.SliceArea(ell, line, out), 1);
      const std::vector<double> pieces = AreasAfterMarker(out);
      EXPECT_EQ(pieces.size(), static_cast<size_t>(row.pieces));
      double total = 0.0;
      for (double a : pieces)
        total += a;
      EXPECT_NEAR(total, whole, 1.0);
    }
  }

  // A line that only touches a corner crosses once: nothing is cut and nothing appended.
  CGeAreaArray out = WithMarker();
  // Returns 0 here, while the line that misses the outline altogether returned 1 and appended the
  // loop.
  EXPECT_EQ(opr.SliceArea(Rect(0, 0, 300, 300), OdGeLine3d(Pt(300, 300), OdGeVector3d(1, -1, 0)), out), 0);
  EXPECT_EQ(out.GetSize(), 1);
}

// The last argument of SplitArea picks the result: 0 gives only the pieces outside the splitters,
// 1 gives the loops inside them as well. Both append after the marker.
TEST(AreaFacadeSplit, KeepsThePiecesOutsideTheSplitters) {
  struct Row {
    const char* name;
    CGeArea area;
    CGeAreaArray splitters;
    std::vector<double> outside, all;
  };
  const CGeAreaArray inner = [] {
    CGeAreaArray s;
    s.Add(Square(0, 0, 50));
    return s;
  }();
  const CGeAreaArray around = [] {
    CGeAreaArray s;
    s.Add(Square(0, 0, 100));
    return s;
  }();
  // The splitters are 120 by 100 each and share a strip 40 wide. That makes 4000 in common, 8000
  // left on either side and 20000 for the outline of both together.
  const CGeAreaArray overlapping = [] {
    CGeAreaArray s;
    s.Add(Rect(-100, -50, 20, 50));
    s.Add(Rect(-20, -50, 100, 50));
    return s;
  }();
  // The band sticks out above and below the source, so it divides it into three strips of 100 by
  // 300.
  const CGeAreaArray across = [] {
    CGeAreaArray s;
    s.Add(Rect(-50, -200, 50, 200));
    return s;
  }();
  // The areas in the last column need not add up to the source, because loops nest: in the
  // overlapping row, 90000 contains 20000, which in turn contains 4000 and twice 8000.
  const Row rows[] = {
      // The outer loop comes back as the piece around the splitter.
      {"a square inside", Square(0, 0, 150), inner, {90000}, {10000, 90000}},
      {"a square around the area", Square(0, 0, 50), around, {}, {10000}},
      {"two overlapping squares", Square(0, 0, 150), overlapping, {90000}, {4000, 8000, 8000, 90000, 20000}},
      {"a band across", Square(0, 0, 150), across, {30000, 30000}, {30000, 30000, 30000}},
  };
  CAreaAnalyseOpr opr;
  for (const Row& row : rows) {
    for (int correct : {0, 1}) {
      SCOPED_TRACE(testing::Message() << row.name << " correct " << correct);
      // The expected areas are the same for both settings, so this option must not change the
      // result.
      opr.SetCorrectArea(correct);
      CGeAreaArray outside = WithMarker();
      EXPECT_EQ(opr.SplitArea(row.area, row.splitters, outside, 0), 1);
      EXPECT_TRUE(SameAreas(AreasAfterMarker(outside), row.outside, kAreaTol));
      CGeAreaArray all = WithMarker();
      EXPECT_EQ(opr.SplitArea(row.area, row.splitters, all, 1), 1);
      // The rows list their areas in any order, but they are compared with a sorted list, so a
      // copy is sorted first.
      std::vector<double> expected = row.all;
      std::sort(expected.begin(), expected.end());
      EXPECT_TRUE(SameAreas(AreasAfterMarker(all), expected, kAreaTol));

      // The polyline forms give the same pieces.
      CKtDbPLinePtrArray polylines;
      std::vector<KtDbPLine> splitterLines;
      for (const CGeArea& s : row.splitters)
        splitterLines.push_back(PolylineOf(s));
      // Pointers are taken only once the vector is full, since a push_back may move its elements.
      // The loop variable must be a reference, or the address would be that of a temporary copy.
      for (KtDbPLine& s : splitterLines)
        polylines.Add(&s);
      // A null entry must be passed over without changing the pieces.
      polylines.Add(nullptr);
      CGeAreaArray fromPolylines;
      EXPECT_EQ(opr.SplitArea(PolylineOf(row.area), polylines, fromPolylines, 0), 1);
      EXPECT_TRUE(SameAreas(SortedAreas(fromPolylines), row.outside, kAreaTol));
    }
  }
  // With one splitter inside, the inner square comes first, then the outer one.
  CGeAreaArray ordered;
  // The operator is shared with the loop above, which left this option at 1.
  opr.SetCorrectArea(0);
  ASSERT_EQ(opr.SplitArea(Square(0, 0, 150), inner, ordered, 1), 1);
  ASSERT_EQ(ordered.GetSize(), 2);
  EXPECT_NEAR(ordered[0].GetArea(), 10000, kAreaTol);
  EXPECT_NEAR(ordered[1].GetArea(), 90000, kAreaTol);
}

TEST(AreaFacadeSplit, SnapsSplittersOntoTheSourceWhenAsked) {
  // The splitter stops 6 short of the source's corner: too far for the break, near enough for a
  // snapping tolerance of 10, after which the splitter fills the corner and leaves an L outside it.
  const KtDbPLine source = RectPolyline(0, 0, 300, 300);
  // The corner (294, 294) lies 6 * sqrt(2), about 8.5, from (300, 300), which is still less than
  // 10.
  const KtDbPLine splitter = RectPolyline(150, 150, 294, 294);
  CAreaAnalyseOpr opr;
  CGeAreaArray apart;
  ASSERT_EQ(opr.SplitArea(source, splitter, apart, 0), 1);
  EXPECT_TRUE(SameAreas(SortedAreas(apart), {90000}, kAreaTol));

  opr.SetSelfSuitOfSplit(1, 10.0);
  CGeAreaArray snapped;
  ASSERT_EQ(opr.SplitArea(source, splitter, snapped, 0), 1);
  // The snapped splitter covers 150 to 300 both ways, so 90000 - 22500 = 67500 remains.
  EXPECT_TRUE(SameAreas(SortedAreas(snapped), {90000 - 150 * 150}, kAreaTol));
  OdGePoint3d corner;
  // Snapping must not move the points of the caller's own splitter; index 2 is the far corner.
  ASSERT_EQ(splitter.getPointAt(2, corner), eOk);
  EXPECT_EQ(corner, Pt(294, 294));
}

TEST(AreaFacadeSplit, GivesThePiecesWithTheirHoles) {
  struct Row {
    const char* name;
    CGeArea area;
    std::vector<CGeArea> splitters;
    std::vector<std::pair<double, std::vector<double>>> pieces;  // outer area, hole areas
  };
  // The area of a piece is that of its outer loop, with the holes not taken off. Overlapping
  // splitters make one hole of their joint outline, 20000, while separate ones make a hole each. A
  // splitter around the whole area leaves no piece, yet the call returns 1.
  const Row rows[] = {
      {"a square inside", Square(0, 0, 150), {Square(0, 0, 50)}, {{90000, {10000}}}},
      {"two apart", Square(0, 0, 150), {Square(-80, 0, 40), Square(80, 0, 40)}, {{90000, {6400, 6400}}}},
      {"two overlapping",
       Square(0, 0, 150),
       {Rect(-100, -50, 20, 50), Rect(-20, -50, 100, 50)},
       {{90000, {20000}}}},
      {"a band across", Square(0, 0, 150), {Rect(-50, -200, 50, 200)}, {{30000, {}}, {30000, {}}}},
      {"one around the area", Square(0, 0, 50), {Square(0, 0, 100)}, {}},
  };
  CAreaAnalyseOpr opr;
  for (const Row& row : rows) {
    for (int correct : {0, 1}) {
      SCOPED_TRACE(testing::Message() << row.name << " correct " << correct);
      opr.SetCorrectArea(correct);
      CGeAreaArray splitters;
      for (const CGeArea& s : row.splitters)
        splitters.Add(s);
      CAreaWithHoleArray out;
      out.Add(CAreaWithHole(Marker()));
      EXPECT_EQ(opr.SplitArea(row.area, splitters, out), 1);
      // One more than the pieces, for the marker. It is fatal because the loop below indexes the
      // array by the row's count.
      ASSERT_EQ(out.GetSize(), static_cast<INT_PTR>(row.pieces.size() + 1));
      EXPECT_TRUE(IsMarker(out[0]));
      for (size_t i = 0; i < row.pieces.size(); ++i) {
        // Pieces are matched by position, which is enough here: the one row with two pieces has
        // two equal ones.
        const CAreaWithHole& piece = out[static_cast<INT_PTR>(i + 1)];
        EXPECT_NEAR(piece.GetArea(), row.pieces[i].first, kAreaTol);
        CGeAreaHoleArray holes;
        piece.GetHole(holes);
        std::vector<double> holeAreas;
        for (const CGeArea& h : holes)
          holeAreas.push_back(h.GetArea());
        std::sort(holeAreas.begin(), holeAreas.end());
        EXPECT_TRUE(SameAreas(holeAreas, row.pieces[i].second, kAreaTol));
      }
    }
  }
}

TEST(AreaFacadeIntersect, KeepsTheRegionsInBothLoops) {
  struct Row {
    const char* name;
    CGeArea a, b;
    int found;
    std::vector<double> common;
  };
  const double r = 200.0;
  // The strip shares x from 200 to 300 and y from 100 to 200, hence 10000. Loops that share only
  // an edge, or nothing, still return 1 with no region appended, so a caller has to look at the
  // array and not just at the result.
  const Row rows[] = {
      {"nested", Square(0, 0, 150), Square(20, 0, 50), 1, {10000}},
      {"a strip", Rect(0, 0, 300, 300), Rect(200, 100, 500, 200), 1, {10000}},
      {"a cross", Rect(0, 100, 300, 200), Rect(100, 0, 200, 300), 1, {10000}},
      {"a quarter circle", Rect(0, 0, 500, 500), Circle(0, 0, r), 1, {std::numbers::pi * r * r / 4.0}},
      {"sharing an edge", Rect(0, 0, 300, 300), Rect(300, 0, 600, 300), 1, {}},
      {"apart", Rect(0, 0, 300, 300), Rect(1000, 0, 1300, 300), 1, {}},
  };
  const CAreaAnalyseOpr opr;
  for (const Row& row : rows) {
    // The common region must not depend on which loop comes first.
    for (const bool swapped : {false, true}) {
      SCOPED_TRACE(testing::Message() << row.name << (swapped ? " swapped" : ""));
      const CGeArea& a = swapped ? row.b : row.a;
      const CGeArea& b = swapped ? row.a : row.b;
      CGeAreaArray out = WithMarker();
      EXPECT_EQ(opr.IntersectArea(a, b, out), row.found);
      EXPECT_TRUE(SameAreas(AreasAfterMarker(out), row.common, 0.5));

      KtDbPLine pa = PolylineOf(a);
      KtDbPLine pb = PolylineOf(b);
      CGeAreaArray fromPolylines;
      EXPECT_EQ(opr.IntersectArea(pa, pb, fromPolylines), row.found);
      EXPECT_TRUE(SameAreas(SortedAreas(fromPolylines), row.common, 0.5));
    }
  }

  KtDbPLine open = RectPolyline(0, 0, 300, 300, false);
  KtDbPLine closed = RectPolyline(0, 0, 300, 300);
  CGeAreaArray out;
  EXPECT_EQ(opr.IntersectArea(open, closed, out), 0);
  // An empty loop fails like the open polyline above: 0, and nothing is added.
  EXPECT_EQ(opr.IntersectArea(CGeArea(), Rect(0, 0, 300, 300), out), 0);
  EXPECT_EQ(out.GetSize(), 0);
}

TEST(AreaFacadeRelation, TellsHowTwoOutlinesLie) {
  struct Row {
    const char* name;
    KtDbPLine a, b;
    int relation;
  };
  // Equal outlines count as containing each other. Meeting at a single point is kApart; kTouch
  // takes a shared edge. The two bulges of 1 form a circle of radius 100 around (350, 150), which
  // crosses the side x = 300.
  const Row rows[] = {
      {"far apart", RectPolyline(0, 0, 300, 300), RectPolyline(1000, 0, 1300, 300), CAreaAnalyseOpr::kApart},
      {"the same", RectPolyline(0, 0, 300, 300), RectPolyline(0, 0, 300, 300), CAreaAnalyseOpr::kContain},
      {"sharing an edge", RectPolyline(0, 0, 300, 300), RectPolyline(300, 0, 600, 300),
       CAreaAnalyseOpr::kTouch},
      {"inside, apart", RectPolyline(0, 0, 300, 300), RectPolyline(100, 100, 200, 200),
       CAreaAnalyseOpr::kContain},
      {"inside, on an edge", RectPolyline(0, 0, 300, 300), RectPolyline(0, 100, 100, 200),
       CAreaAnalyseOpr::kContain},
      {"a strip", RectPolyline(0, 0, 300, 300), RectPolyline(200, 100, 500, 200), CAreaAnalyseOpr::kOverlap},
      {"a circle across", RectPolyline(0, 0, 300, 300), Polyline({{250, 150}, {450, 150}}, {1.0, 1.0}),
       CAreaAnalyseOpr::kOverlap},
      {"at a corner", RectPolyline(0, 0, 300, 300), RectPolyline(300, 300, 600, 600),
       CAreaAnalyseOpr::kApart},
      {"one open", RectPolyline(0, 0, 300, 300), RectPolyline(100, 100, 200, 200, false),
       CAreaAnalyseOpr::kApart},
  };
  const CAreaAnalyseOpr opr;
  for (const Row& row : rows) {
    // Every relation is expected to be the same both ways round, so kContain does not tell which
    // outline is the inner one.
    for (const bool swapped : {false, true}) {
      SCOPED_TRACE(testing::Message() << row.name << (swapped ? " swapped" : ""));
      EXPECT_EQ(swapped ? opr.GetAreaRelation(row.b, row.a) : opr.GetAreaRelation(row.a, row.b),
                row.relation);
    }
  }
}

TEST(AreaFacadeSplit, LeavesNoMemoryBehind) {
  area_test::MemoryBalance balance;
  for (int correct : {0, 1}) {
    // The operator and the arrays live inside the loop, so they are destroyed before the balance
    // is read.
    CAreaAnalyseOpr opr;
    opr.SetCorrectArea(correct);
    CGeAreaArray splitters;
    splitters.Add(Rect(-100, -50, 20, 50));
    splitters.Add(Rect(-20, -50, 100, 50));
    CGeAreaArray out;
    CAreaWithHoleArray holes;
    // Results go unchecked here, and out keeps growing as the calls append to it; only the memory
    // they leave counts.
    opr.SplitArea(Square(0, 0, 150), splitters, out, 0);
    opr.SplitArea(Square(0, 0, 150), splitters, holes);
    opr.IntersectArea(Square(0, 0, 150), Rect(100, 0, 400, 50), out);
    opr.SliceArea(Square(0, 0, 150), OdGeLine3d(Pt(0, 0), OdGeVector3d(1, 1, 0)), out);
    opr.GetAreaRelation(RectPolyline(0, 0, 300, 300), RectPolyline(200, 100, 500, 200));
  }
  // The edges keep curve caches of their own; with the caller's loops gone, nothing may be left.
  EXPECT_EQ(balance.Live(), 0);
  EXPECT_TRUE(balance.NoneFreedTwice());
}
