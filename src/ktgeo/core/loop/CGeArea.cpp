/*
 * Keeps a loop as an ordered list of edges together with a stored plane vector, +Z for a
 * counter-clockwise loop and -Z otherwise. Edges arrive through the setters or from a polyline;
 * sorting, adjusting and gap filling then turn them into a chain in which each edge ends where the
 * next begins. The turning sense comes from the signed area, and reversing changes both the edge
 * order and each edge. Inserting an edge, or editing one through a returned reference or pointer,
 * leaves the stored vector as it was until CalPlaneVector runs again.
 */
#include <ktgeo/core/loop/CGeArea.h>

#include <algorithm>
#include <vector>

#include <ktgeo/core/calc/KtGeFun.h>
#include <ktgeo/core/calc/detail/LoopArea.h>
#include <ktgeo/core/numeric/KtCommonGeometry.h>
#include <ktgeo/core/numeric/detail/PointGrid.h>
#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/platform/base/KtCast.h>
#include <ktgeo/platform/frame/AfxExceptions.h>

namespace {

// Loop edges are chained and matched with this fixed tolerance, whatever the caller's own.
constexpr double kChainTol = 1.0;
constexpr double kAdjustTol = 1e-6;

const OdGeVector3d kCounterClockwise(0.0, 0.0, 1.0);
const OdGeVector3d kClockwise(0.0, 0.0, -1.0);

}  // namespace

CGeArea::CGeArea() = default;

CGeArea::CGeArea(const CGeArea& other)
    : m_borders(other.m_borders), m_planeVector(other.m_planeVector), m_tag(other.m_tag) {}

CGeArea& CGeArea::operator=(const CGeArea& other) {
  if (this != &other) {
    m_borders.Copy(other.m_borders);
    m_planeVector = other.m_planeVector;
    m_tag = other.m_tag;
  }
  return *this;
}

CGeArea::~CGeArea() = default;

int CGeArea::GetBorderCount() const {
  return KtCast::ToInt(m_borders.GetSize());
}

bool CGeArea::IsValid() const {
  return m_borders.GetSize() > 0;
}

CGeBorder& CGeArea::GetBorder(int i) {
  const int n = GetBorderCount();
  // Folds back one turn only: with 4 edges, 4 to 7 become 0 to 3, while 8 goes to the array
  // unchanged. GetBorderAt accepts any non-negative index.
  if (i >= n && i < 2 * n) i -= n;
  return m_borders[i];
}

const CGeBorder* CGeArea::GetBorderPtr(int i) const {
  const int n = GetBorderCount();
  if (i >= n && i < 2 * n) i -= n;
  return &m_borders[i];
}

CGeBorder CGeArea::GetBorderAt(int i) const {
  if (i < 0) AfxThrowInvalidArgException();
  const int n = GetBorderCount();
  if (n == 0) return CGeBorder();
  return m_borders[i % n];
}

// Appends, so edges already in `out` stay; pass an empty array to get just this loop.
void CGeArea::Get(CGeBorderArray& out) const {
  for (const CGeBorder& border : m_borders)
    out.Add(border);
}

// One point per edge, its begin. The end of the last edge is not reported, which matters when the
// chain is open.
void CGeArea::GetVertexs(OdArray<OdGePoint3d>& pts) const {
  for (const CGeBorder& border : m_borders)
    pts.append(border.GetPointBegin());
}

void CGeArea::GetAreaInfo(OdArray<OdGePoint3d>& pts, OdArray<double>& bulges) const {
  for (const CGeBorder& border : m_borders) {
    pts.append(border.GetPointBegin());
    bulges.append(border.GetBulge());
  }
}

int CGeArea::HasArc() const {
  return std::any_of(m_borders.begin(), m_borders.end(), [](const CGeBorder& b) { return b.IsArc() != 0; })
             ? 1
             : 0;
}

