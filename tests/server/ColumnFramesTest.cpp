// The frames made from the lines' own sequences: whatever the bytes (column
// lines, lines whose line feed is replaced, text that is not lines at all,
// pieces shorter than a line or ending inside one), each frame decodes to
// exactly its piece; on the 3^14 development they take the line path and stay
// under 5 % of the plain bytes. A piece that changes from line to line as the
// last one gets the last frame with its own first line put in, and only then.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "server/columns/BetCatalogue.h"
#include "server/http/ColumnFrames.h"
#include "server/http/ContentCoding.h"
#include "tests/columns/ColumnFixtures.h"
#include "tests/server/DecodeBody.h"

namespace mg::server {
namespace {

std::string developed(const BetEntry& bet, const testing::Rows& rows) {
  const auto development = ColumnDevelopment::plan(testing::order(bet, rows));
  return development ? development->bytes(0, static_cast<std::size_t>(development->byteSize())) : std::string();
}

// The largest file served: every sign of the fourteen rows, one goal each.
std::shared_ptr<const ColumnDevelopment> largest() {
  testing::Rows rows = testing::singles();
  for (int i = 0; i < 14; ++i) rows[static_cast<std::size_t>(i)] = "1X2";
  rows[14] = "0***";
  rows[15] = "*1**";
  auto development = ColumnDevelopment::plan(testing::order(testing::entry("SM"), rows));
  return development ? std::make_shared<const ColumnDevelopment>(std::move(*development)) : nullptr;
}

std::string frameOf(ColumnFrameEncoder& encoder, std::string_view plain, bool atLineStart) {
  std::string room(frameRoom(plain.size()), '\0');
  const std::size_t made = encoder.encode(plain, atLineStart, room.data(), room.size());
  return made ? room.substr(0, made) : std::string("<no frame>");
}

TEST(ColumnFrames, EveryPieceDecodesToItsBytes) {
  const auto development = largest();
  ASSERT_TRUE(development);
  const std::string direct = development->bytes(0, 17 * 40000);
  const std::string end = development->bytes(development->byteSize() - (17 * 40 - 1), 17 * 40);
  const auto& catalogue = betCatalogue();
  const auto reduced =
      std::find_if(catalogue.begin(), catalogue.end(), [](const BetEntry& b) { return b.kind == BetKind::Reduced; });
  ASSERT_NE(reduced, catalogue.end());
  const std::string reducedFile = developed(*reduced, testing::couponFor(*reduced));
  ASSERT_FALSE(reducedFile.empty());

  // Lines equal but for their seventeenth byte, which a comparison of the
  // first sixteen alone would take for a match.
  std::string lastByte;
  for (int i = 0; i < 300; ++i) lastByte += std::string(16, 'A') + "BCD"[i % 3];
  std::mt19937 random(7);
  std::string noise(5000, '\0');
  for (char& c : noise) c = static_cast<char>(random() & 0xff);
  std::string mostlyNoise = noise;
  for (std::size_t i = 0; i + 17 < mostlyNoise.size(); i += 51) mostlyNoise.replace(i + 17, 17, mostlyNoise, i, 17);

  struct Case {
    const char* what;
    std::string plain;
    bool atLineStart;
    bool fromLines;
  };
  const std::vector<Case> cases = {
      {"the development from its start", direct.substr(0, 262140), true, true},
      {"a middle piece of the development", direct.substr(17 * 20000, 17 * 3001), true, true},
      {"the development's last piece, ending without a line feed", end, true, true},
      {"a piece ending inside a line", direct.substr(17 * 5, 17 * 30 + 9), true, true},
      {"a reduced bet's file", reducedFile, true, true},
      {"lines that differ in their last byte", lastByte, true, true},
      {"bytes that are not lines", noise, true, true},
      {"noise with repeats one line back", mostlyNoise, true, true},
      {"one byte of the same line over and over", std::string(4000, 'X'), true, true},
      {"exactly one line", direct.substr(0, 17), true, false},
      {"one line and a byte", direct.substr(0, 18), true, true},
      {"a piece that starts inside a line", direct.substr(5, 17 * 100), false, false},
  };
  ColumnFrameEncoder encoder;
  ASSERT_TRUE(encoder.ready());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string frame = frameOf(encoder, c.plain, c.atLineStart);
    EXPECT_EQ(encoder.lastFromLines(), c.fromLines);
    EXPECT_EQ(testing::unzstd(frame), c.plain);
  }
}

TEST(ColumnFrames, TheLargestFilePacksUnderFivePerCent) {
  // Its first 6 MB, piece by piece as the server sends it: the file repeats
  // the same pattern of changes throughout.
  const auto development = largest();
  ASSERT_TRUE(development);
  constexpr std::size_t kPiece = 262140;
  ColumnFrameEncoder encoder;
  std::string plain, packed;
  for (std::size_t at = 0; at < 24 * kPiece; at += kPiece) {
    const std::string piece = development->bytes(at, kPiece);
    packed += frameOf(encoder, piece, true);
    EXPECT_TRUE(encoder.lastFromLines()) << "piece at " << at;
    plain += piece;
  }
  EXPECT_LE(packed.size() * 20, plain.size());
  EXPECT_EQ(testing::unzstd(packed), plain);
}

TEST(ColumnFrames, AFrameNeverTakesMoreThanItsLimit) {
  // Pieces are sent until the whole text is out, each frame within the
  // limit; a text that packs well goes in one frame, one that does not is
  // cut, in whole lines where it starts at one.
  const auto development = largest();
  ASSERT_TRUE(development);
  std::mt19937 random(11);
  std::string noise(262140, '\0');
  for (char& c : noise) c = static_cast<char>(random() & 0xff);
  struct Case {
    const char* what;
    std::string plain;
    bool atLineStart;
    bool cut;  // more than one frame carries it
  };
  const std::vector<Case> cases = {
      {"a piece of the development", development->bytes(17 * 70000, 262140), true, false},
      {"noise starting at a line", noise, true, true},
      {"noise starting inside a line", noise.substr(5, 200000), false, true},
  };
  ColumnFrameEncoder encoder;
  ASSERT_TRUE(encoder.ready());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string packed;
    std::size_t at = 0, frames = 0;
    while (at < c.plain.size() && frames < 100) {
      std::string room(frameRoom(c.plain.size() - at), '\0');
      std::size_t taken = 0;
      const std::size_t made = encoder.encodeWithin(std::string_view(c.plain).substr(at), c.atLineStart,
                                                    kMaxFrameBytes, room.data(), room.size(), taken);
      ASSERT_GT(made, 0u);
      EXPECT_LE(made, kMaxFrameBytes);
      ASSERT_GT(taken, 0u);
      if (c.atLineStart && at + taken < c.plain.size()) EXPECT_EQ(taken % 17, 0u) << "frame " << frames;
      packed.append(room, 0, made);
      at += taken;
      ++frames;
    }
    EXPECT_EQ(frames > 1, c.cut);
    EXPECT_EQ(testing::unzstd(packed), c.plain);
  }
}

