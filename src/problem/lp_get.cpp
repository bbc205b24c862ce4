// Getters of the model data over index ranges: objective, right-hand sides,
// senses, bounds and range values, all in the user's terms (a scaled problem
// is unscaled on the way out).
#include "problem/lp.h"
#include "problem/lp_cache.h"
#include "runtime/check.h"
#include "runtime/ticks.h"

namespace {

// Flush, then the range check naming the interface function against the
// counts the flush leaves; 0 or the status.
int prepare(vrnenv* env, vrnlp* lp, const char* fn, int32_t begin, int32_t end, bool by_rows) {
  if (int rc = lp_flush_pending(env, lp)) return rc;
  const int64_t count = by_rows ? lp->data->rows : lp->data->cols;
  if (!api_check_begin_end(env, fn, begin, end, 0, count)) return 1200;
  return 0;
}

template <class Value>
int get_range(vrnenv* env, vrnlp* lp, const char* fn, bool by_rows, int32_t begin, int32_t end,
              bool null_ok_when_empty, bool* out_null, Value&& value) {
  if (int rc = prepare(env, lp, fn, begin, end, by_rows)) return rc;
  if (*out_null) return (null_ok_when_empty && end < begin) ? 0 : 1004;
  for (int32_t k = begin; k <= end; ++k) value(k);
  if (end >= begin) ticks_charge(lp_ticks(env), static_cast<uint64_t>(end - begin + 1));
  return 0;
}

}  // namespace

int lp_get_obj(vrnenv* env, vrnlp* lp, double* obj, int32_t begin, int32_t end) {
  const vrnlpdata* d = lp->data;
  bool null = obj == nullptr;
  return get_range(env, lp, "VRNgetobj", false, begin, end, true, &null, [&](int32_t j) {
    obj[j - begin] = d->colscale_act != nullptr ? d->obj[j] * d->colscale_act[j] : d->obj[j];
  });
}

int lp_get_rhs(vrnenv* env, vrnlp* lp, double* rhs, int32_t begin, int32_t end) {
  const vrnlpdata* d = lp->data;
  bool null = rhs == nullptr;
  return get_range(env, lp, "VRNgetrhs", true, begin, end, false, &null, [&](int32_t i) {
    rhs[i - begin] = d->rowscale_act != nullptr ? d->rhs[i] * d->rowscale_act[i] : d->rhs[i];
  });
}

int lp_get_sense(vrnenv* env, vrnlp* lp, char* sense, int32_t begin, int32_t end) {
  const vrnlpdata* d = lp->data;
  bool null = sense == nullptr;
  return get_range(env, lp, "VRNgetsense", true, begin, end, false, &null,
                   [&](int32_t i) { sense[i - begin] = d->sense[i]; });
}

int lp_get_lb(vrnenv* env, vrnlp* lp, double* lb, int32_t begin, int32_t end) {
  const vrnlpdata* d = lp->data;
  bool null = lb == nullptr;
  return get_range(env, lp, "VRNgetlb", false, begin, end, false, &null, [&](int32_t j) {
    const double v = d->lb[j];
    lb[j - begin] = (d->colscale_act != nullptr && v > -kLpInfBound) ? v / d->colscale_act[j] : v;
  });
}

int lp_get_ub(vrnenv* env, vrnlp* lp, double* ub, int32_t begin, int32_t end) {
  const vrnlpdata* d = lp->data;
  bool null = ub == nullptr;
  return get_range(env, lp, "VRNgetub", false, begin, end, false, &null, [&](int32_t j) {
    const double v = d->ub[j];
    ub[j - begin] = (d->colscale_act != nullptr && v < kLpInfBound) ? v / d->colscale_act[j] : v;
  });
}

int lp_get_rngval(vrnenv* env, vrnlp* lp, double* rngval, int32_t begin, int32_t end) {
  const vrnlpdata* d = lp->data;
  bool null = rngval == nullptr;
  return get_range(env, lp, "VRNgetrngval", true, begin, end, false, &null, [&](int32_t i) {
    rngval[i - begin] = d->rngval != nullptr ? d->rngval[i] : 0.0;
  });
}

int64_t lp_get_numnz(vrnenv* env, vrnlp* lp, int* status) {
  int64_t n = cache_pending_nnz(env, lp, status);
  if (*status != 0) return 0;
  const vrnlpdata* d = lp->data;
  for (int32_t j = 0; j < d->cols; ++j) n += d->matcnt[j];
  ticks_charge(lp_ticks(env), static_cast<uint64_t>(d->cols));
  return n;
}

int lp_get_coef(vrnenv* env, vrnlp* lp, int32_t i, int32_t j, double* value) {
  if (int rc = lp_flush_pending(env, lp)) return rc;
  const vrnlpdata* d = lp->data;
  if (i < -1 || i >= d->rows || j < -2 || j >= d->cols) return 1200;
  if (i == -1) {
    if (j == -1) {
      *value = d->objoffset;
    } else if (j == -2) {
      return 1200;
    } else {
      *value = d->colscale_act != nullptr ? d->obj[j] * d->colscale_act[j] : d->obj[j];
    }
    return 0;
  }
  if (j == -1) {
    *value = d->rowscale_act != nullptr ? d->rhs[i] * d->rowscale_act[i] : d->rhs[i];
  } else if (j == -2) {
    *value = d->rngval != nullptr ? d->rngval[i] : 0.0;
  } else {
    int found = 0;
    int64_t pos = 0;
    lp_find_coef(d, i, j, &found, &pos, lp_ticks(env));
    double v = found ? d->matval[pos] : 0.0;
    if (found && d->colscale_act != nullptr && d->rowscale_act != nullptr) {
      v *= d->colscale_act[j] * d->rowscale_act[i];
    }
    *value = v;
  }
  return 0;
}
