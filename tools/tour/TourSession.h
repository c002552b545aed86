#pragma once
// One run of the whole app for the screenshot tour: the test driver on its
// headless services and virtual clock, with the desktop renderer's font
// metrics, the real image sizes and the desktop's advert stand-in, and the
// app with every screen registered. The driver makes the user's moves; the
// session draws what the phone would show, offscreen.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/shell/App.h"
#include "platform/headless/driver/Driver.h"
#include "platform/sdl/DesktopAds.h"
#include "platform/sdl/OffscreenCanvas.h"

namespace mg::tour {

// The phone the app believes it runs on: it picks the content area from these.
struct Phone {
  std::string model = "Pixel 7";
  int pixelWidth = 720;
  int pixelHeight = 1280;
};

// How the tour's pictures are drawn: at the phone's own pixels, or at a
// fraction of them (the reference pictures of the tests are drawn at half).
struct PictureSize {
  float scale = 1;
};

class TourSession {
 public:
  static std::unique_ptr<TourSession> open(const Phone& phone, const std::filesystem::path& resources,
                                           const std::filesystem::path& out, std::string& error,
                                           PictureSize size = {});
  ~TourSession();
  TourSession(const TourSession&) = delete;
  TourSession& operator=(const TourSession&) = delete;

  // Every document the app asks the data server for is answered from the
  // sample folder (whose current jornada is 21). With longNames, every club
  // of the sample is renamed after one of the longest clubs of the season
  // that scripts/run simulates, in every document.
  void answerFromSample(const std::filesystem::path& sample, bool longNames = false);

  test::Driver& driver() { return *driver_; }
  app::App& app() { return *app_; }
  platform::sdl::DesktopAds& ads() { return *ads_; }
  void start() { app_->start(); }

  // Draws the stage and saves it as name.png, with the visible texts, top to
  // bottom, beside it as name.txt. Returns the picture's path. Without
  // pictures nothing is drawn or saved; the step observer sees every step.
  std::filesystem::path shot(const std::string& name);
  // The stage drawn now, in memory; nothing when the pixels cannot be read.
  std::optional<platform::sdl::PixelImage> picture();
  void setPictures(bool on) { pictures_ = on; }
  void setStepObserver(std::function<void(TourSession&, const std::string& step)> observer) {
    observer_ = std::move(observer);
  }

 private:
  TourSession() = default;

  std::filesystem::path out_;
  bool pictures_ = true;
  std::function<void(TourSession&, const std::string&)> observer_;
  // The canvas's font metrics serve the driver's Ui: it goes last.
  std::unique_ptr<platform::sdl::OffscreenCanvas> canvas_;
  std::unique_ptr<test::Driver> driver_;
  platform::sdl::DesktopAds* ads_ = nullptr;  // the driver's
  std::optional<platform::Services> services_;
  std::unique_ptr<app::App> app_;
};

}  // namespace mg::tour
