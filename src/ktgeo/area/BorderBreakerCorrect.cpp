#include <ktgeo/area/BorderBreaker.h>

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <ktgeo/area/detail/MergeNode.h>
#include <ktgeo/core/calc/KtGeFun.h>
#include <ktgeo/core/loop/AreaOpr.h>
#include <ktgeo/platform/base/Owned.h>
#include <ktgeo/platform/frame/MessageBox.h>
#include <ktgeo/search/BoundInOpr.h>

using ktgeo::detail::CMergeNode;
using ktgeo::detail::CMergeNodeArray;
using ktgeo::detail::CMergeNodeOpr;
using ktgeo::detail::CMergeNodeParent;
using ktgeo::detail::CMergeNodeParentArray;

namespace {

// The merge pairs borders whose boxes come this much closer than the breaking tolerance.
constexpr double kMergePairMargin = 1.0;
// The second split and the analysis after a face-correcting break work at this share of the tolerance.
constexpr double kSecondSplitShare = 0.01;
// Vertices closer than this along one line or circle are joined when a corrected loop is tidied.
constexpr double kCorrectedLoopTidyTol = 0.001;
// How far the node search reaches around a loop vertex when the loop is moved onto the nodes.
constexpr double kVertexOverlapTol = 10.0;

// Chains the segments of one loop end to end, starting with the first: at each step the earliest
// remaining segment that touches the node reached so far is taken. Each node keeps the positions of the
// remaining segments that touch it, so that the earliest one is found without a scan.
int LinkSegsToArea(const CSegArray& segs, CGeArea& out) {
  const int count = static_cast<int>(segs.GetSize());
  if (count < 2) return 0;

  std::unordered_map<const CSegNode*, std::set<int>> touching;
  for (int k = 1; k < count; ++k) {
    touching[segs[k]->GetCnnBegin()].insert(k);
    touching[segs[k]->GetCnnEnd()].insert(k);
  }
  auto take = [&](int k) {
    touching[segs[k]->GetCnnBegin()].erase(k);
    touching[segs[k]->GetCnnEnd()].erase(k);
  };

  CGeBorderArray chain;
  chain.Add(segs[0]->GetBeginBorder());
  const CSegNode* current = segs[0]->GetCnnEnd();
  int left = count - 1;
  while (left > 0) {
    const std::set<int>& atCurrent = touching[current];
    if (atCurrent.empty()) return 0;  // segments are left over: the loop does not close
    const int k = *atCurrent.begin();
    const CSeg* seg = segs[k];
    current = seg->GetCnnBegin() == current ? seg->GetCnnEnd() : seg->GetCnnBegin();
    chain.Add(seg->GetBeginBorder());
    take(k);
    --left;
  }

  out.Set(chain);
  // Adjust turns the borders that run against the chain and finds the gaps.
  const int closed = out.Adjust();
  if (closed) AreaOpr::RemoveVertexNotNeed(out, kCorrectedLoopTidyTol, 1);
  return closed;
}

}  // namespace

INT_PTR CBorderBreaker::BreakWithFaceCorrect(CGeBorderArray& out, int flag) {
  m_arrAreaCorrect.RemoveAll();
  ReleaseSegNode();
  const CGeBorderTol fineTolerance(m_dFineTol);

  CGeBorderArray gathered;
  std::map<unsigned __int64, std::shared_ptr<OdArray<int>>> sources;
  ExplodeBeforeBreak(gathered, sources);

  ktgeo::detail::CBorderPairMap pairs;
  BoundInOpr::GetBorderInPerhaps(gathered, pairs, m_dTol + kMergePairMargin);
  CMergeNodeOpr merge;
  merge.Build(gathered, pairs, m_dTol, m_dAngleTol);
  CMergeNodeParentArray parents;
  merge.GetParents(parents);
  // Each gathered border must keep its own parent, or the loops could not be told apart again.
  if (parents.GetSize() != gathered.GetSize()) {
    AfxMessageBox(L"线分解逻辑错误", MB_OK, 0);
    return out.GetSize();
  }

  std::map<int, std::shared_ptr<CSegArray>> segsOfParent;
  SplitByIntersectPt(parents, pairs, segsOfParent, flag);

  for (const CGeArea& area : m_arrArea) {
    CSegArray own;
    const auto source = sources.find(reinterpret_cast<unsigned __int64>(&area));
    if (source != sources.end()) {
      for (int position : *source->second) {
        const auto found = segsOfParent.find(position);
        if (found != segsOfParent.end()) own.Append(*found->second);
      }
    }
    CGeArea rebuilt;
    if (LinkSegsToArea(own, rebuilt))
      m_arrAreaCorrect.Add(rebuilt);
    else
      m_arrAreaCorrect.Add(area);
  }

  out.RemoveAll();
  SplitSegByIntersect();
  for (const CSeg* seg : m_arrSeg)
    out.Add(seg->GetBeginBorder());
  return 0;
}

