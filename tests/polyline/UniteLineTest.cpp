/*
 * Runs point chains through the four CUniteLine forms, which drop repeated points and points
 * inside straight runs, for open or closed chains, in plan or in space. The forms are wrapped in
 * one function type, so a table of cases or a loop can drive them through Clean and compare with
 * ExpectPoints. Fixed cases pin down edge behaviour, while circles, random polygons and a very
 * long chain check shape and scale. The remaining tests turn segments to a standard direction and
 * join straight borders, where an observer of memory registrations shows that absorbed borders are
 * released.
 */
#include <ktgeo/polyline/CUniteLine.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <ktgeo/platform/base/CKTMemoryManager.h>
#include <ktgeo/platform/base/Owned.h>

namespace {

using Points = std::vector<OdGePoint3d>;
using Form = std::function<void(OdArray<OdGePoint3d>&, double)>;

OdArray<OdGePoint3d> ToArray(const Points& points) {
  OdArray<OdGePoint3d> out;
  for (const OdGePoint3d& p : points)
    out.append(p);
  return out;
}

// The forms edit their array in place, so they work on a copy and the caller's points stay
// available for comparison.
Points Clean(const Form& form, const Points& points, double tol) {
  OdArray<OdGePoint3d> chain = ToArray(points);
  form(chain, tol);
  return Points(chain.begin(), chain.end());
}

void ExpectPoints(const Points& actual, const Points& expected, double tol = 1e-9) {
  // A size mismatch leaves this helper at once, which keeps the loop from indexing past the
  // shorter list; the calling test goes on.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(actual[i].x, expected[i].x, tol);
    EXPECT_NEAR(actual[i].y, expected[i].y, tol);
    EXPECT_NEAR(actual[i].z, expected[i].z, tol);
  }
}

const Form kUniteLine2d = CUniteLine::UniteLine2d;
const Form kUniteLine3d = CUniteLine::UniteLine3d;
const Form kUniteLoopLine2d = CUniteLine::UniteLoopLine2d;
const Form kUniteLoopLine3d = CUniteLine::UniteLoopLine3d;

struct ChainCase {
  std::string name;
  Form form;
  Points input;
  double tol;
  Points expected;
};

