#pragma once
// A file manager whose pick the test scripts, and whose copy into Downloads
// really copies through Files. Results arrive at the loop's next turn, as the
// system's would, never inside the call.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/FileManager.h"
#include "platform/Files.h"
#include "platform/Loop.h"

namespace mg::platform {

class ScriptedFileManager : public FileManager {
 public:
  struct Copy {
    std::string file;
    bool copied = false;
  };

  ScriptedFileManager(Loop& loop, Files& files) : loop_(loop), files_(files) {}

  void pickDocument(const std::string& mimeType, const std::string& title,
                    std::function<void(const PickResult&)> done) override;
  void copyToDownloads(const std::string& documentsFile,
                       std::function<void(bool copied)> done) override;

  // The user picks a document with this content: it is written into the
  // temporary folder under `name` when the pick happens, and reported.
  void scriptPick(std::string name, std::string content);
  // The pick reports this result as it is (a cancel, a failure code...).
  void scriptPickResult(PickResult result);
  // Every later copy into Downloads reports failure without copying.
  void setCopyFails(bool fails) { copyFails_ = fails; }
  // Picked files are opened through this: it is given the copy in the
  // temporary folder and returns what the app reads (a file whose bytes
  // come late, or that counts its reads).
  using PickedWrapper = std::function<std::shared_ptr<const ReadOnlyFile>(std::shared_ptr<const ReadOnlyFile>)>;
  void wrapPicked(PickedWrapper wrap) { wrapPicked_ = std::move(wrap); }
  std::shared_ptr<const ReadOnlyFile> openPicked(const Files& files, const std::string& fileName) const override;

  const std::vector<std::string>& pickRequests() const { return pickRequests_; }
  const std::vector<std::string>& pickTitles() const { return pickTitles_; }
  const std::vector<Copy>& copies() const { return copies_; }

 private:
  struct PickedDocument {
    std::string name;
    std::string content;
  };

  Loop& loop_;
  Files& files_;
  std::optional<PickedDocument> picked_;
  PickResult pickResult_{false, "", 1};  // cancelled until scripted
  bool copyFails_ = false;
  PickedWrapper wrapPicked_;
  std::vector<std::string> pickRequests_;
  std::vector<std::string> pickTitles_;
  std::vector<Copy> copies_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace mg::platform
