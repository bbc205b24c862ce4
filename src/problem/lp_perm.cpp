// Random permutation and perturbation of a freshly read problem.
#include "problem/lp_perm.h"

#include <math.h>
#include <string.h>

#include "model/multiobj.h"
#include "params/params.h"
#include "problem/lp_scale.h"
#include "problem/names.h"
#include "runtime/mem.h"
#include "runtime/random.h"
#include "runtime/ticks.h"

namespace {

constexpr int kParamPermuteSeed = 1088;
constexpr int kParamPerturbSeed = 1108;

// p[new] = old: k from n-1 down to 0 exchanges p[k] with p[r mod (k+1)].
void shuffle(vrnenv* env, int32_t* p, int32_t n) {
  for (int32_t i = 0; i < n; ++i) p[i] = i;
  for (int32_t k = n - 1; k >= 0; --k) {
    const int32_t j = env_rand_int31(env) % (k + 1);
    const int32_t t = p[j];
    p[j] = p[k];
    p[k] = t;
  }
}

// The work arrays of one permuted model, in one block.
struct Permuted {
  void* block = nullptr;
  int32_t *pc, *pr, *qr, *cnt, *ind;
  int64_t* beg;
  double *obj, *lb, *ub, *rhs, *rng, *val;
  char* sense;
  const char **cname, **rname;
};

int alloc_permuted(vrnenv* env, const vrnlpdata* d, int64_t nz, Permuted* w) {
  const size_t n = static_cast<size_t>(d->cols), m = static_cast<size_t>(d->rows);
  const size_t z = static_cast<size_t>(nz > 0 ? nz : 1);
  const size_t sizes[] = {4 * n, 4 * m, 4 * m, 4 * n, 4 * z, 8 * n, 8 * n, 8 * n, 8 * n,
                          8 * m, 8 * m, 8 * z, m,
                          sizeof(char*) * n, sizeof(char*) * m};
  size_t total = 0;
  for (size_t s : sizes) total += (s + 15) / 16 * 16;
  char* b = static_cast<char*>(mem_malloc(env->allocator, total));
  if (b == nullptr) return 1001;
  w->block = b;
  void** slots[] = {reinterpret_cast<void**>(&w->pc),    reinterpret_cast<void**>(&w->pr),
                    reinterpret_cast<void**>(&w->qr),    reinterpret_cast<void**>(&w->cnt),
                    reinterpret_cast<void**>(&w->ind),   reinterpret_cast<void**>(&w->beg),
                    reinterpret_cast<void**>(&w->obj),   reinterpret_cast<void**>(&w->lb),
                    reinterpret_cast<void**>(&w->ub),    reinterpret_cast<void**>(&w->rhs),
                    reinterpret_cast<void**>(&w->rng),   reinterpret_cast<void**>(&w->val),
                    reinterpret_cast<void**>(&w->sense),
                    reinterpret_cast<void**>(&w->cname), reinterpret_cast<void**>(&w->rname)};
  for (size_t k = 0; k < sizeof sizes / sizeof sizes[0]; ++k) {
    *slots[k] = b;
    b += (sizes[k] + 15) / 16 * 16;
  }
  return 0;
}

}  // namespace

