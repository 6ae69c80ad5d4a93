#include <ktgeo/area/BorderBreaker.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <ktgeo/area/AreaAnalyse.h>
#include <ktgeo/area/detail/MergeNode.h>
#include <ktgeo/core/calc/KtGeFun.h>
#include <ktgeo/core/numeric/detail/BoxIndex.h>
#include <ktgeo/platform/base/KtCommon.h>
#include <ktgeo/platform/base/Owned.h>
#include <ktgeo/platform/frame/MessageBox.h>

namespace {

// How close a border must come to another to cross it in the first split of a border.
constexpr double kCrossingTol = 0.001;
// How near a projected end must lie to the border it is projected on.
constexpr double kOnBorderTol = 1.0;
// The node search window grows by this much beyond the snapping tolerance, and boxes that come within
// the overlap tolerance count as met, so that nodes which moved since they were entered are still found.
constexpr double kNodeSearchMargin = 1.0;
constexpr double kNodeOverlapTol = 10.0;

double DistanceXY(const OdGePoint3d& a, const OdGePoint3d& b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

// The candidate pairs of a list of extents: for every pair whose extents meet within `tol` (by the range
// test of the extents functions), each index goes into the other's list. The box index only proposes
// pairs; each is given the exact test, and the pairs arrive in nested-loop order, so every list comes out
// ascending as a plain all-pairs loop would make it.
void PairExtents(const std::vector<OdGeExtents3d>& extents, std::map<int, OdArray<int>*>& out, double tol) {
  const double margin = std::fabs(tol);
  std::vector<ktgeo::detail::Box2d> boxes;
  boxes.reserve(extents.size());
  std::vector<OdArray<int>*> lists;
  lists.reserve(extents.size());
  for (int i = 0; i < static_cast<int>(extents.size()); ++i) {
    const OdGeExtents3d& e = extents[i];
    ktgeo::detail::Box2d box;
    box.min = {e.minPoint().x, e.minPoint().y};
    box.max = {e.maxPoint().x, e.maxPoint().y};
    boxes.push_back(box.Grown(margin));
    lists.push_back(out[i]);
  }
  ktgeo::detail::ForEachOverlappingPair(boxes, [&](int i, int j) {
    if (!KtGeFun::IsGeExtendsInsect(extents[i], extents[j], ktcommon::kRangeTouch, tol)) return;
    lists[i]->push_back(j);
    lists[j]->push_back(i);
  });
}

// A new, empty candidate list for each index, registered under the breaker's unit.
void NewCandidateLists(int count, std::map<int, OdArray<int>*>& out) {
  for (int i = 0; i < count; ++i) {
    Owned<OdArray<int>> list = MakeOwned<OdArray<int>>(CBorderBreaker::kMemoryUnit);
    out[i] = list.get();
    (void)list.release();  // the caller frees the lists with ReleaseCandidates
  }
}

}  // namespace

void CBorderBreaker::GetBorderInPerhaps(const CGeBorderArray& borders, std::map<int, OdArray<int>*>& out,
                                        double tol) const {
  const int count = static_cast<int>(borders.GetSize());
  NewCandidateLists(count, out);
  std::vector<OdGeExtents3d> extents;
  extents.reserve(count);
  for (const CGeBorder& border : borders)
    extents.push_back(border.getGeomExtents());
  PairExtents(extents, out, tol);
}

void CBorderBreaker::GetBorderInPerhaps(const CSegArray& segs, std::map<int, OdArray<int>*>& out,
                                        double tol) const {
  const int count = static_cast<int>(segs.GetSize());
  NewCandidateLists(count, out);
  std::vector<OdGeExtents3d> extents;
  extents.reserve(count);
  for (const CSeg* seg : segs)
    extents.push_back(seg->GetBeginBorder().getGeomExtents());
  PairExtents(extents, out, tol);
}

void CBorderBreaker::ReleaseCandidates(std::map<int, OdArray<int>*>& lists) {
  for (auto& [index, list] : lists)
    DeleteRegistered(list, kMemoryUnit);
  lists.clear();
}

void CBorderBreaker::BreakAll(CGeBorderArray& out) {
  BreakAll(out, 0);
}

void CBorderBreaker::BreakAll(CGeBorderArray& out, int flag) {
  const INT_PTR firstNew = m_bGenCorrectArea ? BreakWithFaceCorrect(out, flag) : BreakBorderOnly(out, flag);
  // The limit runs under the caller's border tolerance: the break's guard has ended.
  if (m_bHasAreaLimit) ApplyAreaLimit(out, firstNew);
}

void CBorderBreaker::ApplyAreaLimit(CGeBorderArray& out, INT_PTR firstNew) {
  const double tol = 2.0 * m_dTol;

  // Only what this break wrote is filtered; the borders the caller had in the list stay.
  CGeBorder* kept = std::remove_if(out.begin() + firstNew, out.end(), [&](const CGeBorder& border) {
    return !m_areaLimit.IsBorderIn(border, tol);
  });
  out.SetSize(kept - out.begin());

  bool removedAny = false;
  for (INT_PTR k = m_arrSeg.GetSize() - 1; k >= 0; --k) {
    CSeg* seg = m_arrSeg[k];
    if (seg->GetBorderCount() > 1) AfxMessageBox(L"Seg超过 1个", MB_OK, 0);
    if (m_areaLimit.IsBorderIn(seg->GetBeginBorder(), tol)) continue;
    seg->RemoveCnn();
    DeleteRegistered(seg, kMemoryUnit);
    m_arrSeg[k] = nullptr;
    removedAny = true;
  }
  if (removedAny) {
    CSeg** end = std::remove(m_arrSeg.begin(), m_arrSeg.end(), nullptr);
    m_arrSeg.SetSize(end - m_arrSeg.begin());
  }
}

INT_PTR CBorderBreaker::BreakBorderOnly(CGeBorderArray& out, int flag) {
  ReleaseSegNode();
  const CGeBorderTol fineTolerance(m_dFineTol);

  CGeBorderArray gathered;
  ExplodeBeforeBreak(gathered);
  // Overlapping borders have no single crossing point, so they are merged before the split.
  ktgeo::detail::CMergeNodeOpr merge;
  merge.Build(gathered, m_dTol, m_dAngleTol);
  CGeBorderArray merged;
  merge.GetBorder(merged);

  const INT_PTR firstNew = out.GetSize();
  SplitByIntersectPt(merged, out, flag);
  return firstNew;
}

void CBorderBreaker::SplitByIntersectPt(const CGeBorderArray& in, CGeBorderArray& out, int flag) {
  ReleaseSegNode();
  std::map<int, OdArray<int>*> candidates;
  const CandidateListsScope freeCandidates(candidates);
  GetBorderInPerhaps(in, candidates, m_dTol);

  std::vector<const CGeBorder*> others;
  CSegArray segs;
  CGeBorderArray chain;
  for (int i = 0; i < static_cast<int>(in.GetSize()); ++i) {
    others.clear();
    for (int j : *candidates[i])
      others.push_back(&in[j]);
    segs.RemoveAll();
    SplitOneAgainst(in[i], others, segs);
    for (const CSeg* seg : segs) {
      seg->GetBorder(chain);
      out.Append(chain);
    }
  }
}

void CBorderBreaker::SplitOneByIntersectPt(const CGeBorder& border, const CGeBorderArray& others,
                                           CSegArray& segs, int) {
  std::vector<const CGeBorder*> pointers;
  pointers.reserve(static_cast<size_t>(others.GetSize()));
  for (const CGeBorder& other : others)
    pointers.push_back(&other);
  SplitOneAgainst(border, pointers, segs);
}

void CBorderBreaker::SplitOneAgainst(const CGeBorder& border, const std::vector<const CGeBorder*>& others,
                                     CSegArray& segs) {
  const double t = m_dTol;
  OdArray<OdGePoint3d> points;
  for (const CGeBorder* otherPointer : others) {
    const CGeBorder& other = *otherPointer;
    int count = 0;
    OdGePoint3d p1 = OdGePoint3d::kOrigin;
    OdGePoint3d p2 = OdGePoint3d::kOrigin;
    if (!border.IntersectWith(other, count, p1, p2, kCrossingTol)) {
      // An end of the other border that stops just short of this one still splits it.
      count = 0;
      const OdGePoint3d q1 = border.GetClosestPoint(other.GetPointBegin(), 1);
      const OdGePoint3d q2 = border.GetClosestPoint(other.GetPointEnd(), 1);
      if (border.IsPtOn(q1, kOnBorderTol) && q1.distanceTo(other.GetPointBegin()) < t) {
        count = 1;
        p1 = q1;
      }
      if (border.IsPtOn(q2, kOnBorderTol) && q2.distanceTo(other.GetPointEnd()) < t) {
        ++count;
        (count == 1 ? p1 : p2) = q2;
      }
    }
    if (count == 1) {
      // A single meeting at an end of this border is that border's end node, not a split.
      if (p1.distanceTo(border.GetPointBegin()) >= t && p1.distanceTo(border.GetPointEnd()) >= t)
        points.push_back(p1);
    } else if (count == 2) {
      points.push_back(p1);
      points.push_back(p2);
    }
  }

  KtGeFun::MoveSamePoints(points, t);
  if (!border.IsNull()) {
    for (OdGePoint3d& p : points) {
      OdGePoint3d onBorder;
      border.GetClosestPoint(p, onBorder);
      p = onBorder;
    }
  }

  const double snapTol = 2.0 * t;
  if (points.empty()) {
    if (CSeg* seg = AppendSegAndNode(border, snapTol)) segs.Add(seg);
    return;
  }
  CGeBorderArray pieces;
  border.Split(points, pieces, t);
  for (const CGeBorder& piece : pieces) {
    if (CSeg* seg = AppendSegAndNode(piece, snapTol)) segs.Add(seg);
  }
}

CSeg* CBorderBreaker::AppendSegAndNode(const CGeBorder& border, double snapTol) {
  CSegNode* begin = InsertCnn(border.GetPointBegin(), snapTol);
  CSegNode* end = InsertCnn(border.GetPointEnd(), snapTol);
  if (begin == end) return nullptr;

  const CSeg candidate(border, begin, end);
  int replace = 0;
  CSegArray list;
  begin->GetSegs(list);
  int index = CAreaAnalyse::FindSegNearEqual(list, &candidate, replace, snapTol);
  if (index < 0) {
    end->GetSegs(list);
    index = CAreaAnalyse::FindSegNearEqual(list, &candidate, replace, snapTol);
  }
  if (index >= 0) {
    CSeg* existing = list[index];
    // A line wins over the nearly straight arc between the same two nodes.
    if (replace == 1) existing->Set(candidate);
    return existing;
  }

  CSeg* seg = NewSeg(candidate);
  begin->AddSeg(seg);
  end->AddSeg(seg);
  return seg;
}

CSegNode* CBorderBreaker::InsertCnn(const OdGePoint3d& p, double snapTol) {
  KtArray<CSegNode*> found;
  m_nodeTree.Search(p, snapTol + kNodeSearchMargin, found, kNodeOverlapTol);
  CSegNode* node = GetCnnExist(found, p, snapTol);
  if (!node) return NewNode(p, snapTol);
  // The face-correcting break keeps nodes where they were made, so corrected loops stay put.
  if (!m_bGenCorrectArea) node->AppendSamePt(p);
  return node;
}

CSegNode* CBorderBreaker::GetCnnExist(const KtArray<CSegNode*>& candidates, const OdGePoint3d& p,
                                      double tol) const {
  for (CSegNode* node : candidates) {
    // A merged point alone does not qualify: the node's own point must lie within tol.
    if (node->IsEqual(p, tol) && DistanceXY(node->GetPt(), p) <= tol) return node;
  }
  return nullptr;
}
