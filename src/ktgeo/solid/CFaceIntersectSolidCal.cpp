/*
 * Subtracts a solid from a single face and writes what remains as face lists with points. The
 * crossings of the face outline with the solid and of the solid's edges with the face are chained
 * into links, by stepping from one solid face to the next across shared edges. Without outline
 * crossings the closed links become holes; otherwise the open links divide the outline, and the
 * pieces outside the solid are kept. The finders take hits out of shared pools as they use them,
 * so their order matters. Links point at hits owned by the intersection object, which must live
 * until the result is written.
 */
#include <ktgeo/solid/CFaceIntersectSolidCal.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <ktgeo/core/calc/CGeoBaseCalculate.h>
#include <ktgeo/mesh/CFaceLineData.h>
#include <ktgeo/mesh/Ent3dData.h>
#include <ktgeo/mesh/EntFaceData.h>
#include <ktgeo/mesh/detail/FaceList.h>
#include <ktgeo/platform/base/Owned.h>
#include <ktgeo/platform/kit/OdError.h>
#include <ktgeo/platform/kit/OdGeLineSeg3d.h>
#include <ktgeo/solid/CEntDataIntersect.h>
#include <ktgeo/solid/CPointInEnt3dCal.h>
#include <ktgeo/solid/detail/HitChain.h>

namespace {

constexpr char kUnit[] = "GeoBooleanOper\\FaceIntersectSolidCal";
// A stretch between a link end and an outline corner that counts as equal within this distance is
// too short to sample for inside or outside.
constexpr double kSampleNear = 1.0;

using OneLink = CFaceIntersectSolidCal::OneLink;
using LoopOneLinkData = CFaceIntersectSolidCal::LoopOneLinkData;

}  // namespace

// Every link and end record of one call. The lists of the algorithm only point at them, so a link that
// leaves a list (written as a hole, dropped, moved) is freed exactly once, when the call returns.
struct CFaceIntersectSolidCal::WorkRecords {
  OneLink* NewLink(int type) {
    // The vector may move its owners when it grows, but the record itself stays in place on the
    // heap, so pointers handed out earlier remain valid during the call.
    links.push_back(MakeOwned<OneLink>(kUnit));
    links.back()->type = type;
    return links.back().get();
  }
  LoopOneLinkData* NewEnd() {
    ends.push_back(MakeOwned<LoopOneLinkData>(kUnit));
    return ends.back().get();
  }
  std::vector<Owned<OneLink>> links;
  std::vector<Owned<LoopOneLinkData>> ends;
};

namespace {

const EntFaceData* FaceAt(const CFaceLineData& topology, int index) {
  return (*topology.GetEntFacePtrs())[index];
}

void TakeOut(KtArray<const LineFaceData*>& pool, const LineFaceData* hit) {
  for (int i = 0; i < pool.GetSize(); ++i) {
    if (pool[i] == hit) {
      pool.RemoveAt(i);
      return;
    }
  }
}

// Writes the count, negated for a hole, followed by the indices of freshly appended points; points
// are not shared with faces written before. With 4 points already in `out`, a hole of 3 points
// adds -3, 4, 5, 6 to the face list. Edge flags are added only on request, so that a result
// without them stays without them.
void AppendFace(const OdArray<OdGePoint3d>& points, bool hole, bool withEdgeFlags, Ent3dData& out) {
  const long count = static_cast<long>(points.size());
  out.faceList.Add(hole ? -count : count);
  for (const OdGePoint3d& point : points) {
    out.faceList.Add(static_cast<long>(out.points.size()));
    out.points.append(point);
    out.pointFlags.Add(true);
    if (withEdgeFlags) out.edgeFlags.Add(1);
  }
}

OdArray<OdGePoint3d> PointsOf(const OneLink& link) {
  OdArray<OdGePoint3d> points;
  for (const LineFaceData* hit : link.hits)
    points.append(hit->point->point);
  return points;
}

// The face along `edge` (an index into the topology's faces) that `other` does not run along; -1 when
// every face is shared.
int UnsharedFace(const EntLineData* edge, const EntLineData* other) {
  // With faces {2, 5} along `edge` and {5, 7} along `other`, 5 is shared and the answer is 2.
  for (int face : edge->faces) {
    if (std::find(other->faces.begin(), other->faces.end(), face) == other->faces.end()) return face;
  }
  return -1;
}

// The outline vertices strictly between the end `from` and the end `to`, walking the face outline
// forward.
void AppendOutlineBetween(const EntFaceData& face, const LoopOneLinkData& from, const LoopOneLinkData& to,
                          const LineFaceData& fromHit, const LineFaceData& toHit, OdArray<OdGePoint3d>& out) {
  // Outline edge i runs from vertex i to vertex (i + 1) % n, and the index arithmetic below rests
  // on that.
  const int n = static_cast<int>(face.points.size());
  if (from.edgeIndex == to.edgeIndex) {
    // With `to` further along the same edge no vertex lies between the ends. Otherwise the walk
    // goes once round the outline: for edge 1 of 4 it adds the vertices 2, 3, 0, 1.
    if (from.ordinal <= to.ordinal) return;
    for (int step = 1; step <= n; ++step)
      out.append(face.points[(from.edgeIndex + step) % n]);
    return;
  }
  int first = (from.edgeIndex + 1) % n;
  // The count includes the start vertex of the edge of `to`. From edge 3 to edge 1 of 4, first is
  // 0 and count is (1 - 0 + 4) % 4 + 1 = 2, which gives the vertices 0 and 1.
  int count = (to.edgeIndex - first + n) % n + 1;
  // An end lying on a corner already brings that corner in as a link point, so the vertex is left
  // out here and below to avoid a double point. When both ends sit on the same corner the count
  // drops to -1 and the loop adds nothing.
  if (fromHit.position == LineFaceData::kAtEnd) {
    first = (first + 1) % n;
    --count;
  }
  if (toHit.position == LineFaceData::kAtStart) --count;
  for (int step = 0; step < count; ++step)
    out.append(face.points[(first + step) % n]);
}

}  // namespace

