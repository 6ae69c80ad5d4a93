#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>

#include <ktgeo/clipper/BeamClipper.h>

namespace ktgeo::detail {

/// `count` uninitialised elements from `malloc`, so that `beam_FreePolygon` can free them. No memory is
/// asked for 0 elements: the answer is null. Throws `std::bad_alloc` when memory runs out.
template <class T>
T* AllocateBeamArray(std::size_t count) {
  if (count == 0) return nullptr;
  if (count > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_alloc();
  void* memory = std::malloc(count * sizeof(T));
  if (memory == nullptr) throw std::bad_alloc();
  return static_cast<T*>(memory);
}

/// Frees a polygon set that is being built when the scope ends, unless it was released, so that an
/// exception midway leaks nothing. The set must be consistent at every step: contours past the count
/// are not looked at.
class PolygonSetOwner {
 public:
  PolygonSetOwner() { beam_InitPolygon(&m_set); }
  ~PolygonSetOwner() { beam_FreePolygon(&m_set); }

  PolygonSetOwner(const PolygonSetOwner&) = delete;
  PolygonSetOwner& operator=(const PolygonSetOwner&) = delete;

  beam_PolygonSet& Set() { return m_set; }

  /// Hands the set to `destination` (whose content is not freed) and holds nothing.
  void MoveTo(beam_PolygonSet& destination) { beam_MovePolygon(&m_set, &destination); }

 private:
  beam_PolygonSet m_set;
};

}  // namespace ktgeo::detail
