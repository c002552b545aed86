#include "app/core/SettingsRecord.h"

#include "app/core/Storage.h"
#include "app/core/RecordWrite.h"
#include "app/data/CacheFiles.h"

namespace mg::app {

namespace {

void tell(const AppState& app, RecordWrite write, bool written) {
  if (app.recordWritten) app.recordWritten(write, written);
}

}  // namespace

SettingsLoad loadSettingsRecord(AppState& app, const platform::Files& files,
                                std::int64_t nowSeconds) {
  SettingsLoad load;
  std::optional<RecordRead> read;
  if (auto text = files.read(platform::Folder::Documents, kSettingsFile)) read = readRecordText(*text);
  if (!read) {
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
    load.written = writeRecordTold(app, files, *load.record, RecordWrite::Settings);
    return load;
  }
  load.record = std::make_shared<GameSettings>(std::move(read->record));
  app.gameSettings = load.record;
  if (load.record->winner) app.winner = load.record->winner;
  if (!load.record->saves) load.record->saves = std::make_shared<SavedList>();
  app.saves = load.record->saves;
  if (read->damaged) {
    load.recovered = true;
    load.recoveredSaves = load.record->saves->size();
    load.setAsideSaves = load.record->keptSaves.size();
    // Written back at once in the form this release reads without damage, so
    // the next start finds nothing to recover and says nothing.
    load.written = writeGameSettings(app, files, RecordWrite::Settings);
  }
  return load;
}

bool writeSettingsRecord(const platform::Files& files, const GameSettings& record) {
  if (record.fileMustStay) return false;
  const auto text = recordText(record);
  if (!text) return false;
  return files.write(platform::Folder::Documents, kSettingsFile, *text, [&text](std::string_view written) {
    if (written != *text) return false;
    auto reread = readRecordText(written);
    return reread && !reread->damaged && recordText(reread->record) == text;
  });
}

bool writeRecordTold(const AppState& app, const platform::Files& files, const GameSettings& record,
                     RecordWrite write) {
  const bool written = writeSettingsRecord(files, record);
  tell(app, write, written);
  return written;
}

bool writeGameSettings(const AppState& app, const platform::Files& files, RecordWrite write) {
  if (!app.gameSettings) return false;
  return writeRecordTold(app, files, *app.gameSettings, write);
}

bool acceptConsent(AppState& app, const platform::Files& files,
                   const std::shared_ptr<GameSettings>& record) {
  if (!record) return false;
  record->cookies = true;
  const bool written = writeRecordTold(app, files, *record, RecordWrite::Settings);
  app.gameSettings = record;
  return written;
}

bool selectJornada(AppState& app, const platform::Files& files, JornadaDocument document) {
  if (app.gameSettings) app.gameSettings->jornada = document;
  app.jornada = std::move(document);
  return writeGameSettings(app, files, RecordWrite::Settings);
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
  return writeGameSettings(app, files, RecordWrite::Coupon);
}

bool deleteSavedQuiniela(AppState& app, const platform::Files& files, std::size_t index) {
  auto& list = savedList(app);
  if (index >= list.size()) return false;
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
  return writeGameSettings(app, files, RecordWrite::Deletion);
}

void loadSavedEntry(AppState& app, const SavedQuiniela& entry) {
  app.winner = std::make_shared<Prediction>(entry.pronostico);
  app.choosen = entry.choosen;
  app.nombre = entry.nombre;
  app.filtros = savedFilters(entry);
}

}  // namespace mg::app
