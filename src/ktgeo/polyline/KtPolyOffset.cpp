#include <ktgeo/polyline/KtPolyOffset.h>

#include <vector>

#include <ktgeo/core/numeric/KtCommonGeometry.h>
#include <ktgeo/core/pline/KtPoly.h>
#include <ktgeo/platform/base/KtCast.h>
#include <ktgeo/platform/base/KtCommon.h>
#include <ktgeo/platform/kit/OdGePoint2d.h>
#include <ktgeo/platform/kit/OdGeVector3d.h>
#include <ktgeo/polyline/KtPolyOrient.h>
#include <ktgeo/polyline/KtPolySimplify.h>
#include <ktgeo/polyline/detail/PlanPoints.h>
#include <ktgeo/polyline/detail/RepeatedVertices.h>

namespace KtPoly {
namespace {

using ktgeo::detail::PlanPoint;
using ktgeo::detail::PlanVertex;

/// Consecutive source vertices this close are one vertex to the offset.
constexpr double kRepeatedVertexTol = 0.1;
/// Moved neighbours whose ends lie this close (in each coordinate) already meet.
constexpr double kMeetTol = 1e-6;
/// Open sources: segments no longer than this in plan are left out.
constexpr double kShortSegment = 1e-5;
/// Of two crossings, distances to the shared vertex within this count as equal, and a crossing this close
/// to the arc of the pair lies on it.
constexpr double kCrossingChoiceTol = 1.0;
/// Every side of a swept band must be at least this long.
constexpr double kBandMinSide = 1.0;

/// The moved segments of an offset, in walking order, with straight connectors between neighbours that no
/// longer meet. Each moved segment remembers the source vertex where its segment ends, which decides
/// between two crossings with the next one.
class WorkChain {
 public:
  void AddSegment(const KtDbPLine& source, int from, int to, double distance) {
    CGeBorder border(PlanVertex(source, from), PlanVertex(source, to), GetBulgeAt(&source, from));
    // A move that fails leaves the border where the move put it; the joints still follow its ends.
    border.MoveByZoom(border.GetLeftVector(), distance);
    m_borders.Add(border);
    m_sharedVertices.push_back(PlanVertex(source, to));
  }

  /// Puts the straight border from the end of border `index` to the begin of the next one after `index`.
  void InsertConnector(int index) {
    CGeBorder connector(m_borders[index].GetPointEnd(), m_borders[(index + 1) % Count()].GetPointBegin(),
                        0.0);
    m_borders.InsertAt(index + 1, connector);
    m_sharedVertices.insert(m_sharedVertices.begin() + index + 1, connector.GetPointEnd());
  }

  int Count() const { return KtCast::ToInt(m_borders.GetSize()); }
  bool IsEmpty() const { return m_borders.IsEmpty(); }
  const CGeBorder& Border(int index) const { return m_borders[index]; }
  const OdGePoint3d& SharedVertex(int index) const { return m_sharedVertices[index]; }

  /// The bulge of border `index` once its ends are moved onto the joints `begin` and `end`: an arc keeps
  /// its centre, a line stays straight.
  double BulgeBetween(int index, const OdGePoint2d& begin, const OdGePoint2d& end) const {
    if (!m_borders[index].IsArc()) return 0.0;
    CGeBorder arc(m_borders[index]);
    arc.Extend(1, OdGePoint3d(begin.x, begin.y, 0.0));
    arc.Extend(0, OdGePoint3d(end.x, end.y, 0.0));
    return arc.GetBulge();
  }

