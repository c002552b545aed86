// The page runs on one thread: there is no other CPU to place a helper on,
// and callers then score on the page's own thread.
#include "platform/ThreadPlacement.h"

namespace mg::platform {

int otherAllowedCpu() { return -1; }

void placeThreadOn(std::thread&, int) {}

}  // namespace mg::platform
