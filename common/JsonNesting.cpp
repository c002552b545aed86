#include "common/JsonNesting.h"

namespace mg {

bool jsonNestingWithin(std::string_view text, int limit) {
  bool within = true;
  walkJsonStructure(text, [&](std::size_t, char c, int depth) {
    if ((c == '[' || c == '{') && depth + 1 > limit) within = false;
    return within;
  });
  return within;
}

}  // namespace mg
