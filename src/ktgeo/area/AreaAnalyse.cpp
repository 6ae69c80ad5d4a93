/*
 * Builds a graph of nodes and segments from a border list, reduces it, and keeps the closed
 * regions found in it in five owning sets. A run resets the old results, prunes dangling segments,
 * joins chains and takes out closed segments as single loops; only then are the node lists sorted,
 * faces traced and regions classified. Regions under way belong to local lists until a set takes
 * them, and those that no set took are deleted at the end. The graph is deleted here only when it
 * was built here from borders. Deep copying, lookups and consistency checks make up the rest.
 */
#include <ktgeo/area/AreaAnalyse.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <ktgeo/area/detail/GraphLists.h>
#include <ktgeo/core/archive/CKtDbHandle.h>
#include <ktgeo/core/loop/AreaOpr.h>
#include <ktgeo/core/numeric/detail/PointGrid.h>
#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/platform/base/CTiming.h>
#include <ktgeo/platform/base/Owned.h>

using ktgeo::detail::CompactOut;
using ktgeo::detail::GraphDeleter;

int CAreaAnalyse::m_bTracePt = 0;
CGeBorderArray CAreaAnalyse::m_arrCurve;

namespace {

// 5 degrees over its sine: an arc whose length stays below this many times its chord sweeps less than
// 10 degrees and counts as the line between its ends.
constexpr double kFlatArcAngle = 0.08726646259971647;

bool RatioBelow(double numerator, double denominator, double limit) {
  return denominator > 0.0 && numerator / denominator < limit;
}

// Takes the duplicate segments at `node` out of the node lists and into `removed`; `segs` is left to the
// caller, which compacts it once for many nodes.
void TakeOutSegSame(CSegNode* node, CSegArray& removed, double tol) {
  removed.RemoveAll();
  CSegArray local;
  node->GetSegs(local);
  // The loop walks this copy because `local` loses entries on the way. For the list A, B, C with A
  // and C equal lines, C is looked at first, finds A and goes; then B and A are looked at, and A
  // stays.
  const CSegArray original(local);
  // Each segment is examined once, from the last entry down, against the entries before it that are still
  // there; a victim taken from before it is neither examined nor offered again.
  for (INT_PTR i = original.GetSize() - 1; i >= 0; --i) {
    CSeg* s = original[i];
    CSeg** at = std::find(local.begin(), local.end(), s);
    if (at == local.end()) continue;
    local.RemoveAt(at - local.begin());
    int replace = 0;
    const int j = CAreaAnalyse::FindSegNearEqual(local, s, replace, tol);
    if (j < 0) continue;
    CSeg* victim = s;
    if (replace) {
      victim = local[j];
      local.RemoveAt(j);
    }
    node->RemoveSeg(victim);
    removed.Add(victim);
  }
}

}  // namespace

CAreaAnalyse::CAreaAnalyse() = default;

CAreaAnalyse::CAreaAnalyse(const CAreaAnalyse& other)
    : m_dTol(other.m_dTol),
      m_dPtTol(other.m_dPtTol),
      m_strError(other.m_strError),
      m_pathFail1(other.m_pathFail1),
      m_pathFail2(other.m_pathFail2),
      m_arrStatus(other.m_arrStatus) {
  // A constructor that throws gets no destructor call, so the regions copied so far have to be
  // deleted here.
  try {
    CopyFrom(other);
  } catch (...) {
    Reset();
    throw;
  }
}

CAreaAnalyse& CAreaAnalyse::operator=(const CAreaAnalyse& other) {
  if (this == &other) return *this;
  // The copying happens on the side first: if it throws, this object still has its old results.
  CAreaAnalyse copy(other);
  Reset();
  m_dTol = copy.m_dTol;
  m_dPtTol = copy.m_dPtTol;
  m_strError = copy.m_strError;
  m_pathFail1 = copy.m_pathFail1;
  m_pathFail2 = copy.m_pathFail2;
  m_arrStatus = std::move(copy.m_arrStatus);
  m_mapSegArea1 = std::move(copy.m_mapSegArea1);
  m_mapSegArea2 = std::move(copy.m_mapSegArea2);
  // From here the regions change owner by moving the sets. The destructor of `copy` deletes
  // whatever its own sets still hold, so each set must be left empty by its move.
  m_arrLonely = std::move(copy.m_arrLonely);
  m_arrSmallest = std::move(copy.m_arrSmallest);
  m_arrMiddle = std::move(copy.m_arrMiddle);
  m_arrLargest = std::move(copy.m_arrLargest);
  m_arrTwin = std::move(copy.m_arrTwin);
  m_arrSingleLoop = std::move(copy.m_arrSingleLoop);
  m_tracedOrder = std::move(copy.m_tracedOrder);
  // The copy gave up its regions; what its maps may still hold does not own anything.
  copy.m_mapSegArea1.RemoveAll();
  copy.m_mapSegArea2.RemoveAll();
  return *this;
}

