// Deleting sets from the SOS store, reading them out, and following the
// deletion of columns (members of deleted columns leave their sets; the
// others are renumbered).
#include <string.h>

#include "mip/sos.h"
#include "model/annot.h"
#include "problem/lp.h"
#include "problem/names.h"
#include "runtime/env.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"

namespace {

// Moves set from to position to (to <= from), members starting at *pos.
void move_set(vrnsos* sos, int32_t from, int32_t to, int64_t* pos, int64_t from_begin,
              int64_t from_end) {
  const int64_t n = from_end - from_begin;
  sos->types[to] = sos->types[from];
  if (n > 0 && *pos != from_begin) {
    memmove(sos->members + *pos, sos->members + from_begin, static_cast<size_t>(n) * sizeof(int32_t));
    memmove(sos->weights + *pos, sos->weights + from_begin, static_cast<size_t>(n) * sizeof(double));
  }
  sos->begins[to] = *pos;
  *pos += n;
}

}  // namespace

int sos_delete_range(vrnenv* env, vrnlp* lp, int32_t begin, int32_t end) {
  vrnsos* sos = lp->data->sos;
  if (sos == nullptr || end < begin) return 0;
  lp_invalidate(env, lp, 12);
  annot_delete_range(lp->annot_long, kAnnotSets, begin, end);
  annot_delete_range(lp->annot_dbl, kAnnotSets, begin, end);
  if (begin == 0 && end == sos->count - 1) {
    sos_store_free(env, &lp->data->sos);
    return 0;
  }
  if (sos->names != nullptr) names_delete_range(env, sos->names, begin, end);
  int64_t pos = sos->begins[begin];
  int32_t to = begin;
  for (int32_t s = end + 1; s < sos->count; ++s, ++to) {
    move_set(sos, s, to, &pos, sos->begins[s], sos->begins[s + 1]);
  }
  sos->count = to;
  sos->begins[to] = pos;
  return 0;
}

int sos_delete_marked(vrnenv* env, vrnlp* lp, int32_t* delset) {
  if (int rc = lp_flush_pending(env, lp)) return rc;
  vrnsos* sos = lp->data->sos;
  if (sos == nullptr || sos->count == 0) return 0;
  lp_invalidate(env, lp, 12);
  int64_t pos = 0;
  int32_t to = 0;
  for (int32_t s = 0; s < sos->count; ++s) {
    // The old end is read before the move overwrites begins[s].
    const int64_t b = sos->begins[s];
    const int64_t e = sos->begins[s + 1];
    if (delset[s] != 0) {
      delset[s] = -1;
      continue;
    }
    move_set(sos, s, to, &pos, b, e);
    delset[s] = to++;
  }
  if (sos->names != nullptr) {
    for (int32_t s = sos->count - 1; s >= 0; --s) {
      if (delset[s] < 0) names_delete_one(env, sos->names, s);
    }
  }
  sos->count = to;
  sos->begins[to] = pos;
  if (to == 0) sos_store_free(env, &lp->data->sos);
  annot_delete_marked(lp->annot_long, kAnnotSets, delset);
  annot_delete_marked(lp->annot_dbl, kAnnotSets, delset);
  return 0;
}

int sos_get(vrnenv* env, vrnlp* lp, int64_t* numsosnz, char* sostype, int64_t* sosbeg,
            int32_t* sosind, double* soswt, int64_t sosspace, int64_t* surplus, int32_t begin,
            int32_t end) {
  *surplus = 0;
  if (numsosnz != nullptr) *numsosnz = 0;
  if (int rc = lp_flush_pending(env, lp)) return rc;
  const vrnsos* sos = lp->data->sos;
  if (sos == nullptr || sos->count == 0 || end < begin) return 0;
  const int64_t first = sos->begins[begin];
  const int64_t n = sos->begins[end + 1] - first;
  *surplus = sosspace - n;
  const size_t sets = static_cast<size_t>(end - begin + 1);
  if (*surplus < 0 || sosspace == 0) {
    if (sosbeg != nullptr) memset(sosbeg, 0, sets * sizeof(int64_t));
    if (sostype != nullptr) memcpy(sostype, sos->types + begin, sets);
    return *surplus < 0 ? 1207 : 0;
  }
  if (numsosnz == nullptr || sostype == nullptr || sosbeg == nullptr || sosind == nullptr ||
      soswt == nullptr) {
    return 1004;
  }
  *numsosnz = n;
  memcpy(sostype, sos->types + begin, sets);
  for (int32_t s = begin; s <= end; ++s) sosbeg[s - begin] = sos->begins[s] - first;
  memcpy(sosind, sos->members + first, static_cast<size_t>(n) * sizeof(int32_t));
  memcpy(soswt, sos->weights + first, static_cast<size_t>(n) * sizeof(double));
  return 0;
}

