#include "app/core/SettingsRecord.h"

#include "app/core/Storage.h"
#include "app/data/CacheFiles.h"

namespace mg::app {

namespace {

void tellFailure(const AppState& app, bool written) {
  if (!written && app.recordWriteFailed) app.recordWriteFailed();
}

}  // namespace

SettingsLoad loadSettingsRecord(AppState& app, const platform::Files& files,
                                std::int64_t nowSeconds) {
  SettingsLoad load;
  auto json = loadTable(files, kSettingsFile);
  std::optional<GameSettings> stored;
  if (json) stored = gameSettingsFromJson(*json);
  if (!stored) {
    load.firstRun = true;
    load.record = std::make_shared<GameSettings>();
    if (files.exists(platform::Folder::Documents, kSettingsFile)) {
      auto aside = moveAsideUnreadable(files, kSettingsFile, nowSeconds);
      if (aside)
        load.movedAside = std::move(*aside);
      else
        load.record->fileMustStay = true;
    }
    load.record->saves = std::make_shared<SavedList>();
    app.saves = load.record->saves;
    load.record->winner = app.winner;
    app.SelectedFile = "";
    load.written = writeSettingsRecord(files, *load.record);
    return load;
  }
  load.record = std::make_shared<GameSettings>(std::move(*stored));
  app.gameSettings = load.record;
  if (load.record->winner) app.winner = load.record->winner;
  if (!load.record->saves) load.record->saves = std::make_shared<SavedList>();
  app.saves = load.record->saves;
  return load;
}

bool writeSettingsRecord(const platform::Files& files, const GameSettings& record) {
  if (record.fileMustStay) return false;
  return saveTable(files, kSettingsFile, toJson(record));
}

bool writeGameSettings(const AppState& app, const platform::Files& files) {
  if (!app.gameSettings) return false;
  const bool written = writeSettingsRecord(files, *app.gameSettings);
  tellFailure(app, written);
  return written;
}

bool acceptConsent(AppState& app, const platform::Files& files,
                   const std::shared_ptr<GameSettings>& record) {
  if (!record) return false;
  record->cookies = true;
  const bool written = writeSettingsRecord(files, *record);
  app.gameSettings = record;
  tellFailure(app, written);
  return written;
}

bool selectJornada(AppState& app, const platform::Files& files, JornadaDocument document) {
  if (app.gameSettings) app.gameSettings->jornada = document;
  app.jornada = std::move(document);
  return writeGameSettings(app, files);
}

SavedQuiniela makeSavedQuiniela(const AppState& app, std::string nombre) {
  SavedQuiniela entry;
  entry.nombre = std::move(nombre);
  if (app.jornada) {
    entry.jornada = app.jornada->jornada().value_or("");
    entry.fecha = app.jornada->fecha();
  }
  entry.pronostico = app.winner ? *app.winner : Prediction::cleared();
  entry.choosen = app.choosen.value_or("");
  keepFilters(entry, app.filtros);
  return entry;
}

namespace {

// The shared list; made on first use so that no caller meets a null list.
SavedList& savedList(AppState& app) {
  if (!app.saves) {
    if (app.gameSettings && app.gameSettings->saves)
      app.saves = app.gameSettings->saves;
    else
      app.saves = std::make_shared<SavedList>();
    if (app.gameSettings) app.gameSettings->saves = app.saves;
  }
  return *app.saves;
}

}  // namespace

bool insertSavedQuiniela(AppState& app, const platform::Files& files, SavedQuiniela entry) {
  auto& list = savedList(app);
  list.insert(list.begin(), std::move(entry));
  return writeGameSettings(app, files);
}

bool deleteSavedQuiniela(AppState& app, const platform::Files& files, std::size_t index) {
  auto& list = savedList(app);
  if (index >= list.size()) return false;
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
  return writeGameSettings(app, files);
}

void loadSavedEntry(AppState& app, const SavedQuiniela& entry) {
  app.winner = std::make_shared<Prediction>(entry.pronostico);
  app.choosen = entry.choosen;
  app.nombre = entry.nombre;
  app.filtros = savedFilters(entry);
}

}  // namespace mg::app
