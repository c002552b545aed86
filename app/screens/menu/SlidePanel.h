#pragma once
// The small panel at the bottom edge whose title "Volver a Inicio" leads
// back. Hidden, only its top 20 units show above the bottom edge; a touch on
// it slides it up (250 ms, exponential ease in and out) until it is whole,
// and a touch on the shown panel slides it below the edge, after which it
// comes back up by 20 units, hidden again. The reaction changes only when a
// slide ends, so a touch during a slide repeats the reaction of the state
// before it. A touch that begins on the title runs the screen's leave action
// at once (unless titleEnabled says no) and the panel does not move.
//
// The screen places it last, above its content, and calls bringToFront()
// after redrawing its content.
#include <functional>
#include <memory>

#include "app/core/AppContext.h"

namespace mg::ui {
class ClipContainer;
class Group;
}  // namespace mg::ui

namespace mg::app {

inline constexpr float kSlidePanelWidth = 150;
inline constexpr float kSlidePanelHeight = 80;
inline constexpr float kSlidePanelStrip = 20;
inline constexpr platform::Millis kSlideMs = 250;
inline constexpr const char* kSlidePanelTitle = "Volver a Inicio";

class SlidePanel {
 public:
  SlidePanel(AppContext& context, ui::Group& parent, std::function<void()> onTitle,
             std::function<bool()> titleEnabled = {});
  ~SlidePanel();
  SlidePanel(const SlidePanel&) = delete;
  SlidePanel& operator=(const SlidePanel&) = delete;

  // The state the panel reacts from: true after a slide up has ended.
  bool shown() const;
  void bringToFront();
  // The panel's node (named "SlidePanel"); nullptr once its screen freed it.
  ui::ClipContainer* node() const;

  // Centre heights of the panel in its parent, for a content area of height h.
  static float hiddenY(float h) { return h + kSlidePanelHeight / 2 - kSlidePanelStrip; }
  static float shownY(float h) { return h - kSlidePanelHeight / 2; }
  static float belowY(float h) { return h + kSlidePanelHeight / 2; }

  // What the panel's touch handlers and slides share; they hold it weakly,
  // so nothing runs once the panel object is gone.
  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace mg::app
