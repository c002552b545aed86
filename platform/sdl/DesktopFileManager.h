#pragma once
// The system file manager on the desktop: an in-app chooser of the text files
// in the public Downloads folder and the temporary folder, and a copy into
// Downloads. Drawn with display nodes on the stage's top layer.
//
// A pick is copied into the temporary folder under its own name and reported
// by that name; "Cancelar" reports error 1, a file that cannot be read 2, a
// copy that fails 3. Results arrive on the loop, after the call returns.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/FileManager.h"
#include "platform/Files.h"

namespace mg::ui {
struct Ui;
class Node;
}  // namespace mg::ui

namespace mg::platform::sdl {

struct ChoosableFile {
  Folder folder;
  std::string name;
  std::uintmax_t bytes = 0;
  std::int64_t modifiedSeconds = 0;  // since 1970, UTC
};

// A file's size as desktop file managers write it, in Spanish: "532 bytes",
// "1 byte", "15,9 kB", "81,3 MB", "2,1 GB" (units of 1000).
std::string fileSizeText(std::uintmax_t bytes);
// The moment of a change in the local time: "31/12/2026 19:40".
std::string fileTimeText(std::int64_t secondsSince1970);
// What the chooser shows under a file's name: size and date, "81,3 MB · 31/12/2026 19:40".
std::string fileDetailsText(const ChoosableFile& file);

class DesktopFileManager : public FileManager {
 public:
  DesktopFileManager(ui::Ui& ui, Files& files);
  ~DesktopFileManager() override;

  void pickDocument(const std::string& mimeType, const std::string& title,
                    std::function<void(const PickResult&)> done) override;
  void copyToDownloads(const std::string& documentsFile, std::function<void(bool copied)> done) override;

  // What the chooser lists: plain-named text files of Downloads, then of the
  // temporary folder, each sorted by name.
  std::vector<ChoosableFile> choosableFiles() const;
  bool chooserShown() const { return !chooser_.expired(); }
  // Picks as a tap on the chooser's entry would (false when it is not listed).
  bool choose(const std::string& name);
  void cancelChooser();

 private:
  void finish(PickResult result);
  void pick(const ChoosableFile& file);

  ui::Ui& ui_;
  Files& files_;
  std::weak_ptr<ui::Node> chooser_;
  std::vector<ChoosableFile> listed_;
  std::function<void(const PickResult&)> done_;
  std::shared_ptr<bool> alive_;
};

}  // namespace mg::platform::sdl
