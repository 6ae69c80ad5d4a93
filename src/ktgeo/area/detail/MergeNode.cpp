/*
 * Holds the ownership and list handling of merge nodes and their parents, while the merging itself
 * is driven by the manager that both point back to.
 */
#include <ktgeo/area/detail/MergeNode.h>

#include <ktgeo/area/detail/MergeNodeLists.h>

namespace ktgeo::detail {

CMergeNode::CMergeNode(CMergeNodeOpr* owner, const CGeBorder& border) : m_owner(owner), m_border(border) {}

CMergeNode::~CMergeNode() = default;

void CMergeNode::GetParents(CMergeNodeParentArray& out) const {
  out.Copy(m_parents);
}

// Passing the node itself appends nothing but still drops repeats.
void CMergeNode::InheritParents(const CMergeNode& other) {
  if (&other != this) m_parents.Append(other.m_parents);
  KeepLastOccurrences(m_parents);
}

CMergeNodeParent::CMergeNodeParent(CMergeNodeOpr* owner, CMergeNode* main)
    : m_mainNode(main), m_owner(owner) {}

// The main node is freed through the owner's pool, so parents have to be destroyed while that pool
// still exists; the pieces are left to the owner.
CMergeNodeParent::~CMergeNodeParent() {
  if (m_owner && m_mainNode) m_owner->DeleteNode(m_mainNode);
}

void CMergeNodeParent::GetPieces(CMergeNodeArray& out) const {
  out.Copy(m_pieces);
}

void CMergeNodeParent::GetBorders(CGeBorderArray& out) const {
  out.RemoveAll();
  if (m_pieces.IsEmpty()) {
    if (m_mainNode) out.Add(m_mainNode->GetBorder());
    return;
  }
  for (const CMergeNode* piece : m_pieces)
    out.Add(piece->GetBorder());
}

CGeBorder CMergeNodeParent::GetMainBorder() const {
  return m_mainNode ? m_mainNode->GetBorder() : CGeBorder();
}

int CMergeNodeParent::IsNull() const {
  return m_mainNode && m_mainNode->Border().IsNull() ? 1 : 0;
}

}  // namespace ktgeo::detail
