#pragma once

#include <algorithm>
#include <array>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <ktgeo/platform/base/CKTMemoryManager.h>
#include <ktgeo/platform/frame/MessageBox.h>

namespace search_test {

/// Counts registrations per pointer while it lives; a run that frees what it made leaves every count 0.
class MemoryBalance : public CKTMemoryObserver {
 public:
  MemoryBalance() : m_scope(this) {}
  void OnAddMemoryInfo(const void* pointer, const char*, int) override { ++m_live[pointer]; }
  void OnRemoveMemoryInfo(const void* pointer, const char*, int) override {
    if (pointer != nullptr) --m_live[pointer];
  }
  /// Registered pointers not yet unregistered (negative when something was unregistered twice).
  int Live() const {
    int live = 0;
    for (const auto& [pointer, count] : m_live)
      live += count;
    return live;
  }
  bool Balanced() const {
    return std::all_of(m_live.begin(), m_live.end(), [](const auto& entry) { return entry.second == 0; });
  }

 private:
  CKTMemoryObserverScope m_scope;
  std::map<const void*, int> m_live;
};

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

}  // namespace search_test
