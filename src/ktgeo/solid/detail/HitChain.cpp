/*
 * Joins the hits of a cut into chains that run from face to face. A HitPool holds the unused hits;
 * TakeNext gathers those on the outlines of the current face and its holes, lets ChooseNextHit
 * pick one by its chord, and removes it from the pool. FaceAcross gives the face beyond the hit's
 * edge, a hole being replaced by its outer face, so that the next step can start there. The pool
 * stores pointers to hits, edges and faces, so the topology and the hits must outlive it.
 */
#include <ktgeo/solid/detail/HitChain.h>

#include <algorithm>

#include <ktgeo/core/calc/CGeoBaseCalculate.h>
#include <ktgeo/mesh/CFaceLineData.h>
#include <ktgeo/mesh/EntFaceData.h>
#include <ktgeo/platform/kit/OdError.h>
#include <ktgeo/platform/kit/OdGeLineSeg3d.h>
#include <ktgeo/platform/kit/OdGeTol.h>
#include <ktgeo/solid/CEntDataIntersect.h>
#include <ktgeo/solid/detail/SolidFaces.h>

namespace ktgeo::detail {

namespace {

constexpr double kBlockBoxMargin = 0.1;
constexpr double kChordEndTol = 0.1;
// Chords and edges lie in one face plane only up to rounding, so their crossing is found with a small
// distance rather than the kit's near-zero default.
constexpr OdGeTol kChordTol(OdGeTol::kDefaultValue, 0.001);

const EntFaceData* FaceAt(const CFaceLineData& topology, int index) {
  const KtArray<EntFaceData*>& faces = *topology.GetEntFacePtrs();
  return faces[index];
}

const EntFaceData* OuterOf(const EntFaceData* face) {
  return face != nullptr && face->parent != nullptr ? face->parent : face;
}

// The hole of `face` that `edge` bounds, or null.
const EntFaceData* HoleAlong(const CFaceLineData& topology, const EntLineData* edge,
                             const EntFaceData* face) {
  for (int index : edge->faces) {
    const EntFaceData* along = FaceAt(topology, index);
    if (along->parent == face) return along;
  }
  return nullptr;
}

bool IsEdgeOf(const EntFaceData* face, const EntLineData* edge) {
  return std::find(face->edges.begin(), face->edges.end(), edge) != face->edges.end();
}

// A chord starts and stops on edges, so contact at its ends must not count as blocking: `own`, the
// edge of the end hit, is skipped, and so is a crossing within kChordEndTol of either end. For a
// chord from (0, 0) to (10, 0), an edge crossing at (5, 0) blocks it, one meeting it at (0.05, 0)
// does not.
bool ChordIsBlocked(const OdGeLineSeg3d& chord, const OdGeExtents3d& chordBox, const OdGePoint3d& from,
                    const OdGePoint3d& to, const EntLineData* own, const KtArray<EntLineData*>& edges) {
  for (const EntLineData* edge : edges) {
    if (edge == own || CGeoBaseCalculate::IsOutExtents3d(edge->extents, chordBox, kBlockBoxMargin)) continue;
    OdGePoint3d crossing;
    if (!chord.intersectWith(edge->segment, crossing, kChordTol)) continue;
    if (!CGeoBaseCalculate::IsEqualPoint(crossing, from, kChordEndTol) &&
        !CGeoBaseCalculate::IsEqualPoint(crossing, to, kChordEndTol)) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool EdgeBoundsFace(const CFaceLineData& topology, const EntLineData* edge, const EntFaceData* face) {
  return IsEdgeOf(face, edge) || HoleAlong(topology, edge, face) != nullptr;
}

const EntFaceData* FaceAcross(const CFaceLineData& topology, const EntLineData* edge,
                              const EntFaceData* face) {
  const EntFaceData* other = topology.GetOtherFace(edge, face);
  if (other == nullptr) {
    // An edge of a hole may list the hole and not the outer face, in which case the first lookup
    // finds nothing; it is repeated from the hole's side.
    const EntFaceData* hole = HoleAlong(topology, edge, face);
    if (hole != nullptr) other = topology.GetOtherFace(edge, hole);
  }
  return OuterOf(other);
}

const EntFaceData* FirstFaceOf(const CFaceLineData& topology, const EntLineData* edge) {
  if (edge->faces.isEmpty()) {
    odErrorHandler()(eInvalidIndex, "an edge without faces");
    return nullptr;
  }
  return OuterOf(FaceAt(topology, edge->faces[0]));
}

// The order of `candidates` decides, not the distance: the first chord that passes both tests
// wins.
int ChooseNextHit(const LineFaceIntersectData* from, const EntFaceData* face,
                  const std::vector<const LineFaceData*>& candidates) {
  if (candidates.empty()) return -1;
  if (candidates.size() == 1) return 0;

  // The holes whose outline the candidates lie on: a chord can only cross the outline of a hole that the
  // cutting line meets, and that line meets it in candidates.
  std::vector<const EntFaceData*> holes;
  for (const LineFaceData* candidate : candidates) {
    if (IsEdgeOf(face, candidate->edge)) continue;
    const EntFaceData* hole = HoleAlong(*candidate->edgeSet, candidate->edge, face);
    if (hole != nullptr && std::find(holes.begin(), holes.end(), hole) == holes.end()) holes.push_back(hole);
  }

  const OdGePoint3d& start = from->point;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const OdGePoint3d& end = candidates[i]->point->point;
    const OdGeLineSeg3d chord(start, end);
    OdGeExtents3d chordBox;
    chordBox.comparingSet(start, end);
    bool blocked = ChordIsBlocked(chord, chordBox, start, end, candidates[i]->edge, face->edges);
    for (std::size_t h = 0; !blocked && h < holes.size(); ++h)
      blocked = ChordIsBlocked(chord, chordBox, start, end, candidates[i]->edge, holes[h]->edges);
    if (blocked) continue;
    // A chord that crosses no edge can still run outside the face, across a notch from one arm to the
    // other, or through a hole.
    OdGePoint3d middle;
    CGeoBaseCalculate::GetMidPoint(start, end, middle);
    // In a U-shaped face with arms at x 0 to 1 and 3 to 4, the chord from (1, 5) to (3, 5) crosses
    // no edge, but its midpoint (2, 5) lies in the notch and rules it out. A midpoint on the
    // outline passes, so a chord may run along an edge.
    if (ClassifyOnFace(middle, *face, holes) == CGeoBaseCalculate::kOutLoop) continue;
    return static_cast<int>(i);
  }
  return -1;
}

// m_alive takes its size from m_hits, so m_hits must stay declared before it.
HitPool::HitPool(const CFaceLineData& topology, const KtArray<const LineFaceData*>& hits)
    : m_hits(hits.begin(), hits.end()), m_alive(m_hits.size(), 1) {
  for (int i = 0; i < static_cast<int>(m_hits.size()); ++i) {
    m_byEdge[m_hits[i]->edge].push_back(i);
    m_position.emplace(m_hits[i], i);
  }
  for (const EntFaceData* face : *topology.GetEntFacePtrs()) {
    if (face->parent != nullptr) m_holes[face->parent].push_back(face);
  }
  m_size = static_cast<int>(m_hits.size());
  m_last = m_size - 1;
}

const LineFaceData* HitPool::Last() const {
  return m_hits[m_last];
}

// Removal only clears a flag, so the positions stored in m_byEdge and m_position stay valid.
// m_last moves down past dead entries: with four hits, removing position 2 leaves it at 3, and
// removing 3 then takes it to 1. A hit that is unknown or already removed changes nothing.
void HitPool::Remove(const LineFaceData* hit) {
  const auto found = m_position.find(hit);
  if (found == m_position.end() || !m_alive[found->second]) return;
  m_alive[found->second] = 0;
  --m_size;
  while (m_last >= 0 && !m_alive[m_last])
    --m_last;
}

void HitPool::AddEdgeHits(const EntLineData* edge, const LineFaceIntersectData* from,
                          std::vector<int>& out) const {
  const auto found = m_byEdge.find(edge);
  if (found == m_byEdge.end()) return;
  for (int index : found->second) {
    // Hits at one point share a point record, so comparing pointers is enough to leave out those
    // at `from`, whose chord would have no length.
    if (m_alive[index] && m_hits[index]->point != from) out.push_back(index);
  }
}

const LineFaceData* HitPool::TakeNext(const LineFaceIntersectData* from, const EntFaceData* face) {
  if (face == nullptr || m_size == 0) return nullptr;
  std::vector<int> positions;
  for (const EntLineData* edge : face->edges)
    AddEdgeHits(edge, from, positions);
  const auto holes = m_holes.find(face);
  if (holes != m_holes.end()) {
    for (const EntFaceData* hole : holes->second) {
      for (const EntLineData* edge : hole->edges)
        AddEdgeHits(edge, from, positions);
    }
  }
  // Pool order is the order of the hit list; an edge that the face lists twice gives its hits once.
  std::sort(positions.begin(), positions.end());
  // Without this, a single hit gathered twice would count as two candidates and have to pass the
  // chord tests instead of being taken as it is.
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
  std::vector<const LineFaceData*> candidates;
  candidates.reserve(positions.size());
  for (int index : positions)
    candidates.push_back(m_hits[index]);
  const int chosen = ChooseNextHit(from, face, candidates);
  // The pool is still unchanged here, so hits whose chords were all refused remain for a later
  // step.
  if (chosen < 0) return nullptr;
  Remove(candidates[chosen]);
  return candidates[chosen];
}

}  // namespace ktgeo::detail
