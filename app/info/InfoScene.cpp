#include "app/info/InfoScene.h"

#include <chrono>
#include <cstdint>
#include <utility>
#include <vector>

#include "app/info/InfoLayout.h"
#include "app/info/InfoTabs.h"
#include "app/screens/menu/SlidePanel.h"
#include "app/screens/menu/SwitchScreen.h"
#include "platform/ui/Group.h"
#include "platform/ui/Image.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/Ui.h"

namespace mg::app {

namespace {

// Stands in for a selected jornada that is missing: every tab then shows
// what it shows for a document without its fields.
const JornadaDocument& emptyDocument() {
  static const JornadaDocument empty = *JornadaDocument::fromJson(nlohmann::json{{"quiniela", nlohmann::json::object()}});
  return empty;
}

// The day of a time in seconds since 1970 (UTC), by the civil calendar.
std::chrono::year_month_day dayOf(std::int64_t secondsSince1970) {
  const std::chrono::sys_seconds moment{std::chrono::seconds{secondsSince1970}};
  return std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(moment)};
}

// Scrolled to its end, a table's last row must come clear of the panel's
// strip, which stays at the bottom of the screen over the content.
static_assert(kInfoSpaceAfterLastRow >= kSlidePanelStrip);

// Tab labels keep this much room on either side inside their tab, so that
// the frame of the selected tab never cuts a letter.
constexpr float kTabSidePadding = 4;
constexpr float kTabLabelSize = 16;
constexpr float kTabLabelFloor = 10;

// One face and size for every label of both bars: the condensed face at the
// largest size, up to 16, at which every label fits inside its tab.
ui::Font tabLabelFont(const ui::FontMetrics& metrics, float width) {
  ui::Font font{kInfoNarrowFace, kTabLabelSize, false};
  for (const bool upper : {true, false}) {
    std::vector<std::string> labels;
    for (const InfoTab& tab : kInfoTabs)
      if (tab.upperBar == upper) labels.emplace_back(tab.label);
    const float tabWidth = width / static_cast<float>(labels.size());
    font.size = commonSize(metrics, labels, font, tabWidth - 2 * kTabSidePadding, kTabLabelFloor);
  }
  return font;
}

const InfoTab* infoTab(const std::string& id) {
  for (const InfoTab& tab : kInfoTabs)
    if (tab.id == id) return &tab;
  return nullptr;
}

}  // namespace

InfoScene::InfoScene(AppContext& context) : context_(context) {}

InfoScene::~InfoScene() = default;

float InfoScene::width() const {
  return context_.state.W > 0 ? static_cast<float>(context_.state.W) : context_.ui.stage.contentWidth();
}

float InfoScene::height() const {
  return context_.state.H > 0 ? static_cast<float>(context_.state.H) : context_.ui.stage.contentHeight();
}

void InfoScene::create(ui::Group& view, const ui::SceneParams&) {
  view_ = &view;
  build();
}

void InfoScene::show(ui::ScenePhase phase, const ui::SceneParams&) {
  if (phase == ui::ScenePhase::Did) {
    shownOnce_ = true;
    return;
  }
  // Shown again without being built anew: start over as a fresh screen,
  // nothing of the earlier visit kept.
  if (shownOnce_) build();
}

void InfoScene::build() {
  context_.state.escena = kInfoScene;
  panel_.reset();
  view_->removeAllChildren();
  selected_.clear();
  bars_.reset();
  content_.reset();
  drawMenu();
  ui::Ui& ui = context_.ui;
  panel_ = std::make_unique<SlidePanel>(context_, *view_, [&ui] { switchScreen(ui, "menu"); });
}

void InfoScene::destroy() {
  panel_.reset();
  view_ = nullptr;
}

