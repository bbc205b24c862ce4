// The one hand-built presolve record of the test suites: what a finished
// presolve leaves on a problem (a reduced problem, a column map, a keep mark),
// without running presolve. Other folders include it by its relative path.
#pragma once

#include <stdint.h>

#include <vector>

#include "presolve/presolve.h"
#include "runtime/env.h"
#include "runtime/mem.h"

struct PresolveRecordParts {
  vrnlp* reduced = nullptr;  // becomes presolved_lp; the record owns it
  int32_t keep_mark = 0;
  int32_t reduce = 0;
  int32_t complete_basis = 0;
  std::vector<int32_t> col_map;  // problem column -> reduced column or fate code
};

// Attaches a record built from parts to lp's presolve slot (whatever was there
// is not freed) and returns it; NULL when memory runs out.
inline vrnpresolveinfo* attach_presolve_record(vrnenv* env, vrnlp* lp,
                                               const PresolveRecordParts& parts) {
  auto* info =
      static_cast<vrnpresolveinfo*>(mem_calloc(env->allocator, 1, sizeof(vrnpresolveinfo)));
  if (info == nullptr) return nullptr;
  info->presolved_lp = parts.reduced;
  info->keep_mark = parts.keep_mark;
  info->reduce = parts.reduce;
  info->complete_basis = parts.complete_basis;
  info->benders_part_len = -1;
  const size_t n = parts.col_map.size();
  if (n > 0) {
    info->col_map = static_cast<int32_t*>(mem_calloc(env->allocator, n, sizeof(int32_t)));
    if (info->col_map == nullptr) {
      mem_free_null(env->allocator, &info);
      return nullptr;
    }
    for (size_t j = 0; j < n; ++j) info->col_map[j] = parts.col_map[j];
    info->n_cols = static_cast<int32_t>(n);
  }
  lp->presolve = info;
  return info;
}
