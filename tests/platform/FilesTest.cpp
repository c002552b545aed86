#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/headless/TempFolders.h"

namespace mg::platform {
namespace {

namespace fs = std::filesystem;

struct FilesTest : ::testing::Test {
  TempFolders folders;
  Files files{folders.paths()};

  std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }
};

struct NameCase {
  const char* label;
  std::string name;
  bool plain;
};

TEST(FilesNames, OnlyPlainNamesAreAccepted) {
  const NameCase cases[] = {
      {"ordinary", "bat.json", true},
      {"hidden file", ".bat.json", true},
      {"dots inside", "a..b.txt", true},
      {"spaces and accents", "Jugada ñ 1.txt", true},
      {"empty", "", false},
      {"dot", ".", false},
      {"dot dot", "..", false},
      {"slash", "a/b", false},
      {"leading slash", "/etc/passwd", false},
      {"parent escape", "../bat.json", false},
      {"trailing slash", "docs/", false},
      {"backslash", "a\\b", false},
      {"NUL inside", std::string("a\0b", 3), false},
      {"too long", std::string(256, 'x'), false},
      {"longest allowed", std::string(255, 'x'), true},
  };
  for (const NameCase& c : cases) {
    EXPECT_EQ(Files::isPlainName(c.name), c.plain) << c.label;
  }
}

TEST_F(FilesTest, RefusedNamesReachNoFileInAnyOperation) {
  // A file one level up that an escaping name would hit.
  const fs::path outside = folders.root() / "secret.txt";
  { std::ofstream(outside) << "keep"; }
  const std::string escape = "../secret.txt";
  EXPECT_FALSE(files.path(Folder::Documents, escape).has_value());
  EXPECT_FALSE(files.exists(Folder::Documents, escape));
  EXPECT_FALSE(files.read(Folder::Documents, escape).has_value());
  EXPECT_FALSE(files.readLines(Folder::Documents, escape).has_value());
  EXPECT_FALSE(files.write(Folder::Documents, escape, "overwritten"));
  EXPECT_FALSE(files.remove(Folder::Documents, escape));
  EXPECT_FALSE(files.copy(Folder::Documents, escape, Folder::Downloads, "x.txt"));
  EXPECT_TRUE(files.write(Folder::Documents, "ok.txt", "data"));
  EXPECT_FALSE(files.copy(Folder::Documents, "ok.txt", Folder::Downloads, escape));
  EXPECT_TRUE(fs::exists(outside));
  EXPECT_EQ(*Files(FolderPaths{folders.root(), {}, {}, {}}).read(Folder::Documents, "secret.txt"),
            "keep");
}

TEST_F(FilesTest, WriteThenReadGivesTheBytesBackAndLeavesNoTemporaryFile) {
  const std::string data = std::string("line1\r\nzero\0byte\n", 17) + std::string(100000, 'z');
  ASSERT_TRUE(files.write(Folder::Documents, "big.bin", data));
  EXPECT_TRUE(files.exists(Folder::Documents, "big.bin"));
  EXPECT_EQ(files.read(Folder::Documents, "big.bin"), data);
  ASSERT_TRUE(files.write(Folder::Documents, "big.bin", "short"));
  EXPECT_EQ(files.read(Folder::Documents, "big.bin"), "short");
  EXPECT_EQ(namesIn(folders.paths().documents), std::vector<std::string>{"big.bin"});
}

TEST_F(FilesTest, WriteOverAFolderFailsAndLeavesTheFolderAndNoTemporaryFile) {
  fs::create_directory(folders.paths().documents / "taken");
  EXPECT_FALSE(files.write(Folder::Documents, "taken", "data"));
  EXPECT_TRUE(fs::is_directory(folders.paths().documents / "taken"));
  EXPECT_EQ(namesIn(folders.paths().documents), std::vector<std::string>{"taken"});
  // A folder is not a file to the other operations either.
  EXPECT_FALSE(files.exists(Folder::Documents, "taken"));
  EXPECT_FALSE(files.read(Folder::Documents, "taken").has_value());
  EXPECT_FALSE(files.remove(Folder::Documents, "taken"));
}

TEST_F(FilesTest, WriteIntoAMissingFolderFails) {
  Files nowhere(FolderPaths{folders.root() / "missing", {}, {}, {}});
  EXPECT_FALSE(nowhere.write(Folder::Documents, "a.txt", "data"));
}

// The disk filling up half-way: the file size limit makes the write itself fail
// (root is bound by it too), and the old document must survive whole.
TEST_F(FilesTest, WriteThatFailsHalfWayKeepsTheOldFile) {
  ASSERT_TRUE(files.write(Folder::Documents, "current.json", "{\"old\":true}"));
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool written = files.write(Folder::Documents, "current.json", std::string(64 * 1024, 'n'));
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(written);
  EXPECT_EQ(files.read(Folder::Documents, "current.json"), "{\"old\":true}");
  EXPECT_EQ(namesIn(folders.paths().documents), std::vector<std::string>{"current.json"});
}

// A checked write hands over what the disk holds before the rename, and a
// check that refuses it leaves the old file and no temporary file.
TEST_F(FilesTest, ACheckedWriteReplacesTheFileOnlyWhenTheReadBackPasses) {
  ASSERT_TRUE(files.write(Folder::Documents, "bat.json", "old"));
  const std::string data = std::string(200000, 'r') + "end";
  std::string seen;
  EXPECT_FALSE(files.write(Folder::Documents, "bat.json", data, [&](std::string_view written) {
    seen = written;
    return false;
  }));
  EXPECT_EQ(seen, data);
  EXPECT_EQ(files.read(Folder::Documents, "bat.json"), "old");
  EXPECT_EQ(namesIn(folders.paths().documents), std::vector<std::string>{"bat.json"});

  EXPECT_TRUE(files.write(Folder::Documents, "bat.json", data, [](std::string_view) { return true; }));
  EXPECT_EQ(files.read(Folder::Documents, "bat.json"), data);
  EXPECT_EQ(namesIn(folders.paths().documents), std::vector<std::string>{"bat.json"});
}

// What a crash between the temporary file and its rename leaves, and only
// that, is taken for a leftover; a user's own files in Downloads never are.
TEST(FilesLeftovers, OnlyTheWritesOwnTemporaryNamesAreLeftovers) {
  const NameCase cases[] = {
      {"a settings write", ".bat.json.part-a1B2c3", true},
      {"the long-name form", ".write.part-Zz09aA", true},
      {"five random characters", ".bat.json.part-a1B2c", false},
      {"seven random characters", ".bat.json.part-a1B2c3d", false},
      {"a character mkstemp never uses", ".bat.json.part-a1B2c-", false},
      {"no leading dot", "bat.json.part-a1B2c3", false},
      {"a user's hidden file", ".notes.a1B2c3", false},
      {"the file itself", "bat.json", false},
      {"a copy moved aside", "bat.json.unreadable-1700000000", false},
      {"a download's body", ".download-4242-17.part", true},
      {"a download without its id", ".download-4242.part", false},
      {"a user's part file", ".download-notes.part", false},
  };
  for (const auto& c : cases) EXPECT_EQ(Files::isInterruptedWrite(c.name), c.plain) << c.label;
}

TEST_F(FilesTest, RemovingLeftoversTakesOnlyThem) {
  for (const char* name : {".bat.json.part-a1B2c3", ".mg7.json.part-000000", ".notes.a1B2c3",
                           "bat.json", "keep.part-abcdef"})
    std::ofstream(folders.paths().documents / name) << "x";
  fs::create_directory(folders.paths().documents / ".folder.part-abcdef");
  EXPECT_EQ(files.removeInterruptedWrites(Folder::Documents), 2u);
  auto names = namesIn(folders.paths().documents);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{".folder.part-abcdef", ".notes.a1B2c3", "bat.json",
                                             "keep.part-abcdef"}));
}

