#include "app/core/ObtainDocument.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/ScriptedClientTest.h"

namespace mg::app {
namespace {

using platform::ScriptedOutcome;

std::string jornada(const std::string& number, const std::string& fecha) {
  return R"({"quiniela":{"jornada":")" + number + R"(","fecha":")" + fecha + R"("}})";
}

class ObtainJornadaTest : public ScriptedClientTest {
 protected:
  RequestHandle obtain(std::string_view number, ObtainOptions options) {
    auto download = [this](const RequestPlan& plan, platform::DownloadListener listener) {
      return client.request(plan, std::move(listener));
    };
    return obtainJornada(files, download, number, options, [this](ObtainedJornada o) { seen.push_back(std::move(o)); });
  }

  std::vector<ObtainedJornada> seen;
};

TEST_F(ObtainJornadaTest, CachedDownloadedRefusedOfflineOrFailed) {
  constexpr ObtainOptions kCacheFirst{true, true}, kDownloadFirst{false, true}, kOffline{true, false};
  const std::string cachedCopy = jornada("7", "cached");
  const std::string fresh = jornada("7", "fresh");
  struct Case {
    const char* label;
    std::optional<std::string> cached;  // the file before, if any
    ObtainOptions options;
    std::optional<ScriptedOutcome> answer;  // nothing: no request may be sent
    std::optional<std::string> fecha;       // the document's date, if one comes
    DocumentFrom from;
    DocumentMissing missing;
  };
  const Case cases[] = {
      {"cached", cachedCopy, kCacheFirst, std::nullopt, "cached", DocumentFrom::Cache, {}},
      {"cached, offline", cachedCopy, kOffline, std::nullopt, "cached", DocumentFrom::Cache, {}},
      {"downloaded", std::nullopt, kCacheFirst, ScriptedOutcome::answer(fresh), "fresh", DocumentFrom::Download, {}},
      {"an unreadable copy is fetched anew", "{", kCacheFirst, ScriptedOutcome::answer(fresh), "fresh",
       DocumentFrom::Download, {}},
      {"downloaded over a good copy", cachedCopy, kDownloadFirst, ScriptedOutcome::answer(fresh), "fresh",
       DocumentFrom::Download, {}},
      {"failed, the copy serves", cachedCopy, kDownloadFirst, ScriptedOutcome::failure(), "cached",
       DocumentFrom::CacheAfterFailure, {}},
      {"offline without a copy", std::nullopt, kOffline, std::nullopt, std::nullopt, {}, DocumentMissing::Offline},
      {"failed without a copy", std::nullopt, kCacheFirst, ScriptedOutcome::failure(), std::nullopt, {},
       DocumentMissing::NotDownloaded},
      {"failed over an unreadable copy", "{", kCacheFirst, ScriptedOutcome::failure(), std::nullopt, {},
       DocumentMissing::CacheUnreadable},
      {"refused", cachedCopy, kDownloadFirst, ScriptedOutcome::answer("none", 0, 404), std::nullopt, {},
       DocumentMissing::NoDocument},
      {"no file left", std::nullopt, kCacheFirst, ScriptedOutcome::endedWithoutFile(), std::nullopt, {},
       DocumentMissing::NoDocument},
      {"arrived unreadable", std::nullopt, kCacheFirst, ScriptedOutcome::answer("[1]"), std::nullopt, {},
       DocumentMissing::ArrivedUnreadable},
  };
  for (const Case& c : cases) {
    files.remove(platform::Folder::Documents, "mg7.json");
    if (c.cached) {
      ASSERT_TRUE(files.write(platform::Folder::Documents, "mg7.json", *c.cached));
    }
    if (c.answer) http.scriptFile("mg7.json", *c.answer);
    const std::size_t sent = http.requests().size();
    seen.clear();
    obtain("7", c.options);
    loop.advance(10);
    EXPECT_EQ(http.requests().size() - sent, c.answer ? 1u : 0u) << c.label;
    ASSERT_EQ(seen.size(), 1u) << c.label;
    const ObtainedJornada& o = seen[0];
    ASSERT_EQ(o.document.has_value(), c.fecha.has_value()) << c.label;
    if (o.document) {
      EXPECT_EQ(o.document->field("fecha"), c.fecha) << c.label;
      EXPECT_EQ(o.from, c.from) << c.label;
    } else {
      EXPECT_EQ(o.missing, c.missing) << c.label;
    }
  }
}

TEST_F(ObtainJornadaTest, ANumberThatNamesNoFileAsksForNothing) {
  for (const char* number : {"", "../7", "7x"}) {
    seen.clear();
    obtain(number, ObtainOptions{});
    ASSERT_EQ(seen.size(), 1u) << number;
    EXPECT_FALSE(seen[0].document) << number;
    EXPECT_EQ(seen[0].missing, DocumentMissing::NoSuchNumber) << number;
  }
  EXPECT_TRUE(http.requests().empty());
}

TEST_F(ObtainJornadaTest, ACancelledDownloadNeverAnswers) {
  http.scriptFile("mg7.json", ScriptedOutcome::answer(jornada("7", "fresh"), 50));
  RequestHandle handle = obtain("7", ObtainOptions{});
  ASSERT_FALSE(handle.empty());
  handle.cancel();  // as a screen does when it is left
  loop.advance(100);
  EXPECT_TRUE(seen.empty());
  EXPECT_FALSE(files.exists(platform::Folder::Documents, "mg7.json"));
}

}  // namespace
}  // namespace mg::app
