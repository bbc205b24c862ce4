// Pieces shared by the argument checks: printing a fault with its position,
// the index, NaN and infinity scans over a stretch of an array, and the
// scratch array of the duplicate tests. Only argcheck_*.cpp include this.
#pragma once

#include <stdint.h>

#include "problem/argcheck.h"

struct vrnenv;

namespace varno::argcheck {

constexpr int kIndexRange = 1200;

// Prints the line of code with the 0-based position pos on the error channel
// and returns -code. The position is passed in the width the row's text
// asks for, so no row reads an argument wider or narrower than it was given.
int report_position(vrnenv* env, int code, int64_t pos);
// Prints the line of a code whose text has no placeholder; returns -code.
int report_plain(vrnenv* env, int code);

// The code of an out-of-range index of kind letter kind, or 0 for a letter
// that names no kind (then the fault is 1200, unprinted).
int index_code(char kind);
// Reports an out-of-range index at position pos for kind letter kind:
// printed and negated for a named kind, +1200 otherwise.
int report_index(vrnenv* env, char kind, int64_t pos);

// Index test of positions from .. to-1 of idx against [0, bound).
int scan_indices(vrnenv* env, char kind, int bound, const int* idx, int64_t from, int64_t to);
// Begins ascending: the first position k+1 with beg[k+1] < beg[k] is
// printed as 1226 and -1226 returned.
int scan_ascending(vrnenv* env, int n, const int64_t* beg);
// NaN scan (-1225) and infinity scan (-1233) of positions from .. to-1 of x.
int scan_nan(vrnenv* env, const double* x, int64_t from, int64_t to);
int scan_inf(vrnenv* env, const double* x, int64_t from, int64_t to);

// One scratch int array for the duplicate tests of a call, sized for the
// longest list. The caller's arrays are never sorted.
class DupScratch {
 public:
  explicit DupScratch(vrnenv* env) : env_(env) {}
  ~DupScratch();
  DupScratch(const DupScratch&) = delete;
  DupScratch& operator=(const DupScratch&) = delete;
  // Makes room for cap entries (at least one); 0, or 1001 when the size does
  // not fit or the allocation fails.
  int reserve(int64_t cap);
  // 1222 when idx[from .. to) holds a value twice, else 0. reserve() must
  // have made room for to - from entries.
  int check(const int* idx, int64_t from, int64_t to);

 private:
  vrnenv* env_;         // owner of the allocator; not owned
  int* buf_ = nullptr;  // cap_ entries from env_'s allocator
  int64_t cap_ = 0;
};

}  // namespace varno::argcheck