CAreaAnalyse::~CAreaAnalyse() {
  Reset();
}

// Works in two passes: first every region of the five owning sets is copied and its old and new
// address noted, then the lists and maps that merely refer to regions are rebuilt through that
// table. An entry whose region stands in no owning set is dropped instead of pointing into
// `other`.
void CAreaAnalyse::CopyFrom(const CAreaAnalyse& other) {
  std::unordered_map<const CSegArea*, CSegArea*> copies;
  auto copyOwned = [&](const CSegAreaArray& from, CSegAreaArray& to) {
    for (const CSegArea* region : from) {
      if (!region) continue;
      Owned<CSegArea> copy = MakeOwned<CSegArea>(kMemoryUnit, *region);
      // Added before it is released: should Add throw, `copy` still deletes the region, and
      // afterwards the set owns it and Reset finds it.
      to.Add(copy.get());
      copies.emplace(region, copy.release());
    }
  };
  copyOwned(other.m_arrLonely, m_arrLonely);
  copyOwned(other.m_arrSmallest, m_arrSmallest);
  copyOwned(other.m_arrMiddle, m_arrMiddle);
  copyOwned(other.m_arrLargest, m_arrLargest);
  copyOwned(other.m_arrTwin, m_arrTwin);

  auto copyOf = [&](const void* region) -> CSegArea* {
    const auto found = copies.find(static_cast<const CSegArea*>(region));
    return found == copies.end() ? nullptr : found->second;
  };
  for (const CSegArea* region : other.m_arrSingleLoop) {
    if (CSegArea* copy = copyOf(region)) m_arrSingleLoop.Add(copy);
  }
  for (const auto& [segment, region] : other.m_mapSegArea1) {
    if (CSegArea* copy = copyOf(region)) m_mapSegArea1.SetAt(segment, copy);
  }
  for (const auto& [segment, region] : other.m_mapSegArea2) {
    if (CSegArea* copy = copyOf(region)) m_mapSegArea2.SetAt(segment, copy);
  }
  for (const auto& [region, order] : other.m_tracedOrder) {
    if (CSegArea* copy = copyOf(region)) m_tracedOrder.emplace(copy, order);
  }
}

// Relies on each region standing in only one of the five sets, since a region in two would be
// deleted twice. The tolerances stay as they are.
void CAreaAnalyse::Reset() {
  ReleaseArea(m_arrLargest);
  ReleaseArea(m_arrSmallest);
  ReleaseArea(m_arrMiddle);
  ReleaseArea(m_arrLonely);
  ReleaseArea(m_arrTwin);
  // Every single loop stands in one of the sets just released.
  m_arrSingleLoop.RemoveAll();
  m_mapSegArea1.RemoveAll();
  m_mapSegArea2.RemoveAll();
  m_arrStatus.RemoveAll();
  m_pathFail1.Reset();
  m_pathFail2.Reset();
  m_tracedOrder.clear();
}

void CAreaAnalyse::ReleaseArea(CSegAreaArray& regions) {
  for (CSegArea* region : regions) {
    if (region) DeleteRegistered(region, kMemoryUnit);
  }
  regions.RemoveAll();
}

void CAreaAnalyse::LogStatus(int code, const OdGePoint3d& pt) {
  Status status;
  status.nCode = code;
  status.pt = pt;
  m_arrStatus.Add(status);
}