TEST(UniteLine, CasesOfEveryForm) {
  // A gap equal to the tolerance still counts as a repeat: the point at 0.001 goes. Short edges
  // are compared unscaled: (0.3, 0) against (0.7, 0) differs by 0.4 and keeps the point, while
  // (0.5, 0) twice is equal and drops it. In the row ending in -0.0006 and 0.0006 those two are
  // 0.0012 apart, yet both go because each lies within 0.001 of the first point.
  const std::vector<ChainCase> cases = {
      {"open plan, two points stay", kUniteLine2d, {{0, 0, 0}, {0, 0, 0}}, 0.001, {{0, 0, 0}, {0, 0, 0}}},
      {"open space, two points stay", kUniteLine3d, {{0, 0, 0}, {0, 0, 0}}, 0.001, {{0, 0, 0}, {0, 0, 0}}},
      {"closed plan, two points stay",
       kUniteLoopLine2d,
       {{0, 0, 0}, {5, 0, 0}},
       0.001,
       {{0, 0, 0}, {5, 0, 0}}},
      {"closed space, three points stay",
       kUniteLoopLine3d,
       {{0, 0, 0}, {0, 0, 0}, {5, 0, 0}},
       0.001,
       {{0, 0, 0}, {0, 0, 0}, {5, 0, 0}}},
      {"closed plan, three points are cleaned",
       kUniteLoopLine2d,
       {{0, 0, 0}, {0, 0, 0}, {5, 0, 0}},
       0.001,
       {{0, 0, 0}, {5, 0, 0}}},
      {"open plan, a middle point of a line goes",
       kUniteLine2d,
       {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}},
       0.001,
       {{0, 0, 0}, {10, 0, 0}}},
      {"open plan, the later of two equal points goes",
       kUniteLine2d,
       {{0, 0, 0}, {0, 0.001, 0}, {5, 3, 0}},
       0.001,
       {{0, 0, 0}, {5, 3, 0}}},
      {"open plan ignores z",
       kUniteLine2d,
       {{0, 0, 0}, {0, 0, 50}, {100, 0, 7}, {100, 100, 9}},
       0.001,
       {{0, 0, 0}, {100, 0, 7}, {100, 100, 9}}},
      {"open space keeps a point apart in z",
       kUniteLine3d,
       {{0, 0, 0}, {0, 0, 50}, {100, 0, 50}},
       0.001,
       {{0, 0, 0}, {0, 0, 50}, {100, 0, 50}}},
      {"closed plan, a point inserted on an edge goes",
       kUniteLoopLine2d,
       {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}},
       0.001,
       {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}},
      {"closed plan, a first point inside a run goes",
       kUniteLoopLine2d,
       {{5, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}},
       0.001,
       {{10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}}},
      {"closed plan, raw short directions that differ keep the point",
       kUniteLoopLine2d,
       {{0, 0, 0}, {0.3, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}},
       0.001,
       {{0, 0, 0}, {0.3, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}},
      {"closed plan, equal raw short directions drop the point",
       kUniteLoopLine2d,
       {{0, 0, 0}, {0.5, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}},
       0.001,
       {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}},
      {"closed plan, a last point repeating the first goes",
       kUniteLoopLine2d,
       {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0.0005, 0, 0}},
       0.001,
       {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}}},
      {"closed space, of three equal points the last stays",
       kUniteLoopLine3d,
       {{0, 0, 0}, {0.0004, 0, 0}, {0.0008, 0, 0}, {100, 0, 0}, {100, 100, 0}},
       0.001,
       {{0.0008, 0, 0}, {100, 0, 0}, {100, 100, 0}}},
      {"closed space, a last point equal to the first goes",
       kUniteLoopLine3d,
       {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}, {0, 0, 0.0005}},
       0.001,
       {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}}},
      {"closed space, every last point equal to the first goes",
       kUniteLoopLine3d,
       {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {-0.0006, 0, 0}, {0.0006, 0, 0}},
       0.001,
       {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}}},
      {"closed space, points along a sloped edge go",
       kUniteLoopLine3d,
       {{0, 0, 0}, {50, 0, 25}, {100, 0, 50}, {100, 100, 50}, {0, 100, 0}},
       0.001,
       {{0, 0, 0}, {100, 0, 50}, {100, 100, 50}, {0, 100, 0}}},
      {"closed space, equal points never leave an empty chain",
       kUniteLoopLine3d,
       {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}},
       0.001,
       {{1, 1, 1}}},
  };
  for (const ChainCase& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectPoints(Clean(c.form, c.input, c.tol), c.expected);
  }
}

TEST(UniteLine, SpaceFormsAcceptSmallTurnsThatThePlanFormsKeep) {
  // Two segments that turn by 0.005 radians: within the space forms' direction tolerance 0.01, beyond the
  // plan forms' 0.00001.
  const double turn = 0.005;
  const Points chain = {{0, 0, 0}, {100, 0, 0}, {100 + 100 * std::cos(turn), 100 * std::sin(turn), 0}};
  // Both calls get the same tolerance, so the different counts come from how the forms judge
  // direction. Unit directions 0.005 radians apart differ by about 0.005: the space form drops the
  // middle point, the plan form keeps it.
  EXPECT_EQ(Clean(kUniteLine3d, chain, 0.01).size(), 2u);
  EXPECT_EQ(Clean(kUniteLine2d, chain, 0.01).size(), 3u);
}

