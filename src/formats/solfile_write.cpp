// The XML solution and MIP-start writer: opening the file or device, the
// indented element layout, escaping of names, and the MIP-start documents.
// Solutions need an optimiser to have left one on the problem; until then
// their writers answer that there is none and open nothing.
#include <stdarg.h>
#include <string.h>

#include "formats/solfile.h"
#include "io/textstream.h"
#include "mip/mipstart.h"
#include "mip/sos.h"
#include "params/params.h"
#include "problem/lp.h"
#include "problem/names.h"
#include "runtime/chan.h"
#include "runtime/check.h"
#include "runtime/env.h"
#include "runtime/err.h"
#include "runtime/mem.h"
#include "runtime/ticks.h"
#include "solution/solution.h"

namespace {

constexpr char kRoot[] = "VARNOSolutions";
constexpr char kSolution[] = "VARNOSolution";
constexpr double kTinyValue = 2.220446049250313e-16;  // 2^-52

struct SolWriter {
  vrnenv* env;
  vrntextstream* out;
  char* text = nullptr;  // escaped name, grown as needed
  size_t text_cap = 0;
  int depth = 0;
};

// ---- Opening and closing ----

int open_writer(vrnenv* env, const char* filename, vrniodev* dev, SolWriter* w) {
  w->env = env;
  w->out = nullptr;
  if (filename == nullptr || filename[0] == '\0') return 1421;
  const int compression = dev != nullptr ? file_compression_from_name(filename, nullptr, nullptr)
                                         : VRN_TEXT_AUTO_COMPRESSION;
  int rc = textstream_open(nullptr, env, dev != nullptr ? nullptr : filename, nullptr, nullptr,
                           nullptr, dev, "w", nullptr, 0, nullptr, "UTF-8", compression, &w->out);
  if (rc == 1422) {
    chan_printf(env, env->chan_error, err_message_text(env, 1422), filename);
    return -1422;
  }
  if (rc != 0) return rc;
  return textstream_puts(env->allocator,
                         "<?xml version = \"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n",
                         w->out);
}

int close_writer(SolWriter* w, int status) {
  mem_free_null(w->env->allocator, &w->text);
  if (w->out == nullptr) return status;
  return textstream_close(w->env->allocator, status, &w->out);
}

// ---- Layout ----

int put(SolWriter* w, const char* text) { return textstream_puts(w->env->allocator, text, w->out); }

int put_fmt(SolWriter* w, const char* format, ...) __attribute__((format(printf, 2, 3)));
int put_fmt(SolWriter* w, const char* format, ...) {
  char text[64];
  va_list ap;
  va_start(ap, format);
  vsnprintf(text, sizeof text, format, ap);
  va_end(ap);
  return put(w, text);
}

int indent(SolWriter* w, int extra = 0) { return textstream_put_repeat(w->out, ' ', w->depth + extra); }

// "<name" at the current depth; the depth grows for what follows.
int open_tag(SolWriter* w, const char* name) {
  int rc = indent(w);
  if (rc == 0) rc = put_fmt(w, "<%s", name);
  ++w->depth;
  return rc;
}

// A section without attributes: "<name>\n".
int open_section(SolWriter* w, const char* name) {
  int rc = indent(w);
  if (rc == 0) rc = put_fmt(w, "<%s>\n", name);
  ++w->depth;
  return rc;
}

int close_tag(SolWriter* w, const char* name) {
  --w->depth;
  int rc = indent(w);
  if (rc == 0) rc = put_fmt(w, "</%s>\n", name);
  return rc;
}

int end_empty(SolWriter* w) {
  --w->depth;
  return put(w, "/>\n");
}

// Attributes of header and quality stand on lines of their own.
int attr_break(SolWriter* w, bool own_line) {
  if (!own_line) return put(w, " ");
  int rc = put(w, "\n");
  if (rc == 0) rc = indent(w);
  return rc;
}

int attr_int(SolWriter* w, const char* name, long long value, bool own_line = false) {
  int rc = attr_break(w, own_line);
  if (rc == 0) rc = put_fmt(w, "%s=\"%lld\"", name, value);
  return rc;
}

int attr_dbl(SolWriter* w, const char* name, double value, bool own_line = false) {
  int rc = attr_break(w, own_line);
  if (rc == 0) rc = put_fmt(w, "%s=\"", name);
  if (rc == 0) rc = textstream_write_double(w->env, w->out, ".17g", value);
  if (rc == 0) rc = put(w, "\"");
  return rc;
}

// ---- Escaping ----

// Length of the well-formed UTF-8 character at p (1 to 4), 0 when the bytes
// there form none.
int utf8_char_len(const unsigned char* p) {
  const unsigned char c = p[0];
  int n;
  unsigned lowest;
  if (c < 0x80) return 1;
  if (c >= 0xC2 && c <= 0xDF) n = 2, lowest = 0x80;
  else if (c >= 0xE0 && c <= 0xEF) n = 3, lowest = 0x800;
  else if (c >= 0xF0 && c <= 0xF4) n = 4, lowest = 0x10000;
  else return 0;
  unsigned cp = c & (0x7F >> n);
  for (int k = 1; k < n; ++k) {
    if ((p[k] & 0xC0) != 0x80) return 0;
    cp = cp << 6 | (p[k] & 0x3F);
  }
  if (cp < lowest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  if (cp == 0xFFFE || cp == 0xFFFF) return 0;
  return n;
}

int reserve_text(SolWriter* w, size_t need) {
  if (need <= w->text_cap) return 0;
  const size_t cap = need + need / 2 + 64;
  void* p = w->text == nullptr ? mem_malloc(w->env->allocator, cap)
                               : mem_realloc(w->env->allocator, w->text, cap);
  if (p == nullptr) return 1001;
  w->text = static_cast<char*>(p);
  w->text_cap = cap;
  return 0;
}

// The whole name escaped into w->text. Tab, line feed and carriage return
// become character references, since an attribute value would turn them
// into blanks. Other control bytes and malformed UTF-8 cannot be carried by
// XML at all: *carried is then false (the text holds '?' in their place).
int escape(SolWriter* w, const char* name, bool* carried) {
  *carried = true;
  const size_t len = strlen(name);
  if (int rc = reserve_text(w, len * 6 + 1)) return rc;
  const auto* p = reinterpret_cast<const unsigned char*>(name);
  char* o = w->text;
  for (size_t i = 0; i < len;) {
    const unsigned char c = p[i];
    const char* rep = nullptr;
    switch (c) {
      case '"': rep = "&quot;"; break;
      case '&': rep = "&amp;"; break;
      case '\'': rep = "&apos;"; break;
      case '<': rep = "&lt;"; break;
      case '>': rep = "&gt;"; break;
      case '\t': rep = "&#9;"; break;
      case '\n': rep = "&#10;"; break;
      case '\r': rep = "&#13;"; break;
      default: break;
    }
    if (rep != nullptr) {
      const size_t n = strlen(rep);
      memcpy(o, rep, n);
      o += n;
      ++i;
      continue;
    }
    const int n = c < 0x20 ? 0 : utf8_char_len(p + i);
    if (n == 0) {
      *carried = false;
      *o++ = '?';
      ++i;
      continue;
    }
    memcpy(o, p + i, static_cast<size_t>(n));
    o += n;
    i += static_cast<size_t>(n);
  }
  *o = '\0';
  return 0;
}

// name="..." when the name can be carried; otherwise nothing, and the
// reader matches the entry by its index.
int attr_name(SolWriter* w, const char* attr, const char* name, bool own_line, bool always) {
  if (name == nullptr) name = "";
  bool carried = true;
  int rc = escape(w, name, &carried);
  if (rc != 0 || (!carried && !always)) return rc;
  rc = attr_break(w, own_line);
  if (rc == 0) rc = put_fmt(w, "%s=\"", attr);
  if (rc == 0) rc = put(w, w->text);
  if (rc == 0) rc = put(w, "\"");
  return rc;
}

// ---- MIP starts ----

int write_level(vrnenv* env, int if_zero) {
  int32_t level = 0;
  param_get_int(env, VRN_PARAM_WRITELEVEL, &level);
  return level == 0 ? if_zero : level;
}

// Column types in which continuous members of special ordered sets count as
// discrete; NULL (status 0) when the problem has no types.
int discrete_types(vrnenv* env, const vrnlp* lp, char** out) {
  *out = nullptr;
  const vrnlpdata* d = lp->data;
  if (d->ctype == nullptr) return 0;
  char* t = static_cast<char*>(mem_malloc(env->allocator, static_cast<size_t>(d->cols) + 1));
  if (t == nullptr) return 1001;
  memcpy(t, d->ctype, static_cast<size_t>(d->cols));
  ticks_charge(default_tick_counter(), static_cast<uint64_t>(d->cols) / 4);
  sos_mark_members(t, d->sos, default_tick_counter());
  *out = t;
  return 0;
}

bool selected(int level, const char* types, int32_t col, double value) {
  const bool discrete = types != nullptr && types[col] != 'C';
  const bool nonzero = value > kTinyValue || value < -kTinyValue;
  switch (level) {
    case 2: return discrete;
    case 3: return nonzero;
    case 4: return discrete && nonzero;
    default: return true;
  }
}

int write_start_header(SolWriter* w, vrnlp* lp, int32_t s, int level) {
  char buffer[16];
  int rc = open_tag(w, "header");
  if (rc == 0) rc = attr_name(w, "problemName", lp->data->name, true, true);
  if (rc == 0) rc = attr_name(w, "solutionName", mipstart_name(lp, s, buffer), true, true);
  if (rc == 0) rc = attr_int(w, "solutionIndex", s, true);
  const int effort = mipstart_effort_raw(lp->data->mipstarts, s);
  if (rc == 0) rc = attr_int(w, "MIPStartEffortLevel", effort == -1 ? 0 : effort, true);
  if (rc == 0) rc = attr_int(w, "writeLevel", level, true);
  if (rc == 0) rc = end_empty(w);
  return rc;
}

int write_start_entries(SolWriter* w, vrnlp* lp, int32_t s, int level, const char* types) {
  vrnenv* env = w->env;
  const int32_t cols = lp->data->cols;
  const size_t n = static_cast<size_t>(cols > 0 ? cols : 1);
  int32_t* ind = static_cast<int32_t*>(mem_malloc(env->allocator, n * sizeof(int32_t)));
  double* val = static_cast<double*>(mem_malloc(env->allocator, n * sizeof(double)));
  int64_t nz = 0, beg = 0, surplus = 0;
  int rc = ind != nullptr && val != nullptr ? 0 : 1001;
  if (rc == 0) rc = mipstart_get(env, lp, &nz, &beg, ind, val, nullptr, cols, &surplus, s, s);
  if (rc == 0) rc = open_section(w, "variables");
  const bool pick = level == 1 || level == 3 || types != nullptr;
  for (int64_t k = 0; rc == 0 && pick && k < nz; ++k) {
    if (!selected(level, types, ind[k], val[k])) continue;
    rc = open_tag(w, "variable");
    if (rc == 0 && lp->data->colnames != nullptr) {
      rc = attr_name(w, "name", names_get(lp->data->colnames, ind[k]), false, false);
    }
    if (rc == 0) rc = attr_int(w, "index", ind[k]);
    if (rc == 0) rc = attr_dbl(w, "value", val[k]);
    if (rc == 0) rc = end_empty(w);
  }
  if (rc == 0) rc = close_tag(w, "variables");
  mem_free_null(env->allocator, &ind);
  mem_free_null(env->allocator, &val);
  return rc;
}

// <VARNOSolution version="1.2"> with header and variables of start s.
int write_one_start(SolWriter* w, vrnlp* lp, int32_t s, int level, const char* types) {
  int rc = open_tag(w, kSolution);
  if (rc == 0) rc = put(w, " version=\"1.2\">\n");
  if (rc == 0) rc = write_start_header(w, lp, s, level);
  if (rc == 0 && lp->data->cols > 0) rc = write_start_entries(w, lp, s, level, types);
  if (rc == 0) rc = close_tag(w, kSolution);
  return rc;
}

int write_starts(vrnenv* env, vrnlp* lp, const char* filename, vrniodev* dev, int32_t begin,
                 int32_t end) {
  if (int rc = lp_flush_pending(env, lp)) return rc;
  const int32_t count = mipstart_get_num(lp);
  if (lp->data->mipstarts == nullptr) return 3020;
  if (!api_check_begin_end(env, "VRNwritemipstarts", begin, end, 0, count)) return 1200;
  const int level = write_level(env, 2);
  char* types = nullptr;
  if (level == 2 || level == 4) {
    if (int rc = discrete_types(env, lp, &types)) return rc;
  }
  SolWriter w{};
  int rc = open_writer(env, filename, dev, &w);
  if (rc == 0) rc = open_tag(&w, kRoot);
  if (rc == 0) rc = put(&w, " version=\"1.2\">\n");
  for (int32_t s = begin; rc == 0 && s <= end; ++s) rc = write_one_start(&w, lp, s, level, types);
  if (rc == 0) rc = close_tag(&w, kRoot);
  mem_free_null(env->allocator, &types);
  return close_writer(&w, rc);
}

// ---- Solutions ----

// A MIP's incumbent comes with its search; a continuous problem keeps a
// solution record.
bool has_solution(const vrnlp* lp) {
  return lp_is_mip(lp) ? lp->mip != nullptr : lp_has_solution(lp);
}

int write_solution(vrnenv* env, vrnlp* lp, int index) {
  if (int rc = lp_flush_pending(env, lp)) return rc;
  if (!has_solution(lp)) return 1217;
  // The pool is empty until the MIP search keeps one.
  if (index >= 0) return 1200;
  return core_not_built();
}

int write_pool_all(vrnenv* env, vrnlp* lp) {
  if (int rc = lp_flush_pending(env, lp)) return rc;
  if (!has_solution(lp)) return 1217;
  return core_not_built();
}

}  // namespace

int solfile_write(vrnenv* env, vrnlp* lp, const char*, void*, int index) {
  return write_solution(env, lp, index);
}

int solfile_write_dev(vrnenv* env, vrnlp* lp, const char*, vrniodev*, void*, int index) {
  return write_solution(env, lp, index);
}

int solfile_write_pool_all(vrnenv* env, vrnlp* lp, const char*) { return write_pool_all(env, lp); }

int solfile_write_pool_all_dev(vrnenv* env, vrnlp* lp, const char*, vrniodev*) {
  return write_pool_all(env, lp);
}

int mipstart_file_write(vrnenv* env, vrnlp* lp, const char* filename, int32_t begin,
                        int32_t end) {
  return write_starts(env, lp, filename, nullptr, begin, end);
}

int mipstart_file_write_dev(vrnenv* env, vrnlp* lp, const char* filename, vrniodev* dev,
                            int32_t begin, int32_t end) {
  return write_starts(env, lp, filename, dev, begin, end);
}
