// Single new coefficients at positions not stored yet, and triplets that may
// also name stored positions. The entries are bucketed by column (stably, so
// the given order holds within a column); a position given twice keeps the
// later value. Columns without room for their entries make every column be
// laid out again with exactly the room it needs.
//
// Entries naming a row or column outside the model are ignored: the cache
// takes triplets unchecked, and nothing may be written outside the arrays.
#include "problem/lp_add.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"

namespace {

bool in_model(const vrnlpdata* d, int32_t i, int32_t j) {
  return i >= 0 && i < d->rows && j >= 0 && j < d->cols;
}

// Work arrays of a merge, one block.
struct MergeWork {
  void* block = nullptr;
  int64_t* bucket = nullptr;  // n + 1 bucket starts
  int64_t* kept = nullptr;    // n: entries kept per column after duplicates
  int64_t* start = nullptr;   // n: new column starts of a relayout
  int64_t* order = nullptr;   // count: entry numbers, bucketed
  int64_t* mark = nullptr;    // rows: place of a row in the current bucket
};

int merge_work(vrnenv* env, const vrnlpdata* d, int64_t count, MergeWork* w) {
  const int64_t n = d->icols;
  const int64_t words = (n + 1) + n + n + count + d->rows;
  w->block = mem_malloc(env->allocator, sizeof(int64_t) * static_cast<size_t>(words + 1));
  if (w->block == nullptr) return 1001;
  w->bucket = static_cast<int64_t*>(w->block);
  w->kept = w->bucket + (n + 1);
  w->start = w->kept + n;
  w->order = w->start + n;
  w->mark = w->order + count;
  return 0;
}

}  // namespace

int lp_merge_pending_nonzeros(vrnenv* env, vrnlp* lp, int64_t count, const int32_t* rowlist,
                              const int32_t* collist, const double* vallist) {
  if (count <= 0) return 0;
  vrnlpdata* d = lp->data;
  const int32_t n = d->icols;
  MergeWork w;
  if (int rc = merge_work(env, d, count, &w)) return rc;
  for (int32_t j = 0; j <= n; ++j) w.bucket[j] = 0;
  for (int64_t e = 0; e < count; ++e) {
    if (in_model(d, rowlist[e], collist[e])) ++w.bucket[collist[e] + 1];
  }
  for (int32_t j = 0; j < n; ++j) w.bucket[j + 1] += w.bucket[j];
  for (int32_t j = 0; j < n; ++j) w.start[j] = w.bucket[j];
  for (int64_t e = 0; e < count; ++e) {
    if (in_model(d, rowlist[e], collist[e])) w.order[w.start[collist[e]]++] = e;
  }
  // Duplicates: the earlier place takes the later entry, the later one goes.
  for (int32_t i = 0; i < d->rows; ++i) w.mark[i] = -1;
  int64_t total = 0;
  bool room = true;
  for (int32_t j = 0; j < n; ++j) {
    const int64_t b = w.bucket[j];
    int64_t out = b;
    for (int64_t q = b; q < w.bucket[j + 1]; ++q) {
      const int64_t e = w.order[q];
      const int64_t seen = w.mark[rowlist[e]];
      if (seen >= 0) {
        w.order[seen] = e;
        continue;
      }
      w.mark[rowlist[e]] = out;
      w.order[out++] = e;
    }
    for (int64_t q = b; q < out; ++q) w.mark[rowlist[w.order[q]]] = -1;
    w.kept[j] = out - b;
    total += w.kept[j];
    if (w.kept[j] > 0) {
      const int64_t limit = j + 1 < n ? d->matbeg[j + 1] : d->nz_cap - d->pending_ranges;
      if (limit - lp_col_end(d, j) < w.kept[j]) room = false;
    }
  }
  if (!room) {
    const int64_t top = n > 0 ? lp_col_end(d, n - 1) : 0;
    if (d->nz_cap - (total + d->pending_ranges) < top) {
      if (int rc = lp_reserve_for_add(env, lp, 0, 0, 0, total, nullptr, nullptr, nullptr)) {
        mem_free_null(env->allocator, &w.block);
        return rc;
      }
    }
    // Packed first, every new start is at or above the old one: moving the
    // columns from the last one down overwrites nothing unread.
    lp_matrix_squeeze(d, lp_ticks(env));
    int64_t sum = 0;
    for (int32_t j = 0; j < n; ++j) {
      w.start[j] = sum;
      sum += d->matcnt[j] + w.kept[j];
    }
    for (int32_t j = n - 1; j >= 0; --j) {
      const int64_t from = d->matbeg[j];
      for (int64_t p = d->matcnt[j] - 1; p >= 0; --p) {
        d->matind[w.start[j] + p] = d->matind[from + p];
        d->matval[w.start[j] + p] = d->matval[from + p];
      }
      d->matbeg[j] = w.start[j];
      if (d->matend != nullptr) d->matend[j] = w.start[j] + d->matcnt[j];
    }
    ticks_charge(lp_ticks(env), static_cast<uint64_t>(sum));
  }
  for (int32_t j = 0; j < n; ++j) {
    for (int64_t q = w.bucket[j]; q < w.bucket[j] + w.kept[j]; ++q) {
      const int64_t e = w.order[q];
      const double v = lp_stored_coef(d, rowlist[e], j, vallist[e]);
      if (v == 0.0) continue;
      const int64_t at = lp_col_end(d, j);
      d->matind[at] = rowlist[e];
      d->matval[at] = v;
      ++d->matcnt[j];
      if (d->matend != nullptr) d->matend[j] = at + 1;
    }
  }
  ticks_charge(lp_ticks(env), static_cast<uint64_t>(count + n));
  mem_free_null(env->allocator, &w.block);
  return 0;
}

