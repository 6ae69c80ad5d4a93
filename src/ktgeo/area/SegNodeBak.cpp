/*
 * Snapshots a node's point and segment order so that they can be put back; only a pointer to the
 * node is kept, so the node must still exist when Recover runs.
 */
#include <ktgeo/area/Seg.h>

#include <algorithm>

CSegNodeBak::CSegNodeBak() = default;
CSegNodeBak::CSegNodeBak(const CSegNodeBak& other) = default;
CSegNodeBak& CSegNodeBak::operator=(const CSegNodeBak& other) = default;
CSegNodeBak::~CSegNodeBak() = default;

void CSegNodeBak::BackUp(CSegNode* n) {
  m_pNode = n;
  if (!n) return;
  m_pt = n->GetPt();
  n->GetSegs(m_arrSeg);
}

void CSegNodeBak::Recover() {
  if (!m_pNode) return;
  m_pNode->SetPt(m_pt);
  const int count = std::min(m_pNode->GetSegCount(), static_cast<int>(m_arrSeg.GetSize()));
  for (int i = 0; i < count; ++i)
    m_pNode->SetSeg(i, m_arrSeg[i]);
}
