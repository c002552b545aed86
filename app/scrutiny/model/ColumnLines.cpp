#include "app/scrutiny/model/ColumnLines.h"

#include <algorithm>
#include <cstring>

#include "common/wire/ColumnLine.h"

namespace mg::app {

ColumnLines::ColumnLines(std::istream& in, std::size_t chunkBytes)
    : in_(in), buffer_(std::max<std::size_t>(chunkBytes, 1)) {}

bool ColumnLines::fill() {
  if (eof_) return false;
  in_.read(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  const auto got = in_.gcount();
  begin_ = 0;
  end_ = got > 0 ? static_cast<std::size_t>(got) : 0;
  // A short read is the end of the file, or a read error, which ends it too.
  if (!in_) eof_ = true;
  return end_ > 0;
}

bool ColumnLines::next(std::string_view& line) {
  pending_.clear();
  bool carried = false;  // bytes of this line were seen in an earlier chunk
  for (;;) {
    if (begin_ == end_ && !fill()) {
      if (!carried) return false;
      line = pending_;  // the last line, without a final line feed
      return true;
    }
    const char* start = buffer_.data() + begin_;
    const std::size_t available = end_ - begin_;
    const auto* feed = static_cast<const char*>(std::memchr(start, wire::kLineEnd, available));
    const std::size_t length = feed ? static_cast<std::size_t>(feed - start) : available;
    if (feed && !carried) {
      // The common case: the whole line lies in the buffer.
      line = std::string_view(start, std::min(length, kKeptLineBytes));
      begin_ += length + 1;
      return true;
    }
    if (pending_.size() < kKeptLineBytes)
      pending_.append(start, std::min(length, kKeptLineBytes - pending_.size()));
    carried = true;
    begin_ += feed ? length + 1 : length;
    if (feed) {
      line = pending_;
      return true;
    }
  }
}

}  // namespace mg::app
