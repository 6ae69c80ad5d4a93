/*
 * Numbers the borders and polylines of a call, adds their boxes, widened by tol, to a temporary
 * CBoundIntersect, and turns the ids its sweep reports back into list indices. The first list
 * takes ids from 0 and a second list continues at the first list's size, so one comparison tells
 * the lists apart. The public functions share this path through templates, and the Put and
 * HasEntries overloads absorb the differences between the output containers.
 */
#include <ktgeo/search/BoundInOpr.h>

#include <vector>

#include <ktgeo/core/pline/detail/PLineSegments.h>
#include <ktgeo/platform/base/KtCast.h>
#include <ktgeo/platform/kit/OdGeExtents3d.h>
#include <ktgeo/platform/kit/OdGePoint2d.h>
#include <ktgeo/search/BoundIntersect.h>

namespace {

using IndexMap = std::map<int, OdArray<int>>;
using SharedIndexMap = std::map<int, std::shared_ptr<OdArray<int>>>;
using IndexPairs = CMapA2BArray<int, OdArray<int>>;

// The widened box of extents, as xmin, ymin, xmax, ymax.
struct Box {
  // AddRegion reads the values in this order and passes the array on to NormaliseBox through a
  // non-const pointer, so it stays writable.
  double values[4];
};

// On false, box is left unset and must not be added to an index.
bool WidenedExtents(const KtDbPLine& polyline, double tol, Box& box) {
  OdGeExtents3d extents;
  if (polyline.getGeomExtents(extents) != eOk) return false;
  box = Box{{extents.minPoint().x - tol, extents.minPoint().y - tol, extents.maxPoint().x + tol,
             extents.maxPoint().y + tol}};
  return true;
}

// A border is boxed as the one segment of a two-vertex polyline in the XY plane would be, so that an
// arc's box reaches its bulge; the segment is measured directly instead of through a polyline.
void BorderBox(const CGeBorder& border, double tol, Box& box) {
  const OdGePoint3d& begin = border.GetPointBegin();
  const OdGePoint3d& end = border.GetPointEnd();
  // With z dropped, borders at different heights can still become candidates.
  const CGeBorder flat = ktgeo::detail::SegmentBetween(OdGePoint3d(begin.x, begin.y, 0.0),
                                                       OdGePoint3d(end.x, end.y, 0.0), border.GetBulge());
  OdGePoint3d low;
  OdGePoint3d high;
  flat.GetGeomExtents(low, high, 0.0);
  // Both boxes of a pair grow, so a gap of up to twice tol closes: with tol 0.5, borders ending at
  // x = 1 and starting at x = 1.8 get boxes that reach 1.5 and start at 1.3.
  box = Box{{low.x - tol, low.y - tol, high.x + tol, high.y + tol}};
}

// The ids from firstId on must be unused in index, because AddRegion ignores an id it already
// holds.
void AddBorders(CBoundIntersect& index, const CGeBorderArray& borders, __int64 firstId, double tol) {
  for (INT_PTR i = 0; i < borders.GetSize(); ++i) {
    Box box;
    BorderBox(borders[i], tol, box);
    index.AddRegion(firstId + i, box.values);
  }
}

// The ids of `ids` from `firstId` on, less `firstId`, in their order.
OdArray<int> IndicesFrom(const std::vector<__int64>& ids, __int64 firstId) {
  OdArray<int> indices;
  indices.reserve(static_cast<OdArray<int>::size_type>(ids.size()));
  for (__int64 id : ids) {
    // With three borders in the first list and firstId 3, the ids 4, 1, 3 become 1, 0; id 1
    // belongs to the first list and drops out.
    if (id >= firstId) indices.append(KtCast::ToInt(id - firstId));
  }
  return indices;
}

void Put(IndexMap& out, int key, OdArray<int>&& indices) {
  out.try_emplace(key, std::move(indices));
}

void Put(SharedIndexMap& out, int key, OdArray<int>&& indices) {
  // The lookup comes first so that no array is allocated for a key already held.
  if (out.count(key) == 0) out.emplace(key, std::make_shared<OdArray<int>>(std::move(indices)));
}

void Put(IndexPairs& out, int key, OdArray<int>&& indices) {
  out.Add(key, indices);
}

bool HasEntries(const IndexMap& out) {
  return !out.empty();
}
bool HasEntries(const SharedIndexMap& out) {
  return !out.empty();
}
bool HasEntries(const IndexPairs& out) {
  return !out.IsEmpty();
}

// Writes one entry for every item of a box below `listEnd` (the boxes of the first list), with the ids
// of its candidates from `candidatesFrom` on.
template <class Out>
int PutItems(CBoundIntersect& index, __int64 listEnd, __int64 candidatesFrom, Out& out) {
  std::vector<_boundInItem> items;
  // Boxes with a missing coordinate come last and without ids, so their borders still get an
  // entry.
  index.GetInBound(items);
  for (const _boundInItem& item : items) {
    if (item.id < listEnd) Put(out, KtCast::ToInt(item.id), IndicesFrom(item.ids, candidatesFrom));
  }
  // Entries from earlier calls count too, so 1 does not prove that this call added one.
  return HasEntries(out) ? 1 : 0;
}

template <class Out>
int OneList(const CGeBorderArray& borders, Out& out, double tol) {
  if (borders.GetSize() == 0) return 0;
  CBoundIntersect index;
  AddBorders(index, borders, 0, tol);
  return PutItems(index, borders.GetSize(), 0, out);
}

template <class Out>
int BordersAgainstPolylines(const CGeBorderArray& a, const KtArray<KtDbPLine*>& b, Out& out, double tol) {
  if (a.GetSize() == 0 || b.GetSize() == 0) return 0;
  CBoundIntersect index;
  AddBorders(index, a, 0, tol);
  const __int64 first = a.GetSize();
  for (int j = 0; j < b.GetSize(); ++j) {
    Box box;
    // A skipped polyline still uses up its number, which keeps indices true to b: after three
    // borders, b[1] has id 4 even when b[0] is null.
    if (b[j] != nullptr && WidenedExtents(*b[j], tol, box)) index.AddRegion(first + j, box.values);
  }
  return PutItems(index, first, first, out);
}

}  // namespace