// Lines of sixteen characters: thirteen of `prefix`, then one of `cycle` in
// turn, then "01".
std::string cyclingLines(char prefix, std::string_view cycle, std::size_t lines) {
  std::string text;
  for (std::size_t i = 0; i < lines; ++i) text += std::string(13, prefix) + cycle[i % cycle.size()] + "01\n";
  return text;
}

TEST(ColumnFrames, PiecesOfTheFastestFactorsBlockReuseTheLastFrame) {
  // The 3^14 development in blocks of its fastest factors, as the server
  // sends it: every whole block changes alike from line to line.
  const auto development = largest();
  ASSERT_TRUE(development);
  const std::uint64_t lines = development->blockLines(kMostReusablePieceBytes / 17);
  ASSERT_EQ(lines, 6561u);
  const std::size_t piece = static_cast<std::size_t>(lines) * 17;
  const std::uint64_t last = development->count() / lines - 1;
  struct Step {
    std::uint64_t block;
    bool reused;
  };
  // The last block lacks its final line feed, so it is a piece of its own
  // size, and the block after it no longer finds a frame of its size.
  const std::vector<Step> steps = {{0, false}, {1, true}, {2, true}, {500, true}, {last, false}, {3, false}, {4, true}};
  ColumnFrameEncoder encoder;
  ASSERT_TRUE(encoder.ready());
  std::string plain, packed;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.block);
    const std::string bytes = development->bytes(step.block * piece, piece);
    const std::string frame = frameOf(encoder, bytes, true);
    EXPECT_TRUE(encoder.lastFromLines());
    EXPECT_EQ(encoder.lastReused(), step.reused);
    EXPECT_EQ(testing::unzstd(frame), bytes);
    plain += bytes;
    packed += frame;
  }
  EXPECT_EQ(testing::unzstd(packed), plain);
  EXPECT_LE(packed.size() * 20, plain.size());
}

