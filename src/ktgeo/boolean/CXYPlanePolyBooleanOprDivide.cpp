#include <cmath>
#include <utility>
#include <vector>

#include <ktgeo/boolean/CXYPlanePolyBooleanOpr.h>
#include <ktgeo/boolean/detail/XYBooleanRecords.h>
#include <ktgeo/clipper/detail/CoincidentTol.h>
#include <ktgeo/core/calc/CGeoBaseCalculate.h>
#include <ktgeo/platform/kit/OdGeCircArc3d.h>

using ktgeo::detail::ArcWork;
using ktgeo::detail::Box2d;
using ktgeo::detail::BoxOf;
using ktgeo::detail::kXYBooleanUnit;

namespace {

constexpr double kVectorTol = 1e-10;
// The chord-start tolerance is this many times the clipper tolerance in force when it is fixed.
constexpr double kChordStartFactor = 8.0;
// The box margin of a crossing test with a tolerance of 0 or less.
constexpr double kDefaultCrossingMargin = 0.1;

OdGeTol CrossingTol(double pointTol) {
  return OdGeTol(kVectorTol, pointTol);
}

// The margin by which two boxes may lie apart and still be handed to the crossing test, which itself
// skips boxes farther apart than the tolerance (or 0.1 for a tolerance of 0 or less).
double CrossingMargin(double pointTol) {
  const double margin = pointTol > 0.0 ? pointTol : kDefaultCrossingMargin;
  return 2.0 * margin + 1e-9;
}

Box2d PointBox(const OdGePoint3d& point) {
  Box2d box;
  box.min = {point.x, point.y};
  box.max = box.min;
  return box;
}

const OdGeCircArc3d& KitArc(const CKtLineArc3d& arc) {
  return *static_cast<const OdGeCircArc3d*>(arc.GetGeCurve3d());
}

void BuildIndexes(ArcWork& work) {
  std::vector<Box2d> boxes;
  boxes.reserve(static_cast<std::size_t>(work.lines.GetSize()));
  for (const CKtLineArc3d* line : work.lines)
    boxes.push_back(BoxOf(line->GetExtents()));
  work.lineIndex.Build(std::move(boxes));

  boxes.clear();
  for (const ktgeo::detail::BooleanArcData* record : work.arcs)
    boxes.push_back(BoxOf(record->arc.GetExtents()));
  work.arcIndex.Build(std::move(boxes));

  boxes.clear();
  for (const OdGePoint3d& vertex : work.vertices)
    boxes.push_back(PointBox(vertex));
  work.vertexIndex.Build(std::move(boxes));
}

// Arcs of one circle whose union could not be one arc stay separate records. Each takes the piece ends
// of the other that lie on it, so that both cut their common stretch at the same points and the chords
// of both operands coincide there.
void ShareCommonPoints(ArcWork& work) {
  const int count = work.arcs.GetSize();
  if (count < 2) return;
  std::vector<OdArray<OdGePoint3d>> ends;
  ends.reserve(static_cast<std::size_t>(count));
  ktgeo::detail::PointGrid3d circles(2.0 * work.pointTol + 1e-6);
  std::vector<ktgeo::detail::PointGrid3d::Coords> keys;
  for (int i = 0; i < count; ++i) {
    const OdGeCircArc3d& arc = KitArc(work.arcs[i]->arc);
    keys.push_back({arc.center().x, arc.center().y, arc.radius()});
    circles.Insert(i, keys.back());
    ends.push_back(work.arcs[i]->arcPoints);
  }
  const double tol = work.pointTol;
  std::vector<int> same;
  for (int i = 0; i < count; ++i) {
    same.clear();
    circles.FindAll(
        keys[static_cast<std::size_t>(i)],
        [&](int k) {
          if (k <= i) return false;
          for (int axis = 0; axis < 3; ++axis) {
            if (!(std::fabs(keys[static_cast<std::size_t>(k)][axis] -
                            keys[static_cast<std::size_t>(i)][axis]) <= tol)) {
              return false;
            }
          }
          return true;
        },
        same);
    for (int k : same) {
      ktgeo::detail::BooleanArcData& first = *work.arcs[i];
      ktgeo::detail::BooleanArcData& second = *work.arcs[k];
      for (const OdGePoint3d& point : ends[static_cast<std::size_t>(k)]) {
        if (first.arc.IsPtOn(point, tol) != 0) ktgeo::detail::AddArcPoint(first, point, work.arcPointTol);
      }
      for (const OdGePoint3d& point : ends[static_cast<std::size_t>(i)]) {
        if (second.arc.IsPtOn(point, tol) != 0) ktgeo::detail::AddArcPoint(second, point, work.arcPointTol);
      }
    }
  }
}

// Every mid point and division point of every record, in record order, for the lookups of the re-fit.
void BuildLookups(ArcWork& work) {
  work.midGrid.Reset(work.pointTol);
  work.divisionGrid.Reset(work.pointTol);
  for (int r = 0; r < work.arcs.GetSize(); ++r) {
    const ktgeo::detail::BooleanArcData& record = *work.arcs[r];
    for (unsigned m = 0; m < record.midPoints.length(); ++m) {
      work.midGrid.InsertPoint(static_cast<int>(work.midPointList.size()), record.midPoints[m]);
      work.midPointList.push_back(record.midPoints[m]);
      work.midOwners.push_back({r, static_cast<int>(m)});
    }
    for (const OdGePoint3d& point : record.divisionPoints) {
      work.divisionGrid.InsertPoint(static_cast<int>(work.divisionPointList.size()), point);
      work.divisionPointList.push_back(point);
    }
  }
}

}  // namespace

