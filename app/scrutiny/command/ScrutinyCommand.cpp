#include "app/scrutiny/command/ScrutinyCommand.h"

#include <cstring>
#include <vector>

#include "app/scrutiny/model/HitTally.h"
#include "app/scrutiny/model/PrizeTexts.h"

namespace mg::app {

namespace {

constexpr std::size_t kOutputBytes = 1u << 20;

int cannotRead(std::FILE* err, const std::string& file) {
  std::fprintf(err, "marcagoles-scrutiny: cannot read %s\n", file.c_str());
  return 1;
}

// A full disk or a closed pipe: the counts or lines are not all out.
int cannotWrite(std::FILE* err) {
  std::fprintf(err, "marcagoles-scrutiny: cannot write the output\n");
  return 1;
}

// Writes the lines with `hits` hits, each with a line feed. They gather in a
// large buffer written out whole, a million short lines costing a few
// writes rather than a call each; a usual line is copied with the line
// feed that follows it in the file.
class LineWriter {
 public:
  LineWriter(int hits, std::FILE* out) : hits_(hits), out_(out), buffer_(kOutputBytes + kKeptLineBytes + 1) {}

  void operator()(const ScannedLine& line) {
    if (line.hits != hits_) return;
    std::memcpy(buffer_.data() + used_, line.bytes.data(), line.bytes.size());
    used_ += line.bytes.size();
    buffer_[used_++] = wire::kLineEnd;
    if (used_ >= kOutputBytes) flush();
  }
  void operator()(const UsualLines& run) {
    for (std::size_t i = 0; i < run.count; ++i) {
      if (run.hits[i] != hits_) continue;
      std::memcpy(buffer_.data() + used_, run.first + i * kUsualLineBytes, kUsualLineBytes);
      used_ += kUsualLineBytes;
      if (used_ >= kOutputBytes) flush();
    }
  }
  // False when a write failed.
  bool flush() {
    written_ &= std::fwrite(buffer_.data(), 1, used_, out_) == used_;
    used_ = 0;
    return written_;
  }

 private:
  int hits_;
  std::FILE* out_;
  std::vector<char> buffer_;
  std::size_t used_ = 0;
  bool written_ = true;
};

}  // namespace

std::optional<ScrutinyCommand> readScrutinyCommand(const std::vector<std::string>& args, std::string& why) {
  ScrutinyCommand command;
  command.results = noResults();
  bool haveResults = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--results" || arg == "--lines" || arg == "--pleno" || arg == "--threads") {
      if (i + 1 >= args.size()) {
        why = arg + " needs a value";
        return std::nullopt;
      }
      const std::string& value = args[++i];
      if (arg == "--results") {
        if (value.size() != static_cast<std::size_t>(kScoredRows) ||
            value.find_first_not_of("1X2*") != std::string::npos) {
          why = "--results takes 14 signs, each 1, X, 2 or *";
          return std::nullopt;
        }
        for (int row = 1; row <= kScoredRows; ++row) command.results.row(row) = std::string(1, value[static_cast<std::size_t>(row - 1)]);
        haveResults = true;
      } else if (arg == "--pleno") {
        command.pleno = plenoOfScore(value);
        if (!command.pleno) {
          why = "--pleno takes the goals of match 15, such as 2-1 or M-0";
          return std::nullopt;
        }
      } else if (arg == "--threads") {
        if (value != "1" && value != "2") {
          why = "--threads takes 1 or 2";
          return std::nullopt;
        }
        command.threads = value == "1" ? 1 : 2;
      } else {
        if (value.empty() || value.size() > 2 || value.find_first_not_of("0123456789") != std::string::npos ||
            std::stoi(value) > kMaxHits) {
          why = "--lines takes a number of hits from 0 to 14";
          return std::nullopt;
        }
        command.lines = std::stoi(value);
      }
    } else if (!arg.empty() && arg[0] == '-') {
      why = "unknown option " + arg;
      return std::nullopt;
    } else if (command.file.empty()) {
      command.file = arg;
    } else {
      why = "one column file only";
      return std::nullopt;
    }
  }
  if (command.file.empty() || !haveResults) {
    why = "a column file and --results are needed";
    return std::nullopt;
  }
  return command;
}

int runScrutinyCommand(const ScrutinyCommand& command, std::FILE* out, std::FILE* err) {
  const auto file = ColumnFile::open(command.file);
  if (!file) return cannotRead(err, command.file);
  if (command.lines) {
    LineWriter writer(*command.lines, out);
    scanColumns(file->reader(0, file->size()), ColumnScorer(command.results), writer);
    if (!writer.flush()) return cannotWrite(err);
    if (file->readFailed()) return cannotRead(err, command.file);
  } else {
    ScoreOptions options;
    options.keepLineHits = false;
    options.threads = command.threads;
    const HitTally tally = scoreColumnFile(file, command.results, options);
    if (file->readFailed()) return cannotRead(err, command.file);
    for (int hits = kMaxHits; hits >= 1; --hits)
      std::fprintf(out, "%s\n", summaryRowText(tally.count(hits), hits).c_str());
    const PrizeTally prizes = tallyPrizes(tally, *file, command.results, command.pleno);
    for (PrizeCategory category : kPrizeCategories) std::fprintf(out, "%s\n", prizeOutputLine(prizes, category).c_str());
  }
  return std::fflush(out) == 0 ? 0 : cannotWrite(err);
}

}  // namespace mg::app
