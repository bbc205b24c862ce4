// Reading XML solution and MIP-start files into a problem, from a named file
// or a memory block. A continuous problem takes the file's first solution as
// its start; a mixed-integer one takes the file's starts as its MIP starts,
// replacing those it held only once the whole file was read and installed.
#include <string.h>

#include "formats/solfile.h"
#include "io/fileentry.h"
#include "io/textstream.h"
#include "lp/start.h"
#include "mip/mipstart.h"
#include "problem/lp.h"
#include "problem/names.h"
#include "runtime/chan.h"
#include "runtime/env.h"
#include "runtime/mem.h"

namespace {

constexpr char kNothingRead[] = "Warning: no MIP start values read, no MIP start loaded.\n";

// Where the bytes come from: a named file, or a block (name unused).
struct SourceFileentrySol {
  const char* filename;
  const void* block;
  int64_t len;
};

int open_source(vrnenv* env, const SourceFileentrySol& src, const char* defext, vrntextstream** s) {
  static const char kEmpty[1] = {0};
  if (src.block == nullptr && src.len < 0) {
    return textstream_open(nullptr, env, src.filename, nullptr, nullptr, nullptr, nullptr, "rb",
                           defext, 0, nullptr, "no_encoding", VRN_TEXT_AUTO_COMPRESSION, s);
  }
  const int64_t len = src.len > 0 && src.block != nullptr ? src.len : 0;
  return textstream_open(nullptr, env, nullptr, len > 0 ? src.block : kEmpty, nullptr, nullptr,
                         nullptr, "rb", nullptr, static_cast<size_t>(len), nullptr, "no_encoding",
                         VRN_TEXT_AUTO_COMPRESSION, s);
}

bool has_missing_status(const int32_t* stat, int32_t n) {
  for (int32_t k = 0; stat != nullptr && k < n; ++k) {
    if (stat[k] < 0) return true;
  }
  return false;
}

// A file that gave nothing to install leaves the start alone, from a file
// and from a block alike.
int install_solution(vrnenv* env, vrnlp* lp, vrnsolread* sol) {
  const vrnlpdata* d = lp->data;
  // An entry listed without a status would otherwise go in as an unknown
  // basis status; the values are still good.
  if (has_missing_status(sol->cstat, d->cols) || has_missing_status(sol->rstat, d->rows)) {
    chan_printf(env, env->chan_warning,
                "Warning: entries without basis status, basis not loaded.\n");
    mem_free_null(env->allocator, &sol->cstat);
    mem_free_null(env->allocator, &sol->rstat);
  }
  // The start takes statuses, column values or duals; slacks and reduced
  // costs come only with those.
  if (sol->cstat == nullptr && sol->x == nullptr && sol->pi == nullptr) {
    chan_printf(env, env->chan_warning, kNothingRead);
    return 0;
  }
  return start_copy_start(env, lp, sol->cstat, sol->rstat, sol->x, sol->slack, sol->dj, sol->pi);
}

int read_solution(vrnenv* env, vrnlp* lp, const SourceFileentrySol& src) {
  vrntextstream* s = nullptr;
  if (int rc = open_source(env, src, ".sol", &s)) return rc;
  const vrnlpdata* d = lp->data;
  vrnsolread sol{};
  int rc = solfile_read(env, s, d->cols, d->rows, d->colnames, d->rownames, &sol);
  if (rc == 0) rc = install_solution(env, lp, &sol);
  solfile_read_free(env, &sol);
  return textstream_close(env->allocator, rc, &s);
}

// Entries of one start as added: its own, then for write level 3 every
// column it does not name at 0, for level 4 every such column that is not
// continuous. mark is one byte per column, all 0 on entry and on return.
int64_t complete_start(const vrnlp* lp, const vrnmipstartread& in, int32_t s, char* mark,
                       int32_t* ind, double* val) {
  const int64_t b = in.beg[s];
  const int64_t e = s + 1 < in.count ? in.beg[s + 1] : in.nnz;
  int64_t n = 0;
  for (int64_t k = b; k < e; ++k, ++n) {
    ind[n] = in.ind[k];
    val[n] = in.val[k];
    mark[in.ind[k]] = 1;
  }
  const int level = in.level[s];
  if (level == 3 || level == 4) {
    const char* ctype = lp->data->ctype;
    for (int32_t j = 0; j < lp->data->cols; ++j) {
      if (mark[j]) continue;
      if (level == 4 && (ctype == nullptr || ctype[j] == 'C')) continue;
      ind[n] = j;
      val[n] = 0.0;
      ++n;
    }
  }
  for (int64_t k = b; k < e; ++k) mark[in.ind[k]] = 0;
  return n;
}

// Adds every start read to the problem's (empty) set, one at a time.
int add_starts(vrnenv* env, vrnlp* lp, const vrnmipstartread& in) {
  const int32_t cols = lp->data->cols;
  const size_t n = static_cast<size_t>(cols > 0 ? cols : 1);
  char* mark = static_cast<char*>(mem_calloc(env->allocator, n, 1));
  int32_t* ind = static_cast<int32_t*>(mem_malloc(env->allocator, n * sizeof(int32_t)));
  double* val = static_cast<double*>(mem_malloc(env->allocator, n * sizeof(double)));
  int rc = mark != nullptr && ind != nullptr && val != nullptr ? 0 : 1001;
  char** names = names_array(in.names);
  for (int32_t s = 0; rc == 0 && s < in.count; ++s) {
    const int64_t nz = complete_start(lp, in, s, mark, ind, val);
    const int64_t beg = 0;
    const char* name = names != nullptr ? names[s] : nullptr;
    rc = mipstart_add(env, lp, 1, nz, &beg, ind, val, &in.effort[s], &name);
  }
  mem_free_null(env->allocator, &mark);
  mem_free_null(env->allocator, &ind);
  mem_free_null(env->allocator, &val);
  return rc;
}

int load_mipstarts(vrnenv* env, vrnlp* lp, vrntextstream* s) {
  if (int rc = lp_flush_pending(env, lp)) return rc;
  vrnmipstartread in{};
  int rc = mipstart_file_read(env, s, lp->data->cols, lp->data->colnames, &in);
  if (rc == 0) {
    // The starts held so far stay aside until the file's are all in.
    vrnmipstarts* old = lp->data->mipstarts;
    lp->data->mipstarts = nullptr;
    rc = add_starts(env, lp, in);
    if (rc == 0) {
      mipstart_set_free(env, &old);
    } else {
      mipstart_set_free(env, &lp->data->mipstarts);
      lp->data->mipstarts = old;
    }
  }
  if (rc == 0 && (in.count == 0 || (in.count > 1 ? in.beg[1] : in.nnz) == 0)) {
    chan_printf(env, env->chan_warning, kNothingRead);
  }
  mipstart_read_free(env, &in);
  return rc;
}

int read_mipstarts(vrnenv* env, vrnlp* lp, const SourceFileentrySol& src) {
  vrntextstream* s = nullptr;
  if (int rc = open_source(env, src, ".mst", &s)) return rc;
  const int rc = load_mipstarts(env, lp, s);
  return textstream_close(env->allocator, rc, &s);
}

int read_solution_or_starts(vrnenv* env, vrnlp* lp, const SourceFileentrySol& src) {
  if (int rc = lp_flush_pending(env, lp)) return rc;
  return lp_is_mip(lp) ? read_mipstarts(env, lp, src) : read_solution(env, lp, src);
}

}  // namespace

int file_read_solution(vrnenv* env, vrnlp* lp, const char* filename) {
  return read_solution_or_starts(env, lp, SourceFileentrySol{filename, nullptr, -1});
}

int file_read_solution_block(vrnenv* env, vrnlp* lp, const void* block, int64_t len) {
  return read_solution_or_starts(env, lp, SourceFileentrySol{nullptr, block, len < 0 ? 0 : len});
}

int file_load_mipstarts(vrnenv* env, vrnlp* lp, vrntextstream* stream) {
  return load_mipstarts(env, lp, stream);
}

int file_read_mipstarts(vrnenv* env, vrnlp* lp, const char* filename) {
  return read_mipstarts(env, lp, SourceFileentrySol{filename, nullptr, -1});
}

int file_read_mipstarts_block(vrnenv* env, vrnlp* lp, const void* block, int64_t len) {
  return read_mipstarts(env, lp, SourceFileentrySol{nullptr, block, len < 0 ? 0 : len});
}
