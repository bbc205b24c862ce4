// Small shared routines of the search: combining statuses, the node-LP
// outcome pair, the node-log header, the polish-after test, the per-index
// running statistics, the SOS degradation record and the per-column class
// record of the MIP workspace.
#include <math.h>
#include <string.h>

#include "mip/search/search.h"
#include "mip/sos.h"
#include "params/params.h"
#include "problem/lp.h"
#include "runtime/chan.h"
#include "runtime/env.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"
#include "varno.h"

// ---- Statuses and the node-LP outcome ----

int status_combine(int a, int b) {
  if (b == 0) return a;
  if (a == 0) return b;
  if (a == 9012) return a;
  if (b == 9012) return b;
  if (a == 9034) return a;
  if (b == 9034) return b;
  if (a >= 1000 || a <= -1000) return a;
  if (b >= 1000 || b <= -1000 || a == 201) return b;
  return a;
}

int status_node_memory(int status) { return status == 1001 ? 9012 : status; }

int lp_status_infeasible(const vrnlp* problem) {
  return lp_is_valid(problem) && problem->status == 3 ? 1 : 0;
}

void lpoutcome_clear(vrnlpoutcome* o) {
  o->code = 0;
  o->detail = -1;
}

int lpoutcome_set(vrnlpoutcome* o, int code, int detail) {
  o->code = code < 0 ? -code : code;
  o->detail = detail;
  return code;
}

int lpoutcome_copy(vrnlpoutcome* target, const vrnlpoutcome* source) {
  *target = *source;
  return target->code;
}

// ---- Node-log header and polishing settings ----

void nodelog_header(vrnenv* env) {
  int32_t display = 0;
  int32_t search = 0;
  param_get_int(env, VRN_PARAM_MIPDISPLAY, &display);
  param_get_int(env, VRN_PARAM_MIPSEARCH, &search);
  if (display <= 1) {
    chan_puts(env, env->chan_results, "\nNode log . . .\n");
    return;
  }
  chan_puts(env, env->chan_results,
            "\n        Nodes                                         Cuts/\n");
  chan_puts(env, env->chan_results,
            "   Node  Left     Objective  IInf  Best Integer    Best Bound    ItCnt     Gap");
  // The traditional search's extra columns continue the header line in a
  // log file that collects both channels.
  if (search == 1) {
    chan_puts(env, env->chan_log, "         Variable B NodeID Parent  Depth");
  }
  chan_puts(env, env->chan_results, "\n\n");
}

int polish_after_any_set(vrnenv* env) {
  double abs_gap = 0, rel_gap = 0, time = 1e75, dettime = 1e75;
  int64_t nodes = 9223372036800000000, sols = 9223372036800000000;
  param_get_dbl(env, VRN_PARAM_POLISHAFTEREPAGAP, &abs_gap);
  param_get_dbl(env, VRN_PARAM_POLISHAFTEREPGAP, &rel_gap);
  param_get_long(env, VRN_PARAM_POLISHAFTERNODE, &nodes);
  param_get_long(env, VRN_PARAM_POLISHAFTERINTSOL, &sols);
  param_get_dbl(env, VRN_PARAM_POLISHAFTERTIME, &time);
  param_get_dbl(env, VRN_PARAM_POLISHAFTERDETTIME, &dettime);
  // Node and solution counts are 64-bit settings whose "never" is their
  // maximum: any smaller value asks for polishing.
  constexpr int64_t kNever = 9223372036800000000;
  return (abs_gap != 0 || rel_gap != 0 || nodes < kNever || sols < kNever || time < 1e74 ||
          dettime < 1e74)
             ? 1
             : 0;
}

// ---- Running statistics ----

void running_stats_add(vrnsearchcontext* ctx, int index, int64_t a, int64_t b) {
  vrnsearchcounters& c = ctx->counters;
  ++c.stat_count[index];
  c.stat_sum_a[index] =
      static_cast<int64_t>(static_cast<uint64_t>(c.stat_sum_a[index]) + static_cast<uint64_t>(a));
  c.stat_sum_b[index] += b;
}

double running_stats_average_a(const vrnsearchcontext* ctx, int index, double offset) {
  const double d = offset + static_cast<double>(ctx->counters.stat_count[index]);
  if (d <= 0) return 1e75;
  return static_cast<double>(static_cast<uint64_t>(ctx->counters.stat_sum_a[index])) / d;
}

double running_stats_average_b(const vrnsearchcontext* ctx, int index) {
  const int64_t n = ctx->counters.stat_count[index];
  if (n <= 0) return 1e75;
  return static_cast<double>(ctx->counters.stat_sum_b[index]) / static_cast<double>(n);
}

