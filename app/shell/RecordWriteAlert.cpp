#include "app/shell/RecordWriteAlert.h"

#include <memory>
#include <string>

#include "app/shell/StartupTexts.h"
#include "platform/ui/Ui.h"

namespace mg::app {

void reportRecordWriteFailures(AppContext& context) {
  ui::Ui& ui = context.ui;
  auto alerts = std::make_shared<RecordWriteAlerts>();
  platform::DocumentsKeeper* keeper = context.services.keeper;
  context.state.recordWritten = [&ui, alerts, keeper](RecordWrite write, bool written) {
    auto tell = [&ui, alerts, write](bool lasting) {
      if (auto text = alerts->after(write, lasting))
        ui.alerts.show(kRecordWriteFailedTitle, std::string(*text), {kOkButton});
    };
    // Where the folder reaches lasting storage later, the write is done (or
    // failed) when the keeper says so.
    if (written && keeper) keeper->whenKept(tell);
    else tell(written);
  };
}

}  // namespace mg::app
