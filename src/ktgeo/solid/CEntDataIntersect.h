#pragma once

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/base/KtArray.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>

class CFaceLineData;
class EntFaceData;
struct EntLineData;
struct LineFaceData;

/// One place where edges and faces of two topologies meet, with every hit found there.
struct KTGEO_API LineFaceIntersectData {
  LineFaceIntersectData() = default;
  LineFaceIntersectData(const LineFaceIntersectData&) = delete;
  LineFaceIntersectData& operator=(const LineFaceIntersectData&) = delete;
  /// Unregisters and deletes the hits.
  ~LineFaceIntersectData();

  /// The intersection point.
  OdGePoint3d point;
  /// The hits at this point, owned by this record (registered with the memory manager).
  KtArray<LineFaceData*> hits{0, 8};
};

/// One edge cut by one face (or, in a section, by a plane).
struct KTGEO_API LineFaceData {
  /// Where the cut point lies on the edge.
  enum Position : int {
    kBetween = 0,
    kAtStart = 1,
    kAtEnd = 2,
  };

  /// The point record this hit belongs to (not owned).
  LineFaceIntersectData* point = nullptr;
  /// The topology whose edge was cut.
  const CFaceLineData* edgeSet = nullptr;
  const EntLineData* edge = nullptr;
  /// One of `Position`.
  int position = kBetween;
  /// The topology whose face cut the edge; null in a section.
  const CFaceLineData* faceSet = nullptr;
  const EntFaceData* face = nullptr;
};

/// The crossings of the edges of one topology with the faces of another and of the second's edges with
/// the first's faces. Crossings within 0.5 of each other in every coordinate share one point record. The
/// object owns the records; it is not copied.
class KTGEO_API CEntDataIntersect {
 public:
  CEntDataIntersect();
  CEntDataIntersect(const CEntDataIntersect&) = delete;
  CEntDataIntersect& operator=(const CEntDataIntersect&) = delete;
  virtual ~CEntDataIntersect();

  /// Replaces all records by the crossings of the two topologies (not owned; they must outlive the
  /// records) and answers the number of point records.
  int CreateIntersect(const CFaceLineData* first, const CFaceLineData* second);

  /// The point records.
  const KtArray<LineFaceIntersectData*>* GetInsPtrs() const;
  /// The hits of the first topology's edges with the second's faces, in edge order, then face order.
  const KtArray<const LineFaceData*>* GetFirstLineInsPtrs() const;
  /// The hits of the second topology's edges with the first's faces.
  const KtArray<const LineFaceData*>* GetOtherLineInsPtrs() const;

  /// Deletes every record and empties the lists.
  void Release();

 private:
  void Intersect(const CFaceLineData* edgeSet, const CFaceLineData* faceSet,
                 KtArray<const LineFaceData*>& out);

  const CFaceLineData* m_first = nullptr;
  const CFaceLineData* m_second = nullptr;
  KtArray<LineFaceIntersectData*> m_points{0, 8};
  KtArray<const LineFaceData*> m_firstEdgeHits{0, 8};
  KtArray<const LineFaceData*> m_secondEdgeHits{0, 8};
};