void running_stats_merge(vrnsearchcontext* dest, const vrnsearchcontext* src) {
  vrnsearchcounters& d = dest->counters;
  const vrnsearchcounters& s = src->counters;
  for (int k = 0; k < 9; ++k) {
    if (s.stat_count[k] > d.stat_count[k]) d.stat_count[k] = s.stat_count[k];
    if (static_cast<uint64_t>(s.stat_sum_a[k]) > static_cast<uint64_t>(d.stat_sum_a[k])) {
      d.stat_sum_a[k] = s.stat_sum_a[k];
    }
    if (s.stat_sum_b[k] > d.stat_sum_b[k]) d.stat_sum_b[k] = s.stat_sum_b[k];
  }
}

void progress_parallel_add(vrnmipprogress* p, int32_t threads, double a, double b, double c) {
  if (p->work_int == 0) {
    p->work_int = threads;
    p->work_value_b = a;
    p->work_value_a = c;
    return;
  }
  p->work_value_b += a;
  p->work_value_a += b + c;
}

// ---- SOS degradation ----

namespace {

vrnsosdegradation* sosdeg_alloc(vrnenv* env, int32_t count, int* status) {
  const size_t bytes = sizeof(vrnsosdegradation) + 2 * sizeof(double) * static_cast<size_t>(count);
  auto* r = static_cast<vrnsosdegradation*>(mem_calloc(env->allocator, 1, bytes));
  if (r == nullptr) {
    *status = 1001;
    return nullptr;
  }
  r->count = count;
  r->up = reinterpret_cast<double*>(r + 1);
  r->down = r->up + count;
  if (int rc = thr_rwlock_init(env, &r->lock)) {
    mem_free(env->allocator, r);
    *status = rc;
    return nullptr;
  }
  *status = 0;
  return r;
}

void sosdeg_raise(vrnenv* env, vrnsosdegradation* r, double* entry, double value) {
  if (thr_rwlock_write(env, &r->lock) != 0) return;
  if (value > *entry) *entry = value;
  ++r->updates;
  thr_rwlock_unlock(&r->lock);
}

}  // namespace

vrnsosdegradation* sos_degradation_create(vrnenv* env, vrnlp* problem, int* status) {
  int local = 0;
  int* st = status != nullptr ? status : &local;
  *st = 0;
  const int32_t count = sos_num(problem);
  if (count <= 0) return nullptr;
  vrnsosdegradation* r = sosdeg_alloc(env, count, st);
  if (r == nullptr) return nullptr;
  for (int32_t s = 0; s < count; ++s) r->up[s] = r->down[s] = -1e20;
  ticks_charge(lp_ticks(env), 2 * static_cast<uint64_t>(count));
  return r;
}

vrnsosdegradation* sos_degradation_copy(vrnenv* env, const vrnsosdegradation* src, int* status) {
  int local = 0;
  int* st = status != nullptr ? status : &local;
  vrnsosdegradation* r = sosdeg_alloc(env, src->count, st);
  if (r == nullptr) return nullptr;
  memcpy(r->up, src->up, sizeof(double) * static_cast<size_t>(src->count));
  memcpy(r->down, src->down, sizeof(double) * static_cast<size_t>(src->count));
  return r;
}

void sos_degradation_free(vrnenv* env, vrnsosdegradation** slot) {
  if (slot == nullptr || *slot == nullptr) return;
  thr_rwlock_destroy(&(*slot)->lock);
  mem_free_null(env->allocator, slot);
}

void sos_degradation_raise_up(vrnenv* env, vrnsosdegradation* r, int32_t set, double value) {
  sosdeg_raise(env, r, &r->up[set], value);
}

void sos_degradation_raise_down(vrnenv* env, vrnsosdegradation* r, int32_t set, double value) {
  sosdeg_raise(env, r, &r->down[set], value);
}

void sos_degradation_sync(vrnsosdegradation* main, vrnsosdegradation* worker, detclock* ticks) {
  if (main == worker || main == nullptr || worker == nullptr) return;
  if (worker->updates <= 0 && worker->seen == main->updates) return;
  for (int32_t s = 0; s < main->count && s < worker->count; ++s) {
    main->up[s] = worker->up[s] = fmax(main->up[s], worker->up[s]);
    main->down[s] = worker->down[s] = fmax(main->down[s], worker->down[s]);
  }
  ++main->updates;
  worker->seen = main->updates;
  worker->updates = 0;
  if (ticks != nullptr) ticks_charge(ticks, 4 * static_cast<uint64_t>(main->count));
}

// ---- Column classes ----

