// Changing the names of a problem: row and column names in the model data's
// name stores and the problem name.
#include <string.h>

#include "params/params.h"
#include "problem/argcheck.h"
#include "problem/lp.h"
#include "problem/names.h"
#include "problem/names_lp.h"
#include "runtime/check.h"
#include "runtime/mem.h"

namespace {

// Names change no model values, but files, reductions and presolve data that
// carry names are stale after a rename.
constexpr int kChangeNames = 25;

int checked_problem(vrnenv* env, vrnlp* lp) {
  const int rc = api_check_env_single_problem(env, lp);
  return rc;
}

// The indices must name existing rows (columns) whatever the data-check
// setting: a stray index would write outside the name store. Duplicates are
// a value check and run only while the data check is on.
int check_indices(vrnenv* env, char kind, int32_t bound, int64_t n, const int32_t* idx) {
  int32_t datacheck = 0;
  param_get_int(env, VRN_PARAM_DATACHECK, &datacheck);
  return datacheck != 0 ? api_check_indices(env, kind, bound, n, idx)
                        : api_check_index_range(env, kind, bound, n, idx);
}

int change_names(vrnenv* env, vrnlp* lp, int key, int64_t cnt, const int32_t* indices,
                 const char* const* names) {
  if (const int rc = checked_problem(env, lp); rc != 0) return rc;
  if (cnt < 0) return 1003;
  if (cnt == 0) return 0;
  if (indices == nullptr || names == nullptr) return 1004;
  const int32_t bound = key == 'r' ? lp_num_rows(lp) : lp_num_cols(lp);
  if (const int rc = check_indices(env, static_cast<char>(key), bound, cnt, indices); rc != 0) {
    return rc;
  }
  if (const int rc = lp_flush_pending(env, lp); rc != 0) return rc;
  lp_invalidate(env, lp, kChangeNames);
  if (const int rc = key == 'r' ? lp_sync_rownames(env, lp) : lp_sync_colnames(env, lp); rc != 0) {
    return rc;
  }
  return names_change(env, key == 'r' ? lp->data->rownames : lp->data->colnames, cnt, indices,
                      names);
}

}  // namespace

int lp_chgname(vrnenv* env, vrnlp* lp, int key, int32_t index, const char* name) {
  if (const int rc = checked_problem(env, lp); rc != 0) return rc;
  if (key != 'r' && key != 'c') {
    lp_invalidate(env, lp, kChangeNames);
    return 0;
  }
  return change_names(env, lp, key, 1, &index, &name);
}

int lp_chgrowname(vrnenv* env, vrnlp* lp, int64_t cnt, const int32_t* indices,
                  const char* const* names) {
  return change_names(env, lp, 'r', cnt, indices, names);
}

int lp_chgcolname(vrnenv* env, vrnlp* lp, int64_t cnt, const int32_t* indices,
                  const char* const* names) {
  return change_names(env, lp, 'c', cnt, indices, names);
}

int lp_chgprobname(vrnenv* env, vrnlp* lp, const char* name) {
  const size_t len = name != nullptr ? strlen(name) : 0;
  if (len == SIZE_MAX) return 1001;
  // A fresh block, so that a name taken from the old one is copied intact.
  char* text = static_cast<char*>(mem_malloc(env->allocator, len + 1));
  if (text == nullptr) return 1001;
  if (len > 0) memcpy(text, name, len);
  text[len] = '\0';
  mem_free_null(env->allocator, &lp->data->name);
  lp->data->name = text;
  return 0;
}
