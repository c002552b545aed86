/*
 * Finds a CPU for a second thread away from the caller's own, and pins a thread to a CPU. The
 * search gives -1 when there is none or without glibc, and placing a thread on -1 does nothing, so
 * the result can be passed on unchecked.
 */
#include "platform/ThreadPlacement.h"

#if defined(__GLIBC__)
#include <pthread.h>
#include <sched.h>
#endif

namespace mg::platform {

int otherAllowedCpu() {
#if defined(__GLIBC__)
  cpu_set_t allowed;
  if (::sched_getaffinity(0, sizeof allowed, &allowed) != 0) return -1;
  const int self = ::sched_getcpu();
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
    if (CPU_ISSET(cpu, &allowed) && cpu != self) return cpu;
#endif
  return -1;
}

void placeThreadOn(std::thread& thread, int cpu) {
#if defined(__GLIBC__)
  if (cpu < 0 || cpu >= CPU_SETSIZE) return;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(cpu, &one);
  ::pthread_setaffinity_np(thread.native_handle(), sizeof one, &one);
#else
  (void)thread;
  (void)cpu;
#endif
}

}  // namespace mg::platform