OdGeVector3d CGeArea::GetPlaneVct() const {
  if (m_borders.IsEmpty()) return kCounterClockwise;
  // One signed area over the vertex polygon and the arc segments decides the sense for every loop: a
  // test point beside one edge cannot, since a thin ring or a small circle need not hold it.
  OdArray<OdGePoint2d> points(static_cast<unsigned>(m_borders.GetSize()));
  OdArray<double> bulges(static_cast<unsigned>(m_borders.GetSize()));
  for (const CGeBorder& border : m_borders) {
    points.append(border.GetPointBegin().convert2d());
    bulges.append(border.IsArc() ? border.GetBulge() : 0.0);
  }
  // An area of exactly 0, as for two straight edges out and back, falls to clockwise, and
  // reversing such a loop does not change that answer.
  return ktgeo::detail::SignedAreaWithBulges(points, bulges) > 0.0 ? kCounterClockwise : kClockwise;
}

void CGeArea::CalPlaneVector() {
  m_planeVector = GetPlaneVct();
}

void CGeArea::GetPoly(KtDbPLine& pl) const {
  pl.reset(0, 0);
  const int n = GetBorderCount();
  for (int i = 0; i < n; ++i) {
    const CGeBorder& border = m_borders[i];
    const OdGePoint3d& begin = border.GetPointBegin();
    // Only begins become vertices, so a gap between two consecutive edges vanishes: the segment
    // runs straight on to the next begin.
    pl.addVertexAt(i, OdGePoint2d(begin.x, begin.y), border.GetBulge());
  }
  if (n > 0) {
    const OdGePoint3d& lastEnd = m_borders[n - 1].GetPointEnd();
    // If the last edge ends at (0,5) and the first begins at (0,0), the 5 exceeds the tolerance:
    // (0,5) becomes an extra vertex, and the closing segment from there is straight.
    if (!ktcommon::IsSamePt(lastEnd, m_borders[0].GetPointBegin(), kChainTol)) {
      pl.addVertexAt(n, OdGePoint2d(lastEnd.x, lastEnd.y), 0.0);
    }
  }
  pl.setClosed(1);
}

CString CGeArea::ToCStr() const {
  CString text(L"\n =====area_begin======");
  for (const CGeBorder& border : m_borders) {
    const OdGePoint3d& p = border.GetPointBegin();
    text.AppendFormat(L"pt=<%.6f,%.6f,%.6f;>,bulge=%.6f\n", p.x, p.y, p.z, border.GetBulge());
  }
  text += L"=====area_end======";
  return text;
}

CString CGeArea::TraceArea() const {
  return CString();
}

void CGeArea::Set(const CGeBorderArray& borders) {
  m_borders.Copy(borders);
  CalPlaneVector();
}

void CGeArea::Set(const CGeBorderPtrArray& borders) {
  for (const CGeBorder* border : borders)
    m_borders.Add(CGeBorder(*border));
  CalPlaneVector();
}

void CGeArea::Set(const KtArray<OdGePoint3d, KtArrayMemCopyReallocator<OdGePoint3d>>& pts) {
  const int n = pts.GetSize();
  // Fewer than three points leave the present edges untouched.
  if (n < 3) return;
  CGeBorderArray ring;
  // The second argument is the growth step; the ring itself starts empty, so the adds fill it from
  // index 0.
  ring.SetSize(0, n);
  for (int i = 0; i < n; ++i)
    ring.Add(CGeBorder(pts[i], pts[(i + 1) % n], 0.0));
  Set(ring);
}

void CGeArea::ResignFrom(const KtDbPLine& pl) {
  // An open polyline changes nothing; a closed one replaces all edges.
  if (!pl.isClosed()) return;
  const int n = pl.numVerts();
  CGeBorderArray ring;
  ring.SetSize(0, n);
  for (int i = 0; i < n; ++i) {
    OdGePoint2d begin;
    OdGePoint2d end;
    pl.getPointAt(i, begin);
    pl.getPointAt((i + 1) % n, end);
    CGeBorder border(OdGePoint3d(begin.x, begin.y, 0.0), OdGePoint3d(end.x, end.y, 0.0), pl.getBulgeAt(i));
    if (!border.IsNull()) ring.Add(border);
  }
  Set(ring);
}

