#include <ktgeo/area/Seg.h>

#include <utility>

#include <ktgeo/core/numeric/KtCommonGeometry.h>
#include <ktgeo/platform/base/Owned.h>

namespace {

// Directions closer than this to a tangent cannot tell the side of the chain (2.5 degrees).
constexpr double kLeftParallelTol = 0.04363323129985824;
// Points on the chain are looked for with this fixed distance.
constexpr double kOnChainTol = 1.0;

// `borders` reversed, each edge turned round: the same stretch walked the other way.
void AppendReversed(const CGeBorderArray& borders, CGeBorderArray& out) {
  for (INT_PTR k = borders.GetSize() - 1; k >= 0; --k) {
    CGeBorder b = borders[k];
    b.Reverse();
    out.Add(b);
  }
}

}  // namespace

CSeg::CSeg() = default;

CSeg::CSeg(CGeBorder b, CSegNode* begin, CSegNode* end) : m_pCnnBegin(begin), m_pCnnEnd(end) {
  if (begin) b.SetPointBegin(begin->GetPt());
  if (end) b.SetPointEnd(end->GetPt());
  m_arrBorder.Add(b);
}

CSeg::CSeg(const CSeg& other) = default;
CSeg& CSeg::operator=(const CSeg& other) = default;
CSeg::~CSeg() = default;

void CSeg::Set(const CSeg& other) {
  *this = other;
}

CSegNode* CSeg::GetCnnAnother(const CSegNode* n) const {
  return m_pCnnBegin != n ? m_pCnnBegin : m_pCnnEnd;
}

int CSeg::IsBeginSide(const CSegNode* n) const {
  return m_pCnnBegin == n ? 1 : 0;
}

int CSeg::IsClose() const {
  return m_pCnnBegin == m_pCnnEnd ? 1 : 0;
}

int CSeg::IsJoinClose(const CSeg* o) const {
  if (!o) return 0;
  const bool same = m_pCnnBegin == o->m_pCnnBegin && m_pCnnEnd == o->m_pCnnEnd;
  const bool opposite = m_pCnnBegin == o->m_pCnnEnd && m_pCnnEnd == o->m_pCnnBegin;
  return same || opposite ? 1 : 0;
}

void CSeg::GetBorder(CGeBorderArray& out) const {
  out.Copy(m_arrBorder);
}

int CSeg::GetBorderCount() const {
  return static_cast<int>(m_arrBorder.GetSize());
}

CGeBorder CSeg::GetBeginBorder() const {
  return m_arrBorder[0];
}

CGeBorder CSeg::GetEndBorder() const {
  return m_arrBorder[m_arrBorder.GetSize() - 1];
}

OdGePoint3d CSeg::GetBeginPoint() const {
  return m_pCnnBegin ? m_pCnnBegin->GetPt() : m_arrBorder[0].GetPointBegin();
}

OdGePoint3d CSeg::GetEndPoint() const {
  return m_pCnnEnd ? m_pCnnEnd->GetPt() : m_arrBorder[m_arrBorder.GetSize() - 1].GetPointEnd();
}

OdGeVector3d CSeg::GetBeginVector() const {
  return -m_arrBorder[0].GetVectorBegin();
}

OdGeVector3d CSeg::GetEndVector() const {
  return m_arrBorder[m_arrBorder.GetSize() - 1].GetVectorEnd();
}

int CSeg::IsBeginArc() const {
  return m_arrBorder.IsEmpty() ? 0 : m_arrBorder[0].IsArc();
}

int CSeg::IsEndArc() const {
  return m_arrBorder.IsEmpty() ? 0 : m_arrBorder[m_arrBorder.GetSize() - 1].IsArc();
}

void CSeg::CorrectSidePt() {
  if (m_arrBorder.IsEmpty()) return;
  if (m_pCnnBegin) m_arrBorder[0].SetPointBegin(m_pCnnBegin->GetPt());
  if (m_pCnnEnd) m_arrBorder[m_arrBorder.GetSize() - 1].SetPointEnd(m_pCnnEnd->GetPt());
}

void CSeg::SetOut(int v) {
  m_bOut = v;
  for (CGeBorder& b : m_arrBorder)
    b.SetIsMidLine(v == 0 ? 1 : 0);
}

void CSeg::IncreaseCalTime(int dir, const CSegNode* from) {
  m_nCalFlag = (dir == 0 ? 2 : 0) + (from == m_pCnnEnd ? 1 : 0);
  ++m_nCalTime;
}

void CSeg::DecreaseCalTime(int /*dir*/, const CSegNode* /*from*/) {
  m_nCalFlag = 0;
  --m_nCalTime;
}

int CSeg::IsCaled(int dir, const CSegNode* from) const {
  if (m_nCalTime >= 2) return 1;
  if (m_nCalTime <= 0) return 0;
  const CSegNode* start = (m_nCalFlag & 1) ? m_pCnnEnd : m_pCnnBegin;
  const int previousDir = (m_nCalFlag & 2) ? 0 : 1;
  const int thisDir = dir != 0 ? 1 : 0;
  // The same side is met again from the same node in the same pass, or from the other node in the other
  // pass, where the walk turns the other way.
  if (previousDir == thisDir) return start == from ? 1 : 0;
  return start != from ? 1 : 0;
}

