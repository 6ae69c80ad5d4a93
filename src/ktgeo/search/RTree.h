#pragma once

#include <algorithm>
#include <cstddef>
#include <map>
#include <vector>

#include <ktgeo/core/numeric/CXYRange.h>
#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/base/KtArray.h>
#include <ktgeo/platform/base/Owned.h>
#include <ktgeo/platform/frame/CString.h>
#include <ktgeo/platform/frame/WinTypes.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>
#include <ktgeo/search/detail/KeyTable.h>
#include <ktgeo/search/detail/PooledReallocator.h>

class CRTree;

/// A caller's object (the key) with its box in the XY plane, held in a leaf entry of a `CRTree`. A value
/// handed to a tree belongs to the tree, which deletes it through the virtual destructor; deleting a value
/// never touches the key's object.
class KTGEO_API RNodeValue {
 public:
  RNodeValue(void* key, const ktcommon::CXYRange& range);
  /// The square box from x - tol to x + tol and from y - tol to y + tol around `point` (z is ignored).
  RNodeValue(void* key, const OdGePoint3d& point, double tol);
  RNodeValue(const RNodeValue&) = default;
  RNodeValue& operator=(const RNodeValue&) = default;
  virtual ~RNodeValue();

  // Values are many and small; they come from a pool, which callers never see.
  static void* operator new(std::size_t size);
  static void operator delete(void* block, std::size_t size) noexcept;

  /// The key as an integer.
  unsigned __int64 GetKey() const;
  ktcommon::CXYRange GetRange() const { return m_range; }
  /// Replaces the box. A value already in a tree is re-placed by the tree's `ModifyNode`.
  void SetRange(const ktcommon::CXYRange& range) { m_range = range; }

 protected:
  /// A zero box at the origin.
  explicit RNodeValue(void* key);

 private:
  friend class CRTree;

  void* m_key;
  ktcommon::CXYRange m_range;
};

/// A node of a `CRTree`: an inner node of level 2 or more, whose box is the union of its children's boxes
/// as far as its upkeep goes (changes below 1.0 do not climb), or a leaf entry of level 1 that holds one
/// value. An inner node owns its inner children; leaf entries belong to the tree. Not copyable.
class KTGEO_API RTreeNode {
 public:
  /// An inner node of `level`: zero box, no parent, no children.
  RTreeNode(int level, CRTree* tree);
  /// A leaf entry of level 1 holding `value`, with the value's box, mapped under the value's key in
  /// `tree`. A key that the tree already maps shows a warning and is then mapped to this entry; the older
  /// entry stays in the tree and is still freed with it.
  RTreeNode(RNodeValue* value, CRTree* tree);
  /// Unregisters and deletes every inner child, last first; leaf entries are left to the tree.
  ~RTreeNode();
  RTreeNode(const RTreeNode&) = delete;
  RTreeNode& operator=(const RTreeNode&) = delete;

  // Nodes are many and small; they come from a pool, which callers never see.
  static void* operator new(std::size_t size);
  static void operator delete(void* block, std::size_t size) noexcept;

  /// Appends `child`, becomes its parent and widens this box and, while a box grows by 1.0 or more, the
  /// boxes above.
  void AddChild(RTreeNode* child);
  /// Removes the first occurrence of `child`, clears its parent when it was this node, recomputes this
  /// box and, while a box changes by 1.0 or more, the boxes above. Returns `child`.
  RTreeNode* Detach(RTreeNode* child);
  /// Detaches each node of `list` from this node and adds it to `target`, in list order.
  void MoveChildTo(RTreeNode* target, const KtArray<RTreeNode*>& list);
  /// The child whose box grows least by taking in `node`'s box, then the one of smaller area, then the
  /// earlier one; null when there are no children.
  RTreeNode* FindPriorityChild(const RTreeNode* node) const;
  /// Appends to `out` the values under this node whose boxes meet `window` (touching within `tol`), in
  /// depth-first order with children in their stored order. 1 when `out` holds a value afterwards.
  int GetGjInsect(const ktcommon::CXYRange& window, KtArray<RNodeValue*>& out, double tol) const;