// A regular polygon of `count` corners on a circle of `radius` about the origin, counter-clockwise.
Points RegularPolygon(int count, double radius) {
  Points points;
  for (int i = 0; i < count; ++i) {
    const double angle = 2.0 * std::numbers::pi * i / count;
    points.emplace_back(radius * std::cos(angle), radius * std::sin(angle), 0.0);
  }
  return points;
}

double DistanceToSegment(const OdGePoint3d& p, const OdGePoint3d& a, const OdGePoint3d& b) {
  const OdGeVector3d ab = b - a;
  // Projects p onto the line and clamps to the segment: for a = (0, 0), b = (100, 0) and p = (150,
  // 10), t is 1.5, becomes 1, and the distance is taken to b. The points a and b must differ,
  // since the squared length is the divisor.
  const double t = std::clamp((p - a).dotProduct(ab) / ab.lengthSqrd(), 0.0, 1.0);
  return p.distanceTo(a + ab * t);
}

// The largest distance of a point of `original` from the closed chain `cleaned`.
double Deviation(const Points& original, const Points& cleaned) {
  // Takes the nearest edge for each original point, then the worst of those distances. The modulo
  // adds the edge from the last point to the first, which for an open chain is measured as well.
  // An empty `cleaned` leaves 1e300, which fails the limits below.
  double worst = 0.0;
  for (const OdGePoint3d& p : original) {
    double nearest = 1e300;
    for (std::size_t i = 0; i < cleaned.size(); ++i)
      nearest = std::min(nearest, DistanceToSegment(p, cleaned[i], cleaned[(i + 1) % cleaned.size()]));
    worst = std::max(worst, nearest);
  }
  return worst;
}

TEST(UniteLine, SmallTurnsDoNotAddUpAlongACurve) {
  // Each corner of a 72-gon turns by 5 degrees, less than the tolerance 0.1 on unit directions; the turns
  // of a run must still add up, so the circle keeps its shape.
  const double radius = 1000.0;
  const Points polygon = RegularPolygon(72, radius);
  const Points closed = Clean(kUniteLoopLine3d, polygon, 0.1);
  ASSERT_GE(closed.size(), 12u);
  // A chord whose direction is within about 0.1 radians of its neighbours spans a few corners at most.
  EXPECT_LT(Deviation(polygon, closed), radius * (1.0 - std::cos(0.15)));

  Points arc(polygon.begin(), polygon.begin() + 37);  // the upper half, open
  const Points open = Clean(kUniteLine3d, arc, 0.1);
  ASSERT_GE(open.size(), 6u);
  // An open chain has to keep both end points exactly where they were, whatever is dropped between
  // them.
  ExpectPoints({open.front(), open.back()}, {arc.front(), arc.back()});
  EXPECT_LT(Deviation(arc, open), radius * (1.0 - std::cos(0.15)));
}

TEST(UniteLine, ADirectionTooShortToScaleDoesNotThrow) {
  // A tolerance below the kit's vector tolerance lets two points 1e-12 apart through the repeat pass.
  const Points chain = {{0, 0, 0}, {1e-12, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}};
  for (const Form& form : {kUniteLine2d, kUniteLine3d, kUniteLoopLine2d, kUniteLoopLine3d}) {
    Points cleaned;
    EXPECT_NO_THROW(cleaned = Clean(form, chain, 0.0));
    // The four clear corners must survive; whether the point 1e-12 from the first stays is left
    // open.
    EXPECT_GE(cleaned.size(), 4u);
  }
}

// A polygon with corners that all turn clearly, points inserted along its edges and repeats of its
// corners within the tolerance.
struct Seeded {
  Points corners;
  Points dense;
};

