#pragma once
// The prizes a scrutiny can claim for certain. A row without a result counts
// as a hit for every column in the summary, which is right for "how many
// could still get there" but not for a prize: the band claims only what the
// finished rows decide. With k rows still open, every column's hits in the
// tally include those k, so the finished rows alone gave it (hits - k), and
// that is the category it has reached for sure. No Especial or 1ª is certain
// while a row is open.
#include <functional>
#include <optional>
#include <string>

#include "app/scrutiny/model/EspecialCount.h"
#include "app/scrutiny/model/PrizeTally.h"

namespace mg::app {

struct DecidedPrizes {
  int openRows = 0;  // rows 1 to 14 without a result
  PrizeTally tally;  // by the hits of the finished rows alone

  bool anyResult() const;
  bool provisional() const { return openRows > 0 && anyResult(); }
};

int openRows(const ScrutinyResults& results);

DecidedPrizes decidePrizes(const HitTally& tally, const ColumnFile& file, const ScrutinyResults& results,
                           const std::optional<Pleno>& pleno);

// The same decision in pieces, for a loop that must keep drawing: only the
// Especial takes time (EspecialCount), the rest is decided at once. The
// tally and the file must outlive it.
class PrizeDecision {
 public:
  PrizeDecision(const HitTally& tally, const ColumnFile& file, const ScrutinyResults& results,
                const std::optional<Pleno>& pleno);
  bool done() const { return !especial_ || especial_->done(); }
  // As EspecialCount::runWhile: pieces while more() says so, and a stop
  // where the bytes of the next are still on their way.
  void runWhile(const std::function<bool()>& more);
  void runToEnd();
  // What decidePrizes gives, once done.
  DecidedPrizes decided() const;

 private:
  DecidedPrizes decided_;
  std::optional<EspecialCount> especial_;
};

// "Premios provisionales: faltan 3 partidos" ("falta 1 partido").
std::string provisionalPrizesText(int openRows);

}  // namespace mg::app
