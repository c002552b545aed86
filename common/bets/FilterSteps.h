#pragma once
// What the counting automaton of FilteredCoupon does on one row, split into
// the parts of its state that move independently of each other:
//
//   counts     the numbers of 1 and X (2 and the variants follow from them
//              and the row), moved by the sign itself
//   changes    the sign changes, moved by whether the sign changed
//   run        the current run and the longest one, moved by whether the
//              run starts again
//   favourites moved by whether the sign is the row's favourite
//
// Each part's value is a small number of four-bit fields, so each part's
// step is a pure function of (row, value, input) with few arguments: on
// rows with many states the automaton looks them up in StepTables instead
// of working them out for every state. A part whose condition is off, or that every completion
// already meets (kSure), stays as it is.
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "common/bets/ColumnFilters.h"

namespace mg::bets {

// The value of a field whose condition every completion meets.
inline constexpr int kSure = 15;

// A state packed into 32 bits, four bits a field; fields a filter does not
// need stay 0, so states that differ only there are one state. The last
// sign is 3 before the first row.
namespace state_key {
inline constexpr int kOnes = 0, kDraws = 4, kChanges = 8, kRun = 12, kLongest = 16, kFavourites = 20, kLast = 24;
inline constexpr std::uint32_t kStartKey = 3u << kLast;
}  // namespace state_key

class FilterSteps {
 public:
  FilterSteps(const RowMarks& marks, const ColumnFilters& filters);

  // The answers to "what does this part become after a sign on `row`": the
  // part's fields already in place in a state key, kNeedsLast set when the
  // part still looks at the last sign, or kDead when no completion can meet
  // its conditions any more. Each part answers for every sign it can see
  // at once, so that a state asks each part once. `counts` is a key's ones
  // and draws fields, `runs` its run and longest fields shifted to bit 0.
  static constexpr std::uint32_t kDead = 0xFFFFFFFFu;
  static constexpr std::uint32_t kNeedsLast = 1u << 28;
  using Two = std::array<std::uint32_t, 2>;
  using Three = std::array<std::uint32_t, 3>;
  // After 1, X and 2.
  Three counts(int row, std::uint32_t counts) const;
  // After a sign that repeats the last one, and after one that differs
  // (before the first row there is no last sign: nothing changes and every
  // sign starts a run).
  Two changes(int row, std::uint32_t changes) const;
  Two run(int row, std::uint32_t runs) const;
  // After a sign that is not the row's favourite, and after the favourite.
  Two favourites(int row, std::uint32_t favourites) const;

  int favourite(int row) const { return f_.favourites[static_cast<std::size_t>(row)]; }

 private:
  std::uint32_t counts(int row, std::uint32_t counts, int sign) const;
  std::uint32_t changes(int row, std::uint32_t changes, bool changed) const;
  std::uint32_t run(int row, std::uint32_t runs, bool restart) const;
  std::uint32_t favourites(int row, std::uint32_t favourites, bool hit) const;
  bool stepCounts(int& ones, int& draws, int row, int sign) const;
  bool stepChanges(int& changes, bool& needsLast, int row, bool changed) const;
  bool stepRun(int& run, int& longest, bool& needsLast, int row, bool restart) const;
  bool stepFavourites(int& favourites, int row, bool hit) const;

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

// FilterSteps' answers worked out the first time a count asks for them
// and kept for the rest of that count, for the rows with many states, where
// each answer serves many. One set of tables serves one count at a time:
// begin() forgets the answers of the count before in constant time.
class StepTables {
 public:
  void begin(const FilterSteps& steps);

  FilterSteps::Three counts(int row, std::uint32_t counts) {
    return lookup(counts_, static_cast<std::size_t>(row) * 256 + counts, [&] { return steps_->counts(row, counts); });
  }
  FilterSteps::Two changes(int row, std::uint32_t changes) {
    return lookup(changes_, static_cast<std::size_t>(row) * 16 + changes, [&] { return steps_->changes(row, changes); });
  }
  FilterSteps::Two run(int row, std::uint32_t runs) {
    return lookup(runs_, static_cast<std::size_t>(row) * 256 + runs, [&] { return steps_->run(row, runs); });
  }
  FilterSteps::Two favourites(int row, std::uint32_t favourites) {
    return lookup(favourites_, static_cast<std::size_t>(row) * 16 + favourites,
                  [&] { return steps_->favourites(row, favourites); });
  }

