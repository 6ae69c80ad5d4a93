/*
 * Maintains and searches a tree of nested boxes over keyed values, where each node holds its child
 * pointers and two arrays of copied child data at matching indices. Insertion picks a child by
 * least growth of m_range, and adding or detaching a child carries the change towards the root.
 * The m_range boxes climb only until a change falls within a tolerance, while the m_bound boxes
 * are compared exactly, and the search tests only those. A node whose boxes or child list change
 * must call PublishBoxes, since its parent works from copies.
 */
#include <ktgeo/search/RTree.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <ktgeo/platform/base/KtCommon.h>
#include <ktgeo/platform/frame/MessageBox.h>
#include <ktgeo/search/detail/BlockPool.h>

namespace {

constexpr char kUnit[] = "RTree.cpp";
// Containment, sameness and common parts of node boxes are judged with this tolerance.
constexpr double kBoxTol = 1.0;

// The two-value `ktcommon::CompareDbl`, inline for the choice of a child and the split.
int CompareWithDefaultTolerance(double a, double b) {
  if (std::fabs(a - b) <= ktcommon::kDefaultTolerance) return 0;
  return a < b ? -1 : 1;
}

// `CXYRange::IsSame`, inline for the upkeep that climbs after every insertion and removal: each end of
// both axes within `tol` of the other box's.
bool SameBox(const ktcommon::CXYRange& a, const ktcommon::CXYRange& b, double tol) {
  auto near = [tol](double u, double v) { return std::fabs(u - v) <= tol; };
  const ktcommon::CRange& ax = a.GetXRange();
  const ktcommon::CRange& ay = a.GetYRange();
  const ktcommon::CRange& bx = b.GetXRange();
  const ktcommon::CRange& by = b.GetYRange();
  return near(bx.GetLower(), ax.GetLower()) && near(bx.GetUpper(), ax.GetUpper()) &&
         near(by.GetLower(), ay.GetLower()) && near(by.GetUpper(), ay.GetUpper());
}

// Constant initialization makes both pools usable by static objects in other source files,
// whatever order those are set up in.
constinit ktgeo::detail::BlockPool valuePool(sizeof(RNodeValue));
constinit ktgeo::detail::BlockPool nodePool(sizeof(RTreeNode));

// A block of `pool` for an object of its own size; any other size, as of a caller's larger value class,
// goes to the global heap.
void* AllocateFrom(ktgeo::detail::BlockPool& pool, std::size_t size, std::size_t poolSize) {
  return size == poolSize ? pool.Allocate() : ::operator new(size);
}

// The size must equal the one given to AllocateFrom, because it alone tells whether the block goes
// back to the pool or to the heap.
void FreeTo(ktgeo::detail::BlockPool& pool, void* block, std::size_t size, std::size_t poolSize) noexcept {
  if (size == poolSize) {
    pool.Free(block);
  } else {
    ::operator delete(block);
  }
}

}  // namespace

void* RNodeValue::operator new(std::size_t size) {
  return AllocateFrom(valuePool, size, sizeof(RNodeValue));
}

void RNodeValue::operator delete(void* block, std::size_t size) noexcept {
  FreeTo(valuePool, block, size, sizeof(RNodeValue));
}

void* RTreeNode::operator new(std::size_t size) {
  return AllocateFrom(nodePool, size, sizeof(RTreeNode));
}

void RTreeNode::operator delete(void* block, std::size_t size) noexcept {
  FreeTo(nodePool, block, size, sizeof(RTreeNode));
}

RNodeValue::RNodeValue(void* key) : m_key(key) {}

RNodeValue::RNodeValue(void* key, const ktcommon::CXYRange& range) : m_key(key), m_range(range) {}

RNodeValue::RNodeValue(void* key, const OdGePoint3d& point, double tol)
    : m_key(key),
      m_range(ktcommon::CRange(point.x - tol, point.x + tol),
              ktcommon::CRange(point.y - tol, point.y + tol)) {}

RNodeValue::~RNodeValue() = default;

unsigned __int64 RNodeValue::GetKey() const {
  return static_cast<unsigned __int64>(reinterpret_cast<std::uintptr_t>(m_key));
}

RTreeNode::RTreeNode(int level, CRTree* tree) : m_tree(tree), m_level(level) {
  // Room for a full node and the child that makes it split, made now so that a node's arrays lie close
  // to it and to each other.
  static_assert(kSlotRoom == CRTree::kMaxNodeCount + 1);
  m_children.SetCapacity(kSlotRoom);
  m_insertSlots.SetCapacity(kSlotRoom);
  m_slots.SetCapacity(kSlotRoom);
}

