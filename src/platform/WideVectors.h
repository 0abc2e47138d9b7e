#pragma once

// Loops over pixels marked CORANTINE_WIDE_VECTORS are compiled twice, for the
// processor's 256-bit vectors and for any x86-64, and the better one is chosen
// when the program starts. Only integer loops are marked: they give the same
// values either way.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define CORANTINE_WIDE_VECTORS __attribute__((target_clones("avx2", "default")))
#else
#define CORANTINE_WIDE_VECTORS
#endif
