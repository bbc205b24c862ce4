// The LP presolve driver: preparation, the opening steps, three nested loops
// (aggregator rounds outside, passes inside them, change-tracking rounds
// inside the passes), the steps after the loops, the dual choice and the
// finish that builds the reduced problem. The passes join through one table
// of {switch bit, built}: a pass not built yet is treated exactly like a
// pass switched off by its bit (no call, no line, no counter).
#include "model/multiobj.h"
#include "params/callback.h"
#include "params/params.h"
#include "presolve/presolve_driver.h"
#include "presolve/presolve_internal.h"
#include "presolve/presolve_reduce.h"
#include "runtime/chan.h"
#include "runtime/timer.h"

namespace {

// Switch bits of red_switch1 for the steps of the driver.
enum DriverBit : int {
  kBitDependency = 0,
  kBitQpEmptyColumns = 1,
  kBitColumnSweep = 2,
  kBitEmptyRows = 3,
  kBitDuplicateColumns = 4,
  kBitSlackSingletons = 5,
  kBitSingletonRows = 6,
  kBitColumnLocks = 7,
  kBitFreeSingletons = 8,
  kBitForcingRows = 9,
  kBitParallelRows = 10,
  kBitImpliedRedundant = 11,
  kBitSparsifyRows = 12,
  kBitDualBounds = 13,
  kBitAggregator = 14,
  kBitQcp = 15,
  kBitRowDualInit = 16,
  kBitMargins = 17,
  kBitRelaxedCopies = 18,
  kBitFolding = 24,
  kBitSparsifyPairs = 25,
};

using DriverPassFn = int (*)(vrnenv* env, vrnpresolveinfo* info);

struct DriverPass {
  int bit;
  DriverPassFn fn;  // NULL: not built yet, treated as switched off
};

int driver_sweep(vrnenv* env, vrnpresolveinfo* info) { return presolve_sweep_columns(env, info); }
int driver_empty_rows(vrnenv* env, vrnpresolveinfo* info) { return presolve_empty_rows(env, info); }

// Every step the driver may take, by switch bit. A pass lands by putting
// its function here.
constexpr DriverPass kDriverPasses[] = {
    {kBitDependency, nullptr},       {kBitQpEmptyColumns, nullptr},
    {kBitColumnSweep, driver_sweep}, {kBitEmptyRows, driver_empty_rows},
    {kBitDuplicateColumns, nullptr}, {kBitSlackSingletons, nullptr},
    {kBitSingletonRows, nullptr},    {kBitColumnLocks, nullptr},
    {kBitFreeSingletons, nullptr},   {kBitForcingRows, nullptr},
    {kBitParallelRows, nullptr},     {kBitImpliedRedundant, nullptr},
    {kBitSparsifyRows, nullptr},     {kBitDualBounds, nullptr},
    {kBitAggregator, nullptr},       {kBitQcp, nullptr},
    {kBitMargins, nullptr},          {kBitRelaxedCopies, nullptr},
    {kBitFolding, nullptr},          {kBitSparsifyPairs, nullptr},
};

DriverPassFn driver_pass_fn(int bit) {
  for (const DriverPass& p : kDriverPasses)
    if (p.bit == bit) return p.fn;
  return nullptr;
}

int32_t driver_int(vrnenv* env, int id) {
  int32_t v = 0;
  (void)param_get_int(env, id, &v);
  return v;
}

// State of one driver call across the re-run.
struct DriverCall {
  vrnenv* env;
  vrnlp* lp;
  int method;
  vrntimer* timer;
  uint64_t work = 0;
  bool saved_depind = false, saved_pass_mask = false;
  int32_t depind = 0, pass_mask = 0;
};

// Runs the step of bit when it is switched on and built; 0 otherwise.
int driver_step(DriverCall& c, int bit) {
  vrnpresolveinfo* info = c.lp->presolve;
  if (((info->red_switch1 >> bit) & 1u) != 0) return 0;
  DriverPassFn fn = driver_pass_fn(bit);
  return fn != nullptr ? fn(c.env, info) : 0;
}

bool driver_step_built(int bit) { return driver_pass_fn(bit) != nullptr; }

// Steps 25-27: the dual choice, row-dual bounds and dual singletons.
int driver_dual_choice(DriverCall& c) {
  vrnpresolveinfo* info = c.lp->presolve;
  if (info->dual_choice == 0) {
    if (info->n_rows < 1 || info->n_cols_struct < 1) {
      info->dual_choice = -1;
      return 0;
    }
    if (int rc = presolve_choose_dual(c.env, info)) return rc;
  }
  if (info->dual_choice != -1 && ((info->red_switch1 >> kBitRowDualInit) & 1u) == 0) {
    if (int rc = presolve_row_dual_bounds(c.env, info)) return rc;
    c.work += 2 * static_cast<uint64_t>(info->n_rows);
    if (int rc = presolve_dual_singletons(c.env, info)) return rc;
  }
  return 0;
}

// One run from preparation to the finish (steps 4-31); round_limit 0 makes
// a run without passes.
int driver_run(DriverCall& c, int32_t round_limit) {
  vrnenv* env = c.env;
  if (int rc = presolve_prepare(env, c.lp, nullptr, c.method, 0, 0)) return rc;
  vrnpresolveinfo* info = c.lp->presolve;
  // Limits.
  int32_t agg_limit = info->aggind < 0 ? 1 : info->aggind;
  int32_t pass_limit = info->prepass < 0 ? 2100000000 : info->prepass;
  if (pass_limit == 0 && info->dual_choice != -1) pass_limit = 1;
  if (info->preind == 0) agg_limit = 0, pass_limit = 1;
  if (info->dual_choice == 0 && !(info->reduce == 3 && info->prelinear != 0 &&
                                  info->setting_1165 != 0 && info->setting_1166 != 0)) {
    info->dual_choice = -1;
  }
  const bool primal = (info->reduce & 1) != 0;
  const bool dual = info->reduce >= 2;
  detclock* ticks = presolve_ticks(env);
  int rc = 0;
  bool to_dual = false;
  if (round_limit == 0) {
    presolve_row_activity_bounds(info, ticks);
    to_dual = true;
  } else {
    info->round_limit = round_limit;
  }
  if (!to_dual) {
    // Opening steps.
    if (primal && (info->depind == 1 || info->depind == 3)) rc = driver_step(c, kBitDependency);
    if (rc != 0) return rc;
  restart:
    presolve_row_activity_bounds(info, ticks);
    rc = driver_step(c, kBitColumnSweep);
    if (rc == 0 && primal) rc = driver_step(c, kBitEmptyRows);
    if (rc == 0 && dual && info->preind == 0) rc = driver_step(c, kBitDuplicateColumns);
    if (rc != 0) return rc;
    bool tracking = false;
    if (driver_int(env, 1104) == 1 && info->n_cols >= 10 && info->n_rows >= 10) {
      if ((rc = presolve_track_start(env, info)) != 0) return rc;
      tracking = true;
    }
    int32_t passes = 0, agg_calls = 0;
    for (;;) {  // aggregator rounds
      const int64_t agg0 = info->agg_substitutions;
      const int32_t r0 = info->rows_removed, c0 = info->cols_removed, h0 = info->changes_c;
      while (!to_dual && passes < pass_limit) {  // passes
        if (tracking && info->track_mode != 0) info->track_mode = 1;
        for (;;) {  // tracking rounds
          if ((rc = presolve_log_progress(env, c.lp, c.timer)) != 0) return rc;
          const int32_t rr = info->rows_removed, cr = info->cols_removed;
          if (primal) {
            if (dual && rc == 0) rc = driver_step(c, kBitSlackSingletons);
            if (rc == 0) rc = driver_step(c, kBitSingletonRows);
            if (rc == 0 && dual) rc = driver_step(c, kBitColumnLocks);
            if (rc == 0) rc = driver_step(c, kBitFreeSingletons);
            if (rc == 0) rc = driver_step(c, kBitForcingRows);
            if (rc == 0) rc = driver_step(c, kBitEmptyRows);
          } else if (dual) {
            rc = driver_step(c, kBitColumnLocks);
          }
          if (rc != 0) return rc;
          rc = presolve_track_next_round(env, info);
          if (rc == -1) {
            rc = 0;
            to_dual = true;
            break;
          }
          if (rc != 0) return rc;
          if (info->rows_removed == rr && info->cols_removed == cr) break;
          ++c.work;
        }
        if (to_dual) break;
        if (info->track_mode != 0) info->track_mode = 2;
        const int32_t rd = info->rows_removed, cd = info->cols_removed, hd = info->changes_c;
        if (dual) rc = driver_step(c, kBitDuplicateColumns);
        if (rc == 0 && primal) {
          rc = driver_step(c, kBitParallelRows);
          if (rc == 0) rc = driver_step(c, kBitImpliedRedundant);
          // The optional row combinations join with their passes.
          const bool hidden_all = (driver_int(env, 1159) & 1) != 0;
          if (rc == 0 && driver_step_built(kBitSparsifyPairs) &&
              (((info->pass_mask >> 2) & 3) != 0 || hidden_all))
            rc = driver_step(c, kBitSparsifyPairs);
          if (rc == 0 && ((info->pass_mask & 8) != 0 || hidden_all))
            rc = driver_step(c, kBitSparsifyRows);
        }
        if (rc == 0 && dual && info->bndstrenind != 0) rc = driver_step(c, kBitDualBounds);
        if (rc != 0) return rc;
        ++passes;
        rc = presolve_track_merge_round(env, info);
        if (rc == -1) {
          rc = 0;
          to_dual = true;
          break;
        }
        if (rc != 0) return rc;
        if (info->rows_removed == rd && info->cols_removed == cd && info->changes_c == hd) break;
        ++c.work;
      }
      if (to_dual) break;
      if ((rc = presolve_log_progress(env, c.lp, c.timer)) != 0) return rc;
      if (primal && agg_calls < agg_limit &&
          (agg_calls == 0 || info->rows_removed != r0 || info->cols_removed != c0 ||
           info->changes_c != h0)) {
        if ((rc = driver_step(c, kBitAggregator)) != 0) return rc;
        if (info->agg_substitutions > agg0) {
          rc = presolve_track_requeue_all(env, info);
          if (rc == -1) {
            rc = 0;
            to_dual = true;
            ++agg_calls;
            break;
          }
          if (rc == 0) rc = driver_step(c, kBitColumnSweep);
          if (rc == 0) rc = driver_step(c, kBitEmptyRows);
          if (rc != 0) return rc;
        }
        // Counted whether or not the aggregator ran: its line reports tries.
        ++agg_calls;
        ++c.work;
      }
      if (!primal || info->agg_substitutions <= agg0) break;
    }
    if (!to_dual) {
      presolve_track_stop(env, info);
      tracking = false;
      if (presolve_messages_on(env)) {
        if (agg_calls == 1) {
          chan_puts(env, env->chan_results, "Tried aggregator 1 time.\n");
        } else {
          chan_printf(env, env->chan_results, "Tried aggregator %d times.\n", agg_calls);
        }
      }
      // Folding: the rows are compacted for it; without implied bounds it
      // works on the record's own bounds.
      bool folded = false;
      const int32_t folding = driver_int(env, VRN_PARAM_FOLDING);
      if (primal && dual && folding != 0 && c.lp->data->colmap == nullptr &&
          (c.lp->type != 4 || c.method == 4 || folding > 0 ||
           driver_int(env, VRN_PARAM_SOLUTIONTYPE) == 2)) {
        if ((rc = presolve_compact_rows(env, info)) != 0) return rc;
        rc = driver_step(c, kBitFolding);
        if (rc != 0) return rc;
      }
      // Final dependency check.
      if (primal && !folded) {
        const bool busy = c.lp->busy_count > 0;
        const bool hidden_all = (driver_int(env, 1159) & 1) != 0;
        const bool runs = info->depind == 2 || info->depind == 3 ||
                          (hidden_all && !(!busy && info->depind <= 0)) ||
                          (info->depind == -1 && busy);
        if (runs) {
          if (pass_limit != 0 && passes == pass_limit) {
            if ((rc = driver_step(c, kBitEmptyRows)) != 0) return rc;
          }
          const int32_t before = info->rows_removed;
          if ((rc = driver_step(c, kBitDependency)) != 0) return rc;
          if (info->rows_removed != before && info->depind >= 2 && !c.saved_depind) {
            // Once per run: both settings go back on return.
            c.saved_depind = c.saved_pass_mask = true;
            c.depind = info->depind;
            c.pass_mask = info->pass_mask;
            info->depind = 0;
            info->pass_mask = 0;
            agg_limit = 0;
            goto restart;
          }
        }
      }
      if (primal && pass_limit != 0 && passes == pass_limit) {
        if ((rc = driver_step(c, kBitEmptyRows)) != 0) return rc;
      }
    }
  }
  if ((rc = driver_dual_choice(c)) != 0) return rc;
  if ((rc = presolve_log_progress(env, c.lp, c.timer)) != 0) return rc;
  if (info->dual_choice == -1 && primal) {
    if ((rc = driver_step(c, kBitMargins)) != 0) return rc;
  }
  presolve_row_activity_bounds(info, ticks);
  if ((rc = presolve_print_summary(env, c.lp, info)) != 0) return rc;
  if (primal && c.lp->presolve != nullptr && c.lp->presolve->presolved_lp != nullptr) {
    rc = driver_step(c, kBitRelaxedCopies);
  }
  return rc;
}

}  // namespace

