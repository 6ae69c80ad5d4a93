// The node operations of face tracing: the counter-clockwise order of a node's segments and the choice
// of the next segment of a walk.

#include <ktgeo/area/Seg.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_map>
#include <vector>

#include <ktgeo/core/numeric/KtCommonGeometry.h>
#include <ktgeo/platform/frame/MessageBox.h>

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Leaving directions closer than this (about 0.01 degree) count as one tangent.
constexpr double kTieAngle = 0.0001745;
// Curves that leave along one tangent are told apart by where they head this far along.
constexpr double kLookAhead = 10.0;
constexpr double kAlignedAngle = 1e-4;

bool IsAtBegin(const CSeg* s, const CSegNode* node) {
  return s->GetCnnBegin() == node;
}

// The unit tangent at the node pointing into the segment.
OdGeVector3d LeavingDirection(const CSeg* s, const CSegNode* node) {
  return IsAtBegin(s, node) ? -s->GetBeginVector() : -s->GetEndVector();
}

// The unit direction at the node pointing away from the segment.
OdGeVector3d AwayDirection(const CSeg* s, const CSegNode* node) {
  return IsAtBegin(s, node) ? s->GetBeginVector() : s->GetEndVector();
}

// The segment's edge at the node, running away from the node.
CGeBorder BorderFromNode(const CSeg* s, const CSegNode* node) {
  if (IsAtBegin(s, node)) return s->GetBeginBorder();
  CGeBorder last = s->GetEndBorder();
  last.Reverse();
  return last;
}

// The direction of travel `kLookAhead` along the edge from its begin. On an arc the tangent turns by
// kLookAhead / radius in the arc's sense, also when the arc is shorter than that, so a short arc still
// tells which way it bends.
OdGeVector3d DirectionAhead(const CGeBorder& border) {
  OdGeVector3d direction = border.GetVectorBegin();
  double radius = 0.0;
  if (border.IsArc() && border.GetRadius(radius) && radius > 0.0) {
    const double turn = kLookAhead / radius;
    direction.rotateBy(border.GetBulge() > 0.0 ? turn : -turn, OdGeVector3d::kZAxis);
  }
  return direction;
}

bool IsNearZeroOrFullTurn(double angle) {
  return std::fabs(angle) <= kAlignedAngle || std::fabs(angle - kTwoPi) <= kAlignedAngle;
}

bool IsTied(double a, double b) {
  const double d = std::fabs(a - b);
  return d < kTieAngle || std::fabs(d - kTwoPi) < kTieAngle;
}

bool IsTiedOrTouching(double a, double b) {
  const double d = std::fabs(a - b);
  return d <= kTieAngle || std::fabs(d - kTwoPi) <= kTieAngle;
}

// An ascending order in which a key that is not a number comes last, so that sorting stays well defined.
bool KeyBefore(double a, double b) {
  if (std::isnan(a)) return false;
  return std::isnan(b) || a < b;
}

int Wrap(int index, int count) {
  return ((index % count) + count) % count;
}

// The first position after a gap in the cyclic order of `keys`, and the key before it, so that a walk
// from there splits no group of tied directions at the wrap. Position 0 and 0.0 when there is no gap.
void FindGapStart(const OdArray<double>& keys, int& start, double& ref) {
  const int count = static_cast<int>(keys.size());
  for (int i = 0; i < count; ++i) {
    const int previous = Wrap(i - 1, count);
    if (!IsTiedOrTouching(keys[i], keys[previous])) {
      start = i;
      ref = keys[previous];
      return;
    }
  }
}

// `list` with every entry that stands again later left out: when every direction is tied the walk
// collects its first entry twice, and the last place counts.
CSegArray KeepLastPlaces(const CSegArray& list) {
  std::unordered_map<const CSeg*, INT_PTR> lastPlace;
  for (INT_PTR i = 0; i < list.GetSize(); ++i)
    lastPlace[list[i]] = i;
  CSegArray kept;
  for (INT_PTR i = 0; i < list.GetSize(); ++i) {
    if (lastPlace[list[i]] == i) kept.Add(list[i]);
  }
  return kept;
}

}  // namespace

void CSegNode::SortSeg() {
  OdArray<double> keys;
  for (CSeg* s : m_arrSeg)
    keys.push_back(ktcommon::GetAngleOnXY(LeavingDirection(s, this)));
  CSegArray list(m_arrSeg);
  SortSegByAngle(keys, list);
  SortByParallel(keys, list);
  m_arrSeg = list;
}

void CSegNode::SortSegByAngle(OdArray<double>& keys, CSegArray& list) const {
  const int count = static_cast<int>(std::min<INT_PTR>(keys.size(), list.GetSize()));
  std::vector<int> order(count);
  for (int i = 0; i < count; ++i)
    order[i] = i;
  // Stable, as a bubble sort that swaps only a strictly greater key before a smaller one.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return KeyBefore(keys[a], keys[b]); });
  std::vector<double> sortedKeys(count);
  std::vector<CSeg*> sortedList(count);
  for (int i = 0; i < count; ++i) {
    sortedKeys[i] = keys[order[i]];
    sortedList[i] = list[order[i]];
  }
  for (int i = 0; i < count; ++i) {
    keys[i] = sortedKeys[i];
    list[i] = sortedList[i];
  }
}

