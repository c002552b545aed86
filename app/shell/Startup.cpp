#include "app/shell/Startup.h"

#include "app/core/Outcome.h"
#include "app/core/RecoveryNotice.h"
#include "app/core/SettingsRecord.h"
#include "app/core/Storage.h"
#include "app/data/CacheFiles.h"
#include "app/data/Requests.h"
#include "app/screens/menu/SwitchScreen.h"
#include "app/shell/AdvertHandler.h"
#include "app/shell/StartupTexts.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Ui.h"

namespace mg::app {

Startup::Startup(AppContext& context, ContentArea area)
    : context_(context), area_(area), backKey_(context) {}

Startup::~Startup() { lifetime_.end(); }

void Startup::run() {
  auto& services = context_.services;
  const bool phone = services.device.platformName() == kPhonePlatform;

  fillStartupValues();
  services.device.hideStatusBar();

  auto& device = services.device;
  device.setExitHandler([&device] { device.exitApp(); });

  if (phone) {
    // The advert service outlives the App: its handler ends with the App.
    auto& state = context_.state;
    auto& work = context_.work;
    services.ads.init(state.appID, work.guard([&state, &work](const platform::AdEvent& event) {
      handleAdvertEvent(state, work, event);
    }));
  }

  showSplash();

  // The start-up waits for the probe (at most its time-out) with the splash
  // on show and the loop running; the splash's time starts with the answer.
  const auto& settings = context_.settings;
  services.probe.canConnectAsync(settings.probeHost, settings.probePort, settings.probeTimeoutMs, services.loop,
                                 lifetime_.guard([this](bool connected) { onProbeAnswer(connected); }));

  if (phone) device.setKeyHandler([this](const platform::KeyEvent& event) { return backKey_(event); });
}

void Startup::onProbeAnswer(bool connected) {
  context_.state.isInternet = connected;
  context_.services.loop.after(kSplashMs, lifetime_.guard([this] { afterSplash(); }));
}

void Startup::fillStartupValues() {
  auto& state = context_.state;
  const auto& settings = context_.settings;
  state.backs = 0;
  state.W = area_.width;
  state.H = area_.height;
  state.centerX = area_.width / 2;
  state.centerY = area_.height / 2;
  state.downloadURL = downloadUrlPrefix(settings.endpoint, context_.services.device.nowSeconds());
  state.escena = "menu";
  state.ads = &context_.services.ads;
  state.appID = settings.appID;
  state.bannerUnitID = settings.bannerUnitID;
  state.interstitialUnitID = settings.interstitialUnitID;
  state.rewardedVideoID = settings.rewardedVideoID;
}

void Startup::showSplash() {
  auto& stage = context_.ui.stage;
  // Every screen stands on white.
  auto background = std::make_shared<ui::Rect>(area_.width, area_.height, ui::Color::white());
  background->name = "background";
  background->anchorX = background->anchorY = 0;
  background->touchEnabled = false;
  stage.root().insert(std::move(background), 0);

  auto splash = std::make_shared<ui::Image>("splash.png", area_.width, area_.height);
  splash->name = "splash";
  splash->x = area_.width / 2;
  splash->y = area_.height / 2;
  splash_ = splash;
  stage.topLayer().insert(std::move(splash), 0);
}

void Startup::afterSplash() {
  if (auto splash = splash_.lock()) splash->removeSelf();

  auto& files = context_.services.files;
  // Temporary files of writes that a crash or a kill interrupted take room
  // the next write of bat.json may need.
  removeInterruptedWrites(files);
  auto load = loadSettingsRecord(context_.state, files, context_.services.device.nowSeconds());
  record_ = load.record;
  if (load.recovered) {
    if (auto notice = recoveryNotice(load.recoveredSaves, load.setAsideSaves))
      context_.ui.alerts.show(kRecoveryNoticeTitle, *notice, {kOkButton});
  }

  if (!record_->cookies) {
    consent_ = std::make_unique<ConsentScreen>(context_.ui, area_.width, area_.height, lifetime_.guard([this] {
      acceptConsent(context_.state, context_.services.files, record_);
    }));
  }

  // Offline, nothing will fetch the current jornada in this run: its copy
  // cached by an earlier run stands in, so a coupon for it can still be
  // filled and saved (the export still needs the network).
  if (!context_.state.isInternet) {
    if (auto cached = loadJornadaFile(files, kCurrentJornadaFile)) context_.state.current = std::move(*cached);
  }

  if (record_->jornada) {
    context_.state.jornada = *record_->jornada;
    openMenu();
    return;
  }

  context_.serverClient.request(currentJornadaRequest(), lifetime_.guard([this](const platform::DownloadEvent& event) {
    onCurrentJornada(event);
  }));
}

void Startup::onCurrentJornada(const platform::DownloadEvent& event) {
  const bool cached =
      context_.services.files.exists(platform::Folder::Documents, kCurrentJornadaFile);
  // Whatever way the request failed (no network, a 4xx or 5xx answer, an
  // answer without a document), a copy cached by an earlier run serves, as it
  // does on a start without network.
  if (event.failed() && cached) {
    takeCurrentJornadaFile();
    return;
  }
  const auto outcome = classifyOutcome(event, cached);
  if (!outcome) return;
  switch (*outcome) {
    case Outcome::Arrived:
    case Outcome::CachedAfterError:
      takeCurrentJornadaFile();
      break;
    case Outcome::FailedWithoutCache:
      endingAlert(kNoJornadaDownloaded);
      break;
    case Outcome::EndedWithoutFile:
      endingAlert(kDownloadFailed);
      break;
  }
}

void Startup::takeCurrentJornadaFile() {
  auto document = loadJornadaFile(context_.services.files, kCurrentJornadaFile);
  if (!document) {
    // A maintenance answer, or a cached copy that no longer decodes: the app
    // stays where it is (under the consent screen on a first run).
    context_.ui.alerts.show(kErrorTitle, kMaintenance, {kOkButton});
    return;
  }
  record_->jornada = *document;
  context_.state.jornada = std::move(*document);
  writeRecordTold(context_.state, context_.services.files, *record_, RecordWrite::Settings);
  openMenu();
}

void Startup::openMenu() {
  switchScreen(context_.ui, "menu");
  // The menu shows its banner on the top layer as it is created; the
  // consent stays above it.
  if (consent_) consent_->raise();
}

void Startup::endingAlert(const char* text) {
  auto& device = context_.services.device;
  context_.ui.alerts.show(kErrorTitle, text, {kOkButton}, [&device](int) { device.exitApp(); });
}

}  // namespace mg::app
