#include "season/FixtureParser.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "common/Text.h"

namespace mg::season {

int League::matchdayCount() const {
  int most = 0;
  for (const Match& m : matches) most = std::max(most, m.matchday);
  return most;
}

namespace {

constexpr std::size_t kMaxReported = 25;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::optional<int> smallNumber(std::string_view text, int most) {
  if (text.empty() || text.size() > 3) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (!isDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value > most) return std::nullopt;
  return value;
}

std::optional<Score> parseScore(std::string_view text) {
  const auto dash = text.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  const auto h = smallNumber(text.substr(0, dash), 99);
  const auto a = smallNumber(text.substr(dash + 1), 99);
  if (!h || !a) return std::nullopt;
  return Score{*h, *a};
}

// "2023/24" or "2023-24" gives 2023; a lone "2024" gives 2024 for a season
// played inside one calendar year.
std::optional<int> seasonYearOf(std::string_view title) {
  for (std::size_t i = 0; i + 4 <= title.size(); ++i) {
    if (!(isDigit(title[i]) && isDigit(title[i + 1]) && isDigit(title[i + 2]) && isDigit(title[i + 3]))) continue;
    if (i > 0 && isDigit(title[i - 1])) continue;
    if (i + 4 < title.size() && isDigit(title[i + 4])) continue;
    return std::stoi(std::string(title.substr(i, 4)));
  }
  return std::nullopt;
}

bool titleSpansTwoYears(std::string_view title) {
  for (std::size_t i = 4; i + 1 < title.size(); ++i)
    if ((title[i] == '/' || title[i] == '-') && isDigit(title[i - 1]) && isDigit(title[i + 1])) return true;
  return false;
}

// Cuts a match line into parts at runs of two or more spaces.
std::vector<std::string> wideParts(std::string_view text) {
  std::vector<std::string> parts;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    if (i >= text.size()) break;
    std::size_t j = i;
    while (j < text.size() && !(text[j] == ' ' && j + 1 < text.size() && text[j + 1] == ' ')) ++j;
    parts.emplace_back(all_trim(text.substr(i, j - i)));
    i = j;
  }
  return parts;
}

bool isPendingMark(std::string_view text) { return text == "-" || text == "v" || text == "vs" || text == "vs."; }

struct ScorePart {
  std::optional<Score> full;
  std::optional<Score> half;
  bool valid = false;
};

ScorePart parseScorePart(std::string_view text) {
  ScorePart out;
  if (isPendingMark(text)) {
    out.valid = true;
    return out;
  }
  const auto space = text.find(' ');
  out.full = parseScore(text.substr(0, space));
  if (!out.full) return out;
  if (space != std::string_view::npos) {
    const std::string rest = all_trim(text.substr(space + 1));
    if (rest.size() < 5 || rest.front() != '(' || rest.back() != ')') return out;
    out.half = parseScore(std::string_view(rest).substr(1, rest.size() - 2));
    if (!out.half || out.half->home > out.full->home || out.half->away > out.full->away) return out;
  }
  out.valid = true;
  return out;
}

class Reader {
 public:
  explicit Reader(std::string source) : source_(std::move(source)) {}

  ParseOutcome run(std::string_view text) {
    const auto lines = split(text, '\n');
    for (std::size_t i = 0; i < lines.size(); ++i) {
      lineNo_ = static_cast<int>(i + 1);
      std::string line = lines[i];
      if (!line.empty() && line.back() == '\r') line.pop_back();
      readLine(line);
    }
    if (league_.title.empty() && errors_.empty()) fail(1, "no \"= title\" line naming the season");
    if (errors_.empty() && league_.matches.empty()) fail(lineNo_, "no matches in the file");
    ParseOutcome out;
    out.errors = std::move(errors_);
    if (out.errors.empty()) out.league = std::move(league_);
    return out;
  }

 private:
  void fail(int line, const std::string& message) {
    if (errors_.size() < kMaxReported) errors_.push_back(source_ + ":" + std::to_string(line) + ": " + message);
  }
  void fail(const std::string& message) { fail(lineNo_, message); }

  void readLine(const std::string& line) {
    const std::string trimmed = all_trim(line);
    if (trimmed.empty() || trimmed.front() == '#') return;
    if (trimmed.front() == '=') return readTitle(trimmed);
    if (const auto md = matchdayOf(trimmed)) return startMatchday(*md);
    if (line.front() == ' ' || line.front() == '\t') return readMatch(trimmed);
    if (readDay(trimmed)) return;
    fail("unreadable line: \"" + trimmed + "\"");
  }

  void readTitle(const std::string& trimmed) {
    if (!league_.title.empty()) return fail("a second title line");
    league_.title = all_trim(std::string_view(trimmed).substr(1));
    const auto year = seasonYearOf(league_.title);
    if (!year) return fail("the title names no season year, such as 2023/24");
    league_.seasonStartYear = *year;
    twoYears_ = titleSpansTwoYears(league_.title);
  }

