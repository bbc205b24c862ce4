// The XML solution reader: the first VARNOSolution of a file gives per
// column a value, a reduced cost and a basis status, per linear constraint a
// slack, a dual and a status. Later solutions are only counted.
#include <string.h>

#include "formats/solfile.h"
#include "formats/solfile_internal.h"
#include "runtime/chan.h"
#include "runtime/env.h"
#include "runtime/err.h"
#include "runtime/mem.h"

namespace {

// What the entries of one side gave.
struct SideValues {
  SolXmlSide side;
  const char* first_attr;   // "value" / "slack"
  const char* second_attr;  // "reducedCost" / "dual"
  double* first = nullptr;
  double* second = nullptr;
  int32_t* stat = nullptr;
  char* seen = nullptr;
  int64_t with_status = 0, with_first = 0, with_second = 0;
};

struct SolReader {
  SolXmlCommon common;
  SideValues cols, rows;
  int in_vars = 0, in_rows = 0, in_solution = 0;
  int64_t solutions = 0;
};

int alloc_side(vrnenv* env, SideValues* v) {
  const size_t n = static_cast<size_t>(v->side.n > 0 ? v->side.n : 1);
  v->first = static_cast<double*>(mem_calloc(env->allocator, n, sizeof(double)));
  v->second = static_cast<double*>(mem_calloc(env->allocator, n, sizeof(double)));
  v->stat = static_cast<int32_t*>(mem_calloc(env->allocator, n, sizeof(int32_t)));
  v->seen = static_cast<char*>(mem_calloc(env->allocator, n, 1));
  return v->first && v->second && v->stat && v->seen ? 0 : 1001;
}

void free_side(vrnenv* env, SideValues* v) {
  mem_free_null(env->allocator, &v->first);
  mem_free_null(env->allocator, &v->second);
  mem_free_null(env->allocator, &v->stat);
  mem_free_null(env->allocator, &v->seen);
  solxml_side_free(env, &v->side);
}

// Basis status text: exactly two letters; -1 when absent, -2 when unknown.
int status_code(const char* text) {
  if (text == nullptr) return -1;
  if (strlen(text) != 2) return -2;
  static constexpr const char* kCodes[] = {"LL", "BS", "UL", "SB"};
  for (int k = 0; k < 4; ++k) {
    if (strcmp(text, kCodes[k]) == 0) return k;
  }
  return -2;
}

void read_entry(SolReader* r, SideValues* v, const char** attrs) {
  SolXmlCommon* c = &r->common;
  const int64_t line = solxml_line(c);
  const char* name = solxml_attr(attrs, "name");
  const char* index = solxml_attr(attrs, "index");
  const char* status = solxml_attr(attrs, "status");
  const char* first = solxml_attr(attrs, v->first_attr);
  const char* second = solxml_attr(attrs, v->second_attr);
  const int32_t k = solxml_match(c, &v->side, name, index, line);
  if (c->status != 0) return;
  double a = 0.0, b = 0.0;
  if (first != nullptr) {
    if (int rc = file_parse_number(c->env, first, c->classes, line, &a)) return solxml_fail(c, rc);
  }
  if (second != nullptr) {
    if (int rc = file_parse_number(c->env, second, c->classes, line, &b)) return solxml_fail(c, rc);
  }
  const int code = status_code(status);
  if (code == -2) {
    chan_printf(c->env, c->env->chan_error, err_message_text(c->env, 1551),
                static_cast<long long>(line), status);
    return solxml_fail(c, -1551);
  }
  if (k < 0) return;
  v->with_first += first != nullptr;
  v->with_second += second != nullptr;
  v->with_status += status != nullptr;
  if (v->seen[k]) {
    if (name != nullptr && v->side.names != nullptr) {
      solxml_warn(c, "Warning, line %lld: repeated entry for '%.255s'.\n",
                  static_cast<long long>(line), name);
    } else {
      solxml_warn(c, "Warning, line %lld: repeated entry for index %lld.\n",
                  static_cast<long long>(line), static_cast<long long>(k));
    }
  }
  v->seen[k] = 1;
  v->stat[k] = code;
  v->first[k] = a;
  v->second[k] = b;
}

void on_start_solfile_read(void* user, const char* name, const char** attrs) {
  auto* r = static_cast<SolReader*>(user);
  if (r->in_vars) {
    if (strcmp(name, "variable") == 0) read_entry(r, &r->cols, attrs);
    return;
  }
  if (r->in_rows) {
    if (strcmp(name, "constraint") == 0) read_entry(r, &r->rows, attrs);
    return;
  }
  if (r->in_solution) {
    if (strcmp(name, "variables") == 0) r->in_vars = 1;
    else if (strcmp(name, "linearConstraints") == 0) r->in_rows = 1;
    return;
  }
  if (strcmp(name, "VARNOSolution") == 0) {
    if (r->solutions == 0) r->in_solution = 1;
    ++r->solutions;
  }
}

void on_end_solfile_read(void* user, const char* name) {
  auto* r = static_cast<SolReader*>(user);
  if (strcmp(name, "variables") == 0) r->in_vars = 0;
  else if (strcmp(name, "linearConstraints") == 0) r->in_rows = 0;
  else if (strcmp(name, "VARNOSolution") == 0) r->in_solution = 0;
}

// Hands *from to *to, leaving the reader nothing to free.
template <class T>
void hand_over(T** from, T** to) {
  *to = *from;
  *from = nullptr;
}

}  // namespace