CFaceIntersectSolidCal::~CFaceIntersectSolidCal() = default;

CFaceIntersectSolidCal::SubReturnType CFaceIntersectSolidCal::FaceSubSolid(const Ent3dData& face,
                                                                           const Ent3dData& solid,
                                                                           Ent3dData& out) {
  // The indices are checked before a topology is built from them. A bad operand ends the call with
  // `out` untouched.
  if (!ktgeo::detail::FaceIndicesNamePoints(face.faceList, face.points.length()) ||
      !ktgeo::detail::FaceIndicesNamePoints(solid.faceList, solid.points.length()))
    return kNothingDone;
  CFaceLineData faceTopology;
  faceTopology.SetData(face);
  CFaceLineData solidTopology;
  solidTopology.SetData(solid);
  return FaceSubSolid(faceTopology, solidTopology, out);
}

CFaceIntersectSolidCal::SubReturnType CFaceIntersectSolidCal::FaceSubSolid(const CFaceLineData& face,
                                                                           const CFaceLineData& solid,
                                                                           Ent3dData& out) {
  const KtArray<EntFaceData*>& faces = *face.GetEntFacePtrs();
  // The division works on one outline only. An operand with no face or with several is refused,
  // still without touching `out`.
  if (faces.GetSize() != 1) return kNothingDone;
  if (&out == face.GetEnt3dData() || &out == solid.GetEnt3dData()) {
    // The face's source is copied into the result, so an operand given as `out` is written only at the
    // end.
    Ent3dData result;
    // The inner call writes to a local object, so this branch is not entered a second time.
    const SubReturnType answer = FaceSubSolid(face, solid, result);
    out = result;
    return answer;
  }
  // The earlier contents are given up from here on, whatever the answer turns out to be. For
  // kFaceOutside and kFaceInside nothing is written afterwards, so the caller has to act on the
  // answer and not on `out`.
  out.Release();

  CEntDataIntersect intersect;
  intersect.CreateIntersect(&face, &solid);
  // Without a crossing the face is taken to lie on one side of the solid, so its first vertex
  // speaks for all of it. A vertex found neither inside nor outside decides nothing.
  if (intersect.GetInsPtrs()->IsEmpty()) {
    switch (CPointInEnt3dCal::JudgePtInEnt3d(solid, faces[0]->points[0])) {
      case CPointInEnt3dCal::kOutside:
        return kFaceOutside;
      case CPointInEnt3dCal::kInside:
        return kFaceInside;
      default:
        return kNothingDone;
    }
  }

  WorkRecords records;
  const HitList& boundaryHits = *intersect.GetFirstLineInsPtrs();
  const HitList& innerHits = *intersect.GetOtherLineInsPtrs();
  // Solid edges pierce the face but its outline is not cut, so the section can only be closed
  // loops within the face. The source face is kept whole and the loops follow it as holes.
  if (boundaryHits.IsEmpty()) {
    LinkList loops;
    if (FindOneLoop(solid, innerHits, loops, records) == 0) return kNothingDone;
    const Ent3dData* source = face.GetEnt3dData();
    if (source == nullptr) return kNothingDone;
    out = *source;
    // The holes follow the source here: if it carries no edge flags, none are added for the holes
    // either.
    const bool withEdgeFlags = !out.edgeFlags.IsEmpty();
    for (const OneLink* loop : loops)
      AppendFace(PointsOf(*loop), true, withEdgeFlags, out);
    return kHolesCut;
  }

  // The finders remove hits from the pools, so they work on copies and the lists of the
  // intersection object stay complete.
  HitList innerPool = innerHits;
  HitList boundaryPool = boundaryHits;
  LinkList links;
  LinkList dividing;
  // Chains of solid edge hits come first, then those that reach the outline move to `dividing`,
  // and last the outline hits still left are paired. FindSolidFaceLink runs until innerPool is
  // empty, so FindOneLink in this sequence joins outline hits lying on the same solid face.
  FindSolidFaceLink(solid, innerPool, links, records);
  FindOneFullLink(boundaryPool, links, dividing);
  FindOneLink(solid, boundaryPool, innerPool, dividing, records);
  LinkList holes;
  // What remains in `links` did not join the outline. Closed links are holes in one of the pieces;
  // open ones are dropped here and freed with the records.
  for (int i = links.GetSize() - 1; i >= 0; --i) {
    if (links[i]->type == 1) holes.Add(links[i]);
  }
  return DivideFace(*faces[0], solid, dividing, holes, out, records);
}

