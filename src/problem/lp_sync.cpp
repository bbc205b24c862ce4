// Keeping a name store in step with the rows or columns before names change:
// a store is made on first use and then holds one entry per row or column,
// unnamed entries answering with their default names.
#include "problem/lp.h"
#include "problem/names.h"

namespace {

int sync_store(vrnenv* env, vrnnames** store, int32_t cap, int32_t count, int letter) {
  if (*store == nullptr) {
    int status = 0;
    *store = names_create(env, cap, int64_t{8} * cap, letter, 0, &status);
    if (*store == nullptr) return status;
  }
  const int have = names_count(*store);
  if (have > count) {
    names_truncate(*store, count);
    return 0;
  }
  return have < count ? names_add(env, *store, count - have, nullptr) : 0;
}

}  // namespace

int lp_sync_colnames(vrnenv* env, vrnlp* lp) {
  return sync_store(env, &lp->data->colnames, lp->data->col_cap, lp->data->cols, 'x');
}

int lp_sync_rownames(vrnenv* env, vrnlp* lp) {
  return sync_store(env, &lp->data->rownames, lp->data->row_cap, lp->data->rows, 'c');
}
