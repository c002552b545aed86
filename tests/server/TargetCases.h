#pragma once
// Good and hostile request targets with the answer each must get, against the
// standard store (mg7, mg21, live7, live, red; current 21). The same table is
// run on the in-memory answer and through the real HTTP server.
#include <string>
#include <vector>

namespace mg::server::testing {

struct TargetCase {
  std::string label;
  std::string target;
  int status;
  std::string document;  // for a 200: the stored document whose body is the answer
  bool overHttp = true;  // false: cannot travel in an HTTP request line as it is
};

std::vector<TargetCase> targetCases();

}  // namespace mg::server::testing
