#include "app/coupon/export/ColumnExport.h"

#include <span>

#include "app/core/SettingsRecord.h"
#include "app/coupon/CouponScreens.h"
#include "app/coupon/export/ExportTexts.h"
#include "app/coupon/model/CouponFilters.h"
#include "app/data/Requests.h"
#include "common/Limits.h"
#include "common/bets/CouponRule.h"
#include "platform/FreeFileName.h"
#include "platform/ui/Alerts.h"

namespace mg::app {

namespace {

// Every load states the user's consent and asks for child-safe adverts.
constexpr platform::AdLoadOptions kLoadOptions{true, true};

// The export's own alerts carry no title, except the two questions and
// notes titled "Información".
void tellOn(ui::Alerts& alerts, std::string_view text, std::string_view title = {}) {
  alerts.show(std::string(title), std::string(text), {std::string(kOk)});
}

// The request of the coupon as it stands now; nothing without a selected
// jornada whose number can name the file.
std::optional<RequestPlan> columnRequestOf(const AppState& app) {
  if (!app.jornada) return std::nullopt;
  const auto number = app.jornada->jornada();
  if (!number) return std::nullopt;
  const Prediction& prediction = app.winner ? *app.winner : Prediction::cleared();
  return columnRequest(*number, app.choosen.value_or(""), std::span<const std::string>(prediction.rows),
                       couponFilters(app));
}

// How often the message line follows a running export, and from when.
constexpr platform::Millis kProgressPeriod = 250;
constexpr platform::Millis kProgressAfter = 1000;

}  // namespace

namespace {

// Megabytes of a million bytes with one decimal after a comma: "12,3".
std::string megabytes(std::uint64_t bytes) {
  const std::uint64_t tenths = (bytes + 50'000) / 100'000;
  return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10);
}

}  // namespace

std::string downloadProgressText(std::uint64_t bytes) {
  return std::string(kDownloadingPrefix) + megabytes(bytes) + " MB";
}

std::string downloadProgressText(std::uint64_t bytes, std::uint64_t total) {
  // A size the answer outgrows was not the development's: say only what came.
  if (total == 0 || bytes > total) return downloadProgressText(bytes);
  return std::string(kDownloadingPrefix) + megabytes(bytes) + std::string(kDownloadingOf) + megabytes(total) +
         " MB";
}

std::uint64_t developmentBytes(std::string_view code, const Prediction& prediction) {
  const bets::CouponVerdict verdict = bets::judgeCoupon(code, prediction.rows);
  if (!verdict.accepted() || verdict.columns == 0) return 0;
  // No line feed after the last line.
  return verdict.columns * kColumnLineBytes - 1;
}

ColumnExport::ColumnExport(ExportServices services) : services_(std::move(services)) {}

// Its timer goes with it, so it never writes on the line of a gone editor.
ColumnExport::~ColumnExport() {
  if (progressTimer_ != 0) services_.loop.cancel(progressTimer_);
}

void ColumnExport::tell(std::string_view text, std::string_view title) { tellOn(services_.alerts, text, title); }

void ColumnExport::followProgress(RequestHandle download) {
  endProgress();
  const platform::Millis started = services_.loop.now();
  std::weak_ptr<ColumnExport> self = weak_from_this();
  progressTimer_ = services_.loop.every(kProgressPeriod, [self, download, started] {
    auto me = self.lock();
    if (!me || me->services_.loop.now() - started < kProgressAfter) return;
    if (!me->progressShown_) {
      me->textBefore_ = me->services_.messageText();
      me->progressShown_ = true;
    }
    me->progressText_ = downloadProgressText(download.bytesReceived(), me->expectedBytes_);
    me->services_.setMessageText(me->progressText_);
  });
}

void ColumnExport::endProgress() {
  if (progressTimer_ != 0) services_.loop.cancel(progressTimer_);
  progressTimer_ = 0;
  // The line gets its text back unless the screen has written another since.
  if (progressShown_ && services_.messageText() == progressText_) services_.setMessageText(textBefore_);
  progressShown_ = false;
}

void ColumnExport::exportColumns() {
  AppState& app = services_.state;

  // A coupon made from a bet type and never saved is saved first; its name
  // stays, so each further press saves one more entry.
  if (app.nombre == std::optional<std::string>(kUnsavedName)) {
    const std::string number = app.jornada ? app.jornada->jornada().value_or("") : "";
    SavedQuiniela entry = makeSavedQuiniela(app, std::string(kAutoSavePrefix) + number);
    app.save = entry;
    insertSavedQuiniela(app, services_.files, std::move(entry));
  }

  // The payload is fixed at the press: what the user confirms is what is sent.
  const std::optional<RequestPlan> spec = columnRequestOf(app);
  // A filtered coupon's file holds only the kept columns.
  const bets::CouponVerdict verdict = judgeEditorCoupon(app);
  const std::uint64_t bytes =
      couponFilters(app).any()
          ? (verdict.accepted() && verdict.columns > 0 ? verdict.columns * kColumnLineBytes - 1 : 0)
          : developmentBytes(app.choosen.value_or(""), app.winner ? *app.winner : Prediction::cleared());
  std::weak_ptr<ColumnExport> self = weak_from_this();
  services_.alerts.show(std::string(kExportTitle), std::string(kExportQuestion),
                        {std::string(kExportYes), std::string(kExportCancel)}, [self, spec, bytes](int button) {
                          auto me = self.lock();
                          if (!me || button != 1) return;
                          if (!spec) {
                            me->tell(kGenerationFailedText);
                            return;
                          }
                          me->pending_ = *spec;
                          me->expectedBytes_ = bytes;
                          me->generate();
                        });
}

void ColumnExport::generate() {
  if (!services_.online) {
    generateOnline();
    return;
  }
  probing_ = true;
  std::weak_ptr<ColumnExport> self = weak_from_this();
  services_.online([self](bool online) {
    auto me = self.lock();
    // Left meanwhile: the export ended there, quietly.
    if (!me || !me->probing_) return;
    me->probing_ = false;
    // Without the data server no file can come: no video is worth watching.
    if (!online) {
      me->tell(kExportOfflineText);
      return;
    }
    me->generateOnline();
  });
}

void ColumnExport::generateOnline() {
  AppState& app = services_.state;
  platform::Ads& ads = services_.ads;

  if (services_.device.isSimulator()) {
    // The simulator has no videos: the reward is taken as given.
    app.setExportRewarded(true);
    app.backs = 0;
    startDownload();
    return;
  }
  if (ads.isLoaded(platform::AdKind::RewardedVideo)) {
    tell(kAfterVideoText, kExportTitle);
    startDownload();
    ads.show(platform::AdKind::RewardedVideo);
    return;
  }
  ads.load(platform::AdKind::RewardedVideo, app.rewardedVideoID, kLoadOptions);
  tell(kWaitForVideoText);
}

void ColumnExport::startDownload() {
  const RequestPlan spec = pending_;
  file_ = spec.targetFile;
  std::weak_ptr<ColumnExport> self = weak_from_this();
  auto listener = [self, file = spec.targetFile](const platform::DownloadEvent& event) {
    if (!event.ended()) return;
    auto me = self.lock();
    if (!me) return;
    me->downloading_ = false;
    me->endProgress();
    // A transfer that ends without leaving the file has produced nothing
    // to copy either.
    if (event.failed() || !me->services_.files.exists(platform::Folder::Documents, file)) {
      me->tell(kGenerationFailedText);
      return;
    }
    me->file_ = file;
    me->fileReady_ = true;
  };
  downloading_ = true;
  const RequestHandle download = services_.serverClient.request(spec, listener);
  services_.keepDownload(download);
  followProgress(download);
}

void ColumnExport::exportCheck() {
  AppState& app = services_.state;
  if (!app.exportRewarded() || !fileReady_) return;
  app.setExportRewarded(false);
  fileReady_ = false;

  // The copy reports after the editor may have gone; the alert and the clean-up
  // need only the run's display and folders.
  ui::Alerts& alerts = services_.alerts;
  const platform::Files& files = services_.files;
  const std::string file = file_;
  // The copy takes the next free name there, so the alert can name it now.
  const std::string written = platform::freeFileName(files, platform::Folder::Downloads, file);
  services_.fileManager.copyToDownloads(file, [&alerts, &files, file, written](bool copied) {
    // The development can be tens of megabytes: it never stays in the
    // private folder, copied or not; a new export makes it again.
    files.remove(platform::Folder::Documents, file);
    if (!copied) {
      tellOn(alerts, kCopyFailedText);
      return;
    }
    tellOn(alerts, std::string(kSavedToDownloadsText) + std::string(kSavedFileLead) + written);
  });
}

void ColumnExport::left() {
  // An unanswered connectivity check goes with the visit; nothing was asked
  // of the server or the adverts yet.
  probing_ = false;
  // File and reward both there, the check not yet run: the copy needs no
  // editor, so it still happens.
  if (fileReady_ && services_.state.exportRewarded()) {
    exportCheck();
    return;
  }
  if (!downloading_ && !fileReady_) return;
  endProgress();
  // The editor cancels the download; a file that arrived will never be copied.
  if (fileReady_) services_.files.remove(platform::Folder::Documents, file_);
  downloading_ = false;
  fileReady_ = false;
  tell(kExportCancelledText);
}

CouponExportFactory columnExportFactory() {
  return [](ExportServices services) { return std::make_shared<ColumnExport>(std::move(services)); };
}

ui::SceneFactory quiniSceneWithExport(AppContext& context) {
  return [&context] { return makeQuiniScene(context, columnExportFactory()); };
}

}  // namespace mg::app
