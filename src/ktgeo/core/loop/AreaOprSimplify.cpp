#include <vector>

#include <ktgeo/core/calc/KtGeFun.h>
#include <ktgeo/core/loop/AreaOpr.h>
#include <ktgeo/core/loop/detail/EdgeBoxes.h>
#include <ktgeo/core/numeric/KtCommonGeometry.h>
#include <ktgeo/core/pline/KtDbPLine.h>

namespace AreaOpr {

namespace {

// Edges of a chain touch each other, and are sliced by polylines, at this fixed tolerance.
constexpr double kTouchTol = 1.0;

}  // namespace

int RemoveVertexNotNeed(CGeArea& area, double tol, int merge) {
  CGeBorderArray ring;
  area.Get(ring);
  if (ring.GetSize() < 2) return 0;
  INT_PTR i = 0;
  while (i < ring.GetSize()) {
    const INT_PTR count = ring.GetSize();
    CGeBorder& current = ring[i];
    CGeBorder& next = ring[(i + 1) % count];
    if (current.IsNull()) {
      next.SetPointBegin(current.GetPointBegin());
      ring.RemoveAt(i);
      continue;
    }
    if (!merge) {
      ++i;
      continue;
    }
    const bool arcs = current.IsArc() && next.IsArc();
    const bool lines = !current.IsArc() && !next.IsArc();
    if (arcs && KtGeFun::IsSameArc(current.GetPointBegin(), current.GetPointEnd(), next.GetPointEnd(),
                                   current.GetBulge(), next.GetBulge(), tol)) {
      next.Extend(1, current.GetPointBegin());
      ring.RemoveAt(i);
    } else if (lines &&
               KtGeFun::IsSameLine(current.GetPointBegin(), current.GetPointEnd(), next.GetPointEnd(), tol)) {
      next.SetPointBegin(current.GetPointBegin());
      ring.RemoveAt(i);
    } else {
      ++i;
    }
    // After a merge the grown edge stands at index i and is compared with its own next edge, so a whole
    // run collapses.
  }
  if (ring.GetSize() < 2) return 0;
  area.Set(ring);
  return 1;
}

void RemoveBorder(CGeBorderArray& borders, const OdArray<int>& indexes) {
  const INT_PTR count = borders.GetSize();
  std::vector<char> removed(static_cast<size_t>(count), 0);
  bool any = false;
  for (int index : indexes) {
    if (index >= 0 && index < count) {
      removed[static_cast<size_t>(index)] = 1;
      any = true;
    }
  }
  if (!any) return;
  // One compaction: each named edge goes once, however often it is named.
  INT_PTR kept = 0;
  for (INT_PTR i = 0; i < count; ++i) {
    if (removed[static_cast<size_t>(i)]) continue;
    if (kept != i) borders[kept] = borders[i];
    ++kept;
  }
  borders.SetSize(kept);
}

void GetBorder(const CGeBorderArray& src, const OdArray<int>& indexes, CGeBorderArray& out) {
  CGeBorderArray picked;
  for (int index : indexes) {
    if (index >= 0 && index < src.GetSize()) picked.Add(src[index]);
  }
  // `out` may be `src` itself.
  out = std::move(picked);
}

void SliceBorderByPoly(const CGeBorder& b, const KtDbPLine& pl, CGeBorderArray& out, double tol) {
  int count = 0;
  OdArray<OdGePoint3d> crossings;
  b.IntersectWith(&pl, count, crossings, kTouchTol);
  out.RemoveAll();
  b.Split(crossings, out, tol);
}

void SliceBorderByPoly(const CGeBorder& b, const KtDbPLine* pl, CGeBorderArray& out, double tol) {
  if (pl == nullptr) return;
  SliceBorderByPoly(b, *pl, out, tol);
}

namespace {

// Whether the crossings of two edges include a point other than the joints they share in the chain.
bool HasPointBesides(const OdArray<OdGePoint3d>& points, const std::vector<OdGePoint3d>& joints) {
  for (const OdGePoint3d& p : points) {
    bool atJoint = false;
    for (const OdGePoint3d& joint : joints)
      atJoint = atJoint || ktcommon::IsSamePt(p, joint, kTouchTol);
    if (!atJoint) return true;
  }
  return false;
}

}  // namespace

int IsSelfIntersect(const CGeBorderArray& chain) {
  const int n = static_cast<int>(chain.GetSize());
  if (n < 2) return 0;
  const bool closed = ktcommon::Compare(chain[0].GetPointBegin(), chain[n - 1].GetPointEnd()) != 0;
  // Consecutive edges meet at their joint, and only there; every other contact, between any two edges,
  // is a self-intersection. Counting points per edge instead would let a collinear joint, which yields
  // no point, hide a crossing elsewhere on the same edge.
  ktgeo::detail::EdgeIndex near(chain, kTouchTol);
  std::vector<OdGePoint3d> joints;
  for (int i = 0; i < n; ++i) {
    for (int j : near.Near(chain[i])) {
      if (j <= i) continue;
      joints.clear();
      if (j == i + 1) joints.push_back(chain[i].GetPointEnd());
      if (closed && i == 0 && j == n - 1) joints.push_back(chain[0].GetPointBegin());
      int count = 0;
      OdArray<OdGePoint3d> points;
      chain[j].IntersectWith(chain[i], count, points, kTouchTol);
      if (HasPointBesides(points, joints)) return 1;
    }
  }
  return 0;
}

int IsSelfIntersect(const CGeArea& area) {
  CGeBorderArray chain;
  area.Get(chain);
  return IsSelfIntersect(chain);
}

void TracePath(CGeBorderArray& /*borders*/) {}

}  // namespace AreaOpr
