#pragma once

#include <span>

#include <ktgeo/boolean/BooleanDbPoly.h>
#include <ktgeo/clipper/BeamClipper.h>
#include <ktgeo/clipper/BoolOperType.h>
#include <ktgeo/core/pline/CKtLineArc3d.h>
#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/mesh/Ent3dData.h>
#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/base/KtArray.h>
#include <ktgeo/platform/base/Owned.h>
#include <ktgeo/platform/frame/CArray.h>
#include <ktgeo/platform/kit/OdArray.h>
#include <ktgeo/platform/kit/OdGeExtents3d.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>

namespace ktgeo::detail {
struct SectionArcData;
struct BooleanGePoly;
struct BooleanArcData;
struct ArcPieceRef;
struct PointTree;
struct ArcWork;
struct AdjustData;
}  // namespace ktgeo::detail

/// Booleans of planar polygons with holes in the XY plane that keep their circular arcs: union,
/// intersection, difference and exclusive-or of `BooleanDbPoly` records.
///
/// The polygon clipper underneath knows only straight edges, so every arc travels through the clip as a
/// chain of chords whose corners are recorded on the arc, and afterwards each run of recorded points on
/// one arc is fitted again into one bulged segment. Chords are divided until no other boundary crosses
/// them or lies between them and their arc, so the chains stand for the arcs faithfully.
///
/// Polygons are read in x and y (z is carried into the work but plays no part); results lie in the XY
/// plane. Every operand array is filled even-odd: polygons of one operand that overlap cancel where they
/// overlap. With several polygons in the second operand the operation folds over them in order:
/// ((a op b1) op b2) ...
///
/// The class holds nothing; its members are static. The calls set process-wide values: the clipper's
/// coincidence tolerance for the length of a call, the two point tolerances below until the next call,
/// and the tolerance that stops the division of chords once, the first time a chord must be divided (8
/// times the call's tolerance then). One call at a time.
class KTGEO_API CXYPlanePolyBooleanOpr {
 public:
  struct PolyLineArc;
  struct MidBooleanData;

  CXYPlanePolyBooleanOpr();
  CXYPlanePolyBooleanOpr(const CXYPlanePolyBooleanOpr& other);
  /// There is nothing to assign: returns this object unchanged.
  CXYPlanePolyBooleanOpr& operator=(const CXYPlanePolyBooleanOpr& other);
  ~CXYPlanePolyBooleanOpr();

  /// The point tolerance of the last boolean call (its `tol`): arcs are matched to one another and points
  /// looked up on arcs within it. 0.001 at load.
  static double s_pointTol;
  /// The arc point tolerance of the last boolean call: 10 times the clipper's coincidence tolerance in
  /// force when the call began, but at least 1.0. Points recorded on one arc merge within it, an arc
  /// whose ends lie within it is clipped as its straight chord, and a crossing must lie farther than it
  /// from both ends of a chord to divide the chord. 1.0 at load.
  static double s_arcPointTol;

  // The operations. `op` is 0 union, 1 intersection, 2 difference (a minus b), any other value
  // exclusive-or. `tol` is a length in drawing units (0.001 is usual). Every form appends its result
  // polygons to `out`, whose earlier entries stay; each is a new registered `BooleanDbPoly` whose outer
  // and hole polylines are closed polylines in the XY plane, and `out` owns them from then on. Every form
  // answers true on success. It answers false, with `out` as it was, when an operand holds no polygon
  // (then nothing else is touched either), when an arc chord cannot be divided finely enough, or when a
  // result loop cannot be fitted back into a polyline. The inputs are never changed.

  static bool BooleanOperFace(const KtArray<BooleanDbPoly*>& a, const KtArray<BooleanDbPoly*>& b,
                              Zeph::BoolOperType op, KtArray<BooleanDbPoly*>& out, double tol);
  static bool BooleanOperFace(const BooleanDbPoly& a, const BooleanDbPoly& b, Zeph::BoolOperType op,
                              KtArray<BooleanDbPoly*>& out, double tol);
  static bool BooleanOperFace(const KtArray<BooleanDbPoly*>& a, const BooleanDbPoly& b, Zeph::BoolOperType op,
                              KtArray<BooleanDbPoly*>& out, double tol);
  /// `b` is taken as a polygon without holes, in x and y (its z is dropped).
  static bool BooleanOperFace(const KtArray<BooleanDbPoly*>& a, const KtDbPLine& b, Zeph::BoolOperType op,
                              KtArray<BooleanDbPoly*>& out, double tol);
  /// Both polylines are taken as polygons without holes, in x and y.
  static bool BooleanOperFace(const KtDbPLine& a, const KtDbPLine& b, Zeph::BoolOperType op,
                              KtArray<BooleanDbPoly*>& out, double tol);

