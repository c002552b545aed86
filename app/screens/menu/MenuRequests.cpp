#include "app/screens/menu/MenuRequests.h"

#include "app/core/Outcome.h"
#include "app/core/ObtainDocument.h"
#include "app/core/SettingsRecord.h"
#include "app/core/Storage.h"
#include "app/data/CacheFiles.h"
#include "app/data/Requests.h"
#include "app/screens/menu/MenuTexts.h"
#include "platform/ui/Ui.h"

namespace mg::app {

void MenuRequests::menuCreated() {
  auto& state = context_.state;
  if (!state.isInternet) return;
  const std::string number = state.jornada ? state.jornada->jornada().value_or("") : "";
  menuNumber_ = number;
  requestJornada(number);
  context_.work.request(currentJornadaRequest(), listener(&MenuRequests::onCurrent));
  requestLive(number);
}

void MenuRequests::picked(const std::string& number) {
  auto& state = context_.state;
  if (state.current && state.current->jornada() != std::optional<std::string>(number))
    state.choosen.reset();
  if (!state.isInternet) return;
  menuNumber_ = number;
  requestJornada(number);
  requestLive(number);
}

void MenuRequests::requestJornada(const std::string& number) {
  // Always asked for: a cached copy serves only when the download fails. A
  // number that names no file (no document, a number out of range) has
  // nothing to ask for.
  obtainJornada(context_.services.files, downloadsThrough(context_.work), number, ObtainOptions{false, true},
                lifetime_.guard([this, number](ObtainedJornada obtained) { onJornada(number, std::move(obtained)); }));
}

void MenuRequests::requestLive(const std::string& number) {
  if (auto plan = liveRequest(number)) context_.work.request(*plan);
}

void MenuRequests::onJornada(const std::string& number, ObtainedJornada obtained) {
  // Only the number requested last is the menu's: an earlier pick's answer
  // that ends later changes nothing.
  if (number != menuNumber_) return;
  if (obtained.document) {
    selectJornada(context_.state, context_.services.files, *obtained.document);
    // A copy: the listener may replace itself or the selection.
    auto notify = listener_;
    if (notify) notify(*context_.state.jornada);
    return;
  }
  switch (obtained.missing) {
    case DocumentMissing::NoSuchNumber:
    case DocumentMissing::Offline:
      break;
    case DocumentMissing::NotDownloaded:
      alert(kMenuNoJornadaDownloaded, AlertButton::PlatformDefault);
      break;
    case DocumentMissing::CacheUnreadable:
    case DocumentMissing::NoDocument:
    case DocumentMissing::ArrivedUnreadable:
      alert(kJornadaUnavailable, AlertButton::Ok);
      break;
  }
}

void MenuRequests::onCurrent(const platform::DownloadEvent& event) {
  auto& files = context_.services.files;
  const bool cached = files.exists(platform::Folder::Documents, kCurrentJornadaFile);
  // Whatever way the request failed (no network, a refused answer, one
  // without a document), a copy cached by an earlier run serves, as it does
  // at start-up; a copy that does not decode leaves `current` absent.
  if (event.ended() && event.failed() && cached) {
    if (auto document = loadJornadaFile(files, kCurrentJornadaFile)) context_.state.current = std::move(*document);
    return;
  }
  const auto outcome = classifyOutcome(event, cached);
  if (!outcome) return;
  switch (*outcome) {
    case Outcome::CachedAfterError:  // taken above
      break;
    case Outcome::Arrived: {
      auto document = loadJornadaFile(files, kCurrentJornadaFile);
      if (!document) {
        alert(kCurrentUnavailable, AlertButton::Ok);
        break;
      }
      context_.state.current = std::move(*document);
      // Also cached under its number; nobody waits for the outcome.
      if (auto plan = jornadaRequest(context_.state.current->jornada().value_or("")))
        context_.serverClient.request(*plan);
      break;
    }
    case Outcome::FailedWithoutCache:
      alert(kMenuNoJornadaDownloaded, AlertButton::Ok);
      break;
    case Outcome::EndedWithoutFile:
      alert(kCurrentUnavailable, AlertButton::Ok);
      break;
  }
}

platform::DownloadListener MenuRequests::listener(
    void (MenuRequests::*handler)(const platform::DownloadEvent&)) {
  return lifetime_.guard([this, handler](const platform::DownloadEvent& event) { (this->*handler)(event); });
}

void MenuRequests::alert(const char* text, AlertButton button) {
  context_.ui.alerts.show("Error", text, alertButtons(button));
}

}  // namespace mg::app
