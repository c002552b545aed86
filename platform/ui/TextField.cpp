#include "platform/ui/TextField.h"

#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"

namespace mg::ui {

TextField::TextField(Ui& ui, TextFieldOptions options)
    : ui_(ui), options_(std::move(options)), text_(options_.text) {
  name = options_.name;
  box_ = &add<Rect>(options_.width, options_.height, options_.background);
  box_->strokeWidth = 1;
  box_->strokeColor = options_.border;
  box_->cornerRadius = 4;
  box_->setTouchHandler([this](const TouchEvent& e) {
    if (e.phase == TouchPhase::Began) takeFocus();
    return true;
  });
  label_ = &add<Text>(ui_.fonts, "", TextStyle{options_.font, options_.textColor, TextAlign::Left});
  label_->anchorX = 0;
  label_->x = -options_.width / 2 + 6;
  label_->touchEnabled = false;
  caret_ = &add<Rect>(1.5f, ui_.fonts.lineHeight(options_.font) * 0.9f, options_.textColor);
  caret_->anchorX = 0;
  caret_->visible = false;
  caret_->touchEnabled = false;
  refresh();
}

TextField::~TextField() = default;

void TextField::setText(std::string text) {
  text_ = std::move(text);
  refresh();
}

bool TextField::focused() const { return ui_.stage.keyboardFocus() == this; }

void TextField::takeFocus() { ui_.stage.setKeyboardFocus(this); }

void TextField::releaseFocus() {
  if (ui_.stage.keyboardFocus() == this) ui_.stage.setKeyboardFocus(nullptr);
}

void TextField::focusChanged(bool nowFocused) {
  refresh();
  emit(nowFocused ? TextFieldPhase::Began : TextFieldPhase::Ended);
}

namespace {

// Cuts at a code point boundary so a field never holds half a letter.
std::string clipUtf8(std::string s, std::size_t maxBytes) {
  if (s.size() <= maxBytes) return s;
  std::size_t end = maxBytes;
  while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
  s.resize(end);
  return s;
}

}  // namespace

void TextField::typed(std::string_view utf8) {
  std::string piece;
  for (char c : utf8)
    if (c != '\n' && c != '\r') piece += c;  // one line only
  if (piece.empty()) return;
  std::string next = clipUtf8(text_ + piece, options_.maxBytes);
  if (next == text_) return;
  text_ = std::move(next);
  refresh();
  emit(TextFieldPhase::Editing);
}

void TextField::key(EditKey k) {
  if (k == EditKey::Enter) {
    emit(TextFieldPhase::Submitted);
    return;
  }
  if (text_.empty()) return;
  std::size_t end = text_.size() - 1;
  while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) --end;
  text_.resize(end);
  refresh();
  emit(TextFieldPhase::Editing);
}

void TextField::refresh() {
  bool showPlaceholder = text_.empty() && !focused();
  label_->setText(showPlaceholder ? options_.placeholder : text_);
  label_->setColor(showPlaceholder ? options_.placeholderColor : options_.textColor);
  caret_->visible = focused();
  caret_->x = label_->x + (showPlaceholder ? 0 : label_->width()) + 1;
}

void TextField::emit(TextFieldPhase phase) {
  if (!options_.onUserInput) return;
  auto handler = options_.onUserInput;  // the handler may remove the field
  std::shared_ptr<Node> keep = weak().lock();
  handler(TextFieldEvent{phase, text_});
}

}  // namespace mg::ui