bool CXYPlanePolyBooleanOpr::Intersect(ArcWork& work) {
  if (work.arcs.IsEmpty()) return true;
  BuildIndexes(work);
  ShareCommonPoints(work);
  const OdGeTol crossingTol = CrossingTol(s_pointTol);
  const double margin = CrossingMargin(s_pointTol);
  work.chordsOf.resize(static_cast<std::size_t>(work.arcs.GetSize()));

  std::vector<int> near;
  for (int i = 0; i < work.arcs.GetSize(); ++i) {
    BooleanArcData& record = *work.arcs[i];
    // An arc whose ends meet has no room for points of its own: its pieces go into the clip as chords.
    if (CGeoBaseCalculate::IsEqualPoint2d(record.arc.GetStartPt(), record.arc.GetEndPt(), s_arcPointTol))
      continue;
    const Box2d box = BoxOf(record.arc.GetExtents()).Grown(margin);

    near.clear();
    work.lineIndex.Query(box, near);
    for (int j : near) {
      int count = 0;
      OdGePoint3d first, second;
      if (!record.arc.IntersectWith(*work.lines[j], crossingTol, count, first, second)) continue;
      if (count >= 1) ktgeo::detail::AddArcPoint(record, first, s_arcPointTol);
      if (count == 2) ktgeo::detail::AddArcPoint(record, second, s_arcPointTol);
    }

    near.clear();
    work.arcIndex.Query(box, near);
    for (int k : near) {
      if (k <= i) continue;
      BooleanArcData& other = *work.arcs[k];
      int count = 0;
      OdGePoint3d first, second;
      if (!record.arc.IntersectWith(other.arc, crossingTol, count, first, second)) continue;
      if (count >= 1) {
        ktgeo::detail::AddArcPoint(record, first, s_arcPointTol);
        ktgeo::detail::AddArcPoint(other, first, s_arcPointTol);
      }
      if (count == 2) {
        ktgeo::detail::AddArcPoint(record, second, s_arcPointTol);
        ktgeo::detail::AddArcPoint(other, second, s_arcPointTol);
      }
    }

    SortAddMidPoint(record);
    work.chords.clear();
    if (!AddInnerMidPoint(work, i, record)) {
      work.chords.clear();
      return false;
    }
    // From here on the chords of this record stand in the way of the records after it.
    work.chordsOf[static_cast<std::size_t>(i)] = std::move(work.chords);
    work.chords.clear();
  }
  BuildLookups(work);
  return true;
}

bool CXYPlanePolyBooleanOpr::AddInnerMidPoint(ArcWork& work, int index, BooleanArcData& record) {
  for (unsigned k = 0; k < record.midPoints.length(); ++k) {
    if (!CheckDivideArcSubLine(record.arcPoints[k], record.midPoints[k], record.arcParams[k],
                               record.midParams[k], work, index, record) ||
        !CheckDivideArcSubLine(record.midPoints[k], record.arcPoints[k + 1], record.midParams[k],
                               record.arcParams[k + 1], work, index, record)) {
      return false;
    }
  }
  return true;
}

bool CXYPlanePolyBooleanOpr::CheckDivideArcSubLine(const OdGePoint3d& from, const OdGePoint3d& to, double t0,
                                                   double t1, ArcWork& work, int index,
                                                   BooleanArcData& record) {
  // A chord of no length (two arc points at one parameter) crosses nothing and needs no points.
  if (from.x == to.x && from.y == to.y) {
    record.chordPoints.Add(nullptr);
    return true;
  }
  Owned<CKtLineArc3d> chord = MakeOwned<CKtLineArc3d>(kXYBooleanUnit);
  chord->SetLine(from, to);
  Owned<PointTree> tree;
  if (!CheckDivideLine(t0, t1, work, index, std::move(chord), record, tree)) return false;
  if (!tree) {
    record.chordPoints.Add(nullptr);
    return true;
  }
  Owned<OdArray<OdGePoint3d>> points = MakeOwned<OdArray<OdGePoint3d>>(kXYBooleanUnit);
  tree->AppendPoints(*points);
  record.divisionPoints.append(*points);
  record.chordPoints.Add(points.get());
  static_cast<void>(points.release());
  return true;
}

