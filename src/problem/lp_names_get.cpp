// Reading the names of a problem: the problem name, row and column names over
// an index range (entries without a name read as default names), and the
// index of a row or column by its name.
#include <string.h>

#include "problem/lp.h"
#include "problem/names.h"
#include "problem/names_lp.h"
#include "runtime/check.h"

namespace {

int get_range(vrnenv* env, vrnlp* lp, int key, char** ptrs, char* buf, int64_t size,
              int64_t* surplus, int32_t begin, int32_t end, const char* api_name) {
  *surplus = 0;
  if (end < begin) return 0;
  if (const int rc = lp_flush_pending(env, lp); rc != 0) return rc;
  const int32_t count = key == 'r' ? lp_num_rows(lp) : lp_num_cols(lp);
  if (!api_check_begin_end(env, api_name, begin, end, 0, count)) return 1200;
  const vrnnames* store = key == 'r' ? lp->data->rownames : lp->data->colnames;
  if (store == nullptr) return 1219;
  if (size != 0 && (buf == nullptr || ptrs == nullptr)) return 1004;
  int64_t at = 0;
  char scratch[kNamesDefaultBuffer];
  for (int32_t i = begin; i <= end; ++i) {
    const char* name = names_get_or_default(store, i, scratch);
    const int64_t len = static_cast<int64_t>(strlen(name)) + 1;
    if (size > 0) {
      char** slot = &ptrs[i - begin];
      *slot = nullptr;
      if (at < size) {
        const int64_t n = len <= size - at ? len : size - at;
        memcpy(buf + at, name, static_cast<size_t>(n));
        *slot = buf + at;
      }
    }
    at += len;
  }
  *surplus = size - at;
  return *surplus < 0 ? 1207 : 0;
}

int get_index(vrnenv* env, vrnlp* lp, int key, const char* name, int32_t* index) {
  vrnnames* store = key == 'r' ? lp->data->rownames : lp->data->colnames;
  if (store == nullptr) return 1219;
  if (const int rc = names_ensure_hash(env, store); rc != 0) return rc;
  const int found = names_find(store, name);
  if (found < 0) return 1210;
  *index = found;
  return 0;
}

}  // namespace

int lp_get_probname_utf8(vrnenv* env, vrnlp* lp, char* buf, int64_t size, int64_t* surplus) {
  if (const int rc = lp_flush_pending(env, lp); rc != 0) return rc;
  return lp_name_copy_out(lp->data->name, buf, size, surplus);
}

int lp_name_copy_out(const char* name, char* buf, int64_t size, int64_t* surplus) {
  if (name == nullptr) return 1219;
  const int64_t len = static_cast<int64_t>(strlen(name));
  if (size == 0) {
    *surplus = -(len + 1);
    return 1207;
  }
  if (buf == nullptr) return 1004;
  const int64_t n = len < size ? len : size;
  memcpy(buf, name, static_cast<size_t>(n));
  if (len < size) buf[len] = '\0';
  *surplus = size - len - 1;
  return *surplus < 0 ? 1207 : 0;
}

int lp_get_rowname(vrnenv* env, vrnlp* lp, char** ptrs, char* buf, int64_t size,
                   int64_t* surplus, int32_t begin, int32_t end, const char* api_name) {
  return get_range(env, lp, 'r', ptrs, buf, size, surplus, begin, end, api_name);
}

int lp_get_colname(vrnenv* env, vrnlp* lp, char** ptrs, char* buf, int64_t size,
                   int64_t* surplus, int32_t begin, int32_t end, const char* api_name) {
  return get_range(env, lp, 'c', ptrs, buf, size, surplus, begin, end, api_name);
}

int lp_get_rowindex(vrnenv* env, vrnlp* lp, const char* name, int32_t* index) {
  return get_index(env, lp, 'r', name, index);
}

int lp_get_colindex(vrnenv* env, vrnlp* lp, const char* name, int32_t* index) {
  return get_index(env, lp, 'c', name, index);
}
