// Rows a generic callback hands the search: constraints that cut off a
// candidate and user cuts at a node. The user's arrays are read only after
// every begin and column index has been checked, so a wrong entry is
// reported with its value and nothing is read outside the arrays.
#include <string.h>

#include "params/gcb_internal.h"
#include "problem/argcheck.h"
#include "runtime/env.h"
#include "runtime/mem.h"

namespace {

constexpr int kCrushFailed = 1121;

// Begins and column indices decide what is read of the user's arrays, so
// they are checked whatever the data-check level: a wrong entry is printed
// with its position or value.
int check_rows(vrnenv* env, const vrncallbackcontext* ctx, int rcnt, int64_t nzcnt,
               const int64_t* rmatbeg, const int* rmatind) {
  return api_check_sparse_shape(env, 'c', static_cast<int>(gcb_run_ncols(ctx)), rcnt, nzcnt,
                                rmatbeg, rmatind);
}

// Checks and appends rows to list; attrs(i, node) fills the two attributes.
template <class Attrs>
int append_rows(vrnenv* env, vrncallbackcontext* ctx, vrngcblist* list, int rcnt, int64_t nzcnt,
                const double* rhs, const char* sense, const int64_t* rmatbeg, const int* rmatind,
                const double* rmatval, Attrs&& attrs) {
  if (int status = check_rows(env, ctx, rcnt, nzcnt, rmatbeg, rmatind)) return status;
  for (int i = 0; i < rcnt; ++i) {
    const int64_t beg = rmatbeg[i];
    const int64_t end = i + 1 < rcnt ? rmatbeg[i + 1] : nzcnt;
    vrngcbrow* row = nullptr;
    const int status = gcb_crush_row(env, ctx->run_problem, gcb_solved(ctx),
                                     static_cast<int>(end - beg), rmatind + beg, rmatval + beg,
                                     sense[i], rhs[i], &row);
    if (status != 0) return status;
    attrs(i, row);
    gcb_list_append(list, &row->link);
  }
  return 0;
}

// The checks both actions share once the context is right.
int check_arrays(int rcnt, int64_t nzcnt, const double* rhs, const char* sense,
                 const int64_t* rmatbeg, const int* rmatind, const double* rmatval) {
  if (rhs == nullptr || sense == nullptr || rmatbeg == nullptr) return kGcbNullPointer;
  if (nzcnt < 0) return kGcbBadArgument;
  if (nzcnt > 0 && (rmatind == nullptr || rmatval == nullptr)) return kGcbNullPointer;
  (void)rcnt;
  return 0;
}

}  // namespace

int gcb_crush_row(vrnenv* env, vrnlp* run, vrnlp* p, int nzcnt, const int* ind,
                  const double* val, char sense, double rhs, vrngcbrow** out) {
  // Rows are expressed over the run problem's columns; mapping them through
  // presolve reductions is not done here.
  if (p != run) return kCrushFailed;
  const uint64_t n = static_cast<uint64_t>(nzcnt);
  uint64_t size = 0;
  if (!mem_size_add(&size, 3, uint64_t{sizeof(vrngcbrow)}, uint64_t{1}, uint64_t{sizeof(int32_t)},
                    n, uint64_t{sizeof(double)}, n)) {
    return kGcbNoMemory;
  }
  auto* block = static_cast<unsigned char*>(mem_malloc(env->allocator, size));
  if (block == nullptr) return kGcbNoMemory;
  auto* row = reinterpret_cast<vrngcbrow*>(block);
  *row = vrngcbrow{};
  const size_t head = (sizeof(vrngcbrow) + 15) & ~size_t{15};
  const size_t ind_bytes = (n * sizeof(int32_t) + 15) & ~uint64_t{15};
  row->ind = reinterpret_cast<int32_t*>(block + head);
  row->val = reinterpret_cast<double*>(block + head + ind_bytes);
  if (nzcnt > 0) {
    memcpy(row->ind, ind, n * sizeof(int32_t));
    memcpy(row->val, val, n * sizeof(double));
  }
  row->nzcnt = nzcnt;
  row->rhs = rhs;
  row->sense = sense;
  *out = row;
  return 0;
}

int gcb_rejectcandidate(vrnenv* env, vrncallbackcontext* ctx, int rcnt, int64_t nzcnt,
                        const double* rhs, const char* sense, const int64_t* rmatbeg,
                        const int* rmatind, const double* rmatval) {
  if (ctx->context_id != kGcbCandidate || ctx->record == nullptr) return kGcbUnsupported;
  if (rcnt < 0) return kGcbBadArgument;
  auto* cand = static_cast<vrngcbcandidate*>(ctx->record);
  cand->rejected = 1;
  if (rcnt == 0) return 0;
  if (int status = check_arrays(rcnt, nzcnt, rhs, sense, rmatbeg, rmatind, rmatval)) return status;
  return append_rows(env, ctx, &cand->rejections, rcnt, nzcnt, rhs, sense, rmatbeg, rmatind,
                     rmatval, [](int, vrngcbrow*) {});
}

int gcb_addusercuts(vrnenv* env, vrncallbackcontext* ctx, int rcnt, int64_t nzcnt,
                    const double* rhs, const char* sense, const int64_t* rmatbeg,
                    const int* rmatind, const double* rmatval, const int* purgeable,
                    const int* local) {
  if (ctx->context_id != kGcbRelaxation || ctx->record == nullptr) return kGcbUnsupported;
  if (rcnt < 0) return kGcbBadArgument;
  if (rcnt == 0) return 0;
  if (int status = check_arrays(rcnt, nzcnt, rhs, sense, rmatbeg, rmatind, rmatval)) return status;
  if (purgeable == nullptr || local == nullptr) return kGcbNullPointer;
  auto* rec = static_cast<vrngcbrelaxation*>(ctx->record);
  return append_rows(env, ctx, &rec->usercuts, rcnt, nzcnt, rhs, sense, rmatbeg, rmatind,
                     rmatval, [&](int i, vrngcbrow* row) {
                       row->attr[0] = purgeable[i];
                       row->attr[1] = local[i];
                     });
}
