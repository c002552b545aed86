#include "app/main/AppFlags.h"

#include <charconv>

namespace mg::app {

namespace {

std::optional<int> wholeNumber(const std::string& text, int lo, int hi) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < lo || value > hi)
    return std::nullopt;
  return value;
}

ParsedAppFlags fail(std::string why) { return ParsedAppFlags{std::nullopt, std::move(why)}; }

}  // namespace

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
      auto port = wholeNumber(value, 1, 65535);
      if (!port) return fail("--probe-port wants 1 to 65535, got " + value);
      flags.settings.probePort = *port;
    } else if (flag == "--partner-url") {
      flags.settings.partnerUrl = value;
    } else if (flag == "--open-picker-after") {
      auto ms = wholeNumber(value, 0, 3'600'000);
      if (!ms) return fail("--open-picker-after wants milliseconds, got " + value);
      flags.openPickerAfterMs = *ms;
    } else {
      return fail("unknown flag " + flag);
    }
  }
  return ParsedAppFlags{std::move(flags), {}};
}

}  // namespace mg::app