void CGeArea::InsertBorder(CGeBorder border, int index, OdGeVector3d /*unused*/) {
  const int n = GetBorderCount();
  // With 4 edges, index 4 appends and 6 wraps to 2, but 9 becomes 5 and throws.
  if (index > n) index -= n;
  // Inserting further out would pad the ring with null edges.
  if (index < 0 || index > n) AfxThrowInvalidArgException();
  m_borders.InsertAt(index, border);
}

// Turns edges in place until each ends where the next begins; the order in the list never changes,
// so edges must already be in sequence. The result tells whether all joints closed. After a gap
// the walk stops, and edges turned so far stay turned.
int CGeArea::Adjust(int ccw, double tol) {
  const int n = GetBorderCount();
  if (n < 2) return 0;
  int chained = 1;
  for (int i = 0; i < n && chained; ++i) {
    CGeBorder& current = GetBorder(i);
    // At the last joint i + 1 equals n, which GetBorder folds back to edge 0.
    CGeBorder& next = GetBorder(i + 1);
    if (ktcommon::IsSamePt(current.GetPointEnd(), next.GetPointBegin(), tol)) continue;
    // The last joint closes onto edge 0, whose direction the first joint has fixed already: turning it
    // now would break that joint, so a mismatch there is a gap.
    const bool nextIsFree = i + 1 < n;
    if (nextIsFree && ktcommon::IsSamePt(current.GetPointEnd(), next.GetPointEnd(), tol)) {
      next.Reverse();
    } else if (i == 0 && ktcommon::IsSamePt(current.GetPointBegin(), next.GetPointBegin(), tol)) {
      // Only edge 0 may still be turned as `current`, since each later edge was fixed by the joint
      // before it. Example: (10,0) to (0,0) followed by (10,0) to (10,10) shares its begins, so
      // edge 0 becomes (0,0) to (10,0).
      current.Reverse();
    } else if (i == 0 && ktcommon::IsSamePt(current.GetPointBegin(), next.GetPointEnd(), tol)) {
      current.Reverse();
      next.Reverse();
    } else {
      chained = 0;
    }
  }
  // This runs even when the chain broke, so the stored vector is refreshed in either case.
  if (ccw) {
    Reverse(1);
  } else {
    CalPlaneVector();
  }
  return chained;
}

int CGeArea::Adjust() {
  return Adjust(1, kAdjustTol);
}

int CGeArea::CheckLegal(double tol) const {
  const int n = GetBorderCount();
  // An empty loop passes. A single edge is its own neighbour and passes only if its two ends
  // coincide.
  if (n == 0) return 1;
  // Forwards each edge ends where the next begins; backwards each begins where the next ends.
  const auto chained = [&](bool forwards) {
    for (int i = 0; i < n; ++i) {
      const CGeBorder& edge = m_borders[i];
      const CGeBorder& next = m_borders[(i + 1) % n];
      if (!ktcommon::IsSamePt(forwards ? edge.GetPointEnd() : edge.GetPointBegin(),
                              forwards ? next.GetPointBegin() : next.GetPointEnd(), tol))
        return false;
    }
    return true;
  };
  return chained(true) || chained(false) ? 1 : 0;
}