int lp_apply_triplets(vrnenv* env, vrnlp* lp, int64_t count, const int32_t* rows,
                      const int32_t* cols, const double* vals) {
  if (count <= 0) return 0;
  vrnlpdata* d = lp->data;
  // Triplets of stored positions are set after the new ones are merged: the
  // merge is the only step that can fail, and it must fail before any change.
  auto* fresh = static_cast<uint8_t*>(mem_malloc(env->allocator, static_cast<size_t>(count)));
  if (fresh == nullptr) return 1001;
  int64_t nfresh = 0;
  for (int64_t e = 0; e < count; ++e) {
    int found = 0;
    int64_t pos = 0;
    fresh[e] = 0;
    if (!in_model(d, rows[e], cols[e])) continue;
    lp_find_coef(d, rows[e], cols[e], &found, &pos, lp_ticks(env));
    fresh[e] = found ? 2 : 1;
    nfresh += !found;
  }
  int rc = 0;
  if (nfresh > 0) {
    uint64_t bytes = 0;
    void* block = nullptr;
    if (mem_size_add(&bytes, 3, sizeof(int32_t), nfresh, sizeof(int32_t), nfresh,
                     sizeof(double), nfresh)) {
      block = mem_malloc(env->allocator, bytes);
    }
    if (block == nullptr) {
      mem_free_null(env->allocator, &fresh);
      return 1001;
    }
    auto* fr = static_cast<int32_t*>(block);
    int32_t* fc = fr + (nfresh + 3) / 4 * 4;
    auto* fv = reinterpret_cast<double*>(fc + (nfresh + 3) / 4 * 4);
    int64_t k = 0;
    for (int64_t e = 0; e < count; ++e) {
      if (fresh[e] != 1) continue;
      fr[k] = rows[e];
      fc[k] = cols[e];
      fv[k++] = vals[e];
    }
    rc = lp_merge_pending_nonzeros(env, lp, nfresh, fr, fc, fv);
    mem_free_null(env->allocator, &block);
  }
  if (rc == 0) {
    bool zeros = false;
    for (int64_t e = 0; e < count; ++e) {
      if (fresh[e] != 2) continue;
      int found = 0;
      int64_t pos = 0;
      lp_find_coef(d, rows[e], cols[e], &found, &pos, lp_ticks(env));
      d->matval[pos] = lp_stored_coef(d, rows[e], cols[e], vals[e]);
      zeros = zeros || d->matval[pos] == 0.0;
    }
    // A coefficient set to zero leaves the column; the last entry fills its place.
    for (int64_t e = 0; zeros && e < count; ++e) {
      if (fresh[e] != 2) continue;
      const int32_t j = cols[e];
      for (int64_t p = d->matbeg[j]; p < lp_col_end(d, j);) {
        if (d->matval[p] != 0.0) {
          ++p;
          continue;
        }
        const int64_t last = lp_col_end(d, j) - 1;
        d->matind[p] = d->matind[last];
        d->matval[p] = d->matval[last];
        --d->matcnt[j];
        if (d->matend != nullptr) d->matend[j] = last;
      }
    }
  }
  mem_free_null(env->allocator, &fresh);
  return rc;
}
