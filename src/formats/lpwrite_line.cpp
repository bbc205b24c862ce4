// The LP writer's line buffer and token formatters: every line of an LP file
// is built here, broken before a token that would make it 80 bytes or longer,
// never inside a UTF-8 character.
#include <math.h>
#include <string.h>

#include "formats/lpwrite.h"
#include "formats/lpwrite_sections.h"
#include "io/encoding.h"
#include "runtime/chan.h"
#include "runtime/env.h"
#include "runtime/err.h"
#include "runtime/mem.h"

int linebuf_create(vrnenv* env, vrnchannel* channel, int64_t indent, vrnlinebuf** out) {
  *out = nullptr;
  vrnallocator* alloc = env->allocator;
  auto* lb = static_cast<vrnlinebuf*>(mem_calloc(alloc, 1, sizeof(vrnlinebuf)));
  if (lb == nullptr) return 1001;
  lb->line = static_cast<char*>(mem_malloc(alloc, kLpLineBytes));
  lb->scratch = static_cast<char*>(mem_malloc(alloc, kLpScratchBytes));
  if (lb->line == nullptr || lb->scratch == nullptr) {
    linebuf_free(env, &lb);
    return 1001;
  }
  lb->channel = channel;
  lb->indent = indent;
  *out = lb;
  return 0;
}

void linebuf_free(vrnenv* env, vrnlinebuf** lb) {
  if (lb == nullptr || *lb == nullptr) return;
  mem_free_null(env->allocator, &(*lb)->line);
  mem_free_null(env->allocator, &(*lb)->scratch);
  mem_free_null(env->allocator, lb);
}

void linebuf_set_comment(vrnlinebuf* lb, int flag) {
  if (lb != nullptr) lb->comment = flag;
}

namespace {

void emit(vrnlinebuf* lb, int64_t n) {
  vrnenv* env = lb->channel->env;
  char save = lb->line[n];
  lb->line[n] = '\0';
  chan_printf(env, lb->channel, "%s%s\n", lb->comment ? "\\" : "", lb->line);
  lb->line[n] = save;
}

}  // namespace

int64_t linebuf_append(vrnlinebuf* lb, int64_t len) {
  const int64_t n = lb->length;
  if (n + len < kLpLineLimit || lb->indent >= n) {
    lb->length = n + len;
    return lb->length;
  }
  // The break falls at the token's start, which is a character boundary
  // unless a caller wrote half a character; step back over continuation
  // bytes so that no line ends inside one.
  int64_t cut = n;
  while (cut > 0 && (static_cast<unsigned char>(lb->line[cut]) & 0xC0) == 0x80) --cut;
  emit(lb, cut);
  const int64_t carry = n - cut + len;
  memmove(lb->line + lb->indent, lb->line + cut, static_cast<size_t>(carry));
  memset(lb->line, ' ', static_cast<size_t>(lb->indent));
  lb->length = lb->indent + carry;
  return lb->length;
}

int64_t linebuf_add(vrnlinebuf* lb, const char* token, int64_t len) {
  // A token that cannot fit behind the line (never with the writers' token
  // sizes) goes on a line of its own rather than past the buffer.
  if (lb->length + len + lb->indent >= static_cast<int64_t>(kLpLineBytes)) linebuf_flush(lb);
  if (len >= static_cast<int64_t>(kLpLineBytes) - lb->indent) len = kLpLineBytes - lb->indent - 1;
  memcpy(lb->line + lb->length, token, static_cast<size_t>(len));
  return linebuf_append(lb, len);
}

void linebuf_flush(vrnlinebuf* lb) {
  if (lb->length == 0) return;
  emit(lb, lb->length);
  lb->length = 0;
}

int lpwrite_copy_name(char* dst, const char* name) {
  if (name == nullptr) name = "";
  const size_t full = strlen(name);
  size_t n = full < static_cast<size_t>(kLpNameMax) ? full : static_cast<size_t>(kLpNameMax);
  if (full > n) {
    while (n > 0 && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80) --n;
  }
  memcpy(dst, name, n);
  dst[n] = '\0';
  return static_cast<int>(n);
}

int lpwrite_label(char* dst, int64_t width, const char* name) {
  dst[0] = ' ';
  int n = 1 + lpwrite_copy_name(dst + 1, name);
  dst[n++] = ':';
  while (n < width) dst[n++] = ' ';
  dst[n] = '\0';
  return n;
}

int lpwrite_sense_text(char* dst, char sense) {
  const char* text = "  ? ";
  switch (sense) {
    case 'E':
    case 'R':
      text = "  = ";
      break;
    case 'G':
      text = " >= ";
      break;
    case 'L':
      text = " <= ";
      break;
    case 'g':
      text = " => ";
      break;
    case 'l':
      text = " =< ";
      break;
    default:
      break;
  }
  memcpy(dst, text, 5);
  return 4;
}

int lpwrite_sense_rhs(vrnallocator* alloc, int datacheck, vrnlinebuf* lb, char sense,
                      double value) {
  char* t = lb->scratch;
  int n = lpwrite_sense_text(t, sense);
  int status = 0;
  if (value == 0.0) {
    t[n++] = '0';
  } else {
    if (value < 0) t[n++] = '-';
    n += num_format_writer(alloc, t + n, datacheck, &status, fabs(value));
  }
  linebuf_add(lb, t, n);
  return status;
}

int lpwrite_term(vrnallocator* alloc, char* out, int datacheck, const char* name, int* first,
                 int* status, double coef) {
  int n = 0;
  *status = 0;
  if (!(coef >= 0)) {
    out[n++] = ' ';
    out[n++] = '-';
  } else if (*first == 0) {
    out[n++] = ' ';
    out[n++] = '+';
  }
  *first = 0;
  const double mag = fabs(coef);
  // A NaN magnitude compares false and is written.
  if (!(fabs(mag - 1.0) <= 1e-13)) {
    out[n++] = ' ';
    n += num_format_writer(alloc, out + n, datacheck, status, mag);
  }
  out[n++] = ' ';
  n += lpwrite_copy_name(out + n, name);
  return n;
}

int lpwrite_linear_terms(vrnallocator* alloc, int datacheck, vrnlinebuf* lb, int32_t ncols,
                         const int32_t* ind, const double* val, int64_t count,
                         const char* const* colnames, const char* rowname, int* first) {
  char range_name[kLpNameMax + 3];
  for (int64_t k = 0; k < count; ++k) {
    const char* name;
    if (ind[k] < ncols && colnames != nullptr) {
      name = colnames[ind[k]];
    } else {
      range_name[0] = 'R';
      range_name[1] = 'g';
      lpwrite_copy_name(range_name + 2, rowname);
      name = range_name;
    }
    int status = 0;
    const int n = lpwrite_term(alloc, lb->scratch, datacheck, name, first, &status, val[k]);
    if (status != 0) return status;
    linebuf_add(lb, lb->scratch, n);
  }
  return 0;
}

int64_t lpwrite_label_width(const char* const* names, int64_t first, int64_t last) {
  int64_t longest = 0;
  for (int64_t i = first; i <= last; ++i) {
    const int64_t n = names[i] != nullptr ? enc_utf8_char_count(names[i]) : 0;
    if (n > longest) longest = n;
  }
  return longest + 2 < kLpLabelMax ? longest + 2 : kLpLabelMax;
}

int lpwrite_report(vrnenv* env, int status) {
  if (status <= 0) return status;
  err_report_status(env, &status);
  return -status;
}
