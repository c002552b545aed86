#pragma once
// The app's own command-line flags, after the front end has taken its own:
//   --endpoint URL       the data server's download page
//   --probe-host HOST    the host of the connectivity probe
//   --probe-port N       its port (80)
//   --partner-url URL    the address shown in the exit question
//   --open-picker-after MS   opens the menu's jornada picker this long after
//                        the start, when the menu is on show (for screenshots)
#include <optional>
#include <string>
#include <vector>

#include "app/core/BuildSettings.h"

namespace mg::app {

struct AppFlags {
  BuildSettings settings;
  std::optional<int> openPickerAfterMs;
};

struct ParsedAppFlags {
  std::optional<AppFlags> flags;
  std::string error;  // when flags is empty
};

ParsedAppFlags parseAppFlags(const std::vector<std::string>& args, BuildSettings defaults = {});

// The flags above, one a line, for --help.
std::string appFlagsHelp();

}  // namespace mg::app
