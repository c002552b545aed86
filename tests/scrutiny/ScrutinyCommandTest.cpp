// marcagoles-scrutiny: its arguments, and that it prints what the screen
// shows (the summary rows) and the lines of one count exactly as they are.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/scrutiny/model/HitTally.h"
#include "app/scrutiny/command/ScrutinyCommand.h"

namespace mg::app {
namespace {

struct ArgsCase {
  const char* label;
  std::vector<std::string> args;
  bool ok;
};

const ArgsCase kArgs[] = {
    {"file and results", {"f.txt", "--results", "1X21X21X21X21X"}, true},
    {"results first, lines", {"--results", "**************", "f.txt", "--lines", "14"}, true},
    {"lines 0", {"f.txt", "--results", "1X2***********", "--lines", "0"}, true},
    {"one thread", {"f.txt", "--results", "1X2***********", "--threads", "1"}, true},
    {"three threads", {"f.txt", "--results", "1X2***********", "--threads", "3"}, false},
    {"no results", {"f.txt"}, false},
    {"no file", {"--results", "1X21X21X21X21X"}, false},
    {"13 signs", {"f.txt", "--results", "1X21X21X21X21"}, false},
    {"lower-case x", {"f.txt", "--results", "1x21X21X21X21X"}, false},
    {"lines 15", {"f.txt", "--results", "1X21X21X21X21X", "--lines", "15"}, false},
    {"lines not a number", {"f.txt", "--results", "1X21X21X21X21X", "--lines", "-1"}, false},
    {"missing value", {"f.txt", "--results"}, false},
    {"two files", {"f.txt", "g.txt", "--results", "1X21X21X21X21X"}, false},
    {"unknown option", {"f.txt", "--results", "1X21X21X21X21X", "--fast"}, false},
    {"pleno", {"f.txt", "--results", "1X21X21X21X21X", "--pleno", "2-M"}, true},
    {"pleno in goals", {"f.txt", "--pleno", "3-10", "--results", "1X21X21X21X21X"}, true},
    {"pleno without a dash", {"f.txt", "--results", "1X21X21X21X21X", "--pleno", "21"}, false},
    {"pleno lower-case m", {"f.txt", "--results", "1X21X21X21X21X", "--pleno", "m-1"}, false},
};

TEST(ScrutinyCommand, Arguments) {
  for (const auto& c : kArgs) {
    std::string why;
    EXPECT_EQ(readScrutinyCommand(c.args, why).has_value(), c.ok) << c.label << ": " << why;
    if (!c.ok) {
      EXPECT_FALSE(why.empty()) << c.label;
    }
  }
}

class ScrutinyCommandRun : public ::testing::Test {
 protected:
  std::filesystem::path path = std::filesystem::temp_directory_path() /
                               ("mg-scrutiny-command-" + std::to_string(::getpid()) + ".txt");
  void TearDown() override { std::filesystem::remove(path); }

