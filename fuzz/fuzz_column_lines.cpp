// A column file as the user picks it, read line by line and scored. The
// first input byte picks a block size and one thread or two, the next
// sixteen a jornada's results (and the second a number of hits to list). Beyond not crashing: the file read in blocks of that size gives
// the very lines it gives in one block; scoring it in blocks, on one thread
// or split between two, counts what scoring each line alone counts; and the
// lines listed under each number of hits are those lines, in file order; a
// line's pleno, when it has one, writes back as its first 16 characters.
#include <sstream>
#include <string>
#include <vector>

#include "app/scrutiny/model/ColumnFile.h"
#include "app/scrutiny/model/ColumnLines.h"
#include "app/scrutiny/DetailSigns.h"
#include "app/scrutiny/model/HitTally.h"
#include "common/wire/ColumnLine.h"
#include "fuzz/FuzzCheck.h"

namespace {

std::vector<std::string> linesOf(std::string_view file, std::size_t chunk) {
  std::istringstream in{std::string(file)};
  mg::app::ColumnLines lines(in, chunk);
  std::vector<std::string> out;
  std::string_view line;
  while (lines.next(line)) out.emplace_back(line);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace mg::app;
  if (size < 17) return 0;
  const std::size_t chunk = 1 + data[0] % 64;
  ScrutinyResults results = ScrutinyResults::cleared();
  static const char* const kSlots[] = {"1", "X", "2", "*", "", "12", "x", "0"};
  for (std::size_t i = 0; i < results.rows.size(); ++i) results.rows[i] = kSlots[data[1 + i] % 8];
  const auto bytes = mg::fuzz::asText(data + 17, size - 17);

  const auto whole = linesOf(bytes, 1 << 16);
  MG_FUZZ_CHECK(linesOf(bytes, chunk) == whole);

  const ColumnScorer scorer(results);
  HitCounts counts{};
  std::vector<std::vector<std::string>> byHits(kMaxHits + 1);
  for (const auto& line : whole) {
    MG_FUZZ_CHECK(line.size() <= kKeptLineBytes);
    const int hits = scorer.hits(line);
    MG_FUZZ_CHECK(hits >= 0 && hits <= kMaxHits);
    MG_FUZZ_CHECK(hits == columnHits(line, results));
    (void)detailSigns(line, results);
    const auto reading = mg::wire::readColumnLine(line);
    MG_FUZZ_CHECK(reading.signs == std::string_view(line).substr(0, mg::wire::kLineSigns));
    if (reading.pleno)
      MG_FUZZ_CHECK(mg::wire::writeColumnLine({std::string(reading.signs), *reading.pleno}) == line.substr(0, 16));
    ++counts[static_cast<std::size_t>(hits)];
    byHits[static_cast<std::size_t>(hits)].push_back(line);
  }

  const auto file = ColumnFile::inMemory(std::string(bytes));
  const int listedHits = data[1] % (kMaxHits + 1);
  for (const std::size_t block : {chunk, std::size_t{4096}}) {
    ScoreOptions options;
    options.threads = 1 + (data[0] >> 7);
    options.splitAtBytes = 0;
    options.blockBytes = block;
    const HitTally tally = scoreColumnFile(file, results, options);
    MG_FUZZ_CHECK(tally.counts() == counts);
    MG_FUZZ_CHECK(tally.total() == whole.size());
    for (int hits = 0; hits <= kMaxHits; ++hits) {
      const auto& expected = byHits[static_cast<std::size_t>(hits)];
      const auto listed = tally.linesWithHits(hits);
      MG_FUZZ_CHECK(listed && listed->size() == expected.size());
      for (std::size_t i = 0; i < expected.size(); ++i)
        MG_FUZZ_CHECK(listed->head(i) == expected[i].substr(0, 17));
    }
    std::vector<std::string> visited;
    visitLinesWithHits(*file, results, listedHits, [&](std::string_view line) { visited.emplace_back(line); }, block);
    MG_FUZZ_CHECK(visited == byHits[static_cast<std::size_t>(listedHits)]);
  }
  return 0;
}
