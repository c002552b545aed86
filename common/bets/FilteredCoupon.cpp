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

constexpr std::size_t kTabledFrom = 64;

struct Row {
  int row;
  std::uint8_t marks;
  int favourite;
  std::size_t expected;  // states the next row is likely to have
};

// One row of the forward pass: the states of the next row that the states
// of `layer` lead to, and each state's children, added to `children`. `Parts` tells what each
// part of a state becomes: FilterSteps itself, or StepTables remembering
// its answers.
template <class Parts>
void buildRow(Parts& parts, const Row& r, const std::vector<std::uint32_t>& layer,
              std::vector<std::uint32_t>& nextLayer, std::vector<std::int32_t>& children, StateIndex& index) {
  using namespace state_key;
  const int row = r.row;
  // This row's children go after the rows' before it.
  const std::size_t base = children.size();
  children.resize(base + layer.size() * 3, -1);
  nextLayer.clear();
  index.reset(r.expected);
  for (std::size_t i = 0; i < layer.size(); ++i) {
    const std::uint32_t from = layer[i];
    const std::uint32_t counts = from & 0xFF, runs = from >> kRun & 0xFF;
    const std::uint32_t changes = from >> kChanges & 15, favourites = from >> kFavourites & 15;
    const std::uint32_t last = from >> kLast & 3;
    // Before the first row there is no last sign; after it, the signs
    // other than the last one change.
    const bool first = last == 3;
    const FilterSteps::Three counted = parts.counts(row, counts);
    const FilterSteps::Two changesTo = parts.changes(row, changes);
    const FilterSteps::Two runTo = parts.run(row, runs);
    const FilterSteps::Two favouritesTo = parts.favourites(row, favourites);
    for (int sign = 0; sign < 3; ++sign) {
      if (!(r.marks >> sign & 1)) continue;
      const std::size_t changed = !first && last != static_cast<std::uint32_t>(sign);
      // A dead part is all ones, and so is the state it makes: one test for
      // the four parts.
      std::uint32_t to = counted[static_cast<std::size_t>(sign)] | changesTo[changed] | runTo[changed] |
                         favouritesTo[sign == r.favourite];
      if (to == FilterSteps::kDead) continue;
      // The last sign matters only to the changes and runs still counted.
      const std::uint32_t lastSign = to & FilterSteps::kNeedsLast ? static_cast<std::uint32_t>(sign) << kLast : 0;
      to = (to & ~FilterSteps::kNeedsLast) | lastSign;
      // Every column that gets past the last row is kept and has nothing
      // left to tell apart, so the last row's states are one state.
      if (row == kFilterRows - 1) to = 0;
      children[base + i * 3 + static_cast<std::size_t>(sign)] = index.find(to, nextLayer);
    }
  }
}

// The tables of the last count this thread let go of, for the next to fill:
// the sheet recounts at every step of a line, and memory given back and
// taken again is paged in afresh, which costs a large count a fifth of its
// time. Tables past kKeptAtMost are let go of.
constexpr std::size_t kKeptAtMost = 4u << 20;
struct SpareTables {
  std::vector<std::int32_t> children;
  std::vector<std::uint64_t> completions;
  ~SpareTables();
};
// A count kept in a thread_local made before the spares outlives them at the
// thread's end: it must then neither give to them nor take from them. A bool
// has no destructor, so it can still be read then.
thread_local bool sparesGone = false;
thread_local SpareTables spares;
SpareTables::~SpareTables() { sparesGone = true; }

template <class T>
void keepSpare(std::vector<T>& spare, std::vector<T>& used) {
  if (used.capacity() > spare.capacity() && used.capacity() * sizeof(T) <= kKeptAtMost) spare = std::move(used);
}

}  // namespace

FilteredCoupon::~FilteredCoupon() {
  if (sparesGone) return;
  keepSpare(spares.children, children_);
  keepSpare(spares.completions, completions_);
}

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
  if (!sparesGone) {
    children_ = std::move(spares.children);
    completions_ = std::move(spares.completions);
  }
  children_.clear();
  completions_.clear();
  thread_local std::vector<std::uint32_t> layer, nextLayer;
  layer.assign(1, state_key::kStartKey);
  std::size_t before = 1;
  for (int row = 0; row < kFilterRows; ++row) {
    const auto n = static_cast<std::size_t>(row);
    firstState_[n + 1] = firstState_[n] + layer.size();
    // The next row grows about as this one did, and by three at most.
    const std::size_t expected = std::min(layer.size() * 3, layer.size() * layer.size() / before + 1);
    before = std::max<std::size_t>(layer.size(), 1);
    const Row here{row, marks[n], steps.favourite(row), expected};
    // Below some tens of states most answers are asked for once, and
    // remembering them costs more than working them out again.
    if (layer.size() >= kTabledFrom)
      buildRow(tables, here, layer, nextLayer, children_, index);
    else
      buildRow(steps, here, layer, nextLayer, children_, index);
    layer.swap(nextLayer);
  }
  firstState_[kFilterRows + 1] = firstState_[kFilterRows] + layer.size();

  completions_.assign(firstState_[kFilterRows + 1], 0);
  std::fill(completions_.begin() + static_cast<std::ptrdiff_t>(at(kFilterRows)), completions_.end(), 1);
  for (int row = kFilterRows - 1; row >= 0; --row) {
    const std::int32_t* children = children_.data() + at(row) * 3;
    const std::uint64_t* below = completions_.data() + at(row + 1);
    std::uint64_t* here = completions_.data() + at(row);
    for (std::size_t i = 0; i < states(row); ++i)
      for (std::size_t s = 0; s < 3; ++s)
        if (const std::int32_t c = children[i * 3 + s]; c >= 0) here[i] += below[c];
  }
}

double FilteredCoupon::keptChance(const RowChances& chances) const {
  std::vector<double> below(states(kFilterRows), 1.0), here;
  for (int row = kFilterRows - 1; row >= 0; --row) {
    const std::int32_t* children = children_.data() + at(row) * 3;
    const auto& p = chances[static_cast<std::size_t>(row)];
    here.assign(states(row), 0.0);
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
  std::vector<HitChances> below(states(kFilterRows), HitChances{1.0}), here;
  for (int row = kFilterRows - 1; row >= 0; --row) {
    const std::int32_t* children = children_.data() + at(row) * 3;
    const auto& p = chances[static_cast<std::size_t>(row)];
    const int degree = kFilterRows - row;
    here.assign(states(row), HitChances{});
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

}  // namespace mg::bets
