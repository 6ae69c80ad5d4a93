#include <ktgeo/area/AreaAnalyse.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>
#include <vector>

#include <ktgeo/core/numeric/detail/BoxIndex.h>

using ktgeo::detail::Box2d;
using ktgeo::detail::BoxIndex;

namespace {

using RegionSet = std::unordered_set<const CSegArea*>;

RegionSet SetOf(const CSegAreaArray& regions) {
  return RegionSet(regions.begin(), regions.end());
}

CSegAreaArray Joined(std::initializer_list<const CSegAreaArray*> lists) {
  CSegAreaArray all;
  for (const CSegAreaArray* list : lists)
    all.Append(*list);
  return all;
}

Box2d EmptyBox() {
  Box2d box;
  box.min = {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
  box.max = {-std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
  return box;
}

void Include(Box2d& box, const OdGePoint3d& p) {
  box.min[0] = std::min(box.min[0], p.x);
  box.min[1] = std::min(box.min[1], p.y);
  box.max[0] = std::max(box.max[0], p.x);
  box.max[1] = std::max(box.max[1], p.y);
}

// Where a region can cover another, and where it can be covered.
//
// `a->IsCover(b)` needs the middle of the first edge of one of b's segments strictly inside a's loop.
// That point lies in b's probe box (the box of those middles) and in a's loop box, widened by the
// tolerance for safety, so two regions whose boxes do not meet are never tested: the index finds the
// pairs that a plain loop over all pairs would have to test.
struct CoverBoxes {
  Box2d loop;
  Box2d probe;
};

CoverBoxes BoxesOf(const CSegArea* region, double margin) {
  CoverBoxes boxes{EmptyBox(), EmptyBox()};
  if (!region) return boxes;
  if (const CGeArea* loop = region->GetArea()) {
    const OdGeExtents3d extents = loop->getGeomExtents();
    if (extents.minPoint().x <= extents.maxPoint().x) {
      Include(boxes.loop, extents.minPoint());
      Include(boxes.loop, extents.maxPoint());
      boxes.loop = boxes.loop.Grown(margin);
    }
  }
  CSegArray segs;
  region->GetSeg(segs);
  for (const CSeg* s : segs) {
    if (s) Include(boxes.probe, s->GetBeginBorder().GetPointLCent());
  }
  return boxes;
}

double MarginOf(double tol) {
  return std::isfinite(tol) ? std::fabs(tol) : 0.0;
}

std::vector<CoverBoxes> BoxesOf(const CSegArea* const* begin, const CSegArea* const* end, double margin) {
  std::vector<CoverBoxes> boxes;
  for (auto it = begin; it != end; ++it)
    boxes.push_back(BoxesOf(*it, margin));
  return boxes;
}

BoxIndex<2> IndexOf(const std::vector<CoverBoxes>& boxes, Box2d CoverBoxes::*which) {
  std::vector<Box2d> list;
  list.reserve(boxes.size());
  for (const CoverBoxes& b : boxes)
    list.push_back(b.*which);
  return BoxIndex<2>(std::move(list));
}

}  // namespace

void CAreaAnalyse::JudgeAreaType(CSegSet& segs, const CSegAreaArray& single) {
  CSegAreaArray parents;
  CSegAreaArray inner;
  CSegAreaGroup group;
  while (!segs.IsEmpty()) {
    group.clear();
    JudgeAreaSib(segs.Front(), segs, group);
    if (CSegArea* parent = JudgeAreaParent(group)) {
      parents.Add(parent);
      group.erase(std::find(group.begin(), group.end(), parent));
    } else if (group.size() == 2) {
      parents.Add(group[0]);
      m_arrTwin.Add(group[1]);
      group.clear();
    }
    for (CSegArea* region : group)
      inner.Add(region);
  }
  segs.Clear();

  CSegAreaArray covered;
  JudgeLargest(Joined({&parents, &single}), m_arrLargest, covered);
  JudgeSmallest(Joined({&inner, &single}), covered, m_arrSmallest);
  JudgeAreaLonelyAndMiddle(Joined({&parents, &inner, &single}));
}

void CAreaAnalyse::JudgeAreaSib(CSeg* seed, CSegSet& segs, CSegAreaGroup& group) {
  std::unordered_set<const CSegArea*> members(group.begin(), group.end());
  std::vector<CSeg*> work{seed};
  CSegArray regionSegs;
  for (std::size_t next = 0; next < work.size() && !segs.IsEmpty(); ++next) {
    CSeg* s = work[next];
    if (!segs.Erase(s)) continue;
    CSegArea* first = nullptr;
    CSegArea* second = nullptr;
    LookUpArea(s, first, second);
    for (CSegArea* region : {first, second}) {
      if (!region || !members.insert(region).second) continue;
      group.push_back(region);
      region->GetSeg(regionSegs);
      work.insert(work.end(), regionSegs.begin(), regionSegs.end());
    }
  }
  // The group is read in the order in which its regions were traced, not in the order they were reached.
  auto orderOf = [&](const CSegArea* region) {
    const auto found = m_tracedOrder.find(region);
    return found == m_tracedOrder.end() ? std::numeric_limits<int>::max() : found->second;
  };
  std::stable_sort(group.begin(), group.end(),
                   [&](const CSegArea* a, const CSegArea* b) { return orderOf(a) < orderOf(b); });
}

CSegArea* CAreaAnalyse::JudgeAreaParent(const CSegAreaGroup& group) {
  if (group.size() < 3) return nullptr;
  CSegArea* candidate = nullptr;
  int seen = 0;
  for (CSegArea* region : group) {
    if (region->IsErrorArea(m_dTol)) continue;
    ++seen;
    if (seen == 1) {
      candidate = region;
    } else if (seen == 2) {
      if (candidate->IsCover(region, m_dTol)) return candidate;
      if (region->IsCover(candidate, m_dTol)) return region;
    } else if (region->IsCover(candidate, m_dTol)) {
      return region;
    }
  }
  // The first face may share all its segments with the outline, which then covers nothing of it; the
  // outline is still the region that covers another one.
  return FindCoveringInGroup(group);
}

CSegArea* CAreaAnalyse::FindCoveringInGroup(const CSegAreaGroup& group) {
  const double margin = MarginOf(m_dTol);
  const std::vector<CoverBoxes> boxes = BoxesOf(group.data(), group.data() + group.size(), margin);
  const BoxIndex<2> probes = IndexOf(boxes, &CoverBoxes::probe);
  std::vector<int> hits;
  for (std::size_t i = 0; i < group.size(); ++i) {
    CSegArea* region = group[i];
    if (region->IsErrorArea(m_dTol)) continue;
    hits.clear();
    probes.Query(boxes[i].loop, hits);
    for (int j : hits) {
      if (static_cast<std::size_t>(j) != i && region->IsCover(group[j], m_dTol)) return region;
    }
  }
  return nullptr;
}

void CAreaAnalyse::JudgeLargest(const CSegAreaArray& list, CSegAreaArray& largest, CSegAreaArray& covered) {
  const double margin = MarginOf(m_dTol);
  const std::vector<CoverBoxes> boxes = BoxesOf(list.begin(), list.end(), margin);
  const BoxIndex<2> loops = IndexOf(boxes, &CoverBoxes::loop);
  std::vector<int> hits;
  for (INT_PTR i = 0; i < list.GetSize(); ++i) {
    CSegArea* region = list[i];
    hits.clear();
    loops.Query(boxes[i].probe, hits);
    const bool isCovered = std::any_of(hits.begin(), hits.end(),
                                       [&](int j) { return j != i && list[j]->IsCover(region, m_dTol); });
    (isCovered ? covered : largest).Add(region);
  }
}

void CAreaAnalyse::JudgeSmallest(const CSegAreaArray& list, const CSegAreaArray& covered,
                                 CSegAreaArray& smallest) {
  const double margin = MarginOf(m_dTol);
  const std::vector<CoverBoxes> listBoxes = BoxesOf(list.begin(), list.end(), margin);
  const std::vector<CoverBoxes> coveredBoxes = BoxesOf(covered.begin(), covered.end(), margin);
  const BoxIndex<2> probes = IndexOf(coveredBoxes, &CoverBoxes::probe);
  std::vector<int> hits;
  for (INT_PTR i = 0; i < list.GetSize(); ++i) {
    CSegArea* region = list[i];
    hits.clear();
    probes.Query(listBoxes[i].loop, hits);
    const bool holdsOne = std::any_of(hits.begin(), hits.end(), [&](int j) {
      return covered[j] != region && region->IsCover(covered[j], m_dTol);
    });
    if (!holdsOne) smallest.Add(region);
  }
}

void CAreaAnalyse::JudgeAreaLonelyAndMiddle(const CSegAreaArray& all) {
  const RegionSet smallest = SetOf(m_arrSmallest);
  RegionSet lonely;
  for (CSegArea* region : m_arrLargest) {
    if (smallest.count(region) && lonely.insert(region).second) m_arrLonely.Add(region);
  }
  if (!lonely.empty()) {
    auto isLonely = [&](CSegArea* region) { return lonely.count(region) != 0; };
    m_arrLargest.SetSize(std::remove_if(m_arrLargest.begin(), m_arrLargest.end(), isLonely) -
                         m_arrLargest.begin());
    m_arrSmallest.SetSize(std::remove_if(m_arrSmallest.begin(), m_arrSmallest.end(), isLonely) -
                          m_arrSmallest.begin());
  }

  RegionSet placed = SetOf(m_arrSmallest);
  placed.insert(m_arrLargest.begin(), m_arrLargest.end());
  placed.insert(m_arrLonely.begin(), m_arrLonely.end());
  placed.insert(m_arrMiddle.begin(), m_arrMiddle.end());
  for (CSegArea* region : all) {
    if (placed.insert(region).second) m_arrMiddle.Add(region);
  }
}

void CAreaAnalyse::Subtract(const CSegAreaArray& a, const CSegAreaArray& b, CSegAreaArray& out) const {
  const RegionSet excluded = SetOf(b);
  RegionSet taken = SetOf(out);
  for (CSegArea* region : a) {
    if (!excluded.count(region) && taken.insert(region).second) out.Add(region);
  }
}

void CAreaAnalyse::Insect(const CSegAreaArray& a, const CSegAreaArray& b, CSegAreaArray& out) const {
  const RegionSet wanted = SetOf(b);
  RegionSet taken = SetOf(out);
  for (CSegArea* region : a) {
    if (wanted.count(region) && taken.insert(region).second) out.Add(region);
  }
}

void CAreaAnalyse::GetArea(CConstSegAreaArray& out, int type) const {
  CSegAreaArray selection;
  if (type & kLargest) Subtract(m_arrLargest, m_arrSingleLoop, selection);
  if (type & kLargestSingle) Insect(m_arrLargest, m_arrSingleLoop, selection);
  if (type & kSmallest) Subtract(m_arrSmallest, m_arrSingleLoop, selection);
  if (type & kSmallestSingle) Insect(m_arrSmallest, m_arrSingleLoop, selection);
  if (type & kMiddle) Subtract(m_arrMiddle, m_arrSingleLoop, selection);
  if (type & kMiddleSingle) Insect(m_arrMiddle, m_arrSingleLoop, selection);
  if (type & kLonely) Subtract(m_arrLonely, CSegAreaArray(), selection);
  for (const CSegArea* region : selection)
    out.Add(region);
}

void CAreaAnalyse::GetArea(CGeAreaArray& out, int type) const {
  CConstSegAreaArray selection;
  GetArea(selection, type);
  GetArea(selection, out);
}

void CAreaAnalyse::GetArea(const CConstSegAreaArray& regions, CGeAreaArray& out) const {
  for (const CSegArea* region : regions) {
    if (region && region->GetArea()) out.Add(*region->GetArea());
  }
}

void CAreaAnalyse::GetAreaAll(CSegAreaArray& out) const {
  for (const CSegAreaArray* set : {&m_arrLargest, &m_arrLonely, &m_arrSmallest, &m_arrMiddle, &m_arrTwin})
    out.Append(*set);
}

void CAreaAnalyse::JudgeBorderMid() {
  CSegArray segs;
  for (const CSegAreaArray* set : {&m_arrLargest, &m_arrLonely}) {
    for (CSegArea* region : *set) {
      region->GetSeg(segs);
      for (CSeg* s : segs)
        s->SetOut(1);
    }
  }
  for (const CSegAreaArray* set : {&m_arrLargest, &m_arrLonely, &m_arrSmallest, &m_arrMiddle}) {
    for (CSegArea* region : *set) {
      // Joining from the last segment back can take the wrong end at a node that the outline passes
      // twice; the loop is then rebuilt in tracing order instead of being lost.
      if (!region->CreateArea()) region->CreateAreaPositive();
    }
  }
}
