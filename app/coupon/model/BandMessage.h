#pragma once
// A text for the message line of the coupon's band, with how it reads.
#include <string>

namespace mg::app {

enum class MessageTone {
  Finding,  // a check's finding, in orange-red
  Notice,   // anything else, in white
};

enum class MessageAlign {
  Centre,  // centred in the part of the band the buttons leave free
  Right,   // against the right edge, wrapped beside a refresh button
};

struct BandMessage {
  std::string text;
  MessageTone tone = MessageTone::Notice;
  MessageAlign align = MessageAlign::Centre;
  bool operator==(const BandMessage&) const = default;
};

}  // namespace mg::app
