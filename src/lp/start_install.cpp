// Installing basis statuses and primal and dual values as a problem's start.
// The new record is built completely aside and swapped in only at the end,
// so that a refused or failed installation keeps the start stored before.
#include <string.h>

#include "lp/start.h"
#include "params/params.h"
#include "problem/argcheck.h"
#include "problem/lp.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"
#include "solution/solution.h"

namespace {

int datacheck_on_start_install(vrnenv* env) {
  int32_t v = 0;
  param_get_int(env, VRN_PARAM_DATACHECK, &v);
  return v;
}

// What the caller gave, after the pairing rules.
struct StartInput {
  const int32_t* cstat;
  const int32_t* rstat;
  const double* cprim;
  const double* rprim;
  const double* cdual;
  const double* rdual;
};

StartInput pair_up(const int32_t* cstat, const int32_t* rstat, const double* cprim,
                   const double* rprim, const double* cdual, const double* rdual) {
  StartInput in{};
  if (cstat != nullptr && rstat != nullptr) {
    in.cstat = cstat;
    in.rstat = rstat;
  }
  if (cprim != nullptr) {
    in.cprim = cprim;
    in.rprim = rprim;
  }
  if (rdual != nullptr) {
    in.rdual = rdual;
    in.cdual = cdual;
  }
  return in;
}

int check_input(vrnenv* env, const vrnlpdata* d, const StartInput& in) {
  if (in.cstat == nullptr && in.cprim == nullptr && in.rdual == nullptr) return 1004;
  if (!datacheck_on_start_install(env)) return 0;
  if (in.rstat != nullptr) {
    if (int rc = api_check_basis_status(env, d->rows, in.rstat)) return rc;
    if (int rc = api_check_basis_status(env, d->cols, in.cstat)) return rc;
  }
  const struct {
    const double* values;
    int32_t n;
  } arrays[] = {{in.rprim, d->rows}, {in.rdual, d->rows}, {in.cprim, d->cols},
                {in.cdual, d->cols}};
  for (const auto& a : arrays) {
    if (a.values == nullptr) continue;
    if (int rc = api_check_finite(env, a.n, a.values)) return rc;
  }
  return 0;
}

template <class T>
T* new_array(vrnallocator* alloc, int32_t cap, bool* failed) {
  T* p = static_cast<T*>(mem_calloc(alloc, static_cast<size_t>(cap > 0 ? cap : 1), sizeof(T)));
  if (p == nullptr) *failed = true;
  return p;
}

template <class T>
void copy_in(T* dst, const T* src, int32_t n) {
  if (n > 0) memcpy(dst, src, sizeof(T) * static_cast<size_t>(n));
}

// Fills a fresh record from the input; 1001 with the record's arrays left
// for the caller to free.
int fill_record(vrnenv* env, vrnlp* lp, const StartInput& in, vrnstart* s) {
  const vrnlpdata* d = lp->data;
  vrnallocator* alloc = env->allocator;
  bool failed = false;
  if (in.cstat != nullptr) {
    s->cstat = new_array<int32_t>(alloc, d->col_cap, &failed);
    s->rstat = new_array<int32_t>(alloc, d->row_cap, &failed);
  }
  if (in.cprim != nullptr) {
    s->cprim = new_array<double>(alloc, d->col_cap, &failed);
    s->rprim = new_array<double>(alloc, d->row_cap, &failed);
  }
  if (in.rdual != nullptr) {
    s->cdual = new_array<double>(alloc, d->col_cap, &failed);
    s->rdual = new_array<double>(alloc, d->row_cap, &failed);
  }
  if (failed) return 1001;
  if (in.cstat != nullptr) {
    copy_in(s->cstat, in.cstat, d->cols);
    copy_in(s->rstat, in.rstat, d->rows);
  }
  if (in.cprim != nullptr) {
    copy_in(s->cprim, in.cprim, d->cols);
    if (in.rprim != nullptr) {
      copy_in(s->rprim, in.rprim, d->rows);
    } else if (int rc = sol_slack_from_x(env, lp, in.cprim, s->rprim, 0)) {
      return rc;
    }
  }
  if (in.rdual != nullptr) {
    copy_in(s->rdual, in.rdual, d->rows);
    if (in.cdual != nullptr) {
      copy_in(s->cdual, in.cdual, d->cols);
    } else if (int rc = sol_dj_from_pi(env, lp, in.rdual, s->cdual)) {
      return rc;
    }
  }
  return 0;
}

// x' = c x, s' = s / r, d' = d / c, pi' = r pi.
void scale_values(const vrnlpdata* d, vrnstart* s) {
  const double* r = d->rowscale_act;
  const double* c = d->colscale_act;
  if (r == nullptr || c == nullptr) return;
  for (int32_t j = 0; j < d->cols; ++j) {
    if (s->cprim != nullptr) s->cprim[j] *= c[j];
    if (s->cdual != nullptr) s->cdual[j] /= c[j];
  }
  for (int32_t i = 0; i < d->rows; ++i) {
    if (s->rprim != nullptr) s->rprim[i] /= r[i];
    if (s->rdual != nullptr) s->rdual[i] *= r[i];
  }
}

}  // namespace

int start_install(vrnenv* env, vrnlp* lp, const int32_t* cstat, const int32_t* rstat,
                  const double* cprim, const double* rprim, const double* cdual,
                  const double* rdual) {
  const StartInput in = pair_up(cstat, rstat, cprim, rprim, cdual, rdual);
  const vrnlpdata* d = lp->data;
  if (int rc = check_input(env, d, in)) return rc;
  vrnstart* s = static_cast<vrnstart*>(mem_calloc(env->allocator, 1, sizeof(vrnstart)));
  if (s == nullptr) return 1001;
  vrnstart* old = lp->start;
  lp->start = s;
  int rc = fill_record(env, lp, in, s);
  // The record is swapped in before it is filled only so that the start
  // freeing routine can release it; on failure the old one comes back.
  lp->start = rc == 0 ? old : s;
  lp_start_free(env, lp);
  lp->start = rc == 0 ? s : old;
  if (rc != 0) return rc;
  scale_values(d, s);
  ticks_charge(lp_ticks(env), 2u * (static_cast<uint64_t>(d->cols) + d->rows));
  return 0;
}
