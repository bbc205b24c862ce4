// The XML MIP-start reader: every VARNOSolution of a file is one start with
// a name, an effort level, a write level and (column, value) entries. Each
// start gets its header values when it opens, so a start without a header
// still has defined levels and a name.
#include <stdio.h>
#include <string.h>

#include "formats/solfile.h"
#include "formats/solfile_internal.h"
#include "problem/names.h"
#include "runtime/chan.h"
#include "runtime/env.h"
#include "runtime/err.h"
#include "runtime/mem.h"

namespace {

constexpr int32_t kFirstStarts = 50;

enum HeaderState { kWaiting = 0, kRead = 1, kStopped = 2 };

struct StartReader {
  SolXmlCommon common;
  SolXmlSide side;
  vrnmipstartread* out = nullptr;
  int64_t* pos = nullptr;  // per column: entry of the current start, -1 when absent
  int in_vars = 0, in_solution = 0;
  int header = kWaiting;
  bool named = false;      // the current start has its name
};

template <class T>
int grow(vrnenv* env, T** p, int64_t n) {
  void* q = *p == nullptr ? mem_malloc(env->allocator, static_cast<size_t>(n) * sizeof(T))
                          : mem_realloc(env->allocator, *p, static_cast<size_t>(n) * sizeof(T));
  if (q == nullptr) return 1001;
  *p = static_cast<T*>(q);
  return 0;
}

// The current start's name: the header's, or the store's default.
void name_start(StartReader* r, const char* name) {
  if (r->named || r->out->count == 0) return;
  r->named = true;
  // Unnamed starts are called by their position, whatever names the file
  // gave the others.
  char fallback[16];
  if (name == nullptr || name[0] == '\0') {
    snprintf(fallback, sizeof fallback, "m%d", r->out->count);
    name = fallback;
  }
  const char* list[1] = {name};
  if (int rc = names_add(r->common.env, r->out->names, 1, list)) solxml_fail(&r->common, rc);
}

void open_start(StartReader* r) {
  vrnmipstartread* o = r->out;
  vrnenv* env = r->common.env;
  name_start(r, nullptr);  // a previous start that had no header
  const int64_t first = o->count > 0 ? o->beg[o->count - 1] : 0;
  for (int64_t k = first; k < o->nnz; ++k) r->pos[o->ind[k]] = -1;
  if (o->count >= o->cap) {
    const int64_t cap = 2 * static_cast<int64_t>(o->cap) + 1;
    if (cap > INT32_MAX) return solxml_fail(&r->common, 1810);
    int rc = grow(env, &o->beg, cap);
    if (rc == 0) rc = grow(env, &o->effort, cap);
    if (rc == 0) rc = grow(env, &o->level, cap);
    if (rc != 0) return solxml_fail(&r->common, rc);
    o->cap = static_cast<int32_t>(cap);
  }
  o->beg[o->count] = o->nnz;
  o->effort[o->count] = 0;
  o->level[o->count] = 1;
  ++o->count;
  r->named = false;
}

void read_header(StartReader* r, const char** attrs) {
  SolXmlCommon* c = &r->common;
  vrnmipstartread* o = r->out;
  const int64_t line = solxml_line(c);
  r->header = kRead;
  if (r->named) return;  // a second header of the same start
  name_start(r, solxml_attr(attrs, "solutionName"));
  const char* effort = solxml_attr(attrs, "MIPStartEffortLevel");
  const char* level = solxml_attr(attrs, "writeLevel");
  int value = 0;
  if (effort != nullptr) {
    if (int rc = file_parse_int(c->env, effort, c->classes, line, 1, &value)) {
      return solxml_fail(c, rc);
    }
    o->effort[o->count - 1] = value;
  }
  if (level != nullptr) {
    if (int rc = file_parse_int(c->env, level, c->classes, line, 1, &value)) {
      return solxml_fail(c, rc);
    }
    o->level[o->count - 1] = value;
  }
}

void read_entry(StartReader* r, const char** attrs) {
  SolXmlCommon* c = &r->common;
  vrnmipstartread* o = r->out;
  if (o->count == 0) return;
  const int64_t line = solxml_line(c);
  const char* name = solxml_attr(attrs, "name");
  const char* text = solxml_attr(attrs, "value");
  const int32_t col = solxml_match(c, &r->side, name, solxml_attr(attrs, "index"), line);
  if (c->status != 0) return;
  double value = 1e20;
  if (text != nullptr) {
    if (int rc = file_parse_number(c->env, text, c->classes, line, &value)) {
      return solxml_fail(c, rc);
    }
  }
  if (col < 0) return;
  if (r->pos[col] >= 0) {
    if (name != nullptr && r->side.names != nullptr) {
      solxml_warn(c, "Warning, line %lld: repeated entry for '%.255s'.\n",
                  static_cast<long long>(line), name);
    } else {
      solxml_warn(c, "Warning, line %lld: repeated entry for variable index %lld.\n",
                  static_cast<long long>(line), static_cast<long long>(col));
    }
    o->val[r->pos[col]] = value;
    return;
  }
  if (o->nnz_cap <= o->nnz + 1) {
    const int64_t cap = static_cast<int64_t>(static_cast<double>(o->nnz_cap) * 1.2 + 10);
    int rc = grow(c->env, &o->ind, cap);
    if (rc == 0) rc = grow(c->env, &o->val, cap);
    if (rc != 0) return solxml_fail(c, rc);
    o->nnz_cap = cap;
  }
  r->pos[col] = o->nnz;
  o->ind[o->nnz] = col;
  o->val[o->nnz] = value;
  ++o->nnz;
}

void on_start_solfile_mipstart(void* user, const char* name, const char** attrs) {
  auto* r = static_cast<StartReader*>(user);
  if (r->header == kStopped) return;
  if (r->in_solution && r->header == kWaiting && strcmp(name, "header") != 0) {
    SolXmlCommon* c = &r->common;
    chan_printf(c->env, c->env->chan_error, err_message_text(c->env, 1425),
                static_cast<long long>(solxml_line(c)), "header section is missing");
    r->header = kStopped;
    return solxml_fail(c, -1425);
  }
  if (r->in_vars) {
    if (strcmp(name, "variable") == 0) read_entry(r, attrs);
    return;
  }
  if (r->in_solution) {
    if (strcmp(name, "header") == 0) read_header(r, attrs);
    else if (strcmp(name, "variables") == 0) r->in_vars = 1;
    return;
  }
  if (strcmp(name, "VARNOSolution") == 0) {
    r->in_solution = 1;
    open_start(r);
  }
}

void on_end_solfile_mipstart(void* user, const char* name) {
  auto* r = static_cast<StartReader*>(user);
  if (strcmp(name, "variables") == 0) {
    r->in_vars = 0;
  } else if (strcmp(name, "VARNOSolution") == 0) {
    r->in_solution = 0;
    r->in_vars = 0;
    name_start(r, nullptr);
  }
}

int first_arrays(vrnenv* env, vrnmipstartread* o, int32_t ncols) {
  o->cap = kFirstStarts;
  o->nnz_cap = ncols > 0 ? ncols : 1;
  int rc = grow(env, &o->beg, o->cap);
  if (rc == 0) rc = grow(env, &o->effort, o->cap);
  if (rc == 0) rc = grow(env, &o->level, o->cap);
  if (rc == 0) rc = grow(env, &o->ind, o->nnz_cap);
  if (rc == 0) rc = grow(env, &o->val, o->nnz_cap);
  if (rc == 0) o->names = names_create(env, o->cap, 19 * static_cast<int64_t>(o->cap), 'm', 0, &rc);
  return rc;
}

}  // namespace

