// The dual state's leaving-row records: set-up (one block each, the other
// record freed), release, the switch of pricing kind 6 from the plain to the
// weighted record, and kind 0's choice between the exact and the
// approximate weight update from sampled costs.
#include <string.h>

#include <type_traits>

#include "params/params.h"
#include "problem/lp_parts.h"
#include "problem/lp_solget.h"
#include "runtime/chan.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"
#include "simplex/dual_price.h"
#include "simplex/simplex.h"
#include "simplex/spx_state.h"

namespace {

// One block: the header, then each array on a 16-byte boundary in the
// order of sizes (pairs of element size and count).
template <class Rec, size_t N>
Rec* alloc_record(vrnenv* env, const uint64_t (&sizes)[N], char** arrays) {
  uint64_t total = 0;
  if (!mem_size_add(&total, 1, sizeof(Rec), 1) ||
      !mem_size_add_array(&total, static_cast<int>(N / 2), sizes)) {
    return nullptr;
  }
  char* block = static_cast<char*>(mem_calloc(env->allocator, 1, total));
  if (block == nullptr) return nullptr;
  uint64_t at = 0;
  mem_size_add(&at, 1, sizeof(Rec), 1);
  for (size_t k = 0; k < N / 2; ++k) {
    arrays[k] = block + at;
    mem_size_add_array(&at, 1, sizes + 2 * k);
  }
  return reinterpret_cast<Rec*>(block);
}

template <class T>
T* as(char* p) {
  return reinterpret_cast<T*>(p);
}

// Steps every set-up ends with: the candidate structure cleared unless an
// advanced start keeps it, the rejected list lent, the values stale.
void attach(vrnenv* env, vrndualstate* ds, vrnpricecand* cand, int32_t* rejected, int32_t* stale,
            int32_t rows) {
  if (env->params->advind == 0) price_cand_clear(cand);
  ds->rejected_list = rejected;
  ds->rejected_room = rows;
  *stale = 1;
}

void detach(vrndualstate* ds, const int32_t* rejected) {
  if (ds->rejected_list == rejected) {
    ds->rejected_list = nullptr;
    ds->rejected_room = 0;
  }
}

int steep_setup(vrnenv* env, vrnlp* lp, bool soft) {
  vrndualstate* ds = lp->dual;
  const int32_t m = lp->data->rows;
  dual_price_plain_free(env, lp);
  vrndualsteep* rec = ds->steep;
  if (rec == nullptr) {
    const uint64_t rows = static_cast<uint64_t>(m);
    const uint64_t sizes[] = {8, rows, 8, rows, 8, rows, 4, rows + 1,
                              1, static_cast<uint64_t>(price_cand_bytes(m))};
    char* arrays[5];
    rec = alloc_record<vrndualsteep>(env, sizes, arrays);
    if (rec == nullptr) {
      if (!soft) rowmat_free(env, lp);
      return 1001;
    }
    rec->rows = m;
    rec->sq = as<double>(arrays[0]);
    rec->weights = as<double>(arrays[1]);
    rec->tau = as<double>(arrays[2]);
    rec->rejected = as<int32_t>(arrays[3]);
    price_cand_init(&rec->cand, arrays[4], m, &ds->weights);
    rec->tau_clean = 1;
    if (m > 0) rec->weights[0] = -1.0;
    ds->steep = rec;
  }
  attach(env, ds, &rec->cand, rec->rejected, &rec->stale, m);
  rec->kind = ds->pricing;
  if (ds->pricing == 5) {
    rec->approx = 1;
  } else if (ds->pricing != 0) {
    rec->approx = 0;
  } else if (lp->data->structure == 2 || lp->data->structure == 6) {
    rec->approx = 1;
  }
  return 0;
}

void print_results(vrnenv* env, const char* text) {
  ticks_suspend(env);
  chan_printf(env, env->chan_results, "%s", text);
  chan_flush(env->chan_results);
  ticks_resume(env);
}

}  // namespace

int dual_price_setup(vrnenv* env, vrnlp* lp) {
  switch (lp->dual->pricing) {
    case 1:
    case 6:
      return dual_price_plain_setup(env, lp);
    case 0:
    case 2:
    case 3:
    case 4:
    case 5:
      return dual_price_steep_setup(env, lp);
    default:
      return 1257;
  }
}

