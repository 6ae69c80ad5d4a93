#pragma once

#include <cstddef>

namespace ktgeo::detail {

/// Hands out memory blocks of one size from large chunks and takes them back onto a free list, so that
/// the many small objects of the R-tree cost no heap call each. When the last block is given back, every
/// chunk but the newest is freed. Used from one thread at a time, like the rest of the library; a pool
/// is a constant-initialised object without a destructor, so objects may still come and go while the
/// process shuts down.
class BlockPool {
 public:
  constexpr explicit BlockPool(std::size_t blockSize) : m_blockSize(RoundUp(blockSize)) {}

  /// A block of the pool's size; throws std::bad_alloc when no memory is left.
  void* Allocate();
  /// Takes back a block that `Allocate` handed out.
  void Free(void* block) noexcept;

  std::size_t BlockSize() const { return m_blockSize; }

 private:
  struct FreeBlock {
    FreeBlock* next;
  };
  struct Chunk {
    Chunk* next;
  };

  static constexpr std::size_t kAlign = alignof(std::max_align_t);
  static constexpr std::size_t kBlocksPerChunk = 256;
  static constexpr std::size_t RoundUp(std::size_t size) {
    const std::size_t atLeast = size < sizeof(FreeBlock) ? sizeof(FreeBlock) : size;
    return (atLeast + kAlign - 1) / kAlign * kAlign;
  }

  void AddChunk();
  void PushBlocksOf(Chunk* chunk) noexcept;
  void ReleaseIdleChunks() noexcept;

  std::size_t m_blockSize;
  FreeBlock* m_free = nullptr;
  Chunk* m_chunks = nullptr;
  std::size_t m_live = 0;
};

}  // namespace ktgeo::detail
