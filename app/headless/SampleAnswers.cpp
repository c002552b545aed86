#include "app/headless/SampleAnswers.h"

#include "platform/headless/ScriptedOutcome.h"
#include "platform/headless/driver/FileText.h"

namespace mg::test {

void answerFromSample(platform::ScriptedHttp& http, const std::filesystem::path& sample, platform::Millis delayMs,
                      const std::function<std::string(const std::string&)>& edit) {
  auto answer = [&](const std::string& target, const std::string& source) {
    const std::string body = fileText(sample / source);
    http.scriptFile(target, platform::ScriptedOutcome::answer(edit ? edit(body) : body, delayMs));
  };
  answer("current.json", "mg21.json");
  for (int n = 19; n <= 22; ++n) {
    const auto j = std::to_string(n);
    answer("mg" + j + ".json", "mg" + j + ".json");
    answer("live" + j + ".json", "live" + j + ".json");
  }
  answer("live.json", "live.json");
  answer("red.json", "red.json");
}

}  // namespace mg::test
