#pragma once

#include <algorithm>
#include <array>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <ktgeo/platform/frame/MessageBox.h>

#include <support/MemoryRegistrations.h>

namespace search_test {

using support::MemoryBalance;

/// Collects the message boxes shown while it lives, answering OK.
class MessageLog {
 public:
  MessageLog()
      : m_scope([this](const wchar_t* text, unsigned, unsigned) {
          m_texts.emplace_back(text != nullptr ? text : L"");
          return IDOK;
        }) {}
  const std::vector<std::wstring>& Texts() const { return m_texts; }

 private:
  std::vector<std::wstring> m_texts;
  MessageBoxHandlerScope m_scope;
};

/// xmin, ymin, xmax, ymax.
using Box = std::array<double, 4>;

/// The overlap rule of the box indexes, written out on its own: on each axis neither box lies beyond
/// the other by 1e-6 or more.
inline bool Overlap(const Box& a, const Box& b) {
  const double tol = 1e-6;
  return a[0] - b[2] < tol && b[0] - a[2] < tol && a[1] - b[3] < tol && b[1] - a[3] < tol;
}

/// Random boxes whose sides often coincide, touch or miss each other by less than, or just more than,
/// the tolerance: corners are drawn from a coarse grid and some are nudged by 4e-7 or 2e-6.
class BoxMaker {
 public:
  explicit BoxMaker(unsigned seed) : m_random(seed) {}

  double Coordinate() {
    double v = 100.0 * std::uniform_int_distribution<int>(0, 20)(m_random);
    switch (std::uniform_int_distribution<int>(0, 5)(m_random)) {
      case 0:
        v += 4e-7;
        break;
      case 1:
        v -= 4e-7;
        break;
      case 2:
        v += 2e-6;
        break;
      default:
        break;
    }
    return v;
  }

  /// A box whose corners may come in either order; one in ten is flat on an axis.
  Box Make() {
    Box box{Coordinate(), Coordinate(), Coordinate(), Coordinate()};
    if (std::uniform_int_distribution<int>(0, 9)(m_random) == 0) box[2] = box[0];
    return box;
  }

  int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_random); }

 private:
  std::mt19937 m_random;
};

inline Box Normalised(Box box) {
  if (box[0] > box[2]) std::swap(box[0], box[2]);
  if (box[1] > box[3]) std::swap(box[1], box[3]);
  return box;
}

/// What a box index should hold: the boxes in order, by id, and the ids in the order they were added.
struct BoxReference {
  std::vector<__int64> order;
  std::map<__int64, Box> boxes;

  void Add(__int64 id, const Box& box) {
    if (boxes.try_emplace(id, Normalised(box)).second) order.push_back(id);
  }
  void Modify(__int64 id, const Box& box) {
    if (boxes.count(id) != 0) boxes[id] = Normalised(box);
  }
  void Remove(__int64 id) {
    if (boxes.erase(id) != 0) order.erase(std::find(order.begin(), order.end(), id));
  }
};

/// Makes the edit `kind` with `box` under `id` to `index` and to `reference` alike: 0 and 1 add, 2
/// changes, 3 removes.
template <class Index>
void ApplyEdit(int kind, __int64 id, Box box, Index& index, BoxReference& reference) {
  switch (kind) {
    case 0:
    case 1:
      index.AddRegion(id, box.data());
      reference.Add(id, box);
      break;
    case 2:
      index.ModifyRegion(id, box.data());
      reference.Modify(id, box);
      break;
    default:
      index.RemoveRgion(id);
      reference.Remove(id);
      break;
  }
}

}  // namespace search_test
