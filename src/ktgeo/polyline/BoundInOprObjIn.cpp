#include <ktgeo/polyline/BoundInOprObjIn.h>

#include <array>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include <ktgeo/platform/base/KtCommon.h>
#include <ktgeo/platform/base/Owned.h>
#include <ktgeo/polyline/KtPolyContain.h>
#include <ktgeo/search/BoundIntersect.h>
#include <ktgeo/search/RegionIntersect.h>

namespace {

constexpr char kUnit[] = "BoundInOpr";

// The numbered clocks of the many-boundaries form.
constexpr int kClockBoundaryBoxes = 21;
constexpr int kClockObjectBoxes = 22;
constexpr int kClockExactTests = 23;

// The id of the boundary's own box in the single-boundary query.
constexpr __int64 kBoundaryId = -1;

// A box as the indexes take it: min x, min y, max x, max y.
using IndexBox = std::array<double, 4>;

// The plan extents of `pl`, arcs included, widened by `tol` on every side. False when the polyline has
// no extents to give, so that it takes part in no query.
bool CandidateBox(const KtDbPLine& pl, double tol, IndexBox& box) {
  OdGeExtents3d extents;
  if (pl.getGeomExtents(extents) != eOk) return false;
  // Without a segment the extents are the origin; a single vertex is its own box.
  if (pl.numVerts() == 1) {
    OdGePoint3d vertex;
    pl.getPointAt(0, vertex);
    extents.set(vertex, vertex);
  }
  const OdGePoint3d& low = extents.minPoint();
  const OdGePoint3d& high = extents.maxPoint();
  box = {low.x - tol, low.y - tol, high.x + tol, high.y + tol};
  return true;
}

// A new result array, registered under the unit; the caller hands it on to the result map.
Owned<OdArray<int>> NewIndexArray() {
  return MakeOwned<OdArray<int>>(kUnit);
}

void AddEntry(CMapA2BArray<int, OdArray<int>*>& result, int key, Owned<OdArray<int>>& indices) {
  result.Add(key, indices.get());
  // The caller's from here on, through the map.
  static_cast<void>(indices.release());
}

// A clock that runs for the lifetime of the guard.
class ClockScope {
 public:
  explicit ClockScope(int id) : m_id(id) { ktcommon::BeginClock(id); }
  ~ClockScope() { ktcommon::EndClock(m_id); }
  ClockScope(const ClockScope&) = delete;
  ClockScope& operator=(const ClockScope&) = delete;

 private:
  int m_id;
};

std::uint64_t PairKey(int first, int second) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(first)) << 32) |
         static_cast<std::uint32_t>(second);
}

}  // namespace

namespace BoundInOpr {

int GetObjInPerhaps(const KtDbPLine& boundary, const KtArray<KtDbPLine*>& objs, OdArray<int>& out,
                    double tol) {
  out.clear();
  IndexBox query;
  if (!CandidateBox(boundary, tol, query)) return 0;
  CRegionIntersect index;
  for (int j = 0; j < objs.GetSize(); ++j) {
    IndexBox box;
    if (objs[j] != nullptr && CandidateBox(*objs[j], tol, box)) index.AddRegion(j, box.data());
  }
  IndexBox own = query;
  index.AddRegion(kBoundaryId, own.data());
  std::vector<__int64> ids;
  index.GetIntersects(query.data(), kBoundaryId, ids);
  for (__int64 id : ids)
    out.append(static_cast<int>(id));
  return out.isEmpty() ? 0 : 1;
}

int GetObjIn(const KtDbPLine& boundary, const KtArray<KtDbPLine*>& objs, OdArray<int>& out, double tol) {
  OdArray<int> candidates;
  GetObjInPerhaps(boundary, objs, candidates, tol);
  out.clear();
  for (int c : candidates) {
    if (objs[c] != nullptr && KtPoly::IsIntersectOrCover(boundary, *objs[c], tol)) out.append(c);
  }
  return out.isEmpty() ? 0 : 1;
}

int GetObjIn(const KtArray<KtDbPLine*>& boundaries, const KtArray<KtDbPLine*>& objs,
             CMapA2BArray<int, OdArray<int>*>& result, double tol) {
  const int boundaryCount = boundaries.GetSize();
  const int objectCount = objs.GetSize();
  CBoundIntersect index;
  {
    const ClockScope clock(kClockBoundaryBoxes);
    for (int i = 0; i < boundaryCount; ++i) {
      IndexBox box;
      if (boundaries[i] != nullptr && CandidateBox(*boundaries[i], tol, box)) index.AddRegion(i, box.data());
    }
  }
  {
    const ClockScope clock(kClockObjectBoxes);
    for (int j = 0; j < objectCount; ++j) {
      IndexBox box;
      if (objs[j] != nullptr && CandidateBox(*objs[j], tol, box))
        index.AddRegion(static_cast<__int64>(boundaryCount) + j, box.data());
    }
  }

  const ClockScope clock(kClockExactTests);
  std::vector<_boundInItem> items;
  index.GetInBound(items);
  for (const _boundInItem& item : items) {
    if (item.id < 0 || item.id >= boundaryCount) continue;
    const int i = static_cast<int>(item.id);
    Owned<OdArray<int>> related = NewIndexArray();
    for (__int64 other : item.ids) {
      if (other < boundaryCount || other >= static_cast<__int64>(boundaryCount) + objectCount) continue;
      const int k = static_cast<int>(other - boundaryCount);
      if (KtPoly::IsIntersectOrCover(*boundaries[i], *objs[k], tol)) related->append(k);
    }
    AddEntry(result, i, related);
  }
  return result.IsEmpty() ? 0 : 1;
}

int GetObjIn(const KtArray<KtDbPLine*>& polys, CMapA2BArray<int, OdArray<int>*>& result, double tol) {
  CBoundIntersect index;
  for (int i = 0; i < polys.GetSize(); ++i) {
    IndexBox box;
    if (polys[i] != nullptr && CandidateBox(*polys[i], tol, box)) index.AddRegion(i, box.data());
  }
  std::vector<_boundInItem> items;
  index.GetInBound(items);

  // Each pair is tested once, when the first of the two is handled; the second takes the answer from
  // there. The answers are kept here, not read back from `result`, which may hold entries of earlier
  // calls under the same keys.
  std::unordered_set<int> handled;
  std::unordered_set<std::uint64_t> relatedPairs;
  for (const _boundInItem& item : items) {
    const int i = static_cast<int>(item.id);
    Owned<OdArray<int>> related = NewIndexArray();
    for (__int64 otherId : item.ids) {
      const int o = static_cast<int>(otherId);
      if (!handled.contains(o)) {
        if (KtPoly::IsIntersectOrCover(*polys[o], *polys[i], tol)) {
          related->append(o);
          relatedPairs.insert(PairKey(i, o));
        }
      } else if (relatedPairs.contains(PairKey(o, i))) {
        related->append(o);
      }
    }
    AddEntry(result, i, related);
    handled.insert(i);
  }
  return result.IsEmpty() ? 0 : 1;
}

}  // namespace BoundInOpr
