// The sections both MPS writers share: ROWS, COLUMNS, RHS and the bound lines
// of one column; USERCUTS and LAZYCONS.
#include <math.h>
#include <stdio.h>

#include <initializer_list>

#include "formats/mpswrite.h"

namespace {

const char* objective_name(const mpsmodel& m, int k) { return m.objnames[k]; }

// Marker numbers run 0000 .. 9998 and wrap.
void marker(mpswriter* w, int64_t* counter, const char* word) {
  if (*counter >= 9999) *counter = 0;
  mpswriter_printf(w, "    MARK%04lld  'MARKER'                 '%s'\n",
                   static_cast<long long>(*counter), word);
  ++*counter;
}

bool is_integer_type(char t) { return t != 'C' && t != 'S'; }

}  // namespace

void mpswrite_rows(mpswriter* w, const mpsmodel& m, const mpsobjattrs* attrs) {
  mpswriter_printf(w, "ROWS\n");
  if (attrs == nullptr) {
    mpswriter_printf(w, " N  %.255s\n", mpswriter_pad(w, 0, objective_name(m, 0)));
  } else {
    for (int k = 0; k < m.nobjs && w->status == 0; ++k) {
      char weight[kMpsNumberRoom], abstol[kMpsNumberRoom], reltol[kMpsNumberRoom];
      int st = 0;
      mpswrite_number_field(w->env, weight, w->datacheck, 1, &st, attrs->weight[k]);
      if (st == 0) mpswrite_number_field(w->env, abstol, w->datacheck, 1, &st, attrs->abstol[k]);
      if (st == 0) mpswrite_number_field(w->env, reltol, w->datacheck, 1, &st, attrs->reltol[k]);
      if (st != 0) {
        w->status = st;
        return;
      }
      mpswriter_printf(w, " N  %.255s %d %s %s %s\n", mpswriter_pad(w, 0, objective_name(m, k)),
                       attrs->priority[k], weight, abstol, reltol);
    }
  }
  for (int32_t i = 0; i < m.rows && w->status == 0; ++i) {
    mpswriter_printf(w, " %c  %.255s\n", m.sense[i], mpswriter_pad(w, 0, m.rownames[i]));
  }
  // The reader takes a quadratic or indicator constraint from a row of its
  // own: they follow the linear rows.
  if (m.extra != nullptr) {
    for (int k : {kMpsQuadRows, kMpsIndicatorRows}) {
      const mpsrowclass& c = m.extra[k];
      for (int32_t i = 0; i < c.count && w->status == 0; ++i) {
        mpswriter_printf(w, " %c  %.255s\n", c.sense[i], mpswriter_pad(w, 0, c.names[i]));
      }
    }
  }
}

void mpswrite_cut_rows(mpswriter* w, const mpsrowclass& rows, const char* word) {
  if (rows.count == 0) return;
  mpswriter_printf(w, "%s\n", word);
  for (int32_t i = 0; i < rows.count && w->status == 0; ++i) {
    mpswriter_printf(w, " %c  %.255s\n", rows.sense[i], mpswriter_pad(w, 0, rows.names[i]));
  }
}

void mpswrite_columns(mpswriter* w, const mpsmodel& m, const char* ctype) {
  mpswriter_printf(w, "COLUMNS\n");
  int64_t counter = 0;
  bool open = false;
  for (int32_t j = 0; j < m.cols && w->status == 0; ++j) {
    if (ctype != nullptr) {
      if (is_integer_type(ctype[j]) && !open) {
        marker(w, &counter, "INTORG");
        open = true;
      } else if (!is_integer_type(ctype[j]) && open) {
        marker(w, &counter, "INTEND");
        open = false;
      }
    }
    const char* col = m.colnames[j];
    bool declared = false;
    // A NaN is written: it is not zero.
    if (!(m.obj[j] == 0.0)) {
      mpswriter_entry(w, col, objective_name(m, 0), m.obj[j]);
      declared = true;
    }
    if (m.xbeg != nullptr) {
      for (int64_t p = m.xbeg[j]; p < m.xbeg[j + 1]; ++p) {
        mpswriter_entry(w, col, objective_name(m, m.xobj[p]), m.xval[p]);
        declared = true;
      }
    }
    if (!declared && m.cnt[j] == 0) {
      mpswriter_printf(w, "    %.255s  %.255s  0\n", mpswriter_pad(w, 0, col),
                       mpswriter_pad(w, 1, objective_name(m, 0)));
    }
    for (int64_t p = m.beg[j]; p < m.beg[j] + m.cnt[j]; ++p) {
      mpswriter_entry(w, col, m.rownames[m.ind[p]], m.val[p]);
    }
    mpswriter_group_end(w);
    for (int k = 0; m.extra != nullptr && k < kMpsRowKinds; ++k) {
      const mpsrowclass& c = m.extra[k];
      if (c.count == 0) continue;
      for (int64_t p = c.cbeg[j]; p < c.cbeg[j + 1]; ++p) {
        mpswriter_entry(w, col, c.names[c.crow[p]], c.cval[p]);
      }
      mpswriter_group_end(w);
    }
  }
  if (open) marker(w, &counter, "INTEND");
}

void mpswrite_rhs(mpswriter* w, const mpsmodel& m, const char* vector) {
  mpswriter_printf(w, "RHS\n");
  // The reader takes an objective's right-hand side as minus its constant.
  if (!(m.objconst == 0.0)) mpswriter_entry(w, vector, objective_name(m, 0), -m.objconst);
  for (int k = 1; k < m.nobjs && m.xconst != nullptr; ++k) {
    if (!(m.xconst[k - 1] == 0.0)) mpswriter_entry(w, vector, objective_name(m, k), -m.xconst[k - 1]);
  }
  for (int32_t i = 0; i < m.rows; ++i) {
    if (!(m.rhs[i] == 0.0)) mpswriter_entry(w, vector, m.rownames[i], m.rhs[i]);
  }
  for (int k = 0; m.extra != nullptr && k < kMpsRowKinds; ++k) {
    const mpsrowclass& c = m.extra[k];
    for (int32_t i = 0; i < c.count; ++i) {
      if (!(c.rhs[i] == 0.0)) mpswriter_entry(w, vector, c.names[i], c.rhs[i]);
    }
  }
  mpswriter_group_end(w);
}

void mpswrite_column_bounds(mpswriter* w, const char* vector, const char* column, double lb,
                            double ub) {
  if (w->status != 0) return;
  const char* v = mpswriter_pad(w, 0, vector);
  const char* c = mpswriter_pad(w, 1, column);
  auto line = [&](const char* type, double value) {
    char num[kMpsNumberRoom];
    if (!mpswriter_number(w, num, value)) return;
    mpswriter_printf(w, " %s %.255s  %.255s  %s\n", type, v, c, num);
  };
  const bool free_below = lb <= -1e20;
  const bool free_above = ub >= 1e20;
  if (free_below && free_above) {
    mpswriter_printf(w, " FR %.255s  %.255s\n", v, c);
  } else if (free_below) {
    mpswriter_printf(w, " MI %.255s  %.255s\n", v, c);
    line("UP", ub);
  } else if (free_above) {
    line("LO", lb);
  } else if (lb == ub) {
    line("FX", lb);
  } else {
    // An upper bound below 0 given alone reads back with the lower bound
    // minus infinity: a zero lower bound is then stated.
    if (lb != 0.0 || ub < 0.0) line("LO", lb);
    line("UP", ub);
  }
}