  /// The union of closed polylines, as polylines: appends to `out` one new registered polyline (the
  /// caller's) per outer boundary of the union; holes of the union are not returned. No input appends
  /// nothing and answers true; a single input appends a copy of it (in x and y, bulges kept) and answers
  /// true. Otherwise answers as `BooleanOperFace`.
  static bool UnitPolylineArr(const CArray<KtDbPLine*, KtDbPLine*>& in, KtArray<KtDbPLine*>& out, double tol);
  static bool UnitPolylineArr(const KtArray<KtDbPLine*>& in, KtArray<KtDbPLine*>& out, double tol);

  // An older form of the same booleans, kept for hosts that use it: arcs are divided into points before
  // the clip, and afterwards the straight pieces of each result loop that lie on a source arc are joined
  // back into arcs. Fitting is looser than in `BooleanOperFace`.

  /// One polyline of the older form: its segments and its points with the arcs divided.
  struct KTGEO_API PolyLineArc {
    /// One segment: a straight line (bulge 0) or an arc in bulge form, with its box.
    struct Piece {
      OdGePoint3d start;
      OdGePoint3d end;
      double bulge = 0.0;
      OdGeExtents3d extents;
      bool IsArc() const;
    };
    /// The segments in polyline order, the closing one last.
    KtArray<Piece> pieces{0, 8};
    /// The polyline's points with every arc divided into points on it.
    OdArray<OdGePoint3d> points;
    /// One flag per point: true for a vertex of the polyline, false for a point made on an arc.
    KtArray<bool> vertexFlags{0, 8};
    /// True when some segment is an arc.
    bool HasArc() const;
  };

  /// One input polygon of the older form: its outline and holes as `PolyLineArc` records, and the mesh
  /// of one face per loop (holes with negative counts) that goes to the clip. Owns its hole records.
  struct KTGEO_API MidBooleanData {
    MidBooleanData();
    MidBooleanData(const MidBooleanData& other);
    MidBooleanData& operator=(const MidBooleanData& other);
    ~MidBooleanData();

    PolyLineArc outer;
    /// Owned, registered with the memory manager.
    KtArray<PolyLineArc*> holes{0, 8};
    Ent3dData mesh;
  };

  /// The older boolean of two sets of prepared polygons (`TransData`), appended to `out` as for
  /// `BooleanOperFace`. False, with nothing done, when either set is empty; otherwise true. The clipper's
  /// coincidence tolerance is `tol` for the length of the call.
  static bool BooleanExec(const KtArray<MidBooleanData*>& a, const KtArray<MidBooleanData*>& b,
                          Zeph::BoolOperType op, KtArray<BooleanDbPoly*>& out, double tol);
  /// Prepares one polygon for `BooleanExec`, replacing the content of `data`: the outer loop and every
  /// hole of three or more vertices. 0, with `data` emptied, when the outer has fewer than two vertices;
  /// else 1.
  static int TransData(const BooleanDbPoly& polygon, MidBooleanData& data);
  /// Appends to `data` one new registered record (the caller's) per polygon that can be prepared, in
  /// order; answers how many were appended.
  static int TransData(const KtArray<BooleanDbPoly*>& polygons, KtArray<MidBooleanData*>& data);

 private:
  using SectionArcData = ktgeo::detail::SectionArcData;
  using BooleanGePoly = ktgeo::detail::BooleanGePoly;
  using BooleanArcData = ktgeo::detail::BooleanArcData;
  using ArcPieceRef = ktgeo::detail::ArcPieceRef;
  using PointTree = ktgeo::detail::PointTree;
  using ArcWork = ktgeo::detail::ArcWork;
  using AdjustData = ktgeo::detail::AdjustData;
  /// Operand polygons as the core reads them.
  using PolygonList = std::span<const BooleanDbPoly* const>;

