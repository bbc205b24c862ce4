// Indicator and piecewise-linear constraints in LP syntax. Each constraint is
// one logical line built in the LP writer's line buffer, so long lines break
// before a token like every other line of the file. The sense of an
// indicator's row is written "=<" / "=>": both LP readers take them as "<="
// and ">=", and they cannot be mistaken for the arrow "<-" beside them.
#include "model/gc_write_lp.h"

#include <string.h>

#include <memory_resource>
#include <new>
#include <vector>

#include "formats/lpwrite.h"
#include "formats/lpwrite_sections.h"
#include "model/gc_pwl.h"
#include "model/gc_store.h"
#include "runtime/chan.h"
#include "runtime/env.h"
#include "runtime/mem.h"

namespace {

int put_write_lp(char* out, int n, const char* text) {
  const size_t len = strlen(text);
  memcpy(out + n, text, len);
  return n + static_cast<int>(len);
}

// " " + the name of column j, or the blank alone for no column.
int put_column(char* out, int n, int32_t j, int32_t ncols, const char* const* colnames) {
  out[n++] = ' ';
  if (j >= 0 && j < ncols) n += lpwrite_copy_name(out + n, colnames[j]);
  return n;
}

const char* arrow(int type) {
  switch (type) {
    case 1: return "->";
    case 2: return "<-";
    case 3: return "<->";
    default: return "?";
  }
}

}  // namespace

int gcrow_write(const vrnindconstr* row, vrnenv* env, int datacheck, vrnlinebuf* lb,
                int32_t ncols, const char* const* colnames) {
  int first = 1;
  if (int rc = lpwrite_linear_terms(env->allocator, datacheck, lb, ncols, row->ind, row->val,
                                    row->nz, colnames, "", &first)) {
    return rc;
  }
  const char sense = row->sense == 'L' ? 'l' : row->sense == 'G' ? 'g' : row->sense;
  return lpwrite_sense_rhs(env->allocator, datacheck, lb, sense, row->rhs);
}

int gc_write_indicators_lp(vrnenv* env, vrnlp* lp, vrnchannel* chan, int datacheck,
                           int32_t ncols, const char* const* colnames, const char* const* names) {
  const int32_t n = gc_num_of_kind(lp, kGcIndicator);
  if (n <= 0) return 0;
  const int64_t width = lpwrite_label_width(names, 0, n - 1);
  vrnlinebuf* lb = nullptr;
  if (int rc = linebuf_create(env, chan, width, &lb)) return rc;
  int status = 0;
  for (int32_t i = 0; i < n && status == 0; ++i) {
    const auto* o = static_cast<const vrnindconstr*>(gc_object(lp, kGcIndicator, i));
    lb->length = lpwrite_label(lb->line, width, names[i]);
    char* t = lb->scratch;
    int len = put_column(t, 0, o->indcol, ncols, colnames);
    len = put_write_lp(t, len, o->complemented ? " = 0 " : " = 1 ");
    len = put_write_lp(t, len, arrow(o->type));
    linebuf_add(lb, t, len);
    status = gcrow_write(o, env, datacheck, lb, ncols, colnames);
    if (status == 0) linebuf_flush(lb);
  }
  linebuf_free(env, &lb);
  return status;
}

int gc_write_pwl_lp(vrnenv* env, vrnlp* lp, vrnchannel* chan, const char* header, int datacheck,
                    int32_t ncols, const char* const* colnames, const char* const* names) {
  const int32_t n = gc_num_of_kind(lp, kGcPwl);
  if (n <= 0) return 0;
  const int64_t width = lpwrite_label_width(names, 0, n - 1);
  vrnlinebuf* lb = nullptr;
  if (int rc = linebuf_create(env, chan, width, &lb)) return rc;
  chan_printf(env, chan, "%s\n", header);
  MemResource res(env->allocator);
  int status = 0;
  try {
    std::pmr::vector<double> x(&res), y(&res);
    char* t = lb->scratch;
    // Every number token is " " + value, or " (" x ", " y ")".
    auto number = [&](const char* before, double v, int* at) {
      *at = put_write_lp(t, *at, before);
      *at += num_format_writer(env->allocator, t + *at, datacheck, &status, v);
      return status == 0;
    };
    for (int32_t i = 0; i < n && status == 0; ++i) {
      const auto* o = static_cast<const vrnpwl*>(gc_object(lp, kGcPwl, i));
      x.resize(static_cast<size_t>(o->count) + 1);
      y.resize(static_cast<size_t>(o->count) + 1);
      int32_t res_col = -1, arg_col = -1, nbreaks = 0, surplus = 0;
      double pre = 0.0, post = 0.0;
      status = gc_get_pwl(env, lp, i, &res_col, &arg_col, &pre, &post, &nbreaks, x.data(),
                          y.data(), o->count + 1, &surplus);
      if (status != 0) break;
      lb->length = lpwrite_label(lb->line, width, names[i]);
      int len = put_column(t, 0, res_col, ncols, colnames);
      len = put_write_lp(t, len, " =");
      len = put_column(t, len, arg_col, ncols, colnames);
      linebuf_add(lb, t, len);
      len = 0;
      if (!number(" ", pre, &len)) break;
      linebuf_add(lb, t, len);
      for (int32_t k = 0; k < nbreaks && status == 0; ++k) {
        len = 0;
        if (number(" (", x[k], &len) && number(", ", y[k], &len)) {
          linebuf_add(lb, t, put_write_lp(t, len, ")"));
        }
      }
      len = 0;
      if (status != 0 || !number(" ", post, &len)) break;
      linebuf_add(lb, t, len);
      linebuf_flush(lb);
    }
  } catch (const std::bad_alloc&) {
    status = 1001;
  }
  linebuf_free(env, &lb);
  return status;
}
