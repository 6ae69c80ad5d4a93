#include <ktgeo/platform/kit/OdArray.h>

#include <cstdlib>
#include <limits>

namespace {

// The buffer that all empty arrays share. Constant-initialised and never destroyed, so arrays in static
// objects of any library may use it at any time of the process. Its count is never changed.
struct alignas(16) EmptyBuffer {
  OdArrayBuffer header;
};
constinit EmptyBuffer g_emptyBuffer{{{1}, kOdArrayDefaultGrowBy, 0, 0}};

constexpr std::uint64_t kMaxCapacity = std::numeric_limits<std::uint32_t>::max();

}  // namespace

OdArrayBuffer* odArrayEmptyBuffer() {
  return &g_emptyBuffer.header;
}

OdArrayBuffer* odArrayAllocate(std::size_t bytes) {
  // malloc aligns for every fundamental type and the header is 16 bytes, so element 0 is aligned too.
  void* memory = std::malloc(sizeof(OdArrayBuffer) + bytes);
  if (memory == nullptr) odThrowError(eOutOfMemory);
  return ::new (memory) OdArrayBuffer{{1}, kOdArrayDefaultGrowBy, 0, 0};
}

void odArrayRelease(OdArrayBuffer* buffer) {
  if (buffer == nullptr || buffer == odArrayEmptyBuffer()) return;
  buffer->~OdArrayBuffer();
  std::free(buffer);
}

std::uint32_t odArrayGrownCapacity(std::uint32_t length, std::int32_t growBy, std::uint64_t needed) {
  if (needed > kMaxCapacity) odThrowError(eOutOfMemory);
  std::uint64_t capacity = needed;
  if (growBy > 0) {
    // Rounded up to a multiple of the grow-by, from a target that grows with the length, so that
    // appending one element at a time stays amortised constant time whatever the grow-by.
    const std::uint64_t step = static_cast<std::uint64_t>(growBy);
    const std::uint64_t target = std::max<std::uint64_t>(needed, std::uint64_t(length) + length / 2);
    capacity = (target + step - 1) / step * step;
  } else {
    const std::uint64_t percent = growBy == 0 ? 200u : static_cast<std::uint64_t>(-std::int64_t(growBy));
    capacity = std::max<std::uint64_t>(needed, std::uint64_t(length) + std::uint64_t(length) * percent / 100);
  }
  return static_cast<std::uint32_t>(std::min(capacity, kMaxCapacity));
}

void odArrayThrowInvalidIndex() {
  odThrowError(eInvalidIndex);
}