Seeded DensePolygon(std::mt19937& random, bool closed, bool withZ) {
  // A step is 0.35 to 1.0 of an equal share of the circle, so the angles rise without passing a
  // full turn and the corners stay in order. The gap from the last corner back to the first is at
  // least one full share.
  std::uniform_real_distribution<double> step(0.35, 1.0);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  Seeded s;
  const int count = 5 + static_cast<int>(random() % 8);
  double angle = 0.0;
  for (int i = 0; i < count; ++i) {
    angle += step(random) * 2.0 * std::numbers::pi / count;
    // On one circle every corner turns by half the arcs on either side, so by a clear angle.
    const double radius = 600.0;
    s.corners.emplace_back(radius * std::cos(angle), radius * std::sin(angle),
                           withZ ? 300.0 * unit(random) : 0.0);
  }
  const int edges = closed ? count : count - 1;
  for (int i = 0; i < count; ++i) {
    const OdGePoint3d& a = s.corners[static_cast<std::size_t>(i)];
    s.dense.push_back(a);
    // About three corners in ten get a repeat. Its offset of 0.0004 and 0.0003 is 0.0005 in
    // length, half the tolerance of 0.001 used later, so it must be merged with its corner.
    if (unit(random) < 0.3) s.dense.emplace_back(a.x + 0.0004, a.y - 0.0003, a.z);
    if (i >= edges) continue;
    const OdGePoint3d& b = s.corners[static_cast<std::size_t>((i + 1) % count)];
    // Zero to three points split the edge evenly, three of them at 1/4, 1/2 and 3/4. They are
    // interpolated in z as well, so they stay on a sloped edge.
    const int inserted = static_cast<int>(random() % 4);
    for (int k = 1; k <= inserted; ++k)
      s.dense.push_back(a + (b - a) * (k / (inserted + 1.0)));
  }
  return s;
}

TEST(UniteLine, RemovalUndoesInsertedPoints) {
  // One generator feeds all trials and forms, so the polygon of a given trial depends on those
  // drawn before it. To reproduce a failure, run the loop from its start.
  std::mt19937 random(20240611);
  struct FormCase {
    const char* name;
    Form form;
    bool closed;
    bool withZ;
  };
  const std::vector<FormCase> forms = {{"UniteLine2d", kUniteLine2d, false, false},
                                       {"UniteLine3d", kUniteLine3d, false, true},
                                       {"UniteLoopLine2d", kUniteLoopLine2d, true, false},
                                       {"UniteLoopLine3d", kUniteLoopLine3d, true, true}};
  for (int trial = 0; trial < 40; ++trial) {
    for (const FormCase& f : forms) {
      SCOPED_TRACE(std::string(f.name) + " trial " + std::to_string(trial));
      const Seeded s = DensePolygon(random, f.closed, f.withZ);
      // The repeats lie within 0.0005 of their corner, so the corners come back within that.
      ExpectPoints(Clean(f.form, s.dense, 0.001), s.corners, 0.0006);
    }
  }
}

TEST(UniteLine, LongChainsAreCleanedInOnePass) {
  // A quarter of a million points on two straight runs: removing them one by one would shift the tail
  // each time.
  Points chain;
  // The runs hold 125001 and 125000 points at a spacing of 0.8 and meet at (100000, 0). The second
  // loop starts at 1 so that the corner is not added twice.
  const int half = 125000;
  for (int i = 0; i <= half; ++i)
    chain.emplace_back(i * 0.8, 0.0, 0.0);
  for (int i = 1; i <= half; ++i)
    chain.emplace_back(half * 0.8, i * 0.8, 0.0);
  const OdGePoint3d corner(half * 0.8, 0, 0);
  ExpectPoints(Clean(kUniteLine2d, chain, 0.001), {chain.front(), corner, chain.back()});
  ExpectPoints(Clean(kUniteLine3d, chain, 0.001), {chain.front(), corner, chain.back()});
  // For the closed form the edge from the last point back to the first is a diagonal, so both end
  // points are real corners of a triangle and stay.
  ExpectPoints(Clean(kUniteLoopLine3d, chain, 0.001), {chain.front(), corner, chain.back()});
}

