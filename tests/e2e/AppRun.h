#pragma once
// The whole app on the real libcurl downloads and TCP probe, through the
// test driver with its headless device, adverts and file manager and its
// virtual clock (the splash and the zoom pass at once), while the network
// runs in real time; each wait for it is bounded. Tests against the data
// server build on it.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/shell/App.h"
#include "platform/headless/driver/Driver.h"
#include "platform/net/CurlHttp.h"
#include "platform/net/TcpProbe.h"
#include "tests/e2e/ServerProcess.h"

namespace mg::test {

// The app's downloads, counted, so a test can wait until all have ended.
class CountingHttp : public platform::Http {
 public:
  explicit CountingHttp(std::unique_ptr<platform::Http> inner) : inner_(std::move(inner)) {}
  using platform::Http::download;
  platform::DownloadId download(const std::string& url, const std::string& file, platform::DownloadListener listener,
                                platform::DownloadOptions options) override {
    ++inFlight_;
    auto done = std::make_shared<bool>(false);
    const auto id = inner_->download(
        url, file,
        [this, done, listener](const platform::DownloadEvent& e) {
          if (!*done && e.ended()) {
            *done = true;
            --inFlight_;
          }
          if (listener) listener(e);
        },
        options);
    done_[id] = done;
    return id;
  }
  std::uint64_t bytesReceived(platform::DownloadId id) const override { return inner_->bytesReceived(id); }
  void cancel(platform::DownloadId id) override {
    auto it = done_.find(id);
    if (it != done_.end() && !*it->second) {
      *it->second = true;
      --inFlight_;
    }
    inner_->cancel(id);
  }
  int inFlight() const { return inFlight_; }

 private:
  std::unique_ptr<platform::Http> inner_;
  int inFlight_ = 0;
  std::map<platform::DownloadId, std::shared_ptr<bool>> done_;
};

// The app's connectivity checks, counted the same way: the real probe answers
// in real time, on the loop.
class CountingProbe : public platform::Probe {
 public:
  explicit CountingProbe(std::unique_ptr<platform::Probe> inner) : inner_(std::move(inner)) {}
  bool canConnect(const std::string& host, int port, int timeoutMs) override {
    return inner_->canConnect(host, port, timeoutMs);
  }
  void canConnectAsync(const std::string& host, int port, int timeoutMs, platform::Loop& loop,
                       Answer answer) override {
    ++inFlight_;
    inner_->canConnectAsync(host, port, timeoutMs, loop, [this, answer = std::move(answer)](bool connected) {
      --inFlight_;
      answer(connected);
    });
  }
  int inFlight() const { return inFlight_; }

 private:
  std::unique_ptr<platform::Probe> inner_;
  int inFlight_ = 0;
};

class AppRun {
 protected:
  AppRun() : driver(phoneContentArea()) {
    auto counting = std::make_unique<CountingHttp>(
        std::make_unique<platform::CurlHttp>(driver.loop(), driver.files(), platform::HttpTimeouts{2000, 5000}));
    http = counting.get();
    driver.useHttp(std::move(counting));
    auto probing = std::make_unique<CountingProbe>(std::make_unique<platform::TcpProbe>());
    probe = probing.get();
    driver.useProbe(std::move(probing));
  }
  ~AppRun() {
    app.reset();
    driver.loop().runPending();
  }

  static DriverOptions phoneContentArea() {
    DriverOptions options;
    options.contentHeight = 570;
    return options;
  }

  // The app against a data server on 127.0.0.1:port, probed there too.
  void startApp(int port) {
    app::BuildSettings settings;
    settings.endpoint = "http://127.0.0.1:" + std::to_string(port) + "/default.aspx";
    settings.probeHost = "127.0.0.1";
    settings.probePort = port;
    settings.probeTimeoutMs = 3000;
    services.emplace(driver.services());
    app = std::make_unique<app::App>(*services, driver.ui(), settings);
    app->start();
    // The splash's time starts with the probe's answer.
    settleProbes();
    driver.advance(3000);
  }
  // Until every connectivity check has answered (each is bounded by its time-out).
  void settleProbes() { ASSERT_TRUE(driver.waitUntil([&] { return probe->inFlight() == 0; })); }

  bool cached(const std::string& name) { return driver.files().exists(platform::Folder::Documents, name); }
  // A folder of the test's own, removed with the driver.
  const std::filesystem::path& scratch() { return driver.platform().folders.root(); }

  // The servers stop after the downloads are gone (the driver takes them
  // with it), so no kept-alive connection holds their shutdown back: the
  // real one, or one of a test's own.
  ServerProcess server;
  std::shared_ptr<void> localServer;
  Driver driver;
  CountingHttp* http = nullptr;
  CountingProbe* probe = nullptr;
  std::optional<platform::Services> services;
  std::unique_ptr<app::App> app;
};

}  // namespace mg::test
