#include "platform/ui/Easing.h"

#include <cmath>

namespace mg::ui {

float ease(Easing easing, float t) {
  if (!(t > 0)) return 0;  // also catches NaN
  if (t >= 1) return 1;
  switch (easing) {
    case Easing::Linear: return t;
    case Easing::InQuad: return t * t;
    case Easing::OutQuad: return t * (2 - t);
    case Easing::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Easing::InExpo: return std::pow(2.0f, 10 * (t - 1));
    case Easing::OutExpo: return 1 - std::pow(2.0f, -10 * t);
    case Easing::InOutExpo:
      return t < 0.5f ? 0.5f * std::pow(2.0f, 20 * t - 10)
                      : 1 - 0.5f * std::pow(2.0f, -20 * t + 10);
  }
  return t;
}

}  // namespace mg::ui