TEST(UniteLine, StandardGeLineRunsForwardAlongTheDominantAxis) {
  struct Case {
    OdGePoint3d start, end;
    bool reversed;
  };
  const std::vector<Case> cases = {
      {{5, 0, 0}, {0, 1, 0}, true},    // x dominates and falls
      {{0, 5, 0}, {1, 0, 0}, true},    // y dominates and falls
      {{0, 0, 0}, {0, 0, 5}, false},   // no plan extent: x, not falling
      {{0, 0, 0}, {5, -4, 0}, false},  // x dominates and rises
      {{3, 0, 0}, {0, 3, 0}, true},    // a tie goes to x
  };
  for (const Case& c : cases) {
    // StandardGeLine swaps the ends of the segment it is given and returns whether it did, so the
    // test checks the flag and the changed segment together.
    OdGeLineSeg3d segment(c.start, c.end);
    EXPECT_EQ(CUniteLine::StandardGeLine(segment), c.reversed);
    EXPECT_EQ(segment.startPoint(), c.reversed ? c.end : c.start);
    EXPECT_EQ(segment.endPoint(), c.reversed ? c.start : c.end);
  }
}

// Border lists whose entries are heap borders registered as the caller would.
class BorderList {
 public:
  // The list takes over raw pointers from the owners. UnitBorder releases the borders it absorbs
  // and takes them out of the array; the destructor releases those still listed.
  explicit BorderList(const std::vector<CGeBorder>& borders) {
    for (const CGeBorder& b : borders)
      array.Add(MakeOwned<CGeBorder>("UniteLineTest", b).release());
  }
  ~BorderList() {
    for (CGeBorder* b : array)
      DeleteRegistered(b, "UniteLineTest");
  }
  KtArray<CGeBorder*> array;
};

class Ledger : public CKTMemoryObserver {
 public:
  void OnAddMemoryInfo(const void* pointer, const char*, int) override { live.insert(pointer); }
  void OnRemoveMemoryInfo(const void* pointer, const char*, int) override { live.erase(pointer); }
  // Holds the addresses that are registered at the moment, so its size is the number of live
  // borders while a scope is active.
  std::set<const void*> live;
};

CGeBorder Line(double x1, double y1, double x2, double y2) {
  return CGeBorder(OdGePoint3d(x1, y1, 0), OdGePoint3d(x2, y2, 0), 0.0);
}

// The borders as point pairs, each from its lower to its higher end, sorted.
std::multiset<std::vector<double>> Segments(const KtArray<CGeBorder*>& borders) {
  std::multiset<std::vector<double>> out;
  for (const CGeBorder* b : borders) {
    std::vector<double> a = {b->GetPointBegin().x, b->GetPointBegin().y, b->GetBulge()};
    std::vector<double> e = {b->GetPointEnd().x, b->GetPointEnd().y};
    // Reversing a border flips the sign of its bulge, so an arc reads the same from either end. A
    // straight border may come out with -0.0, which compares equal to 0.0. The multiset keeps
    // duplicates, so a border left twice would be noticed.
    if (e < std::vector<double>(a.begin(), a.begin() + 2)) {
      out.insert({e[0], e[1], a[0], a[1], -a[2]});
    } else {
      out.insert({a[0], a[1], e[0], e[1], a[2]});
    }
  }
  return out;
}

