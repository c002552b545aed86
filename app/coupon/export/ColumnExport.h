#pragma once
// The column export of the coupon editor: the export button sends the coupon
// to the data server ("mgg"), which answers with the column file; once the
// file has arrived and a rewarded video has granted its reward (reload "1"),
// the editor's periodic check copies it into the public Downloads folder and
// deletes the documents-folder copy.
//
// One ColumnExport lives with one editor, working only through the services
// the editor lends it: the file-ready flag starts false with each visit and
// is gone with the editor, while reload lives in the app state and outlasts it.
#include <cstdint>
#include <memory>
#include <string>

#include "app/core/AppContext.h"
#include "app/core/Request.h"
#include "app/coupon/CouponExport.h"
#include "app/data/Requests.h"
#include "platform/ui/SceneManager.h"

namespace mg::app {

class ColumnExport final : public CouponExport, public std::enable_shared_from_this<ColumnExport> {
 public:
  explicit ColumnExport(ExportServices services);
  ~ColumnExport() override;
  ColumnExport(const ColumnExport&) = delete;
  ColumnExport& operator=(const ColumnExport&) = delete;

  void pressed() override {
    if (!probing_) exportColumns();
  }
  void check() override { exportCheck(); }
  void left() override;

 private:
  void exportColumns();
  void exportCheck();
  void generate();
  // What follows a reachable data server: the video, or the simulator's way.
  void generateOnline();
  void startDownload();
  // The message line tells how much has arrived while a download runs past
  // a second, and gets its own text back when it ends.
  void followProgress(RequestHandle download);
  void endProgress();
  void tell(std::string_view text, std::string_view title = {});

  ExportServices services_;
  // The request confirmed by "Si", built at the press of the button.
  RequestPlan pending_;
  bool fileReady_ = false;
  // The column file of the last download started: "Marcagoles" + N + ".txt".
  std::string file_;
  // The size of the development confirmed by "Si", in bytes; 0 when unknown.
  std::uint64_t expectedBytes_ = 0;
  // The column download has started and not ended yet.
  bool downloading_ = false;
  // "Si" was taken and the connectivity answer has not come yet: the button
  // starts nothing meanwhile.
  bool probing_ = false;

  platform::TimerId progressTimer_ = 0;
  bool progressShown_ = false;
  std::string textBefore_;  // the message line before the progress
  std::string progressText_;
};

// "Descargando 12,3 MB": megabytes of a million bytes, one decimal, comma.
std::string downloadProgressText(std::uint64_t bytes);
// "Descargando 15,9 de 81,3 MB" with the size of the whole file; without a
// size (0), or past it, as above.
std::string downloadProgressText(std::uint64_t bytes, std::uint64_t total);

// The bytes of the column file the data server develops this coupon into:
// one line per column, line feeds between them; 0 for a coupon the coupon
// rule refuses.
std::uint64_t developmentBytes(std::string_view code, const Prediction& prediction);

// Builds a fresh ColumnExport for each editor.
CouponExportFactory columnExportFactory();

// The "quini" screen with its column export, for the screen table.
ui::SceneFactory quiniSceneWithExport(AppContext& context);

}  // namespace mg::app