void CBorderBreaker::SplitByIntersectPt(const CMergeNodeParentArray& parents,
                                        const std::map<int, std::shared_ptr<OdArray<int>>>& candidates,
                                        std::map<int, std::shared_ptr<CSegArray>>& segs, int flag) {
  segs.clear();
  ReleaseSegNode();

  // A piece shared by several parents is split once; the later parents reuse its segments.
  std::unordered_map<const CMergeNode*, std::shared_ptr<CSegArray>> segsOfPiece;
  CGeBorderArray others;
  CGeBorderArray borders;
  CMergeNodeArray pieces;
  for (int i = 0; i < static_cast<int>(parents.GetSize()); ++i) {
    others.RemoveAll();
    const auto candidate = candidates.find(i);
    if (candidate != candidates.end()) {
      for (int j : *candidate->second) {
        if (j == i) continue;
        parents[j]->GetBorders(borders);
        others.Append(borders);
      }
    }

    auto own = std::make_shared<CSegArray>();
    parents[i]->GetPieces(pieces);
    if (pieces.IsEmpty()) {
      SplitOneByIntersectPt(parents[i]->GetMainBorder(), others, *own, flag);
    } else {
      for (const CMergeNode* piece : pieces) {
        auto& split = segsOfPiece[piece];
        if (!split) {
          split = std::make_shared<CSegArray>();
          SplitOneByIntersectPt(piece->GetBorder(), others, *split, flag);
        }
        own->Append(*split);
      }
    }
    segs[i] = std::move(own);
  }
}

void CBorderBreaker::SplitSegByIntersect() {
  const double t = m_dTol * kSecondSplitShare;
  // Segments made during this pass are appended behind the first `count` and are not visited.
  const int count = static_cast<int>(m_arrSeg.GetSize());
  // The first borders are kept for the pass, so that each builds its kit curve once.
  CGeBorderArray first;
  for (const CSeg* seg : m_arrSeg)
    first.Add(seg->GetBeginBorder());
  std::map<int, OdArray<int>*> candidates;
  const CandidateListsScope freeCandidates(candidates);
  GetBorderInPerhaps(first, candidates, m_dTol);

  // A piece that duplicates an earlier segment may hand that segment its own border; the kept first
  // border of the segment then follows.
  std::unordered_map<const CSeg*, int> slotOf;
  auto refresh = [&](const CSeg* seg) {
    if (slotOf.empty()) {
      for (int k = 0; k < count; ++k)
        slotOf[m_arrSeg[k]] = k;
    }
    const auto slot = slotOf.find(seg);
    if (slot != slotOf.end()) first[slot->second] = seg->GetBeginBorder();
  };

  std::unordered_set<const CSeg*> cut;
  OdArray<OdGePoint3d> points;
  OdArray<OdGePoint3d> found;
  CGeBorderArray pieces;
  for (int i = 0; i < count; ++i) {
    const CGeBorder border = first[i];
    points.clear();
    for (int j : *candidates[i]) {
      if (j == i) continue;
      int n = 0;
      if (border.IntersectWith(first[j], n, found, t)) points.append(found);
    }
    KtGeFun::MoveSamePoints(points, t);
    pieces.RemoveAll();
    border.Split(points, pieces, t);
    if (pieces.GetSize() <= 1) continue;
    cut.insert(m_arrSeg[i]);
    for (const CGeBorder& piece : pieces) {
      const INT_PTR before = m_arrSeg.GetSize();
      const CSeg* seg = AppendSegAndNode(piece, t);
      if (seg && m_arrSeg.GetSize() == before) refresh(seg);
    }
  }
  if (cut.empty()) return;

  for (CSeg*& seg : m_arrSeg) {
    if (!cut.count(seg)) continue;
    seg->RemoveCnn();
    DeleteRegistered(seg, kMemoryUnit);
    seg = nullptr;
  }
  CSeg** end = std::remove(m_arrSeg.begin(), m_arrSeg.end(), nullptr);
  m_arrSeg.SetSize(end - m_arrSeg.begin());
}

CGeArea CBorderBreaker::CorrectArea(const CGeArea& area) const {
  if (area.HasArc()) return area;
  OdArray<OdGePoint3d> vertices;
  area.GetVertexs(vertices);
  // A loop of fewer than three vertices would come back empty.
  if (vertices.size() < 3) return area;

  KtArray<OdGePoint3d, KtArrayMemCopyReallocator<OdGePoint3d>> onNodes;
  KtArray<CSegNode*> near;
  for (const OdGePoint3d& vertex : vertices) {
    m_nodeTree.Search(vertex, m_dTol, near, kVertexOverlapTol);
    const CSegNode* node = GetCnnExist(near, vertex, m_dTol);
    if (!node) return area;
    onNodes.Add(node->GetPt());
  }
  CGeArea moved;
  moved.Set(onNodes);
  moved.SetTag(0);
  return moved;
}

void CBorderBreaker::AppendToCorrect(CGeBorderArray& borders) {
  for (const CGeBorder& border : borders) {
    CSegNode* begin = InsertCnn(border.GetPointBegin(), m_dTol);
    CSegNode* end = InsertCnn(border.GetPointEnd(), m_dTol);
    NewSeg(CSeg(border, begin, end));
  }
}

void CBorderBreaker::FilterIllegalObj(CGeBorderArray& borders) {
  const double tol = m_dFineTol;
  bool removed = true;
  OdArray<OdGePoint3d> points;
  while (removed) {
    removed = false;
    for (INT_PTR i = borders.GetSize() - 1; i >= 0; --i) {
      points.clear();
      for (INT_PTR j = 0; j < borders.GetSize(); ++j) {
        if (j == i) continue;
        int n = 0;
        OdGePoint3d p1 = OdGePoint3d::kOrigin;
        OdGePoint3d p2 = OdGePoint3d::kOrigin;
        if (borders[i].IntersectWith(borders[j], n, p1, p2, tol)) {
          if (n >= 1) points.push_back(p1);
          if (n >= 2) points.push_back(p2);
        } else {
          borders[i].IsJoinWith(borders[j], points, tol);
        }
      }
      KtGeFun::MoveSamePoints(points, tol);
      // A border that meets the rest in fewer than two points cannot bound anything.
      if (points.size() < 2) {
        borders.RemoveAt(i);
        removed = true;
      }
    }
  }
}
