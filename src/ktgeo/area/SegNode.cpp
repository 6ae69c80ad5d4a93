/*
 * Manages a node's point, the points merged into it and its list of segments. Adding a segment
 * changes only this list, while removing one also detaches it from both of its nodes. Point
 * matching looks at x and y alone and accepts the merged points as well as the current node point,
 * which moves with each real merge.
 */
#include <ktgeo/area/Seg.h>

#include <algorithm>
#include <cmath>

namespace {

// x-y distance within `tol`, the boundary included.
bool IsWithinXY(const OdGePoint3d& a, const OdGePoint3d& b, double tol) {
  const double dx = a.x - b.x;
  const double dy = a.y - b.y;
  return tol * tol >= dx * dx + dy * dy;
}

}  // namespace

CSegNode::CSegNode(OdGePoint3d p) : m_pt(p) {}

CSegNode::CSegNode(const CSegNode& other) = default;
CSegNode& CSegNode::operator=(const CSegNode& other) = default;
CSegNode::~CSegNode() = default;

void CSegNode::AddSeg(CSeg* s) {
  if (LookUp(s) < 0) m_arrSeg.Add(s);
}

void CSegNode::RemoveSegEntries(const CSeg* s) {
  // Takes out double entries of a closed segment as well, and keeps the rest in order, so a sorted
  // list stays sorted.
  CSeg** kept = std::remove(m_arrSeg.begin(), m_arrSeg.end(), s);
  m_arrSeg.SetSize(kept - m_arrSeg.begin());
}

void CSegNode::RemoveSeg(CSeg* s) {
  RemoveSegEntries(s);
  if (s) s->RemoveCnn();
}

void CSegNode::RemoveSeg(const CSegArray& list) {
  // The list may be this node's own, which shrinks on the way.
  const CSegArray segments(list);
  for (CSeg* s : segments)
    RemoveSeg(s);
}

CSeg* CSegNode::GetSeg(int i) const {
  if (i >= m_arrSeg.GetSize()) return nullptr;
  return m_arrSeg[i];
}

int CSegNode::GetSegCount() const {
  return static_cast<int>(m_arrSeg.GetSize());
}

void CSegNode::GetSegs(CSegArray& out) const {
  out.Copy(m_arrSeg);
}

void CSegNode::SetSeg(int i, CSeg* s) {
  if (i >= 0 && i < m_arrSeg.GetSize()) m_arrSeg[i] = s;
}

int CSegNode::LookUp(const CSeg* s) const {
  const auto found = std::find(m_arrSeg.begin(), m_arrSeg.end(), s);
  return found == m_arrSeg.end() ? -1 : static_cast<int>(found - m_arrSeg.begin());
}

CSeg* CSegNode::GetSegExcept(CSeg* s) const {
  for (CSeg* entry : m_arrSeg) {
    if (entry != s) return entry;
  }
  return nullptr;
}

int CSegNode::IsClose() const {
  return m_arrSeg.GetSize() == 2 && m_arrSeg[0] == m_arrSeg[1] ? 1 : 0;
}

int CSegNode::IsEqual(const OdGePoint3d& p, double tol) const {
  if (IsWithinXY(m_pt, p, tol)) return 1;
  for (const OdGePoint3d& same : m_arrSamePt) {
    if (IsWithinXY(same, p, tol)) return 1;
  }
  return 0;
}

void CSegNode::AppendSamePt(const OdGePoint3d& p) {
  if (IsWithinXY(m_pt, p, m_dTol)) return;
  // Each point merged in pulls the node halfway towards it.
  m_pt.set((m_pt.x + p.x) * 0.5, (m_pt.y + p.y) * 0.5, (m_pt.z + p.z) * 0.5);
  // The node point has already moved here, so a repeated point still pulls it but is recorded
  // once. Merging x = 1 and then 2 into a node at 0 gives 0.5 and then 1.25, so the order of
  // merging matters.
  for (const OdGePoint3d& same : m_arrSamePt) {
    if (IsWithinXY(same, p, m_dTol)) return;
  }
  m_arrSamePt.push_back(p);
}

int CSegNode::Compare(const OdGePoint3d& p, double tol) const {
  const double dx = m_pt.x - p.x;
  if (dx > tol) return 1;
  if (dx < -tol) return -1;
  const double dy = m_pt.y - p.y;
  if (dy > tol) return 1;
  if (dy < -tol) return -1;
  return 0;
}

bool CSegNode::IsSmall(const CSegNode* o) const {
  const OdGePoint3d& q = o->m_pt;
  return m_pt.x < q.x || (m_pt.x == q.x && m_pt.y < q.y);
}

int CSegNode::CheckLegal(CString& msg) const {
  for (CSeg* s : m_arrSeg) {
    // A null entry counts as an offending one too.
    if (s && (s->GetCnnBegin() == this || s->GetCnnEnd() == this)) continue;
    msg.Format(L"<%.f,%.f>cnn<%p>连接到段<%p>", m_pt.x, m_pt.y, static_cast<const void*>(this),
               static_cast<const void*>(s));
    return 0;
  }
  return 1;
}

OdGePoint3d CSegNode::GetPtAtChord(const CGeBorder& arc, int fromBegin, double chord) const {
  const OdGePoint3d& start = fromBegin ? arc.GetPointBegin() : arc.GetPointEnd();
  OdGePoint3d centre;
  double radius = 0.0;
  if (!arc.GetPointCent(centre) || !arc.GetRadius(radius) || !(radius > 0.0)) {
    // A line has no circle: the point at that distance along it from the same end.
    const OdGePoint3d& other = fromBegin ? arc.GetPointEnd() : arc.GetPointBegin();
    const double length = start.distanceTo(other);
    // Coinciding ends give no direction and would divide by zero below.
    if (!(length > 0.0)) return start;
    return start + (other - start) * (chord / length);
  }
  // A chord c spans the angle 2 asin(c / 2r): radius 5 and chord 5 give 60 degrees. The clamp
  // turns a chord longer than the diameter into a half turn instead of a NaN.
  const double half = std::clamp(chord / (2.0 * radius), -1.0, 1.0);
  const double turn = 2.0 * std::asin(half);
  // Walking into the arc from its begin follows the arc's turning sense; from its end it runs against it.
  const bool clockwise = fromBegin ? arc.GetBulge() < 0.0 : arc.GetBulge() > 0.0;
  const double angle = clockwise ? -turn : turn;
  const double dx = start.x - centre.x;
  const double dy = start.y - centre.y;
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  // Rotates the start point about the centre in the plane and keeps its z.
  return OdGePoint3d(centre.x + dx * c - dy * s, centre.y + dx * s + dy * c, start.z);
}
