#pragma once
// A made-up but self-consistent season of Primera and Segunda, and the
// documents the data server serves about it: jornada documents, their live
// documents, today's live document and the bet-type table.
#include <map>
#include <string>

namespace mg::sample {

struct SampleSet {
  std::map<std::string, std::string> files;  // file name -> content
};

// Documents of jornadas first..last, with current open and the earlier ones
// closed and played.
SampleSet buildSampleSet(int first, int last, int current);

}  // namespace mg::sample
