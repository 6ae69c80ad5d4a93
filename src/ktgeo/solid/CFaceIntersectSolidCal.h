#pragma once

#include <vector>

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/base/KtArray.h>
#include <ktgeo/platform/kit/OdArray.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>

class CEntDataIntersect;
class CFaceLineData;
class EntFaceData;
struct Ent3dData;
struct EntLineData;
struct LineFaceData;
struct LineFaceIntersectData;

/// Subtracts a closed polyhedral solid from one planar face without holes: the parts of the face outside
/// the solid, with holes where the solid pierces the face without reaching its outline.
class KTGEO_API CFaceIntersectSolidCal {
 public:
  enum SubReturnType : int {
    kNothingDone = 0,
    kFaceInside = 1,
    kFaceOutside = 2,
    kFaceDivided = 3,
    kHolesCut = 4,
  };

  /// A chain of hits.
  struct OneLink {
    /// 1 closed (a loop), 0 open.
    int type = 0;
    /// The hits in chain order; not owned.
    KtArray<const LineFaceData*> hits{0, 8};
  };

  /// One end of a link on the face's outline.
  struct LoopOneLinkData {
    /// The index k of the face edge, from point k to point k + 1, on which the end lies.
    int edgeIndex = 0;
    OneLink* link = nullptr;
    /// True for the link's first hit, false for its last.
    bool firstEnd = true;
    OdGePoint3d point;
    /// Its position in the sorted list of ends.
    int ordinal = 0;
  };

  virtual ~CFaceIntersectSolidCal();

  /// `face` must hold exactly one face; `solid` is a closed mesh. `out` is emptied (also when `out` is
  /// `face` or `solid`) and receives: nothing for 1 (the face lies inside the solid) and 2 (outside); the
  /// pieces of the face outside the solid, each with the holes it holds, for 3; the face with the holes
  /// the solid cuts for 4. 0 when nothing could be decided, and, `out` untouched, when a face of either
  /// mesh names a point that the mesh does not have; pieces written before a failure stay.
  static SubReturnType FaceSubSolid(const Ent3dData& face, const Ent3dData& solid, Ent3dData& out);
  /// The same on topologies; for 4 `face` must have been built from a mesh, else the answer is 0. `out`
  /// may be the source of either topology.
  static SubReturnType FaceSubSolid(const CFaceLineData& face, const CFaceLineData& solid, Ent3dData& out);

  /// The next hit of a chain that crosses `face` from the hit point `point`: among the hits of `pool` on
  /// the face's edges and not at `point`, the first whose chord from `point` crosses no other edge of the
  /// face and, when there are several, whose chord midpoint is not outside the face. It is removed from
  /// the pool and returned; null when there is none or `face` is null.
  static const LineFaceData* FindNext(const LineFaceIntersectData* point, const EntFaceData* face,
                                      KtArray<const LineFaceData*>& pool);

 protected:
  CFaceIntersectSolidCal() = default;

 private:
  using HitList = KtArray<const LineFaceData*>;
  using LinkList = KtArray<OneLink*>;
  using EndList = KtArray<LoopOneLinkData*>;
  // Owns every link and end record that one call makes; the lists above only point at them.
  struct WorkRecords;

  // As `FindNext`, with the pool's hits that lie on the solid face `face` as candidates.
  static const LineFaceData* FindNextFace(const LineFaceIntersectData* point, const EntFaceData* face,
                                          HitList& pool);
  // The chosen one of `candidates` (in pool order), or null.
  static const LineFaceData* FindOneFaceNext(const LineFaceIntersectData* point, const EntFaceData* face,
                                             const std::vector<const LineFaceData*>& candidates);
  // Appends the pool's hits on the outline of `face` or of its holes that are not at `point`.
  static void GetOneFaceIns(const LineFaceIntersectData* point, const EntFaceData* face, const HitList& pool,
                            std::vector<const LineFaceData*>& candidates);
  // Takes from `pool` the first hit with the point record of `hit`; null when there is none.
  static const LineFaceData* GetSourceFaceEqualIns(const LineFaceData* hit, HitList& pool);
  // Takes from `pool` the first hit that lies on the solid face `face`; null when there is none.
  static const LineFaceData* GetSourceFaceSameFaceIns(const EntFaceData* face, HitList& pool);
  // Walks from `hit` across `face` over the pool, appending to `chain`; answers the last face.
  static const EntFaceData* FindOnePosNextLink(const CFaceLineData& solid, const LineFaceData* hit,
                                               const EntFaceData* face, HitList& pool, HitList& chain);
  // Chains all inner hits of the pool into new links appended to `links`; answers their number.
  static int FindSolidFaceLink(const CFaceLineData& solid, HitList& innerPool, LinkList& links,
                               WorkRecords& records);
  // Moves the links that can be joined to the face's outline from `links` into `dividing`.
  static void FindOneFullLink(HitList& boundaryPool, LinkList& links, LinkList& dividing);
  static bool IsLineLink(OneLink& link, HitList& boundaryPool);
  static bool FindLineLink(OneLink& link, HitList& boundaryPool);
  // Appends to `dividing` the links that run over the solid from one boundary hit to another.
  static int FindOneLink(const CFaceLineData& solid, const HitList& boundaryPool, HitList& innerPool,
                         LinkList& dividing, WorkRecords& records);
  // Traces the inner hits into closed loops appended to `loops`; answers their number.
  static int FindOneLoop(const CFaceLineData& solid, const HitList& innerHits, LinkList& loops,
                         WorkRecords& records);
  static SubReturnType DivideFace(const EntFaceData& face, const CFaceLineData& solid, LinkList& dividing,
                                  LinkList& holes, Ent3dData& out, WorkRecords& records);
  // Appends the ends of the dividing links, sorted along the face outline, to `ends`.
  static void CreateSortOneFaceInsData(const EntFaceData& face, const LinkList& dividing, EndList& ends,
                                       WorkRecords& records);
  // Sorts the ends from position `first` on, all on edge `edgeIndex`, by their distance from its start.
  static void SortOneLineInsData(const EntFaceData& face, int edgeIndex, EndList& ends, int first);
  // Whether the outline piece after the first end lies inside the solid, into `inside`; false when no
  // sample decides.
  static bool IsNextInSolidEnt(const EntFaceData& face, const CFaceLineData& solid, const EndList& ends,
                               bool& inside);
  static bool CreateOneDivideFace(const EntFaceData& face, const EndList& loop, LinkList& holes,
                                  Ent3dData& out);
  // Appends the piece and the hole links that it holds, which leave `holes`; empties `points`.
  static bool AddOneFace(OdArray<OdGePoint3d>& points, LinkList& holes, Ent3dData& out);
  // Appends the link's points from the end `end` on.
  static void AddOneLinePoint(const LoopOneLinkData& end, OdArray<OdGePoint3d>& points);
  static const EntLineData* GetLine(const LoopOneLinkData& end);
  static const LineFaceData* GetLineFace(const LoopOneLinkData& end);

  // Append the outline of a piece bounded by one link end at the start of the face outline, by two ends,
  // or by one end before the end of the outline: the face vertices before, between or after the ends and
  // the link's points.
  static void CreateStartFace(const EntFaceData& face, const LoopOneLinkData& end, OdArray<OdGePoint3d>& out);
  static void CreateMidFace(const EntFaceData& face, const LoopOneLinkData& from, const LoopOneLinkData& to,
                            OdArray<OdGePoint3d>& out);
  static void CreateEndFace(const EntFaceData& face, const LoopOneLinkData& end, OdArray<OdGePoint3d>& out);
};
