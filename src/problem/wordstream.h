// Word-stream compressor: a small dictionary coder for memory blocks that
// are mostly 32-bit integers and doubles (matrix compression, node files).
// It works on 4-byte words, finds repeats within the last 4096 words, codes
// runs of zero words without a search, and gives up when the result would not
// be smaller than the input. Compressed blocks live only inside the process
// that made them; the decoder still checks every step, so a damaged block is
// refused instead of being read or written out of bounds.
//
// Layout of a compressed block of an n-byte input with w = n / 4 words:
//   groups of one flag byte and up to 8 items; bit k of the flag byte (least
//   significant first) is 1 when item k is a match, 0 for a literal; only
//   the last group may hold fewer than 8 items;
//   literal: the 4 bytes of one word as they lie in memory;
//   short match, 2..15 words: ((length-1) << 4) | ((distance-1) >> 8),
//     (distance-1) & 0xFF;
//   long match, 16..270 words: 0xF0 | ((distance-1) >> 8), (distance-1) &
//     0xFF, length - 15;
//   distance 1..4095 words back from the word being written; distance 4096
//   (coded 0xFFF) is a run of zero words of the given length;
//   after the groups the n mod 4 trailing bytes of the input, raw.
#pragma once

#include <stdint.h>

#include "runtime/ticks.h"

struct vrnenv;

// Compresses in[0..n) into out (room for n bytes). *out_len receives the
// compressed length, which is below n, or n + 1 when the block was not
// compressed (too short, not smaller, or no working memory): out is then
// to be ignored. Working memory comes from env's allocator and is returned
// before the call ends. Search work is charged to ticks (may be NULL).
// 0; 1003 for a negative n or a NULL in or out with n > 0.
int wordlz_compress(vrnenv* env, int64_t n, const void* in, int64_t* out_len, void* out,
                    detclock* ticks);

// Restores the n bytes of a block that wordlz_compress made from comp[0..clen)
// into out (room for n bytes). 0 when the block decodes to exactly n bytes;
// 1027 when it is damaged: too short or too long, a match reaching before the
// start or past the end, an impossible length code. After a failure out may
// hold part of the data. Reads no byte outside comp[0..clen) and writes none
// outside out[0..n). env is not used.
int wordlz_decompress(int64_t clen, const void* comp, int64_t n, void* out, vrnenv* env);
