#pragma once

#include <unordered_map>
#include <vector>

#include <ktgeo/platform/base/KtArray.h>

class CFaceLineData;
class EntFaceData;
struct EntLineData;
struct LineFaceData;
struct LineFaceIntersectData;

namespace ktgeo::detail {

/// Whether `edge` bounds `face` or one of its holes.
bool EdgeBoundsFace(const CFaceLineData& topology, const EntLineData* edge, const EntFaceData* face);

/// The face on which a chain goes on after crossing `edge` from `face`: the other face along the edge,
/// where a hole stands for its outer face on either side. Null when the edge does not have exactly two
/// faces or `face` is not one of them.
const EntFaceData* FaceAcross(const CFaceLineData& topology, const EntLineData* edge,
                              const EntFaceData* face);

/// The outer face that the first face along `edge` belongs to. An edge without faces raises the kit's
/// invalid-index error.
const EntFaceData* FirstFaceOf(const CFaceLineData& topology, const EntLineData* edge);

/// Chooses the next hit of a chain across `face` from the hit point `from` among `candidates` (hits on
/// the outline of the face or of its holes, not at `from`, in pool order): a lone candidate as it is;
/// otherwise the first whose chord from `from` crosses no other edge of the face or its holes and whose
/// midpoint does not lie outside the face. The position in `candidates`, or -1.
int ChooseNextHit(const LineFaceIntersectData* from, const EntFaceData* face,
                  const std::vector<const LineFaceData*>& candidates);

/// A pool of hits that keeps their order and finds the hits on a face without scanning the pool.
class HitPool {
 public:
  HitPool(const CFaceLineData& topology, const KtArray<const LineFaceData*>& hits);

  int Size() const { return m_size; }
  /// The last hit left in the pool; the pool must not be empty.
  const LineFaceData* Last() const;
  void Remove(const LineFaceData* hit);

  /// The next hit of a chain across `face` from `from` (see `ChooseNextHit`), removed from the pool;
  /// null when there is none.
  const LineFaceData* TakeNext(const LineFaceIntersectData* from, const EntFaceData* face);

 private:
  void AddEdgeHits(const EntLineData* edge, const LineFaceIntersectData* from, std::vector<int>& out) const;

  std::vector<const LineFaceData*> m_hits;
  std::vector<char> m_alive;
  std::unordered_map<const EntLineData*, std::vector<int>> m_byEdge;
  std::unordered_map<const LineFaceData*, int> m_position;
  std::unordered_map<const EntFaceData*, std::vector<const EntFaceData*>> m_holes;
  int m_size = 0;
  int m_last = -1;
};

}  // namespace ktgeo::detail
