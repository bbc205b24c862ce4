// The basis file reader: the NAME line, the record lines up to ENDATA, and
// the checks that close a reading. Names are looked up through sorted index
// permutations, so a file listing names in order costs a binary search each.
// All working buffers belong to one reading and are freed before it returns.
#include <string.h>

#include "formats/basread.h"
#include "formats/fieldparse.h"
#include "problem/lp.h"
#include "problem/namelist.h"
#include "problem/names.h"
#include "runtime/chan.h"
#include "runtime/env.h"
#include "runtime/err.h"
#include "runtime/mem.h"
#include "runtime/text.h"
#include "runtime/ticks.h"

using namespace varno;

namespace {

struct BasReader {
  vrnenv* env;
  vrntextstream* stream;
  int32_t cols, rows;
  const vrnnames* colnames;
  const vrnnames* rownames;
  int32_t* cstat;
  int32_t* rstat;
  const char* sense;  // NULL: no row senses given
  bool strict;
  double* cprim = nullptr;  // cols entries
  double* rprim = nullptr;  // rows entries
  int* colperm = nullptr;   // sorted index of the column names
  int* rowperm = nullptr;
  char* line = nullptr;  // kReaderLineSize bytes
  unsigned char cls[256];
  int64_t lineno = 0;
  int64_t warnings = 0;     // shared by every warning of the reading, truncations too
  int64_t values = 0;       // numbers taken from XU, XL and BR records
  int64_t superbasics = 0;  // SC and SR records taken with a number
  int sstat = 0;            // the stream's status when reading stopped
};

// Every warning of a reading counts; the first kReaderWarnLimit are printed.
void warn(BasReader* r, const char* format, const char* name) {
  if (r->warnings < kReaderWarnLimit) {
    chan_printf(r->env, r->env->chan_warning, format, static_cast<long long>(r->lineno), name);
  }
  ++r->warnings;
}

bool next_line(BasReader* r) {
  const int got = reader_next_line(r->env, r->stream, r->line, r->cls, &r->lineno, &r->sstat);
  ticks_charge(lp_ticks(r->env), 1);
  return got == 1;
}

template <class T>
int alloc_array(vrnenv* env, T** p, int64_t n) {
  *p = static_cast<T*>(mem_calloc(env->allocator, n > 0 ? static_cast<size_t>(n) : 1, sizeof(T)));
  return *p == nullptr ? 1001 : 0;
}

int setup(BasReader* r) {
  vrnenv* env = r->env;
  // The sort indices cover whole stores, which may hold more names than
  // the counts ask for.
  const int32_t ncolnames = r->cols > 0 ? names_count(r->colnames) : 0;
  const int32_t nrownames = r->rows > 0 ? names_count(r->rownames) : 0;
  if (alloc_array(env, &r->line, kReaderLineSize) || alloc_array(env, &r->cprim, r->cols) ||
      alloc_array(env, &r->rprim, r->rows) || alloc_array(env, &r->colperm, ncolnames) ||
      alloc_array(env, &r->rowperm, nrownames)) {
    return 1001;
  }
  reader_char_classes_init(r->cls);
  for (int32_t j = 0; j < r->cols; ++j) r->cstat[j] = 0;
  for (int32_t i = 0; i < r->rows; ++i) r->rstat[i] = 1;
  if (r->cols > 0) names_sort_index(r->colnames, r->colperm);
  if (r->rows > 0) names_sort_index(r->rownames, r->rowperm);
  ticks_charge(lp_ticks(env), 3 * (static_cast<uint64_t>(r->cols) + static_cast<uint64_t>(r->rows)));
  return 0;
}

// A store may hold more names than the problem has objects; only the first
// count of them take part.
int find(const vrnnames* store, const int* perm, int32_t count, const char* name) {
  if (count == 0) return -1;
  const int k = names_find_sorted(store, perm, name);
  return k < count ? k : -1;
}

int find_col(const BasReader* r, const char* name) {
  return find(r->colnames, r->colperm, r->cols, name);
}
int find_row(const BasReader* r, const char* name) {
  return find(r->rownames, r->rowperm, r->rows, name);
}

// A decimal integer token (optional sign, digits); false for anything else.
// *out saturates beyond the 64-bit range, which the caller refuses anyway.
bool parse_count(const char* text, int64_t* out) {
  const bool negative = *text == '-';
  if (*text == '-' || *text == '+') ++text;
  if (*text < '0' || *text > '9') return false;
  int64_t v = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    const int d = *text - '0';
    v = v > (INT64_MAX - d) / 10 ? INT64_MAX : v * 10 + d;
  }
  if (*text != '\0') return false;
  *out = negative ? -v : v;
  return true;
}

