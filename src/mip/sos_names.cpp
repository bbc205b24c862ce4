// Names of special ordered sets: read over a range, looked up, changed. A
// store without names gets blank ones for every set when the first is given.
#include <stdio.h>

#include "mip/sos.h"
#include "params/params.h"
#include "problem/argcheck.h"
#include "problem/lp.h"
#include "problem/names.h"
#include "runtime/check.h"
#include "runtime/env.h"

int sos_names_state(const vrnlp* lp) {
  if (!lp_is_mip(lp)) return 3003;
  const vrnsos* sos = lp->data->sos;
  return sos != nullptr && sos->names != nullptr ? 0 : 1219;
}

int sos_get_names(vrnenv* env, vrnlp* lp, char** pointers, char* buffer, int64_t size,
                  int64_t* surplus, int32_t begin, int32_t end, const char* api_name) {
  *surplus = 0;
  if (end < begin) return 0;
  if (int rc = lp_check_mip(lp)) return rc;
  if (int rc = lp_flush_pending(env, lp)) return rc;
  if (!api_check_begin_end(env, api_name, begin, end, 0, sos_num(lp))) return 1200;
  const vrnsos* sos = lp->data->sos;
  if (sos->names == nullptr) return 1219;
  return names_get_range(sos->names, pointers, buffer, size, surplus, begin, end);
}

int sos_find_name(vrnenv* env, vrnlp* lp, const char* name, int32_t* index) {
  if (int rc = lp_flush_pending(env, lp)) return rc;
  const vrnsos* sos = lp->data->sos;
  if (sos == nullptr || sos->names == nullptr) return 1210;
  const int k = names_find(sos->names, name);
  if (k < 0) return 1210;
  *index = k;
  return 0;
}

int sos_change_names(vrnenv* env, vrnlp* lp, int32_t cnt, const int32_t* indices,
                     const char* const* names) {
  int32_t check = 0;
  param_get_int(env, VRN_PARAM_DATACHECK, &check);
  if (check != 0) {
    if (int rc = api_check_indices(env, 'r', sos_num(lp), cnt, indices)) return rc;
  }
  lp_invalidate(env, lp, 25);
  vrnsos* sos = lp->data->sos;
  if (sos == nullptr || cnt <= 0) return 0;
  if (sos->names == nullptr) {
    int rc = 0;
    vrnnames* store =
        names_create(env, sos->count, 19 * static_cast<int64_t>(sos->count), 's', 1, &rc);
    if (rc != 0) return rc;
    for (int32_t s = 0; s < sos->count && rc == 0; ++s) {
      const char* blank = "";
      rc = names_add(env, store, 1, &blank);
    }
    if (rc != 0) {
      names_free(env, &store);
      return rc;
    }
    sos->names = store;
  }
  return names_change(env, sos->names, cnt, indices, names);
}

bool sos_has_names(const vrnlp* lp) {
  return lp_is_valid(lp) && lp->data->sos != nullptr && lp->data->sos->names != nullptr;
}

const char* sos_name_or_default(const vrnlp* lp, int32_t i, char* buffer, size_t size) {
  if (sos_has_names(lp)) {
    if (const char* name = names_get(lp->data->sos->names, i)) return name;
  }
  snprintf(buffer, size, "s%lld", static_cast<long long>(i) + 1);
  return buffer;
}
