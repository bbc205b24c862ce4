// Partial pricing of the primal simplex: reduced costs are formed on the
// fly from pi for the variables of strided passes over the priced range,
// and a short list of the best candidates is kept between choices (marked 1
// in the work flags). The record's per-section arrays serve as that list:
// group_first the variables, group_flag their direction codes, group_value
// their keys, group_count the sort order of the last choice; counters[0] is
// the next start of the strided passes and counters[1] the list length;
// sections is the retained count and sections_left the list threshold; flag
// is the stale flag.
#include <math.h>

#include "factor/factor.h"
#include "problem/lp.h"
#include "runtime/sort.h"
#include "runtime/ticks.h"
#include "simplex/primal_price_ops.h"
#include "simplex/simplex.h"

namespace {

constexpr uint8_t kPartialOpsIncrease = 73;
constexpr uint8_t kPartialOpsDecrease = 68;

class PartialChoice {
 public:
  PartialChoice(vrnprimalpartial* rec, vrnlp* lp, int32_t* flags, double tol, detclock* ticks)
      : rec_(rec), lp_(lp), d_(lp->data), flags_(flags), tol_(tol), ticks_(ticks),
        pi_(lp->sol->pi), stat_(lp->sol->stat),
        weights_(rec->owner != nullptr ? rec->owner->weights : nullptr) {}

  int32_t run() {
    int32_t& len = rec_->counters[1];
    for (int32_t k = rec_->sections; k < len; ++k) flags_[list()[order()[k]]] = 0;
    refresh();
    scan();
    if (len == 0) return -1;
    for (;;) {
      sort();
      const int32_t at = order()[0];
      const int32_t j = list()[at];
      const int32_t state = rec_->owner != nullptr ? rec_->owner->state : 0;
      if (stat_[j] != 3 && state != 2 && state != 7) {
        rec_->last_value = rec_->group_value[at];
        return j;
      }
      const double dj = reduced_cost(j);
      if (j >= d_->icols || fabs(dj) > tol_) {
        rec_->last_value = stat_[j] == 2 ? -dj : dj;
        return j;
      }
      flags_[j] = 0;
      remove(at);
      if (len == 0) return -1;
    }
  }
  uint64_t units() const { return units_; }

 private:
  int32_t* list() { return rec_->group_first; }
  int32_t* order() { return rec_->group_count; }

  double weight(int32_t j) const { return weights_ != nullptr ? weights_[j] : 1.0; }

  // c_j - pi' a_j for a stored column, -coefficient pi_row for a logical.
  double reduced_cost(int32_t j) {
    if (j >= d_->icols) {
      const int32_t k = j - d_->icols;
      return -d_->slack_sign[k] * pi_[d_->slack_row[k]];
    }
    double r = rec_->colcost[j];
    const int64_t b = d_->matbeg[j];
    for (int64_t p = b; p < b + d_->matcnt[j]; ++p) r -= d_->matval[p] * pi_[d_->matind[p]];
    units_ += 3 * static_cast<uint64_t>(d_->matcnt[j]);
    return r;
  }

  // Direction code and key of j when it is attractive; false otherwise.
  bool attractive(int32_t j, uint8_t* code, double* key) {
    const double dj = reduced_cost(j);
    const double w = weight(j);
    switch (stat_[j]) {
      case 0:
        *code = kPartialOpsIncrease;
        *key = dj * w;
        return dj < -tol_;
      case 2:
        *code = kPartialOpsDecrease;
        *key = -dj * w;
        return dj > tol_;
      case 3:
        *code = dj > 0.0 ? kPartialOpsDecrease : kPartialOpsIncrease;
        *key = fabs(dj) > 1e-5 ? -1e10 - fabs(dj * w) : -fabs(dj * w);
        return fabs(dj) > tol_;
      default:
        return false;
    }
  }

