#pragma once
// Where the bet-type selection takes its table from: the copy downloaded
// into the documents folder, else the copy shipped among the resources.
#include <optional>

#include "documents/BetTypeTable.h"
#include "platform/Files.h"

namespace mg::app {

inline constexpr std::string_view kReinstallMessage = "Desinstale e instale la aplicación de nuevo";

enum class BetTypeOrigin { Documents, Resources };

struct LoadedBetTypes {
  BetTypeTable table;
  BetTypeOrigin origin = BetTypeOrigin::Documents;
};

// A downloaded copy that does not read as a table (a broken transfer, a
// maintenance page) gives way to the shipped copy rather than emptying the
// list. Nothing when neither reads.
std::optional<LoadedBetTypes> loadBetTypes(const platform::Files& files);

}  // namespace mg::app