int CAreaAnalyse::Anayse(const CGeBorderArray& borders, int mid) {
  CTiming timing("CAreaAnalyse::Anayse", true, "Anayse", false);
  Reset();
  CSegNodeArray nodes;
  CSegArray segs;
  if (!InitCnnAndSeg(borders, nodes, segs)) return 0;
  // The reduction takes entries out of the working lists; the graph is deleted from the full copies.
  const GraphDeleter graph(nodes, segs, kMemoryUnit);
  return Anayse(nodes, segs, mid);
}

int CAreaAnalyse::Anayse(CSegNodeArray& nodes, CSegArray& segs, int mid) {
  CTiming timing("CAreaAnalyse::Anayse", true, "Anayse222", false);
  Reset();
  // These two lists own their regions only until JudgeAreaType puts them into the result sets;
  // ReleaseUnclassified settles the rest on both ways out.
  CSegAreaArray singles;
  CSegAreaArray traced;
  try {
    Reduce(nodes, segs, singles);
    m_arrSingleLoop.Append(singles);
    // After the reduction no closed segment is left, and one open segment alone cannot bound a
    // face.
    if (segs.GetSize() > 1) {
      SortCnn(nodes);
      Search(segs, nodes, traced);
    }
    CSegSet remaining;
    for (CSeg* s : segs)
      remaining.Insert(s);
    JudgeAreaType(remaining, singles);
    if (mid) JudgeBorderMid();
    ReleaseUnclassified(singles, traced);
  } catch (...) {
    // This must come before Reset. It reads the sets to see which regions are owned; with the sets
    // already emptied it would delete again the regions that Reset had just deleted.
    ReleaseUnclassified(singles, traced);
    Reset();
    throw;
  }
  return singles.GetSize() + traced.GetSize() > 0 ? 1 : 0;
}

void CAreaAnalyse::ReleaseUnclassified(const CSegAreaArray& singles, const CSegAreaArray& traced) {
  std::unordered_set<const CSegArea*> owned;
  for (const CSegAreaArray* set : {&m_arrLargest, &m_arrSmallest, &m_arrMiddle, &m_arrLonely, &m_arrTwin}) {
    owned.insert(set->begin(), set->end());
  }
  // A region that the classification never reached (its segments were not in the list handed in) has no
  // owner yet.
  for (const CSegAreaArray* list : {&singles, &traced}) {
    for (CSegArea* region : *list) {
      // The insert answers true only for a region not seen before, so one that stands in both
      // lists is deleted once.
      if (region && owned.insert(region).second) DeleteRegistered(region, kMemoryUnit);
    }
  }
}

int CAreaAnalyse::Reduce(CSegNodeArray& nodes, CSegArray& segs, CSegAreaArray& singles) {
  int tookAny = 0;
  // Taking out a loop can leave its node with one or two segments, which the next round can prune
  // or join, and the join may close another loop. Each further round follows the removal of at
  // least one segment, so the loop ends, and on return `segs` holds no closed segment.
  for (;;) {
    DealCnnWithOneSeg(nodes, segs);
    DealCnnWithTwoSeg(nodes, segs);
    if (!GetCloseSeg(segs, singles)) break;
    tookAny = 1;
  }
  return tookAny;
}

int CAreaAnalyse::InitCnnAndSeg(const CGeBorderArray& borders, CSegNodeArray& nodes, CSegArray& segs) {
  CTiming timing("CAreaAnalyse::InitCnnAndSeg", true, "InitCnnAndSeg", false);
  if (borders.GetSize() < 2) return 0;
  // Segments already in the list belong to the caller and survive a failure. The nodes need no
  // such mark, since SetUpGraph starts by emptying their list.
  const INT_PTR segsBefore = segs.GetSize();
  try {
    SetUpGraph(borders, nodes, segs);
  } catch (...) {
    for (INT_PTR i = segsBefore; i < segs.GetSize(); ++i)
      DeleteRegistered(segs[i], kMemoryUnit);
    segs.SetSize(segsBefore);
    for (CSegNode* node : nodes) {
      if (node) DeleteRegistered(node, kMemoryUnit);
    }
    nodes.RemoveAll();
    throw;
  }
  return 1;
}