void CSegNode::SortByParallel(const OdArray<double>& keys, CSegArray& list) const {
  const int count = static_cast<int>(list.GetSize());
  // With two segments their order does not matter.
  if (count <= 2 || static_cast<int>(keys.size()) != count) return;

  int start = 0;
  double ref = 0.0;
  FindGapStart(keys, start, ref);

  CSegArray result;
  CSegArray group;
  bool open = false;
  for (int step = 0; step < count; ++step) {
    const int i = Wrap(start + step, count);
    const int next = Wrap(i + 1, count);
    const double key = keys[i];
    if (IsTied(key, keys[next])) {
      if (!open) {
        open = true;
        group.RemoveAll();
        group.Add(list[i]);
      }
      group.Add(list[next]);
      continue;
    }
    if (open) {
      SortByParallel(ref, group);
      result.Append(group);
      open = false;
    } else {
      result.Add(list[i]);
    }
    ref = key;
  }
  if (open) {
    SortByParallel(ref, group);
    result.Append(group);
  }

  const CSegArray resolved = KeepLastPlaces(result);
  if (resolved.GetSize() != count) {
    // The resolution lost or merged entries (a segment listed twice at the node); the angle order keeps
    // them all, so the node's segments are not lost.
    AfxMessageBox(L"内部分析错误!!!!!!!", MB_OK, 0);
    return;
  }
  list = resolved;
}

void CSegNode::SortByParallel(double ref, CSegArray& group) const {
  OdArray<double> keys;
  for (CSeg* s : group) {
    double key = ktcommon::GetAngleOnXY(DirectionAhead(BorderFromNode(s, this)));
    // A group around the 0/2pi seam stays in one piece after the entry before it.
    if (key < ref) key += kTwoPi;
    keys.push_back(key);
  }
  SortSegByAngle(keys, group);
}

CSeg* CSegNode::GetSuitSeg(const CSeg* in, OdGeVector3d normal) {
  return GetSuitSegAt(in, normal, m_arrSeg);
}

CSeg* CSegNode::GetSuitSegAt(const CSeg* in, OdGeVector3d normal, const CSegArray& list) const {
  const int count = static_cast<int>(list.GetSize());
  if (count == 0) return nullptr;
  const auto found = std::find(list.begin(), list.end(), in);
  const int k = found == list.end() ? -1 : static_cast<int>(found - list.begin());
  // The list runs counter-clockwise and the way back leaves along `in`: the entry before it is the
  // sharpest left turn, the one after it the sharpest right turn.
  if (normal.isEqualTo(OdGeVector3d::kZAxis)) return list[Wrap(count - 1 + k, count)];
  return list[Wrap(k + 1, count)];
}

CSeg* CSegNode::GetSuitSegExcept(CSeg* in, OdGeVector3d normal, CSegNodeArray& visited) {
  if (m_arrSeg.IsEmpty()) return nullptr;
  CSegArray list;
  for (CSeg* s : m_arrSeg) {
    if (!s || s == in || s->IsClose()) continue;
    const CSegNode* far = s->GetCnnAnother(this);
    if (std::find(visited.begin(), visited.end(), far) != visited.end()) continue;
    list.Add(s);
  }
  return GetSuitSegAt(in, normal, list);
}

CSeg* CSegNode::GetSuitSegAtComn(OdGeVector3d ref, OdGeVector3d axis, const CSegArray& list,
                                 CSegArray& aligned) const {
  CSeg* best = nullptr;
  double bestAngle = 0.0;
  for (CSeg* s : list) {
    if (!s) continue;
    const double angle = AwayDirection(s, this).angleTo(ref, axis);
    if (IsNearZeroOrFullTurn(angle)) {
      aligned.Add(s);
      continue;
    }
    if (!best || angle < bestAngle) {
      best = s;
      bestAngle = angle;
    }
  }
  return best;
}

CSeg* CSegNode::GetSuit(CSeg* a, CSeg* b, OdGeVector3d ref, OdGeVector3d axis) const {
  const OdGeVector3d back = -ref;
  auto angleOf = [&](CSeg* s, double& angle) {
    if (!s) return false;
    angle = DirectionAhead(BorderFromNode(s, this)).angleTo(back, axis);
    return !IsNearZeroOrFullTurn(angle);
  };
  double angleA = 0.0;
  double angleB = 0.0;
  const bool eligibleA = angleOf(a, angleA);
  const bool eligibleB = angleOf(b, angleB);
  if (eligibleA && eligibleB) return angleA < angleB ? a : b;
  if (eligibleB) return b;
  if (eligibleA) return a;
  return nullptr;
}

CSeg* CSegNode::GetSegMinAngWith(OdGeVector3d v) const {
  CSeg* best = nullptr;
  double bestAngle = 0.0;
  for (CSeg* s : m_arrSeg) {
    if (!s || s->IsClose()) continue;
    const double angle = AwayDirection(s, this).angleTo(v);
    if (angle <= kAlignedAngle || std::fabs(angle - std::numbers::pi) <= kAlignedAngle) continue;
    if (!best || angle < bestAngle) {
      best = s;
      bestAngle = angle;
    }
  }
  return best;
}
