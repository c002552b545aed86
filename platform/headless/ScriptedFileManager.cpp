#include "platform/headless/ScriptedFileManager.h"

#include "platform/FreeFileName.h"

namespace mg::platform {

void ScriptedFileManager::pickDocument(const std::string& mimeType, const std::string& title,
                                       std::function<void(const PickResult&)> done) {
  pickRequests_.push_back(mimeType);
  pickTitles_.push_back(title);
  PickResult result = pickResult_;
  if (picked_) {
    const bool written = files_.write(Folder::Temporary, picked_->name, picked_->content);
    result = written ? PickResult{true, picked_->name, 0} : PickResult{false, "", 3};
  }
  std::weak_ptr<int> alive = alive_;
  loop_.post([alive, done = std::move(done), result] {
    if (!alive.expired() && done) done(result);
  });
}

void ScriptedFileManager::copyToDownloads(const std::string& documentsFile,
                                          std::function<void(bool copied)> done) {
  const bool copied =
      !copyFails_ && files_.copy(Folder::Documents, documentsFile, Folder::Downloads,
                                 freeFileName(files_, Folder::Downloads, documentsFile));
  copies_.push_back(Copy{documentsFile, copied});
  std::weak_ptr<int> alive = alive_;
  loop_.post([alive, done = std::move(done), copied] {
    if (!alive.expired() && done) done(copied);
  });
}

std::shared_ptr<const ReadOnlyFile> ScriptedFileManager::openPicked(const Files& files,
                                                                    const std::string& fileName) const {
  auto file = FileManager::openPicked(files, fileName);
  return wrapPicked_ && file ? wrapPicked_(std::move(file)) : file;
}

void ScriptedFileManager::scriptPick(std::string name, std::string content) {
  picked_ = PickedDocument{std::move(name), std::move(content)};
}

void ScriptedFileManager::scriptPickResult(PickResult result) {
  picked_.reset();
  pickResult_ = std::move(result);
}

}  // namespace mg::platform
