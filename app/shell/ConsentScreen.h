#pragma once
// The consent screen of a first run: drawn on the stage's top layer, above
// every screen and outside the screen switching, so it stays whatever screen
// comes up beneath it until it is accepted. Its panel is modal: nothing
// beneath it can be touched (alerts, on their own layer, still can).
#include <functional>
#include <memory>

namespace mg::ui {
struct Ui;
class Group;
}  // namespace mg::ui

namespace mg::app {

inline constexpr const char* kConsentCaptions[] = {
    "Política de Privacidad de Google",
    "Política del Programa Adsense",
    "Consentimiento UE",
};

class ConsentScreen {
 public:
  // Builds the screen over a content area of width x height; onAccept runs at
  // the end of a touch on "accept.png", after the screen has been removed.
  ConsentScreen(ui::Ui& ui, float width, float height, std::function<void()> onAccept);
  ~ConsentScreen();
  ConsentScreen(const ConsentScreen&) = delete;
  ConsentScreen& operator=(const ConsentScreen&) = delete;

  void remove();
  // Back on top of whatever the screen beneath put on the top layer since
  // (the banner of the menu).
  void raise();

 private:
  std::weak_ptr<ui::Group> root_;
};

}  // namespace mg::app
