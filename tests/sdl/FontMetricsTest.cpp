#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/SdlFontMetrics.h"

namespace mg::platform::sdl {
namespace {

class SdlFontMetricsTest : public ::testing::Test {
 protected:
  FontLibrary fonts_{"/usr/share/fonts/truetype/dejavu"};
  SdlFontMetrics metrics_{fonts_};
};

TEST_F(SdlFontMetricsTest, WidthsScaleWithSizeAndGrowWithTextAndBoldness) {
  ASSERT_TRUE(fonts_.ok()) << fonts_.error();
  ui::Font regular{"default", 14, false}, big{"default", 28, false}, bold{"default", 14, true};
  float w = metrics_.textWidth("Jornada seleccionada", regular);
  EXPECT_GT(w, 100);
  EXPECT_LT(w, 200);
  EXPECT_FLOAT_EQ(metrics_.textWidth("Jornada seleccionada", big), 2 * w);
  EXPECT_GT(metrics_.textWidth("Jornada seleccionada", bold), w);
  EXPECT_LT(metrics_.textWidth("Jornada", regular), w);
  EXPECT_EQ(metrics_.textWidth("", regular), 0);
  // Accented letters are one glyph each, not two.
  EXPECT_NEAR(metrics_.textWidth("ñ", regular), metrics_.textWidth("n", regular), 0.5f);
}

TEST_F(SdlFontMetricsTest, LineHeightIsALittleMoreThanTheSize) {
  ASSERT_TRUE(fonts_.ok());
  float h = metrics_.lineHeight(ui::Font{"default", 20, false});
  EXPECT_GT(h, 20);
  EXPECT_LT(h, 28);
}

TEST(FontLibraryTest, MissingFolderIsReportedAndMeasuringFallsBack) {
  FontLibrary fonts("/nonexistent/fonts");
  EXPECT_FALSE(fonts.ok());
  EXPECT_NE(fonts.error().find("/nonexistent/fonts"), std::string::npos);
  SdlFontMetrics metrics(fonts);
  ui::FixedFontMetrics fixed;
  ui::Font f{"default", 10, false};
  EXPECT_FLOAT_EQ(metrics.textWidth("abc", f), fixed.textWidth("abc", f));
}

TEST(FontLibraryTest, NamesMapToDejaVuFaces) {
  FontLibrary fonts("/f");
  EXPECT_EQ(fonts.fileFor({"default", 10, false}), "/f/DejaVuSans.ttf");
  EXPECT_EQ(fonts.fileFor({"default", 10, true}), "/f/DejaVuSans-Bold.ttf");
  EXPECT_EQ(fonts.fileFor({"mono", 10, false}), "/f/DejaVuSansMono.ttf");
  EXPECT_EQ(fonts.fileFor({"anything", 10, true}), "/f/DejaVuSans-Bold.ttf");
}

}  // namespace
}  // namespace mg::platform::sdl

namespace mg::platform::sdl {
namespace {

TEST(FontLibraryTest, AVariantThatIsNotInstalledFallsBackOnThePlainFace) {
  // A folder holding only the plain faces, as on a machine without the
  // package of extra variants.
  const auto folder = std::filesystem::temp_directory_path() / "mg-fonts-plain-only";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  for (const char* file : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"})
    std::filesystem::copy_file(std::filesystem::path("/usr/share/fonts/truetype/dejavu") / file, folder / file);
  {
    FontLibrary fonts(folder);
    ASSERT_TRUE(fonts.ok()) << fonts.error();
    EXPECT_NE(fonts.face(ui::Font{"condensed", 12, false}, 24), nullptr);
    EXPECT_NE(fonts.face(ui::Font{"serif", 12, true}, 24), nullptr);
    EXPECT_EQ(fonts.face(ui::Font{"condensed", 12, false}, 24), fonts.face(ui::Font{"default", 12, false}, 24));
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace mg::platform::sdl