// A leaf entry takes its box from the value, which must not be null. Its bound is set before the
// tree is told of the entry.
RTreeNode::RTreeNode(RNodeValue* value, CRTree* tree)
    : m_tree(tree), m_level(1), m_range(value->GetRange()), m_value(value) {
  RecalBound();
  tree->MapEntry(this);
}

RTreeNode::~RTreeNode() {
  // The search slots tell leaf entries apart without visiting them.
  for (int i = m_children.GetSize() - 1; i >= 0; --i) {
    // Deleting an inner child deletes its own inner children in turn. Leaf entries are left alone,
    // so their release lies outside this destructor.
    if (m_slots[i].value == nullptr) DeleteRegistered(m_children[i], kUnit);
  }
}

// Appends to three arrays together, since one index must name the same child in each. A former
// parent must have detached the child first, as its arrays are not touched here.
void RTreeNode::AddChild(RTreeNode* child) {
  const bool first = m_children.IsEmpty();
  m_children.Add(child);
  m_insertSlots.Add(child->InsertSlotForParent());
  m_slots.Add(child->SlotForParent());
  child->m_parent = this;
  // The first child replaces the box, because a node that lost all its children still holds their
  // old box.
  if (first) {
    m_range = child->m_range;
  } else {
    m_range.CombineRange(child->m_range);
  }
  // The parent's copy also carries this node's slot array and count for VisitSlots, so it needs
  // renewing even when the box has not changed.
  PublishBoxes();
  const RTreeNode* grown = this;
  // Each ancestor takes in the box just below it and stores the result before the test, so the
  // step that ends the climb is kept. Boxes further up may lag slightly, which the search does not
  // notice, as it reads m_bound.
  for (RTreeNode* above = m_parent; above != nullptr; grown = above, above = above->m_parent) {
    const ktcommon::CXYRange before = above->m_range;
    above->m_range.CombineRange(grown->m_range);
    above->PublishBoxes();
    if (SameBox(above->m_range, before, kBoxTol)) break;
  }
  GrowBoundsUpward(m_slots[m_slots.GetSize() - 1]);
}

// Takes the child out of this node without deleting it; the caller receives it and must place or
// delete it.
RTreeNode* RTreeNode::Detach(RTreeNode* child) {
  for (int i = 0; i < m_children.GetSize(); ++i) {
    if (m_children[i] == child) {
      m_children.RemoveAt(i);
      m_insertSlots.RemoveAt(i);
      m_slots.RemoveAt(i);
      break;
    }
  }
  if (child->m_parent == this) child->m_parent = nullptr;
  // When the last child is gone, RecalRange returns early and publishes nothing; the call after it
  // still renews the parent's copy with the new slot count.
  RecalRange();
  PublishBoxes();
  for (RTreeNode* above = m_parent; above != nullptr; above = above->m_parent) {
    const ktcommon::CXYRange before = above->m_range;
    above->RecalRange();
    if (SameBox(above->m_range, before, kBoxTol)) break;
  }
  UpdateBoundsUpward();
  return child;
}

// The list must not be this node's own m_children, because Detach removes from that array while
// the loop walks it.
void RTreeNode::MoveChildTo(RTreeNode* target, const KtArray<RTreeNode*>& list) {
  for (RTreeNode* child : list)
    target->AddChild(Detach(child));
}

RTreeNode* RTreeNode::FindPriorityChild(const RTreeNode* node) const {
  const int index = FindPriorityIndex(m_insertSlots.GetData(), m_insertSlots.GetSize(), node->RangeBound());
  return index < 0 ? nullptr : m_children[index];
}

// Picks the child whose box area grows least when joined with n, or -1 when there are no slots.
// For n at the point (3, 1), a box of 0 to 2 on both axes grows from 4 to 6, while one of 0 to 10
// stays at 100 and wins.
int RTreeNode::FindPriorityIndex(const InsertSlot* slots, int count, const Bound& n) {
  // The areas are those of `CXYRange::GetArea` of each child's box and of its union with the node's.
  int best = -1;
  double bestGrowth = 0.0;
  double bestArea = 0.0;
  for (int i = 0; i < count; ++i) {
    const Bound& r = slots[i].range;
    const double area = std::fabs(r.xmax - r.xmin) * std::fabs(r.ymax - r.ymin);
    const double joined = std::fabs(std::max(r.xmax, n.xmax) - std::min(r.xmin, n.xmin)) *
                          std::fabs(std::max(r.ymax, n.ymax) - std::min(r.ymin, n.ymin));
    const double growth = joined - area;
    if (best >= 0) {
      const int order = CompareWithDefaultTolerance(bestGrowth, growth);
      // Order 1 means the best growth so far is larger than this one. On a tie the smaller area
      // wins, and on a tie in both the earlier child stays.
      if (order != 1 && !(order == 0 && bestArea > area)) continue;
    }
    best = i;
    bestGrowth = growth;
    bestArea = area;
  }
  return best;
}

