#include "app/main/AppFlags.h"

#include "common/Text.h"

namespace mg::app {

namespace {

ParsedAppFlags fail(std::string why) { return ParsedAppFlags{std::nullopt, std::move(why)}; }

}  // namespace

std::string appFlagsHelp() {
  return "  --endpoint URL          the data server's download page (http:// or https://)\n"
         "  --probe-host HOST       the host of the connectivity probe\n"
         "  --probe-port N          its port, 1 to 65535 (80)\n"
         "  --partner-url URL       the address shown in the exit question\n"
         "  --open-picker-after MS  open the menu's jornada picker this long after the start\n";
}

ParsedAppFlags parseAppFlags(const std::vector<std::string>& args, BuildSettings defaults) {
  AppFlags flags{std::move(defaults), std::nullopt};
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    if (i + 1 >= args.size()) return fail(flag + " needs a value");
    const std::string& value = args[++i];
    if (flag == "--endpoint") {
      if (!value.starts_with("http://") && !value.starts_with("https://"))
        return fail("--endpoint wants an http:// address, got " + value);
      flags.settings.endpoint = value;
    } else if (flag == "--probe-host") {
      if (value.empty()) return fail("--probe-host wants a host name");
      flags.settings.probeHost = value;
    } else if (flag == "--probe-port") {
      auto port = mg::wholeNumberIn(value, 1, 65535);
      if (!port) return fail("--probe-port wants 1 to 65535, got " + value);
      flags.settings.probePort = static_cast<int>(*port);
    } else if (flag == "--partner-url") {
      flags.settings.partnerUrl = value;
    } else if (flag == "--open-picker-after") {
      auto ms = mg::wholeNumberIn(value, 0, 3'600'000);
      if (!ms) return fail("--open-picker-after wants milliseconds, got " + value);
      flags.openPickerAfterMs = static_cast<int>(*ms);
    } else {
      return fail("unknown flag " + flag);
    }
  }
  return ParsedAppFlags{std::move(flags), {}};
}

}  // namespace mg::app
