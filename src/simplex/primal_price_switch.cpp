// Primal pricing set-up and the automatic switch of pricing code 0: partial
// pricing moves to devex, and devex to steepest edge, when cheap figures of
// the factor, the matrix and sampled solve costs say that the better pricing
// pays for itself. A memory failure falls back to a cheaper pricing and
// ends all switching.
#include "factor/factor.h"
#include "params/params.h"
#include "problem/lp.h"
#include "problem/lp_solget.h"
#include "runtime/chan.h"
#include "runtime/ticks.h"
#include "simplex/pivot_row.h"
#include "simplex/primal_price.h"
#include "simplex/primal_price_switch.h"
#include "simplex/simplex.h"
#include "simplex/spx_phase.h"
#include "simplex/spx_state.h"

namespace {

enum class Kind { kNone, kPartial, kDevex, kSteep };

Kind in_force(const vrnprimalstate* ps) {
  if (ps->steep != nullptr) return Kind::kSteep;
  if (ps->devex != nullptr) return Kind::kDevex;
  if (ps->partial != nullptr) return Kind::kPartial;
  return Kind::kNone;
}

void clear_samples(vrnprimalstate* ps) {
  ps->row_samples = ps->ftran_samples = ps->btran_samples = 0;
  ps->row_work = ps->row_nnz = ps->ftran_work = 0.0;
  ps->btran_work_a = ps->btran_work_b = 0.0;
}

int64_t iterations(const vrnlp* lp) { return lp->sol->counters[VRN_SOLCNT_SIMPLEX]; }

void warn(vrnenv* env, const char* text) { chan_printf(env, env->chan_warning, "%s", text); }

class PricingSwitch {
 public:
  PricingSwitch(vrnenv* env, vrnlp* lp) : env_(env), lp_(lp), ps_(lp->primal) {}

  int run() {
    if (ps_->pricing != 0 || ps_->switch_off == 1 || in_force(ps_) == Kind::kNone) return 0;
    const vrnlpdata* d = lp_->data;
    const vrnfactor* f = lp_->factor;
    const double s1 = f != nullptr ? static_cast<double>(factor_get_basis_nnz(f)) : 0.0;
    const double s2 = f != nullptr ? static_cast<double>(factor_get_factor_nnz(f)) : 0.0;
    const double w = lp_->work != nullptr ? static_cast<double>(lp_->work->unfixed_nz) : 0.0;
    const double D = w - s1, G = s2 + 1e-10, N = d->slack_end + 1e-10;
    const double r = static_cast<double>(iterations(lp_)) / N;
    const bool lean = lp_has_pricing_state(lp_) && env_->params->perind == 0;
    const bool phase2 = ps_->phase == 2;
    const Kind from = in_force(ps_);
    if (from == Kind::kPartial) {
      const bool devex = (lean && D < 5 * G) || (phase2 && 4 * D < 11 * G) ||
                         (d->rows > 999 && 3 * D < 2 * G) || D / G < 2.5 * r;
      if (D / G < r * (lean ? 2.5 : 1.5)) return to_steep(from);
      return devex ? to_devex(from) : 0;
    }
    bool devex = (lean && D < 5 * G) || (phase2 && 4 * D < 11 * G) ||
                 (d->rows > 999 && 3 * D < 2 * G) || D / G < 2.5 * r;
    double t = N < 1000 ? 4 : N < 10000 ? 8 : N < 100000 ? 12 : 16;
    if (from == Kind::kSteep) t *= 4;
    if (ps_->row_samples > t && ps_->ftran_samples > t && ps_->btran_samples > t) {
      const double bcount = static_cast<double>(ps_->btran_samples);
      const double rcount = static_cast<double>(ps_->row_samples);
      const double wsum = 3 * (ps_->row_work / rcount) + 6 * (ps_->ftran_work / bcount) +
                          6 * (ps_->btran_work_a / bcount);
      const double F = (w / (d->icols + 1)) * (ps_->row_nnz / rcount) +
                       6 * (ps_->btran_work_b / bcount) + wsum;
      const double E = (0.8 + r) * (lean ? 1.4 : 1.0);
      if (from == Kind::kSteep) devex = 2.5 * wsum * E < F;
      decay(t);
      if (from == Kind::kDevex && F < wsum * E) return to_steep(from);
    }
    if (devex && ps_->devex == nullptr) return to_devex(from);
    return 0;
  }

 private:
  // Every sum scaled to a window of t samples.
  void decay(double t) {
    auto scale = [t](int64_t* count, double* a, double* b, double* c) {
      const double f = t / static_cast<double>(*count);
      if (a != nullptr) *a *= f;
      if (b != nullptr) *b *= f;
      if (c != nullptr) *c *= f;
      *count = static_cast<int64_t>(t);
    };
    scale(&ps_->row_samples, &ps_->row_work, &ps_->row_nnz, nullptr);
    scale(&ps_->ftran_samples, &ps_->ftran_work, nullptr, nullptr);
    scale(&ps_->btran_samples, &ps_->btran_work_a, &ps_->btran_work_b, nullptr);
  }

  // Leaving partial pricing: its candidate marks cleared, its record freed,
  // the pricing data of the new record refreshed.
  void leave_partial() {
    vrnprimalpartial* p = ps_->partial;
    int32_t* flags = lp_->work != nullptr ? lp_->work->flags : nullptr;
    const int32_t listed = p->counters[1];
    for (int32_t k = 0; k < listed && flags != nullptr; ++k) flags[p->group_first[k]] = 0;
    units_ += 2 * static_cast<uint64_t>(listed > 0 ? listed : 0);
    primal_price_partial_free(env_, lp_);
    ps_->refresh_mark = kSpxRefreshMark;
    detclock* ticks = lp_ticks(env_);
    spx_primal_reset_signed_costs(lp_, ticks);
    price_reset_primal_weights(lp_, ticks);
    progress_set_reference(&ps_->progress, lp_);
  }

