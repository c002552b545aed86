#pragma once
// The content builders of the information tabs. Each reads its fields from
// the document and gives the one node that fills the content area: a table,
// or the empty-state text. None changes the document.
#include <functional>
#include <memory>

#include "app/info/InfoTable.h"
#include "documents/JornadaDocument.h"
#include "documents/tabs/StandingsTab.h"

namespace mg::ui {
struct Ui;
class Node;
}  // namespace mg::ui

namespace mg::app {

struct InfoContentEnv {
  ui::Ui& ui;
  const JornadaDocument& document;
  InfoFrame frame;
  // The device clock's year and month, for the history's season labels of
  // a jornada without a readable date.
  int clockYear = 2000;
  int clockMonth = 1;
  // Replaces the standings view on show (the header labels of that tab).
  std::function<void(StandingsView)> showStandings;
};

std::shared_ptr<ui::Node> drawComentarios(const InfoContentEnv& env);
std::shared_ptr<ui::Node> drawPronostico(const InfoContentEnv& env);
std::shared_ptr<ui::Node> drawHorarios(const InfoContentEnv& env);
std::shared_ptr<ui::Node> drawHistorico(const InfoContentEnv& env);
std::shared_ptr<ui::Node> drawAnalisis(const InfoContentEnv& env);
std::shared_ptr<ui::Node> drawClasificacion(const InfoContentEnv& env, StandingsView view);
std::shared_ptr<ui::Node> drawAnterior(const InfoContentEnv& env);

// The header title of the forecast, timetable and history tables.
std::string jornadaTitle(const JornadaDocument& document);

}  // namespace mg::app
