#pragma once
// Easing curves: progress t from 0 to 1 mapped onto 0 to 1.
namespace mg::ui {

enum class Easing { Linear, InQuad, OutQuad, InOutQuad, InExpo, OutExpo, InOutExpo };

// ease(e, 0) == 0 and ease(e, 1) == 1 exactly for every curve; t is clamped.
float ease(Easing easing, float t);

}  // namespace mg::ui