  // Entry road.
  static bool BooleanOperFaceByIntersectArc(PolygonList a, PolygonList b, Zeph::BoolOperType op,
                                            KtArray<BooleanDbPoly*>& out, double tol);
  static bool UnitPolylines(std::span<KtDbPLine* const> in, KtArray<KtDbPLine*>& out, double tol);
  static void TransBooleanPolyDatas(PolygonList polygons, KtArray<BooleanGePoly*>& pieces, ArcWork& work);
  static void TransBooleanPoly(const BooleanDbPoly& polygon, BooleanGePoly& pieces, ArcWork& work);
  static void AssignPoly(const KtDbPLine& source, KtDbPLine& target);
  // Polygons [first, first + count) as one clipper polygon, appended to `polygon`.
  static void ClipOperand(const KtArray<BooleanGePoly*>& polygons, int first, int count,
                          beam_PolygonSet& polygon);

  // Arc records.
  static void TransPolyline(const KtDbPLine& polyline, SectionArcData& target, ArcWork& work);
  static BooleanArcData* GetSameArc(const CKtLineArc3d* piece, ArcWork& work);
  static void UniteSameArc(ArcWork& work);
  static void UniteBooleanArcData(BooleanArcData& keep, BooleanArcData& drop);
  static bool Intersect(ArcWork& work);
  static bool HasIntersectPoint(const ArcWork& work, int index, const CKtLineArc3d* chord);
  static bool HasPointBetween(const ArcWork& work, const BooleanArcData& record, double t0, double t1,
                              const CKtLineArc3d& chord);
  static bool IsMidPoint(int count, const OdGePoint3d& first, const OdGePoint3d& second,
                         const CKtLineArc3d* segment);
  static void SortAddMidPoint(BooleanArcData& record);
  static bool AddInnerMidPoint(ArcWork& work, int index, BooleanArcData& record);
  static bool CheckDivideArcSubLine(const OdGePoint3d& from, const OdGePoint3d& to, double t0, double t1,
                                    ArcWork& work, int index, BooleanArcData& record);
  static bool CheckDivideLine(double t0, double t1, ArcWork& work, int index, Owned<CKtLineArc3d> chord,
                              BooleanArcData& record, Owned<PointTree>& tree);
  static void AddMidPoint(int subArc, bool reversed, const BooleanArcData* record, OdArray<OdGePoint3d>& out);
  static bool IsAddMidPoint(const ArcWork& work, const OdGePoint3d& point);
  static const BooleanArcData* GetArcData(const ArcWork& work, const OdGePoint3d& point,
                                          int* subArc = nullptr);
  static int GetPointPos(const BooleanArcData* record, const OdGePoint3d& point);

  // Clip input and output.
  static void AddPolyToEnt3dData(const BooleanGePoly& polygon, Ent3dData& mesh);
  static void AddToEnt3dData(const SectionArcData& polyline, bool hole, Ent3dData& mesh);
  static bool TransResult(const ArcWork& work, const Ent3dData& mesh, KtArray<BooleanDbPoly*>& out);
  static bool TransArcPolyline(const ArcWork& work, OdArray<OdGePoint3d>& points, KtDbPLine& polyline);

  // The older form.
  static void TransPolyline(const KtDbPLine& polyline, PolyLineArc& target);
  static bool TransResult(const KtArray<MidBooleanData*>& a, const KtArray<MidBooleanData*>& b,
                          const Ent3dData& mesh, KtArray<BooleanDbPoly*>& out);
  static void TransToPolyline(const Ent3dData& mesh, int facePosition, int count, KtDbPLine& polyline);
  static bool HasArc(const KtArray<MidBooleanData*>& records);
  static void AdjustToArc(const KtArray<MidBooleanData*>& a, const KtArray<MidBooleanData*>& b,
                          BooleanDbPoly& polygon);
  static void AdjustToArc(const KtArray<MidBooleanData*>& a, const KtArray<MidBooleanData*>& b,
                          KtDbPLine& polyline);
  static bool FindAllSourceLine(const KtArray<MidBooleanData*>& a, const KtArray<MidBooleanData*>& b,
                                AdjustData& piece);
  static bool FindSourceLine(const PolyLineArc& source, AdjustData& piece);
  static void SetArc(AdjustData& piece);
  static bool IsSameLine(const AdjustData& first, const AdjustData& second);
  static bool AdjustLineToArc(const KtArray<AdjustData*>& pieces, KtDbPLine& polyline);

  // Fixed the first time a chord must be divided; 0 until then.
  static double s_chordStartTol;
  static bool s_chordStartTolSet;
};
