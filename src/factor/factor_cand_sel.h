// The work state of one candidate-list factorisation: its lists saved for
// the retries, the selection's row index and marks, the basis chosen so far
// and the admissions kept in product form on its factor.
#pragma once

#include <math.h>
#include <stdint.h>

#include "factor/factor_cand.h"
#include "factor/factor_internal.h"
#include "runtime/env.h"
#include "sparse/sparse.h"

namespace varno::cand_select {

// The work arrays of one call, carved from one block.
struct Sel {
  vrnenv* env;
  vrnlp* lp;
  detclock* clock;
  const CandArgs* a;
  int32_t m;
  int32_t cap;             // candidates the arrays hold (the caller's count)
  int32_t nvars;           // variables the marks hold
  int32_t* save_cand;
  int32_t* save_second;
  int32_t* save_pool;
  int32_t* pool;           // the working pool: np0 + cap entries
  double* keys;            // np0 + cap: sort keys of the shaping
  double* gstat;           // m: growth of each position's pivot, -1 when not measured
  int32_t* head;           // m: the chosen variable of each position
  int32_t* unitrow;        // m: row of a unit placeholder, -1 for a chosen column
  int32_t* rowdone;        // m
  int32_t* rowcnt;         // m: entries in open candidates
  int64_t* rstart;         // m + 1
  int32_t* rcand;          // per entry: candidate
  double* rval;            // per entry: coefficient
  int32_t* colcnt;         // cap: entries in open rows
  int32_t* coldone;        // cap
  int32_t* queue;          // max(m, cap)
  int32_t* list;           // cap
  int32_t* mask;           // m
  int32_t* seen;           // nvars
  vrnidxvec x;             // m: the solve of a pool column, by position
  // Admissions since the last factor, in product form: eta e replaced the
  // column at eta_pos[e]; its solve entries other than the pivot are
  // eta_ind/eta_val[eta_beg[e] .. eta_beg[e + 1]).
  int32_t* eta_pos;        // kEtaMax
  double* eta_piv;         // kEtaMax
  int64_t* eta_beg;        // kEtaMax + 1
  int32_t* eta_ind;        // eta_cap
  double* eta_val;         // eta_cap
  int64_t eta_cap;
  double small;            // admission: threshold of small entries in chosen positions
  int32_t k;               // positions filled
  uint64_t work;           // not yet charged
};

constexpr int32_t kEtaMax = 64;

inline bool finite_column(const WorkColumn& c) {
  for (int32_t t = 0; t < c.cnt; ++t) {
    if (!isfinite(c.val[t])) return false;
  }
  return true;
}

inline bool over_limit(const Sel& s) {
  if (s.a->tick_limit == ~uint64_t{0}) return false;
  return s.clock->count + (s.work << (s.clock->shift & 63)) > s.a->tick_limit;
}

}  // namespace varno::cand_select
