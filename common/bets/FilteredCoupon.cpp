#include "common/bets/FilteredCoupon.h"

#include <algorithm>
#include <bit>

namespace mg::bets {
namespace {

// A state packed into 32 bits, four bits a field; fields a filter does not
// need stay 0, so states that differ only there are one state.
// The value of a field whose condition every completion meets.
constexpr int kSure = 15;

struct State {
  int ones = 0, draws = 0, changes = 0, run = 0, longest = 0, favourites = 0, last = 3;

  std::uint32_t key() const {
    return static_cast<std::uint32_t>(ones | draws << 4 | changes << 8 | run << 12 | longest << 16 |
                                      favourites << 20 | last << 24);
  }
  static State of(std::uint32_t key) {
    State s;
    s.ones = key & 15;
    s.draws = key >> 4 & 15;
    s.changes = key >> 8 & 15;
    s.run = key >> 12 & 15;
    s.longest = key >> 16 & 15;
    s.favourites = key >> 20 & 15;
    s.last = static_cast<int>(key >> 24 & 3);
    return s;
  }
};

// Open addressing from a state's key to its index in the row being built.
// A slot holds the key and the index side by side, so a probe touches one
// cache line, which is where the building pass spends its time.
class StateIndex {
 public:
  void reset(std::size_t expected) {
    std::size_t size = 16;
    while (size < expected * 2) size <<= 1;
    resize(size);
  }
  // The index of the key, adding it as `fresh` when it is new.
  std::int32_t find(std::uint32_t key, std::int32_t fresh, bool& added) {
    std::size_t at = home(key);
    while (true) {
      Slot& slot = slots_[at];
      if (slot.key == key) {
        added = false;
        return slot.index;
      }
      if (slot.key == kEmpty) {
        slot = {key, fresh};
        added = true;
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
  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
  int shift_ = 60;
};

// What the conditions need, worked out once from the filters and the marks.
class Rules {
 public:
  Rules(const RowMarks& marks, const ColumnFilters& filters) : f_(filters) {
    auto on = [&](Condition c) { return filters[c].on; };
    onesOn_ = on(Condition::Ones);
    drawsOn_ = on(Condition::Draws);
    twosOn_ = on(Condition::Twos);
    variantsOn_ = on(Condition::Variants);
    changesOn_ = on(Condition::Changes);
    favouritesOn_ = on(Condition::Favourites);
    const ConditionRange& run = filters[Condition::LongestRun];
    runOn_ = run.on && (run.min > 1 || run.max < kFilterRows);
    longestOn_ = run.on && run.min > 1;
    trackOnes_ = onesOn_ || twosOn_ || variantsOn_;
    trackDraws_ = drawsOn_ || twosOn_;
    // Counts that no maximum bounds need not be told apart past their minimum.
    saturateOnes_ = !twosOn_ && !variantsOn_ && (!onesOn_ || filters[Condition::Ones].max >= kFilterRows);
    saturateDraws_ = !twosOn_ && (!drawsOn_ || filters[Condition::Draws].max >= kFilterRows);
    for (int r = kFilterRows - 1; r >= 0; --r) {
      const auto n = static_cast<std::size_t>(r);
      const std::uint8_t m = marks[n];
      for (int s = 0; s < 3; ++s) {
        const bool marked = m >> s & 1;
        possible_[s][n] = possible_[s][n + 1] + marked;
        forced_[s][n] = forced_[s][n + 1] + (m == (1 << s));
      }
      possibleVariants_[n] = possibleVariants_[n + 1] + ((m & 6) != 0);
      forcedVariants_[n] = forcedVariants_[n + 1] + (m != 0 && (m & 1) == 0);
      const int fav = filters.favourites[n];
      possibleFavourites_[n] = possibleFavourites_[n + 1] + (fav >= 0 && (m >> fav & 1));
      forcedFavourites_[n] = forcedFavourites_[n + 1] + (fav >= 0 && m == (1 << fav));
    }
  }

  // The state after `sign` on `row`, or false when no completion of it can
  // meet every condition.
  bool step(State& s, int row, int sign) const {
    const auto rest = static_cast<std::size_t>(row + 1);
    const int left = kFilterRows - 1 - row;
    const int done = row + 1;
    const bool onesLive = trackOnes_ && s.ones != kSure;
    const bool drawsLive = trackDraws_ && s.draws != kSure;
    if (onesLive) s.ones += sign == 0;
    if (drawsLive) s.draws += sign == 1;
    // A count set aside as sure met its conditions already (below), so
    // only the live ones are checked.
    if (onesOn_ && onesLive && !within(Condition::Ones, s.ones, forced_[0][rest], possible_[0][rest])) return false;
    if (drawsOn_ && drawsLive && !within(Condition::Draws, s.draws, forced_[1][rest], possible_[1][rest]))
      return false;
    const bool twosLive = twosOn_ && onesLive && drawsLive;
    if (twosLive && !within(Condition::Twos, done - s.ones - s.draws, forced_[2][rest], possible_[2][rest]))
      return false;
    if (variantsOn_ && onesLive &&
        !within(Condition::Variants, done - s.ones, forcedVariants_[rest], possibleVariants_[rest]))
      return false;
    // A count every completion keeps in range no longer tells columns
    // apart: it becomes kSure, and stays so, since a count grows by at most
    // what its rows may still add. The ones and the draws also make the
    // twos, and the ones the variants, so a count is sure only when every
    // condition made from it is.
    const bool twosSure =
        !twosLive || sure(Condition::Twos, done - s.ones - s.draws, forced_[2][rest], possible_[2][rest]);
    if (onesLive && twosSure && (!onesOn_ || sure(Condition::Ones, s.ones, forced_[0][rest], possible_[0][rest])) &&
        (!variantsOn_ || sure(Condition::Variants, done - s.ones, forcedVariants_[rest], possibleVariants_[rest])))
      s.ones = kSure;
    if (drawsLive && twosSure && (!drawsOn_ || sure(Condition::Draws, s.draws, forced_[1][rest], possible_[1][rest])))
      s.draws = kSure;
    if (saturateOnes_ && s.ones != kSure) s.ones = std::min(s.ones, f_[Condition::Ones].min);
    if (saturateDraws_ && s.draws != kSure) s.draws = std::min(s.draws, f_[Condition::Draws].min);

    const bool changed = s.last != 3 && s.last != sign;
    bool lastNeeded = false;
    if (changesOn_ && s.changes != kSure) {
      s.changes += changed;
      if (!within(Condition::Changes, s.changes, 0, left)) return false;
      if (sure(Condition::Changes, s.changes, 0, left))
        s.changes = kSure;
      else if (f_[Condition::Changes].max >= kFilterRows - 1)
        s.changes = std::min(s.changes, f_[Condition::Changes].min);
      lastNeeded = s.changes != kSure;
    }
    if (runOn_ && s.run != kSure) {
      const ConditionRange& r = f_[Condition::LongestRun];
      s.run = changed || s.last == 3 ? 1 : s.run + 1;
      if (s.run > r.max) return false;
      if (longestOn_) {
        s.longest = std::min(std::max(s.longest, s.run), r.min);
        if (s.longest < r.min && s.run + left < r.min) return false;
      }
      if ((!longestOn_ || s.longest >= r.min) && s.run + left <= r.max) {
        // No run to come can pass the maximum, and the minimum is met.
        s.run = kSure;
        s.longest = 0;
      } else {
        // Past the minimum only the maximum still looks at the run.
        if (r.max >= kFilterRows) s.run = std::min(s.run, r.min);
        lastNeeded = true;
      }
    }
    if (favouritesOn_ && s.favourites != kSure) {
      s.favourites += sign == f_.favourites[static_cast<std::size_t>(row)];
      if (!within(Condition::Favourites, s.favourites, forcedFavourites_[rest], possibleFavourites_[rest]))
        return false;
      if (sure(Condition::Favourites, s.favourites, forcedFavourites_[rest], possibleFavourites_[rest]))
        s.favourites = kSure;
      else if (f_[Condition::Favourites].max >= kFilterRows)
        s.favourites = std::min(s.favourites, f_[Condition::Favourites].min);
    }
    // The last sign matters only to the changes and runs still counted.
    s.last = lastNeeded ? sign : 0;
    return true;
  }

 private:
  // A count can still end in the range: at most max once the rows that
  // must add to it have, at least min once every row that may add has.
  bool within(Condition c, int value, int forced, int possible) const {
    const ConditionRange& r = f_[c];
    return value + forced <= r.max && value + possible >= r.min;
  }
  // A count that every completion keeps in the range.
  bool sure(Condition c, int value, int forced, int possible) const {
    const ConditionRange& r = f_[c];
    return value + forced >= r.min && value + possible <= r.max;
  }

  const ColumnFilters& f_;
  bool onesOn_, drawsOn_, twosOn_, variantsOn_, changesOn_, favouritesOn_, runOn_, longestOn_;
  bool trackOnes_, trackDraws_, saturateOnes_, saturateDraws_;
  std::array<std::array<int, kFilterRows + 1>, 3> possible_{}, forced_{};
  std::array<int, kFilterRows + 1> possibleVariants_{}, forcedVariants_{}, possibleFavourites_{},
      forcedFavourites_{};
};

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
  const Rules rules(marks, filters);
  std::vector<std::uint32_t> layer{State{}.key()};
  std::vector<std::uint32_t> nextLayer;
  // Kept from one count to the next on this thread: the sheet recounts at
  // every step of a line, and fresh tables would be paged in each time.
  thread_local StateIndex index;
  for (int row = 0; row < kFilterRows; ++row) {
    auto& children = children_[static_cast<std::size_t>(row)];
    children.assign(layer.size() * 3, -1);
    nextLayer.clear();
    // A row has at most three states for each of the row before it.
    index.reset(layer.size() * 3);
    const std::uint8_t m = marks[static_cast<std::size_t>(row)];
    for (std::size_t i = 0; i < layer.size(); ++i) {
      const State from = State::of(layer[i]);
      for (int sign = 0; sign < 3; ++sign) {
        if (!(m >> sign & 1)) continue;
        State to = from;
        if (!rules.step(to, row, sign)) continue;
        // Every column that gets past the last row is kept and has nothing
        // left to tell apart, so the last row's states are one state.
        if (row == kFilterRows - 1) {
          if (nextLayer.empty()) nextLayer.push_back(to.key());
          children[i * 3 + static_cast<std::size_t>(sign)] = 0;
          continue;
        }
        bool added = false;
        const std::int32_t at = index.find(to.key(), static_cast<std::int32_t>(nextLayer.size()), added);
        if (added) nextLayer.push_back(to.key());
        children[i * 3 + static_cast<std::size_t>(sign)] = at;
      }
    }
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
