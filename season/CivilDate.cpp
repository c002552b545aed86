#include "season/CivilDate.h"

#include <array>
#include <cstdio>

namespace mg::season {

namespace {
constexpr std::array<std::string_view, 7> kWeekdays = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<std::string_view, 7> kSpanishWeekdays = {"Lunes",   "Martes", "Miércoles", "Jueves",
                                                              "Viernes", "Sábado", "Domingo"};
constexpr std::array<std::string_view, 7> kSpanishShort = {"Lun", "Mar", "Mié", "Jue", "Vie", "Sáb", "Dom"};

bool isLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeap(year) ? 29 : kDays[month - 1];
}

std::optional<int> digits(std::string_view text) {
  if (text.empty() || text.size() > 4) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}
}  // namespace

// Counts whole 400-year eras from 0000-03-01 so that leap days fall at the end
// of each computed year.
int64_t dayNumber(const CivilDate& date) {
  const int64_t y = date.month <= 2 ? date.year - 1 : date.year;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yearOfEra = y - era * 400;
  const int64_t monthFromMarch = (date.month + 9) % 12;
  const int64_t dayOfYear = (153 * monthFromMarch + 2) / 5 + date.day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

CivilDate civilFromDayNumber(int64_t days) {
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t dayOfEra = days - era * 146097;
  const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
  CivilDate out;
  out.day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
  out.month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
  out.year = static_cast<int>(yearOfEra + era * 400 + (out.month <= 2 ? 1 : 0));
  return out;
}

bool isValidDate(const CivilDate& date) {
  return date.month >= 1 && date.month <= 12 && date.day >= 1 && date.day <= daysInMonth(date.year, date.month);
}

int weekdayIndex(int64_t days) {
  // 1970-01-01 was a Thursday (index 3).
  int64_t w = (days + 3) % 7;
  if (w < 0) w += 7;
  return static_cast<int>(w);
}

std::string_view weekdayAbbrev(int index) { return kWeekdays.at(static_cast<std::size_t>(index)); }
std::string_view monthAbbrev(int month) { return kMonths.at(static_cast<std::size_t>(month - 1)); }
std::string_view spanishWeekday(int index) { return kSpanishWeekdays.at(static_cast<std::size_t>(index)); }
std::string_view spanishWeekdayShort(int index) { return kSpanishShort.at(static_cast<std::size_t>(index)); }

std::optional<int> weekdayFromAbbrev(std::string_view text) {
  for (std::size_t i = 0; i < kWeekdays.size(); ++i)
    if (kWeekdays[i] == text) return static_cast<int>(i);
  return std::nullopt;
}

std::optional<int> monthFromAbbrev(std::string_view text) {
  for (std::size_t i = 0; i < kMonths.size(); ++i)
    if (kMonths[i] == text) return static_cast<int>(i + 1);
  return std::nullopt;
}

std::optional<int64_t> parseIsoDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const auto y = digits(text.substr(0, 4));
  const auto m = digits(text.substr(5, 2));
  const auto d = digits(text.substr(8, 2));
  if (!y || !m || !d) return std::nullopt;
  const CivilDate date{*y, *m, *d};
  if (!isValidDate(date)) return std::nullopt;
  return dayNumber(date);
}

std::optional<Moment> parseIsoMoment(std::string_view text) {
  if (text.size() == 10) {
    const auto day = parseIsoDate(text);
    if (!day) return std::nullopt;
    return momentOf(*day, 0);
  }
  if (text.size() != 16 || (text[10] != ' ' && text[10] != 'T') || text[13] != ':') return std::nullopt;
  const auto day = parseIsoDate(text.substr(0, 10));
  const auto h = digits(text.substr(11, 2));
  const auto mi = digits(text.substr(14, 2));
  if (!day || !h || !mi || *h > 23 || *mi > 59) return std::nullopt;
  return momentOf(*day, *h * 60 + *mi);
}

std::string formatDayMonthYear(int64_t dayNum) {
  const CivilDate d = civilFromDayNumber(dayNum);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", d.day, d.month, d.year);
  return buf;
}

std::string formatDayMonth(int64_t dayNum) {
  const CivilDate d = civilFromDayNumber(dayNum);
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d/%02d", d.day, d.month);
  return buf;
}

std::string formatClock(int minuteOfDay) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d:%02d", (minuteOfDay / 60) % 100, minuteOfDay % 60);
  return buf;
}

std::string formatMoment(Moment moment) {
  int64_t day = moment / kMinutesPerDay;
  int64_t minute = moment % kMinutesPerDay;
  if (minute < 0) {
    minute += kMinutesPerDay;
    --day;
  }
  return formatDayMonthYear(day) + " " + formatClock(static_cast<int>(minute));
}

std::string formatIsoDate(int64_t dayNum) {
  const CivilDate d = civilFromDayNumber(dayNum);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
  return buf;
}

}  // namespace mg::season
