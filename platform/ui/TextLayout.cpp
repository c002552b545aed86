#include "platform/ui/TextLayout.h"

namespace mg::ui {

namespace {

std::size_t nextCodePoint(std::string_view s, std::size_t i) {
  ++i;
  while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  return i;
}

// Cuts a word that is wider than the line at code point boundaries.
void cutWord(std::string_view word, const Font& font, float wrap, const FontMetrics& m,
             std::vector<TextLine>& out) {
  std::size_t start = 0;
  while (start < word.size()) {
    std::size_t end = nextCodePoint(word, start);  // at least one code point per line
    while (end < word.size()) {
      std::size_t next = nextCodePoint(word, end);
      if (m.textWidth(word.substr(start, next - start), font) > wrap) break;
      end = next;
    }
    std::string_view piece = word.substr(start, end - start);
    out.push_back({std::string(piece), m.textWidth(piece, font)});
    start = end;
  }
}

void wrapParagraph(std::string_view para, const Font& font, float wrap, const FontMetrics& m,
                   std::vector<TextLine>& out) {
  if (wrap <= 0) {
    out.push_back({std::string(para), m.textWidth(para, font)});
    return;
  }
  std::string line;
  bool lineOpen = false;
  std::size_t pos = 0;
  while (pos <= para.size()) {
    std::size_t space = para.find(' ', pos);
    if (space == std::string_view::npos) space = para.size();
    std::string_view word = para.substr(pos, space - pos);
    std::string candidate = lineOpen ? line + " " + std::string(word) : std::string(word);
    if (m.textWidth(candidate, font) <= wrap) {
      line = std::move(candidate);
      lineOpen = true;
    } else {
      if (lineOpen) out.push_back({line, m.textWidth(line, font)});
      if (m.textWidth(word, font) <= wrap) {
        line = std::string(word);
        lineOpen = true;
      } else {
        cutWord(word, font, wrap, m, out);
        // The last piece of a cut word may share its line with what follows.
        line = out.back().text;
        out.pop_back();
        lineOpen = true;
      }
    }
    pos = space + 1;
  }
  if (lineOpen) out.push_back({line, m.textWidth(line, font)});
}

}  // namespace

std::vector<TextLine> layoutText(std::string_view utf8, const Font& font, float wrapWidth,
                                 const FontMetrics& metrics) {
  std::vector<TextLine> out;
  std::size_t pos = 0;
  while (true) {
    std::size_t nl = utf8.find('\n', pos);
    std::string_view para = utf8.substr(pos, nl == std::string_view::npos ? nl : nl - pos);
    if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
    wrapParagraph(para, font, wrapWidth, metrics, out);
    if (nl == std::string_view::npos) break;
    pos = nl + 1;
  }
  if (out.empty()) out.push_back({});
  return out;
}

}  // namespace mg::ui