// The next hit is looked for among edges that bound `face`, at a point other than the current one.
// The chosen hit leaves the pool, so a chain cannot pass through it twice.
const LineFaceData* CFaceIntersectSolidCal::FindNext(const LineFaceIntersectData* point,
                                                     const EntFaceData* face,
                                                     KtArray<const LineFaceData*>& pool) {
  if (face == nullptr) return nullptr;
  std::vector<const LineFaceData*> candidates;
  GetOneFaceIns(point, face, pool, candidates);
  const LineFaceData* chosen = FindOneFaceNext(point, face, candidates);
  if (chosen != nullptr) TakeOut(pool, chosen);
  return chosen;
}

// Differs from FindNext in how a hit belongs to the face. The pool holds outline hits, whose solid
// face is the one that cut the edge, whereas for a hit of a solid edge it is a face beside that
// edge.
const LineFaceData* CFaceIntersectSolidCal::FindNextFace(const LineFaceIntersectData* point,
                                                         const EntFaceData* face, HitList& pool) {
  if (face == nullptr) return nullptr;
  std::vector<const LineFaceData*> candidates;
  for (const LineFaceData* hit : pool) {
    if (hit->face == face && hit->point != point) candidates.push_back(hit);
  }
  const LineFaceData* chosen = FindOneFaceNext(point, face, candidates);
  if (chosen != nullptr) TakeOut(pool, chosen);
  return chosen;
}

const LineFaceData* CFaceIntersectSolidCal::FindOneFaceNext(
    const LineFaceIntersectData* point, const EntFaceData* face,
    const std::vector<const LineFaceData*>& candidates) {
  const int chosen = ktgeo::detail::ChooseNextHit(point, face, candidates);
  return chosen < 0 ? nullptr : candidates[chosen];
}

void CFaceIntersectSolidCal::GetOneFaceIns(const LineFaceIntersectData* point, const EntFaceData* face,
                                           const HitList& pool,
                                           std::vector<const LineFaceData*>& candidates) {
  for (const LineFaceData* hit : pool) {
    // Hits at the current point are left out, since otherwise a step could stay in place.
    if (hit->point != point && ktgeo::detail::EdgeBoundsFace(*hit->edgeSet, hit->edge, face)) {
      candidates.push_back(hit);
    }
  }
}

const LineFaceData* CFaceIntersectSolidCal::GetSourceFaceEqualIns(const LineFaceData* hit, HitList& pool) {
  for (int i = 0; i < pool.GetSize(); ++i) {
    // Comparing record pointers is enough, because crossings that nearly coincide were already
    // merged into one point record.
    if (pool[i]->point == hit->point) {
      const LineFaceData* found = pool[i];
      pool.RemoveAt(i);
      return found;
    }
  }
  return nullptr;
}

const LineFaceData* CFaceIntersectSolidCal::GetSourceFaceSameFaceIns(const EntFaceData* face, HitList& pool) {
  for (int i = 0; i < pool.GetSize(); ++i) {
    if (pool[i]->face == face) {
      const LineFaceData* found = pool[i];
      pool.RemoveAt(i);
      return found;
    }
  }
  return nullptr;
}