int RTreeNode::GetGjInsect(const ktcommon::CXYRange& window, KtArray<RNodeValue*>& out, double tol) const {
  VisitValues(
      WindowOf(window, tol),
      [](RNodeValue* value, void* list) { static_cast<KtArray<RNodeValue*>*>(list)->Add(value); }, &out);
  // Results are added to whatever out already holds, so entries from before the call also make the
  // answer 1.
  return out.IsEmpty() ? 0 : 1;
}

RTreeNode::Window RTreeNode::WindowOf(const ktcommon::CXYRange& window, double tol) {
  const ktcommon::CRange& x = window.GetXRange();
  const ktcommon::CRange& y = window.GetYRange();
  return Window{std::min(x.GetLower(), x.GetUpper()), std::max(x.GetLower(), x.GetUpper()),
                std::min(y.GetLower(), y.GetUpper()), std::max(y.GetLower(), y.GetUpper()), tol};
}

// The leaf branch serves a call made directly on an entry, which has no slots to walk. A node
// without a bound yields nothing.
void RTreeNode::VisitValues(const Window& window, ValueVisit visit, void* context) const {
  if (!m_hasBound || !Meets(window, m_bound)) return;
  if (IsLeaf()) {
    visit(m_value, context);
  } else {
    VisitSlots(m_slots.GetData(), m_slots.GetSize(), window, visit, context);
  }
}

// Descends through the copied slots alone, without reading the child nodes, so a stale copy would
// mislead it. A null value marks a slot that leads to further slots.
void RTreeNode::VisitSlots(const SearchSlot* slots, int count, const Window& window, ValueVisit visit,
                           void* context) {
  for (int i = 0; i < count; ++i) {
    const SearchSlot& child = slots[i];
    if (!child.hasBound || !Meets(window, child.bound)) continue;
    if (child.value != nullptr) {
      visit(child.value, context);
    } else {
      // The search reads the whole slot array of the child: its lines load together.
      const char* bytes = reinterpret_cast<const char*>(child.slots);
      for (std::size_t offset = 64; offset < sizeof(SearchSlot) * child.slotCount; offset += 64)
        __builtin_prefetch(bytes + offset);
      VisitSlots(child.slots, child.slotCount, window, visit, context);
    }
  }
}

RTreeNode* RTreeNode::GetChildAt(int index) const {
  return m_children[index];
}

int RTreeNode::GetChildCount() const {
  return m_children.GetSize();
}

int RTreeNode::IsCover(const RTreeNode* other) const {
  return m_range.IsIn(other->m_range);
}

int RTreeNode::CheckRangeCover() const {
  for (const RTreeNode* child : m_children) {
    if (!m_range.IsIn(child->m_range)) {
      AfxMessageBox(L"RTree 发生 range 覆盖错误", MB_OK, 0);
      return 0;
    }
  }
  return 1;
}

// Checks the direct children only. Leaf entries are made at level 1, so the node that holds them
// must be at level 2.
int RTreeNode::IsLevelLegal() const {
  for (const RTreeNode* child : m_children) {
    if (child->m_level != m_level - 1) return 0;
    if (child->IsLeaf() && child->m_level != 1) return 0;
  }
  return 1;
}

double RTreeNode::GetDistToLeft(int index) const {
  return m_insertSlots[index].range.xmin - m_range.GetXRange().GetLower();
}

double RTreeNode::GetDistToRight(int index) const {
  return m_range.GetXRange().GetUpper() - m_insertSlots[index].range.xmax;
}

double RTreeNode::GetDistToBottom(int index) const {
  return m_insertSlots[index].range.ymin - m_range.GetYRange().GetLower();
}

double RTreeNode::GetDistToTop(int index) const {
  return m_range.GetYRange().GetUpper() - m_insertSlots[index].range.ymax;
}

// Gives 1 when the child lies nearer the left side and -1 when nearer the right. In a node from 0
// to 10, a child from 1 to 3 has 7 on the right and 1 on the left, which gives 1.
int RTreeNode::CompareDistX(int index) const {
  return CompareWithDefaultTolerance(GetDistToRight(index), GetDistToLeft(index));
}

int RTreeNode::CompareDistY(int index) const {
  return CompareWithDefaultTolerance(GetDistToTop(index), GetDistToBottom(index));
}