// Moves past one blank-separated token; its text goes to token (NUL-ended,
// at most size - 1 bytes kept).
const char* take_token(const char* pos, char* token, size_t size) {
  pos += str_span_space(pos);
  const int64_t n = str_span_nonspace(pos);
  const size_t keep = static_cast<size_t>(n) < size - 1 ? static_cast<size_t>(n) : size - 1;
  memcpy(token, pos, keep);
  token[keep] = '\0';
  return pos + n;
}

// Strict mode: the sixth and the eighth token of the NAME line are the row
// and the column count, and they must be the problem's.
int check_header_counts(BasReader* r) {
  const char* pos = r->line;
  char token[32];
  int64_t counts[2] = {0, 0};
  for (int k = 0; k < 2; ++k) {
    const int skip = k == 0 ? 5 : 1;
    for (int t = 0; t < skip; ++t) pos = take_token(pos, token, sizeof token);
    pos = take_token(pos, token, sizeof token);
    if (!parse_count(token, &counts[k])) {
      return reader_error(r->env, 1553, static_cast<long long>(r->lineno));
    }
  }
  ticks_charge(lp_ticks(r->env), static_cast<uint64_t>(pos - r->line));
  for (const int64_t c : counts) {
    if (c < INT32_MIN || c > INT32_MAX) return 1012;
  }
  if (counts[0] != r->rows || counts[1] != r->cols) return 9004;
  return 0;
}

// A name the problem does not have: strict reading ends, lenient reading
// warns and goes on.
int unknown(BasReader* r, bool column, int strict_code, const char* name) {
  if (r->strict) return strict_code;
  warn(r, column ? "Warning, line %lld: '%.255s' is not a variable.\n"
                 : "Warning, line %lld: '%.255s' is not a row.\n",
       name);
  return 0;
}

struct Record {
  char code[kReaderShortSize];
  char name1[kReaderNameSize];
  char name2[kReaderNameSize];
  char number[kReaderNumberSize];
  double value;
  bool has_value;
};

// One record line into rec; 0, 1554 or a printed failure negated.
int parse_record(BasReader* r, Record* rec) {
  vrnenv* env = r->env;
  const char* pos = reader_get_short_field(env, r->line + 1, rec->code, r->cls, r->lineno,
                                           &r->warnings);
  pos = reader_get_name(env, pos, rec->name1, r->cls, r->lineno, &r->warnings);
  for (char* c = rec->code; *c != '\0'; ++c) *c = static_cast<char>(char_upper(*c));
  const bool one_name =
      strcmp(rec->code, "SC") == 0 || strcmp(rec->code, "BR") == 0 || strcmp(rec->code, "SR") == 0;
  rec->name2[0] = '\0';
  if (one_name) {
    if (r->sense == nullptr) return 1554;
  } else {
    pos = reader_get_name(env, pos, rec->name2, r->cls, r->lineno, &r->warnings);
  }
  reader_get_number_field(env, pos, rec->number, r->cls, r->lineno, &r->warnings);
  if (rec->code[0] == '\0' || rec->name1[0] == '\0') {
    return reader_error(env, 1553, static_cast<long long>(r->lineno));
  }
  rec->has_value = rec->number[0] != '\0';
  rec->value = 0.0;
  if (rec->has_value) return file_parse_number(env, rec->number, r->cls, r->lineno, &rec->value);
  return 0;
}

int apply_record(BasReader* r, const Record& rec) {
  const char* code = rec.code;
  if (strcmp(code, "XL") == 0 || strcmp(code, "XU") == 0) {
    const int j = find_col(r, rec.name1);
    if (j >= 0) {
      r->cstat[j] = 1;
      if (rec.has_value) {
        r->cprim[j] = rec.value;
        ++r->values;
      }
    } else if (int rc = unknown(r, true, 9005, rec.name1)) {
      return rc;
    }
    // The row leaves the basis even when the column was not found.
    const int i = find_row(r, rec.name2);
    if (i >= 0) {
      r->rstat[i] = code[1] == 'L' ? 0 : 2;
    } else if (int rc = unknown(r, false, 9005, rec.name2)) {
      return rc;
    }
    return 0;
  }
  if (strcmp(code, "BS") == 0 || strcmp(code, "UL") == 0 || strcmp(code, "LL") == 0) {
    const int j = find_col(r, rec.name1);
    if (j < 0) return unknown(r, true, 9005, rec.name1);
    r->cstat[j] = code[0] == 'B' ? 1 : code[0] == 'U' ? 2 : 0;
    return 0;
  }
  if (strcmp(code, "SC") == 0) {
    if (!rec.has_value) {
      warn(r, "Line %lld: Missing basic value.\n", nullptr);
      return 0;
    }
    const int j = find_col(r, rec.name1);
    if (j < 0) return unknown(r, true, 9005, rec.name1);
    r->cstat[j] = 3;
    r->cprim[j] = rec.value;
    ++r->superbasics;
    return 0;
  }
  if (strcmp(code, "SR") == 0 || strcmp(code, "BR") == 0) {
    if (!rec.has_value) {
      warn(r, "Line %lld: Missing basic value.\n", nullptr);
      return 0;
    }
    const int i = find_row(r, rec.name1);
    if (i < 0) return unknown(r, false, 9006, rec.name1);
    if (code[0] == 'S') {
      r->rstat[i] = 3;
      ++r->superbasics;
    } else {
      ++r->values;
    }
    // Files carry the negated slack of a 'G' row.
    r->rprim[i] = r->sense[i] == 'G' ? -rec.value : rec.value;
    return 0;
  }
  return reader_error(r->env, 1551, static_cast<long long>(r->lineno), code);
}