int CGeArea::CorrectStrict() {
  if (GetBorderCount() < 2) return 0;
  int i = 0;
  while (i < GetBorderCount()) {
    const int next = i + 1 < GetBorderCount() ? i + 1 : 0;
    // Both points are copied, because the insertion below may move the edges in memory.
    const OdGePoint3d end = m_borders[i].GetPointEnd();
    const OdGePoint3d nextBegin = m_borders[next].GetPointBegin();
    if (ktcommon::IsSamePt(end, nextBegin, kChainTol)) {
      ++i;
    } else {
      // For the last edge `next` is 0 and i + 1 is the count, so the closing edge is appended. The
      // new edge meets both neighbours exactly, hence the step of 2.
      m_borders.InsertAt(i + 1, CGeBorder(end, nextBegin, 0.0));
      i += 2;
    }
  }
  CalPlaneVector();
  return 1;
}

namespace {

// Finds, for a current chain point, the lowest-indexed untaken edge that continues the chain there: the
// edge whose nearer end (by `GetClosestSide`) lies within the chain tolerance of the point, per axis.
// The answer is that of scanning all edges from index 0; the grid only narrows the edges looked at.
class ChainFinder {
 public:
  explicit ChainFinder(const CGeBorderArray& borders) : m_borders(borders), m_grid(kChainTol) {
    const int n = static_cast<int>(borders.GetSize());
    for (int i = 0; i < n; ++i) {
      // Ids encode edge and end: 2i is the begin of edge i, 2i + 1 its end, so id 7 means the end
      // of edge 3. Find decodes them by halving and by parity.
      m_grid.InsertPoint(2 * i, borders[i].GetPointBegin());
      m_grid.InsertPoint(2 * i + 1, borders[i].GetPointEnd());
    }
  }

  // The edge index, with `atEnd` telling whether its end (rather than its begin) meets `p`; -1 for none.
  int Find(const OdGePoint3d& p, const std::vector<char>& taken, bool& atEnd) const {
    const int found = m_grid.FindFirstPoint(p, [&](int endIndex) {
      const int edge = endIndex / 2;
      if (taken[edge]) return false;
      const CGeBorder& border = m_borders[edge];
      const bool isEnd = endIndex % 2 == 1;
      const CGeBorder::EXTENDSIDE side = border.GetClosestSide(p);
      // An answer of neither SIDE_BEGIN nor SIDE_END refuses both ids of the edge.
      if (side != (isEnd ? CGeBorder::SIDE_END : CGeBorder::SIDE_BEGIN)) return false;
      return ktcommon::IsSamePt(isEnd ? border.GetPointEnd() : border.GetPointBegin(), p, kChainTol) != 0;
    });
    if (found < 0) return -1;
    atEnd = found % 2 == 1;
    return found / 2;
  }

 private:
  // Held by reference while the grid keeps ids into it, so the list must outlive the finder and
  // stay unchanged during the search.
  const CGeBorderArray& m_borders;
  ktgeo::detail::PointGrid3d m_grid;
};

}  // namespace

// Chains greedily from edge 0, whose direction is kept while chaining. The result is built in
// `ring`, so a failure leaves the loop's own edges and order untouched.
int CGeArea::Sort() {
  const int n = GetBorderCount();
  if (n < 2) return 0;
  const ChainFinder finder(m_borders);
  std::vector<char> taken(static_cast<size_t>(n), 0);
  CGeBorderArray ring;
  ring.SetSize(0, n);
  ring.Add(m_borders[0]);
  taken[0] = 1;
  const OdGePoint3d start = m_borders[0].GetPointBegin();
  OdGePoint3d current = m_borders[0].GetPointEnd();
  // Ends at the latest when no untaken edge is left, because each pass takes one and Find then
  // gives -1.
  for (;;) {
    bool atEnd = false;
    const int next = finder.Find(current, taken, atEnd);
    if (next < 0) return 0;
    taken[static_cast<size_t>(next)] = 1;
    CGeBorder border = m_borders[next];
    // Each edge is turned as it is taken, so that the ring runs one way even across gaps that the chain
    // tolerance bridges.
    if (atEnd) border.Reverse();
    current = border.GetPointEnd();
    ring.Add(border);
    if (ktcommon::IsSamePt(current, start, kChainTol)) {
      // The chain closed before using every edge: two separate squares give n = 8 but a ring of 4.
      if (ring.GetSize() != n) return 0;
      m_borders.Copy(ring);
      Reverse(1);
      return 1;
    }
  }
}

