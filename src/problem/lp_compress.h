// Packing the large arrays of an idle problem while an optimiser works on
// its presolved copy, and unpacking them afterwards. The arrays are coded by
// the word-stream compressor; free room of the matrix is cleared first so it
// packs to almost nothing. While a record holds slots, each packed member of
// the model data is NULL and the column end array is absent: the problem must
// not be used until it is unpacked.
#pragma once

#include <stdint.h>

#include "problem/lp.h"

constexpr int kCompressSlots = 30;

struct vrncompressslot {
  void** member;     // the model-data member that held the array
  int64_t used;      // bytes packed
  int64_t capacity;  // bytes the array had (its free room is not packed)
  void* block;       // compressed bytes; owned
  int64_t packed;    // bytes of block
};

struct vrncompress {
  int32_t count;                          // slots in use
  double bytes_before;                    // sizes for the report line
  double bytes_after;
  vrncompressslot slots[kCompressSlots];
  vrnlp* fallback;                        // empty problem made up front; NULL: nothing packed
};

// An empty record: no slots, no fallback problem.
void lp_matrix_compress_init(vrncompress* rec);

// Packs bounds, objective, right-hand sides, column starts and counts, row
// indices and values of lp into rec and frees the column ends. Never fails:
// an array that cannot be packed stays as it is, and when the fallback
// problem cannot be made nothing is packed.
void lp_matrix_compress(vrnenv* env, vrnlp* lp, vrncompress* rec);

// Packs one array held by *member (used of capacity bytes); the array stays
// when it does not get smaller or no memory is to be had.
void lp_compress_array(vrnenv* env, vrncompress* rec, void** member, int64_t used,
                       int64_t capacity);

// Unpacks everything, rebuilds the column ends and frees the fallback. 0;
// 1027 when memory runs out (1001 is reported): lp then becomes the empty
// problem named "error" and the record is empty.
int lp_matrix_decompress(vrnenv* env, vrnlp* lp, vrncompress* rec);
