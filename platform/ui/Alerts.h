#pragma once
// Modal alerts: a title, a text and buttons over a dimmed screen.
//
// One alert shows at a time; alerts shown meanwhile wait in a queue. An
// alert without buttons gets the platform default "OK". The callback gets
// the 1-based index of the pressed button, or 0 when the alert was cancelled
// without a button. The alert's nodes live in the stage's alert layer: the
// buttons are Buttons named after their labels.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mg::ui {

struct Ui;
class Group;
class Node;

using AlertId = std::uint64_t;  // 0 is never a valid alert

struct AlertContent {
  std::string title;
  std::string text;
  std::vector<std::string> buttons;  // empty: one "OK"
  std::function<void(int index)> onClose;
};

class Alerts {
 public:
  explicit Alerts(Ui& ui);
  ~Alerts();
  Alerts(const Alerts&) = delete;
  Alerts& operator=(const Alerts&) = delete;

  AlertId show(std::string title, std::string text, std::vector<std::string> buttons = {},
               std::function<void(int index)> onClose = {});
  // Closes an open or waiting alert with index 0 (its callback runs).
  void cancel(AlertId id);

  bool isOpen() const { return static_cast<bool>(current_); }
  // The alert on show, if any.
  const AlertContent* current() const;
  AlertId currentId() const { return currentId_; }
  std::size_t waiting() const { return queue_.size(); }
  // Presses a button of the alert on show by its label; false when there is
  // no such alert or button.
  bool press(const std::string& label);
  bool pressIndex(int index);  // 1-based
  // The phone's back key over an alert: it acts as the alert's cancel button
  // ("Cancelar", "No", "Cerrar") or its only button. An alert with several
  // buttons and none of them a cancel stays open. True when an alert was on
  // show, so the key goes no further.
  bool pressBack();
  // The alert's root node in the alert layer, for finding its texts.
  Node* view() const;

 private:
  struct Entry {
    AlertId id;
    AlertContent content;
  };
  void openNext();
  void close(int index);
  void build();

  Ui& ui_;
  AlertId nextId_ = 1;
  std::unique_ptr<Entry> current_;
  AlertId currentId_ = 0;
  std::deque<Entry> queue_;
  std::weak_ptr<Node> view_;
  bool closing_ = false;
};

}  // namespace mg::ui
