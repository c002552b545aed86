// A file opened for reading by position (the scrutiny's column file) and the
// placing of a helper thread on a CPU of its own.
#include <gtest/gtest.h>
#include <sched.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <thread>

#include "platform/ReadOnlyFile.h"
#include "platform/ThreadPlacement.h"
#include "platform/headless/TempFolders.h"

namespace mg::platform {
namespace {

struct ReadOnlyFileTest : ::testing::Test {
  TempFolders folders;
  std::string bytes;
  std::string path = (folders.paths().temporary / "columns.txt").string();

  ReadOnlyFileTest() {
    // Three pages and a bit, no two bytes of a page alike in a row.
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    for (std::size_t i = 0; i < 3 * page + 123; ++i) bytes += static_cast<char>('A' + (i * 7 + i / 26) % 26);
    std::ofstream(path, std::ios::binary) << bytes;
  }
};

TEST_F(ReadOnlyFileTest, WindowsAndReadsGiveTheBytesWhereTheyLie) {
  const auto file = openReadOnlyFile(path);
  ASSERT_TRUE(file);
  ASSERT_EQ(file->size(), bytes.size());
  const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  struct Case {
    const char* label;
    std::uint64_t offset;
    std::size_t size;
    std::size_t expected;  // bytes given
  };
  const std::size_t n = bytes.size();
  const Case cases[] = {
      {"from the start", 0, 100, 100},
      {"inside a page, off its start", 37, 200, 200},
      {"across two pages", page - 5, 10, 10},
      {"the whole file", 0, n, n},
      {"running past the end", n - 20, 100, 20},
      {"the last byte", n - 1, 1, 1},
      {"at the end", n, 10, 0},
      {"past the end", n + 4096, 10, 0},
      {"nothing asked", 10, 0, 0},
  };
  for (const Case& c : cases) {
    const auto window = file->window(c.offset, c.size);
    const std::string want = c.expected ? bytes.substr(static_cast<std::size_t>(c.offset), c.expected) : "";
    if (c.expected == 0) {
      EXPECT_EQ(window, nullptr) << c.label;
    } else {
      ASSERT_NE(window, nullptr) << c.label;
      EXPECT_EQ(window->bytes(), want) << c.label;
    }
    std::string read(c.size, '\0');
    read.resize(file->readAt(c.offset, read.data(), read.size()));
    EXPECT_EQ(read, want) << c.label;
    EXPECT_TRUE(file->ready(c.offset, c.size)) << c.label;
  }
  // Windows held side by side stay valid.
  const auto first = file->window(0, 10);
  const auto second = file->window(2 * page, 10);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->bytes(), bytes.substr(0, 10));
  EXPECT_EQ(second->bytes(), bytes.substr(2 * page, 10));
}

TEST_F(ReadOnlyFileTest, OnlyARegularFileOpens) {
  EXPECT_EQ(openReadOnlyFile((folders.paths().temporary / "missing.txt").string()), nullptr);
  EXPECT_EQ(openReadOnlyFile(folders.paths().temporary.string()), nullptr) << "a folder";
  std::ofstream(folders.paths().temporary / "empty.txt");
  const auto empty = openReadOnlyFile((folders.paths().temporary / "empty.txt").string());
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->size(), 0u);
  EXPECT_EQ(empty->window(0, 10), nullptr);
}

// On one allowed CPU there is no other to place a helper on; with several,
// the one given is allowed and not the caller's, and a thread placed there
// runs there.
TEST(ThreadPlacement, AnotherAllowedCpuOrNone) {
  cpu_set_t allowed;
  ASSERT_EQ(::sched_getaffinity(0, sizeof allowed, &allowed), 0);
  int alone = -2;
  std::thread pinned([&] {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(::sched_getcpu(), &one);
    if (::sched_setaffinity(0, sizeof one, &one) == 0) alone = otherAllowedCpu();
  });
  pinned.join();
  EXPECT_EQ(alone, -1);

  const int other = otherAllowedCpu();
  if (CPU_COUNT(&allowed) < 2) {
    EXPECT_EQ(other, -1);
    return;
  }
  ASSERT_GE(other, 0);
  EXPECT_TRUE(CPU_ISSET(other, &allowed));
  int ranOn = -1;
  std::thread helper([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // placed before it looks
    ranOn = ::sched_getcpu();
  });
  placeThreadOn(helper, other);
  helper.join();
  EXPECT_EQ(ranOn, other);
}

}  // namespace
}  // namespace mg::platform
