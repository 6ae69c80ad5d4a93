/*
 * Keeps the R-tree balanced while entries come, move and go, and reports the keys whose boxes meet
 * a window. Ownership is divided: the root holds the inner nodes, while leaf entries and their
 * values are freed through m_keys and m_shadowed, so an entry must be in one of the two. Insertion
 * into an existing tree, deletion and modification share Reinsert, which picks a target with
 * FindNodeToInsert and hands it to InsertNode, where splits climb towards the root. Nodes go back
 * at their own level, leaf entries at 1.
 */
#include <ktgeo/search/RTree.h>

#include <algorithm>
#include <cstddef>

#include <ktgeo/platform/base/KtCommon.h>
#include <ktgeo/platform/frame/MessageBox.h>

namespace {

// Nodes and values are deleted under the unit name they were registered with; CRTreeT uses an
// equal string for the entries and values it makes.
constexpr char kUnit[] = "RTree.cpp";
// Common parts of the groups of a split are measured with this tolerance.
constexpr double kBoxTol = 1.0;

RTreeNode* MakeNode(int level, CRTree* tree) {
  return MakeOwned<RTreeNode>(kUnit, level, tree).release();
}

}  // namespace

CRTree::~CRTree() {
  Release();
}

void CRTree::Release() {
  // The root takes the inner nodes with it; leaf entries and their values belong to the key map.
  if (m_root != nullptr) DeleteRegistered(m_root, kUnit);
  m_root = nullptr;
  // The value pointer is read before the entry goes, because the entry is the only place it is
  // taken from here.
  auto deleteEntry = [](RTreeNode* entry) {
    RNodeValue* value = entry->m_value;
    DeleteRegistered(entry, kUnit);
    DeleteRegistered(value, kUnit);
  };
  for (const ktgeo::detail::KeyTable::Slot& mapped : m_keys.InKeyOrder())
    deleteEntry(mapped.entry);
  for (RTreeNode* entry : m_shadowed)
    deleteEntry(entry);
  m_keys.Clear();
  m_shadowed.clear();
}

void CRTree::Print() const {
  if (m_root == nullptr) return;
  const CString text = m_root->GetCStr();
  (void)text;
}

void CRTree::MapEntry(RTreeNode* entry) {
  ktgeo::detail::KeyTable::Slot* slot = nullptr;
  // When the key is already taken, slot is left at the existing mapping, which the lines below
  // hand over to the new entry.
  if (m_keys.TryAdd(entry->m_value->GetKey(), entry, slot)) return;
  AfxMessageBox(L"警告:发现重复的叶节点", MB_OK, 0);
  // The older entry stays in the tree; keeping it here keeps it owned.
  m_shadowed.push_back(slot->entry);
  slot->entry = entry;
}

// Reads the key through the entry's value, so it has to run before either is deleted.
void CRTree::UnmapEntry(RTreeNode* entry) {
  const unsigned __int64 key = entry->m_value->GetKey();
  ktgeo::detail::KeyTable::Slot* mapped = m_keys.Find(key);
  if (mapped != nullptr && mapped->entry == entry) {
    // The newest older entry of the key, if any, becomes the key's entry again.
    const auto older = std::find_if(m_shadowed.rbegin(), m_shadowed.rend(),
                                    [key](const RTreeNode* e) { return e->m_value->GetKey() == key; });
    if (older == m_shadowed.rend()) {
      m_keys.Erase(mapped);
    } else {
      mapped->entry = *older;
      // erase needs a forward iterator to the same element: with a, b stored and b found,
      // older.base() points past b and one step further gives b itself.
      m_shadowed.erase(std::next(older).base());
    }
    return;
  }
  // The entry was not the mapped one, so it can only be listed among the older entries; the key's
  // mapping stays as it is.
  const auto shadowed = std::find(m_shadowed.begin(), m_shadowed.end(), entry);
  if (shadowed != m_shadowed.end()) m_shadowed.erase(shadowed);
}

void CRTree::AddNode(RTreeNode* entry) {
  if (m_root == nullptr) {
    m_root = MakeNode(2, this);
    m_root->AddChild(entry);
    return;
  }
  Reinsert(entry);
}