  /// `index` must lie in 0 .. GetChildCount() - 1.
  RTreeNode* GetChildAt(int index) const;
  int GetChildCount() const;
  int GetLevel() const { return m_level; }
  RTreeNode* GetParent() const { return m_parent; }
  void SetParent(RTreeNode* parent) { m_parent = parent; }
  RNodeValue* GetLeafValue() const { return m_value; }
  bool IsLeaf() const { return m_value != nullptr; }
  /// Forgets the parent.
  void ResetAlone() { m_parent = nullptr; }

  /// 1 when `other`'s box lies in this box (tolerance 1.0).
  int IsCover(const RTreeNode* other) const;
  /// 1 when every child's box lies in this box (tolerance 1.0); at the first child that does not, shows
  /// a message and answers 0.
  int CheckRangeCover() const;
  /// 1 when every child is one level below this node and every child holding a value is of level 1.
  int IsLevelLegal() const;

  /// Gaps between child `index` and this node's sides: child's left - own left, own right - child's
  /// right, child's bottom - own bottom, own top - child's top.
  double GetDistToLeft(int index) const;
  double GetDistToRight(int index) const;
  double GetDistToBottom(int index) const;
  double GetDistToTop(int index) const;
  /// `ktcommon::CompareDbl` of the right gap with the left gap, and of the top gap with the bottom gap.
  int CompareDistX(int index) const;
  int CompareDistY(int index) const;

  /// `box` becomes the union of the boxes of `list` (left alone when `list` is empty); returns its area.
  static double RecalMBR(const KtArray<RTreeNode*>& list, ktcommon::CXYRange& box);
  /// The area of the union of the boxes of `list`; 0 for an empty list.
  static double RecalMBR(const KtArray<RTreeNode*>& list);
  /// This box becomes the union of the children's boxes; unchanged when there are none.
  void RecalRange();

  /// The level followed by ":", such as "2:".
  CString GetCStr() const;

 protected:
  /// The area of the common part of the two boxes (tolerance 1.0), 0 when they do not overlap.
  static double GetInsectArea(const RTreeNode* a, const RTreeNode* b);

 private:
  friend class CRTree;

  // `m_range` is the box that insertion and splitting decide by. Its upkeep stops climbing at changes
  // below 1.0, so an ancestor's box may fall short of a descendant's; searches therefore prune by
  // `m_bound`, the exact union of the boxes below, which only decides whether a subtree can hold an
  // answer. Beside its children a node keeps copies of what choosing a child and searching read of
  // them, so that both walk arrays instead of visiting every child.
  struct Bound {
    double xmin;
    double ymin;
    double xmax;
    double ymax;
  };
  // What an insertion needs of a child: its box, the child, whether it is a leaf entry, and the child's
  // own level and slots, so that a descent reads slot arrays alone and never the nodes on its way.
  struct InsertSlot {
    Bound range;
    RTreeNode* node;
    const InsertSlot* slots;
    int slotCount;
    int level;
    bool leaf;
  };
  // What a search needs of a child: its exact bound, and its value or else its own search slots.
  struct SearchSlot {
    Bound bound;
    RNodeValue* value;
    const SearchSlot* slots;
    int slotCount;
    bool hasBound;
  };
  // A search window with its ends in order and its tolerance.
  struct Window {
    double xlow;
    double xhigh;
    double ylow;
    double yhigh;
    double tol;
  };
  using ValueVisit = void (*)(RNodeValue* value, void* context);
  // Room for a full node and the child that makes it split.
  static constexpr int kSlotRoom = 7;
  template <class T>
  using ChildArray = KtArray<T, ktgeo::detail::PooledReallocator<T, kSlotRoom>>;

  static Window WindowOf(const ktcommon::CXYRange& window, double tol);
  // `ktcommon::IsRangeInsect` in its touching mode on both axes; inline, as searches call it most.
  static bool Meets(const Window& window, const Bound& box) {
    const double tol = window.tol;
    return window.xlow <= std::max(box.xmin, box.xmax) + tol &&
           std::min(box.xmin, box.xmax) <= window.xhigh + tol &&
           window.ylow <= std::max(box.ymin, box.ymax) + tol &&
           std::min(box.ymin, box.ymax) <= window.yhigh + tol;
  }
  // Calls `visit` for each value under `slots` whose box meets `window`, in depth-first order.
  static void VisitSlots(const SearchSlot* slots, int count, const Window& window, ValueVisit visit,
                         void* context);