void CAreaAnalyse::SetUpGraph(const CGeBorderArray& borders, CSegNodeArray& nodes, CSegArray& segs) {
  nodes.RemoveAll();
  // Two slots per border cover the worst case, in which no ends meet. A square of four borders
  // gets 8 slots, fills 4 and is cut to 4 below.
  nodes.SetSize(2 * borders.GetSize());
  int count = 0;

  // The first node that holds a point, found through a grid instead of a scan over all nodes made so far.
  // A node answers for its current point and every point merged into it; each position it takes is put
  // into the grid, so the grid never misses a node that the scan would find.
  const double reach = std::fabs(m_dTol);
  ktgeo::detail::PointGrid2d grid(reach);
  auto nodeFor = [&](const OdGePoint3d& pt) -> CSegNode* {
    const int found = grid.FindFirstPoint(pt, [&](int i) { return nodes[i]->IsEqual(pt, m_dTol) != 0; });
    if (found >= 0) {
      CSegNode* node = nodes[found];
      const OdGePoint3d before = node->GetPt();
      node->AppendSamePt(pt);
      const OdGePoint3d& after = node->GetPt();
      if (after.x != before.x || after.y != before.y) grid.InsertPoint(found, after);
      if (pt.x != before.x || pt.y != before.y) grid.InsertPoint(found, pt);
      return node;
    }
    Owned<CSegNode> node = MakeOwned<CSegNode>(kMemoryUnit, pt);
    nodes[count] = node.release();
    grid.InsertPoint(count, pt);
    return nodes[count++];
  };

  for (const CGeBorder& border : borders) {
    CSegNode* begin = nodeFor(border.GetPointBegin());
    CSegNode* end = nodeFor(border.GetPointEnd());
    // Both ends fell into one node, and a border like this makes no segment. Its node stays
    // listed; if nothing else ends there, DealCnnWithOneSeg takes it out.
    if (begin == end) continue;
    Owned<CSeg> seg = MakeOwned<CSeg>(kMemoryUnit, border, begin, end);
    segs.Add(seg.get());
    CSeg* added = seg.release();
    begin->AddSeg(added);
    end->AddSeg(added);
  }
  nodes.SetSize(count);

  std::unordered_set<const CSeg*> duplicates;
  CSegArray removedHere;
  CSegArray removed;
  for (CSegNode* node : nodes) {
    TakeOutSegSame(node, removedHere, m_dTol);
    removed.Append(removedHere);
    duplicates.insert(removedHere.begin(), removedHere.end());
  }
  // The duplicates leave `segs` in one go before they are deleted. Until this step `segs` still
  // lists them, so a throw while they are being collected lets InitCnnAndSeg delete them with the
  // rest.
  CompactOut(segs, duplicates);
  for (CSeg* s : removed)
    DeleteRegistered(s, kMemoryUnit);

  // Comes last because a node's point can still move while later borders merge into it.
  for (CSeg* s : segs)
    s->CorrectSidePt();
}

CSegNode* CAreaAnalyse::InsertCnn(CSegNodeArray& nodes, int& count, const OdGePoint3d& pt) {
  for (int i = 0; i < count; ++i) {
    CSegNode* node = nodes[i];
    if (node && node->IsEqual(pt, m_dTol)) {
      node->AppendSamePt(pt);
      return node;
    }
  }
  Owned<CSegNode> node = MakeOwned<CSegNode>(kMemoryUnit, pt);
  nodes.SetAt(count, node.get());
  ++count;
  return node.release();
}

