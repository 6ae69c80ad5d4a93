#pragma once

#include <cmath>
#include <initializer_list>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/platform/base/CKTMemoryManager.h>

namespace pline_test {

/// Counts registrations per pointer; a run that frees what it made leaves every count at 0.
class MemoryBalance : public CKTMemoryObserver {
 public:
  MemoryBalance() : m_scope(this) {}
  void OnAddMemoryInfo(const void* pointer, const char* unit, int) override {
    ++m_live[pointer];
    ++m_added[unit];
  }
  void OnRemoveMemoryInfo(const void* pointer, const char*, int) override {
    if (pointer) --m_live[pointer];
  }
  bool Balanced() const {
    for (const auto& [pointer, count] : m_live) {
      if (count != 0) return false;
    }
    return true;
  }
  int Live() const {
    int live = 0;
    for (const auto& [pointer, count] : m_live)
      live += count;
    return live;
  }
  int AddedUnder(const std::string& unit) const {
    const auto found = m_added.find(unit);
    return found == m_added.end() ? 0 : found->second;
  }

 private:
  CKTMemoryObserverScope m_scope;
  std::map<const void*, int> m_live;
  std::map<std::string, int> m_added;
};

struct Vertex {
  double x;
  double y;
  double bulge = 0.0;
  double z = 0.0;
};

inline KtDbPLine MakePoly(std::initializer_list<Vertex> vertices, int closed,
                          OdGeVector3d normal = OdGeVector3d::kZAxis) {
  KtDbPLine pl;
  for (const Vertex& v : vertices)
    pl.addVertexAt(pl.numVerts(), OdGePoint3d(v.x, v.y, v.z), v.bulge);
  pl.setClosed(closed);
  if (normal != OdGeVector3d::kZAxis) pl.setNormal(normal);
  return pl;
}

/// Length of the arc over a chord of length `chord` with bulge `bulge`: r·θ, θ = 4·atan|b|.
inline double ArcLength(double chord, double bulge) {
  const double sweep = 4.0 * std::atan(std::abs(bulge));
  if (sweep == 0.0) return chord;
  const double radius = chord / (2.0 * std::sin(sweep / 2.0));
  return radius * sweep;
}

/// Area between that arc and its chord: r²/2·(θ - sin θ).
inline double SegmentArea(double chord, double bulge) {
  const double sweep = 4.0 * std::atan(std::abs(bulge));
  if (sweep == 0.0) return 0.0;
  const double radius = chord / (2.0 * std::sin(sweep / 2.0));
  return radius * radius / 2.0 * (sweep - std::sin(sweep));
}

inline void ExpectPointNear(const OdGePoint3d& actual, const OdGePoint3d& expected, double tol) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
  EXPECT_NEAR(actual.z, expected.z, tol);
}

inline void ExpectSameVertices(const KtDbPLine& actual, const KtDbPLine& expected, double tol = 0.0) {
  ASSERT_EQ(actual.numVerts(), expected.numVerts());
  EXPECT_EQ(actual.isClosed(), expected.isClosed());
  for (int i = 0; i < actual.numVerts(); ++i) {
    SCOPED_TRACE(i);
    OdGePoint3d a, e;
    actual.getPointAt(i, a);
    expected.getPointAt(i, e);
    ExpectPointNear(a, e, tol);
    EXPECT_NEAR(actual.getBulgeAt(i), expected.getBulgeAt(i), tol);
  }
}

}  // namespace pline_test
