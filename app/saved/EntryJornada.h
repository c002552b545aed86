#pragma once
// The jornada document a saved entry needs before it can be opened or
// shared: the cached "mg" + N + ".json" when it reads, otherwise fetched
// again from the data server into that file. The entry is loaded into the
// app state only once its document is at hand, so a failure leaves the
// coupon in the editor as it was.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/core/AppContext.h"
#include "app/core/Request.h"
#include "documents/JornadaDocument.h"

namespace mg::app {

struct EntryJornada {
  std::optional<JornadaDocument> document;
  std::string_view failure;  // the alert text when there is no document
};

// Calls done at once when the cached document reads, else when the fetch
// ends. The handle cancels a fetch in flight (done then never runs).
RequestHandle obtainEntryJornada(AppContext& context, std::string_view number,
                                 std::function<void(EntryJornada)> done);

}  // namespace mg::app
