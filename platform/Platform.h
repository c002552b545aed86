#pragma once
// The services the app takes from its platform, handed to it in one bundle.
// The display tree, widgets, scenes and alerts live in platform/ui.
#include "platform/Ads.h"
#include "platform/Device.h"
#include "platform/DocumentsKeeper.h"
#include "platform/FileManager.h"
#include "platform/Files.h"
#include "platform/Http.h"
#include "platform/Loop.h"

namespace mg::platform {

struct Services {
  Loop& loop;
  Files& files;
  Http& http;
  Probe& probe;
  Device& device;
  Ads& ads;
  FileManager& fileManager;
  // Null where a write lasts once it returns.
  DocumentsKeeper* keeper = nullptr;
};

}  // namespace mg::platform