bool presolve_step_built(int bit) { return driver_step_built(bit); }

int presolve_lp(vrnenv* env, vrnlp* lp, int method) {
  detclock* ticks = presolve_ticks(env);
  vrntimer timer;
  timer_start(env, &timer);
  (void)cb_invoke_profcallback(env, 4);
  if (multiobj_is_nontrivial(lp)) return 1070;
  DriverCall c{env, lp, method, &timer};
  int32_t round_limit = 2100000000;
  int rc = 0;
  int32_t reduce = 0;
  for (bool first = true;; first = false) {
    rc = driver_run(c, round_limit);
    if (lp->presolve != nullptr) reduce = lp->presolve->reduce;
    // A run that proves infeasibility or unboundedness may be repeated for
    // the record of how far the proof got: the second run stops there.
    if (first && driver_int(env, 1085) >= 1 && (rc == 1101 || rc == 1117 || rc == 1118) &&
        lp->presolve != nullptr) {
      round_limit = lp->presolve->rounds_done;
      presolve_free(env, lp);
      continue;
    }
    break;
  }
  if (rc != 0) presolve_free(env, lp);
  if (presolve_messages_on(env)) timer_print(env, env->chan_results, "Presolve time = ", &timer, -1, nullptr);
  rc = presolve_final_status(rc, 0, reduce);
  (void)cb_invoke_profcallback(env, 5);
  if (lp->presolve != nullptr) {
    if (c.saved_depind) lp->presolve->depind = c.depind;
    if (c.saved_pass_mask) lp->presolve->pass_mask = c.pass_mask;
  }
  ticks_charge(ticks, c.work);
  return rc;
}