TEST_F(FilesTest, RenameNeverReplacesAFile) {
  ASSERT_TRUE(files.write(Folder::Documents, "a", "A"));
  ASSERT_TRUE(files.write(Folder::Documents, "b", "B"));
  EXPECT_FALSE(files.rename(Folder::Documents, "a", "b"));
  EXPECT_FALSE(files.rename(Folder::Documents, "missing", "c"));
  EXPECT_FALSE(files.rename(Folder::Documents, "a", "../a"));
  EXPECT_TRUE(files.rename(Folder::Documents, "a", "c"));
  EXPECT_EQ(files.read(Folder::Documents, "b"), "B");
  EXPECT_EQ(files.read(Folder::Documents, "c"), "A");
  EXPECT_FALSE(files.exists(Folder::Documents, "a"));
}

struct LinesCase {
  const char* label;
  std::string text;
  std::vector<std::string> lines;
};

TEST_F(FilesTest, ReadLinesSplitsAtNewlinesAndDropsCarriageReturns) {
  const LinesCase cases[] = {
      {"empty file", "", {}},
      {"one line without newline", "1;X;2", {"1;X;2"}},
      {"final newline adds no line", "a\nb\n", {"a", "b"}},
      {"windows endings", "a\r\nb\r\n", {"a", "b"}},
      {"empty lines kept", "a\n\nb", {"a", "", "b"}},
      {"only newlines", "\n\n", {"", ""}},
      {"carriage return inside kept", "a\rb\n", {"a\rb"}},
  };
  for (const LinesCase& c : cases) {
    ASSERT_TRUE(files.write(Folder::Temporary, "lines.txt", c.text)) << c.label;
    auto lines = files.readLines(Folder::Temporary, "lines.txt");
    ASSERT_TRUE(lines.has_value()) << c.label;
    EXPECT_EQ(*lines, c.lines) << c.label;
  }
  EXPECT_FALSE(files.readLines(Folder::Temporary, "missing.txt").has_value());
}

