#pragma once
// The small text operations every screen uses: split (empty fields kept),
// all_trim, and the one-level copy of a list.
#include <memory>
#include <vector>

#include "app/core/Prediction.h"
#include "common/Text.h"

namespace mg::app {

using mg::all_trim;
using mg::split;

// A new list holding the same entries, so that later changes of the original
// do not reach the copy.
template <class T>
std::vector<T> copyList(const std::vector<T>& list) {
  return std::vector<T>(list);
}
inline std::shared_ptr<Prediction> copyList(const Prediction& prediction) {
  return std::make_shared<Prediction>(prediction);
}

}  // namespace mg::app
