#include "platform/ui/TableView.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Rect.h"
#include "platform/ui/Ui.h"

namespace mg::ui {

TableView::TableView(Ui& ui, TableViewOptions options)
    : ui_(ui),
      options_(std::move(options)),
      scroller_(ui, ScrollerOptions{options_.bounce, options_.momentum, options_.handOverDistance},
                [this](float offset) { onScroll(offset); }) {
  x = options_.left;
  y = options_.top;
  const ScrollFrame frame =
      addScrollFrame(*this, options_.width, options_.height, options_.backgroundColor, "tableContent");
  clip_ = frame.clip;
  content_ = frame.content;
  tops_.push_back(0);
  clip_->setTouchHandler([this](const TouchEvent& e) { return onTouch(e); });
  clip_->setTouchInterceptor([this](const TouchEvent& e) { return scroller_.shouldIntercept(e); });
}

TableView::~TableView() = default;

void TableView::insertRow(TableRowSpec spec) {
  spec.height = std::max(0.0f, spec.height);
  float top = tops_.back();
  tops_.push_back(top + spec.height);
  specs_.push_back(std::move(spec));
  updateMaxOffset();
  // Rows appended far below the window cannot change what is rendered.
  if (top <= scroller_.offset() + options_.height + options_.overscan) refreshRows();
}

void TableView::deleteAllRows() {
  content_->removeAllChildren();
  rendered_.clear();
  specs_.clear();
  tops_.assign(1, 0);
  pressedRow_ = -1;
  scroller_.stop();
  updateMaxOffset();
  scroller_.scrollTo(0);
}

void TableView::reloadData() {
  content_->removeAllChildren();
  rendered_.clear();
  refreshRows();
}

float TableView::contentHeight() const { return tops_.back() + options_.emptySpaceAfterLastRow; }

void TableView::updateMaxOffset() {
  scroller_.setMaxOffset(std::max(0.0f, contentHeight() - options_.height));
}

void TableView::scrollToY(float yOffset, platform::Millis time) { scroller_.scrollTo(yOffset, time); }

void TableView::scrollToIndex(int index, platform::Millis time) {
  scroller_.scrollTo(rowTop(index), time);
}

float TableView::rowTop(int index) const {
  int i = std::clamp(index - 1, 0, rowCount());
  return tops_[static_cast<std::size_t>(i)];
}

std::vector<int> TableView::renderedRows() const {
  std::vector<int> out;
  for (const auto& [i, node] : rendered_)
    if (!node.expired()) out.push_back(i + 1);
  return out;
}

Group* TableView::rowView(int index) const {
  for (const auto& [i, node] : rendered_)
    if (i == index - 1) return static_cast<Group*>(node.lock().get());
  return nullptr;
}

int TableView::rowAt(float contentY) const {
  if (specs_.empty()) return 0;
  // tops_ is ascending: the row containing y is the last top <= y.
  auto it = std::upper_bound(tops_.begin(), tops_.end() - 1, contentY);
  int i = static_cast<int>(it - tops_.begin()) - 1;
  return std::clamp(i, 0, rowCount() - 1);
}

void TableView::onScroll(float offset) {
  content_->y = -offset;
  refreshRows();
}

void TableView::refreshRows() {
  if (specs_.empty()) return;
  float from = scroller_.offset() - options_.overscan;
  float to = scroller_.offset() + options_.height + options_.overscan;
  int first = rowAt(std::max(0.0f, from));
  int last = rowAt(std::max(0.0f, to));
  // Free rows that left the window, keep the ones still in it.
  std::vector<std::pair<int, std::weak_ptr<Node>>> kept;
  for (auto& [i, node] : rendered_) {
    auto n = node.lock();
    if (!n) continue;
    if (i < first || i > last) {
      n->removeSelf();
    } else {
      kept.emplace_back(i, node);
    }
  }
  rendered_ = std::move(kept);
  for (int i = first; i <= last; ++i) {
    bool have = std::any_of(rendered_.begin(), rendered_.end(),
                            [i](const auto& r) { return r.first == i; });
    if (!have) renderRow(i);
  }
  std::sort(rendered_.begin(), rendered_.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
}

void TableView::renderRow(int i) {
  const TableRowSpec& spec = specs_[static_cast<std::size_t>(i)];
  auto& row = content_->add<Group>("row" + std::to_string(i + 1));
  row.y = tops_[static_cast<std::size_t>(i)];
  Color bg = spec.isCategory ? spec.categoryColor.value_or(options_.categoryColor)
                             : spec.rowColor.value_or(options_.rowColor);
  auto& back = row.add<Rect>(options_.width, spec.height, bg);
  back.anchorX = back.anchorY = 0;
  back.hitTestable = true;
  rendered_.emplace_back(i, row.weak());
  if (options_.onRowRender) {
    TableRow r{i + 1, spec.isCategory, options_.width, spec.height, &row, &spec.params};
    auto render = options_.onRowRender;
    render(r);
  }
}

bool TableView::onTouch(const TouchEvent& e) {
  std::shared_ptr<Node> keep = shared();
  auto report = [this](TouchPhase phase, int i) {
    if (!options_.onRowTouch || i < 0 || i >= rowCount()) return;
    const TableRowSpec& spec = specs_[static_cast<std::size_t>(i)];
    TableRowTouch t{phase, TableRow{i + 1, spec.isCategory, options_.width, spec.height,
                                    rowView(i + 1), &spec.params}};
    auto cb = options_.onRowTouch;
    cb(t);
  };
  switch (e.phase) {
    case TouchPhase::Began: {
      moved_ = false;
      pressedRow_ = -1;
      Point local = clip_->worldTransform().inverse().apply(Point{e.x, e.y});
      float contentY = local.y + scroller_.offset();
      if (contentY >= 0 && contentY < tops_.back()) pressedRow_ = rowAt(contentY);
      scroller_.handleTouch(*clip_, e);
      report(TouchPhase::Began, pressedRow_);
      return true;
    }
    case TouchPhase::Moved:
      if (!moved_ && std::fabs(e.y - e.yStart) > options_.handOverDistance) {
        moved_ = true;
        report(TouchPhase::Cancelled, pressedRow_);
      }
      scroller_.handleTouch(*clip_, e);
      return true;
    case TouchPhase::Ended:
      scroller_.handleTouch(*clip_, e);
      if (!moved_) report(TouchPhase::Ended, pressedRow_);
      pressedRow_ = -1;
      return true;
    case TouchPhase::Cancelled:
      scroller_.handleTouch(*clip_, e);
      if (!moved_) report(TouchPhase::Cancelled, pressedRow_);
      pressedRow_ = -1;
      return true;
  }
  return false;
}

}  // namespace mg::ui
