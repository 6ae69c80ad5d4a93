#pragma once

#include <memory>
#include <vector>

#include <ktgeo/core/numeric/detail/BoxIndex.h>
#include <ktgeo/core/numeric/detail/PointGrid.h>
#include <ktgeo/core/pline/CKtLineArc3d.h>
#include <ktgeo/core/pline/CKtLineArcPolyline.h>
#include <ktgeo/platform/base/KtArray.h>
#include <ktgeo/platform/base/Owned.h>
#include <ktgeo/platform/kit/OdArray.h>
#include <ktgeo/platform/kit/OdGeExtents3d.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>

// The work records of the arc-preserving XY booleans. Every record is created on the heap, registered
// with the memory manager under `kXYBooleanUnit`, and unregistered and deleted before the boolean call
// returns, also when an exception passes.

namespace ktgeo::detail {

inline constexpr char kXYBooleanUnit[] = "GeoBooleanOper\\PolyBooleanOpr";

struct BooleanArcData;
struct SectionArcData;

/// A reference from an arc record back to one arc piece that lies on it.
struct ArcPieceRef {
  SectionArcData* polyline = nullptr;
  int pieceIndex = -1;
};

/// One polyline in piece form.
struct SectionArcData {
  /// The polyline's box and its owned pieces, one per segment, the closing one last.
  CKtLineArcPolyline pieces;
  /// One entry per piece: the arc record that an arc piece lies on, null for a straight piece. Not owned.
  KtArray<BooleanArcData*> pieceArcs{0, 8};
};

/// One input polygon in piece form. Owns its hole records.
struct BooleanGePoly {
  BooleanGePoly() = default;
  BooleanGePoly(const BooleanGePoly&) = delete;
  BooleanGePoly& operator=(const BooleanGePoly&) = delete;
  ~BooleanGePoly();

  SectionArcData outer;
  KtArray<SectionArcData*> holes{0, 8};
};

/// A node of the binary tree in which the division of one chord keeps its points: the left subtree holds
/// the points of the first half, the right subtree those of the second. A node owns its children.
struct PointTree {
  OdGePoint3d point;
  double parameter = -1.0;
  Owned<PointTree> left;
  Owned<PointTree> right;

  /// Appends the points of the tree in parameter order: left subtree, node, right subtree.
  void AppendPoints(OdArray<OdGePoint3d>& out) const;
};

/// One recorded arc, shared by every arc piece of every input polygon that lies on it.
struct BooleanArcData {
  BooleanArcData() = default;
  BooleanArcData(const BooleanArcData&) = delete;
  BooleanArcData& operator=(const BooleanArcData&) = delete;
  /// Deletes the piece references and the chord point lists.
  ~BooleanArcData();

  /// Starts as a copy of the first arc piece seen and grows to cover every piece merged into it.
  CKtLineArc3d arc;
  /// The ends of every piece on the arc and its crossings with other pieces; in parameter order once
  /// the record is intersected.
  OdArray<OdGePoint3d> arcPoints;
  /// The parameter of each arc point (0 at the arc's start, 1 at its end).
  OdArray<double> arcParams;
  /// For each pair of consecutive arc points, the point of the arc at their mean parameter.
  OdArray<OdGePoint3d> midPoints;
  OdArray<double> midParams;
  /// Every point added to divide a chord.
  OdArray<OdGePoint3d> divisionPoints;
  /// Two entries per sub-arc (the chord to its mid point, then the chord from it): the division points
  /// of that chord in parameter order, or null when it needed none. Owned.
  KtArray<OdArray<OdGePoint3d>*> chordPoints{0, 8};
  /// One reference per arc piece that names this record. Owned.
  KtArray<ArcPieceRef*> users{0, 8};

  /// The arc points by position while they are gathered (in x, y and z), and once they are sorted (in x
  /// and y), for looking them up.
  PointGrid3d gatherGrid;
  PointGrid2d arcPointGrid;
};

/// Adds `point` to the record's arc points unless one equal to it within `tol` in every coordinate is
/// there already; true when added. The record's gathering grid must have a reach of at least `tol`.
bool AddArcPoint(BooleanArcData& record, const OdGePoint3d& point, double tol);

/// A point of the arc lookups: which record holds it, and at which position of its list.
struct ArcPointOwner {
  int record;
  int position;
};

/// Everything one boolean call works on: the operands in piece form, the arc records, the straight
/// pieces, and the indexes that the crossing tests and lookups use. Releases all of it when destroyed.
struct ArcWork {
  /// The point tolerance and the arc point tolerance of the call.
  ArcWork(double pointTolerance, double arcPointTolerance);
  ArcWork(const ArcWork&) = delete;
  ArcWork& operator=(const ArcWork&) = delete;
  ~ArcWork();

  /// The arc records in list order. Owned.
  KtArray<BooleanArcData*> arcs{0, 8};
  /// The straight pieces of both operands; they belong to the polygons' piece records.
  KtArray<const CKtLineArc3d*> lines{0, 8};
  /// The operands in piece form. Owned.
  KtArray<BooleanGePoly*> polygonsA{0, 8};
  KtArray<BooleanGePoly*> polygonsB{0, 8};
  /// Every piece end of both operands: the vertices that no chord may leave between itself and its arc.
  std::vector<OdGePoint3d> vertices;

  const double pointTol;
  const double arcPointTol;

  /// Centre x, centre y and radius of each arc record, by its position in `arcs` when it was made.
  PointGrid3d circles;
  std::vector<PointGrid3d::Coords> circleKeys;

  // Filled by the crossing step.
  /// Boxes of the straight pieces, the arc records and the vertices.
  BoxIndex<2> lineIndex;
  BoxIndex<2> arcIndex;
  BoxIndex<2> vertexIndex;
  /// The chords of each arc record once it is done; they stand in the way of the records after it.
  std::vector<std::vector<Owned<CKtLineArc3d>>> chordsOf;
  /// The chords of the record at hand.
  std::vector<Owned<CKtLineArc3d>> chords;

  // Filled once every record is done.
  /// Every mid point and every division point of every record, in record order and list order.
  PointGrid2d midGrid;
  std::vector<ArcPointOwner> midOwners;
  std::vector<OdGePoint3d> midPointList;
  PointGrid2d divisionGrid;
  std::vector<OdGePoint3d> divisionPointList;
};

/// The 2D box of kit extents.
Box2d BoxOf(const OdGeExtents3d& extents);

}  // namespace ktgeo::detail