void CRTree::Reinsert(RTreeNode* node) {
  RTreeNode* target = FindNodeToInsert(node);
  if (target == nullptr && m_root != nullptr && m_root->GetChildCount() == 0) {
    // A root emptied by deletions takes the node directly, at the height the node needs.
    m_root->m_level = node->m_level + 1;
    m_root->AddChild(node);
    return;
  }
  // The target is also null when the node stands as high as the root, for instance a level 2
  // orphan after an emptied root restarted at level 2; InsertNode then puts a level 3 root above
  // both.
  InsertNode(node, target);
}

void CRTree::Reinsert(const KtArray<RTreeNode*>& nodes) {
  for (RTreeNode* node : nodes)
    Reinsert(node);
}

// Orphans go back only after CondenseTree has finished, so none lands in a node about to be
// dissolved. Unmapping comes before the deletes because it still needs the value's key.
void CRTree::DelNode(RTreeNode* entry, void* /*key*/) {
  RTreeNode* parent = entry->m_parent;
  if (parent == nullptr || !entry->IsLeaf()) return;
  parent->Detach(entry);
  KtArray<RTreeNode*> orphans;
  CondenseTree(parent, orphans);
  Reinsert(orphans);
  UnmapEntry(entry);
  RNodeValue* value = entry->m_value;
  DeleteRegistered(entry, kUnit);
  DeleteRegistered(value, kUnit);
}

// The exact bounds are refreshed up the tree before the cover test, so an entry that stays put,
// even one sticking out of its parent by less than the test's tolerance, is still found by
// searches.
void CRTree::ModifyNode(RTreeNode* entry) {
  if (!entry->IsLeaf()) return;
  entry->m_range = entry->m_value->GetRange();
  entry->PublishBoxes();
  entry->UpdateBoundsUpward();
  RTreeNode* parent = entry->m_parent;
  if (parent == nullptr || parent->IsCover(entry)) return;
  parent->Detach(entry);
  KtArray<RTreeNode*> orphans;
  // This may delete parent, which must not be used afterwards.
  CondenseTree(parent, orphans);
  orphans.Add(entry);
  Reinsert(orphans);
}

void CRTree::SearchPerhaps(const OdGePoint3d& pt, double r, KtArray<void*>& out, double tol) const {
  SearchPerhapsXY(pt, r, r, out, tol);
}

void CRTree::SearchPerhapsXY(const OdGePoint3d& pt, double rx, double ry, KtArray<void*>& out,
                             double tol) const {
  const ktcommon::CXYRange window(ktcommon::CRange(pt.x - rx, pt.x + rx),
                                  ktcommon::CRange(pt.y - ry, pt.y + ry));
  CollectKeys(window, out, tol);
}

void CRTree::SearchPerhapsPtRange(const OdGePoint3d& p1, const OdGePoint3d& p2, KtArray<void*>& out,
                                  double tol) const {
  const ktcommon::CXYRange window(ktcommon::CRange(p1.x, p2.x), ktcommon::CRange(p1.y, p2.y));
  CollectKeys(window, out, tol);
}

void CRTree::SearchPerhapsRange(const ktcommon::CXYRange& window, KtArray<void*>& out, double tol) const {
  CollectKeys(window, out, tol);
}

void CRTree::CollectKeys(const ktcommon::CXYRange& window, KtArray<void*>& out, double tol) const {
  out.RemoveAll();
  VisitKeys(
      window, tol, [](void* key, void* list) { static_cast<KtArray<void*>*>(list)->Add(key); }, &out);
}

void CRTree::VisitKeys(const ktcommon::CXYRange& window, double tol, void (*visit)(void* key, void* context),
                       void* context) const {
  if (m_root == nullptr) return;
  // Carries the caller's function and context through the single context pointer of VisitValues;
  // it lives on the stack, so it is valid only during this call.
  struct KeyVisit {
    void (*visit)(void* key, void* context);
    void* context;
  } keyVisit{visit, context};
  m_root->VisitValues(
      RTreeNode::WindowOf(window, tol),
      [](RNodeValue* value, void* target) {
        const KeyVisit& to = *static_cast<KeyVisit*>(target);
        to.visit(value->m_key, to.context);
      },
      &keyVisit);
}

