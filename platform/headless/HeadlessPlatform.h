#pragma once
// Every platform service in its headless form, on a virtual clock and in
// folders of its own, ready to hand to the app as one Services bundle.
#include <filesystem>

#include "platform/Files.h"
#include "platform/Platform.h"
#include "platform/headless/FakeDevice.h"
#include "platform/headless/FakeProbe.h"
#include "platform/headless/ScriptedAds.h"
#include "platform/headless/ScriptedFileManager.h"
#include "platform/headless/ScriptedHttp.h"
#include "platform/headless/TempFolders.h"
#include "platform/loop/VirtualLoop.h"

namespace mg::platform {

class HeadlessPlatform {
 public:
  explicit HeadlessPlatform(std::filesystem::path resources = {})
      : folders(std::move(resources)),
        files(folders.paths()),
        http(loop, files),
        fileManager(loop, files) {}

  Services services() { return Services{loop, files, http, probe, device, ads, fileManager}; }

  // Declared in this order so that everything that posts to the loop or
  // writes into the folders is gone before them.
  TempFolders folders;
  VirtualLoop loop;
  Files files;
  ScriptedHttp http;
  FakeProbe probe;
  FakeDevice device;
  ScriptedAds ads;
  ScriptedFileManager fileManager;
};

}  // namespace mg::platform