TEST(UniteLine, UnitBorderJoinsStraightBordersThatContinueEachOther) {
  struct Case {
    std::string name;
    std::vector<CGeBorder> input;
    std::multiset<std::vector<double>> expected;
  };
  const CGeBorder arcA(OdGePoint3d(0, 0, 0), OdGePoint3d(100, 0, 0), 0.5);
  const CGeBorder arcB(OdGePoint3d(100, 0, 0), OdGePoint3d(200, 0, 0), 0.5);
  const std::vector<Case> cases = {
      {"end meets begin", {Line(0, 0, 100, 0), Line(100, 0, 200, 0)}, {{0, 0, 200, 0, 0}}},
      {"begin meets end", {Line(100, 0, 200, 0), Line(0, 0, 100, 0)}, {{0, 0, 200, 0, 0}}},
      {"ends meet", {Line(0, 0, 100, 0), Line(200, 0, 100, 0)}, {{0, 0, 200, 0, 0}}},
      {"begins meet", {Line(100, 0, 0, 0), Line(100, 0, 200, 0)}, {{0, 0, 200, 0, 0}}},
      {"a chain in any order",
       {Line(300, 300, 400, 400), Line(100, 100, 0, 0), Line(200, 200, 300, 300), Line(100, 100, 200, 200)},
       {{0, 0, 400, 400, 0}}},
      {"a corner stays",
       {Line(0, 0, 100, 0), Line(100, 0, 100, 100)},
       {{0, 0, 100, 0, 0}, {100, 0, 100, 100, 0}}},
      {"overlapping borders stay",
       {Line(0, 0, 100, 0), Line(100, 0, 50, 0)},
       {{0, 0, 100, 0, 0}, {50, 0, 100, 0, 0}}},
      {"parallel borders apart stay",
       {Line(0, 0, 100, 0), Line(100, 10, 200, 10)},
       {{0, 0, 100, 0, 0}, {100, 10, 200, 10, 0}}},
      {"arcs of one circle stay", {arcA, arcB}, {{0, 0, 100, 0, 0.5}, {100, 0, 200, 0, 0.5}}},
      {"a line on an arc's chord stays",
       {arcA, Line(100, 0, 200, 0)},
       {{0, 0, 100, 0, 0.5}, {100, 0, 200, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The order of these three matters. The scope must be active before the list registers its
    // borders, and destruction runs backwards: the list releases its borders while observed, then
    // the scope ends, and the ledger goes last.
    Ledger ledger;
    CKTMemoryObserverScope scope(&ledger);
    BorderList list(c.input);
    EXPECT_TRUE(CUniteLine::UnitBorder(list.array));
    EXPECT_EQ(Segments(list.array), c.expected);
    // What is left is live, every absorbed border was released.
    EXPECT_EQ(ledger.live.size(), static_cast<std::size_t>(list.array.GetSize()));
    for (const CGeBorder* b : list.array) {
      EXPECT_EQ(ledger.live.count(b), 1u);
      // The tags must read 0 and 1 on each border left, whether it was joined or untouched, as in
      // the case of the corner.
      EXPECT_EQ(b->GetTag1(), 0);
      EXPECT_EQ(b->GetTag2(), 1);
    }
  }
}

TEST(UniteLine, UnitBorderKeepsTheOrderOfTheBordersLeft) {
  // Two runs are interleaved: entries 0 and 2 join along x, entries 1 and 3 along y. The results
  // must stand in the order of entries 0 and 1 and keep their direction, which Segments would
  // hide, so the end points are read directly.
  BorderList list({Line(0, 0, 100, 0), Line(0, 50, 0, 150), Line(100, 0, 200, 0), Line(0, 150, 0, 250)});
  KtArray<CGeBorder*> empty;
  // An empty list counts as success, not as a refusal.
  EXPECT_TRUE(CUniteLine::UnitBorder(empty));
  EXPECT_TRUE(CUniteLine::UnitBorder(list.array));
  ASSERT_EQ(list.array.GetSize(), 2);
  EXPECT_EQ(list.array[0]->GetPointBegin(), OdGePoint3d(0, 0, 0));
  EXPECT_EQ(list.array[0]->GetPointEnd(), OdGePoint3d(200, 0, 0));
  EXPECT_EQ(list.array[1]->GetPointBegin(), OdGePoint3d(0, 50, 0));
  EXPECT_EQ(list.array[1]->GetPointEnd(), OdGePoint3d(0, 250, 0));
}

}  // namespace