void mipstart_read_free(vrnenv* env, vrnmipstartread* o) {
  mem_free_null(env->allocator, &o->beg);
  mem_free_null(env->allocator, &o->ind);
  mem_free_null(env->allocator, &o->val);
  mem_free_null(env->allocator, &o->effort);
  mem_free_null(env->allocator, &o->level);
  names_free(env, &o->names);
  *o = vrnmipstartread{};
}

int mipstart_file_read(vrnenv* env, vrntextstream* stream, int32_t ncols,
                       const vrnnames* colnames, vrnmipstartread* out) {
  if (out == nullptr || stream == nullptr) return 1004;
  *out = vrnmipstartread{};
  if (ncols < 0) return 1003;
  StartReader r;
  r.common.env = env;
  r.out = out;
  int rc = first_arrays(env, out, ncols);
  if (rc == 0) rc = solxml_side_init(env, &r.side, ncols, colnames, "variable", "Variable");
  if (rc == 0) {
    r.pos = static_cast<int64_t*>(
        mem_malloc(env->allocator, static_cast<size_t>(ncols > 0 ? ncols : 1) * sizeof(int64_t)));
    if (r.pos == nullptr) rc = 1001;
  }
  if (rc == 0) {
    for (int32_t j = 0; j < ncols; ++j) r.pos[j] = -1;
    rc = solxml_drive(&r.common, stream, &r, on_start_solfile_mipstart, on_end_solfile_mipstart);
  }
  // A start cut off by the end of the data still gets its name, so that
  // there is one name per start whatever happened.
  if (out->names != nullptr) name_start(&r, nullptr);
  if (rc == 0) rc = r.common.status;
  mem_free_null(env->allocator, &r.pos);
  solxml_side_free(env, &r.side);
  return rc;
}