namespace BoundInOpr {

int GetBorderInPerhaps(const CGeBorderArray& borders, IndexMap& out, double tol) {
  return OneList(borders, out, tol);
}

int GetBorderInPerhaps(const CGeBorderArray& borders, SharedIndexMap& out, double tol) {
  return OneList(borders, out, tol);
}

int GetBorderInPerhaps(const CGeBorderArray& borders, IndexPairs& out, double tol) {
  return OneList(borders, out, tol);
}

int GetBorderInPerhaps(const CGeBorderArray& a, const CGeBorderArray& b, IndexMap& out, double tol) {
  if (a.GetSize() == 0 || b.GetSize() == 0) return 0;
  CBoundIntersect index;
  AddBorders(index, a, 0, tol);
  AddBorders(index, b, a.GetSize(), tol);
  // The sweep also pairs boxes within a and within b; using the size of a for both limits removes
  // those pairs.
  return PutItems(index, a.GetSize(), a.GetSize(), out);
}

// A polyline has a single box around its whole extent, so a border can be a candidate without
// being near any segment.
int GetBorderInPerhapsAA(const CGeBorderArray& a, const KtArray<KtDbPLine*>& b, IndexPairs& out, double tol) {
  return BordersAgainstPolylines(a, b, out, tol);
}

int GetBorderInPerhapsAA(const CGeBorderArray& a, const KtArray<KtDbPLine*>& b, IndexMap& out, double tol) {
  return BordersAgainstPolylines(a, b, out, tol);
}

}  // namespace BoundInOpr
