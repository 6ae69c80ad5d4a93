#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include <ktgeo/search/RTree.h>

namespace {

struct Block {
  OdGePoint3d centre;
};

constexpr double kSquare = 1e6;
constexpr double kHalfSide = 100.0;
constexpr double kSearchRadius = 1000.0;

std::vector<Block> RandomBlocks(int count) {
  std::mt19937 random(20240611);
  std::uniform_real_distribution<double> coordinate(kHalfSide, kSquare - kHalfSide);
  std::vector<Block> blocks(static_cast<size_t>(count));
  for (Block& block : blocks)
    block.centre = OdGePoint3d(coordinate(random), coordinate(random), 0.0);
  return blocks;
}

// The number of boxes that meet the search square around `centre`, by looking at every box.
int CountNear(const std::vector<Block>& blocks, const OdGePoint3d& centre) {
  const double reach = kSearchRadius + kHalfSide;
  return static_cast<int>(std::count_if(blocks.begin(), blocks.end(), [&](const Block& block) {
    return std::abs(block.centre.x - centre.x) <= reach && std::abs(block.centre.y - centre.y) <= reach;
  }));
}

// n boxes of side 200 at random in a square of side 1e6 go into a tree, then each box's centre is
// searched with radius 1000; every search must report the box it was centred on.
void InsertThenSearch(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::vector<Block> blocks = RandomBlocks(count);
  long long answers = 0;
  for (auto _ : state) {
    CRTreeT<Block> tree;
    for (Block& block : blocks)
      tree.AddValue(&block, block.centre, kHalfSide);
    KtArray<Block*> found;
    answers = 0;
    for (Block& block : blocks) {
      tree.Search(block.centre, kSearchRadius, found, 0.0);
      if (std::find(found.begin(), found.end(), &block) == found.end()) {
        state.SkipWithError("a search missed the box it was centred on");
        return;
      }
      answers += found.GetSize();
    }
    benchmark::DoNotOptimize(answers);
  }
  // A sample of the searches is counted against every box.
  CRTreeT<Block> tree;
  for (Block& block : blocks)
    tree.AddValue(&block, block.centre, kHalfSide);
  KtArray<Block*> found;
  for (int i = 0; i < count; i += std::max(1, count / 50)) {
    tree.Search(blocks[static_cast<size_t>(i)].centre, kSearchRadius, found, 0.0);
    if (found.GetSize() != CountNear(blocks, blocks[static_cast<size_t>(i)].centre)) {
      state.SkipWithError("a search did not report exactly the boxes that meet its square");
      return;
    }
  }
  state.counters["answers"] = static_cast<double>(answers);
}

const auto* const kRTree = benchmark::RegisterBenchmark("rtree", InsertThenSearch) -> Arg(25000)
                               -> Arg(100000) -> Unit(benchmark::kMillisecond);

}  // namespace