// Looks on `face` for the next hit, crosses that hit's edge to the neighbouring face and repeats.
// Each step takes a hit from the pool, so the walk ends. The answer is the face on which it
// stopped, also when the last edge has no face across it; callers use it to detect a closed ring
// or to continue with outline hits.
const EntFaceData* CFaceIntersectSolidCal::FindOnePosNextLink(const CFaceLineData& solid,
                                                              const LineFaceData* hit,
                                                              const EntFaceData* face, HitList& pool,
                                                              HitList& chain) {
  if (pool.IsEmpty()) return face;
  const LineFaceData* next = FindNext(hit->point, face, pool);
  while (next != nullptr) {
    chain.Add(next);
    const EntFaceData* across = ktgeo::detail::FaceAcross(solid, next->edge, face);
    if (across == nullptr) break;
    face = across;
    next = FindNext(next->point, face, pool);
  }
  return face;
}

// Starts from the last hit in the pool and walks away from it over the first face of its edge,
// then, unless the ring closed, over the second face. The start hit leaves the pool before the
// walk, so closing cannot be seen by meeting it again and is read from the face where the walk
// ended.
int CFaceIntersectSolidCal::FindSolidFaceLink(const CFaceLineData& solid, HitList& innerPool, LinkList& links,
                                              WorkRecords& records) {
  int made = 0;
  while (!innerPool.IsEmpty()) {
    const LineFaceData* hit = innerPool[innerPool.GetUpperBound()];
    innerPool.RemoveAt(innerPool.GetUpperBound());
    const EntFaceData* firstFace = ktgeo::detail::FirstFaceOf(solid, hit->edge);
    const EntFaceData* secondFace =
        hit->edge->faces.size() > 1 ? ktgeo::detail::FaceAcross(solid, hit->edge, firstFace) : nullptr;

    HitList forward;
    const EntFaceData* last = FindOnePosNextLink(solid, hit, firstFace, innerPool, forward);
    OneLink* link = records.NewLink(0);
    HitList backward;
    // Take a box piercing the face, with edges e0 to e3 and side s0 between e0 and e1, s1 between
    // e1 and e2, and so on. Starting at e0 over s0, the walk collects e1, e2, e3 and stops on s3,
    // the other face of e0, so the link is closed.
    if (last == secondFace && secondFace != nullptr && !forward.IsEmpty()) {
      link->type = 1;
    } else {
      FindOnePosNextLink(solid, hit, secondFace, innerPool, backward);
    }
    // The forward part is reversed to give one continuous run through the start. Forward f1, f2
    // and backward b1 around the hit h become f2, f1, h, b1.
    for (int i = forward.GetUpperBound(); i >= 0; --i)
      link->hits.Add(forward[i]);
    link->hits.Add(hit);
    link->hits.Append(backward);
    links.Add(link);
    ++made;
  }
  return made;
}

void CFaceIntersectSolidCal::FindOneFullLink(HitList& boundaryPool, LinkList& links, LinkList& dividing) {
  if (boundaryPool.IsEmpty() || links.IsEmpty()) return;
  // Running from the back keeps the indices still to be visited valid when a link is removed.
  for (int i = links.GetUpperBound(); i >= 0; --i) {
    OneLink& link = *links[i];
    const bool joined = link.type == 1 ? IsLineLink(link, boundaryPool) : FindLineLink(link, boundaryPool);
    if (joined) {
      dividing.Add(links[i]);
      links.RemoveAt(i);
    }
  }
}

// Opens a closed link that meets the outline at two neighbouring hits. The solid hits there are
// replaced by the outline hits of the same points, because the ends of a dividing link are later
// found by comparing their edges with the outline edges.
bool CFaceIntersectSolidCal::IsLineLink(OneLink& link, HitList& boundaryPool) {
  const int count = link.hits.GetSize();
  if (count < 3 || boundaryPool.GetSize() < 2) return false;
  std::vector<const LineFaceData*> noted(static_cast<std::size_t>(count), nullptr);
  for (int k = 0; k < count; ++k)
    noted[k] = GetSourceFaceEqualIns(link.hits[k], boundaryPool);
  for (int j = 0; j < count; ++j) {
    const int i = (j + count - 1) % count;
    if (noted[i] == nullptr || noted[j] == nullptr) continue;
    link.hits[i] = noted[i];
    link.hits[j] = noted[j];
    link.type = 0;
    // Brings the two outline hits to the ends of the list. With 4 hits and the outline met at 1
    // and 2, i is 1 and j is 2, and the order becomes 2, 3, 0, 1.
    std::rotate(link.hits.begin(), link.hits.begin() + j, link.hits.end());
    return true;
  }
  return false;
}