int CAreaAnalyse::FindSegNearEqual(const CSegArray& list, const CSeg* s, int& replace, double tol) {
  // About 1.00127: an arc of 10 degrees is that many times as long as its chord. Over a chord of
  // 1000 an arc of 1001 counts as flat and one of 1002 does not.
  const double limit = kFlatArcAngle / std::sin(kFlatArcAngle);
  replace = 0;
  if (!s) return -1;
  const CGeBorder mine = s->GetBeginBorder();
  const bool mineIsArc = mine.IsArc() != 0;
  for (INT_PTR i = list.GetSize() - 1; i >= 0; --i) {
    const CSeg* other = list[i];
    if (!other || other == s || !other->IsJoinClose(s)) continue;
    const CGeBorder theirs = other->GetBeginBorder();
    const bool theirsIsArc = theirs.IsArc() != 0;
    if (!theirsIsArc && !mineIsArc) return static_cast<int>(i);
    if (!theirsIsArc) {
      if (RatioBelow(mine.GetLength(), theirs.GetLength(), limit)) return static_cast<int>(i);
    } else if (!mineIsArc) {
      if (RatioBelow(theirs.GetLength(), mine.GetLength(), limit)) {
        replace = 1;
        return static_cast<int>(i);
      }
    } else if (theirs.IsEqual(mine, tol)) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

void CAreaAnalyse::RemoveSegSame(CSegNode* node, CSegArray& segs, CSegArray& removed, double tol) {
  removed.RemoveAll();
  if (!node) return;
  TakeOutSegSame(node, removed, tol);
  const std::unordered_set<const CSeg*> gone(removed.begin(), removed.end());
  CompactOut(segs, gone);
}

int CAreaAnalyse::DealCnnWithOneSeg(CSegNodeArray& nodes, CSegArray& segs) {
  // Pruning a node only lowers the counts of its neighbours, so the nodes that repeated passes would take
  // out are exactly those that a work list of nodes with at most one segment takes out, in any order.
  std::unordered_set<const CSegNode*> listed(nodes.begin(), nodes.end());
  std::vector<CSegNode*> work;
  for (CSegNode* node : nodes) {
    if (node && node->GetSegCount() <= 1) work.push_back(node);
  }
  std::unordered_set<const CSegNode*> pruned;
  std::unordered_set<const CSeg*> cut;
  while (!work.empty()) {
    CSegNode* node = work.back();
    work.pop_back();
    // A node can be queued more than once; the insert lets only the first visit count.
    if (node->GetSegCount() > 1 || !pruned.insert(node).second) continue;
    CSeg* s = node->GetSeg(0);
    if (!s) continue;
    // Both ends are read before RemoveCnn detaches the segment from them. In a tail A-B-C with C
    // on a closed ring, cutting A-B leaves B with one segment, so B is queued and B-C is cut; C
    // keeps its two ring segments and stops the pruning.
    CSegNode* ends[2] = {s->GetCnnBegin(), s->GetCnnEnd()};
    s->RemoveCnn();
    cut.insert(s);
    for (CSegNode* end : ends) {
      if (end && listed.count(end) && !pruned.count(end) && end->GetSegCount() <= 1) work.push_back(end);
    }
  }
  if (!pruned.empty()) CompactOut(nodes, pruned);
  if (!cut.empty()) CompactOut(segs, cut);
  return 1;
}

int CAreaAnalyse::DealCnnWithTwoSeg(CSegNodeArray& nodes, CSegArray& segs) {
  std::unordered_set<const CSegNode*> joinedNodes;
  std::unordered_set<const CSeg*> absorbed;
  // For four segments around a square, each of the first three nodes joins its two, and the last
  // node is left with a single segment that begins and ends there. That node is skipped, and
  // GetCloseSeg turns the segment into a single loop.
  for (CSegNode* node : nodes) {
    if (!node || node->IsClose() || node->GetSegCount() != 2) continue;
    CSeg* kept = node->GetSeg(0);
    CSeg* taken = node->GetSeg(1);
    if (!kept || !taken || kept == taken) continue;
    // In a consistent graph the node is an end of both and the join succeeds; when it fails the absorbed
    // segment would still be listed at its far node, so nothing is taken out.
    if (!kept->JoinAt(taken, node)) continue;
    joinedNodes.insert(node);
    absorbed.insert(taken);
  }
  if (joinedNodes.empty()) return 0;
  CompactOut(nodes, joinedNodes);
  CompactOut(segs, absorbed);
  return 1;
}

int CAreaAnalyse::GetCloseSeg(CSegArray& segs, CSegAreaArray& out) {
  std::unordered_set<const CSeg*> closed;
  for (CSeg* s : segs) {
    if (!s || !s->IsClose()) continue;
    Owned<CSegArea> region = MakeOwned<CSegArea>(kMemoryUnit);
    region->AddSeg(s);
    // The loop follows the segment's own chain.
    region->CopyPath(s);
    out.Add(region.get());
    (void)region.release();
    // Detached from its node, so that the node's count falls and the next round of Reduce can act
    // on it.
    s->RemoveCnn();
    closed.insert(s);
  }
  if (closed.empty()) return 0;
  CompactOut(segs, closed);
  return 1;
}

int CAreaAnalyse::RemoveSeg(CSegArray& segs, CSeg* s) {
  const INT_PTR before = segs.GetSize();
  CSeg** kept = std::remove(segs.begin(), segs.end(), s);
  segs.SetSize(kept - segs.begin());
  return segs.GetSize() < before ? 1 : 0;
}

int CAreaAnalyse::RemoveCnn(CSegNodeArray& nodes, CSegNode* n) {
  const INT_PTR before = nodes.GetSize();
  CSegNode** kept = std::remove(nodes.begin(), nodes.end(), n);
  nodes.SetSize(kept - nodes.begin());
  return nodes.GetSize() < before ? 1 : 0;
}

int CAreaAnalyse::FindSeg(const CSegArray& segs, CSeg* s) const {
  const auto found = std::find(segs.begin(), segs.end(), s);
  return found == segs.end() ? -1 : static_cast<int>(found - segs.begin());
}

int CAreaAnalyse::FindCnn(const CSegNodeArray& nodes, CSegNode* n) const {
  const auto found = std::find(nodes.begin(), nodes.end(), n);
  return found == nodes.end() ? -1 : static_cast<int>(found - nodes.begin());
}

CSegNode* CAreaAnalyse::FindCnn(const CSegNodeArray& nodes, OdGePoint3d pt) const {
  CTiming timing("CAreaAnalyse::FindCnn", true, "FindCnn", false);
  for (CSegNode* node : nodes) {
    if (node && node->Compare(pt, m_dTol) == 0) return node;
  }
  return nullptr;
}

CSegNode* CAreaAnalyse::FindCnn(const std::list<CSegNode*>& nodes, OdGePoint3d pt) const {
  for (CSegNode* node : nodes) {
    if (node && node->IsEqual(pt, m_dTol)) return node;
  }
  return nullptr;
}

// Entries must not be null, and `hi` must be below the count. With x values 0, 10, 20, 30, a
// search for 15 over 0 to 3 looks at 10, then 20, and returns 1 from the empty range; a search for
// 35 ends at 30 and returns 4. Without an exact hit the result may be -1 or the count, so it has
// to be checked before it serves as an index.
int CAreaAnalyse::Bisearch(const CSegNodeArray& nodes, OdGePoint3d pt, int lo, int hi) const {
  const int count = static_cast<int>(nodes.GetSize());
  if (count == 0 || hi < 0) return -1;
  if (lo >= count) return count;
  // The range ran empty after the node at lo lay beyond the point: its predecessor is the answer, as when
  // a one-node range finds a greater x.
  if (lo > hi) return hi;
  const int mid = (lo + hi) / 2;
  const double x = nodes[mid]->GetPt().x;
  if (x == pt.x) return mid;
  if (lo < hi) return x > pt.x ? Bisearch(nodes, pt, lo, mid - 1) : Bisearch(nodes, pt, mid + 1, hi);
  return x > pt.x ? mid - 1 : mid + 1;
}

int CAreaAnalyse::SeqSearch(CSegNodeArray& nodes, int lo, int hi, OdGePoint3d pt) {
  // An empty range has nowhere to halve to.
  if (lo >= hi) return lo;
  // A two-entry range must be settled here: `mid` would equal `lo`, and the upper half would be
  // the same range again, without end.
  if (hi == lo + 1) return nodes[hi]->Compare(pt, m_dTol) <= 0 ? hi : lo;
  const int mid = (lo + hi) / 2;
  const int order = nodes[mid]->Compare(pt, m_dTol);
  if (order == 0) return mid;
  // Negative means that the node comes before the point. `mid` stays in the upper half, as it may
  // be the last node not after the point.
  return order < 0 ? SeqSearch(nodes, mid, hi, pt) : SeqSearch(nodes, lo, mid, pt);
}

void CAreaAnalyse::GetNodeLink(const CSegNodeArray&, CSegNodeArray& out) const {
  std::unordered_set<const CSegNode*> reached(out.begin(), out.end());
  CSegArray list;
  // `out` is list and queue in one: its size is read anew on each turn, so nodes added by the body
  // get their turn too, until no new ones come.
  for (INT_PTR i = 0; i < out.GetSize(); ++i) {
    CSegNode* node = out[i];
    if (!node) continue;
    node->GetSegs(list);
    for (CSeg* s : list) {
      if (!s) continue;
      for (CSegNode* end : {s->GetCnnBegin(), s->GetCnnEnd()}) {
        if (end && end != node && reached.insert(end).second) out.Add(end);
      }
    }
  }
}

void CAreaAnalyse::GetNodeLink(const CSeg* s, const CSegNodeArray& nodes, CSegNodeArray& out) const {
  if (s) {
    for (CSegNode* end : {s->GetCnnBegin(), s->GetCnnEnd()}) {
      if (end && std::find(out.begin(), out.end(), end) == out.end()) out.Add(end);
    }
  }
  GetNodeLink(nodes, out);
}

int CAreaAnalyse::CheckLegal(const CSegArray& segs, CString& msg) const {
  for (const CSeg* s : segs) {
    if (!s) continue;
    CString text;
    if (!s->CheckLegal(text)) {
      msg += text;
      msg += L"\r\n";
      return 0;
    }
  }
  return 1;
}

int CAreaAnalyse::CheckLegal(const CSegNodeArray& nodes, CString& msg) const {
  for (const CSegNode* node : nodes) {
    if (!node) continue;
    CString text;
    if (!node->CheckLegal(text)) {
      msg += text;
      msg += L"\r\n";
      return 0;
    }
  }
  return 1;
}

int CAreaAnalyse::CheckLegal(const CSegArray& segs, const CSegNodeArray& nodes, CString& msg) const {
  int legal = 1;
  // Both checks run even when the first fails, so that `msg` reports on nodes and segments alike.
  if (!CheckLegal(nodes, msg)) legal = 0;
  if (!CheckLegal(segs, msg)) legal = 0;
  const std::unordered_set<const CSeg*> segSet(segs.begin(), segs.end());
  const std::unordered_set<const CSegNode*> nodeSet(nodes.begin(), nodes.end());
  CString line;
  CSegArray list;
  for (INT_PTR i = 0; i < nodes.GetSize(); ++i) {
    const CSegNode* node = nodes[i];
    // This line, saying that node number i is being checked, is written for every node, whether it
    // passes or not. A filled `msg` is therefore no sign of failure; only the return value tells.
    line.Format(L"<检测第%d个cnn<%p>>\r\n", static_cast<int>(i), static_cast<const void*>(node));
    msg += line;
    if (!node) continue;
    node->GetSegs(list);
    for (const CSeg* s : list) {
      if (segSet.count(s)) continue;
      line.Format(L"-----<seg<%p>不存在>\r\n", static_cast<const void*>(s));
      msg += line;
      legal = 0;
    }
  }
  for (INT_PTR i = 0; i < segs.GetSize(); ++i) {
    const CSeg* s = segs[i];
    line.Format(L"<检测第%d个seg<%p>>\r\n", static_cast<int>(i), static_cast<const void*>(s));
    msg += line;
    if (!s) continue;
    // The opposite direction of the test above: both ends of a segment must stand in the node
    // list. The texts say that its start or end node does not exist.
    if (!nodeSet.count(s->GetCnnBegin())) {
      line.Format(L"-----<起点cnn<%p>不存在>\r\n", static_cast<const void*>(s->GetCnnBegin()));
      msg += line;
      legal = 0;
    }
    if (!nodeSet.count(s->GetCnnEnd())) {
      line.Format(L"-----<终点cnn<%p>不存在>\r\n", static_cast<const void*>(s->GetCnnEnd()));
      msg += line;
      legal = 0;
    }
  }
  return legal;
}

void CAreaAnalyse::CreatePoly(const CGeBorderArray& borders, CKtDbHandle&) const {
  KtDbPLine polyline;
  AreaOpr::GetPolyFromBorder(borders, polyline);
}

void CAreaAnalyse::CreatePoly(const CSegArea* region, CKtDbHandle&) const {
  KtDbPLine polyline;
  // A null region, or one without a loop, leaves the polyline empty.
  if (region && region->GetArea()) region->GetArea()->GetPoly(polyline);
}

void CAreaAnalyse::CreatePoly(const CSegPath* path, CKtDbHandle&) const {
  KtDbPLine polyline;
  if (path) path->GetPath(polyline);
}