  // Partial pricing lends its small table when nothing else is lent.
  void lend_partial_table() {
    if (ps_->list_buf != nullptr || ps_->partial == nullptr) return;
    ps_->list_buf = ps_->partial->area;
    ps_->list_len = lp_->work != nullptr ? lp_->work->price_tries : 0;
  }

  int devex_setup() {
    vrnsteepedge* steep = ps_->steep;
    vrnprimalpartial* partial = ps_->partial;
    ps_->steep = nullptr;
    ps_->partial = nullptr;
    const int rc = primal_price_devex_setup(env_, lp_);
    ps_->steep = steep;
    ps_->partial = partial;
    if (rc == 1001) {
      ps_->switch_off = 1;
      warn(env_, "Not enough memory for devex.\n");
    }
    return rc;
  }

  int to_devex(Kind from) {
    clear_samples(ps_);
    const int rc = devex_setup();
    if (rc == 0) {
      if (from == Kind::kPartial) leave_partial();
      if (from == Kind::kSteep) price_primal_se_free(env_, lp_);
      return report(0);
    }
    primal_price_devex_free(env_, lp_);
    if (from == Kind::kSteep) ps_->pricing = 3;
    if (from == Kind::kPartial) {
      rowmat_free(env_, lp_);
      ps_->pricing = -1;
      lend_partial_table();
    }
    return report(rc);
  }

  int to_steep(Kind from) {
    if (ps_->steep != nullptr) return 0;
    clear_samples(ps_);
    ps_->pricing = 3;
    vrnprimalpartial* partial = ps_->partial;
    vrnprimaldevex* devex = ps_->devex;
    ps_->partial = nullptr;
    ps_->devex = nullptr;
    const int rc = price_primal_se_create(env_, lp_);
    ps_->partial = partial;
    ps_->devex = devex;
    if (rc == 0) {
      if (from == Kind::kPartial) {
        leave_partial();
      } else {
        primal_price_devex_free(env_, lp_);
        ps_->refresh_mark = kSpxRefreshMark;
        spx_primal_reset_signed_costs(lp_, lp_ticks(env_));
        price_primal_norms_init(env_, lp_, nullptr, env_->params->advind);
        progress_set_reference(&ps_->progress, lp_);
      }
      return report(0);
    }
    if (rc == 1001) {
      ps_->switch_off = 1;
      warn(env_, "Not enough memory for steepest-edge.\n");
    }
    price_primal_se_free(env_, lp_);
    if (from == Kind::kDevex) {
      // Devex again; failing that, partial pricing.
      if (devex_setup() == 0) {
        ps_->pricing = 1;
        return report(0);
      }
      primal_price_devex_free(env_, lp_);
      rowmat_free(env_, lp_);
      ps_->pricing = -1;
      const int prc = primal_price_partial_setup(env_, lp_);
      if (prc != 0) {
        if (prc == 1001) {
          ps_->switch_off = 1;
          warn(env_, "Not enough memory for partial.\n");
        }
        return prc;
      }
      lend_partial_table();
      return report(0);
    }
    primal_price_devex_free(env_, lp_);
    rowmat_free(env_, lp_);
    ps_->pricing = -1;
    lend_partial_table();
    return report(rc);
  }

  int report(int rc) {
    ticks_charge(lp_ticks(env_), units_);
    if (ps_->partial != nullptr || env_->params->simdisplay == 0) return rc;
    const bool devex = ps_->devex != nullptr;
    const char* text = iterations(lp_) == 0
                           ? (devex ? "Using devex.\n" : "Using steepest-edge.\n")
                           : (devex ? "Switched to devex.\n" : "Switched to steepest-edge.\n");
    chan_printf(env_, env_->chan_results, "%s", text);
    chan_flush(env_->chan_results);
    return rc;
  }

  vrnenv* env_;
  vrnlp* lp_;
  vrnprimalstate* ps_;
  uint64_t units_ = 0;
};

}  // namespace

int spx_primal_pricing_switch(vrnenv* env, vrnlp* lp) {
  if (lp->primal == nullptr) return 0;
  return PricingSwitch(env, lp).run();
}

int spx_primal_pricing_setup(vrnenv* env, vrnlp* lp, int32_t code) {
  lp->primal->pricing = code;
  switch (code) {
    case -1:
    case 0:
      return primal_price_partial_setup(env, lp);
    case 1:
      return primal_price_devex_setup(env, lp);
    case 2:
    case 3:
      return price_primal_se_create(env, lp);
    case 4:
      return primal_price_full_setup(env, lp);
    default:
      return 1257;
  }
}

int spx_primal_pricing_check(vrnenv* env, vrnlp* lp) {
  vrnspxwork* w = lp->work;
  vrnspxsoln* s = lp->sol;
  const bool iterated = s->counters[VRN_SOLCNT_SIMPLEX] > 0;
  if (!lp_has_factor(lp) || (iterated && spx_factor_updates(lp) > 0)) {
    const int rc = factor_lu(env, lp, &w->markowitz, iterated ? 1 : 0, nullptr, w->tiny);
    if (rc != 0 && rc != 9002) return rc;
  }
  detclock* ticks = lp_ticks(env);
  spx_compute_xb_rhs(lp, w->vec, ticks);
  factor_ftran(lp->factor, s->xb, w->vec, ticks);
  spx_primal_set_phase(lp->primal->tol_feas, lp, 1, ticks);
  return spx_primal_pricing_switch(env, lp);
}
