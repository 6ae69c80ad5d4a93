#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <ktgeo/boolean/CXYPlanePolyBooleanOpr.h>
#include <ktgeo/boolean/detail/XYBooleanRecords.h>
#include <ktgeo/core/calc/CGeoBaseCalculate.h>
#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/platform/kit/OdGeCircArc3d.h>

using ktgeo::detail::ArcWork;
using ktgeo::detail::kXYBooleanUnit;
using ktgeo::detail::PointGrid3d;

namespace {

// Arcs merge only when their spans overlap by more than this along the arc; arcs that touch stay apart.
constexpr double kMergeOverlap = -0.0001;
constexpr double kVectorTol = 1e-10;
// Two vertices closer than this in x and y stand at one place.
constexpr double kSamePointTol = 1e-10;

PointGrid3d::Coords CircleOf(const CKtLineArc3d& arc) {
  const auto* circle = static_cast<const OdGeCircArc3d*>(arc.GetGeCurve3d());
  const OdGePoint3d center = circle->center();
  return {center.x, center.y, circle->radius()};
}

bool EndsMeet(const CKtLineArc3d& arc, double arcPointTol) {
  return CGeoBaseCalculate::IsEqualPoint2d(arc.GetStartPt(), arc.GetEndPt(), arcPointTol);
}

// Widens `keep` to the union of both arcs when they lie on one circle and overlap. A union whose ends
// would meet is refused: such an arc would have to go into the clip as its straight chord, so the two
// stay apart as arcs of their own.
bool UniteOnOneCircle(CKtLineArc3d& keep, const CKtLineArc3d& other, const ArcWork& work) {
  CKtLineArc3d united(keep);
  if (!united.UniteCollineation(other, kMergeOverlap, work.pointTol, OdGeTol(kVectorTol, work.pointTol))) {
    return false;
  }
  if (EndsMeet(united, work.arcPointTol) && !EndsMeet(keep, work.arcPointTol)) return false;
  keep = united;
  return true;
}

// The records made before position `below` whose circles may be the one of `arc`, in list order.
std::vector<int> CircleCandidates(const ArcWork& work, const CKtLineArc3d& arc, int below) {
  const PointGrid3d::Coords key = CircleOf(arc);
  const double reach = 2.0 * work.pointTol + 1e-6;
  std::vector<int> found;
  work.circles.FindAll(
      key,
      [&](int i) {
        if (i >= below) return false;
        const PointGrid3d::Coords& held = work.circleKeys[static_cast<std::size_t>(i)];
        for (int axis = 0; axis < 3; ++axis) {
          if (!(std::fabs(held[axis] - key[axis]) <= reach)) return false;
        }
        return true;
      },
      found);
  return found;
}

// A bulge on a segment whose two vertices lie at one place in x and y bends no chord: there is no circle
// through a single point. Such segments are made straight, so that they enter as the point they stand on.
// Answers `polyline` itself when it has none, else `flattened` filled with the corrected copy.
const KtDbPLine& WithoutPointArcs(const KtDbPLine& polyline, KtDbPLine& flattened) {
  const int count = polyline.numVerts();
  const int segments = polyline.isClosed() ? count : count - 1;
  const auto pointLike = [&](int i) {
    OdGePoint3d start;
    OdGePoint3d end;
    polyline.getPointAt(i, start);
    polyline.getPointAt((i + 1) % count, end);
    return polyline.getBulgeAt(i) != 0.0 && CGeoBaseCalculate::IsEqualPoint2d(start, end, kSamePointTol);
  };
  int first = 0;
  while (first < segments && !pointLike(first))
    ++first;
  if (first >= segments) return polyline;
  flattened = polyline;
  for (int i = first; i < segments; ++i)
    if (pointLike(i)) flattened.setBulgeAt(i, 0.0);
  return flattened;
}

}  // namespace

