#include "platform/sdl/DesktopFileManager.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <ctime>
#include <iterator>

#include "platform/FreeFileName.h"
#include "platform/ui/Button.h"
#include "platform/ui/FitText.h"
#include "platform/ui/Group.h"
#include "platform/ui/Rect.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"

namespace mg::platform::sdl {

namespace {

constexpr std::size_t kMaxListed = 200;
constexpr ui::Color kNameColor = ui::Color::rgb(0.1f, 0.15f, 0.25f);
constexpr ui::Color kDetailsColor = ui::Color::rgb(0.4f, 0.42f, 0.47f);

bool isTextFile(const std::filesystem::path& p) {
  std::string ext = p.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".txt";
}

// Through the two clocks' present moments rather than file_clock::to_sys,
// which the browser build's standard library lacks; rounded to the second,
// so the microseconds between the two readings never show.
std::int64_t secondsSince1970(std::filesystem::file_time_type time) {
  using namespace std::chrono;
  const auto fileNow = std::filesystem::file_time_type::clock::now();
  const auto systemNow = system_clock::now();
  const auto system = systemNow + duration_cast<system_clock::duration>(time - fileNow);
  return round<seconds>(system.time_since_epoch()).count();
}

std::vector<ChoosableFile> textFilesIn(Folder folder, const std::filesystem::path& root) {
  std::vector<ChoosableFile> found;
  std::error_code ec;
  std::filesystem::directory_iterator it(root, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    std::error_code fe;
    if (!it->is_regular_file(fe) || !isTextFile(it->path())) continue;
    std::string name = it->path().filename().string();
    if (!Files::isPlainName(name)) continue;
    ChoosableFile file{folder, std::move(name)};
    const auto bytes = it->file_size(fe);
    if (!fe) file.bytes = bytes;
    const auto changed = it->last_write_time(fe);
    if (!fe) file.modifiedSeconds = secondsSince1970(changed);
    found.push_back(std::move(file));
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  return found;
}

// One decimal with a comma, as Spanish writes it.
std::string oneDecimal(double value) {
  const auto tenths = static_cast<long long>(std::llround(value * 10));
  return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10);
}

}  // namespace

std::string fileSizeText(std::uintmax_t bytes) {
  if (bytes == 1) return "1 byte";
  if (bytes < 1000) return std::to_string(bytes) + " bytes";
  const char* const units[] = {"kB", "MB", "GB", "TB"};
  double value = static_cast<double>(bytes) / 1000;
  std::size_t unit = 0;
  // 999.96 kB would round to "1000,0 kB": it is written "1,0 MB".
  while (value >= 999.95 && unit + 1 < std::size(units)) {
    value /= 1000;
    ++unit;
  }
  return oneDecimal(value) + " " + units[unit];
}

std::string fileTimeText(std::int64_t secondsSince1970) {
  const std::time_t t = static_cast<std::time_t>(secondsSince1970);
  std::tm local{};
  localtime_r(&t, &local);
  char text[32];
  std::strftime(text, sizeof text, "%d/%m/%Y %H:%M", &local);
  return text;
}

std::string fileDetailsText(const ChoosableFile& file) {
  return fileSizeText(file.bytes) + " \u00b7 " + fileTimeText(file.modifiedSeconds);
}

namespace {

}  // namespace

DesktopFileManager::DesktopFileManager(ui::Ui& ui, Files& files)
    : ui_(ui), files_(files), alive_(std::make_shared<bool>(true)) {}

DesktopFileManager::~DesktopFileManager() {
  *alive_ = false;
  if (auto c = chooser_.lock()) c->removeSelf();
}

std::vector<ChoosableFile> DesktopFileManager::choosableFiles() const {
  std::vector<ChoosableFile> files;
  for (Folder folder : {Folder::Downloads, Folder::Temporary}) {
    const auto& root = folder == Folder::Downloads ? files_.paths().downloads : files_.paths().temporary;
    for (auto& file : textFilesIn(folder, root)) {
      if (files.size() >= kMaxListed) return files;
      files.push_back(std::move(file));
    }
  }
  return files;
}

void DesktopFileManager::finish(PickResult result) {
  if (auto c = chooser_.lock()) c->removeSelf();
  auto done = std::move(done_);
  done_ = nullptr;
  if (!done) return;
  ui_.loop.post([alive = alive_, done = std::move(done), result] {
    if (*alive) done(result);
  });
}

void DesktopFileManager::pick(const ChoosableFile& file) {
  PickResult result;
  if (!files_.exists(file.folder, file.name) || !files_.read(file.folder, file.name)) {
    result.errorCode = 2;
  } else if (file.folder == Folder::Temporary || files_.copy(file.folder, file.name, Folder::Temporary, file.name)) {
    // A file of the temporary folder is its own copy.
    result.ok = true;
    result.fileName = file.name;
  } else {
    result.errorCode = 3;
  }
  finish(result);
}

bool DesktopFileManager::choose(const std::string& name) {
  if (!chooserShown()) return false;
  for (const auto& f : listed_) {
    if (f.name == name) {
      ChoosableFile chosen = f;
      pick(chosen);
      return true;
    }
  }
  return false;
}

void DesktopFileManager::cancelChooser() {
  if (!chooserShown()) return;
  PickResult r;
  r.errorCode = 1;
  finish(r);
}

void DesktopFileManager::pickDocument(const std::string&, const std::string& titleText,
                                      std::function<void(const PickResult&)> done) {
  if (chooserShown()) {
    // One chooser at a time, as on a phone: the earlier request is cancelled.
    cancelChooser();
  }
  done_ = std::move(done);
  listed_ = choosableFiles();
  const float w = ui_.stage.contentWidth(), h = ui_.stage.contentHeight();
  auto& layer = ui_.stage.topLayer().add<ui::Group>("file chooser");
  layer.modal = true;
  auto& shade = layer.add<ui::Rect>(w, h, ui::Color::rgb(0, 0, 0, 0.45f));
  shade.anchorX = shade.anchorY = 0;
  shade.hitTestable = true;
  shade.setTouchHandler([](const ui::TouchEvent&) { return true; });
  const float left = 15, top = 50, pw = w - 30, ph = h - 100;
  auto& panel = layer.add<ui::Rect>(pw, ph, ui::Color::white());
  panel.anchorX = panel.anchorY = 0;
  panel.x = left;
  panel.y = top;
  panel.cornerRadius = 12;
  auto& title = layer.add<ui::Text>(ui_.fonts, titleText.empty() ? "Elija un archivo de texto" : titleText,
                                    ui::TextStyle{{"default", 16, true}, ui::Color::rgb(0.07f, 0.2f, 0.39f)});
  title.x = w / 2;
  title.y = top + 22;

  ui::ScrollViewOptions so;
  so.left = left + 8;
  so.top = top + 44;
  so.width = pw - 16;
  so.height = ph - 100;
  auto& list = layer.add<ui::ScrollView>(ui_, so);
  float y = 0;
  if (listed_.empty()) {
    auto& none = list.content().add<ui::Text>(ui_.fonts, "No hay archivos de texto en Descargas",
                                              ui::TextStyle{{"default", 13, false}, ui::Color::rgb(0.4f, 0.4f, 0.4f)});
    none.x = so.width / 2;
    none.y = 20;
  }
  // Each file on two lines, as a desktop file manager shows it: the name,
  // and under it its size and the date of its last change.
  const float rowHeight = 42, textLeft = 10;
  for (const auto& f : listed_) {
    ui::ButtonOptions bo;
    bo.name = f.name;
    bo.font = {"default", 13, false};
    bo.labelColor = ui::Color::rgb(0.1f, 0.15f, 0.25f);
    bo.labelOverColor = ui::Color::rgb(0.8f, 0.1f, 0.1f);
    bo.fill = ui::Color::rgb(0.94f, 0.96f, 0.99f);
    bo.overFill = ui::Color::rgb(0.85f, 0.9f, 0.98f);
    bo.cornerRadius = 6;
    bo.width = so.width - 4;
    bo.height = rowHeight - 4;
    std::string name = f.name;
    bo.onRelease = [this, alive = alive_, name] {
      if (*alive) choose(name);
    };
    auto& b = list.content().add<ui::Button>(ui_, bo);
    b.x = so.width / 2;
    b.y = y + rowHeight / 2;
    const float room = bo.width - 2 * textLeft;
    auto& label = list.content().add<ui::Text>(ui_.fonts, "", ui::TextStyle{{"default", 13, true}, kNameColor});
    label.name = "file name";
    label.anchorX = 0;
    label.x = 2 + textLeft;
    label.y = y + 12;
    label.touchEnabled = false;
    ui::fitTextNode(ui_.fonts, label, f.name, 13, room, 8);
    auto& details = list.content().add<ui::Text>(ui_.fonts, "", ui::TextStyle{{"default", 11, false}, kDetailsColor});
    details.name = "file details";
    details.anchorX = 0;
    details.x = 2 + textLeft;
    details.y = y + 28;
    details.touchEnabled = false;
    ui::fitTextNode(ui_.fonts, details, fileDetailsText(f), 11, room, 7);
    y += rowHeight;
  }
  list.updateScrollHeight();

  ui::ButtonOptions cancel;
  cancel.name = "file chooser cancel";
  cancel.label = "Cancelar";
  cancel.font = {"default", 15, true};
  cancel.labelColor = ui::Color::white();
  cancel.labelOverColor = ui::Color::rgb(1, 0.85f, 0.85f);
  cancel.fill = ui::Color::rgb(0.76f, 0.17f, 0.19f);
  cancel.overFill = ui::Color::rgb(0.6f, 0.1f, 0.12f);
  cancel.cornerRadius = 8;
  cancel.width = 130;
  cancel.height = 36;
  cancel.onRelease = [this, alive = alive_] {
    if (*alive) cancelChooser();
  };
  auto& cb = layer.add<ui::Button>(ui_, cancel);
  cb.x = w / 2;
  cb.y = top + ph - 30;
  chooser_ = layer.weak();
}

void DesktopFileManager::copyToDownloads(const std::string& documentsFile, std::function<void(bool)> done) {
  std::error_code ec;
  std::filesystem::create_directories(files_.paths().downloads, ec);
  bool copied = files_.copy(Folder::Documents, documentsFile, Folder::Downloads,
                            freeFileName(files_, Folder::Downloads, documentsFile));
  ui_.loop.post([alive = alive_, done = std::move(done), copied] {
    if (*alive && done) done(copied);
  });
}

}  // namespace mg::platform::sdl