  // The exit status and what went to the output.
  std::pair<int, std::string> run(const std::string& content, std::vector<std::string> args) {
    std::ofstream(path, std::ios::binary) << content;
    args.insert(args.begin(), path.string());
    std::string why;
    const auto command = readScrutinyCommand(args, why);
    EXPECT_TRUE(command) << why;
    if (!command) return {-1, ""};
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    const int status = runScrutinyCommand(*command, out, err);
    std::string text;
    std::rewind(out);
    for (int c; (c = std::fgetc(out)) != EOF;) text += static_cast<char>(c);
    std::fclose(out);
    std::fclose(err);
    return {status, text};
  }
};

const std::string kKnown = "1X21X21X21X21X";

ScrutinyResults resultsOfSigns(const std::string& signs) {
  auto r = noResults();
  for (int row = 1; row <= 14; ++row) r.row(row) = std::string(1, signs[static_cast<std::size_t>(row - 1)]);
  return r;
}

TEST_F(ScrutinyCommandRun, CountsAsTheSummaryRows) {
  const std::string file = kKnown + "01\n" + kKnown.substr(0, 13) + "101\n\n" + kKnown + "MM\r\n1X2";
  const auto [status, text] = run(file, {"--results", kKnown});
  EXPECT_EQ(status, 0);
  EXPECT_EQ(text,
            "2 aciertos de 14\n1 aciertos de 13\n0 aciertos de 12\n0 aciertos de 11\n0 aciertos de 10\n"
            "0 aciertos de 9\n0 aciertos de 8\n0 aciertos de 7\n0 aciertos de 6\n0 aciertos de 5\n"
            "0 aciertos de 4\n1 aciertos de 3\n0 aciertos de 2\n0 aciertos de 1\n"
            "Especial: sin pleno\n1ª (14 aciertos): 2\n2ª (13 aciertos): 1\n3ª (12 aciertos): 0\n"
            "4ª (11 aciertos): 0\n5ª (10 aciertos): 0\n");
}

TEST_F(ScrutinyCommandRun, EspecialAgainstThePlenoGiven) {
  const std::string file = kKnown + "01\n" + kKnown + "MM\r\n" + kKnown + "M2\n" + kKnown + "\n";
  auto especial = [&](const std::string& pleno) {
    const std::string text = run(file, {"--results", kKnown, "--pleno", pleno}).second;
    const auto at = text.find("Especial: ");
    return at == std::string::npos ? std::string("<none>") : text.substr(at, text.find('\n', at) - at);
  };
  EXPECT_EQ(especial("0-1"), "Especial: 1");
  EXPECT_EQ(especial("4-3"), "Especial: 1") << "more than two goals are M";
  EXPECT_EQ(especial("1-1"), "Especial: 0");
}

TEST_F(ScrutinyCommandRun, LinesOfOneCountAsTheyStand) {
  const std::string file = kKnown + "01\n" + kKnown.substr(0, 13) + "101\n\n" + kKnown + "MM\r\n" + kKnown + "0";
  EXPECT_EQ(run(file, {"--results", kKnown, "--lines", "14"}).second,
            kKnown + "01\n" + kKnown + "MM\r\n" + kKnown + "0\n");
  EXPECT_EQ(run(file, {"--results", kKnown, "--lines", "0"}).second, "\n");
  EXPECT_EQ(run(file, {"--results", kKnown, "--lines", "5"}).second, "");
}

// Long runs of usual lines, cut by odd ones, and a last line without its
// line feed: every count's lines are those the scan visits, in order.
TEST_F(ScrutinyCommandRun, LinesOfEveryCountInRunsAndOddLines) {
  std::string file;
  const char signs[] = {'1', 'X', '2'};
  unsigned seed = 7;
  for (int i = 0; i < 3000; ++i) {
    for (int row = 0; row < 14; ++row) {
      seed = seed * 1103515245u + 12345u;
      file += signs[(seed >> 16) % 3];
    }
    file += i % 97 == 5 ? "0\r\n" : i % 101 == 7 ? "011\n" : i % 89 == 3 ? "\n" : "01\n";
  }
  file += kKnown.substr(0, 9);
  for (int hits = 0; hits <= 14; ++hits) {
    std::string want;
    visitLinesWithHits(*ColumnFile::inMemory(file), resultsOfSigns(kKnown), hits, [&](std::string_view line) {
      want.append(line);
      want += '\n';
    });
    const auto [status, text] = run(file, {"--results", kKnown, "--lines", std::to_string(hits)});
    EXPECT_EQ(status, 0);
    EXPECT_EQ(text, want) << hits << " hits";
  }
}

TEST_F(ScrutinyCommandRun, UnreadableFileFails) {
  ScrutinyCommand command;
  command.file = (std::filesystem::temp_directory_path() / "mg-no-such-column-file.txt").string();
  command.results = noResults();
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  EXPECT_EQ(runScrutinyCommand(command, out, err), 1);
  EXPECT_EQ(std::ftell(out), 0);
  EXPECT_GT(std::ftell(err), 0);
  std::fclose(out);
  std::fclose(err);
}

// Output that cannot be written fails with a word on the error stream,
// whether the lines fill the buffer or the counts are flushed at the end.
TEST_F(ScrutinyCommandRun, OutputThatCannotBeWrittenFailsAndSaysSo) {
  std::string file;
  for (int i = 0; i < 20'000; ++i) file += kKnown + "01\n";
  std::ofstream(path, std::ios::binary) << file;
  for (const auto& args : std::vector<std::vector<std::string>>{{"--lines", "14"}, {}}) {
    std::vector<std::string> full = {path.string(), "--results", kKnown};
    full.insert(full.end(), args.begin(), args.end());
    std::string why;
    const auto command = readScrutinyCommand(full, why);
    ASSERT_TRUE(command) << why;
    std::FILE* out = std::fopen("/dev/full", "w");
    ASSERT_NE(out, nullptr);
    std::FILE* err = std::tmpfile();
    EXPECT_EQ(runScrutinyCommand(*command, out, err), 1) << full.size();
    EXPECT_GT(std::ftell(err), 0) << full.size();
    std::fclose(out);
    std::fclose(err);
  }
}

}  // namespace
}  // namespace mg::app
