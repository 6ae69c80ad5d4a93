#include <ktgeo/clipper/BeamClipper.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <ktgeo/clipper/detail/BeamClip.h>
#include <ktgeo/clipper/detail/CoincidentTol.h>
#include <ktgeo/clipper/detail/PolygonSetOwner.h>

constinit double beam_CoincidentTol = ktgeo::detail::kDefaultCoincidentTol;

namespace {

using ktgeo::detail::AllocateBeamArray;

struct FreeDeleter {
  void operator()(void* memory) const { std::free(memory); }
};
template <class T>
using MallocPointer = std::unique_ptr<T[], FreeDeleter>;

bool IsEmpty(const beam_PolygonSet& set) {
  return set.contourCount <= 0;
}

// The cases whose answer is the empty set whatever the other input holds.
bool IsTriviallyEmpty(beam_ClipOp op, const beam_PolygonSet& subject, const beam_PolygonSet& clip) {
  if (IsEmpty(subject) && IsEmpty(clip)) return true;
  if (IsEmpty(subject) && (op == beam_Intersection || op == beam_Difference)) return true;
  return IsEmpty(clip) && op == beam_Intersection;
}

// Makes `result` the empty set. When it is one of the inputs, that input's content is freed rather than
// dropped, since nobody else holds it.
void EmptyResult(const beam_PolygonSet* subject, const beam_PolygonSet* clip, beam_PolygonSet* result) {
  if (result == subject || result == clip) {
    beam_FreePolygon(result);
  } else {
    beam_InitPolygon(result);
  }
}

beam_Point2d* CopyVertices(const beam_Contour& contour) {
  const int count = std::max(contour.vertexCount, 0);
  beam_Point2d* copy = AllocateBeamArray<beam_Point2d>(static_cast<std::size_t>(count));
  if (count > 0) std::memcpy(copy, contour.vertices, sizeof(beam_Point2d) * static_cast<std::size_t>(count));
  return copy;
}

}  // namespace

void beam_ClipPolygons(beam_ClipOp op, beam_PolygonSet* subject, beam_PolygonSet* clip,
                       beam_PolygonSet* result) {
  if (IsTriviallyEmpty(op, *subject, *clip)) {
    EmptyResult(subject, clip, result);
    return;
  }
  ktgeo::detail::BeamClip clipper(op, beam_CoincidentTol);
  const bool hasBounds = clipper.Build(*subject, *clip);
  // The edges hold their own copies of the points from here on, so an input that is also the result
  // can go now.
  EmptyResult(subject, clip, result);
  if (!hasBounds) return;
  clipper.Sweep();
  clipper.WriteResult(*result);
}

void beam_FreePolygon(beam_PolygonSet* set) {
  if (set->contours != nullptr) {
    for (int i = 0; i < set->contourCount; ++i)
      std::free(set->contours[i].vertices);
  }
  std::free(set->holeFlags);
  std::free(set->contours);
  beam_InitPolygon(set);
}

void beam_InitPolygon(beam_PolygonSet* set) {
  set->contourCount = 0;
  set->holeFlags = nullptr;
  set->contours = nullptr;
}

void beam_MovePolygon(beam_PolygonSet* source, beam_PolygonSet* destination) {
  if (source == destination) return;
  *destination = *source;
  beam_InitPolygon(source);
}

void beam_CopyPolygon(const beam_PolygonSet* source, beam_PolygonSet* destination) {
  // Freeing first would free the source too.
  if (source == destination) return;
  beam_FreePolygon(destination);
  const int count = std::max(source->contourCount, 0);
  ktgeo::detail::PolygonSetOwner copy;
  beam_PolygonSet& built = copy.Set();
  built.holeFlags = AllocateBeamArray<int>(static_cast<std::size_t>(count));
  built.contours = AllocateBeamArray<beam_Contour>(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    built.holeFlags[i] = source->holeFlags[i];
    built.contours[i] = beam_Contour{source->contours[i].vertexCount, CopyVertices(source->contours[i])};
    built.contourCount = i + 1;
  }
  copy.MoveTo(*destination);
}

void beam_AppendContour(beam_PolygonSet* set, const beam_Contour* contour, int holeFlag) {
  const int oldCount = std::max(set->contourCount, 0);
  const std::size_t newCount = static_cast<std::size_t>(oldCount) + 1;
  // Everything is allocated before the set changes, so a failure leaves it as it was; the vertices are
  // copied before the old arrays go, in case `contour` is one of the set's own.
  MallocPointer<int> holeFlags(AllocateBeamArray<int>(newCount));
  MallocPointer<beam_Contour> contours(AllocateBeamArray<beam_Contour>(newCount));
  beam_Point2d* vertices = CopyVertices(*contour);
  const int vertexCount = contour->vertexCount;
  if (oldCount > 0) {
    std::memcpy(holeFlags.get(), set->holeFlags, sizeof(int) * static_cast<std::size_t>(oldCount));
    std::memcpy(contours.get(), set->contours, sizeof(beam_Contour) * static_cast<std::size_t>(oldCount));
  }
  holeFlags[oldCount] = holeFlag;
  contours[oldCount] = beam_Contour{vertexCount, vertices};
  std::free(set->holeFlags);
  std::free(set->contours);
  set->holeFlags = holeFlags.release();
  set->contours = contours.release();
  set->contourCount = oldCount + 1;
}
