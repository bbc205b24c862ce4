// Invariants of an LP reader's model record that every fuzz target of the
// LP readers checks: every index inside its collection, begins that match
// the counts, one name per row, set and definition.
#pragma once

#include <initializer_list>

#include "formats/assembly.h"
#include "formats/lpcoll.h"
#include "formats/lpread_model.h"
#include "problem/names.h"
#include "qp/qcset.h"

namespace {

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
