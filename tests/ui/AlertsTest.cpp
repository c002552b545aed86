#include <gtest/gtest.h>

#include "platform/headless/driver/Driver.h"
#include "platform/ui/Rect.h"

namespace mg::test {
namespace {

TEST(Alerts, DefaultButtonIsOkAndItsIndexIsOne) {
  Driver d;
  std::vector<int> closed;
  d.ui().alerts.show("Error", "No se pudieron descargar datos de jornada\nVerifique su conexión de datos", {},
                     [&](int i) { closed.push_back(i); });
  ASSERT_TRUE(d.alertOpen());
  EXPECT_EQ(d.alertTitle(), "Error");
  EXPECT_EQ(d.alertButtons(), (std::vector<std::string>{"OK"}));
  EXPECT_NE(d.findText("Error"), nullptr);
  EXPECT_TRUE(d.pressAlertButton("OK"));
  EXPECT_EQ(closed, (std::vector<int>{1}));
  EXPECT_FALSE(d.alertOpen());
  EXPECT_EQ(d.findText("Error"), nullptr) << "the alert's nodes are gone";
}

TEST(Alerts, CallbackGetsTheOneBasedIndexOfThePressedButton) {
  const std::vector<std::string> buttons{"Si", "No"};
  for (int pressed = 1; pressed <= 2; ++pressed) {
    Driver d;
    int got = -1;
    d.ui().alerts.show("Confirmar", "¿Salir de la aplicación?", buttons, [&](int i) { got = i; });
    EXPECT_FALSE(d.pressAlertButton("Quizá"));
    EXPECT_TRUE(d.pressAlertButton(buttons[static_cast<std::size_t>(pressed - 1)]));
    EXPECT_EQ(got, pressed);
  }
}

TEST(Alerts, AlertsQueueAndOneShownFromACallbackWaitsItsTurn) {
  Driver d;
  std::vector<std::string> order;
  auto& alerts = d.ui().alerts;
  alerts.show("A", "", {"Ok"}, [&](int) {
    order.push_back("A");
    alerts.show("C", "", {"Ok"}, [&](int) { order.push_back("C"); });
  });
  alerts.show("B", "", {"Ok"}, [&](int) { order.push_back("B"); });
  EXPECT_EQ(alerts.waiting(), 1u);
  for (const char* title : {"A", "B", "C"}) {
    ASSERT_EQ(d.alertTitle(), title);
    ASSERT_TRUE(d.pressAlertButton("Ok"));
  }
  EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_FALSE(d.alertOpen());
}

TEST(Alerts, OpenAlertBlocksEveryTouchBeneath) {
  Driver d;
  int touches = 0;
  auto& under = d.stage().sceneLayer().add<mg::ui::Rect>(320, 480);
  under.anchorX = under.anchorY = 0;
  under.name = "under";
  under.setTouchHandler([&](const mg::ui::TouchEvent&) {
    ++touches;
    return true;
  });
  d.ui().alerts.show("Info", "Texto", {"Ok"});
  d.touchAt(5, 5, mg::ui::TouchPhase::Began);
  d.touchAt(5, 5, mg::ui::TouchPhase::Ended);
  EXPECT_EQ(touches, 0);
  d.pressAlertButton("Ok");
  ASSERT_TRUE(d.tap("under"));
  EXPECT_EQ(touches, 2);
}

TEST(Alerts, CancelClosesWithIndexZeroAndLongTextWraps) {
  Driver d;
  int got = -1;
  auto id = d.ui().alerts.show("Marcagoles", std::string(300, 'a') + " fin", {"Ok"}, [&](int i) { got = i; });
  auto* text = d.find("alertText");
  ASSERT_NE(text, nullptr);
  EXPECT_LE(text->worldBounds().width(), 320.0f) << "wrapped inside the screen";
  d.ui().alerts.cancel(id);
  EXPECT_EQ(got, 0);
  EXPECT_FALSE(d.alertOpen());
}

}  // namespace
}  // namespace mg::test
