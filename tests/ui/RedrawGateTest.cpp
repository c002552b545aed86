// The redraw gate: every change a renderer would show asks for a frame, and
// nothing else does, so an idle front end draws nothing.
#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/ClipContainer.h"
#include "platform/ui/Group.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RedrawGate.h"
#include "platform/ui/Text.h"

namespace mg::ui {
namespace {

struct Scene {
  FixedFontMetrics fonts;
  std::shared_ptr<Group> root = std::make_shared<Group>("root");
  Rect* rect;
  Image* image;
  Text* text;
  Group* hidden;
  Text* hiddenText;
  Scene() {
    rect = &root->add<Rect>(40, 20, Color::rgb(1, 0, 0));
    image = &root->add<Image>("g1.png", 30, 30);
    auto& clip = root->add<ClipContainer>(100, 100);
    text = &clip.add<Text>(fonts, "Jornada 7");
    hidden = &root->add<Group>("hidden");
    hidden->visible = false;
    hiddenText = &hidden->add<Text>(fonts, "Oculto");
  }
};

TEST(RedrawGate, TheFirstFrameIsDrawnThenNothingUntilAChange) {
  Scene s;
  RedrawGate gate;
  EXPECT_TRUE(gate.needsFrame(*s.root));
  gate.drawn();
  EXPECT_FALSE(gate.needsFrame(*s.root));
  EXPECT_FALSE(gate.needsFrame(*s.root)) << "asking twice changes nothing";
  gate.invalidate();
  EXPECT_TRUE(gate.needsFrame(*s.root)) << "a window that lost its pixels is drawn again";
}

TEST(RedrawGate, WhatEachChangeDoes) {
  struct Case {
    const char* label;
    std::function<void(Scene&)> change;
    bool shows;
  };
  const Case cases[] = {
      {"moved", [](Scene& s) { s.rect->x += 1; }, true},
      {"scaled", [](Scene& s) { s.image->xScale = 0.5f; }, true},
      {"faded", [](Scene& s) { s.rect->alpha = 0.5f; }, true},
      {"resized", [](Scene& s) { s.rect->setSize(41, 20); }, true},
      {"re-anchored", [](Scene& s) { s.image->anchorY = 0; }, true},
      {"recoloured", [](Scene& s) { s.rect->fill = Color::rgb(0, 0, 1); }, true},
      {"outlined", [](Scene& s) { s.rect->strokeWidth = 1; }, true},
      {"gradient", [](Scene& s) { s.rect->gradient = Gradient{Color::white(), Color::black()}; }, true},
      {"image fill", [](Scene& s) { s.rect->imageFill = "w1.png"; }, true},
      {"rounded", [](Scene& s) { s.rect->cornerRadius = 4; }, true},
      {"other picture", [](Scene& s) { s.image->setResource("g2.png"); }, true},
      {"new text", [](Scene& s) { s.text->setText("Jornada 8"); }, true},
      {"text colour", [](Scene& s) { s.text->setColor(Color::rgb(0, 0.5f, 0)); }, true},
      {"text wraps", [](Scene& s) { s.text->setWrapWidth(30); }, true},
      {"text aligned", [](Scene& s) { s.text->setAlign(TextAlign::Right); }, true},
      {"hidden", [](Scene& s) { s.image->visible = false; }, true},
      {"shown", [](Scene& s) { s.hidden->visible = true; }, true},
      {"child added", [](Scene& s) { s.root->add<Group>("empty"); }, true},
      {"child removed", [](Scene& s) { s.image->removeSelf(); }, true},
      {"brought to front", [](Scene& s) { s.rect->toFront(); }, true},
      {"renamed", [](Scene& s) { s.rect->name = "other"; }, false},
      {"touch handler", [](Scene& s) { s.rect->setTouchHandler([](const TouchEvent&) { return true; }); }, false},
      {"same value again", [](Scene& s) { s.text->setText("Jornada 7"); }, false},
      {"inside a hidden group", [](Scene& s) { s.hiddenText->setText("Sigue oculto"); }, false},
      {"moved while transparent",
       [](Scene& s) {
         s.hidden->visible = true;
         s.hidden->alpha = 0;
       },
       false},
  };
  for (const Case& c : cases) {
    Scene s;
    RedrawGate gate;
    ASSERT_TRUE(gate.needsFrame(*s.root));
    gate.drawn();
    c.change(s);
    EXPECT_EQ(gate.needsFrame(*s.root), c.shows) << c.label;
  }
}

}  // namespace
}  // namespace mg::ui