// Both steps are needed: PQ, QR, RP is first reordered to RP, QR, PQ and then turned edge by edge
// to PR, RQ, QP. The stored vector is left to the caller.
void CGeArea::ReverseRing() {
  ReverseBorderArray(m_borders);
  for (CGeBorder& border : m_borders)
    border.Reverse();
}

namespace {

// Whether the loop must be reversed to turn as `dir` asks (0 clockwise, 1 counter-clockwise).
bool NeedsReversal(const OdGeVector3d& computed, int dir) {
  if (dir == 0) return computed.z > 0.0;
  if (dir == 1) return computed.z < 0.0;
  // Any other `dir` keeps the present sense.
  return false;
}

}  // namespace

int CGeArea::Reverse(int dir) {
  if (NeedsReversal(GetPlaneVct(), dir)) ReverseRing();
  CalPlaneVector();
  return 1;
}

void CGeArea::ChangeDircTo(int dir) {
  if (!NeedsReversal(GetPlaneVct(), dir)) return;
  ReverseRing();
  // Flips the stored vector instead of recomputing it, so it must match the edges before the call;
  // Reverse has no such precondition.
  m_planeVector.negate();
}

void CGeArea::ReverseAA(int dir) {
  ChangeDircTo(dir);
}

void CGeArea::TransformBy(OdGeMatrix3d m) {
  const int mirror = KtGeFun::IsMirrorMatrix(m) ? 1 : 0;
  for (CGeBorder& border : m_borders)
    border.TransformBy(m, mirror);
  // Mirroring swaps the turning sense although the edge order stays the same.
  if (mirror) m_planeVector.negate();
}

void CGeArea::Move(OdGeVector3d v) {
  TransformBy(OdGeMatrix3d::translation(v));
}

void CGeArea::SetAttachInfo(unsigned __int64 id) {
  for (CGeBorder& border : m_borders)
    border.SetAttachObj(id);
}

// The first match wins. The pointer leads into the edge list, so callers can write through it, but
// it lapses once the list is resized.
CGeBorder* CGeArea::GetBorderSame(const CGeBorder& b) {
  for (CGeBorder& border : m_borders) {
    if (border.IsEqual(b, kChainTol)) return &border;
  }
  return nullptr;
}

int CGeArea::SetBorder(const CGeBorder& b, OdGeVector3d /*unused*/, unsigned __int64 id) {
  CGeBorder* same = GetBorderSame(b);
  if (same == nullptr) return 0;
  same->SetAttachObj(id);
  return 1;
}

int CGeArea::SetBorderMid(const CGeBorder& b, int value) {
  CGeBorder* same = GetBorderSame(b);
  if (same == nullptr) return 0;
  same->SetIsMidLine(value);
  return 1;
}

int CGeArea::GetIndex(const CGeBorder& b) {
  const CGeBorder* same = GetBorderSame(b);
  // The match lies inside the list's contiguous storage, so the pointer difference is its index.
  return same == nullptr ? -1 : static_cast<int>(same - m_borders.GetData());
}

void ReverseBorderArray(CGeBorderArray& borders) {
  const INT_PTR n = borders.GetSize();
  // Swapping stops at the middle: 5 edges need two swaps and the third stays. Edges keep their own
  // direction here.
  for (INT_PTR i = 0; i < n / 2; ++i) {
    CGeBorder kept(borders[i]);
    borders[i] = borders[n - 1 - i];
    borders[n - 1 - i] = kept;
  }
}

void BubbleSortIntArray(CArray<int, int>& values) {
  std::stable_sort(values.begin(), values.end());
}