int mip_column_data_fill(vrnenv* env, vrnlp* problem, vrncolumndata* cd) {
  const vrnlpdata* d = problem->data;
  const int32_t n = d->cols;
  const int32_t c = cd->class_count;
  const int32_t last = c - 1;
  uint64_t work = 0;
  // Class of each column, by the bits its integer values need.
  auto class_of = [&](int32_t j) -> int32_t {
    const char t = d->ctype != nullptr ? d->ctype[j] : 'C';
    if (t == 'C') return 0;
    if (t == 'B') return 1;
    if (t != 'I') return last;
    double lo = d->lb[j], up = d->ub[j];
    if (d->colscale_act != nullptr) {
      if (lo > -1e20) lo /= d->colscale_act[j];
      if (up < 1e20) up /= d->colscale_act[j];
    }
    if (lo <= -1e20 || up >= 1e20 || up - lo >= 4.0 * (1 << (c - 3)) || lo >= 2.1e9) return last;
    const int64_t width = static_cast<int64_t>(up) - static_cast<int64_t>(lo);
    for (int32_t k = 2; k <= c - 2; ++k) {
      if (width <= (int64_t{1} << k) - 1) return k;
    }
    return last;
  };
  memset(cd->class_start, 0, sizeof(int32_t) * static_cast<size_t>(c + 1));
  memset(cd->class_size, 0, sizeof(int32_t) * static_cast<size_t>(c));
  for (int32_t j = 0; j < n; ++j) ++cd->class_size[class_of(j)];
  work += 3 * static_cast<uint64_t>(n);
  for (int32_t k = 0; k < c; ++k) cd->class_start[k + 1] = cd->class_start[k] + cd->class_size[k];
  int32_t* next = cd->class_words;  // scratch: the fill position of each class
  for (int32_t k = 0; k < c; ++k) next[k] = cd->class_start[k];
  for (int32_t j = 0; j < n; ++j) cd->class_order[next[class_of(j)]++] = j;
  for (int32_t p = 0; p < n; ++p) cd->class_position[cd->class_order[p]] = p;
  work += 6 * static_cast<uint64_t>(n);
  int32_t words = 0;
  for (int32_t k = 0; k < c; ++k) {
    const int32_t per_word = k >= 2 && k <= c - 2 ? 32 / k : 0;
    cd->class_words[k] =
        per_word > 0 && cd->class_size[k] > 0 ? (cd->class_size[k] + per_word - 1) / per_word : 0;
    words += cd->class_words[k];
  }
  const int32_t binaries = cd->class_size[1];
  cd->integer_words = 2 * words;
  cd->binary_words = (binaries + 31) / 32;
  cd->column_blocks = (n + 15) / 16;
  int32_t full = n;
  for (int32_t i = 0; d->sense != nullptr && i < d->rows; ++i) full += d->sense[i] == 'R' ? 1 : 0;
  cd->layout_mode = full == n ? 1 : 2;
  const int32_t general = cd->class_start[c - 1] - cd->class_start[2];
  if (general > 0) {
    for (int32_t** a : {&cd->int_lower, &cd->int_range, &cd->further_a, &cd->further_b}) {
      mem_free_null(env->allocator, a);
      *a = static_cast<int32_t*>(
          mem_calloc(env->allocator, static_cast<size_t>(general), sizeof(int32_t)));
      if (*a == nullptr) return 1001;
    }
    for (int32_t p = 0; p < general; ++p) {
      const int32_t j = cd->class_order[cd->class_start[2] + p];
      double lo = d->lb[j], up = d->ub[j];
      if (d->colscale_act != nullptr) {
        lo /= d->colscale_act[j];
        up /= d->colscale_act[j];
      }
      cd->int_lower[p] = static_cast<int32_t>(lo);
      cd->int_range[p] = static_cast<int32_t>(up) - static_cast<int32_t>(lo);
    }
    work += 3 * static_cast<uint64_t>(general);
  }
  const int64_t work_len = 2 * int64_t{cd->class_size[last]} + 3 * int64_t{binaries};
  if (work_len > 0) {
    mem_free_null(env->allocator, &cd->work);
    cd->work = static_cast<int32_t*>(
        mem_calloc(env->allocator, static_cast<size_t>(work_len), sizeof(int32_t)));
    if (cd->work == nullptr) return 1001;
  }
  int32_t e = 1;
  while ((int64_t{1} << e) < n) ++e;
  cd->size_exponent = e;
  cd->size_power = 1 << e;
  int32_t bits = 1;
  for (int32_t k = 2; k <= c - 2; ++k) {
    if (cd->class_size[k] > 0) bits = k;
  }
  if (cd->class_size[last] > 0) {
    cd->value_bits = 32;
    cd->value_bound = 2100000000;
  } else {
    cd->value_bits = bits;
    cd->value_bound = 1 << bits;
  }
  ticks_charge(lp_ticks(env), work);
  return 0;
}
