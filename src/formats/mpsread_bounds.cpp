// The MPS BOUNDS section: bound types, the rules applied when a set ends,
// and the integrality of binary, integer and semi-integer columns. Only the
// first set changes the model; later sets are checked and warned about.
#include <math.h>
#include <string.h>

#include "formats/mpsread_internal.h"
#include "problem/names.h"
#include "runtime/chan.h"
#include "runtime/env.h"
#include "runtime/err.h"
#include "runtime/mem.h"
#include "varno.h"

namespace varno {

namespace {

constexpr char kLowerGiven = 1;
constexpr char kUpperGiven = 2;

struct BoundSet {
  double* lo;      // working lower bounds of the set
  double* up;      // working upper bounds
  char* given;     // kLowerGiven | kUpperGiven per column
  int32_t* touched;  // columns named in the set, in first-mention order
  int32_t ntouched;
};

void reset_set(MpsReader* r, BoundSet* b) {
  for (int32_t k = 0; k < b->ntouched; ++k) {
    const int32_t j = b->touched[k];
    b->lo[j] = 0.0;
    b->up[j] = 1e20;
    b->given[j] = 0;
  }
  b->ntouched = 0;
  (void)r;
}

bool non_integral(double v) {
  const double f = fabs(v - floor(v));
  return fabs(v) < 1e20 && f > 1e-10 && f < 0.9999999999;
}

// Rules applied to the columns of a set when it ends.
void end_set(MpsReader* r, BoundSet* b, const char* set, bool first) {
  vrnenv* env = r->env;
  int64_t minus = 0, fixed = 0, freed = 0, semi = 0, integral = 0;
  for (int32_t k = 0; k < b->ntouched; ++k) {
    const int32_t j = b->touched[k];
    const char* col = names_get(r->colnames, j);
    const bool lg = (b->given[j] & kLowerGiven) != 0;
    const bool ug = (b->given[j] & kUpperGiven) != 0;
    if (b->lo[j] > -1e20 || ug) {
      if (ug && b->up[j] <= 0.0 && !lg) {
        if (b->up[j] < 0.0) {
          b->lo[j] = -1e20;
          if (minus++ < kReaderWarnLimit) {
            chan_printf(env, env->chan_warning, "Warning:  Lower bound on column '%s' in bound '%s'\n", col, set);
            chan_printf(env, env->chan_warning, "          changed to minus infinity.\n");
          }
        } else if (fixed++ < kReaderWarnLimit) {
          chan_printf(env, env->chan_warning, "Warning:  Column '%s' in bound '%s' is Fixed.\n", col, set);
        }
      }
    } else if (freed++ < kReaderWarnLimit) {
      chan_printf(env, env->chan_warning, "Warning:  Column '%s' in bound '%s' is Free.\n", col, set);
    }
    if (r->ctype[j] == 'S' && !lg && fabs(b->up[j]) > 1e-10) {
      b->lo[j] = 1.0;
      if (semi++ < kReaderWarnLimit) {
        chan_printf(env, env->chan_warning,
                    "Warning:  Lower bound of 1.0 assumed for semi-continuous column \n          '%s' in bound '%s'\n",
                    col, set);
      }
    }
  }
  auto summary = [&](int64_t n, const char* what) {
    if (n > kReaderWarnLimit) {
      chan_printf(env, env->chan_warning, "%lld %s warnings not printed.\n",
                  static_cast<long long>(n - kReaderWarnLimit), what);
    }
  };
  summary(minus, "Minus-infinity");
  summary(fixed, "Column-fixed");
  summary(freed, "Column-free");
  summary(semi, "semi-continuous bound");
  if (!first) return;
  for (int32_t k = 0; k < b->ntouched; ++k) {
    const int32_t j = b->touched[k];
    const bool lg = (b->given[j] & kLowerGiven) != 0;
    const bool ug = (b->given[j] & kUpperGiven) != 0;
    r->lb[j] = b->lo[j];
    r->ub[j] = b->up[j];
    char& t = r->ctype[j];
    if (t == 'C' || t == 'S') continue;
    for (int side = 0; side < 2; ++side) {
      const bool given = side == 0 ? lg : ug;
      const double v = side == 0 ? r->lb[j] : r->ub[j];
      if (given && non_integral(v) && integral++ < kReaderWarnLimit) {
        chan_printf(env, env->chan_warning, "Warning:  Non-integral bound value %g for integer column '%.255s'.\n",
                    v, names_get(r->colnames, j));
      }
    }
    if (t == 'N') continue;
    if (ug) {
      if (fabs(r->ub[j] - 1.0) > 1e-10) {
        t = 'I';
      } else if (r->lb[j] == 0.0) {
        t = 'B';
      }
    }
    if (lg && (r->lb[j] != 0.0 || fabs(r->ub[j] - 1.0) > 1e-10)) t = 'I';
    if (t == 'B') r->ub[j] = 1.0;
  }
  summary(integral, "Bound-integrality");
}

// A record too short to hold a set name left it blank: a type with a value
// then has three fields, a type without one (FR, MI, PL, BV) two. SC may or
// may not carry a value, so three fields keep their usual reading.
bool blank_set_name(const char* type, int fields) {
  const char t0 = static_cast<char>(char_upper(static_cast<unsigned char>(type[0])));
  const char t1 = static_cast<char>(char_upper(static_cast<unsigned char>(type[1])));
  const bool with_value = (t0 == 'U' && (t1 == 'P' || t1 == 'I')) ||
                          (t0 == 'L' && (t1 == 'O' || t1 == 'I')) || (t0 == 'F' && t1 == 'X');
  return fields == (with_value ? 3 : 2);
}

}  // namespace

void mpsread_bounds(MpsReader* r) {
  vrnenv* env = r->env;
  for (int32_t j = 0; j < r->ncols; ++j) {
    if (r->ctype[j] == 'B') r->ub[j] = 1.0;
  }
  if (!mps_header_is(r, "BOUNDS")) {
    static const char* const kNext[] = {"QMATRIX", "QCMATRIX", "QUADOBJ", "PWLNAM",
                                        "PWLCONSTRAINTS", "SOS", "INDICATORS", "ENDATA"};
    if (!r->have_line) return;
    for (const char* k : kNext) {
      if (mps_header_is(r, k)) return;
    }
    mps_fail_line(r, VRNERR_BAD_SECTION_QMATRIX);
    return;
  }
  const size_t n = static_cast<size_t>(r->ncols) + 1;
  BoundSet b{};
  b.lo = static_cast<double*>(mem_malloc(env->allocator, n * sizeof(double)));
  b.up = static_cast<double*>(mem_malloc(env->allocator, n * sizeof(double)));
  b.given = static_cast<char*>(mem_calloc(env->allocator, n, 1));
  b.touched = static_cast<int32_t*>(mem_malloc(env->allocator, n * sizeof(int32_t)));
  if (b.lo == nullptr || b.up == nullptr || b.given == nullptr || b.touched == nullptr) {
    mps_fail(r, VRNERR_NO_MEMORY);
  } else {
    for (size_t j = 0; j < n; ++j) {
      b.lo[j] = 0.0;
      b.up[j] = 1e20;
    }
  }
  int sets = 0;
  char current[kReaderNameSize] = "";
  char type[kReaderShortSize];
  while (r->status == 0 && mps_next(r) && mps_is_data(r)) {
    type[0] = type[1] = type[2] = '\0';
    const char* pos = reader_get_short_field(env, r->line, type, r->cls, r->lineno, &r->truncations);
    if (blank_set_name(type, mps_count_fields(r))) {
      r->fset[0] = '\0';
    } else {
      pos = reader_get_name(env, pos, r->fset, r->cls, r->lineno, &r->truncations);
    }
    pos = reader_get_name(env, pos, r->fcol, r->cls, r->lineno, &r->truncations);
    reader_get_number_field(env, pos, r->fnum1, r->cls, r->lineno, &r->truncations);
    if (sets == 0 || strcmp(current, r->fset) != 0) {
      if (sets > 0) {
        if (strcmp(r->bndname, r->fset) == 0) {
          mps_fail(r, reader_error(env, VRNERR_RIM_REPEATS, static_cast<long long>(r->lineno),
                                   "BOUNDS", r->fset));
          break;
        }
        end_set(r, &b, current, sets == 1);
        reset_set(r, &b);
      } else {
        strcpy(r->bndname, r->fset);
        mps_print_selected(r, "bound", r->bndname);
      }
      strcpy(current, r->fset);
      ++sets;
    }
    if (r->fcol[0] == '$') continue;
    if (type[0] == '\0') {
      mps_fail_line(r, VRNERR_NO_BOUND_TYPE);
      break;
    }
    const int32_t j = names_find(r->colnames, r->fcol);
    if (j < 0) {
      mps_fail(r, reader_report_status(env, VRNERR_COL_UNKNOWN, r->fcol, r->lineno));
      break;
    }
    const char t0 = static_cast<char>(char_upper(static_cast<unsigned char>(type[0])));
    const char t1 = static_cast<char>(char_upper(static_cast<unsigned char>(type[1])));
    const bool needs_value = (t0 == 'U' && (t1 == 'P' || t1 == 'I')) ||
                             (t0 == 'L' && (t1 == 'O' || t1 == 'I')) || (t0 == 'F' && t1 == 'X') ||
                             (t0 == 'S' && t1 == 'C');
    double v = 0.0;
    if (r->fnum1[0] == '\0') {
      if (needs_value) r->empty_field = true;
    } else if (mps_number(r, r->fnum1, &v) != 0) {
      break;
    }
    if (b.given[j] == 0) b.touched[b.ntouched++] = j;
    const bool lg = (b.given[j] & kLowerGiven) != 0;
    const bool ug = (b.given[j] & kUpperGiven) != 0;
    const bool first = sets == 1;
    int bad = 0;
    auto upper = [&](double u) {
      if (ug) bad = VRNERR_UP_BOUND_REPEATS;
      b.up[j] = u;
      b.given[j] |= kUpperGiven;
    };
    auto lower = [&](double l) {
      if (lg) bad = VRNERR_LO_BOUND_REPEATS;
      b.lo[j] = l;
      b.given[j] |= kLowerGiven;
    };
    char& ct = r->ctype[j];
    if (t0 == 'U' && t1 == 'P') {
      upper(v);
    } else if (t0 == 'U' && t1 == 'I') {
      upper(v);
      if (first) ct = 'I';
    } else if (t0 == 'L' && t1 == 'O') {
      lower(v);
    } else if (t0 == 'L' && t1 == 'I') {
      lower(v);
      if (first) ct = ct == 'S' ? 'N' : 'I';
    } else if (t0 == 'M' && t1 == 'I') {
      lower(-1e20);
    } else if (t0 == 'P' && t1 == 'L') {
      upper(1e20);
    } else if (t0 == 'S' && t1 == 'C') {
      upper(v);
      if (first) ct = (ct == 'I' || ct == 'B') ? 'N' : 'S';
    } else if ((t0 == 'F' && (t1 == 'X' || t1 == 'R')) || (t0 == 'B' && t1 == 'V')) {
      if (lg || ug) {
        bad = t0 == 'B' ? VRNERR_EXTRA_BV_BOUND : (t1 == 'X' ? VRNERR_EXTRA_FX_BOUND : VRNERR_EXTRA_FR_BOUND);
      } else if (t1 == 'X') {
        b.lo[j] = b.up[j] = v;
      } else if (t1 == 'R') {
        b.lo[j] = -1e20;
        b.up[j] = 1e20;
      } else {
        b.lo[j] = 0.0;
        b.up[j] = 1.0;
        if (first) ct = 'B';
      }
      b.given[j] = kLowerGiven | kUpperGiven;
    } else {
      mps_fail(r, reader_error(env, VRNERR_BAD_BOUND_TYPE, static_cast<long long>(r->lineno), type));
      break;
    }
    if (bad != 0) {
      mps_fail(r, reader_report_status(env, bad, nullptr, r->lineno));
      break;
    }
  }
  if (r->status == 0 && sets > 0) {
    end_set(r, &b, current, sets == 1);
    if (sets > 1) {
      chan_printf(env, env->chan_warning, "Warning:  More than one bound set specified. ");
      chan_printf(env, env->chan_warning, "Only the first set is used.\n");
    }
  }
  mem_free_null(env->allocator, &b.lo);
  mem_free_null(env->allocator, &b.up);
  mem_free_null(env->allocator, &b.given);
  mem_free_null(env->allocator, &b.touched);
  if (r->status == 0 && mps_header_is(r, "RANGES")) mps_fail_line(r, VRNERR_RANGES_OUT_OF_ORDER);
}

}  // namespace varno
