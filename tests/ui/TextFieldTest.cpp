#include <gtest/gtest.h>

#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "tests/ui/UiFixture.h"

namespace mg::ui::testing {
namespace {

class TextFieldTest : public UiTest {
 protected:
  TextField& field() {
    TextFieldOptions o;
    o.name = "nombre";
    o.width = 200;
    o.height = 30;
    o.placeholder = "Nombre";
    o.maxBytes = 20;
    o.onUserInput = [this](const TextFieldEvent& e) { events.push_back(e); };
    auto& f = screen().add<TextField>(ui(), o);
    f.x = 160;
    f.y = 200;
    return f;
  }
  std::vector<TextFieldPhase> phases() const {
    std::vector<TextFieldPhase> out;
    for (const auto& e : events) out.push_back(e.phase);
    return out;
  }
  std::vector<TextFieldEvent> events;
};

TEST_F(TextFieldTest, TapTypeSubmitAndReleaseReportTheirPhasesWithTheText) {
  auto& f = field();
  EXPECT_NE(f.findText("Nombre"), nullptr) << "placeholder while empty";
  tap(160, 200);
  EXPECT_TRUE(f.focused());
  EXPECT_EQ(stage().keyboardFocus(), &f);
  stage().textInput("Pe");
  stage().textInput("ña");
  stage().editKey(EditKey::Enter);
  f.releaseFocus();
  EXPECT_EQ(phases(), (std::vector<TextFieldPhase>{TextFieldPhase::Began, TextFieldPhase::Editing,
                                                   TextFieldPhase::Editing, TextFieldPhase::Submitted,
                                                   TextFieldPhase::Ended}));
  EXPECT_EQ(events[1].text, "Pe");
  EXPECT_EQ(events[2].text, "Peña");
  EXPECT_EQ(events[3].text, "Peña");
  EXPECT_EQ(stage().keyboardFocus(), nullptr);
  stage().textInput("x");
  EXPECT_EQ(f.text(), "Peña") << "no typing without the focus";
}

TEST_F(TextFieldTest, BackspaceRemovesAWholeLetter) {
  auto& f = field();
  f.takeFocus();
  stage().textInput("añ");
  stage().editKey(EditKey::Backspace);
  EXPECT_EQ(f.text(), "a");
  stage().editKey(EditKey::Backspace);
  stage().editKey(EditKey::Backspace);  // nothing left: no event
  EXPECT_EQ(f.text(), "");
  EXPECT_EQ(events.back().phase, TextFieldPhase::Editing);
  EXPECT_EQ(events.back().text, "");
  EXPECT_EQ(events.size(), 4u);  // began, typed, two removals
}

TEST_F(TextFieldTest, InputIsOneLineAndKeptWithinItsLimitOnLetterBoundaries) {
  auto& f = field();
  f.takeFocus();
  stage().textInput("abc\ndef");
  EXPECT_EQ(f.text(), "abcdef");
  stage().textInput("ñññññññññññññ");  // 26 bytes more, limit 20
  EXPECT_EQ(f.text().size(), 20u);
  EXPECT_EQ(f.text(), "abcdefñññññññ");
}

TEST_F(TextFieldTest, TapElsewhereEndsEditingAndRemovedFieldTakesNoText) {
  auto& f = field();
  tap(160, 200);
  tap(10, 400);
  EXPECT_FALSE(f.focused());
  EXPECT_EQ(events.back().phase, TextFieldPhase::Ended);
  f.takeFocus();
  f.removeSelf();
  stage().textInput("zzz");  // must not reach a freed field
  EXPECT_EQ(stage().keyboardFocus(), nullptr);
}

TEST_F(TextFieldTest, SetTextChangesTheTextWithoutAnEvent) {
  auto& f = field();
  f.setText("Jugada");
  EXPECT_TRUE(events.empty());
  EXPECT_NE(f.findText("Jugada"), nullptr);
}

}  // namespace
}  // namespace mg::ui::testing