 private:
  // The answers are valid only when their stamp is this count's.
  template <std::size_t N>
  struct Entry {
    std::uint32_t stamp = 0;
    std::array<std::uint32_t, N> answers{};
  };
  template <std::size_t N, class Work>
  std::array<std::uint32_t, N> lookup(std::vector<Entry<N>>& table, std::size_t at, Work work) {
    Entry<N>& e = table[at];
    if (e.stamp != stamp_) e = {stamp_, work()};
    return e.answers;
  }

  const FilterSteps* steps_ = nullptr;
  std::uint32_t stamp_ = 0;
  std::vector<Entry<3>> counts_;
  std::vector<Entry<2>> changes_, runs_, favourites_;
};

// The parts' steps are here, not in FilterSteps.cpp, so that the count's
// loop inlines them.

inline bool FilterSteps::stepCounts(int& ones, int& draws, int row, int sign) const {
  const auto rest = static_cast<std::size_t>(row + 1);
  const int done = row + 1;
  const bool onesLive = trackOnes_ && ones != kSure;
  const bool drawsLive = trackDraws_ && draws != kSure;
  if (onesLive) ones += sign == 0;
  if (drawsLive) draws += sign == 1;
  // A count set aside as sure met its conditions already (below), so
  // only the live ones are checked.
  if (onesOn_ && onesLive && !within(Condition::Ones, ones, forced_[0][rest], possible_[0][rest])) return false;
  if (drawsOn_ && drawsLive && !within(Condition::Draws, draws, forced_[1][rest], possible_[1][rest])) return false;
  const bool twosLive = twosOn_ && onesLive && drawsLive;
  if (twosLive && !within(Condition::Twos, done - ones - draws, forced_[2][rest], possible_[2][rest])) return false;
  if (variantsOn_ && onesLive &&
      !within(Condition::Variants, done - ones, forcedVariants_[rest], possibleVariants_[rest]))
    return false;
  // A count every completion keeps in range no longer tells columns
  // apart: it becomes kSure, and stays so, since a count grows by at most
  // what its rows may still add. The ones and the draws also make the
  // twos, and the ones the variants, so a count is sure only when every
  // condition made from it is.
  const bool twosSure =
      !twosLive || sure(Condition::Twos, done - ones - draws, forced_[2][rest], possible_[2][rest]);
  if (onesLive && twosSure && (!onesOn_ || sure(Condition::Ones, ones, forced_[0][rest], possible_[0][rest])) &&
      (!variantsOn_ || sure(Condition::Variants, done - ones, forcedVariants_[rest], possibleVariants_[rest])))
    ones = kSure;
  if (drawsLive && twosSure && (!drawsOn_ || sure(Condition::Draws, draws, forced_[1][rest], possible_[1][rest])))
    draws = kSure;
  if (saturateOnes_ && ones != kSure) ones = std::min(ones, f_[Condition::Ones].min);
  if (saturateDraws_ && draws != kSure) draws = std::min(draws, f_[Condition::Draws].min);
  return true;
}

inline bool FilterSteps::stepChanges(int& changes, bool& needsLast, int row, bool changed) const {
  needsLast = false;
  if (!changesOn_ || changes == kSure) return true;
  const int left = kFilterRows - 1 - row;
  changes += changed;
  if (!within(Condition::Changes, changes, 0, left)) return false;
  if (sure(Condition::Changes, changes, 0, left))
    changes = kSure;
  else if (f_[Condition::Changes].max >= kFilterRows - 1)
    changes = std::min(changes, f_[Condition::Changes].min);
  needsLast = changes != kSure;
  return true;
}

inline bool FilterSteps::stepRun(int& run, int& longest, bool& needsLast, int row, bool restart) const {
  needsLast = false;
  if (!runOn_ || run == kSure) return true;
  const int left = kFilterRows - 1 - row;
  const ConditionRange& r = f_[Condition::LongestRun];
  run = restart ? 1 : run + 1;
  if (run > r.max) return false;
  if (longestOn_) {
    longest = std::min(std::max(longest, run), r.min);
    if (longest < r.min && run + left < r.min) return false;
  }
  if ((!longestOn_ || longest >= r.min) && run + left <= r.max) {
    // No run to come can pass the maximum, and the minimum is met.
    run = kSure;
    longest = 0;
  } else {
    // Past the minimum only the maximum still looks at the run.
    if (r.max >= kFilterRows) run = std::min(run, r.min);
    needsLast = true;
  }
  return true;
}

inline bool FilterSteps::stepFavourites(int& favourites, int row, bool hit) const {
  if (!favouritesOn_ || favourites == kSure) return true;
  const auto rest = static_cast<std::size_t>(row + 1);
  favourites += hit;
  if (!within(Condition::Favourites, favourites, forcedFavourites_[rest], possibleFavourites_[rest])) return false;
  if (sure(Condition::Favourites, favourites, forcedFavourites_[rest], possibleFavourites_[rest]))
    favourites = kSure;
  else if (f_[Condition::Favourites].max >= kFilterRows)
    favourites = std::min(favourites, f_[Condition::Favourites].min);
  return true;
}

// A part whose conditions are off stays as it is; said first, as most
// filters leave most parts off.
inline FilterSteps::Three FilterSteps::counts(int row, std::uint32_t counts) const {
  if (!trackOnes_ && !trackDraws_) return {counts, counts, counts};
  return {this->counts(row, counts, 0), this->counts(row, counts, 1), this->counts(row, counts, 2)};
}

inline FilterSteps::Two FilterSteps::changes(int row, std::uint32_t changes) const {
  if (!changesOn_) return {changes << state_key::kChanges, changes << state_key::kChanges};
  return {this->changes(row, changes, false), this->changes(row, changes, true)};
}

inline FilterSteps::Two FilterSteps::run(int row, std::uint32_t runs) const {
  if (!runOn_) {
    const std::uint32_t same = (runs & 15) << state_key::kRun | (runs >> 4 & 15) << state_key::kLongest;
    return {same, same};
  }
  return {this->run(row, runs, row == 0), this->run(row, runs, true)};
}

inline FilterSteps::Two FilterSteps::favourites(int row, std::uint32_t favourites) const {
  if (!favouritesOn_) return {favourites << state_key::kFavourites, favourites << state_key::kFavourites};
  return {this->favourites(row, favourites, false), this->favourites(row, favourites, true)};
}

inline std::uint32_t FilterSteps::counts(int row, std::uint32_t counts, int sign) const {
  using namespace state_key;
  int ones = static_cast<int>(counts >> kOnes & 15), draws = static_cast<int>(counts >> kDraws & 15);
  if (!stepCounts(ones, draws, row, sign)) return kDead;
  return static_cast<std::uint32_t>(ones << kOnes | draws << kDraws);
}

inline std::uint32_t FilterSteps::changes(int row, std::uint32_t changes, bool changed) const {
  int value = static_cast<int>(changes);
  bool needsLast = false;
  if (!stepChanges(value, needsLast, row, changed)) return kDead;
  return static_cast<std::uint32_t>(value) << state_key::kChanges | (needsLast ? kNeedsLast : 0);
}

inline std::uint32_t FilterSteps::run(int row, std::uint32_t runs, bool restart) const {
  // `runs` holds the run in its low four bits and the longest in the next.
  int run = static_cast<int>(runs & 15), longest = static_cast<int>(runs >> 4 & 15);
  bool needsLast = false;
  if (!stepRun(run, longest, needsLast, row, restart)) return kDead;
  return static_cast<std::uint32_t>(run << state_key::kRun | longest << state_key::kLongest) |
         (needsLast ? kNeedsLast : 0);
}

inline std::uint32_t FilterSteps::favourites(int row, std::uint32_t favourites, bool hit) const {
  int value = static_cast<int>(favourites);
  if (!stepFavourites(value, row, hit)) return kDead;
  return static_cast<std::uint32_t>(value) << state_key::kFavourites;
}

}  // namespace mg::bets