int read_records(BasReader* r) {
  Record rec;
  bool more = next_line(r);
  while (more && reader_is_space(static_cast<unsigned char>(r->line[0]))) {
    if (int rc = parse_record(r, &rec)) return rc;
    if (int rc = apply_record(r, rec)) return rc;
    more = next_line(r);
  }
  if (r->sstat != 0) return r->sstat;
  if (r->superbasics > 0 && r->values < r->rows) return 1550;
  if (r->strict) {
    int64_t basic = 0;
    for (int32_t j = 0; j < r->cols; ++j) basic += r->cstat[j] == 1;
    for (int32_t i = 0; i < r->rows; ++i) basic += r->rstat[i] == 1;
    ticks_charge(lp_ticks(r->env), static_cast<uint64_t>(r->cols) + static_cast<uint64_t>(r->rows));
    if (basic < r->rows) return 1550;
  }
  if (r->warnings > kReaderWarnLimit) {
    chan_printf(r->env, r->env->chan_warning, "%lld warnings not printed.\n",
                static_cast<long long>(r->warnings - kReaderWarnLimit));
  }
  if (!more || !str_prefix_nocase("ENDATA", r->line)) {
    if (r->strict) return 1552;
    chan_printf(r->env, r->env->chan_warning, "Warning: 'ENDATA' missing.\n");
  }
  return 0;
}

int read_bas_line(BasReader* r) {
  if (int rc = setup(r)) return rc;
  if (!next_line(r) || !str_prefix_nocase("NAME", r->line)) {
    if (r->sstat != 0) return r->sstat;
    return reader_error(r->env, 1441, static_cast<long long>(r->lineno));
  }
  if (r->strict) {
    if (int rc = check_header_counts(r)) return rc;
  }
  return read_records(r);
}

}  // namespace

int basread_stream(vrnenv* env, vrntextstream* s, int32_t cols, int32_t rows,
                   const vrnnames* colnames, const vrnnames* rownames, int32_t* cstat,
                   int32_t* rstat, double** cprim, double** rprim, const char* sense,
                   basread_mode mode) {
  if (!env_is_valid(env)) return 1002;
  if (cprim != nullptr) *cprim = nullptr;
  if (rprim != nullptr) *rprim = nullptr;
  if (cstat == nullptr || rstat == nullptr || cprim == nullptr || rprim == nullptr || s == nullptr) {
    return 1004;
  }
  if (cols < 0 || rows < 0) return 1003;
  if ((cols > 0 && names_count(colnames) < cols) || (rows > 0 && names_count(rownames) < rows)) {
    return 1219;
  }
  BasReader r{env, s, cols, rows, colnames, rownames, cstat, rstat, sense, mode == BASREAD_STRICT};
  const int rc = read_bas_line(&r);
  vrnallocator* a = env->allocator;
  mem_free_null(a, &r.line);
  mem_free_null(a, &r.colperm);
  mem_free_null(a, &r.rowperm);
  if (r.superbasics > 0) {
    *cprim = r.cprim;
    *rprim = r.rprim;
  } else {
    mem_free_null(a, &r.cprim);
    mem_free_null(a, &r.rprim);
  }
  return rc;
}

int basread_lp(vrnenv* env, vrntextstream* s, int32_t cols, int32_t rows,
               const vrnnames* colnames, const vrnnames* rownames, int32_t* cstat,
               int32_t* rstat, double** cprim, double** rprim, const char* sense) {
  int rc = basread_stream(env, s, cols, rows, colnames, rownames, cstat, rstat, cprim, rprim,
                          sense, BASREAD_LENIENT);
  if (rc != 0) err_report_status(env, &rc);
  return rc;
}