// Extends an open chain to the outline at both ends; the link divides the face only if both are
// found. An end is matched either by an outline hit on the solid face that leads outwards from the
// chain or by one at the very same point.
bool CFaceIntersectSolidCal::FindLineLink(OneLink& link, HitList& boundaryPool) {
  const int count = link.hits.GetSize();
  if (count == 0) return false;
  const EntLineData* firstEdge = link.hits[0]->edge;
  const EntLineData* lastEdge = link.hits[count - 1]->edge;
  if (firstEdge->faces.isEmpty() || lastEdge->faces.isEmpty()) return false;
  // The face not shared with the neighbouring hit's edge is the one leading away from the chain. A
  // single hit has no neighbour, so the first and the last face of its edge serve as the two
  // directions.
  const int startIndex = count == 1 ? firstEdge->faces[0] : UnsharedFace(firstEdge, link.hits[1]->edge);
  const int endIndex = count == 1 ? lastEdge->faces[lastEdge->faces.size() - 1]
                                  : UnsharedFace(lastEdge, link.hits[count - 2]->edge);
  if (startIndex < 0 || endIndex < 0) return false;
  const CFaceLineData& solid = *link.hits[0]->edgeSet;

  const LineFaceData* startOnFace = GetSourceFaceSameFaceIns(FaceAt(solid, startIndex), boundaryPool);
  const LineFaceData* startSame = GetSourceFaceEqualIns(link.hits[0], boundaryPool);
  if (startOnFace == nullptr && startSame == nullptr) return false;
  const LineFaceData* endOnFace = GetSourceFaceSameFaceIns(FaceAt(solid, endIndex), boundaryPool);
  const LineFaceData* endSame = GetSourceFaceEqualIns(link.hits[count - 1], boundaryPool);
  if (endOnFace == nullptr && endSame == nullptr) return false;

  // An outline hit at the same point replaces the end of the chain, since adding it would repeat
  // the point. One found only through the solid face is a further point and is added before or
  // after the chain.
  if (startSame != nullptr) {
    link.hits[0] = startSame;
  } else {
    link.hits.InsertAt(0, startOnFace);
  }
  if (endSame != nullptr) {
    link.hits[link.hits.GetUpperBound()] = endSame;
  } else {
    link.hits.Add(endOnFace);
  }
  return true;
}

// Pairs the outline hits that no chain has used. A solid side cutting outline edges 0 and 2 leaves
// two hits with the same solid face, and these become a link of two points. A hit without a
// partner is dropped from the working copy and makes no link.
int CFaceIntersectSolidCal::FindOneLink(const CFaceLineData& solid, const HitList& boundaryPool,
                                        HitList& innerPool, LinkList& dividing, WorkRecords& records) {
  if (boundaryPool.IsEmpty()) return 0;
  HitList work = boundaryPool;
  int made = 0;
  while (work.GetSize() > 1) {
    const LineFaceData* hit = work[work.GetUpperBound()];
    work.RemoveAt(work.GetUpperBound());
    const EntFaceData* face = hit->face;
    HitList chain;
    chain.Add(hit);
    face = FindOnePosNextLink(solid, hit, face, innerPool, chain);
    const LineFaceData* from = chain[chain.GetUpperBound()];
    const LineFaceData* end = FindNextFace(from->point, face, work);
    if (end == nullptr) continue;
    OneLink* link = records.NewLink(0);
    link->hits = chain;
    link->hits.Add(end);
    dividing.Add(link);
    ++made;
  }
  return made;
}

