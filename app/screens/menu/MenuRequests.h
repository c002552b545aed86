#pragma once
// The menu's downloads and their handlers, kept apart from the screen: they
// outlive each visit (the menu never cancels, and a handler that runs after
// the menu was left still updates the app state and bat.json), and the
// menu's jornada number (the jornada it requested last) lasts the whole run.
//
// A jornada document that arrives or is cached but does not decode keeps the
// selection and the labels as they were, with the alert "Jornada no
// disponible"; a current.json that does not decode leaves current as it was.
#include <functional>
#include <memory>
#include <string>

#include "app/core/AppContext.h"
#include "app/core/ObtainDocument.h"
#include "documents/JornadaDocument.h"
#include "app/screens/menu/AlertButton.h"
#include "documents/JornadaDocument.h"
#include "platform/Http.h"
#include "platform/Lifetime.h"

namespace mg::app {

// Shared by the menu's factory and each menu it builds. Its downloads are
// the App's work, and their listeners run only while this lasts, so an
// outcome that arrives while the app is torn down finds nothing to run.
class MenuRequests {
 public:
  explicit MenuRequests(AppContext& context) : context_(context) {}

  // The menu was built: with connectivity, "mgj" N, "mgc" and "mgl" N, in
  // this order, N the selected jornada.
  void menuCreated();
  // "OK" of the menu's picker with the picked number.
  void picked(const std::string& number);

  // The screen on show hears of each newly selected jornada document (for its
  // labels). Only one listener at a time; an empty one stops the calls.
  void setListener(std::function<void(const JornadaDocument&)> listener) {
    listener_ = std::move(listener);
  }


 private:
  void requestJornada(const std::string& number);
  void requestLive(const std::string& number);
  void onJornada(const std::string& number, ObtainedJornada obtained);
  void onCurrent(const platform::DownloadEvent& event);
  void alert(const char* text, AlertButton button);
  platform::DownloadListener listener(void (MenuRequests::*handler)(const platform::DownloadEvent&));

  AppContext& context_;
  std::string menuNumber_;
  std::function<void(const JornadaDocument&)> listener_;
  platform::Lifetime lifetime_;
};

}  // namespace mg::app