void CXYPlanePolyBooleanOpr::TransPolyline(const KtDbPLine& polyline, SectionArcData& target, ArcWork& work) {
  KtDbPLine flattened;
  target.pieces.SetData(WithoutPointArcs(polyline, flattened));
  const CKtLineArc3dPtrArray& pieces = target.pieces.GetSegments();
  target.pieceArcs.SetSize(pieces.GetSize());
  for (int i = 0; i < pieces.GetSize(); ++i) {
    const CKtLineArc3d* piece = pieces[i];
    work.vertices.push_back(piece->GetStartPt());
    work.vertices.push_back(piece->GetEndPt());
    if (!piece->IsArc()) {
      work.lines.Add(piece);
      continue;
    }
    BooleanArcData* record = GetSameArc(piece, work);
    if (record == nullptr) {
      Owned<BooleanArcData> made = MakeOwned<BooleanArcData>(kXYBooleanUnit);
      made->arc = *piece;
      made->gatherGrid.Reset(work.arcPointTol);
      const PointGrid3d::Coords key = CircleOf(made->arc);
      const int position = work.arcs.GetSize();
      work.arcs.Add(made.get());
      record = made.release();
      work.circleKeys.push_back(key);
      work.circles.Insert(position, key);
    }
    target.pieceArcs[i] = record;
    ktgeo::detail::AddArcPoint(*record, piece->GetStartPt(), work.arcPointTol);
    ktgeo::detail::AddArcPoint(*record, piece->GetEndPt(), work.arcPointTol);
    Owned<ArcPieceRef> user = MakeOwned<ArcPieceRef>(kXYBooleanUnit);
    user->polyline = &target;
    user->pieceIndex = i;
    record->users.Add(user.get());
    static_cast<void>(user.release());
  }
}

CXYPlanePolyBooleanOpr::BooleanArcData* CXYPlanePolyBooleanOpr::GetSameArc(const CKtLineArc3d* piece,
                                                                           ArcWork& work) {
  if (work.arcs.IsEmpty()) return nullptr;
  for (int candidate : CircleCandidates(work, *piece, work.arcs.GetSize())) {
    BooleanArcData* record = work.arcs[candidate];
    if (UniteOnOneCircle(record->arc, *piece, work)) return record;
  }
  return nullptr;
}

void CXYPlanePolyBooleanOpr::UniteSameArc(ArcWork& work) {
  // Later records merge into earlier ones; a record that took others in may itself merge into a still
  // earlier one. Removing record i leaves the positions below it, which the circle index knows, as they were.
  for (int i = work.arcs.GetSize() - 1; i >= 1; --i) {
    BooleanArcData* drop = work.arcs[i];
    for (int candidate : CircleCandidates(work, drop->arc, i)) {
      BooleanArcData* keep = work.arcs[candidate];
      if (!UniteOnOneCircle(keep->arc, drop->arc, work)) continue;
      UniteBooleanArcData(*keep, *drop);
      work.arcs.RemoveAt(i);
      DeleteRegistered(drop, kXYBooleanUnit);
      break;
    }
  }
}

void CXYPlanePolyBooleanOpr::UniteBooleanArcData(BooleanArcData& keep, BooleanArcData& drop) {
  // The references move with the pieces, so a later merge of `keep` carries all of them on.
  keep.users.SetCapacity(keep.users.GetSize() + drop.users.GetSize());
  for (ArcPieceRef* user : drop.users) {
    user->polyline->pieceArcs[user->pieceIndex] = &keep;
    keep.users.Add(user);
  }
  drop.users.RemoveAll();
  for (const OdGePoint3d& point : drop.arcPoints)
    ktgeo::detail::AddArcPoint(keep, point, s_arcPointTol);
}

