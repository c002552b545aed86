#pragma once
// Predictions and app states written the way the coupon reads them.
#include <initializer_list>
#include <string>
#include <utility>

#include "app/core/AppState.h"

namespace mg::app::testing {

// rows 1 to 14 all "single", row 15 and 16 one goal value each: a valid coupon.
inline Prediction singles() {
  Prediction p = Prediction::cleared();
  for (int row = 1; row <= kMatchRows; ++row) p.row(row) = "1**";
  p.row(15) = "0***";
  p.row(16) = "*1**";
  return p;
}

inline Prediction with(Prediction p, std::initializer_list<std::pair<int, const char*>> rows) {
  for (const auto& [row, text] : rows) p.row(row) = text;
  return p;
}

inline JornadaDocument jornadaDoc(const std::string& number, const std::string& status = "") {
  nlohmann::json q = {{"jornada", number}};
  if (!status.empty()) q["status"] = status;
  return *JornadaDocument::fromJson(nlohmann::json{{"quiniela", q}}).value;
}

// Selected jornada 8, current jornada 8 open, AddJorEdit "no".
inline AppState openCoupon(const std::string& code, const Prediction& prediction) {
  AppState app;
  app.jornada = jornadaDoc("8");
  app.current = jornadaDoc("8");
  app.AddJorEdit = "no";
  app.choosen = code;
  app.winner = std::make_shared<Prediction>(prediction);
  return app;
}

}  // namespace mg::app::testing
