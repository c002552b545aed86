#include "tools/tour/TourSession.h"

#include <fstream>
#include <iostream>

#include "app/headless/SampleAnswers.h"
#include "app/shell/ContentArea.h"
#include "platform/headless/driver/FileText.h"
#include "platform/ui/Text.h"
#include "tools/tour/LongClubNames.h"

namespace mg::tour {

namespace {

}  // namespace

std::unique_ptr<TourSession> TourSession::open(const Phone& phone, const std::filesystem::path& resources,
                                               const std::filesystem::path& out, std::string& error,
                                               PictureSize size) {
  std::unique_ptr<TourSession> s(new TourSession());
  s->out_ = out;
  // The canvas has the phone's pixels (or a fraction of them) and the
  // content area the app will choose for that phone, so the picture is what
  // the phone would show.
  const app::ContentArea area = app::chooseContentArea(phone.model, phone.pixelWidth, phone.pixelHeight);
  platform::sdl::CanvasOptions options;
  options.pixelWidth = static_cast<int>(static_cast<float>(phone.pixelWidth) * size.scale);
  options.pixelHeight = static_cast<int>(static_cast<float>(phone.pixelHeight) * size.scale);
  options.contentWidth = area.width;
  options.contentHeight = area.height;
  options.scaleMode = area.scaling == app::ContentScaling::Uniform ? platform::sdl::ScaleMode::Uniform
                                                                    : platform::sdl::ScaleMode::Stretch;
  options.resources = resources;
  s->canvas_ = platform::sdl::OffscreenCanvas::open(options, error);
  if (!s->canvas_) return nullptr;
  test::DriverOptions driving;
  driving.contentWidth = area.width;
  driving.contentHeight = area.height;
  driving.resources = resources;
  driving.imageSizesFromResources = true;
  driving.fonts = &s->canvas_->fontMetrics();
  s->driver_ = std::make_unique<test::Driver>(driving);
  auto& device = s->driver_->device();
  device.setModel(phone.model);
  device.setPlatformName(phone.model.starts_with("iP") ? "iPhone OS" : "Android");
  device.setScreenPixels(phone.pixelWidth, phone.pixelHeight);
  device.setNowSeconds(1'705'500'000);  // mid-January 2024, the sample's season
  auto ads = std::make_unique<platform::sdl::DesktopAds>(s->driver_->ui());
  s->ads_ = ads.get();
  s->driver_->useAds(std::move(ads));
  s->services_.emplace(s->driver_->services());
  app::BuildSettings settings;
  settings.endpoint = "http://127.0.0.1:9/default.aspx";
  s->app_ = std::make_unique<app::App>(*s->services_, s->driver_->ui(), settings);
  return s;
}

TourSession::~TourSession() {
  // The app's screens go with it, while the driver's services still stand.
  app_.reset();
  driver_.reset();
}

void TourSession::answerFromSample(const std::filesystem::path& sample, bool longNames) {
  const ClubRenaming renaming = longNames ? longClubNames(test::fileText(sample / "mg21.json")) : ClubRenaming{};
  // A 200 ms wait for each answer, as from a data server nearby.
  test::answerFromSample(driver_->http(), sample, 200,
                         [&renaming](const std::string& body) { return renameClubs(body, renaming); });
}

std::optional<platform::sdl::PixelImage> TourSession::picture() {
  canvas_->render(driver_->stage().root(), ui::Color::black());
  return canvas_->pixels();
}

std::filesystem::path TourSession::shot(const std::string& name) {
  if (observer_) observer_(*this, name);
  if (!pictures_) return {};
  canvas_->render(driver_->stage().root(), ui::Color::black());
  const auto file = out_ / (name + ".png");
  std::string error;
  if (!canvas_->save(file, &error)) {
    std::cerr << name << ": " << error << "\n";
    return {};
  }
  test::Driver& d = *driver_;
  std::ofstream texts(out_ / (name + ".txt"));
  texts << "scene: " << d.currentScene() << (d.alertOpen() ? "  alert: " + d.alertTitle() : "") << "\n";
  for (const ui::Node* n : d.visibleTextNodes()) {
    const ui::Box b = n->worldBounds();
    texts << "[" << b.left << "," << b.top << " " << (b.right - b.left) << "x" << (b.bottom - b.top) << "] "
          << static_cast<const ui::Text*>(n)->text() << "\n";
  }
  std::cout << file.string() << "  (" << d.currentScene() << ")" << std::endl;
  return file;
}

}  // namespace mg::tour