namespace {

// Keeps the members whose new index new_index gives (-1 drops one).
template <class Map>
void renumber(vrnsos* sos, Map new_index) {
  int64_t pos = 0;
  int64_t b = sos->begins[0];
  for (int32_t s = 0; s < sos->count; ++s) {
    const int64_t e = sos->begins[s + 1];
    sos->begins[s] = pos;
    for (int64_t k = b; k < e; ++k) {
      const int32_t j = new_index(sos->members[k]);
      if (j < 0) continue;
      sos->members[pos] = j;
      sos->weights[pos] = sos->weights[k];
      ++pos;
    }
    b = e;
  }
  sos->begins[sos->count] = pos;
}

}  // namespace

void sos_columns_deleted(vrnsos* sos, const int32_t* map) {
  if (sos == nullptr) return;
  renumber(sos, [map](int32_t j) { return map[j]; });
}

void sos_columns_range_deleted(vrnsos* sos, int32_t first, int32_t last) {
  if (sos == nullptr) return;
  const int32_t gone = last - first + 1;
  renumber(sos, [=](int32_t j) { return j < first ? j : (j > last ? j - gone : -1); });
}

int sos_store_clone(vrnenv* env, const vrnsos* source, vrnsos** out) {
  *out = nullptr;
  if (source == nullptr) return 0;
  vrnsos* copy = static_cast<vrnsos*>(mem_calloc(env->allocator, 1, sizeof(vrnsos)));
  if (copy == nullptr) return 1001;
  const int64_t n = source->begins[source->count];
  const size_t sets = static_cast<size_t>(source->count);
  const size_t members = static_cast<size_t>(n > 0 ? n : 1);
  copy->types = static_cast<char*>(mem_malloc(env->allocator, sets > 0 ? sets : 1));
  copy->begins = static_cast<int64_t*>(mem_malloc(env->allocator, (sets + 1) * sizeof(int64_t)));
  copy->members = static_cast<int32_t*>(mem_malloc(env->allocator, members * sizeof(int32_t)));
  copy->weights = static_cast<double*>(mem_malloc(env->allocator, members * sizeof(double)));
  int rc = copy->types == nullptr || copy->begins == nullptr || copy->members == nullptr ||
                   copy->weights == nullptr
               ? 1001
               : 0;
  if (rc == 0 && source->names != nullptr) copy->names = names_copy(env, source->names, source->count, &rc);
  if (rc != 0) {
    sos_store_free(env, &copy);
    return rc;
  }
  copy->count = source->count;
  memcpy(copy->types, source->types, sets);
  memcpy(copy->begins, source->begins, (sets + 1) * sizeof(int64_t));
  memcpy(copy->members, source->members, static_cast<size_t>(n) * sizeof(int32_t));
  if (source->weights != nullptr) {
    memcpy(copy->weights, source->weights, static_cast<size_t>(n) * sizeof(double));
  } else {
    for (int32_t s = 0; s < source->count; ++s) {
      for (int64_t k = source->begins[s]; k < source->begins[s + 1]; ++k) {
        copy->weights[k] = static_cast<double>(k - source->begins[s] + 1);
      }
    }
  }
  *out = copy;
  return 0;
}

int sos_duplicate(vrnenv* env, const vrnsos* source, vrnsos** holder) {
  *holder = nullptr;
  if (source == nullptr || source->count == 0) return 0;
  return sos_store_clone(env, source, holder);
}

void sos_mark_members(char* ctype, const vrnsos* sos, detclock* ticks) {
  if (sos == nullptr) return;
  const int64_t end = sos->begins[sos->count];
  for (int64_t k = sos->begins[0]; k < end; ++k) {
    if (ctype[sos->members[k]] == 'C') ctype[sos->members[k]] = 'c';
  }
  if (ticks != nullptr) ticks_charge(ticks, 2 * static_cast<uint64_t>(end));
}