// Collects closed rings for a face whose outline is not cut. Unlike in FindSolidFaceLink, the
// start hit stays in the pool during the walk, so that the walk can come back to it. Whatever the
// outcome, the start is gone from the pool at the end of a round, which makes the loop finish.
int CFaceIntersectSolidCal::FindOneLoop(const CFaceLineData& solid, const HitList& innerHits, LinkList& loops,
                                        WorkRecords& records) {
  if (innerHits.GetSize() < 3) return 0;
  HitList pool = innerHits;
  int made = 0;
  while (pool.GetSize() > 1) {
    const LineFaceData* start = pool[pool.GetUpperBound()];
    const EntFaceData* face = ktgeo::detail::FirstFaceOf(solid, start->edge);
    const LineFaceData* current = FindNext(start->point, face, pool);
    if (current == nullptr) {
      pool.RemoveAt(pool.GetUpperBound());
      continue;
    }
    HitList loop;
    loop.Add(start);
    bool closed = false;
    bool stoppedAtEdge = false;
    while (current != nullptr) {
      // The ring may return through a different hit at the same point record, so points are
      // compared and not hits.
      if (current->point == start->point) {
        closed = true;
        break;
      }
      loop.Add(current);
      const EntFaceData* across = ktgeo::detail::FaceAcross(solid, current->edge, face);
      if (across == nullptr) {
        stoppedAtEdge = true;
        break;
      }
      face = across;
      current = FindNext(current->point, face, pool);
    }
    if (closed) {
      TakeOut(pool, start);
      // A ring of two hits encloses no area; its hits are used up but no link is made.
      if (loop.GetSize() > 2) {
        OneLink* link = records.NewLink(1);
        link->hits = loop;
        loops.Add(link);
        ++made;
      }
    } else if (!stoppedAtEdge && !pool.IsEmpty()) {
      pool.RemoveAt(pool.GetUpperBound());
    } else {
      // The start stays where it is but cannot close a loop any more.
      TakeOut(pool, start);
    }
  }
  return made;
}

// Builds the pieces outside the solid. Link ends are ordered round the outline, whose stretches
// between them alternate between inside and outside. From an end followed by an outside stretch,
// the loop runs along the outline to the next end, jumps to the other end of that link, and goes
// on until it reaches the link it began with.
CFaceIntersectSolidCal::SubReturnType CFaceIntersectSolidCal::DivideFace(const EntFaceData& face,
                                                                         const CFaceLineData& solid,
                                                                         LinkList& dividing, LinkList& holes,
                                                                         Ent3dData& out,
                                                                         WorkRecords& records) {
  if (dividing.IsEmpty()) return kNothingDone;
  EndList ends;
  CreateSortOneFaceInsData(face, dividing, ends, records);
  const int count = ends.GetSize();
  bool insideAfterFirst = false;
  if (!IsNextInSolidEnt(face, solid, ends, insideAfterFirst)) return kNothingDone;

  std::vector<char> used(static_cast<std::size_t>(count), 0);
  for (int k = 0; k < count; ++k) {
    // If the stretch after end 0 is inside, those after ends 1 and 3 are outside and start loops.
    // For a band crossing a rectangle, with link A at ends 0 and 3 and link B at 1 and 2, the
    // loops are {1, 2} and {3, 0}, one piece on either side.
    const bool insideAfter = (k % 2 == 0) == insideAfterFirst;
    if (insideAfter || used[k]) continue;
    EndList loop;
    loop.Add(ends[k]);
    used[k] = 1;
    int current = k;
    for (;;) {
      const int next = (current + 1) % count;
      used[next] = 1;
      loop.Add(ends[next]);
      // The start is the other end of this link, so following the link closes the piece.
      if (ends[next]->link == ends[k]->link) break;
      int partner = -1;
      for (int p = 0; p < count && partner < 0; ++p) {
        if (p != next && !used[p] && ends[p]->link == ends[next]->link) partner = p;
      }
      // The link has no free second end, so the outline cannot be followed further and the whole
      // division is given up.
      if (partner < 0) return kNothingDone;
      used[partner] = 1;
      loop.Add(ends[partner]);
      current = partner;
    }
    if (!CreateOneDivideFace(face, loop, holes, out)) return kNothingDone;
  }
  return kFaceDivided;
}

// Going through the outline edges in order and sorting the ends within an edge gives one order
// round the whole face. The two marks per link keep an end from being listed twice. An end whose
// edge is not in the outline is not listed at all.
void CFaceIntersectSolidCal::CreateSortOneFaceInsData(const EntFaceData& face, const LinkList& dividing,
                                                      EndList& ends, WorkRecords& records) {
  std::vector<char> firstUsed(static_cast<std::size_t>(dividing.GetSize()), 0);
  std::vector<char> lastUsed(static_cast<std::size_t>(dividing.GetSize()), 0);
  for (int k = 0; k < face.edges.GetSize(); ++k) {
    const EntLineData* edge = face.edges[k];
    const int first = ends.GetSize();
    for (int i = 0; i < dividing.GetSize(); ++i) {
      OneLink* link = dividing[i];
      if (link->hits.IsEmpty()) continue;
      const LineFaceData* head = link->hits[0];
      const LineFaceData* tail = link->hits[link->hits.GetUpperBound()];
      if (!firstUsed[i] && head->edge == edge) {
        firstUsed[i] = 1;
        LoopOneLinkData* end = records.NewEnd();
        *end = LoopOneLinkData{k, link, true, head->point->point, 0};
        ends.Add(end);
      }
      if (!lastUsed[i] && tail->edge == edge) {
        lastUsed[i] = 1;
        LoopOneLinkData* end = records.NewEnd();
        *end = LoopOneLinkData{k, link, false, tail->point->point, 0};
        ends.Add(end);
      }
    }
    SortOneLineInsData(face, k, ends, first);
  }
  // Ranks are given only now, because sorting within an edge still moves its ends. They tell which
  // of two ends on one edge comes first.
  for (int i = 0; i < ends.GetSize(); ++i)
    ends[i]->ordinal = i;
}

