#pragma once
// Loading and writing the settings record bat.json, and the changes that keep
// the record and the app state sharing their lists as they must:
// - saves of the app state and of the record are one list for the whole run;
// - winner of the app state is the record's very list from the start-up until
//   a saved coupon is opened, which puts a new list into the app state only;
//   from then on the record keeps (and every write stores) the old list.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "app/core/AppState.h"
#include "app/core/RecordWrite.h"
#include "platform/Files.h"

namespace mg::app {

struct SettingsLoad {
  std::shared_ptr<GameSettings> record;  // never null
  bool firstRun = false;                 // no bat.json, or one with nothing to salvage
  bool written = false;                  // a new or recovered record reached the file
  // An unreadable bat.json was renamed to this before the new record was
  // written; empty when there was none, or when it could not be moved (the
  // record then never replaces it: fileMustStay).
  std::string movedAside;
  // bat.json could not be read as it stood, but something was salvaged from
  // it: how many saved coupons could be used, and how many were kept aside.
  // The recovered record is written at once, so this is told only once.
  bool recovered = false;
  std::size_t recoveredSaves = 0;
  std::size_t setAsideSaves = 0;
};

// Once per run, after the splash: loads bat.json, or on a first run builds the
// new record (cookies false, empty saves shared with the app state, winner the
// app state's list), sets SelectedFile to "" and writes the record at once.
// The file is read leniently (readRecordText): every saved entry that decodes
// is kept whatever else in the file does not. Only a bat.json with nothing to
// salvage counts as a first run; it is first moved aside
// (moveAsideUnreadable, stamped nowSeconds), so a start that cannot read the
// user's saves never destroys them.
// gameSettings of the app state is set only when the file was loaded; on a
// first run it stays absent until the consent is accepted.
SettingsLoad loadSettingsRecord(AppState& app, const platform::Files& files,
                                std::int64_t nowSeconds = 0);

// Writes a record whole; false when the file could not be written, or when
// the record must leave the file alone (fileMustStay). The text is read back
// from the disk before it replaces bat.json, and it replaces it only when it
// reads as the very same record, so no write leaves a record that a later
// start could not read.
bool writeSettingsRecord(const platform::Files& files, const GameSettings& record);
// Writes gameSettings of the app state; while it is absent nothing is written.
// Every outcome is told to recordWritten of the app state with the writer's
// kind; the record stays in memory as it is and the next write stores it
// whole again.
bool writeGameSettings(const AppState& app, const platform::Files& files, RecordWrite write);
// A write of a record that is not (yet) gameSettings, told the same way.
bool writeRecordTold(const AppState& app, const platform::Files& files, const GameSettings& record,
                     RecordWrite write);

// The consent is accepted: cookies := true, written (told as a settings
// write), and the record becomes gameSettings of the app state.
bool acceptConsent(AppState& app, const platform::Files& files,
                   const std::shared_ptr<GameSettings>& record);

// A jornada document selected by the start-up, the menu or the bet-type
// selection: it becomes jornada of the app state and, when the record exists,
// jornada of the record, which is then written (told as a settings write).
bool selectJornada(AppState& app, const platform::Files& files, JornadaDocument document);

// A new saved entry from the coupon being edited, with its own copy of winner;
// jornada and fecha come from the selected jornada document.
SavedQuiniela makeSavedQuiniela(const AppState& app, std::string nombre);
// Inserts the entry at the front of the shared list and writes the record
// (told as a coupon write).
bool insertSavedQuiniela(AppState& app, const platform::Files& files, SavedQuiniela entry);
// Removes entry index (from 0) of the shared list and writes the record (told
// as a deletion); an index beyond the list changes nothing and gives false.
bool deleteSavedQuiniela(AppState& app, const platform::Files& files, std::size_t index);
// Opening (or sharing) an entry: winner becomes a new list with the entry's
// prediction, choosen and nombre the entry's. The jornada document is the
// caller's to load (loadJornadaFile) since what to do without it is its own.
void loadSavedEntry(AppState& app, const SavedQuiniela& entry);

}  // namespace mg::app
