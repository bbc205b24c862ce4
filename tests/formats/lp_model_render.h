// The LP readers' model record as text, one item per line, so that tests
// compare whole models (and both readers' models) as strings.
#pragma once

#include <stdio.h>

#include <string>

#include "formats/assembly.h"
#include "formats/lpcoll.h"
#include "formats/lpread_model.h"
#include "problem/names.h"
#include "qp/qcset.h"

namespace {

std::string num(double v) {
  char b[40];
  snprintf(b, sizeof b, "%.12g", v);
  return b;
}

std::string col(const lpread_model* m, int j) {
  const char* n = names_get(m->columns, j);
  return n != nullptr ? n : "?";
}

std::string terms(const lpread_model* m, const vrnreadbuf* b, int r) {
  std::string s;
  for (int64_t k = b->begin[r]; k < b->begin[r + 1]; ++k)
    s += " " + num(b->values[k]) + " " + col(m, b->indices[k]);
  return s;
}

std::string name(const vrnreadbuf* b, int r) {
  char buf[kNamesDefaultBuffer];
  return names_get_or_default(b->names, r, buf);
}

// The model as text, one item per line.
std::string render(const lpread_model* m) {
  std::string s = m->objsense > 0 ? "min\n" : "max\n";
  const vrnreadbuf* o = m->objectives;
  for (int r = 0; r < o->rows; ++r) {
    s += "obj " + name(o, r) + ":" + terms(m, o, r);
    if (o->offsets[r] != 0) s += " const " + num(o->offsets[r]);
    if (o->multiobj)
      s += " prio " + std::to_string(o->priorities[r]) + " weight " + num(o->weights[r]) +
           " abstol " + num(o->abstols[r]) + " reltol " + num(o->reltols[r]);
    s += "\n";
  }
  for (int k = 0; k < m->qobj->count; ++k)
    s += "qobj " + num(m->qobj->coef[k]) + " " + col(m, m->qobj->col1[k]) + "*" +
         col(m, m->qobj->col2[k]) + "\n";
  const struct {
    const char* tag;
    const vrnreadbuf* b;
  } lists[] = {{"row", m->rows}, {"cut", m->usercuts}, {"lazy", m->lazy}};
  for (const auto& l : lists)
    for (int r = 0; r < l.b->rows; ++r)
      s += std::string(l.tag) + " " + name(l.b, r) + ":" + terms(m, l.b, r) + " " + l.b->senses[r] +
           " " + num(l.b->rhs[r]) + "\n";
  const vrnreadbuf* ind = m->indicators;
  for (int r = 0; r < ind->rows; ++r)
    s += "ind " + name(ind, r) + ": " + col(m, ind->indcols[r]) + " type " +
         std::to_string(ind->indtypes[r]) + " ->" + terms(m, ind, r) + " " + ind->senses[r] + " " +
         num(ind->rhs[r]) + "\n";
  const vrnqconstrset* qc = m->qcons;
  for (int r = 0; r < qc->count; ++r) {
    const vrnqconstr& q = qc->items[r];
    char qname[kNamesDefaultBuffer];
    s += "qc " + std::string(names_get_or_default(qc->names, r, qname)) + ":";
    for (int k = 0; k < q.linnz; ++k) s += " " + num(q.linval[k]) + " " + col(m, q.linind[k]);
    s += " [";
    for (int k = 0; k < q.quadnz; ++k)
      s += " " + num(q.quadval[k]) + " " + col(m, q.quadrow[k]) + "*" + col(m, q.quadcol[k]);
    s += " ] " + std::string(1, q.sense) + " " + num(q.rhs) + "\n";
  }
  for (int j = 0; j < m->ncols; ++j)
    if (m->lb[j] != 0 || m->ub[j] != 1e20 || m->ctype[j] != 'C')
      s +=
          "col " + col(m, j) + " " + num(m->lb[j]) + " " + num(m->ub[j]) + " " + m->ctype[j] + "\n";
  const vrnreadbuf* sos = m->sos;
  for (int r = 0; r < sos->rows; ++r) {
    s += "sos " + name(sos, r) + " S" + sos->sostypes[r] + ":";
    for (int64_t k = sos->begin[r]; k < sos->begin[r + 1]; ++k)
      s += " " + col(m, sos->indices[k]) + ":" + num(sos->values[k]);
    s += "\n";
  }
  const vrnpwlbuf* p = m->pwl;
  char pbuf[kNamesDefaultBuffer];
  for (int d = 0; d < p->count; ++d) {
    s += "pwl " + std::string(names_get_or_default(p->names, d, pbuf)) + ": " + col(m, p->ycol[d]) +
         "=" + col(m, p->xcol[d]) + " " + num(p->preslope[d]);
    for (int64_t k = p->begin[d]; k < p->begin[d + 1]; ++k)
      s += " (" + num(p->x[k]) + "," + num(p->y[k]) + ")";
    s += " " + num(p->postslope[d]) + "\n";
  }
  return s;
}

}  // namespace
