/* The anchor "read + count" of bench/columns/run.sh: one pass of read()
 * over a file into a buffer that stays in the cache, with an AVX2 count of
 * its line feeds. No program that reads a file and looks at each of its
 * bytes can beat it by much; the scrutiny's figures are given against it.
 *   mg_read_count FILE     prints the number of line feeds
 */
#define _POSIX_C_SOURCE 200112L

#include <errno.h>
#include <fcntl.h>
#include <immintrin.h>
#include <stdint.h>
#include <stdio.h>
#include <unistd.h>

enum { kBufferBytes = 256 * 1024 };

static _Alignas(32) unsigned char buffer[kBufferBytes];

__attribute__((target("avx2,popcnt"))) static uint64_t countFeeds(const unsigned char* bytes, size_t size) {
  const __m256i feed = _mm256_set1_epi8('\n');
  uint64_t count = 0;
  size_t at = 0;
  for (; at + 32 <= size; at += 32) {
    const __m256i chunk = _mm256_load_si256((const __m256i*)(bytes + at));
    count += (uint64_t)_mm_popcnt_u32((unsigned)_mm256_movemask_epi8(_mm256_cmpeq_epi8(chunk, feed)));
  }
  for (; at < size; ++at) count += bytes[at] == '\n';
  return count;
}

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: mg_read_count FILE\n");
    return 2;
  }
  __builtin_cpu_init();
  if (!__builtin_cpu_supports("avx2") || !__builtin_cpu_supports("popcnt")) {
    fprintf(stderr, "mg_read_count: this CPU has no AVX2\n");
    return 1;
  }
  const int fd = open(argv[1], O_RDONLY);
  if (fd < 0) {
    perror(argv[1]);
    return 1;
  }
  posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  uint64_t feeds = 0;
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      perror(argv[1]);
      return 1;
    }
    if (got == 0) break;
    feeds += countFeeds(buffer, (size_t)got);
  }
  close(fd);
  printf("%llu\n", (unsigned long long)feeds);
  return 0;
}