  Bound RangeBound() const {
    const ktcommon::CRange& x = m_range.GetXRange();
    const ktcommon::CRange& y = m_range.GetYRange();
    return Bound{x.GetLower(), y.GetLower(), x.GetUpper(), y.GetUpper()};
  }
  SearchSlot SlotForParent() const {
    return SearchSlot{m_bound, m_value, m_slots.GetData(), m_slots.GetSize(), m_hasBound};
  }
  // The index of `FindPriorityChild` among `count` slots, or -1.
  static int FindPriorityIndex(const InsertSlot* slots, int count, const Bound& box);
  InsertSlot InsertSlotForParent() {
    return InsertSlot{RangeBound(), this,    m_insertSlots.GetData(), m_insertSlots.GetSize(),
                      m_level,      IsLeaf()};
  }
  // Brings the parent's copies of this node up to date.
  void PublishBoxes();
  void UpdateBoundsUpward();
  // Widens the bounds from this node up by `grown`, the bound of a child just added.
  void GrowBoundsUpward(const SearchSlot& grown);
  bool RecalBound();
  void VisitValues(const Window& window, ValueVisit visit, void* context) const;

  CRTree* m_tree;
  int m_level;
  ktcommon::CXYRange m_range;
  RTreeNode* m_parent = nullptr;
  ChildArray<RTreeNode*> m_children{0, 8};
  RNodeValue* m_value = nullptr;
  Bound m_bound{};
  bool m_hasBound = false;
  ChildArray<InsertSlot> m_insertSlots{0, 8};  // one per child, in the order of m_children
  ChildArray<SearchSlot> m_slots{0, 8};        // one per child, in the order of m_children
};

/// A dynamic R-tree of boxed values in the XY plane. Insertion descends by least area growth; a node that
/// receives a seventh child is split by the distances of its children to the node's sides; deletion
/// dissolves nodes left with fewer than two children and re-inserts what they held. Callers insert and
/// search through `CRTreeT<T>`, or derive their own tree. Not copyable.
class KTGEO_API CRTree {
 public:
  /// The most children a node keeps once an insertion is complete.
  static constexpr int kMaxNodeCount = 6;
  /// The fewest children of each group of a split and of a non-root node after a deletion.
  static constexpr int kMinNodeCount = 2;

  CRTree() = default;
  /// Releases the tree.
  virtual ~CRTree();
  CRTree(const CRTree&) = delete;
  CRTree& operator=(const CRTree&) = delete;

  /// Deletes every node, leaf entry and value; the tree is empty and accepts insertions again.
  void Release();
  /// Builds the root's text and drops it.
  void Print() const;

 protected:
  /// Inserts a leaf entry made for this tree; the first insertion makes a root of level 2.
  void AddNode(RTreeNode* entry);
  /// Takes a leaf entry out of the tree, re-inserts what dissolved nodes held, and deletes the entry and
  /// its value. `key` is the entry's key: the entry is unmapped under the key of its own value, and when
  /// an older entry of that key is still in the tree, the key maps to it from then on. An entry without a
  /// parent is left alone.
  void DelNode(RTreeNode* entry, void* key);
  /// Takes the current box of the entry's value and, when that has left the parent's box, re-places the
  /// entry.
  void ModifyNode(RTreeNode* entry);

  /// Each search empties `out` and appends the keys of the values whose boxes meet the window (touching
  /// within `tol`), in depth-first order with children in their stored order.
  /// The window from x - r to x + r and from y - r to y + r around `pt`.
  void SearchPerhaps(const OdGePoint3d& pt, double r, KtArray<void*>& out, double tol) const;
  /// The window of half-widths `rx` and `ry` around `pt`.
  void SearchPerhapsXY(const OdGePoint3d& pt, double rx, double ry, KtArray<void*>& out, double tol) const;
  /// The window spanned by the two corners.
  void SearchPerhapsPtRange(const OdGePoint3d& p1, const OdGePoint3d& p2, KtArray<void*>& out,
                            double tol) const;
  void SearchPerhapsRange(const ktcommon::CXYRange& window, KtArray<void*>& out, double tol) const;

