#include "app/core/RecordSalvage.h"

#include "common/JsonNesting.h"

#include <vector>

#include "common/Base64.h"
#include "common/Limits.h"

namespace mg::app {

namespace {

using nlohmann::json;

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::string_view kSetAsideKey = "setAside";
constexpr std::string_view kSetAsideBase64Key = "setAsideBase64";

// A top-level member opens one level below the record; a saved entry two.
constexpr int kMemberMaxNesting = kRecordMaxNesting - 1;
constexpr int kEntryMaxNesting = kRecordMaxNesting - 2;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

// The bracket that closes the one text opens with; npos when the text ends first.
std::size_t closingBracket(std::string_view text) {
  std::size_t found = std::string_view::npos;
  walkJsonStructure(text, [&](std::size_t i, char c, int depth) {
    if ((c == ']' || c == '}') && depth == 1) {
      found = i;
      return false;
    }
    return true;
  });
  return found;
}

std::vector<std::string_view> splitAtLevel(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  walkJsonStructure(text, [&](std::size_t i, char c, int depth) {
    if (c == separator && depth == 0) {
      pieces.push_back(text.substr(start, i - start));
      start = i + 1;
    }
    return true;
  });
  pieces.push_back(text.substr(start));
  if (pieces.size() == 1 && trim(pieces.front()).empty()) pieces.clear();
  return pieces;
}

std::size_t firstAtLevel(std::string_view text, char wanted) {
  std::size_t found = std::string_view::npos;
  walkJsonStructure(text, [&](std::size_t i, char c, int depth) {
    if (c == wanted && depth == 0) {
      found = i;
      return false;
    }
    return true;
  });
  return found;
}

int nestingOf(std::string_view text) {
  int deepest = 0;
  walkJsonStructure(text, [&](std::size_t, char c, int depth) {
    if ((c == '[' || c == '{') && depth + 1 > deepest) deepest = depth + 1;
    return true;
  });
  return deepest;
}

std::optional<json> decode(std::string_view text) {
  json value = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded()) return std::nullopt;
  return value;
}

struct Salvager {
  RecordSalvage out;
  bool decodedAny = false;

  json piece(std::string_view text, int maxNesting) {
    // A piece nested too deep is never handed to the parser: it could not be
    // written back where it stands anyway.
    if (!text.empty() && nestingOf(text) <= maxNesting) {
      if (auto value = decode(text)) {
        decodedAny = true;
        return std::move(*value);
      }
    }
    out.damaged = true;
    return setAsideForm(text);
  }

  // The value of "saves" when it opens as a list: each entry on its own.
  json list(std::string_view text) {
    json entries = json::array();
    const std::size_t close = closingBracket(text);
    std::string_view inner;
    std::string_view after;
    if (close == std::string_view::npos) {
      out.damaged = true;  // cut short: the entries before the cut still count
      inner = text.substr(1);
    } else {
      decodedAny = true;
      if (text[close] != ']') out.damaged = true;
      inner = text.substr(1, close - 1);
      after = trim(text.substr(close + 1));
    }
    for (std::string_view raw : splitAtLevel(inner, ',')) {
      const std::string_view entry = trim(raw);
      if (entry.empty()) {
        out.damaged = true;
        continue;
      }
      entries.push_back(piece(entry, kEntryMaxNesting));
    }
    if (!after.empty()) {
      out.damaged = true;
      entries.push_back(setAsideForm(after));
    }
    return entries;
  }

  std::optional<std::string> key(std::string_view text) {
    auto value = decode(text);
    if (!value || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
  }

  void keepWithoutKey(std::string_view text) {
    out.damaged = true;
    std::string name(kSetAsideKey);
    for (int n = 2; out.value.contains(name); ++n) name = std::string(kSetAsideKey) + "-" + std::to_string(n);
    out.value[name] = setAsideForm(text);
  }
};

}  // namespace

std::optional<RecordSalvage> salvageRecordText(std::string_view text) {
  if (text.size() > kRecordMaxBytes) return std::nullopt;
  if (text.starts_with(kBom)) text.remove_prefix(kBom.size());
  text = trim(text);
  if (text.empty() || text.front() != '{') return std::nullopt;

  Salvager s;
  const std::size_t close = closingBracket(text);
  std::string_view inner;
  std::string_view after;
  if (close == std::string_view::npos) {
    s.out.damaged = true;
    inner = text.substr(1);
  } else {
    if (text[close] != '}') s.out.damaged = true;
    inner = text.substr(1, close - 1);
    after = trim(text.substr(close + 1));
  }

  std::vector<std::string_view> withoutKey;

  for (std::string_view raw : splitAtLevel(inner, ',')) {
    const std::string_view member = trim(raw);
    if (member.empty()) {
      s.out.damaged = true;
      continue;
    }
    const std::size_t colon = firstAtLevel(member, ':');
    std::optional<std::string> key;
    if (colon != std::string_view::npos) key = s.key(trim(member.substr(0, colon)));
    if (!key) {
      withoutKey.push_back(member);
      continue;
    }
    const std::string_view value = trim(member.substr(colon + 1));
    if (*key == "saves" && value.starts_with('['))
      s.out.value[*key] = s.list(value);
    else
      s.out.value[*key] = s.piece(value, kMemberMaxNesting);
  }
  // In the order they stood in the text.
  if (!after.empty()) withoutKey.push_back(after);
  for (std::string_view piece : withoutKey) s.keepWithoutKey(piece);

  if (s.out.damaged && !s.decodedAny) return std::nullopt;
  return std::move(s.out);
}

json setAsideForm(std::string_view text) {
  std::string bytes(text);
  try {
    // The dump checks the text is UTF-8 (nlohmann refuses anything else).
    (void)json(bytes).dump();
    return json{{std::string(kSetAsideKey), std::move(bytes)}};
  } catch (const json::exception&) {
    return json{{std::string(kSetAsideBase64Key), base64Encode(text)}};
  }
}

std::optional<std::string> setAsideText(const json& value) {
  if (!value.is_object() || value.size() != 1) return std::nullopt;
  if (auto it = value.find(kSetAsideKey); it != value.end() && it->is_string()) return it->get<std::string>();
  if (auto it = value.find(kSetAsideBase64Key); it != value.end() && it->is_string())
    return base64Decode(it->get<std::string>());
  return std::nullopt;
}

}  // namespace mg::app
