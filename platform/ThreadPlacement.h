#pragma once
// Where a helper thread runs. Left to itself a scheduler first queues a new
// thread behind its parent and moves it at a later balancing tick,
// milliseconds on; a short job on two threads places its helper at once.
#include <thread>

namespace mg::platform {

// A CPU this process may run on other than the one it runs on now; -1 when
// it may run on one CPU only, the system does not say, or there are no
// threads (the browser's page).
int otherAllowedCpu();

// Puts the thread on that CPU; nothing where threads cannot be placed.
void placeThreadOn(std::thread& thread, int cpu);

}  // namespace mg::platform
