#include "app/screens/menu/MenuRequests.h"

#include "app/core/Outcome.h"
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
  // A number that names no file (no document, a number out of range) has
  // nothing to ask for.
  if (auto spec = jornadaRequest(number))
    context_.work.request(*spec, listener(&MenuRequests::onJornada));
}

void MenuRequests::requestLive(const std::string& number) {
  if (auto spec = liveRequest(number)) context_.work.request(*spec);
}

void MenuRequests::onJornada(const platform::DownloadEvent& event) {
  // The file read is the one of the number requested last, whichever request
  // this outcome belongs to.
  const auto file = jornadaFile(menuNumber_);
  const bool cached = file && context_.services.files.exists(platform::Folder::Documents, *file);
  const auto outcome = classifyOutcome(event, cached);
  if (!outcome) return;
  switch (*outcome) {
    case Outcome::Arrived:
    case Outcome::CachedAfterError:
      takeJornadaFile();
      break;
    case Outcome::FailedWithoutCache:
      alert(kMenuNoJornadaDownloaded, AlertButton::PlatformDefault);
      break;
    case Outcome::EndedWithoutFile:
      alert(kJornadaUnavailable, AlertButton::Ok);
      break;
  }
}

void MenuRequests::takeJornadaFile() {
  const auto file = jornadaFile(menuNumber_);
  auto document = file ? loadJornadaFile(context_.services.files, *file) : std::nullopt;
  if (!document) {
    alert(kJornadaUnavailable, AlertButton::Ok);
    return;
  }
  selectJornada(context_.state, context_.services.files, *document);
  // A copy: the listener may replace itself or the selection.
  auto notify = listener_;
  if (notify) notify(*context_.state.jornada);
}

void MenuRequests::onCurrent(const platform::DownloadEvent& event) {
  auto& files = context_.services.files;
  const bool cached = files.exists(platform::Folder::Documents, kCurrentJornadaFile);
  const auto outcome = classifyOutcome(event, cached);
  if (!outcome) return;
  switch (*outcome) {
    case Outcome::CachedAfterError:
      if (auto document = loadJornadaFile(files, kCurrentJornadaFile))
        context_.state.current = std::move(*document);
      break;
    case Outcome::Arrived: {
      auto document = loadJornadaFile(files, kCurrentJornadaFile);
      if (!document) {
        alert(kCurrentUnavailable, AlertButton::Ok);
        break;
      }
      context_.state.current = std::move(*document);
      // Also cached under its number; nobody waits for the outcome.
      if (auto spec = jornadaRequest(context_.state.current->jornada().value_or("")))
        context_.server.request(*spec);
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
