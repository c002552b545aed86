#pragma once
// The system file manager in a browser: the page's file chooser for a pick
// (the chosen file stays where the browser keeps it and is read in slices
// as it is scored, PickedFile) and a browser download for an export, under
// the file's own name ("Marcagoles16.txt"): of the file's bytes, or, for a
// file that is a link to an answer too big for the page (BrowserDownload.h),
// straight from the server. Results arrive on the loop, after the call
// returns.
#include <functional>
#include <string>

#include "platform/FileManager.h"
#include "platform/Files.h"
#include "platform/Loop.h"

namespace mg::platform::web {

class WebFileManager : public FileManager {
 public:
  WebFileManager(Loop& loop, const Files& files) : loop_(loop), files_(files) {}
  ~WebFileManager() override;

  void pickDocument(const std::string& mimeType, const std::string& title,
                    std::function<void(const PickResult&)> done) override;
  void copyToDownloads(const std::string& documentsFile, std::function<void(bool copied)> done) override;
  std::shared_ptr<const ReadOnlyFile> openPicked(const Files& files, const std::string& fileName) const override;

 private:
  void pollPick();
  Loop& loop_;
  const Files& files_;
  std::function<void(const PickResult&)> pickDone_;
  TimerId pickPoll_ = 0;
};

}  // namespace mg::platform::web
