#pragma once
// A data-server client on scripted services, for the tests of what asks the
// server for documents: temporary folders, a virtual loop, scripted answers,
// a fake device and the app state the client reads its prefix from.
#include <gtest/gtest.h>

#include "app/core/AppState.h"
#include "app/core/Request.h"
#include "platform/headless/FakeDevice.h"
#include "platform/headless/ScriptedHttp.h"
#include "platform/headless/TempFolders.h"
#include "platform/loop/VirtualLoop.h"

namespace mg::app {

class ScriptedClientTest : public ::testing::Test {
 protected:
  platform::TempFolders folders;
  platform::Files files{folders.paths()};
  platform::VirtualLoop loop;
  platform::ScriptedHttp http{loop, files};
  platform::FakeDevice device;
  AppState app;
  DataServerClient client{http, device, app};
};

}  // namespace mg::app
