#include <gtest/gtest.h>

#include <fstream>

#include "platform/headless/TempFolders.h"
#include "platform/ui/ImageSizes.h"

namespace mg::ui {
namespace {

// The first 24 bytes of a PNG: signature, IHDR length and type, width, height.
std::string pngHead(std::uint32_t w, std::uint32_t h) {
  std::string s = "\x89PNG\r\n\x1a\n";
  s += std::string("\0\0\0\x0dIHDR", 8);
  for (std::uint32_t v : {w, h})
    for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xFF);
  return s;
}

TEST(PngImageSizes, ReadsTheHeaderAtTwoPixelsPerUnitAndRefusesTheRest) {
  platform::TempFolders folders;
  auto dir = folders.paths().resources;
  std::ofstream(dir / "logo.png", std::ios::binary) << pngHead(400, 120);
  std::ofstream(dir / "broken.png", std::ios::binary) << "not a png at all, really not";
  PngImageSizes sizes(dir, 2);
  EXPECT_EQ(sizes.sizeOf("logo.png"), (Size{200, 60}));
  EXPECT_EQ(sizes.sizeOf("broken.png"), std::nullopt);
  EXPECT_EQ(sizes.sizeOf("missing.png"), std::nullopt);
  EXPECT_EQ(sizes.sizeOf("../logo.png"), std::nullopt) << "plain names only";
  EXPECT_EQ(sizes.sizeOr("missing.png", Size{1, 2}), (Size{1, 2}));
}

TEST(FixedImageSizes, GivenSizesFirstThenTheDefault) {
  FixedImageSizes sizes(Size{40, 40});
  sizes.set("menu.png", Size{320, 480});
  EXPECT_EQ(sizes.sizeOf("menu.png"), (Size{320, 480}));
  EXPECT_EQ(sizes.sizeOf("other.png"), (Size{40, 40}));
  EXPECT_EQ(FixedImageSizes(std::nullopt).sizeOf("x.png"), std::nullopt);
}

}  // namespace
}  // namespace mg::ui
