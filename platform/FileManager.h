#pragma once
// The system file manager: picking a document, exporting to Downloads.
#include <functional>
#include <memory>
#include <string>

#include "platform/Files.h"
#include "platform/ReadOnlyFile.h"

namespace mg::platform {

struct PickResult {
  bool ok = false;
  std::string fileName;  // name of the copy in the temporary folder when ok
  int errorCode = 0;     // when not ok: 1 cancelled, 2 unreadable, 3 copy failed
};

class FileManager {
 public:
  virtual ~FileManager() = default;
  // Lets the user pick one document of a MIME type ("text/plain") under a
  // title shown by the chooser; the pick is copied into the temporary folder
  // and its copy's name reported.
  virtual void pickDocument(const std::string& mimeType, const std::string& title,
                            std::function<void(const PickResult&)> done) = 0;
  // Copies a documents-folder file into the public Downloads folder, under
  // the next free name when one of that name is there (FreeFileName.h).
  virtual void copyToDownloads(const std::string& documentsFile,
                               std::function<void(bool copied)> done) = 0;
  // A picked file by the name its pick reported, to read by position;
  // nothing when it is gone. By default its copy in the temporary folder; a
  // backend that keeps the pick where the user chose it (the browser's
  // File) reads it from there, slice by slice.
  virtual std::shared_ptr<const ReadOnlyFile> openPicked(const Files& files, const std::string& fileName) const;
};

}  // namespace mg::platform
