#pragma once
// The whole app on the headless driver: a phone ("Android", 720 x 1280 pixels,
// so a 320 x 570 content area), a probe and downloads the test scripts, and
// helpers for the documents the data server sends.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>

#include "app/core/Codec.h"
#include "app/shell/App.h"
#include "common/Text.h"
#include "platform/headless/driver/Driver.h"

namespace mg::test {

// A jornada document as the data server writes it.
inline nlohmann::json jornadaJson(const std::string& number, const std::string& fecha = "",
                                  std::optional<std::string> bote = std::nullopt,
                                  std::optional<std::string> status = std::nullopt) {
  nlohmann::json quiniela = {{"jornada", number}};
  if (!fecha.empty()) quiniela["fecha"] = fecha;
  if (bote) quiniela["bote"] = *bote;
  if (status) quiniela["status"] = *status;
  return nlohmann::json{{"quiniela", quiniela}};
}

inline std::string jornadaBody(const std::string& number, const std::string& fecha = "",
                               std::optional<std::string> bote = std::nullopt) {
  return jornadaJson(number, fecha, std::move(bote)).dump();
}

// The code and argument a request URL carries in its id.
struct SentRequest {
  std::string code;
  std::string argument;
  std::string file;
};

inline std::optional<SentRequest> sentRequest(const platform::ScriptedHttp::Request& request) {
  const auto at = request.url.find("&id=");
  if (at == std::string::npos) return std::nullopt;
  const auto decoded = app::decode(request.url.substr(at + 4));
  if (!decoded) return std::nullopt;
  const auto parts = split(*decoded, '|');
  if (parts.size() < 3) return std::nullopt;
  return SentRequest{parts[1], parts[2], request.file};
}

inline std::vector<std::string> sentCodes(const platform::ScriptedHttp& http) {
  std::vector<std::string> out;
  for (const auto& r : http.requests())
    if (auto s = sentRequest(r)) out.push_back(s->code + " " + s->argument + " " + s->file);
  return out;
}

class AppFixture : public ::testing::Test {
 protected:
  AppFixture() : driver(DriverOptions{320, 570, {}, false}), services(driver.services()) {
    driver.device().setScreenPixels(720, 1280);
    settings.endpoint = "http://127.0.0.1:9/default.aspx";
    settings.probeHost = "probe.example";
    settings.probePort = 80;
    settings.partnerUrl = "https://partner.example";
  }

  // Builds the app and runs the start-up up to its splash timer.
  void start() {
    app = std::make_unique<app::App>(services, driver.ui(), settings);
    app->start();
    driver.settle();
  }
  // Start-up and the splash: the moment after the 3000 ms timer has fired.
  void startPastSplash() {
    start();
    driver.advance(3000);
  }

  app::AppState& state() { return app->state(); }
  platform::FakeDevice& device() { return driver.device(); }
  platform::ScriptedHttp& http() { return driver.http(); }
  platform::Files& files() { return driver.files(); }

  void writeDocument(const std::string& name, const std::string& body) {
    ASSERT_TRUE(files().write(platform::Folder::Documents, name, body));
  }
  // A bat.json of an earlier run.
  void writeSettings(bool cookies, std::optional<nlohmann::json> jornada) {
    nlohmann::json record = {{"cookies", cookies},  {"SelectedFile", ""}, {"SelectedDate", ""},
                             {"saves", nlohmann::json::array()}};
    if (jornada) record["jornada"] = *jornada;
    writeDocument("bat.json", record.dump());
  }
  std::optional<nlohmann::json> settingsOnDisk() {
    auto text = files().read(platform::Folder::Documents, "bat.json");
    if (!text) return std::nullopt;
    return nlohmann::json::parse(*text, nullptr, false);
  }

  bool consentOnScreen() { return driver.find("consentPanel") != nullptr; }

  // Declared first so that it goes last: the app refers to its services.
  Driver driver;
  platform::Services services;
  app::BuildSettings settings;
  std::unique_ptr<app::App> app;
};

}  // namespace mg::test
