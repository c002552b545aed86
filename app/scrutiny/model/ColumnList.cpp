/*
 * Answers for the lines of a list by turning an index into a file offset and reading there only
 * when asked. The offset comes from the index itself, from a line number or from a stored offset,
 * depending on which factory built the list. Stored offsets carry the short-line flag in their top
 * bit, so it is masked off before a read.
 */
#include "app/scrutiny/model/ColumnList.h"

#include <algorithm>


namespace mg::app {

// 13 bytes get no row, 14 do.
bool hasDetailRow(std::string_view line) { return line.size() > kDetailShortLine; }

namespace {
constexpr std::size_t kHeadBytes = kUsualLineChars + 1;
constexpr std::uint64_t kUsualStep = kUsualLineChars + 1;
}  // namespace

std::shared_ptr<const ColumnList> ColumnList::everyUsualLine(std::shared_ptr<const ColumnFile> file,
                                                             std::uint64_t lines) {
  auto list = std::make_shared<ColumnList>();
  list->file_ = std::move(file);
  list->every_ = lines;
  return list;
}

std::shared_ptr<const ColumnList> ColumnList::usualLines(std::shared_ptr<const ColumnFile> file,
                                                         std::vector<std::uint32_t> numbers) {
  auto list = std::make_shared<ColumnList>();
  list->file_ = std::move(file);
  list->numbers_ = std::move(numbers);
  return list;
}

std::shared_ptr<const ColumnList> ColumnList::atOffsets(std::shared_ptr<const ColumnFile> file,
                                                        std::vector<std::uint64_t> offsetsAndShortFlags) {
  auto list = std::make_shared<ColumnList>();
  list->file_ = std::move(file);
  list->offsets_ = std::move(offsetsAndShortFlags);
  list->byOffsets_ = true;
  return list;
}

std::shared_ptr<const ColumnList> ColumnList::ofLines(const std::vector<std::string>& lines) {
  std::string bytes;
  std::vector<std::uint64_t> offsets;
  offsets.reserve(lines.size());
  for (const auto& line : lines) {
    // The offset is taken before the line is added: after a first line "1X", flagged short, the
    // second starts at 3.
    offsets.push_back(bytes.size() | (hasDetailRow(line) ? 0 : kShortFlag));
    bytes += line;
    bytes += wire::kLineEnd;
  }
  return atOffsets(ColumnFile::inMemory(std::move(bytes)), std::move(offsets));
}

std::size_t ColumnList::size() const {
  if (byOffsets_) return offsets_.size();
  // An empty `numbers_` falls back to every_, which usualLines leaves at 0, so a list built from
  // no numbers stays empty.
  return numbers_.empty() ? static_cast<std::size_t>(every_) : numbers_.size();
}

std::uint64_t ColumnList::offsetOf(std::size_t i) const {
  if (byOffsets_) return offsets_[i] & ~kShortFlag;
  // Line number 2 starts at 2 * 17 = 34.
  return (numbers_.empty() ? static_cast<std::uint64_t>(i) : numbers_[i]) * kUsualStep;
}

std::string ColumnList::head(std::size_t i) const {
  if (i >= size()) return {};
  char bytes[kHeadBytes];
  const std::size_t got = file_->readAt(offsetOf(i), bytes, sizeof bytes);
  // The read may run into the following line, so the text is cut at the first line feed; a usual
  // line has it as byte 17 and gives 16 characters.
  const auto* feed = static_cast<const char*>(std::memchr(bytes, wire::kLineEnd, got));
  return std::string(bytes, feed ? static_cast<std::size_t>(feed - bytes) : got);
}

bool ColumnList::isShown(std::size_t i) const {
  if (i >= size()) return false;
  // Usual lines have 16 characters, above the short limit, so only stored offsets need the flag
  // checked.
  return !byOffsets_ || (offsets_[i] & kShortFlag) == 0;
}

// `self` must be the pointer that owns this list: it is what the caller gets back when nothing is
// dropped, saving a copy of the offsets.
std::shared_ptr<const ColumnList> ColumnList::shownOnly(const std::shared_ptr<const ColumnList>& self) const {
  if (!byOffsets_ || std::none_of(offsets_.begin(), offsets_.end(),
                                  [](std::uint64_t o) { return (o & kShortFlag) != 0; }))
    return self;
  std::vector<std::uint64_t> shown;
  for (const std::uint64_t o : offsets_)
    if ((o & kShortFlag) == 0) shown.push_back(o);
  return atOffsets(file_, std::move(shown));
}

}  // namespace mg::app