void CFaceIntersectSolidCal::SortOneLineInsData(const EntFaceData& face, int edgeIndex, EndList& ends,
                                                int first) {
  const int n = static_cast<int>(face.points.size());
  const OdGePoint3d& start = face.points[edgeIndex];
  const OdGePoint3d& end = face.points[(edgeIndex + 1) % n];
  const unsigned axis = CGeoBaseCalculate::GetXYZ(start, end);
  // Selecting the first smallest distance again and again keeps equal distances in their order.
  std::stable_sort(ends.begin() + first, ends.end(), [&](const LoopOneLinkData* a, const LoopOneLinkData* b) {
    // The absolute distance from the edge's start makes the order follow the edge in either
    // direction. On an edge from 10 down to 0, ends at 2 and 7 have the distances 8 and 3, so 7
    // comes first.
    return std::fabs(a->point[axis] - start[axis]) < std::fabs(b->point[axis] - start[axis]);
  });
}

// Finds out by one midpoint test whether the stretch after end 0 is inside the solid. A sample
// that is neither clearly inside nor outside is passed over and the next stretch is tried; false
// means that no stretch gave an answer.
bool CFaceIntersectSolidCal::IsNextInSolidEnt(const EntFaceData& face, const CFaceLineData& solid,
                                              const EndList& ends, bool& inside) {
  const int count = ends.GetSize();
  if (count < 2) return false;
  const int n = static_cast<int>(face.points.size());
  const LoopOneLinkData* previous = ends[count - 1];
  for (int k = 0; k < count; ++k) {
    const LoopOneLinkData* current = ends[k];
    OdGePoint3d from;
    OdGePoint3d to;
    // For k = 0 the stretch runs from the last end over the start of the outline to the first.
    // Even if both lie on one edge, the straight piece between them is not that stretch.
    if (k != 0 && current->edgeIndex == previous->edgeIndex) {
      from = previous->point;
      to = current->point;
    } else {
      const OdGePoint3d& previousEdgeEnd = face.points[(previous->edgeIndex + 1) % n];
      const OdGePoint3d& currentEdgeStart = face.points[current->edgeIndex];
      // A straight part of the stretch is needed, so that its midpoint lies on the outline. The
      // rest of the previous end's edge comes first, then the beginning of the current end's edge.
      if (!CGeoBaseCalculate::IsEqualPoint(previous->point, previousEdgeEnd, kSampleNear)) {
        from = previous->point;
        to = previousEdgeEnd;
      } else if (!CGeoBaseCalculate::IsEqualPoint(currentEdgeStart, current->point, kSampleNear)) {
        from = currentEdgeStart;
        to = current->point;
      } else {
        // Both ends sit close to corners, so the full edge after the previous end's edge is
        // sampled.
        from = previousEdgeEnd;
        to = face.points[(previous->edgeIndex + 2) % n];
      }
    }
    previous = current;
    OdGePoint3d middle;
    CGeoBaseCalculate::GetMidPoint(from, to, middle);
    const int where = CPointInEnt3dCal::JudgePtInEnt3d(solid, middle);
    if (where != CPointInEnt3dCal::kInside && where != CPointInEnt3dCal::kOutside) continue;
    // The sample lies on the piece before end k; the pieces alternate from end to end.
    const bool sampleInside = where == CPointInEnt3dCal::kInside;
    // The stretch before end 1 is the one after end 0 and answers directly, as does the one before
    // end 3. For even k the sample lies on a stretch of the other kind, so the answer is reversed.
    inside = k % 2 == 1 ? sampleInside : !sampleInside;
    return true;
  }
  return false;
}