void solfile_read_free(vrnenv* env, vrnsolread* out) {
  mem_free_null(env->allocator, &out->cstat);
  mem_free_null(env->allocator, &out->rstat);
  mem_free_null(env->allocator, &out->x);
  mem_free_null(env->allocator, &out->slack);
  mem_free_null(env->allocator, &out->dj);
  mem_free_null(env->allocator, &out->pi);
}

int solfile_read(vrnenv* env, vrntextstream* stream, int32_t ncols, int32_t nrows,
                 const vrnnames* colnames, const vrnnames* rownames, vrnsolread* out) {
  if (env == nullptr) return 1002;
  if (out == nullptr || stream == nullptr) return 1004;
  *out = vrnsolread{};
  if (ncols < 0 || nrows < 0) return 1003;
  SolReader r;
  r.common.env = env;
  r.cols.first_attr = "value";
  r.cols.second_attr = "reducedCost";
  r.rows.first_attr = "slack";
  r.rows.second_attr = "dual";
  int rc = solxml_side_init(env, &r.cols.side, ncols, colnames, "variable", "Variable");
  if (rc == 0) rc = solxml_side_init(env, &r.rows.side, nrows, rownames, "constraint", "Constraint");
  if (rc == 0) rc = alloc_side(env, &r.cols);
  if (rc == 0) rc = alloc_side(env, &r.rows);
  if (rc == 0) rc = solxml_drive(&r.common, stream, &r, on_start_solfile_read, on_end_solfile_read);
  if (r.solutions > 1) {
    chan_printf(env, env->chan_warning,
                "Warning: more than one solution read, only first one processed.\n");
  }
  if (rc == 0) {
    if (r.cols.with_first > 0) hand_over(&r.cols.first, &out->x);
    if (r.cols.with_second > 0) hand_over(&r.cols.second, &out->dj);
    if (r.rows.with_first > 0) hand_over(&r.rows.first, &out->slack);
    if (r.rows.with_second > 0) hand_over(&r.rows.second, &out->pi);
    if (r.cols.with_status + r.rows.with_status > 0 || (ncols == 0 && nrows == 0)) {
      hand_over(&r.cols.stat, &out->cstat);
      hand_over(&r.rows.stat, &out->rstat);
    }
  }
  free_side(env, &r.cols);
  free_side(env, &r.rows);
  return rc;
}
