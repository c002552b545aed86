#include "server/columns/ColumnDevelopment.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

#include "common/bets/CouponRule.h"
#include "common/bets/FilterRule.h"

namespace mg::server {
namespace {

// The most lines of the fastest factors laid out together and copied as one.
constexpr std::uint64_t kBlockLines = 256;

// The marked characters of a row, in coupon order.
std::string marked(const std::string& row, bool goals) {
  const std::string_view marks = goals ? wire::kGoalChars : wire::kSignChars;
  std::string out;
  for (std::size_t i = 0; i < marks.size(); ++i)
    if (row[i] == marks[i]) out += marks[i];
  return out;
}

int positionOf(int row) { return static_cast<int>(wire::linePositionOfRow(row)); }

void fail(std::string* why, std::string text) {
  if (why) *why = std::move(text);
}

}  // namespace

std::optional<ColumnDevelopment> ColumnDevelopment::plan(const ColumnOrder& order, std::string* why) {
  if (!order.bet) {
    fail(why, "unknown bet type");
    return std::nullopt;
  }
  const BetEntry& bet = *order.bet;
  std::array<std::string, kCouponRows> signs;
  for (int i = 0; i < kCouponRows; ++i) {
    const auto n = static_cast<std::size_t>(i);
    signs[n] = marked(order.rows[n], i >= kSignRows);
  }

  // Which coupons the bet develops, and which sign rows its words cover, is
  // the rule the app checks its coupons by, so nothing it prices is refused.
  const bool filtered = order.filters && order.filters->any();
  const bets::CouponVerdict verdict = filtered ? bets::judgeFilteredCoupon(bet.code(), order.rows, *order.filters)
                                               : bets::judgeCoupon(bet.code(), order.rows);
  if (!verdict.accepted()) {
    fail(why, verdict.refusal);
    return std::nullopt;
  }
  if (filtered) {
    // The goal pairs in the order of their two factors, the away goals fastest.
    std::vector<std::string> goals;
    for (char home : signs[kSignRows])
      for (char away : signs[kSignRows + 1]) goals.push_back({home, away});
    ColumnDevelopment development;
    development.filtered_ =
        std::make_shared<const FilteredColumns>(bets::couponMarks(order.rows), *order.filters, std::move(goals));
    development.count_ = development.filtered_->count();
    return development;
  }
  const Words& betWords = verdict.code ? verdict.code->words : bet.words();

  const std::vector<int>& wordRows = verdict.wordRows;
  const int firstWordRow = wordRows.empty() ? -1 : *std::min_element(wordRows.begin(), wordRows.end());

  ColumnDevelopment development;
  development.count_ = 1;
  std::size_t placed = 0;  // positions given to factors so far
  // A factor of `positions`, one choice per `width` characters of `choices`.
  auto add = [&](std::span<const int> positions, std::string_view choices) {
    Factor& factor = development.factors_[development.factorCount_++];
    factor.firstPosition = static_cast<std::uint8_t>(placed);
    for (int p : positions) development.positions_[placed++] = static_cast<std::uint8_t>(p);
    factor.width = static_cast<std::uint8_t>(placed - factor.firstPosition);
    factor.choices = static_cast<std::uint32_t>(choices.size() / factor.width);
    factor.firstChar = static_cast<std::uint32_t>(development.chars_.size());
    development.chars_.append(choices);
    development.count_ *= factor.choices;
  };
  for (int i = 0; i < kCouponRows; ++i) {
    if (i == firstWordRow) {
      std::vector<int> positions;
      for (int wordRow : wordRows) positions.push_back(positionOf(wordRow));
      std::string choices;
      for (const std::string& word : betWords) {
        for (std::size_t k = 0; k < word.size(); ++k) {
          const std::string& rowSigns = signs[static_cast<std::size_t>(wordRows[k])];
          choices += rowSigns[static_cast<std::size_t>(word[k] - '0')];
        }
      }
      add(positions, choices);
    }
    if (std::find(wordRows.begin(), wordRows.end(), i) != wordRows.end()) continue;
    const int position = positionOf(i);
    add({&position, 1}, signs[static_cast<std::size_t>(i)]);
    // Every factor has at most 729 choices, so the count cannot overflow
    // before it passes the limit.
    if (development.count_ > kMaxColumns) break;
  }
  if (development.count_ > kMaxColumns) {
    fail(why, "the coupon has more columns than are served");
    return std::nullopt;
  }
  development.chars_.shrink_to_fit();
  return development;
}

void ColumnDevelopment::place(char* line, std::size_t f, std::size_t digit) const {
  const Factor& factor = factors_[f];
  const char* choice = chars_.data() + factor.firstChar + digit * factor.width;
  const std::uint8_t* position = positions_.data() + factor.firstPosition;
  for (std::size_t k = 0; k < factor.width; ++k) line[position[k]] = choice[k];
}

void ColumnDevelopment::placeInEveryLine(char* lines, std::uint64_t count, std::size_t f, std::size_t digit) const {
  // The same characters at the same places of every line: one strided pass
  // per character, the common one-character factor without a loop inside.
  const Factor& factor = factors_[f];
  const char* choice = chars_.data() + factor.firstChar + digit * factor.width;
  for (std::size_t k = 0; k < factor.width; ++k) {
    char* at = lines + positions_[factor.firstPosition + k];
    const char c = choice[k];
    for (std::uint64_t b = 0; b < count; ++b) at[b * kLineBytes] = c;
  }
}

std::uint64_t ColumnDevelopment::blockLines(std::uint64_t atMost) const {
  if (filtered_) return 1;
  std::uint64_t lines = 1;
  for (std::size_t f = factorCount_; f-- > 0;) {
    if (lines * factors_[f].choices > atMost) break;
    lines *= factors_[f].choices;
  }
  return lines;
}

std::uint64_t ColumnDevelopment::heldBytes() const {
  // A short string lives inside the object; a longer one on the heap.
  const std::uint64_t chars = chars_.capacity() > std::string().capacity() ? chars_.capacity() + 1 : 0;
  return sizeof *this + chars + (filtered_ ? filtered_->heldBytes() : 0);
}

std::string ColumnDevelopment::column(std::uint64_t index) const {
  if (filtered_) return filtered_->column(index);
  std::string line(kColumnChars, '?');
  for (std::size_t f = factorCount_; f-- > 0;) {
    const std::uint64_t n = factors_[f].choices;
    place(line.data(), f, static_cast<std::size_t>(index % n));
    index /= n;
  }
  return line;
}

std::string ColumnDevelopment::bytes(std::uint64_t offset, std::size_t length) const {
  const std::uint64_t size = byteSize();
  if (offset >= size) return {};
  std::string out(static_cast<std::size_t>(std::min<std::uint64_t>(size - offset, length)), '\0');
  out.resize(write(offset, out.data(), out.size()));
  return out;
}

std::size_t ColumnDevelopment::write(std::uint64_t offset, char* out, std::size_t length) const {
  const std::uint64_t size = byteSize();
  if (offset >= size || length == 0) return 0;
  const auto total = static_cast<std::size_t>(std::min<std::uint64_t>(size - offset, length));
  if (filtered_) {
    filtered_->write(offset, out, total);
    return total;
  }

  // The odometer at the first line of the range: one digit per factor, the
  // last factor the fastest.
  const std::size_t factors = factorCount_;
  std::array<std::size_t, kColumnChars> digit{};
  std::uint64_t index = offset / kLineBytes;
  for (std::size_t f = factors; f-- > 0;) {
    const std::uint64_t n = factors_[f].choices;
    digit[f] = static_cast<std::size_t>(index % n);
    index /= n;
  }
  index = offset / kLineBytes;
  char line[kLineBytes];
  line[kColumnChars] = wire::kLineEnd;
  auto placeIn = [&](char* into, std::size_t f) { place(into, f, digit[f]); };
  std::fill(line, line + kColumnChars, '?');
  for (std::size_t f = 0; f < factors; ++f) placeIn(line, f);

  // The fastest factors together make a block of lines that repeats with
  // only the slower factors' characters changed.
  std::size_t inner = 0;
  std::uint64_t blockLines = 1;
  while (inner < factors) {
    const std::uint64_t n = factors_[factors - 1 - inner].choices;
    if (inner > 0 && blockLines * n > kBlockLines) break;
    blockLines *= n;
    ++inner;
  }
  const std::size_t firstInner = factors - inner;
  const std::size_t blockBytes = static_cast<std::size_t>(blockLines) * kLineBytes;

  // Steps the digits of factors [lowest, last] as an odometer of their own,
  // placing each moved one into `into`; returns the slowest factor moved.
  auto step = [&](std::size_t lowest, std::size_t last, char* into) {
    for (std::size_t f = last + 1; f-- > lowest;) {
      const bool wrapped = ++digit[f] == factors_[f].choices;
      if (wrapped) digit[f] = 0;
      placeIn(into, f);
      if (!wrapped) return f;
    }
    return lowest;
  };

  std::size_t done = 0;
  std::size_t from = static_cast<std::size_t>(offset % kLineBytes);
  auto emitLine = [&] {
    const std::size_t take = std::min(kLineBytes - from, total - done);
    std::memcpy(out + done, line + from, take);
    done += take;
    from = 0;
    if (factors > 0) step(0, factors - 1, line);
    ++index;
  };
  auto blockFits = [&] { return from == 0 && index % blockLines == 0 && total - done >= blockBytes; };
  while (done < total && !blockFits()) emitLine();
  if (done < total && factors > 0) {
    // At a block start the fast digits are all 0: lay the block out once.
    thread_local std::vector<char> block;
    block.resize(blockBytes);
    // Only the fast factors move while it is laid out, and they are back at
    // 0 when it is done.
    for (std::uint64_t b = 0; b < blockLines; ++b) {
      std::memcpy(block.data() + b * kLineBytes, line, kLineBytes);
      step(firstInner, factors - 1, line);
    }
    while (total - done >= blockBytes) {
      std::memcpy(out + done, block.data(), blockBytes);
      done += blockBytes;
      index += blockLines;
      if (firstInner == 0) continue;
      // The slow factors step once a block; each one that moved is patched
      // into every line of the block.
      const std::size_t moved = step(0, firstInner - 1, line);
      for (std::size_t f = moved; f < firstInner; ++f)
        placeInEveryLine(block.data(), blockLines, f, digit[f]);
    }
    while (done < total) emitLine();
  }
  return total;
}

}  // namespace mg::server