TEST_F(FilesTest, RemoveReportsWhetherAFileWentAway) {
  ASSERT_TRUE(files.write(Folder::Documents, "Marcagoles7.txt", "cols"));
  EXPECT_TRUE(files.remove(Folder::Documents, "Marcagoles7.txt"));
  EXPECT_FALSE(files.exists(Folder::Documents, "Marcagoles7.txt"));
  EXPECT_FALSE(files.remove(Folder::Documents, "Marcagoles7.txt"));
}

TEST_F(FilesTest, CopyBetweenFoldersKeepsTheSourceAndNeedsOne) {
  ASSERT_TRUE(files.write(Folder::Documents, "Marcagoles7.txt", "1X2\n"));
  EXPECT_TRUE(files.copy(Folder::Documents, "Marcagoles7.txt", Folder::Downloads,
                         "Marcagoles7.txt"));
  EXPECT_EQ(files.read(Folder::Downloads, "Marcagoles7.txt"), "1X2\n");
  EXPECT_EQ(files.read(Folder::Documents, "Marcagoles7.txt"), "1X2\n");
  EXPECT_FALSE(files.copy(Folder::Documents, "none.txt", Folder::Downloads, "none.txt"));
  EXPECT_FALSE(files.exists(Folder::Downloads, "none.txt"));
}

TEST(FilesFolders, CreateFoldersMakesTheWritableFolders) {
  TempFolders root;
  const fs::path base = root.root() / "fresh";
  Files files(FolderPaths{base / "docs", base / "res", base / "tmp", base / "dl"});
  EXPECT_TRUE(files.createFolders());
  EXPECT_TRUE(fs::is_directory(base / "docs"));
  EXPECT_TRUE(fs::is_directory(base / "tmp"));
  EXPECT_TRUE(fs::is_directory(base / "dl"));
  EXPECT_FALSE(fs::exists(base / "res"));
  EXPECT_TRUE(files.write(Folder::Downloads, "a.txt", "x"));
}

}  // namespace
}  // namespace mg::platform
