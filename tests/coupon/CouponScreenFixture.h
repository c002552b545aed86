#pragma once
// A headless app with the two coupon screens registered, stand-ins for the
// screens they lead to, and small builders of the documents they read.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/coupon/CouponEditor.h"
#include "app/coupon/CouponScreens.h"
#include "documents/JornadaDocument.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/support/ScreenFixture.h"

namespace mg::app::testing {

// One forecast record per row: "k;Local k;Visitante k;x;45;30;25;1;B;L;S;BM".
inline std::string forecastList(int records = 15, bool finalBar = true) {
  std::string list;
  for (int k = 1; k <= records; ++k) {
    if (k > 1) list += "|";
    list += std::to_string(k) + ";Local " + std::to_string(k) + ";Visitante " + std::to_string(k) +
            ";x;45;30;25;1;B;L;S;BM";
  }
  if (finalBar) list += "|";
  return list;
}

inline std::string numjorList() {
  std::string list;
  for (int k = 1; k <= 15; ++k) list += "L" + std::to_string(k) + "|";
  return list;
}

// A complete coupon: a 1 on every match row, one goal value on each of rows 15 and 16.
inline void fillSingles(Prediction& p) {
  for (int r = 1; r <= 14; ++r) p.row(r) = "1**";
  p.row(15) = "0***";
  p.row(16) = "*1**";
}

struct JornadaFields {
  std::string number = "23";
  std::string status = "open";
  std::string analisis = forecastList();
  bool withNumjor = true;
};

inline std::string jornadaJson(const JornadaFields& spec) {
  nlohmann::json q = {{"jornada", spec.number}, {"fecha", "21/12/2026"}, {"status", spec.status},
                      {"analisis", spec.analisis}};
  if (spec.withNumjor) q["numjor"] = numjorList();
  return nlohmann::json{{"quiniela", q}}.dump();
}

inline JornadaDocument jornadaDocument(const JornadaFields& spec) {
  return std::move(*JornadaDocument::parse(jornadaJson(spec)).value);
}

// A live record of row k: state fields 5 and 6, score (field 7), sign (field 8).
inline std::string liveRecord(int k, const std::string& state5, const std::string& state6,
                              const std::string& score, const std::string& sign) {
  return std::to_string(k) + ";Casa " + std::to_string(k) + ";Fuera " + std::to_string(k) + ";;" + state5 +
         ";" + state6 + ";" + score + ";" + sign;
}

// Fifteen records, each followed by "|"; rows not given are in play, 0-0, "X".
inline std::vector<std::string> defaultLiveRecords() {
  std::vector<std::string> records;
  for (int k = 1; k <= 15; ++k) records.push_back(liveRecord(k, "45'", "", "0-0", "X"));
  return records;
}

inline std::string liveJson(const std::vector<std::string>& records, const std::string& fecha = "18:45",
                            bool finalBar = true) {
  std::string partidos;
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (i > 0) partidos += "|";
    partidos += records[i];
  }
  if (finalBar) partidos += "|";
  nlohmann::json update = {{"partidos", partidos}};
  if (!fecha.empty()) update["fecha"] = fecha;
  return nlohmann::json{{"update", update}}.dump();
}

class CouponScreenTest : public ScreenTest {
 protected:
  explicit CouponScreenTest(float contentHeight = 900) : ScreenTest(Options{.contentHeight = contentHeight}) {
    state.AddJorEdit = "no";
    driver.scenes().registerScene("quini", [this] {
      return makeQuiniScene(context, [this](ExportServices) { return exportSpy; });
    });
    driver.scenes().registerScene("selquin", [this] { return makeSelquinScene(context); });
    for (const char* name : {"menu", "tusquin", "getfile"}) registerStandIn(name);
  }

  void writeDocument(const std::string& name, const std::string& body) {
    ASSERT_TRUE(driver.files().write(platform::Folder::Documents, name, body));
  }
  void writeResource(const std::string& name, const std::string& body) {
    std::ofstream(driver.folders().resources / name) << body;
  }

  // The selected jornada 23 is the open current one.
  void openJornada(const std::string& code) {
    state.current = jornadaDocument({});
    state.jornada = jornadaDocument({});
    state.choosen = code;
    state.nombre = "Jugada";
  }
  // The selected jornada 22 is past; the current one is 23.
  void pastJornada(const std::string& code, const std::string& addJorEdit = "no") {
    state.current = jornadaDocument({});
    state.jornada = jornadaDocument({.number = "22", .status = "closed"});
    state.choosen = code;
    state.nombre = "Mi quiniela";
    state.AddJorEdit = addJorEdit;
  }

  void goToEditor() { ASSERT_TRUE(driver.goTo("quini")); }
  CouponEditor* editor() { return dynamic_cast<CouponEditor*>(driver.scenes().scene("quini")); }

  // What a cell or box on screen shows; "" when it is not on screen.
  std::string imageOf(std::string_view name) {
    auto* node = driver.find(name);
    if (!node || node->kind() != ui::NodeKind::Image) return "";
    return static_cast<ui::Image*>(node)->resource();
  }
  std::string textOf(std::string_view name) {
    auto* node = driver.find(name);
    if (!node || node->kind() != ui::NodeKind::Text) return "";
    return static_cast<ui::Text*>(node)->text();
  }
  // The result images drawn over the grid, as "image@x,y" of their centres.
  std::vector<std::string> overlayImages() {
    std::vector<std::string> out;
    auto* layer = driver.find("overlay");
    if (!layer) return out;
    for (const auto& child : layer->children())
      if (child->kind() == ui::NodeKind::Image) out.push_back(static_cast<ui::Image*>(child.get())->resource());
    return out;
  }
  // The result image drawn over the cell with this identifier, if any.
  std::string resultOver(std::string_view cellName) {
    auto* cell = driver.stage().root().findByName(cellName);
    auto* layer = driver.stage().root().findByName("overlay");
    if (!cell || !layer) return "";
    const ui::Point c = cell->worldBounds().center();
    for (const auto& child : layer->children()) {
      if (child->kind() != ui::NodeKind::Image) continue;
      const ui::Point r = child->worldBounds().center();
      if (std::abs(r.x - c.x) < 0.5f && std::abs(r.y - c.y) < 0.5f)
        return static_cast<ui::Image*>(child.get())->resource();
    }
    return "";
  }
  std::vector<platform::ScriptedHttp::Request> requestsFor(const std::string& file) {
    return driver.http().requestsForFile(file);
  }

  // Stands in for the column export: counts what the editor asks of it.
  struct ExportSpy : CouponExport {
    int presses = 0;
    int checks = 0;
    void pressed() override { ++presses; }
    void check() override { ++checks; }
  };
  std::shared_ptr<ExportSpy> exportSpy = std::make_shared<ExportSpy>();
};

}  // namespace mg::app::testing
