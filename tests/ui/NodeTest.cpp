#include <gtest/gtest.h>

#include "platform/ui/ClipContainer.h"
#include "platform/ui/Group.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"

namespace mg::ui {
namespace {

std::shared_ptr<Group> makeRoot() { return std::make_shared<Group>("root"); }

std::vector<std::string> names(const Node& n) {
  std::vector<std::string> out;
  for (const auto& c : n.children()) out.push_back(c->name);
  return out;
}

TEST(Node, ZOrderToFrontToBackAndInsertAt) {
  auto root = makeRoot();
  for (const char* n : {"a", "b", "c"}) root->add<Group>(n);
  root->findByName("a")->toFront();
  EXPECT_EQ(names(*root), (std::vector<std::string>{"b", "c", "a"}));
  root->findByName("a")->toBack();
  EXPECT_EQ(names(*root), (std::vector<std::string>{"a", "b", "c"}));
  auto d = std::make_shared<Group>("d");
  root->insert(d, 1);
  EXPECT_EQ(names(*root), (std::vector<std::string>{"a", "d", "b", "c"}));
  root->insert(d);  // re-inserting moves it to the top
  EXPECT_EQ(names(*root), (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST(Node, InsertMovesFromTheOldParentAndRefusesCycles) {
  auto root = makeRoot();
  auto& a = root->add<Group>("a");
  auto& b = root->add<Group>("b");
  auto& child = a.add<Group>("child");
  b.insert(child.shared());
  EXPECT_EQ(a.childCount(), 0u);
  EXPECT_EQ(child.parent(), &b);
  b.insert(root);  // the root into its own descendant: refused
  EXPECT_EQ(root->parent(), nullptr);
  EXPECT_EQ(b.childCount(), 1u);
}

TEST(Node, RemoveSelfFreesANodeNobodyElseHolds) {
  auto root = makeRoot();
  std::weak_ptr<Node> weak = root->add<Rect>(10, 10).weak();
  weak.lock()->removeSelf();
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(root->childCount(), 0u);
}

TEST(Node, WorldTransformAndBoundsFollowAnchorsScalesAndParents) {
  auto root = makeRoot();
  auto& g = root->add<Group>();
  g.x = 10;
  g.y = 20;
  g.xScale = 2;
  g.yScale = 0.5f;
  auto& r = g.add<Rect>(40, 20);
  r.anchorX = 0;
  r.anchorY = 1;
  r.x = 5;
  r.y = 8;
  Box b = r.worldBounds();
  EXPECT_EQ(b, (Box{20, 14, 100, 24}));
  EXPECT_EQ(g.worldBounds(), b) << "a group's bounds are its contents'";
}

TEST(Node, GroupBoundsStopAtClipContainers) {
  auto root = makeRoot();
  auto& clip = root->add<ClipContainer>(100, 50);
  clip.anchorX = clip.anchorY = 0;
  auto& big = clip.add<Rect>(1000, 1000);
  big.anchorX = big.anchorY = 0;
  EXPECT_EQ(root->worldBounds(), (Box{0, 0, 100, 50}));
}

TEST(Node, WorldAlphaMultipliesAndVisibilityInherits) {
  auto root = makeRoot();
  auto& g = root->add<Group>();
  g.alpha = 0.5f;
  auto& r = g.add<Rect>(1, 1);
  r.alpha = 0.5f;
  EXPECT_FLOAT_EQ(r.worldAlpha(), 0.25f);
  EXPECT_TRUE(r.effectivelyVisible());
  g.visible = false;
  EXPECT_FALSE(r.effectivelyVisible());
}

TEST(Node, FindByNameTextAndImageTopMostFirst) {
  FixedFontMetrics fonts;
  auto root = makeRoot();
  auto& low = root->add<Group>("cell");
  low.add<Image>("1.png", 10, 10);
  auto& high = root->add<Group>("cell");
  auto& filled = high.add<Rect>(10, 10);
  filled.imageFill = "1.png";
  high.add<Text>(fonts, "Ok");
  EXPECT_EQ(root->findByName("cell"), &high);
  EXPECT_EQ(root->findAllByName("cell").size(), 2u);
  EXPECT_EQ(root->findImage("1.png"), &filled);
  EXPECT_EQ(root->findAllImages("1.png").size(), 2u);
  ASSERT_NE(root->findText("Ok"), nullptr);
  EXPECT_EQ(root->findText("ok"), nullptr) << "texts match exactly";
  EXPECT_EQ(root->findByName("none"), nullptr);
}

}  // namespace
}  // namespace mg::ui
