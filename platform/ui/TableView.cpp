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
                [this](double offset) { onScroll(offset); }) {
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

void TableView::insertRow(TableRowLayout layout) {
  if (uniform_) return;
  layout.height = std::max(0.0f, layout.height);
  float top = tops_.back();
  tops_.push_back(top + layout.height);
  layouts_.push_back(std::move(layout));
  updateMaxOffset();
  // Rows appended far below the window cannot change what is rendered.
  if (top <= scroller_.offset() + options_.height + options_.overscan) refreshRows();
}

void TableView::setUniformRows(int count, float height, TableRowLayout layout) {
  deleteAllRows();
  layout.height = std::max(0.0f, height);
  uniform_ = Uniform{std::max(0, count), layout.height, std::move(layout)};
  updateMaxOffset();
  refreshRows();
}

void TableView::deleteAllRows() {
  uniform_.reset();
  content_->removeAllChildren();
  rendered_.clear();
  layouts_.clear();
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

double TableView::contentHeight() const {
  return top(rowCount()) + options_.emptySpaceAfterLastRow;
}

double TableView::top(int i) const {
  if (uniform_) return static_cast<double>(i) * uniform_->height;
  return tops_[static_cast<std::size_t>(i)];
}

const TableRowLayout& TableView::layoutOf(int i) const {
  return uniform_ ? uniform_->layout : layouts_[static_cast<std::size_t>(i)];
}

void TableView::updateMaxOffset() {
  scroller_.setMaxOffset(std::max(0.0, contentHeight() - options_.height));
}

void TableView::scrollToY(double yOffset, platform::Millis time) { scroller_.scrollTo(yOffset, time); }

void TableView::scrollToIndex(int index, platform::Millis time) {
  scroller_.scrollTo(rowTop(index), time);
}

double TableView::rowTop(int index) const {
  return top(std::clamp(index - 1, 0, rowCount()));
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

int TableView::rowAt(double contentY) const {
  if (rowCount() == 0) return 0;
  if (uniform_) {
    if (uniform_->height <= 0) return 0;
    return static_cast<int>(std::clamp(std::floor(contentY / uniform_->height), 0.0, rowCount() - 1.0));
  }
  // tops_ is ascending: the row containing y is the last top <= y.
  auto it = std::upper_bound(tops_.begin(), tops_.end() - 1, contentY);
  int i = static_cast<int>(it - tops_.begin()) - 1;
  return std::clamp(i, 0, rowCount() - 1);
}

void TableView::onScroll(double offset) {
  // Uniform rows are placed one by one relative to the offset: the tops of a
  // list of millions of rows are beyond what a float holds to the unit.
  content_->y = uniform_ ? 0 : static_cast<float>(-offset);
  refreshRows();
}

void TableView::placeRows() {
  if (!uniform_) return;
  const double offset = scroller_.offset();
  for (auto& [i, node] : rendered_)
    if (auto n = node.lock()) n->y = static_cast<float>(top(i) - offset);
}

void TableView::refreshRows() {
  if (rowCount() == 0) return;
  const double from = static_cast<double>(scroller_.offset()) - options_.overscan;
  const double to = static_cast<double>(scroller_.offset()) + options_.height + options_.overscan;
  int first = rowAt(std::max(0.0, from));
  int last = rowAt(std::max(0.0, to));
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
  placeRows();
}

void TableView::renderRow(int i) {
  const TableRowLayout& layout = layoutOf(i);
  auto& row = content_->add<Group>("row" + std::to_string(i + 1));
  row.y = static_cast<float>(top(i));
  Color bg = layout.isCategory ? layout.categoryColor.value_or(options_.categoryColor)
                             : layout.rowColor.value_or(options_.rowColor);
  auto& back = row.add<Rect>(options_.width, layout.height, bg);
  back.anchorX = back.anchorY = 0;
  back.hitTestable = true;
  rendered_.emplace_back(i, row.weak());
  if (options_.onRowRender) {
    TableRow r{i + 1, layout.isCategory, options_.width, layout.height, &row, &layout.params};
    auto render = options_.onRowRender;
    render(r);
  }
}

bool TableView::onTouch(const TouchEvent& e) {
  std::shared_ptr<Node> keep = shared();
  auto report = [this](TouchPhase phase, int i) {
    if (!options_.onRowTouch || i < 0 || i >= rowCount()) return;
    const TableRowLayout& layout = layoutOf(i);
    TableRowTouch t{phase, TableRow{i + 1, layout.isCategory, options_.width, layout.height,
                                    rowView(i + 1), &layout.params}};
    auto cb = options_.onRowTouch;
    cb(t);
  };
  switch (e.phase) {
    case TouchPhase::Began: {
      moved_ = false;
      pressedRow_ = -1;
      Point local = clip_->worldTransform().inverse().apply(Point{e.x, e.y});
      const double contentY = static_cast<double>(local.y) + scroller_.offset();
      if (contentY >= 0 && contentY < top(rowCount())) pressedRow_ = rowAt(contentY);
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
