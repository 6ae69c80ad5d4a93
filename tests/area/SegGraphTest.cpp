/*
 * Builds small graphs of nodes and segments by hand and checks how they join, form paths and close
 * into areas. Nodes list their segments and segments point back to their end nodes, both by plain
 * address, so a test fills the two sides itself. A path is then walked by pushing a segment
 * together with the node it is entered at, and a closed path or segment yields a loop that the
 * caller or a region owns. Expected values come from plain geometry rather than from the library.
 * Tests that create loops count the memory registrations around them.
 */
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include <ktgeo/area/Seg.h>
#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/platform/base/Owned.h>
#include <ktgeo/platform/frame/AfxExceptions.h>

#include "area/SegGraphTestSupport.h"

namespace {

constexpr double kPi = std::numbers::pi;

OdGePoint3d Pt(double x, double y) {
  return OdGePoint3d(x, y, 0.0);
}

OdGePoint3d OnCircle(double radius, double angle) {
  return Pt(radius * std::cos(angle), radius * std::sin(angle));
}

double Deg(double degrees) {
  return degrees * kPi / 180.0;
}

// The area between an arc of chord `chord` and bulge `bulge` and its chord.
double ChordSegmentArea(double chord, double bulge) {
  // A bulge is the tangent of a quarter of the sweep. For chord 1000 and bulge 0.5 the sweep is
  // 1.8546 rad, the radius 1000 / (2 * 0.8) = 625 and the area about 174725. The bulge must not be
  // 0, since the radius would then divide by zero.
  const double sweep = 4.0 * std::atan(std::fabs(bulge));
  const double radius = chord / (2.0 * std::sin(sweep / 2.0));
  return radius * radius / 2.0 * (sweep - std::sin(sweep));
}

bool ChainIsContinuous(const CGeBorderArray& chain) {
  // Compares neighbours, so a chain with no border or a single one counts as continuous.
  for (INT_PTR k = 1; k < chain.GetSize(); ++k) {
    if (chain[k - 1].GetPointEnd().distanceTo(chain[k].GetPointBegin()) > 1e-9) return false;
  }
  return true;
}

double ChainLength(const CGeBorderArray& chain) {
  double length = 0.0;
  for (const CGeBorder& b : chain)
    length += b.GetLength();
  return length;
}

TEST(SegNode, MergedPointsPullTheNodeHalfwayAndAreRecordedOnce) {
  CSegNode node(Pt(100.0, 100.0));

  // The offset of 0.00005 is below the tolerance, so the point is dropped without moving the node
  // or being recorded.
  node.AppendSamePt(Pt(100.00005, 100.0));  // within the node's own 1e-4
  EXPECT_EQ(node.GetPt(), Pt(100.0, 100.0));
  EXPECT_EQ(node.GetSamePts().size(), 0u);

  // The node moves to the middle between itself and the new point: (100 + 200) / 2 = 150, and on
  // the repeat (150 + 200) / 2 = 175. The result therefore depends on the order and number of
  // merges.
  node.AppendSamePt(Pt(200.0, 100.0));
  EXPECT_EQ(node.GetPt(), Pt(150.0, 100.0));
  ASSERT_EQ(node.GetSamePts().size(), 1u);

  // The same point again still pulls the node, but is not recorded twice.
  node.AppendSamePt(Pt(200.0, 100.0));
  EXPECT_EQ(node.GetPt(), Pt(175.0, 100.0));
  EXPECT_EQ(node.GetSamePts().size(), 1u);

  // A merged point counts as the node for the coincidence test, boundary included.
  EXPECT_EQ(node.IsEqual(Pt(203.0, 104.0), 5.0), 1);
  // The match comes from the merged point (200,100), as the node itself is 28 away. Offsets 3 and
  // 4 give exactly 5, while 3 and 4.01 give 5.008 and fail.
  EXPECT_EQ(node.IsEqual(Pt(203.0, 104.01), 5.0), 0);
  // x is compared first and y decides when x agrees within the tolerance. Here x differs by 0.5,
  // so 100 against 90 gives 1 and 100 against 190 gives -1. At (176,100.5) both differences are
  // within 1.0, the boundary included, which gives 0.
  EXPECT_EQ(node.Compare(Pt(175.5, 90.0), 1.0), 1);
  EXPECT_EQ(node.Compare(Pt(175.5, 190.0), 1.0), -1);
  EXPECT_EQ(node.Compare(Pt(176.0, 100.5), 1.0), 0);
}

TEST(SegNode, ListAccessAndChecks) {
  CSegNode a(Pt(0.0, 0.0));
  CSegNode b(Pt(1000.0, 0.0));
  CSegNode c(Pt(0.0, 1000.0));
  CSeg ab(CGeBorder(a.GetPt(), b.GetPt(), 0.0), &a, &b);
  CSeg ca(CGeBorder(c.GetPt(), a.GetPt(), 0.0), &c, &a);
  a.AddSeg(&ab);
  a.AddSeg(&ab);
  a.AddSeg(&ca);
  b.AddSeg(&ab);

  // Adding ab a second time left the list unchanged, so ca sits at index 1.
  EXPECT_EQ(a.GetSegCount(), 2);
  EXPECT_EQ(a.GetSeg(1), &ca);
  // An index past the end gives null, whereas a negative one throws.
  EXPECT_EQ(a.GetSeg(2), nullptr);
  EXPECT_THROW(a.GetSeg(-1), CInvalidArgException);
  // Writing past the end is ignored: the list neither grows nor loses an entry, as the next lookup
  // shows.
  a.SetSeg(5, &ab);
  EXPECT_EQ(a.LookUp(&ca), 1);
  EXPECT_EQ(a.GetSegExcept(&ab), &ca);

  CString message;
  EXPECT_EQ(a.CheckLegal(message), 1);
  EXPECT_EQ(ab.CheckLegal(message), 1);
  EXPECT_TRUE(message.IsEmpty());
  // c does not list ca: the begin end of ca is reported.
  EXPECT_EQ(ca.CheckLegal(message), 0);
  EXPECT_NE(message.str().find(L"起始端连接错误"), std::wstring::npos);
  // b lists a segment that does not end at b.
  b.AddSeg(&ca);
  EXPECT_EQ(b.CheckLegal(message), 0);
  // rfind from position 0 can match only at the start, so this is a prefix test: the message must
  // open with the coordinates of b.
  EXPECT_EQ(message.str().rfind(L"<1000,0>cnn<", 0), 0u);
}

TEST(SegNode, RemovingASegmentDetachesItFromBothNodes) {
  CSegNode a(Pt(0.0, 0.0));
  CSegNode b(Pt(1000.0, 0.0));
  CSeg s(CGeBorder(a.GetPt(), b.GetPt(), 0.0), &a, &b);
  CSeg t(CGeBorder(b.GetPt(), a.GetPt(), 0.4), &b, &a);
  for (CSegNode* n : {&a, &b}) {
    n->AddSeg(&s);
    n->AddSeg(&t);
  }

  // Removing through one node also clears the entry at the other node and both end pointers of the
  // segment, so no side keeps a one-way link.
  a.RemoveSeg(&s);
  EXPECT_EQ(a.LookUp(&s), -1);
  EXPECT_EQ(b.LookUp(&s), -1);
  EXPECT_EQ(s.GetCnnBegin(), nullptr);
  EXPECT_EQ(s.GetCnnEnd(), nullptr);

  // The same detachment started from the segment's side; t was the last entry at both nodes.
  t.RemoveCnn();
  EXPECT_EQ(a.GetSegCount(), 0);
  EXPECT_EQ(b.GetSegCount(), 0);

  // A closed segment listed twice at its node goes entirely; removing by the node's own list is safe.
  CSeg loop(CGeBorder(a.GetPt(), b.GetPt(), 0.5), &a, &a);
  a.AddSeg(&loop);
  a.SetSeg(0, &loop);
  CSegArray own;
  // Fills a separate array with the node's entries, which is then handed back as the list of
  // segments to remove.
  a.GetSegs(own);
  a.RemoveSeg(own);
  EXPECT_EQ(a.GetSegCount(), 0);
  EXPECT_EQ(loop.GetCnnBegin(), nullptr);
}

struct JoinCase {
  const char* name;
  bool atBegin;     // join at this segment's begin (else its end), which is node B
  bool otherFromA;  // the other segment runs A -> B (else B -> A)
  // Expected return value: 1 when the other segment begins at the shared node, 2 when it ends
  // there. It does not depend on which end of this segment is joined.
  int code;
};

TEST(Seg, JoinsCopyTheOtherChainInWalkingOrder) {
  const JoinCase cases[] = {
      {"begin, other ends there", true, true, 2},
      {"begin, other begins there", true, false, 1},
      {"end, other begins there", false, false, 1},
      {"end, other ends there", false, true, 2},
  };
  for (const JoinCase& c : cases) {
    SCOPED_TRACE(c.name);
    CSegNode a(Pt(0.0, 0.0));
    CSegNode b(Pt(1000.0, 0.0));
    CSegNode far(Pt(2000.0, 500.0));
    CSeg self = c.atBegin ? CSeg(CGeBorder(b.GetPt(), far.GetPt(), 0.0), &b, &far)
                          : CSeg(CGeBorder(far.GetPt(), b.GetPt(), 0.0), &far, &b);
    // Drawing an arc the other way flips the sign of its bulge, so 0.3 from A to B and -0.3 from B
    // to A are the same curve.
    CSeg other = c.otherFromA ? CSeg(CGeBorder(a.GetPt(), b.GetPt(), 0.3), &a, &b)
                              : CSeg(CGeBorder(b.GetPt(), a.GetPt(), -0.3), &b, &a);
    // Only the far node lists the other segment, which lets the test see the entry being replaced
    // by the joined one.
    a.AddSeg(&other);
    // Middle and length are taken before the join, because the join changes the border chain of
    // this segment.
    const OdGePoint3d arcMiddle = other.GetBeginBorder().GetPointLCent();
    const double length = self.GetBeginBorder().GetLength() + other.GetBeginBorder().GetLength();

    const int code = c.atBegin ? self.JoinAtBegin(&other, 1) : self.JoinAtEnd(&other, 1);
    EXPECT_EQ(code, c.code);
    CGeBorderArray chain;
    self.GetBorder(chain);
    ASSERT_EQ(chain.GetSize(), 2);
    EXPECT_TRUE(ChainIsContinuous(chain));
    EXPECT_EQ(chain[0].GetPointBegin(), self.GetBeginPoint());
    EXPECT_EQ(chain[1].GetPointEnd(), self.GetEndPoint());
    // The length catches a chain that is continuous but holds a wrong border, or an arc flattened
    // to its chord.
    EXPECT_NEAR(ChainLength(chain), length, 1e-6);
    // Whichever way the arc was turned round, it is still the same curve.
    const CGeBorder& arc = chain[c.atBegin ? 0 : 1];
    EXPECT_LT(arc.GetPointLCent().distanceTo(arcMiddle), 1e-6);
    EXPECT_EQ(c.atBegin ? self.GetCnnBegin() : self.GetCnnEnd(), &a);
    EXPECT_EQ(a.LookUp(&self), 0);  // the update replaced the far node's entry
    // The join copies borders, so the other segment keeps its own chain and can still be used.
    EXPECT_EQ(other.GetBorderCount(), 1);

    // Segments that share no node do not join.
    CSeg stranger(CGeBorder(Pt(0.0, 900.0), Pt(500.0, 900.0), 0.0), nullptr, nullptr);
    EXPECT_EQ(self.Join(&stranger), 0);
    EXPECT_EQ(self.GetBorderCount(), 2);
  }
}

TEST(Seg, JoiningBothWaysClosesTheSegmentAtItsOnlyNode) {
  CSegNode a(Pt(0.0, 0.0));
  CSegNode b(Pt(1000.0, 0.0));
  // Both arcs turn counter-clockwise, a to b below the chord and b to a above it, so together they
  // bound a lens with normal +z.
  CSeg below(CGeBorder(a.GetPt(), b.GetPt(), 0.5), &a, &b);
  CSeg above(CGeBorder(b.GetPt(), a.GetPt(), 0.5), &b, &a);
  for (CSegNode* n : {&a, &b}) {
    n->AddSeg(&below);
    n->AddSeg(&above);
  }

  // The result is 1 because above begins at b. The joined segment now starts and ends at a, which
  // still counts two entries.
  EXPECT_EQ(below.JoinAt(&above, &b), 1);
  EXPECT_EQ(below.IsClose(), 1);
  EXPECT_EQ(a.GetSegCount(), 2);
  EXPECT_EQ(a.IsClose(), 1);

  area_test::MemoryBalance memory;
  {
    // CreateArea hands the new loop to the caller. The holder releases it at the end of the block,
    // before the registrations are counted.
    const Owned<CGeArea> lens(below.CreateArea(), CSeg::kMemoryUnit);
    ASSERT_TRUE(lens);
    // Two equal circular segments of about 174725 each, so roughly 349449 in total.
    EXPECT_NEAR(lens->GetArea(), 2.0 * ChordSegmentArea(1000.0, 0.5), 1e-6);
    EXPECT_EQ(lens->GetPlaneVct().z, 1.0);
    CSegArea region;
    region.AddSeg(&below);
    EXPECT_EQ(region.CopyPath(&below), 1);
    EXPECT_NEAR(region.GetArea()->GetArea(), lens->GetArea(), 1e-9);
    EXPECT_EQ(above.CreateArea(), nullptr);  // open
  }
  EXPECT_EQ(memory.Live(), 0);
}

// Triangle P(0,0), Q(0,1000), R(1000,0) walked P -> Q -> R -> P, clockwise, over segments of mixed
// direction.
TEST(SegArea, PositiveLoopFollowsTheWalkAndPlainLoopTheLastSegment) {
  area_test::MemoryBalance memory;
  CSegNode p(Pt(0.0, 0.0));
  CSegNode q(Pt(0.0, 1000.0));
  CSegNode r(Pt(1000.0, 0.0));
  CSeg pq(CGeBorder(p.GetPt(), q.GetPt(), 0.0), &p, &q);
  CSeg rq(CGeBorder(r.GetPt(), q.GetPt(), 0.0), &r, &q);
  CSeg pr(CGeBorder(p.GetPt(), r.GetPt(), 0.0), &p, &r);
  // The path starts along pq and then enters rq at q and pr at r, both against their drawn
  // direction. The entry node is what tells the path which way a segment is walked.
  CSegPath path(&pq);
  path.PushSeg(&rq, &q);
  path.PushSeg(&pr, &r);
  ASSERT_EQ(path.IsClose(), 1);

  {
    CSegArea region;
    // The loop follows the walk, which is clockwise, so its normal is -z. The area stays positive:
    // 1000 * 1000 / 2.
    ASSERT_EQ(region.CopyPathPositive(&path), 1);
    EXPECT_EQ(region.GetArea()->GetPlaneVct().z, -1.0);
    EXPECT_NEAR(region.GetArea()->GetArea(), 500000.0, 1e-6);
    EXPECT_EQ(region.GetArea()->CheckLegal(1e-9), 1);
    // (200,200) has a coordinate sum of 400, inside the slanted side x + y = 1000, and (500,500)
    // lies on that side.
    EXPECT_EQ(region.IsPtIn(Pt(200.0, 200.0)), 1);
    EXPECT_EQ(region.IsPtOn(Pt(500.0, 500.0), 1.0), 1);

    // Rebuilds the loop in the same region, replacing the clockwise one. The direction now comes
    // from the last segment, so the normal flips while the area stays the same.
    ASSERT_EQ(region.CreateArea(), 1);
    EXPECT_EQ(region.GetArea()->GetPlaneVct().z, 1.0);  // along pr: P -> R -> Q -> P
    EXPECT_NEAR(region.GetArea()->GetArea(), 500000.0, 1e-6);
    // Border 1 is P to R, so border 0 is pq turned round, Q to P: the order of segments is kept
    // and only the direction changes.
    const CGeBorder& alongPr = region.GetArea()->GetBorder(1);
    EXPECT_EQ(alongPr.GetPointBegin(), p.GetPt());
    EXPECT_EQ(alongPr.GetPointEnd(), r.GetPt());
  }
  EXPECT_EQ(memory.Live(), 0);

  // An open path builds nothing.
  CSegPath open(&pq);
  CSegArea none;
  // A failed build leaves the region without a loop, and the point test then answers 0 instead of
  // failing.
  EXPECT_EQ(none.CopyPathPositive(&open), 0);
  EXPECT_EQ(none.GetArea(), nullptr);
  EXPECT_EQ(none.IsPtIn(Pt(200.0, 200.0)), 0);
}

TEST(SegArea, CopiesOwnTheirLoop) {
  area_test::MemoryBalance memory;
  CSegNode a(Pt(0.0, 0.0));
  CSegNode b(Pt(1000.0, 0.0));
  CSeg below(CGeBorder(a.GetPt(), b.GetPt(), 0.5), &a, &b);
  CSeg above(CGeBorder(b.GetPt(), a.GetPt(), 0.5), &b, &a);
  CSegPath path(&below);
  path.PushSeg(&above, &b);
  {
    CSegArea region;
    ASSERT_EQ(region.CopyPathPositive(&path), 1);
    CSegArea copy(region);
    CSegArea assigned;
    assigned = region;
    const CSegArea& alias = copy;
    copy = alias;  // self-assignment keeps the loop
    for (const CSegArea* r : {&copy, &assigned}) {
      ASSERT_NE(r->GetArea(), nullptr);
      // Different addresses with equal areas show that the loop was duplicated, not shared. Two
      // regions holding one loop would both release it.
      EXPECT_NE(r->GetArea(), region.GetArea());
      EXPECT_NEAR(r->GetArea()->GetArea(), region.GetArea()->GetArea(), 1e-9);
      EXPECT_EQ(r->GetSegCount(), 2);
    }
    CSegArea empty;
    // Assigning a region without a loop must drop the one held before; otherwise it would stay
    // registered below.
    assigned = empty;
    EXPECT_EQ(assigned.GetArea(), nullptr);
  }
  EXPECT_EQ(memory.Live(), 0);
  // Live sums over all pointers, so one leaked loop and one released twice would cancel out to 0.
  // This check looks at the count of each pointer and exposes that case.
  EXPECT_TRUE(memory.NoneFreedTwice());
}

// A traversal uses one side of a segment: walking begin -> end in the +z pass traces its left side,
// and each change of entry node or of pass swaps the side.
int SideOf(const CSeg& s, int dir, const CSegNode* from) {
  // With dir 1, entering at the begin gives side 0 and entering at the end gives side 1. With dir
  // 0 the two are swapped, so entering at the end with dir 0 is side 0 again.
  return (from == s.GetCnnBegin()) == (dir == 1) ? 0 : 1;
}

TEST(Seg, TracingAdmissionRefusesASideAlreadyUsed) {
  CSegNode a(Pt(0.0, 0.0));
  CSegNode b(Pt(1000.0, 0.0));
  CSeg s(CGeBorder(a.GetPt(), b.GetPt(), 0.0), &a, &b);
  const CSegNode* ends[] = {&a, &b};
  for (int countedDir : {0, 1}) {
    for (const CSegNode* countedFrom : ends) {
      // The count carries over between rounds unless it is reset, and every round starts from a
      // segment with neither side used.
      s.ClearCalTime();
      for (int dir : {0, 1}) {
        for (const CSegNode* from : ends)
          EXPECT_EQ(s.IsCaled(dir, from), 0);
      }
      s.IncreaseCalTime(countedDir, countedFrom);
      EXPECT_EQ(s.GetCalTime(), 1);
      for (int dir : {0, 1}) {
        for (const CSegNode* from : ends) {
          const int same = SideOf(s, dir, from) == SideOf(s, countedDir, countedFrom) ? 1 : 0;
          EXPECT_EQ(s.IsCaled(dir, from), same) << countedDir << (countedFrom == &a) << dir << (from == &a);
        }
      }
      // Changing the pass but not the node takes the opposite side. Both sides are now used, so
      // all four combinations are refused.
      s.IncreaseCalTime(1 - countedDir, countedFrom);
      for (int dir : {0, 1}) {
        for (const CSegNode* from : ends)
          EXPECT_EQ(s.IsCaled(dir, from), 1);
      }
      s.DecreaseCalTime(countedDir, countedFrom);
      EXPECT_EQ(s.GetCalTime(), 1);
      EXPECT_EQ(s.GetCalFlag(), 0);
    }
  }
}

// A ring of `count` nodes on a circle, segment k joining node k and node k + 1, every other one drawn
// backwards.
struct Ring {
  explicit Ring(int count) {
    // All nodes are created before any address is taken. Creating them alongside the segments
    // could reallocate the vector and leave earlier segments with dangling end pointers.
    for (int k = 0; k < count; ++k)
      nodes.emplace_back(OnCircle(5000.0, 2.0 * kPi * k / count));
    for (int k = 0; k < count; ++k) {
      CSegNode* from = &nodes[k];
      // The modulo joins the last segment back to node 0.
      CSegNode* to = &nodes[(k + 1) % count];
      if (k % 2 == 1) std::swap(from, to);
      segs.emplace_back(CGeBorder(from->GetPt(), to->GetPt(), 0.0), from, to);
    }
  }
  std::vector<CSegNode> nodes;
  std::vector<CSeg> segs;
};

TEST(SegPath, WalkBookkeepingMatchesTheWalk) {
  for (int count : {5, 40}) {
    SCOPED_TRACE(count);
    Ring ring(count);
    CSegPath path(&ring.segs[0]);
    for (int k = 1; k < count; ++k)
      path.PushSeg(&ring.segs[k], &ring.nodes[k]);
    ASSERT_EQ(path.IsClose(), 1);
    // Arriving at the begin node with the first segment closes the walk; the same segment at node
    // 1 does not.
    EXPECT_EQ(path.IsClose(&ring.nodes[0], &ring.segs[0]), 1);
    EXPECT_EQ(path.IsClose(&ring.nodes[1], &ring.segs[0]), 0);

    KtDbPLine outline;
    ASSERT_TRUE(path.GetPath(outline));
    EXPECT_EQ(outline.isClosed(), 1);
    // The outline has count equal chords. For 5 nodes each is 10000 * sin(36°) = 5877.85, which
    // makes 29389.26.
    EXPECT_NEAR(outline.getLenth(), count * ring.nodes[0].GetPt().distanceTo(ring.nodes[1].GetPt()), 1e-6);

    // Shrinks the same path in steps, 40, 20, 2 or 5, 2, 2, and repeats the checks, so lookup data
    // left behind by a pop would show up.
    for (int kept : {count, count / 2, 2}) {
      while (path.GetSegCount() > kept)
        ASSERT_TRUE(path.PopLast());
      // The full ring ends at node 0 again, hence the modulo; a shortened one ends at node kept.
      EXPECT_EQ(path.GetCnnEnd(), &ring.nodes[kept % count]);
      for (int s = 0; s < count; ++s) {
        for (int n = 0; n < count; ++n) {
          // A segment counts as searched only together with the node it was entered at, and
          // segment s was entered at node s.
          const int expected = s < kept && n == s ? 1 : 0;
          ASSERT_EQ(path.IsSegSearched(&ring.nodes[n], &ring.segs[s]), expected)
              << kept << " " << s << " " << n;
        }
      }
      // An inner node is found at the index of the segment that leaves it. Node 0 is skipped,
      // being both begin and end of the full ring.
      for (int n = 1; n < kept; ++n)
        EXPECT_EQ(path.FindCnn(&ring.nodes[n]), n);
      if (kept < count) {
        EXPECT_EQ(path.FindCnn(&ring.nodes[kept]), kept - 1);  // reached only after the last segment
        // kept is at most count / 2 here, so kept + 1 is still a valid node index.
        EXPECT_EQ(path.FindCnn(&ring.nodes[kept + 1]), -1);
      }
    }

    CSegPath copy;
    copy.Copy(&path);
    EXPECT_EQ(copy.IsSegSearched(&ring.nodes[1], &ring.segs[1]), 1);
    // The return value tells whether segments remain, not whether one was removed: the pop from 2
    // to 1 gives true, the pop from 1 to 0 gives false.
    EXPECT_TRUE(path.PopLast());
    EXPECT_FALSE(path.PopLast());  // one segment left: the path empties
    EXPECT_EQ(path.GetSegCount(), 0);
    EXPECT_EQ(path.GetCnnBegin(), nullptr);
    EXPECT_EQ(path.GetSegLast(), nullptr);
    EXPECT_EQ(copy.GetSegCount(), 2);
  }
}

TEST(SegPath, CutsBackToARevisitedNode) {
  Ring ring(6);
  CSegPath path(&ring.segs[0]);
  for (int k = 1; k < 5; ++k)
    path.PushSeg(&ring.segs[k], &ring.nodes[k]);
  // Every segment gets one use, counted from its begin. Segment 4 is drawn forwards, so that
  // matches how the path walks it and the cut can take back that same use.
  for (CSeg& s : ring.segs)
    s.IncreaseCalTime(1, s.GetCnnBegin());

  // Cut back over the segment that reached the end: it leaves the path uncounted.
  EXPECT_TRUE(path.PopSegAt(1, &ring.nodes[5]));
  EXPECT_EQ(path.GetSegCount(), 4);
  EXPECT_EQ(path.GetCnnEnd(), &ring.nodes[4]);
  EXPECT_EQ(ring.segs[4].GetCalTime(), 0);
  EXPECT_EQ(ring.segs[4].GetCalFlag(), 0);
  EXPECT_EQ(ring.segs[3].GetCalTime(), 1);
  // Node 5 is no longer reached by any segment on the path, so there is nothing to cut.
  EXPECT_FALSE(path.PopSegAt(1, &ring.nodes[5]));

  // Back to node 2, which segment 2 left: segments 2 and 3 go.
  EXPECT_TRUE(path.PopSegAt(&ring.nodes[2]));
  EXPECT_EQ(path.GetSegCount(), 2);
  EXPECT_EQ(path.GetCnnEnd(), &ring.nodes[2]);
  EXPECT_EQ(path.IsSegSearched(&ring.nodes[2], &ring.segs[2]), 0);
  // The path is now segments 0, 1, 2. Cutting back to node 1 drops segments 1 and 2 and leaves
  // segment 0, which ends there.
  path.PushSeg(&ring.segs[2], &ring.nodes[2]);
  EXPECT_TRUE(path.PopSegAt(&ring.nodes[1]));
  EXPECT_EQ(path.GetSegCount(), 1);
  EXPECT_EQ(path.GetCnnEnd(), &ring.nodes[1]);
  EXPECT_FALSE(path.PopSegAt(&ring.nodes[0]));  // the begin node: the path empties
  EXPECT_EQ(path.GetSegCount(), 0);
}

// Whether `q` lies left of an arc near `p`: a tiny step from p towards q falls inside the circle of a
// counter-clockwise arc, outside that of a clockwise one.
int LeftByStep(const OdGePoint3d& p, const OdGePoint3d& q, double radius, bool counterClockwise) {
  // Needs q different from p, as the difference is divided by its length, and a circle centred at
  // the origin, as hypot measures from there.
  const OdGeVector3d v = (q - p) / q.distanceTo(p);
  const OdGePoint3d step = p + v * 0.01;
  const bool inside = std::hypot(step.x, step.y) < radius;
  return inside == counterClockwise ? 1 : 0;
}

TEST(Seg, PointIsLeftBySideOfTheTangent) {
  const double radius = 1000.0;
  CSegNode start(OnCircle(radius, Deg(20.0)));
  CSegNode end(OnCircle(radius, Deg(160.0)));
  // The sweep from 20° to 160° is 140°, so the bulge is tan(35°), about 0.70. The second segment
  // is the same curve drawn backwards, with the sign flipped.
  const double bulge = std::tan(Deg(140.0) / 4.0);
  CSeg ccw(CGeBorder(start.GetPt(), end.GetPt(), bulge), &start, &end);
  CSeg cw(CGeBorder(end.GetPt(), start.GetPt(), -bulge), &end, &start);

  // A rounded corner: q lies beyond the circle, yet on the left of the curve where the ray leaves it.
  const OdGePoint3d p = OnCircle(radius, Deg(45.0));
  const OdGeVector3d tangent(-std::sin(Deg(45.0)), std::cos(Deg(45.0)), 0.0);
  const OdGeVector3d inward(-std::cos(Deg(45.0)), -std::sin(Deg(45.0)), 0.0);
  // The distance to the centre is sqrt(800² + 2000²), about 2154. A mere inside-the-circle test
  // would put this point on the wrong side; the tangent gives the right one.
  const OdGePoint3d beyond = p + tangent * 2000.0 + inward * 200.0;
  ASSERT_GT(std::hypot(beyond.x, beyond.y), radius);
  EXPECT_EQ(ccw.IsPtLeft(p, beyond), 1);
  EXPECT_EQ(cw.IsPtLeft(p, beyond), 0);
  // Along the tangent there is no side to tell.
  EXPECT_EQ(ccw.IsPtLeft(p, p + tangent * 500.0), 0);

  // The fixed seed repeats the same samples on each run, and the printed angles identify a failing
  // one. The range stays 5° clear of both arc ends.
  std::mt19937 random(4711);
  std::uniform_real_distribution<double> along(Deg(25.0), Deg(155.0));
  std::uniform_real_distribution<double> heading(0.0, 2.0 * kPi);
  std::uniform_real_distribution<double> reach(1.0, 3000.0);
  int checked = 0;
  while (checked < 400) {
    const double at = along(random);
    const double towards = heading(random);
    const OdGePoint3d onArc = OnCircle(radius, at);
    const OdGeVector3d v(std::cos(towards), std::sin(towards), 0.0);
    const OdGeVector3d arcTangent(-std::sin(at), std::cos(at), 0.0);
    // The cross product of two unit vectors is the sine of their angle. Headings within 3° of the
    // tangent are skipped and not counted, because the short step could hardly tell the sides
    // apart there.
    if (std::fabs(v.crossProduct(arcTangent).z) < std::sin(Deg(3.0))) continue;
    const OdGePoint3d q = onArc + v * reach(random);
    ASSERT_EQ(ccw.IsPtLeft(onArc, q), LeftByStep(onArc, q, radius, true)) << at << " " << towards;
    ASSERT_EQ(cw.IsPtLeft(onArc, q), LeftByStep(onArc, q, radius, false)) << at << " " << towards;
    ++checked;
  }
}

TEST(Seg, OuterFlagAndEndCorrection) {
  CSegNode a(Pt(0.0, 0.0));
  CSegNode b(Pt(1000.0, 0.0));
  CSeg s(CGeBorder(Pt(3.0, 1.0), Pt(998.0, -2.0), 0.0), &a, &b);
  // The constructor moves the outer ends of the border onto the nodes, so slightly inexact input
  // still gives a connected graph.
  EXPECT_EQ(s.GetBeginBorder().GetPointBegin(), a.GetPt());
  EXPECT_EQ(s.GetEndBorder().GetPointEnd(), b.GetPt());
  a.SetPt(Pt(1.0, 1.0));
  // Moving a node does not move its segments; this call pulls the border end to the new position.
  s.CorrectSidePt();
  EXPECT_EQ(s.GetBeginBorder().GetPointBegin(), Pt(1.0, 1.0));

  s.SetOut(1);
  EXPECT_EQ(s.IsOut(), 1);
  // The outer flag is the reverse of the midline flag on the borders: setting one clears the
  // other.
  EXPECT_EQ(s.GetBeginBorder().IsMidLine(), 0);
  s.SetOut(0);
  EXPECT_EQ(s.GetBeginBorder().IsMidLine(), 1);

  EXPECT_EQ(s.GetCnnAnother(&a), &b);
  EXPECT_EQ(s.GetCnnAnother(&b), &a);
  // The line now runs from (1,1) to (1000,0) and has y = 0.5 at x = 500. The first point is 0.4
  // off and accepted, the second 4.5 off and refused.
  EXPECT_EQ(s.IsPtOn(Pt(500.0, 0.9)), 1);
  EXPECT_EQ(s.IsPtOn(Pt(500.0, 5.0)), 0);
  // A default segment has no border. The arc query answers 0, but asking for the border itself
  // throws.
  CSeg empty;
  EXPECT_EQ(empty.IsBeginArc(), 0);
  EXPECT_THROW(empty.GetBeginBorder(), CInvalidArgException);
}

TEST(SegNodeBak, RecoverRestoresPointAndOrder) {
  CSegNode hub(Pt(0.0, 0.0));
  CSegNode a(Pt(1000.0, 0.0));
  CSegNode b(Pt(0.0, 1000.0));
  CSeg ha(CGeBorder(hub.GetPt(), a.GetPt(), 0.0), &hub, &a);
  CSeg hb(CGeBorder(hub.GetPt(), b.GetPt(), 0.0), &hub, &b);
  hub.AddSeg(&ha);
  hub.AddSeg(&hb);

  CSegNodeBak backup;
  backup.BackUp(&hub);
  hub.SetPt(Pt(5.0, 5.0));
  // Overwrites the entries one at a time, so hb is listed twice for a moment; the result is the
  // reversed order that the backup has to undo.
  hub.SetSeg(0, &hb);
  hub.SetSeg(1, &ha);
  backup.Recover();
  EXPECT_EQ(hub.GetPt(), Pt(0.0, 0.0));
  EXPECT_EQ(hub.GetSeg(0), &ha);
  EXPECT_EQ(hub.GetSeg(1), &hb);
  EXPECT_EQ(hub.GetSegCount(), 2);
}

// Makes GetPtAtChord callable from a test through the using declaration. The node's own point
// plays no part, so a default one will do.
class ChordProbe : public CSegNode {
 public:
  ChordProbe() : CSegNode(OdGePoint3d()) {}
  using CSegNode::GetPtAtChord;
};

TEST(SegNode, PointAtChordLiesOnTheArc) {
  const ChordProbe probe;
  // Covers both turning directions, and arcs below and above a half circle: bulge 0.4 sweeps about
  // 87°, bulge 1.5 about 225°.
  for (double bulge : {0.4, -0.4, 1.5, -1.5}) {
    const CGeBorder arc(Pt(0.0, 0.0), Pt(1000.0, 0.0), bulge);
    for (int fromBegin : {0, 1}) {
      SCOPED_TRACE(testing::Message() << bulge << " " << fromBegin);
      const OdGePoint3d p = probe.GetPtAtChord(arc, fromBegin, 300.0);
      const OdGePoint3d& end = fromBegin ? arc.GetPointBegin() : arc.GetPointEnd();
      // The 300 is the straight distance from the chosen end, not a length along the arc. The
      // distance alone would accept a point off the curve, so the next check is needed too.
      EXPECT_NEAR(p.distanceTo(end), 300.0, 1e-6);
      EXPECT_LT(arc.GetClosestDist(p, 0), 1e-6);
    }
  }
}

}  // namespace
