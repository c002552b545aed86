#pragma once
// The real data server on the bundled sample, with the sample's current
// jornada set, and the app's own downloader (libcurl) to ask it for column
// files. The server stops after the driver's downloads are gone.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "app/data/Requests.h"
#include "platform/headless/driver/Driver.h"
#include "platform/headless/driver/FileText.h"
#include "platform/net/CurlHttp.h"
#include "tests/e2e/ServerProcess.h"

namespace mg::test {

inline constexpr const char* kSampleCurrentJornada = "21";

class ColumnServerFixture : public ::testing::Test {
 protected:
  ColumnServerFixture() {
    driver.useHttp(
        std::make_unique<platform::CurlHttp>(driver.loop(), driver.files(), platform::HttpTimeouts{2000, 20000}));
  }

  void SetUp() override {
    const auto db = driver.platform().folders.root() / "server.db";
    std::string out;
    ASSERT_EQ(ServerProcess::admin({"import", "--db", db.string(), MG_SAMPLE_DIR}, &out), 0) << out;
    ASSERT_EQ(ServerProcess::admin({"set-current", "--db", db.string(), kSampleCurrentJornada}, &out), 0) << out;
    std::string error;
    ASSERT_TRUE(server.start(db, error)) << error;
    prefix = app::downloadUrlPrefix("http://127.0.0.1:" + std::to_string(server.port()) + "/default.aspx", 1700000000);
  }

  // The column file the plan asks for, or nothing when the server refused
  // it. Bounded by 20 s of real time.
  std::optional<std::string> download(const std::optional<app::RequestPlan>& plan) {
    EXPECT_TRUE(plan);
    if (!plan) return std::nullopt;
    driver.files().remove(platform::Folder::Documents, plan->targetFile);
    const std::string url = app::requestUrl(prefix, app::requestId("1700000000", plan->code, plan->argument));
    std::optional<bool> ok;
    driver.services().http.download(url, plan->targetFile, [&](const platform::DownloadEvent& e) {
      if (e.ended()) ok = e.succeeded();
    });
    EXPECT_TRUE(driver.waitUntil([&] { return ok.has_value(); }, std::chrono::seconds(20), 10)) << "no answer in time";
    if (!ok || !*ok) return std::nullopt;
    return fileText(driver.folders().documents / plan->targetFile);
  }

  ServerProcess server;
  Driver driver;
  std::string prefix;
};

}  // namespace mg::test
