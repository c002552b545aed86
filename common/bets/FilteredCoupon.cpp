#include "common/bets/FilteredCoupon.h"

#include <algorithm>
#include <bit>

#include "common/bets/FilterSteps.h"

namespace mg::bets {
namespace {

// Open addressing from a state's key to its index in the row being built.
// A slot holds the key and the index side by side, so a probe touches one
// cache line, which is where the building pass spends its time.
class StateIndex {
 public:
  // Empty, for a row expected to have about `expected` states.
  void reset(std::size_t expected) {
    std::size_t size = 16;
    while (size < expected * 2) size <<= 1;
    resize(size);
  }
  // The index in `states` of the key, added at its end when it is new.
  [[gnu::always_inline]] std::int32_t find(std::uint32_t key, std::vector<std::uint32_t>& states) {
    std::size_t at = home(key);
    while (true) {
      Slot& slot = slots_[at];
      if (slot.key == key) return slot.index;
      if (slot.key == kEmpty) {
        const auto fresh = static_cast<std::int32_t>(states.size());
        slot = {key, fresh};
        states.push_back(key);
        // Kept at most half full, so that probes stay short and one always
        // ends on an empty slot.
        if (states.size() * 2 > slots_.size()) grow(states);
        return fresh;
      }
      at = (at + 1) & mask_;
    }
  }

 private:
  static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;
  struct Slot {
    std::uint32_t key;
    std::int32_t index;
  };

  // Fibonacci hashing: the top bits of the key times 2^64 over the golden ratio.
  std::size_t home(std::uint32_t key) const {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);
  }
  void resize(std::size_t size) {
    slots_.assign(size, Slot{kEmpty, 0});
    mask_ = size - 1;
    shift_ = 64 - std::countr_zero(size);
  }
  void grow(const std::vector<std::uint32_t>& states) {
    resize(slots_.size() * 2);
    for (std::size_t i = 0; i < states.size(); ++i) {
      std::size_t at = home(states[i]);
      while (slots_[at].key != kEmpty) at = (at + 1) & mask_;
      slots_[at] = {states[i], static_cast<std::int32_t>(i)};
    }
  }
  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
  int shift_ = 60;
};

constexpr std::size_t kTabledFrom = 256;

struct Row {
  int row;
  std::uint8_t marks;
  int favourite;
  std::size_t expected;  // states the next row is likely to have
};

// One row of the forward pass: the states of the next row that the states
// of `layer` lead to, and each state's children. `Parts` tells what each
// part of a state becomes: FilterSteps itself, or StepTables remembering
// its answers.
template <class Parts>
void buildRow(Parts& parts, const Row& r, const std::vector<std::uint32_t>& layer,
              std::vector<std::uint32_t>& nextLayer, std::vector<std::int32_t>& children, StateIndex& index) {
  using namespace state_key;
  const int row = r.row;
  children.assign(layer.size() * 3, -1);
  nextLayer.clear();
  index.reset(r.expected);
  for (std::size_t i = 0; i < layer.size(); ++i) {
    const std::uint32_t from = layer[i];
    const std::uint32_t counts = from & 0xFF, runs = from >> kRun & 0xFF;
    const std::uint32_t changes = from >> kChanges & 15, favourites = from >> kFavourites & 15;
    const std::uint32_t last = from >> kLast & 3;
    // Before the first row nothing changes and every run starts; after it,
    // the signs other than the last one change and start a run.
    const bool first = last == 3;
    const std::uint32_t sameChanges = parts.changes(row, changes, false);
    const std::uint32_t otherChanges = parts.changes(row, changes, true);
    const std::uint32_t sameRun = parts.run(row, runs, first);
    const std::uint32_t otherRun = parts.run(row, runs, true);
    for (int sign = 0; sign < 3; ++sign) {
      if (!(r.marks >> sign & 1)) continue;
      const bool changed = !first && last != static_cast<std::uint32_t>(sign);
      // A dead part is all ones, and so is the state it makes: one test for
      // the four parts.
      std::uint32_t to = parts.counts(row, counts, sign) | (changed ? otherChanges : sameChanges) |
                         (changed ? otherRun : sameRun) | parts.favourites(row, favourites, sign == r.favourite);
      if (to == FilterSteps::kDead) continue;
      // The last sign matters only to the changes and runs still counted.
      const std::uint32_t lastSign = to & FilterSteps::kNeedsLast ? static_cast<std::uint32_t>(sign) << kLast : 0;
      to = (to & ~FilterSteps::kNeedsLast) | lastSign;
      // Every column that gets past the last row is kept and has nothing
      // left to tell apart, so the last row's states are one state.
      if (row == kFilterRows - 1) to = 0;
      children[i * 3 + static_cast<std::size_t>(sign)] = index.find(to, nextLayer);
    }
  }
}

}  // namespace

