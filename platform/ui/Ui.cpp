#include "platform/ui/Ui.h"

namespace mg::ui {

// ui_ is bound to members that are constructed right after it; none of them
// uses it before the constructor body.
UiRuntime::UiRuntime(platform::Loop& loop, const FontMetrics& fonts, const ImageSizes& images,
                     float contentWidth, float contentHeight)
    : ui_{loop, fonts, images, stage_, transitions_, alerts_, scenes_},
      stage_(contentWidth, contentHeight),
      transitions_(loop),
      alerts_(ui_),
      scenes_(ui_) {}

UiRuntime::~UiRuntime() = default;

}  // namespace mg::ui