int dual_price_plain_setup(vrnenv* env, vrnlp* lp) {
  vrndualstate* ds = lp->dual;
  const int32_t m = lp->data->rows;
  dual_price_steep_free(env, lp);
  vrndualrowprice* rec = ds->rowprice;
  if (rec == nullptr) {
    const uint64_t rows = static_cast<uint64_t>(m);
    const uint64_t sizes[] = {8, rows, 4, rows + 1, 1, static_cast<uint64_t>(price_cand_bytes(m))};
    char* arrays[3];
    rec = alloc_record<vrndualrowprice>(env, sizes, arrays);
    if (rec == nullptr) {
      rowmat_free(env, lp);
      return 1001;
    }
    rec->rows = m;
    rec->values = as<double>(arrays[0]);
    rec->rejected = as<int32_t>(arrays[1]);
    price_cand_init(&rec->cand, arrays[2], m, &ds->weights);
    ds->rowprice = rec;
  }
  attach(env, ds, &rec->cand, rec->rejected, &rec->stale, m);
  return 0;
}

int dual_price_steep_setup(vrnenv* env, vrnlp* lp) { return steep_setup(env, lp, false); }

int dual_price_steep_setup_soft(vrnenv* env, vrnlp* lp) { return steep_setup(env, lp, true); }

void dual_price_plain_free(vrnenv* env, vrnlp* lp) {
  vrndualstate* ds = lp->dual;
  if (ds == nullptr || ds->rowprice == nullptr) return;
  detach(ds, ds->rowprice->rejected);
  mem_free_null(env->allocator, &ds->rowprice);
}

void dual_price_steep_free(vrnenv* env, vrnlp* lp) {
  vrndualstate* ds = lp->dual;
  if (ds == nullptr || ds->steep == nullptr) return;
  detach(ds, ds->steep->rejected);
  mem_free_null(env->allocator, &ds->steep);
}

void dual_norms_invalidate(vrnlp* lp) {
  if (lp != nullptr && lp->dual != nullptr && lp->dual->steep != nullptr) {
    lp->dual->steep->valid = 0;
  }
}

void dual_switch_to_steepest(vrnenv* env, vrnlp* lp) {
  vrndualstate* ds = lp->dual;
  if (ds == nullptr || ds->pricing != 6 || ds->rowprice == nullptr) return;
  const int32_t m = lp->data->rows;
  ds->pricing = 4;
  vrndualrowprice* plain = ds->rowprice;
  ds->rowprice = nullptr;
  const int rc = dual_price_steep_setup_soft(env, lp);
  ds->rowprice = plain;
  if (rc != 0) {
    if (rc == 1001) {
      ticks_suspend(env);
      chan_printf(env, env->chan_warning, "Not enough memory for steepest-edge.\n");
      ticks_resume(env);
    }
    dual_price_steep_free(env, lp);
    // The plain record stays; its rejected list is lent again.
    ds->rejected_list = plain->rejected;
    ds->rejected_room = m;
    ds->pricing = 1;
    return;
  }
  dual_price_plain_free(env, lp);
  vrndualsteep* rec = ds->steep;
  for (int32_t i = 0; i < m; ++i) rec->weights[i] = 1.0;
  ds->phase_mark = kSpxRefreshMark;
  ds->changes = 0;
  rec->valid = 1;
  ticks_charge(lp_ticks(env), static_cast<uint64_t>(m));
  if (env->params->simdisplay != 0 && lp->sol->counters[VRN_SOLCNT_SIMPLEX] != 0) {
    print_results(env, "Switched to steepest-edge.\n");
  }
}

void dual_se_choose_update(vrnenv* env, vrnlp* lp) {
  vrndualstate* ds = lp->dual;
  if (ds == nullptr || ds->steep == nullptr || ds->steep->kind != 0) return;
  vrndualsteep* r = ds->steep;
  const int64_t need = r->approx ? 15 : 50;
  if (r->n1 < need || r->n2 < need || r->n3 < need) return;
  const double n1 = static_cast<double>(r->n1), n2 = static_cast<double>(r->n2),
               n3 = static_cast<double>(r->n3);
  const double exact = (0.2 * static_cast<double>(r->w1) + static_cast<double>(r->w2)) / n1;
  const double rest = static_cast<double>(r->w1) / n1 + 1e-10 + static_cast<double>(r->w3) / n2 +
                      static_cast<double>(r->w4) / n3 + static_cast<double>(r->w5) / n3;
  r->ring[r->ring_index] = exact / rest;
  if (++r->ring_index == 3) {
    r->ring_index = 0;
    r->ring_full = 1;
  }
  bool all_above = r->ring_full != 0, all_below = true;
  for (double q : r->ring) {
    all_above = all_above && q > 1.35;
    all_below = all_below && q < 0.5;
  }
  if (r->approx == 0 && all_above) {
    r->approx = 1;
  } else if (r->approx == 1 && all_below) {
    r->approx = 0;
    memset(r->tau, 0, sizeof(double) * static_cast<size_t>(r->rows));
    r->tau_clean = 1;
    ticks_charge(lp_ticks(env), static_cast<uint64_t>(r->rows));
  }
  r->n1 = r->n2 = r->n3 = 0;
  r->w1 = r->w2 = r->w3 = r->w4 = r->w5 = 0;
}
