// Shared by the modelling-assistance files: the warning record and its
// payload layouts, the per-environment counter block, the warning handler with
// its text table and object naming, the scans run before and after an
// operation, and the small model views the scans read through. Only
// api/datacheck.h is meant for callers outside these files.
#pragma once

#include <stdarg.h>
#include <stddef.h>
#include <stdint.h>

struct vrnenv;
struct vrnlp;
struct vrnchannel;

// ---- Warnings ----

// One finding handed to the warning handler. The payload lives on the
// reporting scan's stack; the handler reads it only during the call.
struct vrnwarning {
  int32_t code;         // a code of warning_table
  const void* payload;  // layout by code (the wp_* records below); NULL for 1062, 1063
};

// Payload layouts by code.
struct wp_value {       // 1001-1030, 1043-1046, 1058-1060
  int32_t owner;        // quadratic constraint of 1017/1018, else -1
  int32_t first;        // row, constraint, objective or column; -1 for none
  int32_t second;       // column; -1 for none
  double threshold;     // bound or tolerance that was crossed
  double value;         // the value itself
};
struct wp_kappa {       // 1033-1035
  int64_t count;        // bases in the class
  int64_t total;        // bases sampled
  double threshold;     // lower end of the class
};
struct wp_single {      // 1036
  double float_value;   // p/q rounded to single precision, widened
  double exact;         // p/q
  int32_t p, q;
  int32_t column;       // first column named, or -1
  int32_t owner;        // row, constraint or objective
  int32_t column2;      // second column of a quadratic entry, or -1
  int32_t kind;         // which coefficient (1 objective ... 12 further objective)
};
struct wp_gap {         // 1037, 1038
  double rel;           // relative gap tolerance
  double abs;           // absolute gap tolerance
  double offset;        // objective offset
};
struct wp_chain {       // 1039
  int32_t length;
  int32_t first, second, last;  // columns at depth 0, 1 and length
};
struct wp_rowcol {      // 1040, 1041
  int32_t row, column;
  double value;
};
struct wp_link {        // 1042
  int32_t row, binary, other;
  double ratio;
};
struct wp_scale {       // 1047
  int32_t whole, numerator, denominator, row;
};
struct wp_range {       // 1048
  int32_t row;
  double largest, smallest;
};
struct wp_pair {        // 1049-1052, 1054-1057, 1061
  int32_t owner;        // -1 for the right-hand side and objective vectors
  int32_t first, second;
};
struct wp_qpair {       // 1053: entries (a1, a2) and (b1, b2)
  int32_t owner;
  int32_t a1, b1, a2, b2;
};

constexpr int kWarningRows = 61;   // codes 1001-1030 and 1033-1063
constexpr int kWarningKinds = 7;   // object kinds 0 (column) .. 6 (objective)
constexpr int kWarningTextSize = 1024;
constexpr int kStatusTerminated = 9037;  // internal: termination during a callback

// Repetition counts and name notices of one environment.
struct warning_counters {
  int64_t* counts;   // kWarningRows counters in table order; owned
  int32_t* notices;  // kWarningKinds flags, 1 once the missing-names notice is out; owned
  vrnlp* problem;    // problem the warnings name; not owned; set by the before-solve entry
  vrnenv* owner;     // environment that made the block; a slot copied into another
                     // environment's parameters leaves the block inert there
};

struct warning_row {
  int32_t code;
  const char* text;  // printf format of the text after the prefix
};
// kWarningRows rows ascending by code, then the fallback row {-1, ...}.
extern const warning_row warning_table[kWarningRows + 1];

// 0 and a zeroed block in *out, or 1001 with *out unchanged and nothing kept.
int warning_counters_create(vrnenv* env, warning_counters** out);
// Frees the block and its arrays and clears *block; NULL is ignored.
void warning_counters_free(vrnenv* env, warning_counters** block);
// Zeroes counts and notices and notes the problem.
void warning_counters_reset(warning_counters* block, vrnlp* lp);

// Limits, formats and delivers one warning: 0; 1200 for a code without a row
// (nothing printed or counted); 1001, 1006, 9037 or a conversion status from
// the delivery (the count then stays).
int warning_handler(vrnenv* env, const vrnwarning* warning, warning_counters* block);

// Hands {code, payload} to env's registered handler; 0 when there is none.
int datacheck_warn(vrnenv* env, int code, const void* payload);
// The counter block registered in env, or NULL.
warning_counters* datacheck_counters(vrnenv* env);