  static std::optional<int> matchdayOf(const std::string& trimmed) {
    std::string_view view(trimmed);
    const auto at = view.find("Matchday ");
    if (at == std::string_view::npos) return std::nullopt;
    // Only a bullet may stand before the word.
    for (std::size_t i = 0; i < at; ++i)
      if (static_cast<unsigned char>(view[i]) < 0x80 && view[i] != ' ') return std::nullopt;
    const auto number = smallNumber(all_trim(view.substr(at + 9)), 200);
    if (!number || *number == 0) return std::nullopt;
    return number;
  }

  void startMatchday(int number) {
    if (league_.title.empty()) fail("a matchday before the \"= title\" line");
    matchday_ = number;
    day_.reset();
  }

  bool readDay(const std::string& trimmed) {
    const auto parts = split(trimmed, ' ');
    if (parts.size() < 3 || parts.size() > 4) return false;
    const auto weekday = weekdayFromAbbrev(parts[0]);
    const auto month = monthFromAbbrev(parts[1]);
    const auto dayOfMonth = smallNumber(parts[2], 31);
    if (!weekday || !month || !dayOfMonth) return false;
    if (matchday_ == 0) {
      fail("a day line before any matchday");
      return true;
    }
    int year = league_.seasonStartYear;
    if (parts.size() == 4) {
      const auto given = smallNumber(parts[3], 9999);
      if (!given || *given < 1900) {
        fail("unreadable year in day line: \"" + trimmed + "\"");
        return true;
      }
      year = *given;
    } else if (twoYears_ && *month < 7) {
      year += 1;
    }
    const CivilDate date{year, *month, *dayOfMonth};
    if (!isValidDate(date)) {
      fail("no such date: \"" + trimmed + "\"");
      return true;
    }
    const int64_t dayNum = dayNumber(date);
    if (weekdayIndex(dayNum) != *weekday) {
      fail("\"" + trimmed + "\" is a " + std::string(weekdayAbbrev(weekdayIndex(dayNum))) + " in " +
           std::to_string(year));
      return true;
    }
    day_ = dayNum;
    lastKickoff_ = -1;
    return true;
  }

  void readMatch(const std::string& trimmed) {
    if (matchday_ == 0 || !day_) return fail("a match line before its matchday and day lines");
    std::string_view rest(trimmed);
    int kickoff = -1;
    if (rest.size() >= 5 && isDigit(rest[0]) && isDigit(rest[1]) && rest[2] == ':' && isDigit(rest[3]) &&
        isDigit(rest[4]) && (rest.size() == 5 || rest[5] == ' ')) {
      const int h = (rest[0] - '0') * 10 + (rest[1] - '0');
      const int m = (rest[3] - '0') * 10 + (rest[4] - '0');
      if (h > 23 || m > 59) return fail("no such kick-off time: \"" + std::string(rest.substr(0, 5)) + "\"");
      kickoff = h * 60 + m;
      rest.remove_prefix(5);
    } else {
      // A line without its own time shares the kick-off of the line above.
      kickoff = lastKickoff_;
    }
    const auto parts = wideParts(rest);
    if (parts.size() != 3) return fail("unreadable match line: \"" + trimmed + "\"");
    const ScorePart score = parseScorePart(parts[1]);
    if (!score.valid) return fail("unreadable score \"" + parts[1] + "\"");
    if (parts[0] == parts[2]) return fail("a club cannot play itself: \"" + parts[0] + "\"");
    for (const std::string& club : {parts[0], parts[2]}) {
      if (club.find_first_of(";|") != std::string::npos) return fail("a club name holds \";\" or \"|\"");
      if (!seenInMatchday_[matchday_].insert(club).second)
        return fail("\"" + club + "\" plays twice in matchday " + std::to_string(matchday_));
      if (clubSet_.insert(club).second) league_.clubs.push_back(club);
    }
    Match match;
    match.matchday = matchday_;
    match.day = *day_;
    match.kickoff = kickoff;
    match.home = parts[0];
    match.away = parts[2];
    match.full = score.full;
    match.half = score.half;
    if (match.full && !match.half && match.full->home == 0 && match.full->away == 0) match.half = Score{0, 0};
    match.line = lineNo_;
    lastKickoff_ = kickoff;
    league_.matches.push_back(std::move(match));
  }

  std::string source_;
  League league_;
  std::vector<std::string> errors_;
  int lineNo_ = 0;
  int matchday_ = 0;
  std::optional<int64_t> day_;
  int lastKickoff_ = -1;
  bool twoYears_ = false;
  std::map<int, std::set<std::string>> seenInMatchday_;
  std::set<std::string> clubSet_;
};

}  // namespace

ParseOutcome parseFixtureText(std::string_view text, const std::string& sourceName) {
  return Reader(sourceName).run(text);
}

ParseOutcome parseFixtureFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ParseOutcome out;
    out.errors.push_back(path + ": cannot be read");
    return out;
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  return parseFixtureText(buffer.str(), path);
}

}  // namespace mg::season