  // The list recomputed from its marked entries (stale or empty), else
  // compacted to them.
  void refresh() {
    int32_t& len = rec_->counters[1];
    const bool recompute = rec_->flag != 0 || len == 0;
    int32_t kept = 0;
    for (int32_t k = 0; k < len; ++k) {
      const int32_t j = list()[k];
      units_ += 10;
      if (flags_[j] != 1) continue;
      uint8_t code = rec_->group_flag[k];
      double key = rec_->group_value[k];
      if (recompute && !attractive(j, &code, &key)) {
        flags_[j] = 0;
        continue;
      }
      list()[kept] = j;
      rec_->group_flag[kept] = code;
      rec_->group_value[kept] = key;
      ++kept;
    }
    len = kept;
    rec_->flag = 1;
  }

  // Strided passes until the list is longer than the threshold or every
  // start was tried; a full sweep lowers the threshold.
  void scan() {
    int32_t& len = rec_->counters[1];
    int32_t& start = rec_->counters[0];
    const int32_t t = rec_->section_size > 0 ? rec_->section_size : 1;
    const int32_t n = d_->slack_end;
    if (start < 0 || start >= t) start = 0;
    for (int32_t pass = 0; pass < t; ++pass) {
      for (int32_t j = start; j < n && len < rec_->groups; j += t) {
        units_ += 10;
        if (stat_[j] == 1 || flags_[j] != 0) continue;
        uint8_t code;
        double key;
        if (!attractive(j, &code, &key)) continue;
        flags_[j] = 1;
        list()[len] = j;
        rec_->group_flag[len] = code;
        rec_->group_value[len] = key;
        ++len;
      }
      start = (start + 1) % t;
      if (len > rec_->sections_left) return;
    }
    if (rec_->sections_left > 2) --rec_->sections_left;
  }

  void sort() {
    const int32_t len = rec_->counters[1];
    for (int32_t k = 0; k < len; ++k) order()[k] = k;
    sort_idx_by_dbl_asc(len, rec_->group_value, order(), ticks_);
    units_ += 10 + static_cast<uint64_t>(len);
  }

  void remove(int32_t at) {
    int32_t& len = rec_->counters[1];
    --len;
    list()[at] = list()[len];
    rec_->group_flag[at] = rec_->group_flag[len];
    rec_->group_value[at] = rec_->group_value[len];
  }

  vrnprimalpartial* rec_;
  vrnlp* lp_;
  const vrnlpdata* d_;
  int32_t* flags_;
  double tol_;
  detclock* ticks_;
  const double* pi_;
  const int32_t* stat_;
  const double* weights_;
  uint64_t units_ = 0;
};

}  // namespace

int32_t primal_partial_choose(vrnenv* env, vrnprimalpartial* rec, vrnlp* lp, int32_t* flags,
                              int32_t* out, double tol) {
  if (flags == nullptr) flags = lp->work->flags;
  PartialChoice choice(rec, lp, flags, tol, lp_ticks(env));
  *out = choice.run();
  ticks_charge(lp_ticks(env), choice.units());
  return *out;
}

void primal_partial_mark_stale(vrnprimalpartial* rec) { rec->flag = 1; }

double primal_partial_last_value(const vrnprimalpartial* rec) { return rec->last_value; }

void primal_partial_compute_pi(vrnprimalpartial* rec, vrnlp* lp, double* pi, detclock* ticks) {
  factor_btran(lp->factor, pi, lp->sol->cb, ticks);
  rec->flag = 1;
}

void primal_partial_update_pi(vrnprimalpartial* rec, vrnlp* lp, int32_t e, int32_t r, int32_t k,
                              double v, double theta, vrnsvec* rho, const vrnsvec* u, double* pi,
                              detclock* ticks) {
  const bool pending = rho != nullptr && rho->length > 0;
  if (e >= 0 && k >= 0) {
    if (u != nullptr) {
      svec_axpy_to_dense(pi, u, ticks, theta);
    } else if (pending) {
      svec_append(rho, r, v);
    } else {
      factor_add_inverse_row(lp->factor, pi, r, ticks, v);
    }
    rec->flag = 1;
  } else if (e >= 0 && !pending) {
    if (lp->work != nullptr && lp->work->flags != nullptr) lp->work->flags[e] = 0;
    rec->flag = 0;
    return;
  }
  if (!pending) return;
  // The pending row vector solved and added.
  factor_btran_sparse(lp->factor, rho, rho, ticks);
  svec_add_to_dense(pi, rho, ticks);
  rec->flag = 1;
}
