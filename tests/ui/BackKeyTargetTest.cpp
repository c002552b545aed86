// The back key over pieces that close like an alert: the top-most one on show
// in the scene layer closes, one press each; hidden pieces and pieces outside
// the scenes are passed over, and with none the key goes on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/driver/Driver.h"
#include "platform/ui/BackKeyTarget.h"
#include "platform/ui/Rect.h"

namespace mg::ui {
namespace {

class BackKeyTargetTest : public ::testing::Test {
 protected:
  // A full-screen piece that, closed, removes itself and says so.
  Group& piece(Group& parent, const std::string& name) {
    auto& group = parent.add<Group>(name);
    auto& card = group.add<Rect>(200, 200, Color::white());
    card.anchorX = card.anchorY = 0;
    std::weak_ptr<Node> self = group.weak();
    group.onBackKey = [this, self, name] {
      closed.push_back(name);
      if (auto node = self.lock()) node->removeSelf();
    };
    return group;
  }

  test::Driver driver;
  std::vector<std::string> closed;
};

TEST_F(BackKeyTargetTest, ClosesTheTopMostPieceOnShowOnePressAtATime) {
  Group& screen = driver.stage().sceneLayer().add<Group>("screen");
  piece(screen, "lower");
  piece(screen, "upper");
  Group& hidden = piece(screen, "hidden");
  hidden.visible = false;
  piece(driver.stage().topLayer(), "outside the scenes");

  EXPECT_TRUE(pressBackOnPiece(driver.stage()));
  EXPECT_TRUE(pressBackOnPiece(driver.stage()));
  EXPECT_FALSE(pressBackOnPiece(driver.stage()));
  EXPECT_EQ(closed, (std::vector<std::string>{"upper", "lower"}));
  EXPECT_NE(screen.findByName("hidden"), nullptr);
}

TEST_F(BackKeyTargetTest, WithoutPiecesTheKeyGoesOn) {
  driver.stage().sceneLayer().add<Group>("screen").add<Rect>(100, 100, Color::white());
  EXPECT_FALSE(pressBackOnPiece(driver.stage()));
  EXPECT_TRUE(closed.empty());
}

}  // namespace
}  // namespace mg::ui