bool CXYPlanePolyBooleanOpr::CheckDivideLine(double t0, double t1, ArcWork& work, int index,
                                             Owned<CKtLineArc3d> chord, BooleanArcData& record,
                                             Owned<PointTree>& tree) {
  tree.reset();
  if (!HasIntersectPoint(work, index, chord.get()) && !HasPointBetween(work, record, t0, t1, *chord)) {
    work.chords.push_back(std::move(chord));
    return true;
  }
  if (!s_chordStartTolSet) {
    s_chordStartTol = kChordStartFactor * beam_CoincidentTol;
    s_chordStartTolSet = true;
  }

  // The chord is halved at the middle of its parameter span, its second half first.
  Owned<PointTree> node = MakeOwned<PointTree>(kXYBooleanUnit);
  node->parameter = (t0 + t1) * 0.5;
  record.arc.GetPointAtParam(node->parameter, node->point);
  if (CGeoBaseCalculate::IsEqualPoint2d(node->point, chord->GetStartPt(), s_chordStartTol)) return false;

  Owned<CKtLineArc3d> second = MakeOwned<CKtLineArc3d>(kXYBooleanUnit);
  second->SetLine(node->point, chord->GetEndPt());
  if (!CheckDivideLine(node->parameter, t1, work, index, std::move(second), record, node->right))
    return false;
  chord->SetLine(chord->GetStartPt(), node->point);
  if (!CheckDivideLine(t0, node->parameter, work, index, std::move(chord), record, node->left)) return false;
  tree = std::move(node);
  return true;
}

bool CXYPlanePolyBooleanOpr::HasIntersectPoint(const ArcWork& work, int index, const CKtLineArc3d* chord) {
  const OdGeTol crossingTol = CrossingTol(s_pointTol);
  const Box2d box = BoxOf(chord->GetExtents()).Grown(CrossingMargin(s_pointTol));
  const auto crosses = [&](const CKtLineArc3d& other) {
    int count = 0;
    OdGePoint3d first, second;
    return other.IntersectWith(*chord, crossingTol, count, first, second) &&
           IsMidPoint(count, first, second, chord);
  };

  std::vector<int> near;
  work.arcIndex.Query(box, near);
  for (int k : near) {
    if (k > index && crosses(work.arcs[k]->arc)) return true;
  }
  // The straight pieces, then the chords of the records done before this one. A record's chords lie
  // within its arc's box, so the arcs near the chord name the records whose chords may cross it.
  std::vector<int> lines;
  work.lineIndex.Query(box, lines);
  for (int j : lines) {
    if (crosses(*work.lines[j])) return true;
  }
  for (int k : near) {
    if (k >= index) break;
    for (const Owned<CKtLineArc3d>& done : work.chordsOf[static_cast<std::size_t>(k)]) {
      if (crosses(*done)) return true;
    }
  }
  return false;
}

bool CXYPlanePolyBooleanOpr::HasPointBetween(const ArcWork& work, const BooleanArcData& record, double t0,
                                             double t1, const CKtLineArc3d& chord) {
  // A vertex of any loop strictly between the chord and its stretch of arc would fall on the wrong side
  // of the chain of chords without any crossing to show it; the chord is divided until none is left
  // there. Points within the arc point tolerance of the arc or of the chord count as on them.
  const double tol = s_arcPointTol;
  const OdGePoint3d& start = chord.GetStartPt();
  const OdGePoint3d& end = chord.GetEndPt();
  const double dx = end.x - start.x;
  const double dy = end.y - start.y;
  const double length = std::hypot(dx, dy);
  if (!(length > 0.0)) return false;
  OdGePoint3d middle;
  if (record.arc.GetPointAtParam((t0 + t1) * 0.5, middle) == 0) return false;
  const auto side = [&](const OdGePoint3d& p) {
    return (dx * (p.y - start.y) - dy * (p.x - start.x)) / length;
  };
  const double sagitta = side(middle);
  if (!(std::fabs(sagitta) > 2.0 * tol)) return false;

  const OdGeCircArc3d& circle = KitArc(record.arc);
  const OdGePoint3d center = circle.center();
  const double radius = circle.radius();
  Box2d box;
  box.min = {std::fmin(start.x, end.x), std::fmin(start.y, end.y)};
  box.max = {std::fmax(start.x, end.x), std::fmax(start.y, end.y)};
  std::vector<int> near;
  work.vertexIndex.Query(box.Grown(std::fabs(sagitta)), near);
  for (int v : near) {
    const OdGePoint3d& vertex = work.vertices[static_cast<std::size_t>(v)];
    if (!(std::hypot(vertex.x - center.x, vertex.y - center.y) < radius - tol)) continue;
    const double offset = side(vertex);
    if (sagitta > 0.0 ? offset > tol : offset < -tol) return true;
  }
  return false;
}

bool CXYPlanePolyBooleanOpr::IsMidPoint(int count, const OdGePoint3d& first, const OdGePoint3d& second,
                                        const CKtLineArc3d* segment) {
  const double tol = s_arcPointTol;
  const auto atEnd = [&](const OdGePoint3d& point) {
    return CGeoBaseCalculate::IsEqualPoint2d(point, segment->GetStartPt(), tol) ||
           CGeoBaseCalculate::IsEqualPoint2d(point, segment->GetEndPt(), tol);
  };
  // With two crossing points one inside the chord is enough: an arc that passes through a chord's end
  // and crosses it again, as a circle does near where it touches another from inside, lies across it.
  if (!atEnd(first)) return true;
  return count == 2 && !atEnd(second);
}