// The text naming object `index` of `kind` in buf (kWarningTextSize bytes):
// "constraint 'c1'", a long name cut with "...", or "constraint 5" after the
// kind's one-time notice on the warning channel. Returns buf.
char* warning_object_name(vrnenv* env, vrnlp* lp, warning_counters* block, int kind,
                          int64_t index, char* buf);
// The column naming of the chain warning: "'x1'", a cut long name, or
// "variable 5" after the notice.
char* warning_column_name(vrnenv* env, vrnlp* lp, warning_counters* block, int64_t index,
                          char* buf);
// Delivers a formatted warning: to lp's modelling-assistance callback when it
// has one (1001, 1006, 9037 or a conversion status), else to channel (0).
int warning_emit(vrnenv* env, vrnlp* lp, int code, vrnchannel* channel, const char* format,
                 ...);

int warning_code_cmp(const void* a, const void* b);
int error_code_cmp(const void* a, const void* b);
int cmp_second_int(const void* a, const void* b);
int cmp_abs_double(const void* a, const void* b);

// ---- Model views ----

// A row-wise copy of a problem's matrix: row i holds entries start[i] ..
// start[i+1]-1 in increasing column order. Arrays from env's allocator.
struct dc_rowwise {
  int32_t rows;
  int64_t* start;   // rows + 1 entries
  int32_t* index;   // column of each entry
  double* value;
};
// Builds the copy; with skip_fixed, entries of columns whose bounds differ by
// less than 1e-10 are left out. 0 or 1001 (nothing kept).
int dc_rowwise_make(vrnenv* env, const vrnlp* lp, bool skip_fixed, dc_rowwise* out);
void dc_rowwise_free(vrnenv* env, dc_rowwise* rw);

// ---- Scans ----

// Each takes a flushed, valid problem and returns 0, 1001, or the handler's
// status; temporaries are freed on every path.
int datacheck_values(vrnenv* env, vrnlp* lp);
int datacheck_bigm(vrnenv* env, vrnlp* lp);
int datacheck_single_precision(vrnenv* env, vrnlp* lp);
int datacheck_symmetry_chain(vrnenv* env, vrnlp* lp);
int datacheck_row_fractions(vrnenv* env, vrnlp* lp);
int datacheck_row_range(vrnenv* env, vrnlp* lp);
int datacheck_almost_equal(vrnenv* env, vrnlp* lp);
int datacheck_objective_shape(vrnenv* env, vrnlp* lp);

// One value against the infinity and tiny-value bounds and, with a small
// code (0 for none), against tolerance t; the payload names owner, first and
// second.
int datacheck_value(vrnenv* env, int owner, int first, int second, int code_high,
                    int code_low, double v, double t, int code_small);

struct single_precision_record {
  double value;    // p/q
  float fvalue;    // p/q rounded to single precision
  int32_t p, q;
};
constexpr int kSinglePrecisionRecords = 2979;
extern const single_precision_record single_precision_fractions[kSinglePrecisionRecords];
// The record whose single-precision rounding the decimal part of v looks
// like, or NULL.
const single_precision_record* single_precision_fraction(double v);

// Warns `code` for each neighbouring pair of the n entries whose magnitudes
// differ, but by less than 1e-10. ibuf and vbuf hold n entries (sorted copies).
int almost_equal_scan(vrnenv* env, int owner, int64_t n, const int32_t* indices,
                      const double* values, int32_t* ibuf, double* vbuf, int code);

// What the after-solve checks read of the solver. The solver parts that
// answer these are not part of this library yet; every slot of the default
// sources answers 1811, which the checks take as "nothing to check".
struct datacheck_kappa_stats {
  int64_t samples, suspicious, unstable, illposed;
};
struct datacheck_sources {
  // Condition number of the current basis; non-zero when it cannot be had.
  int (*basis_kappa)(vrnenv* env, vrnlp* lp, double* kappa);
  // Kappa statistics of the last MIP search; non-zero when there are none.
  int (*mip_kappa)(vrnenv* env, vrnlp* lp, datacheck_kappa_stats* out);
  // Objective value of the solution or incumbent, and the MIP's best bound.
  int (*objval)(vrnenv* env, vrnlp* lp, double* value);
  int (*best_bound)(vrnenv* env, vrnlp* lp, double* value);
};
extern const datacheck_sources datacheck_default_sources;

int datacheck_kappa(vrnenv* env, vrnlp* lp, const datacheck_sources* src);
int datacheck_mipgap(vrnenv* env, vrnlp* lp, const datacheck_sources* src);
// The after-solve entry with the given sources.
int datacheck_after_solve_with(vrnenv* env, vrnlp* lp, const datacheck_sources* src);
