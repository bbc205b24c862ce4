// Loading a basis file into a problem's start: from a named file, from a
// memory block, or from a stream already open. The reading works on copies;
// the start changes only when the whole file was read.
#include "formats/basread.h"
#include "io/fileentry.h"
#include "io/textstream.h"
#include "lp/start.h"
#include "params/params.h"
#include "problem/lp.h"
#include "problem/names.h"
#include "runtime/env.h"
#include "runtime/mem.h"

namespace {

// Default names x1, x2, ... (c1, c2, ...) for a problem that keeps none;
// they live for one reading only.
int default_store(vrnenv* env, int32_t count, int letter, vrnnames** out) {
  int st = 0;
  *out = names_create(env, count, 8 * static_cast<int64_t>(count), letter, 0, &st);
  if (*out == nullptr) return st;
  return names_add(env, *out, count, nullptr);
}

// A nonbasic column of a file with values sits at its bound; without a
// finite bound on its side it takes the other one, and a free column is
// superbasic at 0. Bounds are taken in the problem's own terms.
void place_nonbasic(const vrnlpdata* d, int32_t* cstat, double* cprim) {
  for (int32_t j = 0; j < d->cols; ++j) {
    if (cstat[j] == 1 || cstat[j] == 3) continue;
    const double scale = d->colscale_act != nullptr ? d->colscale_act[j] : 1.0;
    const double lb = d->lb[j] > -kLpInfBound ? d->lb[j] / scale : -kLpInfBound;
    const double ub = d->ub[j] < kLpInfBound ? d->ub[j] / scale : kLpInfBound;
    if (cstat[j] == 2 && ub < kLpInfBound) {
      cprim[j] = ub;
    } else if (cstat[j] == 0 && lb > -kLpInfBound) {
      cprim[j] = lb;
    } else if (lb > -kLpInfBound) {
      cstat[j] = 0;
      cprim[j] = lb;
    } else if (ub < kLpInfBound) {
      cstat[j] = 2;
      cprim[j] = ub;
    } else {
      cstat[j] = 3;
      cprim[j] = 0.0;
    }
  }
}

template <class T>
T* alloc_array(vrnenv* env, int64_t n) {
  return static_cast<T*>(mem_malloc(env->allocator, sizeof(T) * static_cast<size_t>(n > 0 ? n : 1)));
}

int open_encoded(vrnenv* env, const char* filename, const void* block, int64_t len,
                 vrntextstream** s) {
  char encoding[kParamStrSize];
  if (int rc = param_get_str(env, VRN_PARAM_FILEENCODING, encoding)) return rc;
  const size_t bytes = len > 0 ? static_cast<size_t>(len) : 0;
  return textstream_open(nullptr, env, filename, block, nullptr, nullptr, nullptr, "rb",
                         block != nullptr ? nullptr : ".bas", bytes, nullptr, encoding,
                         VRN_TEXT_AUTO_COMPRESSION, s);
}

}  // namespace

int basread_load(vrnenv* env, vrnlp* lp, vrntextstream* s) {
  if (int rc = lp_flush_pending(env, lp)) return rc;
  vrnlpdata* d = lp->data;
  if (d->rows == 0 && d->cols == 0) return 0;
  vrnnames* owncols = nullptr;
  vrnnames* ownrows = nullptr;
  int32_t* cstat = alloc_array<int32_t>(env, d->cols);
  int32_t* rstat = alloc_array<int32_t>(env, d->rows);
  double* cprim = nullptr;
  double* rprim = nullptr;
  int rc = cstat == nullptr || rstat == nullptr ? 1001 : 0;
  if (rc == 0 && d->colnames == nullptr) rc = default_store(env, d->cols, 'x', &owncols);
  if (rc == 0 && d->rownames == nullptr) rc = default_store(env, d->rows, 'c', &ownrows);
  if (rc == 0) {
    rc = basread_lp(env, s, d->cols, d->rows, owncols != nullptr ? owncols : d->colnames,
                    ownrows != nullptr ? ownrows : d->rownames, cstat, rstat, &cprim, &rprim,
                    d->sense);
    rc = -rc;  // reported already
  }
  if (rc == 0) {
    if (cprim != nullptr) place_nonbasic(d, cstat, cprim);
    rc = start_copy_start(env, lp, cstat, rstat, cprim, rprim, nullptr, nullptr);
  }
  names_free(env, &owncols);
  names_free(env, &ownrows);
  vrnallocator* a = env->allocator;
  mem_free_null(a, &cstat);
  mem_free_null(a, &rstat);
  mem_free_null(a, &cprim);
  mem_free_null(a, &rprim);
  return rc;
}

int basread_load_block(vrnenv* env, vrnlp* lp, const void* block, int64_t len) {
  vrntextstream* s = nullptr;
  // An empty block still opens: the reading then finds no NAME line.
  static const char empty = '\0';
  if (block == nullptr) len = 0;
  if (int rc = open_encoded(env, nullptr, block != nullptr ? block : &empty, len, &s)) return rc;
  return textstream_close(env->allocator, basread_load(env, lp, s), &s);
}

int file_read_basis(vrnenv* env, vrnlp* lp, const char* filename) {
  if (filename == nullptr) return 1421;
  vrntextstream* s = nullptr;
  if (int rc = open_encoded(env, filename, nullptr, 0, &s)) return rc;
  return textstream_close(env->allocator, basread_load(env, lp, s), &s);
}