int lp_permute_random(vrnenv* env, vrnlp* lp) {
  vrnlpdata* d = lp->data;
  if (d->cols == 0 || d->rows == 0) return 0;
  lp_unscale(env, lp);
  if (d->usercuts != nullptr || d->lazycons != nullptr || d->sos != nullptr ||
      d->mipstarts != nullptr || d->gcs != nullptr || d->indicators != nullptr ||
      multiobj_list_nontrivial(d->objlist) || lp->quad != nullptr || lp->qconstrs != nullptr) {
    return 1811;
  }
  const int32_t n = d->cols, m = d->rows;
  int64_t nz = 0;
  for (int32_t j = 0; j < n; ++j) nz += d->matcnt[j];
  int32_t nranges = 0;
  for (int32_t i = 0; i < m; ++i) nranges += d->sense[i] == 'R';
  // The load sizes the column arrays as computed here, so the permuted
  // column types can be made to fit before anything is replaced.
  int32_t col_cap = 0, row_cap = 0;
  int64_t nz_cap = 0;
  if (int rc = lp_room_target(env, d, n + int64_t{nranges}, m, nranges + (nz > 0 ? nz : 1), 0,
                              &col_cap, &row_cap, &nz_cap)) {
    return rc;
  }
  Permuted w;
  if (alloc_permuted(env, d, nz, &w) != 0) return 1001;
  // The model's new type array is made before the load, so that nothing can
  // fail once the permuted model is in place.
  char* ct = nullptr;
  if (d->ctype != nullptr) {
    ct = static_cast<char*>(mem_malloc(env->allocator, static_cast<size_t>(col_cap)));
    if (ct == nullptr) {
      mem_free_null(env->allocator, &w.block);
      return 1001;
    }
    memset(ct, 'C', static_cast<size_t>(col_cap));
  }

  uint64_t saved = env_rand_get_state(env, nullptr);
  int32_t seed = 0;
  param_get_int(env, kParamPermuteSeed, &seed);
  env_rand_set_state(env, static_cast<uint64_t>(seed));
  shuffle(env, w.pc, n);
  shuffle(env, w.pr, m);
  env_rand_set_state(env, saved);
  for (int32_t i = 0; i < m; ++i) w.qr[w.pr[i]] = i;

  char** cn = names_array(d->colnames);
  char** rn = names_array(d->rownames);
  for (int32_t i = 0; i < m; ++i) {
    const int32_t o = w.pr[i];
    w.rhs[i] = d->rhs[o];
    w.sense[i] = d->sense[o];
    w.rng[i] = d->rngval != nullptr ? d->rngval[o] : 0.0;
    w.rname[i] = rn != nullptr && o < names_count(d->rownames) ? rn[o] : nullptr;
  }
  int64_t pos = 0;
  for (int32_t j = 0; j < n; ++j) {
    const int32_t o = w.pc[j];
    w.obj[j] = d->obj[o];
    w.lb[j] = d->lb[o];
    w.ub[j] = d->ub[o];
    w.cname[j] = cn != nullptr && o < names_count(d->colnames) ? cn[o] : nullptr;
    if (ct != nullptr) ct[j] = d->ctype[o];
    w.beg[j] = pos;
    w.cnt[j] = d->matcnt[o];
    for (int64_t p = d->matbeg[o]; p < d->matbeg[o] + d->matcnt[o]; ++p) {
      w.ind[pos] = w.qr[d->matind[p]];
      w.val[pos] = d->matval[p];
      ++pos;
    }
  }
  const double offset = d->objoffset;
  const bool ranged = d->rngval != nullptr;
  int rc = lp_copylp(env, lp, n, m, d->objsen, w.obj, w.rhs, w.sense, w.beg, w.cnt, w.ind, w.val,
                     w.lb, w.ub, ranged ? w.rng : nullptr, cn != nullptr ? w.cname : nullptr,
                     rn != nullptr ? w.rname : nullptr);
  if (rc == 0) {
    d->objoffset = offset;
    if (ct != nullptr) {
      mem_free_null(env->allocator, &d->ctype);
      d->ctype = ct;
      ct = nullptr;
    }
    lp_set_probtype_from_data(lp);
  }
  mem_free_null(env->allocator, &ct);
  mem_free_null(env->allocator, &w.block);
  ticks_charge(lp_ticks(env), static_cast<uint64_t>(n) + static_cast<uint64_t>(m) +
                                  static_cast<uint64_t>(nz));
  return rc;
}

void lp_perturb_random(vrnenv* env, vrnlp* lp) {
  vrnlpdata* d = lp->data;
  const uint64_t saved = env_rand_get_state(env, nullptr);
  int32_t seed = 0;
  param_get_int(env, kParamPerturbSeed, &seed);
  env_rand_set_state(env, static_cast<uint64_t>(seed));
  auto disturb = [&](double& v) {
    if (fabs(v) >= 1e-13) v += (fabs(v) + 1.0) * 1e-15 * env_rand_uniform(env);
  };
  for (int32_t i = 0; i < d->rows; ++i) disturb(d->rhs[i]);
  uint64_t work = static_cast<uint64_t>(d->rows);
  for (int32_t j = 0; j < d->cols; ++j) {
    disturb(d->obj[j]);
    for (int64_t p = d->matbeg[j]; p < d->matbeg[j] + d->matcnt[j]; ++p) disturb(d->matval[p]);
    work += 1 + static_cast<uint64_t>(d->matcnt[j]);
  }
  env_rand_set_state(env, saved);
  ticks_charge(lp_ticks(env), work);
}
