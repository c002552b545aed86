// How long a scrutiny of a large column file takes: 1,000,000 columns read
// from a file on disk (the way the scrutinizer reads its copy) and from
// memory (the scoring alone), each tallied by hits with each line's hits kept.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include <unistd.h>

#include "app/scrutiny/model/HitTally.h"

namespace {

constexpr int kColumns = 1'000'000;

// Columns as the data server writes them: 14 signs, two goal values, a line feed.
std::string columnFileText() {
  std::mt19937 random(20240317);
  const char signs[] = {'1', 'X', '2'};
  const char goals[] = {'0', '1', '2', 'M'};
  std::string text;
  text.reserve(static_cast<std::size_t>(kColumns) * 17);
  for (int c = 0; c < kColumns; ++c) {
    for (int i = 0; i < 14; ++i) text += signs[random() % 3];
    text += goals[random() % 4];
    text += goals[random() % 4];
    text += '\n';
  }
  return text;
}

mg::app::ScrutinyResults someResults() {
  auto results = mg::app::noResults();
  const char* signs[] = {"1", "X", "2", "1", "1", "X", "2", "2", "1", "X", "1", "2", "X", "1"};
  for (int row = 1; row <= 14; ++row) results.row(row) = signs[row - 1];
  return results;
}

// Written on first use and removed at exit.
struct ColumnFileOnDisk {
  std::filesystem::path path;
  ~ColumnFileOnDisk() {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove(path, ignored);
  }
} columnFileOnDisk;

const std::filesystem::path& columnFilePath() {
  if (columnFileOnDisk.path.empty()) {
    auto p = std::filesystem::temp_directory_path() / ("mg-bench-columns-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(p, std::ios::binary) << columnFileText();
    columnFileOnDisk.path = p;
  }
  return columnFileOnDisk.path;
}

void scoreMillionColumnsFromFile(benchmark::State& state) {
  const auto& path = columnFilePath();
  const auto results = someResults();
  for (auto _ : state) {
    auto tally = mg::app::scoreColumnFile(mg::app::ColumnFile::open(path.string()), results);
    benchmark::DoNotOptimize(tally.total());
  }
  state.SetItemsProcessed(state.iterations() * kColumns);
}
BENCHMARK(scoreMillionColumnsFromFile)->Unit(benchmark::kMillisecond);

void scoreMillionColumnsFromMemory(benchmark::State& state) {
  const auto file = mg::app::ColumnFile::inMemory(columnFileText());
  const auto results = someResults();
  for (auto _ : state) {
    auto tally = mg::app::scoreColumnFile(file, results);
    benchmark::DoNotOptimize(tally.total());
  }
  state.SetItemsProcessed(state.iterations() * kColumns);
}
BENCHMARK(scoreMillionColumnsFromMemory)->Unit(benchmark::kMillisecond);

// The detail of a frequent count handed to the overlay.
void linesOfOneCount(benchmark::State& state) {
  const auto tally = mg::app::scoreColumnFile(mg::app::ColumnFile::inMemory(columnFileText()), someResults());
  for (auto _ : state) benchmark::DoNotOptimize(tally.linesWithHits(5)->size());
  state.SetItemsProcessed(state.iterations() * kColumns);
}
BENCHMARK(linesOfOneCount)->Unit(benchmark::kMillisecond);

}  // namespace