// A leaf entry stops at the node whose chosen child is a leaf. A level 2 node under a level 4 root
// descends to a level 2 child, where the loop ends, and that child's level 3 parent is the answer.
RTreeNode* CRTree::FindNodeToInsert(const RTreeNode* node) const {
  if (m_root == nullptr || m_root->IsLeaf()) return nullptr;
  const RTreeNode::Bound box = node->RangeBound();
  RTreeNode* current = m_root;
  const RTreeNode::InsertSlot* slots = current->m_insertSlots.GetData();
  int count = current->m_insertSlots.GetSize();
  int level = current->m_level;
  while (level > node->m_level) {
    const int chosen = RTreeNode::FindPriorityIndex(slots, count, box);
    if (chosen < 0) break;
    const RTreeNode::InsertSlot& child = slots[chosen];
    if (child.leaf) return current;
    // The insertion that follows updates the nodes on the way; their loads start now, without
    // holding up the descent.
    const char* bytes = reinterpret_cast<const char*>(child.node);
    for (std::size_t offset = 0; offset < sizeof(RTreeNode); offset += 64)
      __builtin_prefetch(bytes + offset);
    // The child's slots are read next, all of them: their lines load together.
    const char* slotBytes = reinterpret_cast<const char*>(child.slots);
    for (std::size_t offset = 64; offset < sizeof(RTreeNode::InsertSlot) * child.slotCount; offset += 64)
      __builtin_prefetch(slotBytes + offset);
    current = child.node;
    slots = child.slots;
    count = child.slotCount;
    level = child.level;
  }
  return current->m_parent;
}

void CRTree::InsertNode(RTreeNode* node, RTreeNode* target) {
  if (m_root == nullptr) return;
  RTreeNode* sibling = node;
  // A split leaves the new sibling with a parent pointer but not yet in that parent's child list;
  // the next round adds it there, or the new root below does.
  while (target != nullptr) {
    target->AddChild(sibling);
    if (target->GetChildCount() <= kMaxNodeCount) return;
    sibling = SplitNode(target);
    target = target->m_parent;
  }
  RTreeNode* root = MakeNode(sibling->m_level + 1, this);
  root->AddChild(m_root);
  root->AddChild(sibling);
  m_root = root;
}

RTreeNode* CRTree::SplitNode(RTreeNode* node) {
  return SplitNode_Linear(node);
}

RTreeNode* CRTree::SplitNode_Linear(RTreeNode* node) {
  RTreeNode* sibling = MakeNode(node->m_level, this);
  sibling->m_parent = node->m_parent;

  KtArray<RTreeNode*>& left = m_left;
  KtArray<RTreeNode*>& right = m_right;
  KtArray<RTreeNode*>& bottom = m_bottom;
  KtArray<RTreeNode*>& top = m_top;
  // SplitByDist appends, so groups left from the previous split must be cleared first.
  left.RemoveAll();
  right.RemoveAll();
  bottom.RemoveAll();
  top.RemoveAll();
  SplitByDist(node, true, left, right);
  SplitByDist(node, false, bottom, top);

  // The axis whose larger group box is smaller wins; on a tie, the one whose groups overlap less.
  const double areaX = std::max(RTreeNode::RecalMBR(left), RTreeNode::RecalMBR(right));
  // With group areas 40 and 90 along x but 60 and 70 along y, 90 is compared with 70 and the split
  // goes along y.
  const double areaY = std::max(RTreeNode::RecalMBR(bottom), RTreeNode::RecalMBR(top));
  auto groupsOverlap = [](const KtArray<RTreeNode*>& a, const KtArray<RTreeNode*>& b) {
    ktcommon::CXYRange boxA, boxB, common;
    RTreeNode::RecalMBR(a, boxA);
    RTreeNode::RecalMBR(b, boxB);
    return boxA.GetInsectRange(boxB, common, kBoxTol) ? common.GetArea() : 0.0;
  };
  auto warnIfEmpty = [](const KtArray<RTreeNode*>& a, const KtArray<RTreeNode*>& b, const wchar_t* text) {
    if (a.IsEmpty() || b.IsEmpty()) AfxMessageBox(text, MB_OK, 0);
  };

  bool alongX;
  const int byArea = ktcommon::CompareDbl(areaX, areaY);
  if (byArea == -1) {
    alongX = true;
    warnIfEmpty(left, right, L"arrRight1.length==0");
  } else if (byArea == 1) {
    alongX = false;
    warnIfEmpty(bottom, top, L"arrTop4.length==0");
  } else {
    // Equal overlaps choose y.
    alongX = groupsOverlap(left, right) < groupsOverlap(bottom, top);
    if (alongX) {
      warnIfEmpty(left, right, L"arrRight2.length==0");
    } else {
      warnIfEmpty(bottom, top, L"arrTop3.length==0");
    }
  }
  // Only the far group moves; the near group and children in neither group stay in node.
  node->MoveChildTo(sibling, alongX ? right : top);
  return sibling;
}

