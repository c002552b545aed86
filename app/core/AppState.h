#pragma once
// myapp: the one app-state object of a run, the only channel between screens.
// Fields keep the names they travel under. Fields that hold nothing until
// their first writer runs are optional; flags are texts ("si"/"no", "1"/"0").
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/Prediction.h"
#include "app/core/RecordWrite.h"
#include "app/core/SavedQuiniela.h"
#include "app/core/Settings.h"
#include "documents/JornadaDocument.h"

namespace mg::platform {
class Ads;
}

namespace mg::app {

// The lines of one hit count, kept as places in the scrutinized file
// (app/scrutiny/model/ColumnList.h): a detail of millions of lines copies none.
class ColumnList;

struct AppState {
  // The selected jornada, and the current one (absent until the menu's
  // request for it completes or falls back on the cached copy).
  std::optional<JornadaDocument> jornada;
  std::optional<JornadaDocument> current;

  // The coupon being edited. Shared with winner of the settings record until
  // a saved coupon is opened, which puts a new list here only.
  std::shared_ptr<Prediction> winner = std::make_shared<Prediction>(Prediction::cleared());
  std::optional<std::string> choosen;  // BetTypeCode; "sd-sd" while showing results only
  std::optional<std::string> nombre;
  // The player's filters on a direct coupon; none on while no condition is.
  bets::ColumnFilters filtros;
  // The record the editor prepares for the save dialog.
  std::optional<SavedQuiniela> save;

  // One list with saves of the settings record for the whole run.
  std::shared_ptr<SavedList> saves = std::make_shared<SavedList>();
  // Absent on a first run until the consent is accepted.
  std::shared_ptr<GameSettings> gameSettings;
  // Told after each write of the settings record to bat.json, which writer
  // it was and whether it reached the file; the app shows its failure
  // alerts from here, so no writer needs code of its own.
  std::function<void(RecordWrite, bool written)> recordWritten;

  std::string escena;                     // the screen on show
  std::optional<std::string> AddJorEdit;  // "si" / "no"
  int backs = 0;                          // advert pacing counter
  std::optional<std::string> reload;      // "1" / "0"
  std::optional<std::string> redjson;     // "si" once the table was requested
  bool isInternet = false;                // the start-up probe, never updated
  std::string downloadURL;                // prefix of every request URL

  platform::Ads* ads = nullptr;
  std::string appID;
  std::string bannerUnitID;
  std::string interstitialUnitID;
  std::string rewardedVideoID;

  std::string SelectedFile;         // the name being typed in the save dialog
  std::shared_ptr<const ColumnList> result;  // columns handed to the scrutiny detail

  // Centre and size of the logical content area. The size fields are W and H:
  // an underscore followed by a capital is reserved in C++.
  double centerX = 0;
  double centerY = 0;
  double W = 0;
  double H = 0;

  // The text flags read and set as what they mean; the texts they store
  // stay as they travel.
  // AddJorEdit is "si": an added coupon may be filled although its jornada is not open.
  bool addedCouponEditable() const { return AddJorEdit == std::optional<std::string>("si"); }
  void setAddedCouponEditable(bool editable) { AddJorEdit = editable ? "si" : "no"; }
  // reload is "1": a rewarded video was watched and the export may go on.
  bool exportRewarded() const { return reload == std::optional<std::string>("1"); }
  void setExportRewarded(bool rewarded) { reload = rewarded ? "1" : "0"; }
  // redjson is set: this run already asked for the bet-type table.
  bool betTypeTableAsked() const { return redjson.has_value(); }
  void markBetTypeTableAsked() { redjson = "si"; }
};

}  // namespace mg::app
