// The LP reader over arbitrary bytes, read as a file and as console input:
// it must answer a documented status, hand over a model exactly when it
// succeeds, keep every index inside its collection, and leave nothing
// allocated when the model is freed and the environment closes.
#include <stddef.h>
#include <stdint.h>

#include <initializer_list>

#include "../runtime/test_allocator.h"
#include "formats/assembly.h"
#include "formats/lpcoll.h"
#include "formats/lpread_model.h"
#include "io/textstream.h"
#include "problem/names.h"
#include "qp/qcset.h"
#include "runtime/env.h"
#include "varno.h"

namespace {

bool documented(int rc) {
  if (rc < 0) rc = -rc;
  if (rc == 0 || rc == 1001 || rc == 1012 || rc == 1213 || rc == 1537 || rc == 1810) return true;
  if (rc == 1426 || rc == 1434 || rc == 1435 || rc == 1436 || rc == 1439 || rc == 1488 ||
      rc == 1489)
    return true;
  return rc >= 1602 && rc <= 1623;
}

void check_list(const vrnreadbuf* b, int ncols) {
  if (b->begin[0] != 0 || b->begin[b->rows] != b->nnz) __builtin_trap();
  if (names_count(b->names) != b->rows) __builtin_trap();
  for (int64_t k = 0; k < b->nnz; ++k)
    if (b->indices[k] < 0 || b->indices[k] >= ncols) __builtin_trap();
}

void check_model(const lpread_model* m) {
  const int n = names_count(m->columns);
  if (m->ncols != n) __builtin_trap();
  for (const vrnreadbuf* b : {m->objectives, m->rows, m->usercuts, m->lazy, m->indicators, m->sos})
    check_list(b, n);
  for (int r = 0; r < m->indicators->rows; ++r)
    if (m->indicators->indcols[r] < 0 || m->indicators->indcols[r] >= n) __builtin_trap();
  for (const vrnlpqterms* q : {m->qobj, m->qrow})
    for (int k = 0; k < q->count; ++k)
      if (q->col1[k] < 0 || q->col1[k] >= n || q->col2[k] < 0 || q->col2[k] >= n) __builtin_trap();
  if (m->qrow->count != 0 || names_count(m->qcons->names) != m->qcons->count) __builtin_trap();
  for (int r = 0; r < m->qcons->count; ++r) {
    const vrnqconstr& q = m->qcons->items[r];
    for (int k = 0; k < q.linnz; ++k)
      if (q.linind[k] < 0 || q.linind[k] >= n) __builtin_trap();
    for (int k = 0; k < q.quadnz; ++k)
      if (q.quadrow[k] < 0 || q.quadrow[k] >= n || q.quadcol[k] < 0 || q.quadcol[k] >= n)
        __builtin_trap();
  }
  const vrnpwlbuf* p = m->pwl;
  if (p->begin[p->count] != p->npoints || names_count(p->names) != p->count) __builtin_trap();
  for (int d = 0; d < p->count; ++d)
    if (p->xcol[d] < 0 || p->xcol[d] >= n || p->ycol[d] < 0 || p->ycol[d] >= n ||
        p->begin[d + 1] <= p->begin[d])
      __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 16)) return 0;
  for (int console = 0; console < 2; ++console) {
    TestAllocator ta;
    int status = 0;
    VRNENV env = VRNEopenVARNOallocator(ta.get(), &status);
    if (env == nullptr) __builtin_trap();
    VRNCHNL results, warning, error, log;
    (void)VRNgetchannels(env, &results, &warning, &error, &log);
    (void)VRNdisconnectchannel(env, results);
    (void)VRNdisconnectchannel(env, warning);
    (void)VRNdisconnectchannel(env, error);
    vrntextstream* s = nullptr;
    if (textstream_open(nullptr, env, nullptr, data, nullptr, nullptr, nullptr, "r", nullptr, size,
                        nullptr, "no_encoding", VRN_TEXT_NO_COMPRESSION, &s) != 0)
      __builtin_trap();
    lpread_model* m = nullptr;
    const int rc = lpread_problem(env, results, s, console, &m);
    if (!documented(rc) || (rc == 0) != (m != nullptr)) __builtin_trap();
    if (m != nullptr) check_model(m);
    lpread_model_free(env, &m);
    textstream_close(env->allocator, 0, &s);
    if (VRNcloseVARNO(&env) != 0 || ta.live != 0) __builtin_trap();
  }
  return 0;
}
