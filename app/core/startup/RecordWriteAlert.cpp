#include "app/core/startup/RecordWriteAlert.h"

#include <memory>
#include <string>

#include "app/core/startup/StartupTexts.h"
#include "platform/ui/Ui.h"

namespace mg::app {

void reportRecordWriteFailures(AppContext& context) {
  ui::Ui& ui = context.ui;
  auto alerts = std::make_shared<RecordWriteAlerts>();
  context.state.recordWritten = [&ui, alerts](RecordWrite write, bool written) {
    if (auto text = alerts->after(write, written))
      ui.alerts.show(kRecordWriteFailedTitle, std::string(*text), {kOkButton});
  };
}

}  // namespace mg::app
