#pragma once
// The scorers of runs of usual lines (see UsualRunScorer and UsualRunCounter
// in ColumnScorer.h), one a set of instructions. They give the same hits;
// ColumnScorer picks one.
#include <cstddef>
#include <cstdint>

#include "app/scrutiny/model/ColumnScorer.h"

namespace mg::app {

// Byte by byte, on any CPU.
std::size_t usualRunPlain(const ScorerTables& t, const char* bytes, std::size_t size, std::uint8_t* hits,
                          std::size_t maxLines);
std::size_t countUsualRunPlain(const ScorerTables& t, const char* bytes, std::size_t size, RunTables& tables,
                               std::size_t maxLines);
// SSE2 is there on every x86-64 CPU, and in the browser's WebAssembly as
// its 128-bit SIMD (the browser build asks for it).
#if defined(__SSE2__)
#define MG_HAVE_SSE2_RUNS 1
// One line a step in a 16-byte register.
std::size_t usualRunSse2(const ScorerTables& t, const char* bytes, std::size_t size, std::uint8_t* hits,
                         std::size_t maxLines);
std::size_t countUsualRunSse2(const ScorerTables& t, const char* bytes, std::size_t size, RunTables& tables,
                              std::size_t maxLines);
#endif
// WebAssembly's 128-bit SIMD in its own instructions: a line's matches as
// a 16-bit mask and its population count (the SSE2 path's sum of absolute
// differences has no WebAssembly instruction and costs a dozen).
#if defined(__wasm_simd128__) && defined(MG_HAVE_SSE2_RUNS)
#define MG_HAVE_WASM_RUNS 1
std::size_t usualRunWasm(const ScorerTables& t, const char* bytes, std::size_t size, std::uint8_t* hits,
                         std::size_t maxLines);
std::size_t countUsualRunWasm(const ScorerTables& t, const char* bytes, std::size_t size, RunTables& tables,
                              std::size_t maxLines);
#endif
#if defined(MG_HAVE_SSE2_RUNS) && (defined(__x86_64__) || defined(__i386__))
#define MG_HAVE_X86_RUNS 1
// Two lines a step in a 32-byte register; only where cpuHasAvx2().
std::size_t usualRunAvx2(const ScorerTables& t, const char* bytes, std::size_t size, std::uint8_t* hits,
                         std::size_t maxLines);
std::size_t countUsualRunAvx2(const ScorerTables& t, const char* bytes, std::size_t size, RunTables& tables,
                              std::size_t maxLines);
bool cpuHasAvx2();
#endif

}  // namespace mg::app