int CSeg::JoinAtBegin(const CSeg* o, CSegNode*& newBegin) {
  if (!o || !m_pCnnBegin) return 0;
  CGeBorderArray joined;
  int result = 0;
  if (m_pCnnBegin == o->m_pCnnBegin) {
    AppendReversed(o->m_arrBorder, joined);
    newBegin = o->m_pCnnEnd;
    result = 1;
  } else if (m_pCnnBegin == o->m_pCnnEnd) {
    joined.Copy(o->m_arrBorder);
    newBegin = o->m_pCnnBegin;
    result = 2;
  } else {
    return 0;
  }
  joined.Append(m_arrBorder);
  m_arrBorder = std::move(joined);
  return result;
}

int CSeg::JoinAtEnd(const CSeg* o, CSegNode*& newEnd) {
  if (!o || !m_pCnnEnd) return 0;
  // `o` may be this segment itself, so its chain is read before this chain grows.
  CGeBorderArray tail;
  int result = 0;
  if (m_pCnnEnd == o->m_pCnnBegin) {
    tail.Copy(o->m_arrBorder);
    newEnd = o->m_pCnnEnd;
    result = 1;
  } else if (m_pCnnEnd == o->m_pCnnEnd) {
    AppendReversed(o->m_arrBorder, tail);
    newEnd = o->m_pCnnBegin;
    result = 2;
  } else {
    return 0;
  }
  m_arrBorder.Append(tail);
  return result;
}

int CSeg::JoinAtBegin(const CSeg* o, int update) {
  CSegNode* node = nullptr;
  const int result = JoinAtBegin(o, node);
  if (result == 0) return 0;
  m_pCnnBegin = node;
  if (update && node) {
    const int k = node->LookUp(o);
    if (k >= 0) node->SetSeg(k, this);
  }
  return result;
}

int CSeg::JoinAtEnd(const CSeg* o, int update) {
  CSegNode* node = nullptr;
  const int result = JoinAtEnd(o, node);
  if (result == 0) return 0;
  m_pCnnEnd = node;
  if (update && node) {
    const int k = node->LookUp(o);
    if (k >= 0) node->SetSeg(k, this);
  }
  return result;
}

int CSeg::Join(const CSeg* o) {
  const int atBegin = JoinAtBegin(o, 0);
  return atBegin != 0 ? atBegin : JoinAtEnd(o, 0);
}

int CSeg::JoinAt(const CSeg* o, const CSegNode* n) {
  return n == m_pCnnBegin ? JoinAtBegin(o, 1) : JoinAtEnd(o, 1);
}

void CSeg::RemoveCnn() {
  // The pointers are cleared before the nodes are told, so that a node removing this segment does not
  // come back here.
  CSegNode* begin = std::exchange(m_pCnnBegin, nullptr);
  CSegNode* end = std::exchange(m_pCnnEnd, nullptr);
  if (begin) begin->RemoveSegEntries(this);
  if (end && end != begin) end->RemoveSegEntries(this);
}

CGeArea* CSeg::CreateArea() const {
  if (!IsClose() || m_arrBorder.GetSize() < 2) return nullptr;
  Owned<CGeArea> area = MakeOwned<CGeArea>(kMemoryUnit);
  area->Set(m_arrBorder);
  return area.release();
}

int CSeg::IsPtOn(OdGePoint3d p) const {
  for (const CGeBorder& b : m_arrBorder) {
    if (b.IsPtOn(p, kOnChainTol)) return 1;
  }
  return 0;
}

int CSeg::IsPtLeft(OdGePoint3d p, OdGePoint3d q) const {
  const OdGeVector3d v(q.x - p.x, q.y - p.y, 0.0);
  if (v.x == 0.0 && v.y == 0.0) return 0;
  for (const CGeBorder& b : m_arrBorder) {
    if (!b.IsPtOn(p, kOnChainTol)) continue;
    OdGeVector3d tangent = b.GetTanVct(p);
    tangent.z = 0.0;
    if (ktcommon::IsParallel(v, tangent, kLeftParallelTol)) continue;
    // The side of the tangent, not of the curve: near p an arc and its tangent part the plane alike,
    // while "inside the circle" would put a point beyond a rounded corner on the wrong side.
    return tangent.crossProduct(v).z > 0.0 ? 1 : 0;
  }
  return 0;
}

CString CSeg::ToCStr() const {
  CString text;
  for (const CGeBorder& b : m_arrBorder)
    text += b.ToCStr();
  return text;
}

int CSeg::CheckLegal(CString& msg) const {
  if (!m_pCnnBegin || m_pCnnBegin->LookUp(this) < 0) {
    msg.AppendFormat(L"<%p 起始端连接错误>", static_cast<const void*>(this));
    return 0;
  }
  if (!m_pCnnEnd || m_pCnnEnd->LookUp(this) < 0) {
    msg.AppendFormat(L"<%p 终止端连接错误>", static_cast<const void*>(this));
    return 0;
  }
  return 1;
}

void CSeg::AppendToDb(int) const {}
