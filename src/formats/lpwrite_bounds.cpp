// The Bounds, type and SOS sections of an LP file. Bounds are written
// unscaled (a stored bound l' = c l is written as l' / c); every integer and
// binary column is listed in Bounds so that reading its type back cannot
// change its bounds.
#include <math.h>
#include <string.h>

#include "formats/lpwrite.h"
#include "formats/lpwrite_sections.h"
#include "mip/sos.h"
#include "problem/lp.h"
#include "runtime/env.h"

const char* lpwrite_col_name(const lpwrite_ctx& ctx, int32_t j, char* out) {
  if (j < ctx.cols) {
    lpwrite_copy_name(out, ctx.colnames[j]);
  } else {
    const vrnlpdata* d = ctx.lp->data;
    out[0] = 'R';
    out[1] = 'g';
    lpwrite_copy_name(out + 2, ctx.rownames[d->matind[d->matbeg[j]]]);
  }
  return out;
}

namespace {

bool plus_inf(double v) { return v >= kLpInfBound; }
bool minus_inf(double v) { return v <= -kLpInfBound; }

// "0" for a stored zero, else the magnitude; the sign is the caller's.
int put_number(const lpwrite_ctx& ctx, char* out, double stored, double value, int* status) {
  if (stored == 0.0) {
    out[0] = '0';
    out[1] = '\0';
    return 1;
  }
  return num_format_writer(ctx.env->allocator, out, ctx.datacheck, status, fabs(value));
}

int put(char* out, int n, const char* text) {
  const size_t len = strlen(text);
  memcpy(out + n, text, len);
  return n + static_cast<int>(len);
}

// One bound line of column j into out; 0 when the column has none.
int bound_line(const lpwrite_ctx& ctx, int32_t j, char* out, int* status) {
  const vrnlpdata* d = ctx.lp->data;
  const char type = d->ctype != nullptr ? d->ctype[j] : 'C';
  const double ls = d->lb[j], us = d->ub[j];
  if (ls == 0.0 && plus_inf(us) && type != 'I' && type != 'B') return 0;
  const double c = d->colscale_act != nullptr && d->rowscale_act != nullptr ? d->colscale_act[j] : 1.0;
  const double l = minus_inf(ls) ? ls : ls / c;
  const double u = plus_inf(us) ? us : us / c;
  char name[kLpNameMax + 3];
  lpwrite_col_name(ctx, j, name);
  int n = 0;
  if (plus_inf(u)) {
    if (minus_inf(l)) {
      n = put(out, put(out, 0, "      "), name);
      return put(out, n, " Free");
    }
    if (type == 'B') {
      out[n++] = l < 0 ? '-' : ' ';
      n += put_number(ctx, out + n, ls, l, status);
      n = put(out, put(out, n, " <= "), name);
      return put(out, n, " <= Inf");
    }
    n = put(out, put(out, put(out, 0, "      "), name), " >= ");
    if (l < 0) out[n++] = '-';
    return n + put_number(ctx, out + n, ls, l, status);
  }
  if (minus_inf(l)) {
    n = put(out, put(out, put(out, 0, " -Inf <= "), name), " <= ");
  } else if (l != u) {
    out[n++] = l < 0 ? '-' : ' ';
    n += put_number(ctx, out + n, ls, l, status);
    if (*status != 0) return n;
    n = put(out, put(out, put(out, n, " <= "), name), " <= ");
  } else {
    n = put(out, put(out, put(out, 0, "      "), name), " = ");
  }
  if (u < 0) out[n++] = '-';
  return n + put_number(ctx, out + n, us, u, status);
}

}  // namespace

int lpwrite_bounds(const lpwrite_ctx& ctx) {
  vrnenv* env = ctx.env;
  vrnlinebuf* lb = nullptr;
  if (int rc = linebuf_create(env, ctx.chan, 0, &lb)) return lpwrite_report(env, rc);
  int status = 0;
  for (int32_t j = 0; j < ctx.tcols && status == 0; ++j) {
    const int n = bound_line(ctx, j, lb->scratch, &status);
    if (n == 0 || status != 0) continue;
    linebuf_add(lb, lb->scratch, n);
    linebuf_flush(lb);
  }
  linebuf_free(env, &lb);
  return lpwrite_report(env, status);
}

int lpwrite_col_types(const lpwrite_ctx& ctx, const char* letters, const char* header) {
  vrnenv* env = ctx.env;
  const vrnlpdata* d = ctx.lp->data;
  if (d->ctype == nullptr) return lpwrite_report(env, 3003);
  vrnlinebuf* lb = nullptr;
  if (int rc = linebuf_create(env, ctx.chan, 0, &lb)) return lpwrite_report(env, rc);
  bool any = false;
  for (int32_t j = 0; j < ctx.cols; ++j) {
    if (d->ctype[j] == '\0' || strchr(letters, d->ctype[j]) == nullptr) continue;
    if (!any) chan_printf(env, ctx.chan, "%s\n", header);
    any = true;
    char* t = lb->scratch;
    t[0] = ' ';
    int n = 1 + lpwrite_copy_name(t + 1, ctx.colnames[j]);
    t[n++] = ' ';
    linebuf_add(lb, t, n);
  }
  linebuf_flush(lb);
  linebuf_free(env, &lb);
  return 0;
}

int lpwrite_sos(const lpwrite_ctx& ctx) {
  vrnenv* env = ctx.env;
  const vrnsos* sos = ctx.lp->data->sos;
  if (sos == nullptr || sos->count <= 0) return 0;
  const int64_t width = lpwrite_label_width(ctx.sosnames, 0, sos->count - 1);
  vrnlinebuf* lb = nullptr;
  if (int rc = linebuf_create(env, ctx.chan, width, &lb)) return lpwrite_report(env, rc);
  chan_printf(env, ctx.chan, "SOS\n");
  int status = 0;
  char name[kLpNameMax + 3];
  for (int32_t s = 0; s < sos->count && status == 0; ++s) {
    int n = lpwrite_label(lb->scratch, width, ctx.sosnames[s]);
    n += snprintf(lb->scratch + n, 16, " S%c ::", sos->types[s]);
    linebuf_add(lb, lb->scratch, n);
    for (int64_t k = sos->begins[s]; k < sos->begins[s + 1] && status == 0; ++k) {
      char* t = lb->scratch;
      int m = put(t, put(t, 0, "  "), lpwrite_col_name(ctx, sos->members[k], name));
      m = put(t, m, " : ");
      if (sos->weights[k] < 0) t[m++] = '-';
      m += put_number(ctx, t + m, sos->weights[k], sos->weights[k], &status);
      if (status == 0) linebuf_add(lb, t, m);
    }
    if (status == 0) linebuf_flush(lb);
  }
  linebuf_free(env, &lb);
  return lpwrite_report(env, status);
}