TEST(ColumnFrames, TheLastFrameIsMadeAgainOnlyForAPieceItDecodesTo) {
  const std::string base = cyclingLines('A', "1X2", 600);
  std::string firstLineChanged = base;
  firstLineChanged[3] = 'Z';
  std::string oneByteChanged = base;
  oneByteChanged[17 * 50 + 3] = 'Z';
  std::string literalChanged = base;
  literalChanged[17 * 50 + 13] = 'Z';
  struct Case {
    const char* what;
    std::string first, second;
    bool reused;
  };
  const std::vector<Case> cases = {
      {"the same piece again", base, base, true},
      {"other characters that never change", base, cyclingLines('B', "1X2", 600), true},
      {"the same changes to other characters", base, cyclingLines('A', "12X", 600), false},
      {"one character that changes where the last piece's did not", base, oneByteChanged, false},
      {"a character changed where the last piece had a literal", base, literalChanged, false},
      {"a first line that the next line does not repeat", base, firstLineChanged, false},
      {"one line more", base, cyclingLines('A', "1X2", 601), false},
      {"pieces longer than one of the library's blocks", cyclingLines('A', "1X2", 8000),
       cyclingLines('B', "1X2", 8000), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ColumnFrameEncoder encoder;
    ASSERT_TRUE(encoder.ready());
    EXPECT_EQ(testing::unzstd(frameOf(encoder, c.first, true)), c.first);
    EXPECT_FALSE(encoder.lastReused());
    const std::string frame = frameOf(encoder, c.second, true);
    EXPECT_EQ(encoder.lastReused(), c.reused);
    EXPECT_EQ(testing::unzstd(frame), c.second);
  }
}

TEST(ColumnFrames, AFrameMadeAgainAlwaysDecodesToItsPiece) {
  // Pieces a few bytes away from the last one, at random places and of
  // random lengths (ending inside a line too): whether the last frame is
  // made again or not, each frame decodes to its own piece.
  std::mt19937 random(23);
  const std::string alphabet = "1X2AB01\n";
  int reused = 0;
  for (int trial = 0; trial < 300; ++trial) {
    SCOPED_TRACE(trial);
    const std::size_t lines = 2 + random() % 400;
    std::string base = cyclingLines('A', trial % 2 ? "1X2" : "12", lines);
    base.resize(base.size() - random() % 17);
    std::string next = base;
    const int changes = static_cast<int>(random() % 4);
    for (int c = 0; c < changes; ++c) next[random() % next.size()] = alphabet[random() % alphabet.size()];
    ColumnFrameEncoder encoder;
    ASSERT_TRUE(encoder.ready());
    EXPECT_EQ(testing::unzstd(frameOf(encoder, base, true)), base);
    EXPECT_EQ(testing::unzstd(frameOf(encoder, next, true)), next);
    reused += encoder.lastReused();
  }
  // Both ways are taken many times.
  EXPECT_GT(reused, 50);
  EXPECT_LT(reused, 250);
}

}  // namespace
}  // namespace mg::server