  /// The node that should receive `node`: one level above it, reached from the root by the priority
  /// child at each level. Null when the tree has no root or the descent meets a node without children.
  RTreeNode* FindNodeToInsert(const RTreeNode* node) const;
  /// Adds `node` to `target` and splits upward while a node holds more than `kMaxNodeCount` children; a
  /// split root gets a new root above it. Nothing happens when the tree has no root.
  void InsertNode(RTreeNode* node, RTreeNode* target);
  /// `SplitNode_Linear`.
  RTreeNode* SplitNode(RTreeNode* node);
  /// Moves the children of the far group of the better axis into a new node of `node`'s level, whose
  /// parent is set to `node`'s parent (the caller adds it there), and returns the new node.
  RTreeNode* SplitNode_Linear(RTreeNode* node);
  /// The children of `node` split along x (`alongX`) or y into the group nearer the lower side and the
  /// group nearer the upper side, each of at least `kMinNodeCount` where the children allow; children
  /// equally near both sides may stay in neither group.
  void SplitByDist(const RTreeNode* node, bool alongX, KtArray<RTreeNode*>& nearGroup,
                   KtArray<RTreeNode*>& farGroup) const;
  /// From `node` upward, dissolves every non-root node with fewer than `kMinNodeCount` children,
  /// appending their children (last first) to `orphans`.
  void CondenseTree(RTreeNode* node, KtArray<RTreeNode*>& orphans);

  /// The root, or null while the tree is empty.
  RTreeNode* GetRoot() const { return m_root; }

  /// Calls `visit(key, context)` for each key that `SearchPerhapsRange` would report, in the same order.
  void VisitKeys(const ktcommon::CXYRange& window, double tol, void (*visit)(void* key, void* context),
                 void* context) const;

 private:
  friend class RTreeNode;

  void MapEntry(RTreeNode* entry);
  void UnmapEntry(RTreeNode* entry);
  void Reinsert(RTreeNode* node);
  void Reinsert(const KtArray<RTreeNode*>& nodes);
  void CollectKeys(const ktcommon::CXYRange& window, KtArray<void*>& out, double tol) const;

  ktgeo::detail::KeyTable m_keys;      // each key's newest leaf entry
  std::vector<RTreeNode*> m_shadowed;  // older entries of a key that a newer entry took
  // The groups of the split in progress, kept so that splits reuse their memory.
  KtArray<RTreeNode*> m_left, m_right, m_bottom, m_top;
  mutable KtArray<RTreeNode*> m_ties;
  RTreeNode* m_root = nullptr;
};

/// A value whose key is a `T*`.
template <class T>
class RNodeValueT : public RNodeValue {
 public:
  /// The square box of half-side `tol` around `point`.
  RNodeValueT(T* key, const OdGePoint3d& point, double tol) : RNodeValue(key, point, tol) {}
};

/// An R-tree whose keys are `T*`.
template <class T>
class CRTreeT : public CRTree {
 public:
  /// Inserts `key` with the square box of half-side `halfSize` around `point`. The tree owns the value it
  /// makes, never `key`.
  void AddValue(T* key, const OdGePoint3d& point, double halfSize) {
    Owned<RNodeValueT<T>> value = MakeOwned<RNodeValueT<T>>(kUnit, key, point, halfSize);
    Owned<RTreeNode> entry = MakeOwned<RTreeNode>(kUnit, value.get(), this);
    // The entry is mapped in the tree now, and the tree frees it and its value from here on.
    (void)value.release();
    AddNode(entry.release());
  }

  /// Replaces `out` by the keys whose boxes meet the square of half-side `r` around `point` (touching
  /// within `tol`), in the order the tree reports them.
  void Search(const OdGePoint3d& point, double r, KtArray<T*>& out, double tol) const {
    out.RemoveAll();
    const ktcommon::CXYRange window(ktcommon::CRange(point.x - r, point.x + r),
                                    ktcommon::CRange(point.y - r, point.y + r));
    VisitKeys(
        window, tol,
        [](void* key, void* list) { static_cast<KtArray<T*>*>(list)->Add(static_cast<T*>(key)); }, &out);
  }

 private:
  static constexpr char kUnit[] = "RTree.cpp";
};
