/*
 * Holds the inputs, settings and graph of a break. The `append` forms fill three input lists,
 * `ExplodeBeforeBreak` flattens them into one border list, and `NewNode` and `NewSeg` create graph
 * objects and enter them in the lists that own them. The node tree only points at those nodes, so
 * `ReleaseSegNode` clears it together with the lists. `GetSegNode` and `GetBreakItem` hand out the
 * pointers without ownership.
 */
#include <ktgeo/area/BorderBreaker.h>

#include <ktgeo/core/loop/AreaOpr.h>
#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/platform/base/Owned.h>

CBorderBreaker::CBorderBreaker() = default;

CBorderBreaker::~CBorderBreaker() {
  // Release is virtual, but a derived part is gone by now: this is always the breaker's own release.
  CBorderBreaker::Release();
}

void CBorderBreaker::SetTol(double tol) {
  m_dTol = tol;
  m_dFineTol = tol / 10.0;
}

void CBorderBreaker::SetGenCorrectArea(int gen) {
  m_bGenCorrectArea = gen;
}

void CBorderBreaker::SetAreaLimit(const CGeArea& area) {
  m_bHasAreaLimit = 1;
  m_areaLimit = area;
}

void CBorderBreaker::append(const CKtDbPLinePtrArray& polylines) {
  m_arrPolyline.Append(polylines);
}

void CBorderBreaker::append(KtDbPLine* polyline) {
  m_arrPolyline.Add(polyline);
}

void CBorderBreaker::append(const CGeAreaArray& areas) {
  m_arrArea.Append(areas);
}

void CBorderBreaker::append(const CGeArea& area) {
  m_arrArea.Add(area);
}

void CBorderBreaker::append(const CGeBorderArray& borders) {
  m_arrBorder.Append(borders);
}

void CBorderBreaker::append(const CGeBorder& border) {
  m_arrBorder.Add(border);
}

void CBorderBreaker::append(const KtArray<CGeBorder*>& borders) {
  for (const CGeBorder* border : borders) {
    if (border) m_arrBorder.Add(*border);
  }
}

// Runs the recording form and discards its map, so both forms give the same borders in the same
// order.
void CBorderBreaker::ExplodeBeforeBreak(CGeBorderArray& out) const {
  std::map<unsigned __int64, std::shared_ptr<OdArray<int>>> unused;
  ExplodeBeforeBreak(out, unused);
}

void CBorderBreaker::ExplodeBeforeBreak(
    CGeBorderArray& out, std::map<unsigned __int64, std::shared_ptr<OdArray<int>>>& sources) const {
  sources.clear();
  // Records the positions in `out` of the borders that one source object is about to add.
  auto addFrom = [&](const void* source, const CGeBorderArray& borders) {
    auto positions = std::make_shared<OdArray<int>>();
    // Must be read before the borders are appended: with 4 borders in `out` and 3 to add, the
    // positions are 4, 5 and 6.
    const int first = static_cast<int>(out.GetSize());
    for (int k = 0; k < static_cast<int>(borders.GetSize()); ++k)
      positions->push_back(first + k);
    out.Append(borders);
    // The key is the object's address. For a loop that is its place in `m_arrArea`, so the keys
    // hold only while that list is unchanged. A polyline listed twice adds its borders twice but
    // keeps only the later positions.
    sources[reinterpret_cast<unsigned __int64>(source)] = std::move(positions);
  };

  CGeBorderArray borders;
  for (const KtDbPLine* polyline : m_arrPolyline) {
    if (!polyline) continue;
    AreaOpr::GetBorderFrom(*polyline, borders);
    addFrom(polyline, borders);
  }
  for (const CGeArea& area : m_arrArea) {
    // The array is shared by all sources, and borders left from the previous one would be recorded
    // as this loop's.
    borders.RemoveAll();
    area.Get(borders);
    addFrom(&area, borders);
  }
  out.Append(m_arrBorder);
}

void CBorderBreaker::Release() {
  m_arrPolyline.RemoveAll();
  m_arrArea.RemoveAll();
  m_arrBorder.RemoveAll();
  ReleaseSegNode();
}

// Goes through the virtual `Release`, so a derived class's cleanup runs here, unlike in the
// destructor.
void CBorderBreaker::Reset() {
  Release();
}

void CBorderBreaker::ReleaseSegNode() {
  // The tree's values only point at the nodes, so the tree goes first.
  m_nodeTree.Release();
  for (CSegNode* node : m_arrNode)
    DeleteRegistered(node, kMemoryUnit);
  m_arrNode.RemoveAll();
  for (CSeg* seg : m_arrSeg)
    DeleteRegistered(seg, kMemoryUnit);
  m_arrSeg.RemoveAll();
}

CSegNode* CBorderBreaker::NewNode(const OdGePoint3d& p, double snapTol) {
  Owned<CSegNode> node = MakeOwned<CSegNode>(kMemoryUnit, p);
  // Listed before it enters the tree, so if `AddValue` throws, `ReleaseSegNode` still deletes the
  // node.
  m_arrNode.Add(node.get());
  CSegNode* added = node.release();  // the node list owns it from here on
  m_nodeTree.AddValue(added, p, snapTol);
  return added;
}

// Copies `seg` into the graph without looking for a duplicate or entering it in its nodes' lists;
// that is left to the caller.
CSeg* CBorderBreaker::NewSeg(const CSeg& seg) {
  Owned<CSeg> copy = MakeOwned<CSeg>(kMemoryUnit, seg);
  m_arrSeg.Add(copy.get());
  return copy.release();  // the segment list owns it from here on
}

void CBorderBreaker::GetSegNode(CSegNodeArray& nodes, CSegArray& segs) const {
  nodes.Copy(m_arrNode);
  segs.Copy(m_arrSeg);
}

void CBorderBreaker::GetBreakItem(CSegNodeArray& nodes, CSegArray& segs) const {
  nodes.Copy(m_arrNode);
  segs.Append(m_arrSeg);
}

void CBorderBreaker::GetAreaCorrect(CGeAreaArray& out) {
  out.Copy(m_arrAreaCorrect);
}

// Writes one border per segment, a null border for a null segment, so index i in `out` matches
// segment i.
void CBorderBreaker::CorrectTol(CGeBorderArray& out) const {
  out.RemoveAll();
  for (const CSeg* seg : m_arrSeg) {
    CGeBorder border;
    if (seg) {
      // Works on a copy, so the segment's own border keeps its ends. An end without a node stays
      // where it was.
      border = seg->GetBeginBorder();
      if (const CSegNode* begin = seg->GetCnnBegin()) border.SetPointBegin(begin->GetPt());
      if (const CSegNode* end = seg->GetCnnEnd()) border.SetPointEnd(end->GetPt());
    } else {
      border.SetNull();
    }
    out.Add(border);
  }
}

void CBorderBreaker::BreakAllOld(CGeBorderArray&, int) {}