// The first box overwrites what the caller passed and the rest are joined to it. An empty list
// leaves box unchanged and returns its present area.
double RTreeNode::RecalMBR(const KtArray<RTreeNode*>& list, ktcommon::CXYRange& box) {
  for (int i = 0; i < list.GetSize(); ++i) {
    if (i == 0) {
      box = list[i]->m_range;
    } else {
      box.CombineRange(list[i]->m_range);
    }
  }
  return box.GetArea();
}

double RTreeNode::RecalMBR(const KtArray<RTreeNode*>& list) {
  ktcommon::CXYRange box;
  return RecalMBR(list, box);
}

void RTreeNode::RecalRange() {
  if (m_insertSlots.IsEmpty()) return;
  // The union of the copies of the children's boxes, as `RecalMBR` forms it from the children.
  Bound box = m_insertSlots[0].range;
  for (const InsertSlot& child : m_insertSlots) {
    box.xmin = std::min(box.xmin, child.range.xmin);
    box.ymin = std::min(box.ymin, child.range.ymin);
    box.xmax = std::max(box.xmax, child.range.xmax);
    box.ymax = std::max(box.ymax, child.range.ymax);
  }
  m_range.SetRange(ktcommon::CRange(box.xmin, box.xmax), ktcommon::CRange(box.ymin, box.ymax));
  PublishBoxes();
}

CString RTreeNode::GetCStr() const {
  CString text;
  text.Format(L"%d:", m_level);
  return text;
}

double RTreeNode::GetInsectArea(const RTreeNode* a, const RTreeNode* b) {
  ktcommon::CXYRange common;
  return a->m_range.GetInsectRange(b->m_range, common, kBoxTol) ? common.GetArea() : 0.0;
}

void RTreeNode::PublishBoxes() {
  if (m_parent == nullptr) return;
  // A node split off is given its parent before the parent lists it; it is copied when it is added.
  InsertSlot* siblings = m_parent->m_insertSlots.GetData();
  for (int i = 0; i < m_parent->m_insertSlots.GetSize(); ++i) {
    if (siblings[i].node == this) {
      siblings[i] = InsertSlotForParent();
      m_parent->m_slots[i] = SlotForParent();
      return;
    }
  }
}

// Publishes the new bound before returning true, so that the parent can be recomputed from a
// current copy right after. A node whose children have no bounds gets none itself.
bool RTreeNode::RecalBound() {
  Bound bound{};
  bool hasBound = false;
  auto take = [&](const Bound& b) {
    if (!hasBound) {
      bound = b;
      hasBound = true;
      return;
    }
    bound.xmin = std::min(bound.xmin, b.xmin);
    bound.ymin = std::min(bound.ymin, b.ymin);
    bound.xmax = std::max(bound.xmax, b.xmax);
    bound.ymax = std::max(bound.ymax, b.ymax);
  };
  if (IsLeaf()) {
    take(RangeBound());
  } else {
    for (const SearchSlot& child : m_slots) {
      if (child.hasBound) take(child.bound);
    }
  }
  // The comparison is exact, unlike the one for m_range, because the search would miss values
  // outside a bound that lagged behind.
  const bool same =
      hasBound == m_hasBound && (!hasBound || (bound.xmin == m_bound.xmin && bound.ymin == m_bound.ymin &&
                                               bound.xmax == m_bound.xmax && bound.ymax == m_bound.ymax));
  if (same) return false;
  m_bound = bound;
  m_hasBound = hasBound;
  PublishBoxes();
  return true;
}

void RTreeNode::GrowBoundsUpward(const SearchSlot& grown) {
  if (!grown.hasBound) return;
  // A bound is the union of the bounds below it, so a new child can only widen it.
  const Bound b = grown.bound;
  for (RTreeNode* node = this; node != nullptr; node = node->m_parent) {
    Bound widened = b;
    if (node->m_hasBound) {
      widened.xmin = std::min(node->m_bound.xmin, b.xmin);
      widened.ymin = std::min(node->m_bound.ymin, b.ymin);
      widened.xmax = std::max(node->m_bound.xmax, b.xmax);
      widened.ymax = std::max(node->m_bound.ymax, b.ymax);
      // The bounds above already contain this one, so an unchanged bound ends the climb: a child
      // from 4 to 6 on both axes inside 0 to 10 alters nothing further up.
      if (widened.xmin == node->m_bound.xmin && widened.ymin == node->m_bound.ymin &&
          widened.xmax == node->m_bound.xmax && widened.ymax == node->m_bound.ymax) {
        return;
      }
    }
    node->m_bound = widened;
    node->m_hasBound = true;
    node->PublishBoxes();
  }
}

void RTreeNode::UpdateBoundsUpward() {
  // A bound that did not change leaves every bound above it as it was.
  RTreeNode* node = this;
  while (node != nullptr && node->RecalBound())
    node = node->m_parent;
}