void CRTree::SplitByDist(const RTreeNode* node, bool alongX, KtArray<RTreeNode*>& nearGroup,
                         KtArray<RTreeNode*>& farGroup) const {
  const ktcommon::CRange& side = alongX ? node->m_range.GetXRange() : node->m_range.GetYRange();
  auto axisOf = [alongX](const RTreeNode* child) -> const ktcommon::CRange& {
    return alongX ? child->m_range.GetXRange() : child->m_range.GetYRange();
  };
  auto nearGap = [&](const RTreeNode* child) { return axisOf(child).GetLower() - side.GetLower(); };
  auto farGap = [&](const RTreeNode* child) { return side.GetUpper() - axisOf(child).GetUpper(); };

  KtArray<RTreeNode*>& ties = m_ties;
  ties.RemoveAll();
  for (int i = 0; i < node->GetChildCount(); ++i) {
    // For a side from 0 to 10, a child at 1..3 has gaps 1 and 7 and is near, one at 6..9 has gaps
    // 6 and 1 and is far, and one at 4..6 ties.
    const int order = alongX ? node->CompareDistX(i) : node->CompareDistY(i);
    RTreeNode* child = node->GetChildAt(i);
    if (order == 1) {
      nearGroup.Add(child);
    } else if (order == -1) {
      farGroup.Add(child);
    } else {
      ties.Add(child);
    }
  }
  // Ties go to one group at most, and the near one is asked first. If all seven children tie, near
  // takes seven and the fill below then moves two to far.
  if (nearGroup.GetSize() < kMinNodeCount) {
    nearGroup.Append(ties);
  } else if (farGroup.GetSize() < kMinNodeCount) {
    farGroup.Append(ties);
  }

  // A group left too small takes the members of the other group that lie nearest to its side.
  auto fill = [](KtArray<RTreeNode*>& small, KtArray<RTreeNode*>& large, auto gapToSmallSide) {
    std::stable_sort(large.begin(), large.end(), [&](const RTreeNode* a, const RTreeNode* b) {
      return gapToSmallSide(a) < gapToSmallSide(b);
    });
    int moved = 0;
    while (small.GetSize() < kMinNodeCount && moved < large.GetSize())
      small.Add(large[moved++]);
    // The moved members are the sorted front of large, which kept its size during the loop so that
    // the index stayed valid.
    large.RemoveAt(0, moved);
  };
  if (nearGroup.GetSize() < kMinNodeCount) {
    fill(nearGroup, farGroup, nearGap);
  } else if (farGroup.GetSize() < kMinNodeCount) {
    fill(farGroup, nearGroup, farGap);
  }
}

// Children are detached before their node is deleted, since the node's destructor would delete
// inner children too. The root has no parent and is never dissolved, even when empty.
void CRTree::CondenseTree(RTreeNode* node, KtArray<RTreeNode*>& orphans) {
  RTreeNode* current = node;
  while (current->m_parent != nullptr && current->GetChildCount() < kMinNodeCount) {
    for (int i = current->GetChildCount() - 1; i >= 0; --i) {
      orphans.Add(current->Detach(current->GetChildAt(i)));
    }
    // Detach clears current's parent pointer, so the parent is saved first to continue the climb.
    RTreeNode* parent = current->m_parent;
    parent->Detach(current);
    DeleteRegistered(current, kUnit);
    current = parent;
  }
}