void InfoScene::drawMenu() {
  if (!view_) return;
  if (auto old = bars_.lock()) old->removeSelf();
  ui::Ui& ui = context_.ui;
  const float w = width(), h = height();
  auto& group = view_->add<ui::Group>("infoBars");
  bars_ = group.weak();

  auto& background = group.add<ui::Image>("menu.png", w, h);
  background.name = "background";
  background.x = w / 2;
  background.y = h / 2;
  background.touchEnabled = false;

  const InfoTab* marked = infoTab(selected_);
  const ui::Font labelFont = tabLabelFont(ui.fonts, w);
  for (const bool upper : {true, false}) {
    ui::TabBarOptions bar;
    bar.left = 0;
    bar.top = upper ? 0 : kInfoBarHeight;
    bar.width = w;
    bar.height = kInfoBarHeight;
    bar.backgroundImage = "tabbarback.png";
    bar.selectedLeftImage = "tabbarsell.png";
    bar.selectedMiddleImage = "tabbarselm.png";
    bar.selectedRightImage = "tabbarselr.png";
    bar.font = labelFont;
    bar.labelColor = ui::Color::white();
    bar.selectedLabelColor = kInfoRed;
    for (const InfoTab& tab : kInfoTabs) {
      if (tab.upperBar != upper) continue;
      bar.tabs.push_back(ui::TabItem{std::string(tab.id), std::string(tab.label), kInfoTabIcon,
                                     kInfoTabIconSelected, marked == &tab});
    }
    bar.onPress = [this](const std::string& id) { pressTab(id); };
    auto& tabBar = group.add<ui::TabBar>(ui, std::move(bar));
    tabBar.name = upper ? "upperBar" : "lowerBar";
    // The two bars act as one row of seven tabs: at most one is marked.
    if (!marked || marked->upperBar != upper) tabBar.selectNone();
  }
}

void InfoScene::removeContent() {
  if (auto old = content_.lock()) old->removeSelf();
  content_.reset();
}

void InfoScene::putContent(std::shared_ptr<ui::Node> content) {
  if (!view_ || !content) return;
  content_ = content;
  view_->insert(std::move(content));
  // The panel stays above every content, so that the way back is never covered.
  if (panel_) panel_->bringToFront();
}

void InfoScene::pressTab(const std::string& id) {
  if (!view_ || !infoTab(id)) return;
  removeContent();
  selected_ = id;
  drawMenu();
  putContent(buildTab(id));
}

void InfoScene::loadInfo(StandingsView view) {
  removeContent();
  putContent(drawClasificacion(env(), view));
}

InfoContentEnv InfoScene::env() {
  const JornadaDocument& document = context_.state.jornada ? *context_.state.jornada : emptyDocument();
  const auto today = dayOf(context_.services.device.nowSeconds());
  InfoContentEnv e{context_.ui,
                   document,
                   InfoFrame{0, kInfoContentTop, width(), height() - kInfoContentTop},
                   static_cast<int>(today.year()),
                   static_cast<int>(static_cast<unsigned>(today.month())),
                   {}};
  // Guarded: a label's touch may end after the screen has been discarded.
  e.showStandings = guard([this](StandingsView v) { loadInfo(v); });
  return e;
}

std::shared_ptr<ui::Node> InfoScene::buildTab(const std::string& id) {
  const InfoContentEnv e = env();
  if (id == "Comentarios") return drawComentarios(e);
  if (id == "Pronóstico") return drawPronostico(e);
  if (id == "Horarios") return drawHorarios(e);
  if (id == "Clasificación") return drawClasificacion(e, StandingsView::Primera);
  if (id == "Análisis") return drawAnalisis(e);
  if (id == "Histórico") return drawHistorico(e);
  if (id == "J.Anterior") return drawAnterior(e);
  return nullptr;
}

std::unique_ptr<ui::Scene> makeInfoScene(AppContext& context) { return std::make_unique<InfoScene>(context); }

ui::SceneFactory infoSceneFactory(AppContext& context) {
  return [&context] { return makeInfoScene(context); };
}

}  // namespace mg::app
