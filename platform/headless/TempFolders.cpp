#include "platform/headless/TempFolders.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace mg::platform {

namespace fs = std::filesystem;

TempFolders::TempFolders(fs::path resources) {
  std::error_code ec;
  fs::path base = fs::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string pattern = (base / "mg-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot create a temporary folder under " + base.string());
  }
  root_ = pattern;
  paths_.documents = root_ / "documents";
  paths_.temporary = root_ / "temporary";
  paths_.downloads = root_ / "downloads";
  paths_.resources = resources.empty() ? root_ / "resources" : std::move(resources);
  for (const fs::path& p : {paths_.documents, paths_.temporary, paths_.downloads}) {
    fs::create_directories(p);
  }
  if (paths_.resources.parent_path() == root_) fs::create_directories(paths_.resources);
}

TempFolders::~TempFolders() {
  std::error_code ec;
  fs::remove_all(root_, ec);
}

}  // namespace mg::platform