 private:
  CGeBorderArray m_borders;
  std::vector<OdGePoint3d> m_sharedVertices;
};

enum class PairJoin {
  /// One joint was added.
  kJoined,
  /// The borders meet at both ends; both points were added, the one at the shared vertex first.
  kMeetTwice,
  /// Neither they nor their carriers meet; nothing was added.
  kApart,
};

/// Of the two crossings of a pair, the one nearer the shared vertex; on a tie the one on the arc of the
/// pair, else the first.
OdGePoint3d ChooseCrossing(const CGeBorder& first, const CGeBorder& second, const OdGePoint3d& p0,
                           const OdGePoint3d& p1, const OdGePoint3d& shared) {
  const int nearer = ktcommon::CompareDbl(PlanPoint(p0).distanceTo(PlanPoint(shared)),
                                          PlanPoint(p1).distanceTo(PlanPoint(shared)), kCrossingChoiceTol);
  if (nearer < 0) return p0;
  if (nearer > 0) return p1;
  const CGeBorder* arc = first.IsArc() ? &first : (second.IsArc() ? &second : nullptr);
  if (arc == nullptr || arc->IsPtOn(p0, kCrossingChoiceTol)) return p0;
  return arc->IsPtOn(p1, kCrossingChoiceTol) ? p1 : p0;
}

/// Finds where the moved borders `first` and `second` join and appends it to `joints`.
PairJoin JoinPair(const CGeBorder& first, const CGeBorder& second, const OdGePoint3d& shared,
                  OdArray<OdGePoint2d>& joints) {
  OdArray<OdGePoint3d> met;
  if (first.IsJoinWith(second, met, kMeetTol)) {
    if (met.length() == 1) {
      joints.append(PlanPoint(met[0]));
      return PairJoin::kJoined;
    }
    const bool swap =
        PlanPoint(met[1]).distanceTo(PlanPoint(shared)) < PlanPoint(met[0]).distanceTo(PlanPoint(shared));
    joints.append(PlanPoint(met[swap ? 1 : 0]));
    joints.append(PlanPoint(met[swap ? 0 : 1]));
    return PairJoin::kMeetTwice;
  }
  OdArray<OdGePoint3d> crossings;
  first.IntersectExtendBoth(second, crossings);
  if (crossings.isEmpty()) return PairJoin::kApart;
  const OdGePoint3d joint = crossings.length() == 1
                                ? crossings[0]
                                : ChooseCrossing(first, second, crossings[0], crossings[1], shared);
  joints.append(PlanPoint(joint));
  return PairJoin::kJoined;
}

/// The connector joins the end of border `index` to the begin of the next border: those two points.
void AddConnector(WorkChain& chain, int index, OdArray<OdGePoint2d>& joints) {
  chain.InsertConnector(index);
  const CGeBorder& connector = chain.Border(index + 1);
  joints.append(PlanPoint(connector.GetPointBegin()));
  joints.append(PlanPoint(connector.GetPointEnd()));
}

int OffsetClosed(const KtDbPLine& source, const OdArray<double>& distances, KtDbPLine& result) {
  const int n = source.numVerts();
  if (n < 2 || !source.isClosed() || static_cast<int>(distances.length()) != n) return 0;
  WorkChain chain;
  for (int i = 0; i < n; ++i)
    chain.AddSegment(source, i, (i + 1) % n, distances[i]);

  OdArray<OdGePoint2d> joints;
  for (int i = 0; i < chain.Count(); ++i) {
    const PairJoin join =
        JoinPair(chain.Border(i), chain.Border((i + 1) % chain.Count()), chain.SharedVertex(i), joints);
    if (join == PairJoin::kMeetTwice) break;
    if (join == PairJoin::kApart) {
      AddConnector(chain, i, joints);
      ++i;
    }
  }
  // Every border needs the joint at its start. A pass that stopped at a pair meeting at both ends has
  // them all only when that pair was the whole outline; otherwise there is no outline to rebuild.
  const int count = chain.Count();
  if (static_cast<int>(joints.length()) < 2 || static_cast<int>(joints.length()) != count) return 0;

  // Joint k is where border k + 1 starts, so the last joint, the start of border 0, leads.
  OdArray<OdGePoint2d> vertices(count);
  vertices.append(joints[count - 1]);
  for (int k = 0; k + 1 < count; ++k)
    vertices.append(joints[k]);
  OdArray<double> bulges(count);
  for (int k = 0; k < count; ++k)
    bulges.append(chain.BulgeBetween(k, vertices[k], vertices[(k + 1) % count]));
  AssignPoly(vertices, bulges, result);
  return 1;
}

int OffsetOpen(const KtDbPLine& source, const OdArray<double>& distances, KtDbPLine& result) {
  const int n = source.numVerts();
  if (n < 2 || static_cast<int>(distances.length()) != n - 1) return 0;
  WorkChain chain;
  for (int i = 0; i + 1 < n; ++i) {
    if (PlanVertex(source, i).distanceTo(PlanVertex(source, i + 1)) <= kShortSegment) continue;
    chain.AddSegment(source, i, i + 1, distances[i]);
  }
  if (chain.IsEmpty()) return 0;

  OdArray<OdGePoint2d> joints;
  for (int k = 0; k + 1 < chain.Count(); ++k) {
    const CGeBorder& first = chain.Border(k);
    const CGeBorder& second = chain.Border(k + 1);
    const PairJoin join = JoinPair(first, second, chain.SharedVertex(k), joints);
    // Without a closing pair the two points of a double meeting cannot both be kept.
    if (join == PairJoin::kMeetTwice) return 0;
    if (join == PairJoin::kApart) {
      // A straight connector is a fair join of two lines, but not of an arc that has moved off its
      // neighbour.
      if (first.IsArc() || second.IsArc()) return 0;
      AddConnector(chain, k, joints);
      ++k;
    }
  }
  const int count = chain.Count();
  if (static_cast<int>(joints.length()) != count - 1) return 0;

  OdGePoint3d start;
  OdGePoint3d end;
  chain.Border(0).GetClosestPoint(PlanVertex(source, 0), start);
  chain.Border(count - 1).GetClosestPoint(PlanVertex(source, n - 1), end);
  OdArray<OdGePoint2d> vertices(count + 1);
  vertices.append(PlanPoint(start));
  vertices.append(joints);
  vertices.append(PlanPoint(end));
  OdArray<double> bulges(count);
  for (int k = 0; k < count; ++k)
    bulges.append(chain.BulgeBetween(k, vertices[k], vertices[k + 1]));
  AssignPoly(vertices, bulges, result);
  return 1;
}

}  // namespace

int MovePoly(const KtDbPLine& source, const OdArray<double>& distances, KtDbPLine& result) {
  // The work copy loses the vertices that repeat the next one; the distance of the segment that started
  // at each goes with it, so the distances keep following the copy's segments.
  const ktgeo::detail::RepeatedVertices repeated =
      ktgeo::detail::FindRepeatedVertices(source, kRepeatedVertexTol);
  OdArray<OdGePoint3d> points;
  OdArray<double> bulges;
  OdArray<double> keptDistances;
  std::size_t next = 0;
  for (int i = 0; i < source.numVerts(); ++i) {
    if (next < repeated.kept.size() && repeated.kept[next] == i) {
      ++next;
      OdGePoint3d point;
      source.getPointAt(i, point);
      points.append(point);
      bulges.append(GetBulgeAt(&source, i));
      if (i < static_cast<int>(distances.length())) keptDistances.append(distances[i]);
      continue;
    }
    // A dropped vertex without a distance of its own, such as the last one of an open source that ends
    // where it starts, leaves nothing consistent to offset.
    if (i >= static_cast<int>(distances.length())) return 0;
  }
  // Distances beyond the source's vertices stay, so that a list of the wrong length is refused below.
  for (int i = source.numVerts(); i < static_cast<int>(distances.length()); ++i)
    keptDistances.append(distances[i]);

  KtDbPLine work(source);
  work.SetPoly(points, bulges, source.isClosed() || repeated.closes ? 1 : 0);
  return source.isClosed() ? MovePoly_Close(work, keptDistances, result)
                           : MovePoly_NotClose(work, keptDistances, result);
}

int MovePoly_Close(const KtDbPLine& source, const OdArray<double>& distances, KtDbPLine& result) {
  try {
    return OffsetClosed(source, distances, result);
  } catch (...) {
    // Kit, array and memory failures alike leave the result as it was.
    return 0;
  }
}

int MovePoly_NotClose(const KtDbPLine& source, const OdArray<double>& distances, KtDbPLine& result) {
  try {
    return OffsetOpen(source, distances, result);
  } catch (...) {
    return 0;
  }
}

int MoveSimplePoly(const KtDbPLine& source, double distance, KtDbPLine& result) {
  const int n = source.numVerts();
  if (n < 2) return 0;
  const int segments = source.isClosed() ? n : n - 1;
  OdArray<double> distances(segments);
  for (int i = 0; i < segments; ++i)
    distances.append(distance);
  return MovePoly(source, distances, result);
}

int MoveSimplePoly_Spec(const KtDbPLine& source, double distance, KtDbPLine& result) {
  return MoveSimplePoly(source, IsConterClock(&source) ? -distance : distance, result);
}

int ExtendPoly(KtDbPLine& pl, int side, double distance) {
  const int n = pl.numVerts();
  if (n < 2 || pl.isClosed() || !(distance >= 0.0)) return 0;
  if (distance == 0.0) return 1;

  // Side 1 grows the first segment at its begin. Any other side grows the last segment, at its end for
  // side 0 and at its begin otherwise, and hands the same side on, which moves the first vertex.
  const bool atStart = side == 1;
  const int from = atStart ? 0 : n - 2;
  CGeBorder segment(PlanVertex(pl, from), PlanVertex(pl, from + 1), GetBulgeAt(&pl, from));
  OdGePoint3d target;
  if (!segment.Extend(distance, atStart || side != 0 ? 0 : 1, target)) return 0;
  return pl.extend(side, target) == eOk ? 1 : 0;
}

int GenByBorderMove(const CGeBorder& border, double leftDistance, double rightDistance, KtDbPLine& result) {
  result.reset(0, 0);
  const OdGeVector3d leftward = border.GetLeftVector();
  CGeBorder left(border);
  CGeBorder right(border);
  if (!left.MoveByZoom(leftward, leftDistance)) return 0;
  if (!right.MoveByZoom(-leftward, rightDistance)) return 0;

  const OdGePoint3d corners[] = {right.GetPointBegin(), right.GetPointEnd(), left.GetPointEnd(),
                                 left.GetPointBegin()};
  for (int k = 0; k < 4; ++k) {
    if (corners[k].distanceTo(corners[(k + 1) % 4]) < kBandMinSide) return 0;
  }
  const double bulges[] = {border.GetBulge(), 0.0, -border.GetBulge(), 0.0};
  for (int k = 0; k < 4; ++k)
    result.addVertexAt(k, PlanPoint(corners[k]), bulges[k]);
  result.setClosed(1);
  return 1;
}

}  // namespace KtPoly
