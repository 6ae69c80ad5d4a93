/*
 * Keeps an ordered walk through a segment graph as two parallel arrays, the segments and the node
 * each was entered from, together with the walk's begin and end nodes. PushSeg extends the walk,
 * while the pops choose the new end node and leave the cutting of both arrays to RemoveFrom. Both
 * directions report to CountTraversal, which maintains a hash table for long walks so that
 * IsSegSearched need not scan them.
 */
#include <ktgeo/area/Seg.h>

#include <functional>

#include <ktgeo/core/loop/AreaOpr.h>
#include <ktgeo/core/pline/KtDbPLine.h>

namespace {

// Paths up to this length are scanned when asked whether they made a traversal already; longer ones
// keep a table.
constexpr int kLinearTraversals = 16;

bool Touches(const CSeg* s, const CSegNode* n) {
  return s->GetCnnBegin() == n || s->GetCnnEnd() == n;
}

}  // namespace

std::size_t CSegPath::TraversalHash::operator()(const Traversal& t) const noexcept {
  const std::size_t a = std::hash<const void*>()(t.seg);
  const std::size_t b = std::hash<const void*>()(t.from);
  return a ^ (b + 0x9e3779b97f4a7c15ull + (a << 6) + (a >> 2));
}

CSegPath::CSegPath() = default;

CSegPath::CSegPath(CSeg* s) {
  if (!s) return;
  m_pCnnBegin = s->GetCnnBegin();
  m_pCnnEnd = s->GetCnnEnd();
  m_arrSeg.Add(s);
  m_arrFrom.Add(m_pCnnBegin);
}

CSegPath::CSegPath(const CSegPath& other) = default;
CSegPath& CSegPath::operator=(const CSegPath& other) = default;
CSegPath::~CSegPath() = default;

void CSegPath::Reset() {
  m_pCnnBegin = nullptr;
  m_pCnnEnd = nullptr;
  m_arrSeg.RemoveAll();
  m_arrFrom.RemoveAll();
  m_traversals.clear();
}

void CSegPath::Copy(const CSegPath* o) {
  if (o && o != this) *this = *o;
}

OdGePoint3d CSegPath::GetBeginPoint() const {
  return m_pCnnBegin ? m_pCnnBegin->GetPt() : OdGePoint3d();
}

OdGePoint3d CSegPath::GetEndPoint() const {
  return m_pCnnEnd ? m_pCnnEnd->GetPt() : OdGePoint3d();
}

void CSegPath::GetSeg(CSegArray& out) const {
  out.Copy(m_arrSeg);
}

int CSegPath::GetSegCount() const {
  return static_cast<int>(m_arrSeg.GetSize());
}

CSeg* CSegPath::GetSegLast() const {
  return m_arrSeg.IsEmpty() ? nullptr : m_arrSeg[m_arrSeg.GetSize() - 1];
}

// After Reset both nodes are null and compare equal, so an emptied path counts as closed.
int CSegPath::IsClose() const {
  return m_pCnnBegin == m_pCnnEnd ? 1 : 0;
}

int CSegPath::IsClose(const CSegNode* n, const CSeg* s) const {
  return !m_arrSeg.IsEmpty() && m_arrSeg[0] == s && s->GetCnnBegin() == n ? 1 : 0;
}

// Call it after the arrays have changed, since it decides by the new length. The 17th push builds
// the table from the arrays, which already hold that push, so it returns without counting it
// again; a cut back to 16 clears the table.
void CSegPath::CountTraversal(const CSeg* s, const CSegNode* from, int step) {
  if (m_traversals.empty()) {
    // The table is made once the path outgrows a plain scan, and dropped when it shrinks back.
    if (GetSegCount() <= kLinearTraversals) return;
    for (INT_PTR k = 0; k < m_arrSeg.GetSize(); ++k)
      ++m_traversals[Traversal{m_arrSeg[k], m_arrFrom[k]}];
    return;
  }
  if (GetSegCount() <= kLinearTraversals) {
    m_traversals.clear();
    return;
  }
  const auto found = m_traversals.find(Traversal{s, from});
  if (step > 0) {
    if (found == m_traversals.end()) {
      m_traversals.emplace(Traversal{s, from}, 1);
    } else {
      // A segment can be pushed twice from the same node, so the table holds counts and an entry
      // goes only with its last traversal.
      ++found->second;
    }
  } else if (found != m_traversals.end() && --found->second == 0) {
    m_traversals.erase(found);
  }
}

