#include "app/shell/ContentArea.h"

namespace mg::app {

ContentArea chooseContentArea(std::string_view model, int screenWidthPixels, int screenHeightPixels) {
  if (model.starts_with("iPad")) return {360, 480, ContentScaling::Uniform};
  if (model.starts_with("iP")) {
    if (screenHeightPixels > 960) return {320, 568, ContentScaling::Uniform};
    return {320, 480, ContentScaling::Uniform};
  }
  if (screenWidthPixels > 0 &&
      static_cast<double>(screenHeightPixels) / static_cast<double>(screenWidthPixels) > 1.72)
    return {320, 570, ContentScaling::Stretch};
  return {320, 512, ContentScaling::Stretch};
}

}  // namespace mg::app