RowMarks rowMarks(const std::array<std::string_view, kFilterRows>& rows) {
  RowMarks marks{};
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const std::string_view row = rows[r];
    if (row.size() > 0 && row[0] == '1') marks[r] |= 1;
    if (row.size() > 1 && row[1] == 'X') marks[r] |= 2;
    if (row.size() > 2 && row[2] == '2') marks[r] |= 4;
  }
  return marks;
}

FilteredCoupon::FilteredCoupon(const RowMarks& marks, const ColumnFilters& filters) : marks_(marks) {
  const FilterSteps steps(marks, filters);
  // Kept from one count to the next on this thread: the sheet recounts at
  // every step of a line, and fresh tables would be paged in each time.
  thread_local StateIndex index;
  thread_local StepTables tables;
  tables.begin(steps);
  std::vector<std::uint32_t> layer{state_key::kStartKey};
  std::vector<std::uint32_t> nextLayer;
  std::size_t before = 1;
  for (int row = 0; row < kFilterRows; ++row) {
    // The next row grows about as this one did, and by three at most.
    const std::size_t expected = std::min(layer.size() * 3, layer.size() * layer.size() / before + 1);
    before = std::max<std::size_t>(layer.size(), 1);
    const Row here{row, marks[static_cast<std::size_t>(row)], steps.favourite(row), expected};
    auto& children = children_[static_cast<std::size_t>(row)];
    // Below some hundred states most answers are asked for once, and
    // remembering them costs more than working them out again.
    if (layer.size() >= kTabledFrom)
      buildRow(tables, here, layer, nextLayer, children, index);
    else
      buildRow(steps, here, layer, nextLayer, children, index);
    layer.swap(nextLayer);
  }
  completions_[kFilterRows].assign(layer.size(), 1);
  for (int row = kFilterRows - 1; row >= 0; --row) {
    const auto& children = children_[static_cast<std::size_t>(row)];
    const auto& below = completions_[static_cast<std::size_t>(row) + 1];
    auto& here = completions_[static_cast<std::size_t>(row)];
    here.assign(children.size() / 3, 0);
    for (std::size_t i = 0; i < here.size(); ++i)
      for (std::size_t s = 0; s < 3; ++s)
        if (const std::int32_t c = children[i * 3 + s]; c >= 0) here[i] += below[static_cast<std::size_t>(c)];
  }
}

double FilteredCoupon::keptChance(const RowChances& chances) const {
  std::vector<double> below(completions_[kFilterRows].size(), 1.0), here;
  for (int row = kFilterRows - 1; row >= 0; --row) {
    const auto& children = children_[static_cast<std::size_t>(row)];
    const auto& p = chances[static_cast<std::size_t>(row)];
    here.assign(children.size() / 3, 0.0);
    for (std::size_t i = 0; i < here.size(); ++i)
      for (std::size_t s = 0; s < 3; ++s)
        if (const std::int32_t c = children[i * 3 + s]; c >= 0) here[i] += p[s] * below[static_cast<std::size_t>(c)];
    below.swap(here);
  }
  return below.empty() ? 0.0 : below[0];
}

double FilteredCoupon::survival(const RowChances& chances) const {
  // The coupon's own chance: the product of each row's marked chances.
  double held = 1;
  for (std::size_t row = 0; row < kFilterRows; ++row) {
    double marked = 0;
    for (std::size_t s = 0; s < 3; ++s)
      if (marks_[row] >> s & 1) marked += chances[row][s];
    held *= marked;
  }
  return held > 0 ? keptChance(chances) / held : 0.0;
}

HitChances FilteredCoupon::expectedHits(const RowChances& chances) const {
  // Per state, the polynomial in x of its completions: each row multiplies
  // by (p·x + 1 − p) for the sign taken, p that sign's chance.
  std::vector<HitChances> below(completions_[kFilterRows].size(), HitChances{1.0}), here;
  for (int row = kFilterRows - 1; row >= 0; --row) {
    const auto& children = children_[static_cast<std::size_t>(row)];
    const auto& p = chances[static_cast<std::size_t>(row)];
    const int degree = kFilterRows - row;
    here.assign(children.size() / 3, HitChances{});
    for (std::size_t i = 0; i < here.size(); ++i)
      for (std::size_t s = 0; s < 3; ++s) {
        const std::int32_t c = children[i * 3 + s];
        if (c < 0) continue;
        const HitChances& tail = below[static_cast<std::size_t>(c)];
        HitChances& out = here[i];
        for (int k = degree; k >= 0; --k) {
          const auto n = static_cast<std::size_t>(k);
          out[n] += tail[n] * (1 - p[s]) + (k > 0 ? tail[n - 1] * p[s] : 0.0);
        }
      }
    below.swap(here);
  }
  return below.empty() ? HitChances{} : below[0];
}

std::size_t FilteredCoupon::stateCount() const {
  std::size_t n = 0;
  for (const auto& layer : completions_) n += layer.size();
  return n;
}

}  // namespace mg::bets