void CXYPlanePolyBooleanOpr::SortAddMidPoint(BooleanArcData& record) {
  std::vector<std::pair<double, OdGePoint3d>> placed;
  placed.reserve(record.arcPoints.length());
  for (const OdGePoint3d& point : record.arcPoints) {
    double t = 0.0;
    if (record.arc.GetParamAtPoint(point, t) != 0) placed.emplace_back(t, point);
  }
  // Points with equal parameters keep their order.
  std::stable_sort(placed.begin(), placed.end(),
                   [](const auto& first, const auto& second) { return first.first < second.first; });

  record.arcPoints.clear();
  record.arcParams.clear();
  record.arcPointGrid.Reset(std::fmax(s_pointTol, s_arcPointTol));
  for (const auto& [t, point] : placed) {
    record.arcPointGrid.InsertPoint(static_cast<int>(record.arcPoints.length()), point);
    record.arcPoints.append(point);
    record.arcParams.append(t);
  }
  for (std::size_t k = 1; k < placed.size(); ++k) {
    const double t = (placed[k - 1].first + placed[k].first) * 0.5;
    OdGePoint3d middle;
    record.arc.GetPointAtParam(t, middle);
    record.midParams.append(t);
    record.midPoints.append(middle);
  }
}

void CXYPlanePolyBooleanOpr::AddMidPoint(int subArc, bool reversed, const BooleanArcData* record,
                                         OdArray<OdGePoint3d>& out) {
  if (record == nullptr || subArc < 0 || subArc >= static_cast<int>(record->midPoints.length())) return;
  OdArray<OdGePoint3d> inner;
  if (2 * subArc + 1 < record->chordPoints.GetSize()) {
    if (const OdArray<OdGePoint3d>* before = record->chordPoints[2 * subArc]) inner.append(*before);
    inner.append(record->midPoints[static_cast<unsigned>(subArc)]);
    if (const OdArray<OdGePoint3d>* after = record->chordPoints[2 * subArc + 1]) inner.append(*after);
  } else {
    inner.append(record->midPoints[static_cast<unsigned>(subArc)]);
  }
  if (reversed) inner.reverse();
  out.append(inner);
}

bool CXYPlanePolyBooleanOpr::IsAddMidPoint(const ArcWork& work, const OdGePoint3d& point) {
  const double tol = s_pointTol;
  return work.divisionGrid.FindFirstPoint(point, [&](int i) {
    return CGeoBaseCalculate::IsEqualPoint2d(work.divisionPointList[static_cast<std::size_t>(i)], point, tol);
  }) >= 0;
}

const CXYPlanePolyBooleanOpr::BooleanArcData* CXYPlanePolyBooleanOpr::GetArcData(const ArcWork& work,
                                                                                 const OdGePoint3d& point,
                                                                                 int* subArc) {
  const double tol = s_pointTol;
  const int found = work.midGrid.FindFirstPoint(point, [&](int i) {
    return CGeoBaseCalculate::IsEqualPoint2d(work.midPointList[static_cast<std::size_t>(i)], point, tol);
  });
  if (found < 0) return nullptr;
  const ktgeo::detail::ArcPointOwner& owner = work.midOwners[static_cast<std::size_t>(found)];
  if (subArc != nullptr) *subArc = owner.position;
  return work.arcs[owner.record];
}

int CXYPlanePolyBooleanOpr::GetPointPos(const BooleanArcData* record, const OdGePoint3d& point) {
  if (record == nullptr) return -1;
  const OdArray<OdGePoint3d>& held = record->arcPoints;
  const auto at = [&](int i) -> const OdGePoint3d& { return held[static_cast<unsigned>(i)]; };
  const double tol = s_pointTol;
  const int exact = record->arcPointGrid.FindFirstPoint(
      point, [&](int i) { return CGeoBaseCalculate::IsEqualPoint2d(at(i), point, tol); });
  if (exact >= 0) return exact;

  // Points merged within the arc point tolerance may lie farther from the one kept than the point
  // tolerance; the nearest arc point within the arc point tolerance stands for them.
  const double mergeTol = s_arcPointTol;
  std::vector<int> near;
  record->arcPointGrid.FindAllPoints(
      point, [&](int i) { return CGeoBaseCalculate::IsEqualPoint2d(at(i), point, mergeTol); }, near);
  int best = -1;
  double bestDistance = 0.0;
  for (int i : near) {
    const double distance = std::hypot(at(i).x - point.x, at(i).y - point.y);
    if (best < 0 || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}
