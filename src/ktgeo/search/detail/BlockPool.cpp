#include <ktgeo/search/detail/BlockPool.h>

#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define KTGEO_POOL_POISONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KTGEO_POOL_POISONS 1
#endif
#endif
#ifdef KTGEO_POOL_POISONS
#include <sanitizer/asan_interface.h>
#endif

namespace ktgeo::detail {

namespace {

// The chunk header is padded to the block alignment so that the blocks after it stay aligned.
constexpr std::size_t kHeader = alignof(std::max_align_t);

// Under the address sanitizer a free block is unreadable, so that a use after it was given back is
// reported as it would be for heap memory.
void Poison(void* memory, std::size_t size) {
#ifdef KTGEO_POOL_POISONS
  ASAN_POISON_MEMORY_REGION(memory, size);
#else
  (void)memory;
  (void)size;
#endif
}

void Unpoison(void* memory, std::size_t size) {
#ifdef KTGEO_POOL_POISONS
  ASAN_UNPOISON_MEMORY_REGION(memory, size);
#else
  (void)memory;
  (void)size;
#endif
}

}  // namespace

void* BlockPool::Allocate() {
  if (m_free == nullptr) AddChunk();
  FreeBlock* block = m_free;
  Unpoison(block, m_blockSize);
  m_free = block->next;
  ++m_live;
  return block;
}

void BlockPool::Free(void* block) noexcept {
  if (block == nullptr) return;
  auto* freed = static_cast<FreeBlock*>(block);
  freed->next = m_free;
  m_free = freed;
  Poison(freed, m_blockSize);
  if (--m_live == 0) ReleaseIdleChunks();
}

void BlockPool::AddChunk() {
  void* memory = std::malloc(kHeader + m_blockSize * kBlocksPerChunk);
  if (memory == nullptr) throw std::bad_alloc();
  auto* chunk = static_cast<Chunk*>(memory);
  chunk->next = m_chunks;
  m_chunks = chunk;
  PushBlocksOf(chunk);
}

void BlockPool::PushBlocksOf(Chunk* chunk) noexcept {
  // Pushed from the back, so that blocks are handed out in address order within the chunk.
  char* first = reinterpret_cast<char*>(chunk) + kHeader;
  for (std::size_t i = kBlocksPerChunk; i-- > 0;) {
    auto* block = reinterpret_cast<FreeBlock*>(first + i * m_blockSize);
    block->next = m_free;
    m_free = block;
  }
  Poison(first, m_blockSize * kBlocksPerChunk);
}

void BlockPool::ReleaseIdleChunks() noexcept {
  // Nothing is in use, so the newest chunk alone makes up the free list again: a tree that is built and
  // torn down over and over keeps reusing it.
  Chunk* keep = m_chunks;
  for (Chunk* chunk = keep->next; chunk != nullptr;) {
    Chunk* next = chunk->next;
    Unpoison(chunk, kHeader + m_blockSize * kBlocksPerChunk);
    std::free(chunk);
    chunk = next;
  }
  keep->next = nullptr;
  m_free = nullptr;
  Unpoison(keep, kHeader + m_blockSize * kBlocksPerChunk);
  PushBlocksOf(keep);
}

}  // namespace ktgeo::detail
