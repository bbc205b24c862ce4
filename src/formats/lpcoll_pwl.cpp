// Piecewise-linear definitions collected by the LP readers and the records
// they are handed on as. A record owns heap copies of its three names, so a
// name of any length travels whole and nothing is written past a field.
#include <string.h>

#include "formats/lpcoll.h"
#include "formats/lpcoll_internal.h"
#include "problem/names.h"

vrnpwlbuf* pwlbuf_create(vrnenv* env, int capacity, int64_t point_capacity, int* status) {
  if (capacity < 1) capacity = 1;
  if (point_capacity < 1) point_capacity = 1;
  auto* buf = lpcoll_alloc<vrnpwlbuf>(env, 1);
  if (buf == nullptr) {
    *status = 1001;
    return nullptr;
  }
  buf->xcol = lpcoll_alloc<int32_t>(env, capacity);
  buf->ycol = lpcoll_alloc<int32_t>(env, capacity);
  buf->preslope = lpcoll_alloc<double>(env, capacity);
  buf->postslope = lpcoll_alloc<double>(env, capacity);
  buf->begin = lpcoll_alloc<int64_t>(env, int64_t{capacity} + 1);
  buf->x = lpcoll_alloc<double>(env, point_capacity);
  buf->y = lpcoll_alloc<double>(env, point_capacity);
  buf->capacity = capacity;
  buf->point_capacity = point_capacity;
  int rc = 1001;
  if (buf->xcol != nullptr && buf->ycol != nullptr && buf->preslope != nullptr &&
      buf->postslope != nullptr && buf->begin != nullptr && buf->x != nullptr && buf->y != nullptr)
    buf->names = names_create(env, capacity, int64_t{19} * capacity, 'p', 0, &rc);
  if (buf->names == nullptr) {
    pwlbuf_free(env, &buf);
    *status = rc;
    return nullptr;
  }
  names_set_growth_step(buf->names, 30000);
  names_set_byte_step(buf->names, 570000);
  names_set_growth_mode(buf->names, 0);
  *status = 0;
  return buf;
}

void pwlbuf_free(vrnenv* env, vrnpwlbuf** buf) {
  if (buf == nullptr || *buf == nullptr) return;
  vrnpwlbuf* b = *buf;
  mem_free_null(env->allocator, &b->xcol);
  mem_free_null(env->allocator, &b->ycol);
  mem_free_null(env->allocator, &b->preslope);
  mem_free_null(env->allocator, &b->postslope);
  mem_free_null(env->allocator, &b->begin);
  mem_free_null(env->allocator, &b->x);
  mem_free_null(env->allocator, &b->y);
  names_free(env, &b->names);
  mem_free_null(env->allocator, buf);
}

void pwlbuf_reset(vrnpwlbuf* buf) {
  if (buf == nullptr) return;
  buf->count = 0;
  buf->npoints = 0;
  buf->begin[0] = 0;
  buf->begin[1] = 0;
  names_clear(buf->names);
}

int pwlbuf_grow_defs(vrnenv* env, vrnpwlbuf* buf) {
  int32_t next = 0;
  const int32_t old = buf->capacity;
  if (const int rc = lpcoll_next_capacity(old, &next)) return rc;
  if (const int rc = lpcoll_resize(env, &buf->xcol, old, next, false)) return rc;
  if (const int rc = lpcoll_resize(env, &buf->ycol, old, next, false)) return rc;
  if (const int rc = lpcoll_resize(env, &buf->preslope, old, next, false)) return rc;
  if (const int rc = lpcoll_resize(env, &buf->postslope, old, next, false)) return rc;
  if (const int rc = lpcoll_resize(env, &buf->begin, int64_t{old} + 1, int64_t{next} + 1, false))
    return rc;
  buf->capacity = next;
  return 0;
}

int pwlbuf_grow_points(vrnenv* env, vrnpwlbuf* buf) {
  int64_t next = 0;
  const int64_t old = buf->point_capacity;
  if (const int rc = lpcoll_next_capacity64(old, &next)) return rc;
  if (const int rc = lpcoll_resize(env, &buf->x, old, next, false)) return rc;
  if (const int rc = lpcoll_resize(env, &buf->y, old, next, false)) return rc;
  buf->point_capacity = next;
  return 0;
}

namespace {

char* copy_text(vrnenv* env, const char* text) {
  if (text == nullptr) text = "";
  const size_t n = strlen(text);
  char* copy = lpcoll_alloc<char>(env, static_cast<int64_t>(n) + 1);
  if (copy != nullptr) memcpy(copy, text, n + 1);
  return copy;
}

// A column's name, or its default name when the store has none.
const char* column_name(const vrnnames* columns, int32_t j, char* scratch) {
  return names_get_or_default(columns, j, scratch);
}

}  // namespace

int pwlbuf_to_records(vrnenv* env, const vrnpwlbuf* buf, const vrnnames* columns, int* count,
                      vrnpwlrecord** records) {
  if (buf == nullptr || buf->count == 0) return 0;
  auto* out = lpcoll_alloc<vrnpwlrecord>(env, buf->count);
  if (out == nullptr) return 1001;
  char scratch[kNamesDefaultBuffer];
  char own[kNamesDefaultBuffer];
  int rc = 0;
  for (int32_t i = 0; i < buf->count && rc == 0; ++i) {
    vrnpwlrecord& r = out[i];
    const int64_t first = buf->begin[i];
    const int64_t n = buf->begin[i + 1] - first;
    if (n > 2147483647) {
      rc = 1012;
      break;
    }
    r.position = i;
    r.preslope = buf->preslope[i];
    r.postslope = buf->postslope[i];
    r.npoints = static_cast<int32_t>(n);
    r.name = copy_text(env, names_get_or_default(buf->names, i, own));
    r.xname = copy_text(env, column_name(columns, buf->xcol[i], scratch));
    r.yname = copy_text(env, column_name(columns, buf->ycol[i], scratch));
    r.x = lpcoll_alloc<double>(env, n);
    r.y = lpcoll_alloc<double>(env, n);
    if (r.name == nullptr || r.xname == nullptr || r.yname == nullptr || r.x == nullptr ||
        r.y == nullptr) {
      rc = 1001;
      break;
    }
    if (n > 0) {
      memcpy(r.x, buf->x + first, static_cast<size_t>(n) * sizeof(double));
      memcpy(r.y, buf->y + first, static_cast<size_t>(n) * sizeof(double));
    }
  }
  if (rc != 0) {
    pwlrecords_free(env, &out, buf->count);
    return rc;
  }
  *count = buf->count;
  *records = out;
  return 0;
}

void pwlrecords_free(vrnenv* env, vrnpwlrecord** records, int count) {
  if (records == nullptr || *records == nullptr) return;
  for (int i = 0; i < count; ++i) {
    vrnpwlrecord& r = (*records)[i];
    mem_free_null(env->allocator, &r.name);
    mem_free_null(env->allocator, &r.xname);
    mem_free_null(env->allocator, &r.yname);
    mem_free_null(env->allocator, &r.x);
    mem_free_null(env->allocator, &r.y);
  }
  mem_free_null(env->allocator, records);
}