// The loop holds pairs: the end where an outline stretch begins and the end where it stops. Adding
// the link from the second end brings in the point where the next stretch begins, so no end point
// is added separately. An odd number of ends cannot form such pairs.
bool CFaceIntersectSolidCal::CreateOneDivideFace(const EntFaceData& face, const EndList& loop,
                                                 LinkList& holes, Ent3dData& out) {
  if (loop.GetSize() % 2 != 0) return false;
  OdArray<OdGePoint3d> points;
  for (int i = 0; i + 1 < loop.GetSize(); i += 2) {
    const LoopOneLinkData& from = *loop[i];
    const LoopOneLinkData& to = *loop[i + 1];
    AppendOutlineBetween(face, from, to, *GetLineFace(from), *GetLineFace(to), points);
    AddOneLinePoint(to, points);
  }
  return AddOneFace(points, holes, out);
}

// Writes the piece and right after it the holes that lie in it. `points` is emptied on success,
// ready for another piece, and left as it is when there are too few points.
bool CFaceIntersectSolidCal::AddOneFace(OdArray<OdGePoint3d>& points, LinkList& holes, Ent3dData& out) {
  if (points.size() < 3) return false;
  AppendFace(points, false, true, out);
  for (int i = holes.GetUpperBound(); i >= 0; --i) {
    const OneLink& hole = *holes[i];
    if (hole.hits.GetSize() < 3) {
      holes.RemoveAt(i);
      continue;
    }
    // The first point stands for the whole hole. The hole leaves the list with the piece that
    // takes it, so a later piece does not cut it again.
    if (CGeoBaseCalculate::GetPtOnLoopType(hole.hits[0]->point->point, points) ==
        CGeoBaseCalculate::kInLoop) {
      AppendFace(PointsOf(hole), true, true, out);
      holes.RemoveAt(i);
    }
  }
  points.clear();
  return true;
}

// The points always run from the given end to the opposite one, so a link stored the other way
// round is read backwards.
void CFaceIntersectSolidCal::AddOneLinePoint(const LoopOneLinkData& end, OdArray<OdGePoint3d>& points) {
  const KtArray<const LineFaceData*>& hits = end.link->hits;
  if (end.firstEnd) {
    for (const LineFaceData* hit : hits)
      points.append(hit->point->point);
  } else {
    for (int i = hits.GetUpperBound(); i >= 0; --i)
      points.append(hits[i]->point->point);
  }
}

const EntLineData* CFaceIntersectSolidCal::GetLine(const LoopOneLinkData& end) {
  return GetLineFace(end)->edge;
}

const LineFaceData* CFaceIntersectSolidCal::GetLineFace(const LoopOneLinkData& end) {
  const KtArray<const LineFaceData*>& hits = end.link->hits;
  // The link must have at least one hit; links without hits get no end records in
  // CreateSortOneFaceInsData.
  return end.firstEnd ? hits[0] : hits[hits.GetUpperBound()];
}

void CFaceIntersectSolidCal::CreateStartFace(const EntFaceData& face, const LoopOneLinkData& end,
                                             OdArray<OdGePoint3d>& out) {
  // From the first vertex up to the end, then along the link.
  const int upTo = GetLineFace(end)->position == LineFaceData::kAtStart ? end.edgeIndex - 1 : end.edgeIndex;
  // A hit at the start of its edge coincides with vertex edgeIndex, so the run stops one vertex
  // earlier and the link supplies that point. For edge 2 it is then vertices 0 and 1, otherwise 0
  // to 2.
  for (int i = 0; i <= upTo; ++i)
    out.append(face.points[i]);
  AddOneLinePoint(end, out);
}

void CFaceIntersectSolidCal::CreateMidFace(const EntFaceData& face, const LoopOneLinkData& from,
                                           const LoopOneLinkData& to, OdArray<OdGePoint3d>& out) {
  AppendOutlineBetween(face, from, to, *GetLineFace(from), *GetLineFace(to), out);
  AddOneLinePoint(to, out);
}

void CFaceIntersectSolidCal::CreateEndFace(const EntFaceData& face, const LoopOneLinkData& end,
                                           OdArray<OdGePoint3d>& out) {
  // Along the link to the end, then the vertices after the end's edge up to the last one.
  AddOneLinePoint(end, out);
  const int n = static_cast<int>(face.points.size());
  const int from = GetLineFace(end)->position == LineFaceData::kAtEnd ? end.edgeIndex + 2 : end.edgeIndex + 1;
  // Nothing is added when `from` is already past the last vertex, as for an end on the closing
  // edge of the outline.
  for (int i = from; i < n; ++i)
    out.append(face.points[i]);
}
