#pragma once
// How deep a JSON text nests its arrays and objects, counted on the text
// itself so that a hostile document is refused before any parser (or any
// recursive copy, comparison or dump of the parsed value) sees it.
#include <cstddef>
#include <string_view>

namespace mg {

// True when no array or object of text (outside strings) opens more than
// limit levels deep; the top-level value is level 1. Text that is not JSON
// gives a meaningless but safe answer: the parser refuses it afterwards.
bool jsonNestingWithin(std::string_view text, int limit);

// Calls at(index, byte, depth) for every byte of text that lies outside its
// strings, depth being the bracket level before that byte, until at gives
// false. Only the structure is looked at, never whether the text is valid, so
// any bytes at all can be walked; a stray closing bracket never takes the
// depth below 0.
template <class At>
void walkJsonStructure(std::string_view text, At&& at) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
      continue;
    }
    if (!at(i, c, depth)) return;
    if (c == '[' || c == '{')
      ++depth;
    else if ((c == ']' || c == '}') && depth > 0)
      --depth;
  }
}

}  // namespace mg
