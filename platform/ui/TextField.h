#pragma once
// A one-line text input field.
//
// A tap gives it the keyboard focus (phase Began); every change of its text
// by typing reports Editing with the current text; Enter reports Submitted
// (the focus stays); losing the focus (another field, a tap elsewhere or
// releaseFocus) reports Ended and closes the keyboard. setText changes the
// text without an event. Text arrives through Stage::textInput / editKey.
#include <functional>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/FontMetrics.h"
#include "platform/ui/Group.h"
#include "platform/ui/Touch.h"

namespace mg::ui {

struct Ui;
class Rect;
class Text;

enum class TextFieldPhase { Began, Editing, Submitted, Ended };

struct TextFieldEvent {
  TextFieldPhase phase;
  std::string text;  // the field's text at that moment
};

struct TextFieldOptions {
  std::string name;
  float width = 200, height = 30;
  std::string text;
  std::string placeholder;
  Font font{"default", 16, false};
  Color textColor = Color::black();
  Color placeholderColor = Color::rgb(0.6f, 0.6f, 0.6f);
  Color background = Color::white();
  Color border = Color::rgb(0.5f, 0.5f, 0.5f);
  std::size_t maxBytes = 256;  // typed input past this is dropped
  std::function<void(const TextFieldEvent&)> onUserInput;
};

// Anchored at its centre like an image.
class TextField : public Group {
 public:
  TextField(Ui& ui, TextFieldOptions options);
  ~TextField() override;

  const std::string& text() const { return text_; }
  void setText(std::string text);
  bool focused() const;
  void takeFocus();     // what a tap does
  void releaseFocus();  // closes the keyboard; reports Ended if it had the focus
  const std::string& placeholder() const { return options_.placeholder; }

  float width() const override { return options_.width; }
  float height() const override { return options_.height; }

  // Called by the stage.
  void typed(std::string_view utf8);
  void key(EditKey key);
  void focusChanged(bool focused);

 private:
  void refresh();
  void emit(TextFieldPhase phase);

  Ui& ui_;
  TextFieldOptions options_;
  std::string text_;
  Rect* box_ = nullptr;
  Text* label_ = nullptr;
  Rect* caret_ = nullptr;
};

}  // namespace mg::ui
