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
  std::vector<std::string> pickRequests_;
  std::vector<std::string> pickTitles_;
  std::vector<Copy> copies_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace mg::platform
