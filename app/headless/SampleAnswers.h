#pragma once
// The data server's answers from the bundled sample folder, as the scripted
// downloads give them: every document the app asks for by its cache file
// name, the current jornada being 21.
#include <filesystem>
#include <functional>
#include <string>

#include "platform/headless/ScriptedHttp.h"

namespace mg::test {

// Each body passed through `edit` first (none: as it is), each answer after
// delayMs of virtual time.
void answerFromSample(platform::ScriptedHttp& http, const std::filesystem::path& sample, platform::Millis delayMs = 0,
                      const std::function<std::string(const std::string&)>& edit = {});

}  // namespace mg::test
