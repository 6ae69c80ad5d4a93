/*
 * Replaces overlapping borders by pieces that do not overlap, working on nodes held in one pool.
 * Build gives every input a parent with one starting piece, then takes candidate pairs through
 * MergeParents to MergeTwoParents, which compares two piece lists, and MergeTwoNodes, which turns
 * one overlap into new nodes. New nodes inherit the parents of the nodes they come from, and those
 * links decide which lists they join and leave. GetBorder and GetParents only read what Build
 * left.
 */
#include <ktgeo/area/detail/MergeNode.h>

#include <utility>
#include <vector>

#include <ktgeo/area/detail/MergeNodeLists.h>
#include <ktgeo/core/loop/AreaOpr.h>
#include <ktgeo/platform/base/Owned.h>
#include <ktgeo/search/BoundInOpr.h>

namespace ktgeo::detail {

namespace {

// The pool is compacted once this many of its slots, and at least half of them, are empty.
constexpr int kPoolCompactHoles = 32;

void AppendAll(CMergeNodeArray& to, const CMergeNodeArray& from) {
  for (CMergeNode* node : from)
    to.Add(node);
}

}  // namespace

CMergeNodeOpr::CMergeNodeOpr() = default;

CMergeNodeOpr::~CMergeNodeOpr() {
  Release();
}

void CMergeNodeOpr::Release() {
  // A parent deletes its main node on the way out; the pieces go with the pool afterwards.
  for (CMergeNodeParent* parent : m_parents)
    DeleteRegistered(parent, kMemoryUnit);
  m_parents.RemoveAll();
  // The live nodes are copied out first because DeleteNode may compact m_pool, which would upset a
  // loop over it.
  CMergeNodeArray live;
  for (CMergeNode* node : m_pool) {
    if (node) live.Add(node);
  }
  DeleteNodes(live);
  m_pool.clear();
  m_poolHoles = 0;
}

CMergeNode* CMergeNodeOpr::NewNode(const CGeBorder& border) {
  CMergeNode* node = MakeOwned<CMergeNode>(kMemoryUnit, this, border).release();
  node->m_poolSlot = static_cast<int>(m_pool.size());
  m_pool.push_back(node);
  return node;
}

// The border goes into two nodes: the main node keeps the input unchanged for GetMainBorder, while
// the piece is the one that merging may replace. The main node is not put in m_pieces.
CMergeNodeParent* CMergeNodeOpr::NewParent(const CGeBorder& border) {
  CMergeNode* main = NewNode(border);
  CMergeNodeParent* parent = MakeOwned<CMergeNodeParent>(kMemoryUnit, this, main).release();
  main->m_parents.Add(parent);
  CMergeNode* piece = NewNode(border);
  piece->m_parents.Add(parent);
  parent->m_pieces.Add(piece);
  return parent;
}

void CMergeNodeOpr::DeleteNode(CMergeNode* node) {
  if (!node) return;
  const int slot = node->m_poolSlot;
  // Only nodes of this pool are deleted here; anything else is not ours to free.
  if (slot < 0 || slot >= static_cast<int>(m_pool.size()) || m_pool[slot] != node) return;
  m_pool[slot] = nullptr;
  ++m_poolHoles;
  DeleteRegistered(node, kMemoryUnit);
  // Both conditions count: a pool of 40 is compacted at 32 holes, one of 100 only at 50. Each
  // survivor gets its new slot, as the ownership test above relies on it.
  if (m_poolHoles >= kPoolCompactHoles && 2 * m_poolHoles >= static_cast<int>(m_pool.size())) {
    std::vector<CMergeNode*> compacted;
    compacted.reserve(m_pool.size() - static_cast<std::size_t>(m_poolHoles));
    for (CMergeNode* live : m_pool) {
      if (!live) continue;
      live->m_poolSlot = static_cast<int>(compacted.size());
      compacted.push_back(live);
    }
    m_pool = std::move(compacted);
    m_poolHoles = 0;
  }
}

void CMergeNodeOpr::DeleteNodes(CMergeNodeArray& nodes) {
  // A repeated entry would be read again after its node was freed, so repeats go first.
  KeepLastOccurrences(nodes);
  for (INT_PTR k = nodes.GetSize() - 1; k >= 0; --k)
    DeleteNode(nodes[k]);
  nodes.RemoveAll();
}

void CMergeNodeOpr::EraseNode(CMergeNode* node) {
  // A copy is walked because the loop empties the node's own parent list.
  const CMergeNodeParentArray parents(node->m_parents);
  for (CMergeNodeParent* parent : parents) {
    RemoveAll(parent->m_pieces, node);
    RemoveAll(node->m_parents, parent);
  }
  DeleteNode(node);
}

void CMergeNodeOpr::AttachToParents(CMergeNode* node) {
  const CMergeNodeParentArray parents(node->m_parents);
  for (CMergeNodeParent* parent : parents) {
    if (!Holds(parent->m_pieces, node)) parent->m_pieces.Add(node);
  }
}

void CMergeNodeOpr::Build(const CGeBorderArray& borders, double tol, double angle) {
  CBorderPairMap pairs;
  BoundInOpr::GetBorderInPerhaps(borders, pairs, tol);
  Build(borders, pairs, tol, angle);
}

void CMergeNodeOpr::Build(const CGeBorderArray& borders, const CBorderPairMap& pairs, double tol,
                          double angle) {
  Release();
  for (const CGeBorder& border : borders)
    m_parents.Add(NewParent(border));

  // The input borders never change and neither does the border tolerance during the build, so whether a
  // border is null is asked once.
  const std::size_t count = static_cast<std::size_t>(m_parents.GetSize());
  std::vector<char> isNull(count);
  for (std::size_t i = 0; i < count; ++i)
    isNull[i] = static_cast<char>(m_parents[static_cast<INT_PTR>(i)]->IsNull());
  std::vector<char> processed(count, 0);
  for (INT_PTR i = 0; i < m_parents.GetSize(); ++i) {
    CMergeNodeParent* parent = m_parents[i];
    // A null border takes no part in merging but keeps its starting piece, so GetBorder still
    // returns it.
    if (isNull[static_cast<std::size_t>(i)]) continue;
    const auto found = pairs.find(static_cast<int>(i));
    if (found == pairs.end() || !found->second || found->second->empty()) continue;
    CMergeNodeParentArray candidates;
    for (int j : *found->second) {
      CMergeNodeParent* other = m_parents[j];
      // Each pair is merged once, when its lower index comes up.
      const std::size_t k = static_cast<std::size_t>(j);
      if (!isNull[k] && !processed[k]) candidates.Add(other);
    }
    MergeParents(parent, candidates, tol, angle);
    // If 2 and 5 list each other, the pair is merged at 2, and this mark drops 2 from the
    // candidates of 5.
    processed[static_cast<std::size_t>(i)] = 1;
  }
}

void CMergeNodeOpr::GetBorder(CGeBorderArray& out) const {
  PointerSet<CMergeNode> seen;
  std::vector<CMergeNode*> given;
  for (const CMergeNodeParent* parent : m_parents) {
    if (parent->m_pieces.IsEmpty()) {
      out.Add(parent->GetMainBorder());
      continue;
    }
    given.clear();
    for (CMergeNode* piece : parent->m_pieces) {
      if (seen.Contains(piece)) continue;
      out.Add(piece->GetBorder());
      given.push_back(piece);
    }
    for (CMergeNode* piece : given)
      seen.Insert(piece);
  }
}

void CMergeNodeOpr::GetParents(CMergeNodeParentArray& out) const {
  out.Copy(m_parents);
}

void CMergeNodeOpr::MergeParents(CMergeNodeParent* parent, const CMergeNodeParentArray& others, double tol,
                                 double angle) {
  for (CMergeNodeParent* other : others)
    MergeTwoParents(parent, other, tol, angle);
}

// Take a = 0 to 10 and b = 5 to 15 on one line, with a small tol. The overlap gives common 5 to 10
// and onlyB 10 to 15, and Subtract leaves 0 to 5 of a. In the end a holds 0 to 5 and 5 to 10,
// while b holds 10 to 15 and the same 5 to 10 node, so GetBorder returns three borders. Replaced
// nodes are deleted last because the loops still read them.
void CMergeNodeOpr::MergeTwoParents(CMergeNodeParent* a, CMergeNodeParent* b, double tol, double angle) {
  CMergeNodeArray removed;
  CMergeNodeArray added;
  for (INT_PTR i = 0; i < a->m_pieces.GetSize(); ++i) {
    CMergeNode* piece = a->m_pieces[i];
    CMergeNodeArray matched;
    CMergeNodeArray common;
    CMergeNodeArray onlyB;
    // b's list changes only after this loop.
    for (CMergeNode* other : b->m_pieces) {
      // An earlier merge may already have given both inputs this same node.
      if (other == piece) continue;
      CMergeNodeArray onlyAHere;
      CMergeNodeArray onlyBHere;
      CMergeNodeArray commonHere;
      if (MergeTwoNodes(piece, other, tol, angle, onlyAHere, onlyBHere, commonHere) != 1) continue;
      matched.Add(other);
      removed.Add(other);
      removed.Add(piece);
      AppendAll(added, onlyBHere);
      AppendAll(added, commonHere);
      AppendAll(common, commonHere);
      AppendAll(onlyB, onlyBHere);
      // What is left of `piece` outside all the overlaps is cut below, once every overlap is known.
      DeleteNodes(onlyAHere);
    }
    if (matched.IsEmpty()) continue;

    CGeBorderArray cutters;
    for (const CMergeNode* node : common)
      cutters.Add(node->GetBorder());
    CGeBorderArray rest;
    // All overlaps are cut in one go: with cutters 2 to 4 and 6 to 8, piece 0 to 10 leaves 0 to 2,
    // 4 to 6 and 8 to 10, whereas the remainders of the separate overlaps would overlap each
    // other.
    AreaOpr::Subtract(piece->GetBorder(), cutters, rest, tol);
    CMergeNodeArray restPieces;
    if (!rest.IsEmpty()) {
      removed.Add(piece);
      for (const CGeBorder& border : rest) {
        CMergeNode* node = NewNode(border);
        node->InheritParents(*piece);
        restPieces.Add(node);
      }
      AppendAll(added, restPieces);
    }
    // The list of b is updated before the next piece of a is taken, so that piece meets only the
    // parts of b still unmatched.
    RemoveAllOf(b->m_pieces, PointerSet<CMergeNode>(matched));
    AppendAll(b->m_pieces, onlyB);
    // The common pieces join the piece lists only at the end; the rest of `piece` takes its place at the
    // end of the list, so it is looked at again against what `b` now holds.
    if (!rest.IsEmpty()) {
      a->m_pieces.RemoveAt(i);
      --i;
      AppendAll(a->m_pieces, restPieces);
    }
  }

  KeepLastOccurrences(added);
  KeepLastOccurrences(removed);
  // A remainder made in one round can be matched in a later one and so stand in both lists; it
  // must not be attached, as it is about to be deleted.
  RemoveAllOf(added, PointerSet<CMergeNode>(removed));
  // A replaced piece may belong to a third input too. Its replacements inherited that parent, so
  // attaching puts them in the third list before EraseNode takes the old piece out.
  for (CMergeNode* node : added)
    AttachToParents(node);
  for (CMergeNode* node : removed)
    EraseNode(node);
}

void CMergeNodeOpr::NodesFrom(const CBorderPtrVector& borders, const CMergeNode* first,
                              const CMergeNode* second, CMergeNodeArray& out) {
  for (const CGeBorder* border : borders) {
    CMergeNode* node = NewNode(*border);
    node->InheritParents(*first);
    if (second) node->InheritParents(*second);
    out.Add(node);
  }
}

// The three lists must come in empty: a filled common would be taken for a match, and without a
// match all three are deleted.
int CMergeNodeOpr::MergeTwoNodes(CMergeNode* a, CMergeNode* b, double tol, double angle,
                                 CMergeNodeArray& onlyA, CMergeNodeArray& onlyB, CMergeNodeArray& common) {
  const CGeBorder& borderA = a->Border();
  const CGeBorder& borderB = b->Border();
  if (borderA.IsNull() || borderB.IsNull()) return 0;
  const bool arcA = borderA.IsArc() != 0;
  const bool arcB = borderB.IsArc() != 0;
  if (arcA != arcB) return 0;

  CBorderPtrVector piecesA;
  CBorderPtrVector piecesB;
  CBorderPtrVector piecesCommon;
  const auto releaseAll = [&] {
    ReleaseBorderPtrVector(piecesA);
    ReleaseBorderPtrVector(piecesB);
    ReleaseBorderPtrVector(piecesCommon);
  };
  // Creating nodes can throw as well as the geometry, and the heap edges have no other owner, so
  // they are released on both ways out.
  try {
    const int merged = arcA ? MergeTwoArcs(borderA, borderB, piecesA, piecesB, piecesCommon, tol, angle)
                            : MergeTwoLines(borderA, borderB, piecesA, piecesB, piecesCommon, tol, angle);
    if (merged == 1) {
      NodesFrom(piecesA, a, nullptr, onlyA);
      NodesFrom(piecesB, b, nullptr, onlyB);
      NodesFrom(piecesCommon, a, b, common);
    }
  } catch (...) {
    releaseAll();
    throw;
  }
  releaseAll();
  if (!common.IsEmpty()) return 1;
  DeleteNodes(common);
  DeleteNodes(onlyB);
  DeleteNodes(onlyA);
  return 0;
}

int CMergeNodeOpr::MergeTwoNodes(CMergeNode* a, CMergeNode* b, double tol, double angle,
                                 CMergeNodeArray& onlyA) {
  CMergeNodeArray onlyB;
  CMergeNodeArray common;
  const int merged = MergeTwoNodes(a, b, tol, angle, onlyA, onlyB, common);
  // These nodes already sit in the pool and would stay there until Release if the lists were just
  // dropped.
  DeleteNodes(common);
  DeleteNodes(onlyB);
  return merged;
}

}  // namespace ktgeo::detail
