#pragma once
// A loop over many points compiled twice by GCC for x86-64 Linux, once for
// processors with AVX2 and once for every other, and the loader picks the
// one the processor runs. The instructions are the same, but AVX2's
// encoding names three registers where the older one names two, which saves
// the copies between them. No fused multiply-add comes with it, so every
// sum rounds as it does without. The attribute goes on the definition
// alone, as GCC takes it; clang would want it on every declaration too, and
// builds the one loop.
#if defined(__x86_64__) && defined(__ELF__) && defined(__GNUC__) && !defined(__clang__)
#define KORVANE_AVX2_CLONE __attribute__((target_clones("avx2", "default")))
#else
#define KORVANE_AVX2_CLONE
#endif
