#pragma once
// The columns with 14 hits whose characters 15 and 16 are the pleno result:
// the one count of the prizes that needs the file again. Counted in pieces,
// so that a turn of a loop that must keep drawing (the browser's one thread)
// can stop when its time is spent and go on at the next turn.
//
// Where the tally kept each line's hits and the file has usual lines only,
// the lines with 14 hits are found in those hits and read back one by one;
// otherwise the file is scored once more. A piece is at most kHitsPiece of
// the kept hits, kLinesPiece lines read back, or kRescanPiece bytes scored.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "app/core/PrizeNames.h"
#include "app/scrutiny/model/HitTally.h"

namespace mg::app {

class EspecialCount {
 public:
  static constexpr std::size_t kHitsPiece = 64 * 1024;
  static constexpr std::size_t kLinesPiece = 256;
  static constexpr std::uint64_t kRescanPiece = 256 * 1024;

  // The tally and the file must outlive the count.
  EspecialCount(const HitTally& tally, const ColumnFile& file, const ScrutinyResults& results, const Pleno& pleno);

  bool done() const { return done_; }
  std::size_t count() const { return count_; }

  // What is left, at once: bytes not yet in memory are read while it waits.
  void runToEnd();
  // Piece after piece while more() says so, asked after each. Where the
  // bytes of the next piece are still on their way (ColumnFile::ready) it
  // stops early, their reading begun; call again on a later turn.
  void runWhile(const std::function<bool()>& more);

 private:
  // One piece; false when its bytes are not there yet (only when `wait`).
  bool piece(bool wait);
  bool listedPiece(bool wait);
  bool rescanPiece(bool wait);
  void countLine(std::string_view line);

  const HitTally& tally_;
  const ColumnFile& file_;
  ColumnScorer scorer_;
  Pleno pleno_;
  bool listed_ = false;  // reading back the lines the kept hits list
  std::uint64_t next_ = 0;  // the next line (listed) or byte (rescan)
  std::size_t count_ = 0;
  std::uint64_t seen_ = 0;  // lines of 14 hits met
  bool done_ = false;
};

}  // namespace mg::app