void CSegPath::PushSeg(CSeg* s, const CSegNode* n) {
  if (!s) return;
  if (n == s->GetCnnBegin()) {
    m_pCnnEnd = s->GetCnnEnd();
  } else if (n == s->GetCnnEnd()) {
    m_pCnnEnd = s->GetCnnBegin();
  } else {
    return;
  }
  m_arrSeg.Add(s);
  m_arrFrom.Add(const_cast<CSegNode*>(n));
  CountTraversal(s, n, +1);
}

// Leaves m_pCnnEnd alone, so callers set it themselves. Entries go one at a time because
// CountTraversal needs each removed pair and the length after it.
void CSegPath::RemoveFrom(int index) {
  while (GetSegCount() > index) {
    const INT_PTR last = m_arrSeg.GetSize() - 1;
    const CSeg* s = m_arrSeg[last];
    const CSegNode* from = m_arrFrom[last];
    m_arrSeg.SetSize(last);
    m_arrFrom.SetSize(last);
    CountTraversal(s, from, -1);
  }
}

bool CSegPath::PopLast() {
  if (GetSegCount() < 2) {
    Reset();
    return false;
  }
  const int last = GetSegCount() - 1;
  m_pCnnEnd = m_arrFrom[last];
  RemoveFrom(last);
  return true;
}

// Cuts back to the latest earlier visit of n. With segments A-B, B-C, C-D and n = B, the scan
// stops at B-C, which goes together with C-D, leaving A-B ending at B. False means either that n
// was the begin node and the path is now empty, or that nothing changed.
bool CSegPath::PopSegAt(const CSegNode* n) {
  if (m_arrSeg.IsEmpty()) return false;
  if (n == m_pCnnBegin) {
    Reset();
    return false;
  }
  // The last segment always touches the end, so a cut back to the end starts one before it.
  int k = GetSegCount() - (n == m_pCnnEnd ? 2 : 1);
  for (; k >= 0; --k) {
    if (Touches(m_arrSeg[k], n)) {
      m_pCnnEnd = const_cast<CSegNode*>(n);
      RemoveFrom(k);
      return true;
    }
  }
  return false;
}

bool CSegPath::PopSegAt(int dir, const CSegNode* n) {
  for (int k = GetSegCount() - 1; k >= 0; --k) {
    if (!Touches(m_arrSeg[k], n)) continue;
    m_pCnnEnd = m_arrSeg[k]->GetCnnAnother(n);
    // The removed tail is walked while m_arrFrom still holds its entry nodes, so this has to come
    // before RemoveFrom.
    for (int j = k; j < GetSegCount(); ++j)
      m_arrSeg[j]->DecreaseCalTime(dir, m_arrFrom[j]);
    RemoveFrom(k);
    return true;
  }
  return false;
}

int CSegPath::IsSegSearched(const CSegNode* n, const CSeg* s) const {
  if (!m_traversals.empty()) return m_traversals.count(Traversal{s, n}) != 0 ? 1 : 0;
  for (INT_PTR k = 0; k < m_arrSeg.GetSize(); ++k) {
    if (m_arrSeg[k] == s && m_arrFrom[k] == n) return 1;
  }
  return 0;
}

// For A-B, B-C, C-D the results are A 0, B 1, C 2 and D 2: no segment leaves the end node, so it
// gets the last index.
int CSegPath::FindCnn(const CSegNode* n) const {
  if (m_arrSeg.IsEmpty()) return -1;
  if (n == m_pCnnBegin) return 0;
  // Segment k is entered from the node reached after k segments.
  for (int k = 1; k < GetSegCount(); ++k) {
    if (m_arrFrom[k] == n) return k;
  }
  return n == m_pCnnEnd ? GetSegCount() - 1 : -1;
}

bool CSegPath::GetPath(KtDbPLine& pl) const {
  if (m_arrSeg.IsEmpty()) return false;
  CSeg joined(*m_arrSeg[m_arrSeg.GetSize() - 1]);
  for (INT_PTR k = m_arrSeg.GetSize() - 2; k >= 0; --k)
    joined.Join(m_arrSeg[k]);
  CGeBorderArray borders;
  joined.GetBorder(borders);
  pl.reset(0, 0);
  AreaOpr::GetPolyFromBorder(borders, pl);
  return true;
}
