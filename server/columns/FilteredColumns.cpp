#include "server/columns/FilteredColumns.h"

#include <bit>
#include <cstring>

#include "common/wire/ColumnLine.h"

namespace mg::server {
namespace {

// The walked rows are laid over a line as two 64-bit words, byte i of the
// line being bits 8i to 8i + 7.
static_assert(std::endian::native == std::endian::little);

constexpr std::size_t kLine = wire::kColumnChars + 1;
constexpr char kSigns[] = {'1', 'X', '2'};

}  // namespace

FilteredColumns::FilteredColumns(const bets::RowMarks& marks, const bets::ColumnFilters& filters,
                                 std::vector<std::string> goals, std::uint64_t blockBudget)
    : coupon_(marks, filters), goals_(std::move(goals)) {
  const std::uint64_t perColumn = goals_.size();
  count_ = coupon_.columns() * perColumn;
  // The fewest walked rows whose blocks fit the budget. Columns that reach
  // one state share its block, so the blocks of row r hold the sum of its
  // states' completions; at row 14 that is one line per state and goal pair.
  walked_ = bets::kFilterRows;
  for (int r = 0; r <= bets::kFilterRows; ++r) {
    std::uint64_t lines = 0;
    for (std::size_t s = 0; s < coupon_.states(r); ++s) lines += coupon_.completions(r, static_cast<int>(s)) * perColumn;
    if (lines * kLine <= blockBudget) {
      walked_ = r;
      break;
    }
  }

  // Lay out each state's block: its kept endings in order, each with every
  // goal pair, the walked rows' places left blank.
  const std::size_t states = coupon_.states(walked_);
  blockStart_.assign(states, 0);
  blockLines_.assign(states, 0);
  std::uint64_t at = 0;
  for (std::size_t s = 0; s < states; ++s) {
    blockStart_[s] = at;
    blockLines_[s] = coupon_.completions(walked_, static_cast<int>(s)) * perColumn;
    at += blockLines_[s];
  }
  blocks_.assign(static_cast<std::size_t>(at) * kLine, ' ');
  for (std::size_t s = 0; s < states; ++s) {
    char line[kLine];
    std::memset(line, ' ', kLine);
    line[wire::kColumnChars] = wire::kLineEnd;
    char* into = blocks_.data() + blockStart_[s] * kLine;
    // A walk over the rows below walked_ from state s, depth first in sign order.
    auto emit = [&](auto& self, int row, int state) -> void {
      if (row == bets::kFilterRows) {
        for (const std::string& goal : goals_) {
          line[wire::kPlenoHomeAt] = goal[0];
          line[wire::kPlenoAwayAt] = goal[1];
          std::memcpy(into, line, kLine);
          into += kLine;
        }
        return;
      }
      for (int sign = 0; sign < 3; ++sign) {
        const int next = coupon_.next(row, state, sign);
        if (next < 0 || coupon_.completions(row + 1, next) == 0) continue;
        line[row] = kSigns[sign];
        self(self, row + 1, next);
      }
    };
    emit(emit, walked_, static_cast<int>(s));
  }
  for (int r = 0; r < walked_; ++r) {
    const auto word = static_cast<std::size_t>(r / 8);
    mask_[word] |= std::uint64_t{0xFF} << (8 * (r % 8));
  }
}

void FilteredColumns::descendFirst(Path& path, int from) const {
  for (int row = from; row < walked_; ++row) {
    const auto r = static_cast<std::size_t>(row);
    for (int sign = 0; sign < 3; ++sign) {
      const int next = coupon_.next(row, path.state[r], sign);
      if (next < 0 || coupon_.completions(row + 1, next) == 0) continue;
      path.sign[r] = sign;
      path.state[r + 1] = next;
      path.prefix[r] = kSigns[sign];
      break;
    }
  }
}

FilteredColumns::Path FilteredColumns::locate(std::uint64_t index, std::uint64_t& line) const {
  Path path;
  path.state[0] = bets::FilteredCoupon::kStart;
  const std::uint64_t perColumn = goals_.size();
  for (int row = 0; row < walked_; ++row) {
    const auto r = static_cast<std::size_t>(row);
    for (int sign = 0; sign < 3; ++sign) {
      const int next = coupon_.next(row, path.state[r], sign);
      if (next < 0) continue;
      const std::uint64_t below = coupon_.completions(row + 1, next) * perColumn;
      if (index < below) {
        path.sign[r] = sign;
        path.state[r + 1] = next;
        path.prefix[r] = kSigns[sign];
        break;
      }
      index -= below;
    }
  }
  line = index;
  return path;
}

bool FilteredColumns::advance(Path& path) const {
  for (int row = walked_ - 1; row >= 0; --row) {
    const auto r = static_cast<std::size_t>(row);
    for (int sign = path.sign[r] + 1; sign < 3; ++sign) {
      const int next = coupon_.next(row, path.state[r], sign);
      if (next < 0 || coupon_.completions(row + 1, next) == 0) continue;
      path.sign[r] = sign;
      path.state[r + 1] = next;
      path.prefix[r] = kSigns[sign];
      descendFirst(path, row + 1);
      return true;
    }
  }
  return false;
}

std::string FilteredColumns::column(std::uint64_t index) const {
  std::string out(kLine, '\0');
  write(index * kLine, out.data(), kLine);
  out.pop_back();
  return out;
}

void FilteredColumns::write(std::uint64_t offset, char* out, std::size_t length) const {
  if (length == 0 || offset >= count_ * kLine) return;
  std::uint64_t line = 0;
  Path path = locate(offset / kLine, line);
  std::size_t from = static_cast<std::size_t>(offset % kLine);
  std::uint64_t words[2];
  std::memcpy(words, path.prefix.data(), sizeof words);
  std::size_t done = 0;
  while (done < length) {
    const auto block = static_cast<std::size_t>(path.state[static_cast<std::size_t>(walked_)]);
    const char* lines = blocks_.data() + blockStart_[block] * kLine;
    for (; line < blockLines_[block] && done < length; ++line) {
      const char* src = lines + line * kLine;
      if (from == 0 && length - done >= kLine) {
        // A whole line: the block's 16 characters with the walked rows'
        // characters laid over them, then its line feed.
        std::uint64_t w[2];
        std::memcpy(w, src, sizeof w);
        w[0] = (w[0] & ~mask_[0]) | (words[0] & mask_[0]);
        w[1] = (w[1] & ~mask_[1]) | (words[1] & mask_[1]);
        std::memcpy(out + done, w, sizeof w);
        out[done + 16] = src[16];
        done += kLine;
        continue;
      }
      char whole[kLine];
      std::memcpy(whole, src, kLine);
      std::memcpy(whole, path.prefix.data(), static_cast<std::size_t>(walked_));
      const std::size_t take = std::min(kLine - from, length - done);
      std::memcpy(out + done, whole + from, take);
      done += take;
      from = 0;
    }
    if (done >= length || !advance(path)) break;
    std::memcpy(words, path.prefix.data(), sizeof words);
    line = 0;
  }
}

std::uint64_t FilteredColumns::heldBytes() const {
  std::uint64_t bytes = sizeof *this + blocks_.capacity() +
                        (blockStart_.capacity() + blockLines_.capacity()) * sizeof(std::uint64_t) +
                        goals_.capacity() * sizeof(std::string);
  // Per state: its count of completions and, below the last row, its three
  // children.
  for (int r = 0; r <= bets::kFilterRows; ++r)
    bytes += coupon_.states(r) * (sizeof(std::uint64_t) + (r < bets::kFilterRows ? 3 * sizeof(std::int32_t) : 0));
  return bytes;
}

}  // namespace mg::server
