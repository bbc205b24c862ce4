// The MPS sections before COLUMNS: NAME, OBJSENSE, OBJNAME, REFROW, ROWS,
// USERCUTS and LAZYCONS, and the choice of the objective among the N rows.
#include <string.h>

#include "formats/mpsread_internal.h"
#include "params/params.h"
#include "problem/names.h"
#include "problem/namelist.h"
#include "runtime/chan.h"
#include "runtime/env.h"
#include "runtime/err.h"
#include "runtime/mem.h"
#include "runtime/text.h"
#include "varno.h"

namespace varno {

namespace {

// The line's text from pos without its line end, in buf.
const char* rest_of_line(const char* pos, char* buf, size_t size) {
  size_t n = strcspn(pos, "\r\n");
  if (n >= size) n = size - 1;
  memcpy(buf, pos, n);
  buf[n] = '\0';
  return buf;
}

// Reads MAX or MIN from pos; false (status set) for anything else.
bool read_sense(MpsReader* r, const char* pos) {
  pos = reader_skip_space(pos);
  if (str_prefix_nocase("MAX", pos)) {
    r->objsen = -1;
  } else if (str_prefix_nocase("MIN", pos)) {
    r->objsen = 1;
  } else {
    char buf[kReaderNameSize];
    mps_fail(r, reader_error(r->env, VRNERR_BAD_OBJ_SENSE, static_cast<long long>(r->lineno),
                             rest_of_line(pos, buf, sizeof buf)));
    return false;
  }
  r->sense_given = true;
  if (r->display) {
    chan_printf(r->env, r->env->chan_results, "Specified objective sense: %s\n",
                r->objsen < 0 ? "MAXIMIZE" : "MINIMIZE");
  }
  return true;
}

void warn_out_of_order(MpsReader* r) {
  char buf[kReaderLineSize > 1024 ? 1024 : kReaderLineSize];
  chan_printf(r->env, r->env->chan_warning, "Warning, line %lld:  %s section illegal or out of order.\n",
              static_cast<long long>(r->lineno), rest_of_line(r->line, buf, sizeof buf));
}

// Reads one data line of ROWS, USERCUTS or LAZYCONS: sense and name, and
// appends the row. N rows only when objectives is set.
bool read_row(MpsReader* r, bool objectives) {
  char letter = 0;
  const char* pos = nullptr;
  if (!reader_get_sense(r->line, r->cls, &letter, &pos)) {
    mps_fail_line(r, VRNERR_NO_ROW_SENSE);
    return false;
  }
  if (letter == 'N' && !objectives) {
    mps_fail_line(r, VRNERR_BAD_LAZY_UCUT);
    return false;
  }
  pos = reader_get_name(r->env, pos, r->frow1, r->cls, r->lineno, &r->truncations);
  if (r->frow1[0] == '\0') {
    mps_fail_line(r, VRNERR_NO_ROW_NAME);
    return false;
  }
  if (r->nrows >= kMaxModelRows) {
    mps_fail(r, VRNERR_TOO_MANY_ROWS);
    return false;
  }
  if (r->nrows + r->rowres >= r->rowcap && mps_grow_rows(r) != 0) return false;
  const char* names[1] = {r->frow1};
  if (const int rc = names_add(r->env, r->rownames, 1, names); rc != 0) {
    mps_fail(r, rc);
    return false;
  }
  r->sense[r->nrows] = letter;
  ++r->nrows;
  if (letter != 'N') return true;

  if (r->nobjs == r->objcap) {
    const int64_t n = 2 * static_cast<int64_t>(r->objcap) + 4;
    if (mps_resize(r->env, &r->objs, n) != 0) {
      mps_fail(r, VRNERR_NO_MEMORY);
      return false;
    }
    r->objcap = static_cast<int32_t>(n);
  }
  mpsread_objective* o = &r->objs[r->nobjs];
  *o = mpsread_objective{};
  o->weight = 1.0;
  o->row = r->nrows - 1;
  ++r->nobjs;
  if (const int rc = names_add(r->env, r->objnames, 1, names); rc != 0) {
    mps_fail(r, rc);
    return false;
  }
  char f[4][kReaderNumberSize];
  for (auto& field : f) pos = reader_get_number_field(r->env, pos, field, r->cls, r->lineno, &r->truncations);
  if (f[0][0] == '\0' || f[0][0] == '$') return true;
  if (f[1][0] == '\0' || f[2][0] == '\0' || f[3][0] == '\0') {
    reader_error(r->env, VRNERR_BAD_MULTIOBJ_ATTRIBUTE, static_cast<long long>(r->lineno),
                 "missing number");
    mps_fail(r, -VRNERR_BAD_NUMBER);
    return false;
  }
  if (file_parse_int(r->env, f[0], r->cls, r->lineno, 0, &o->priority) != 0 ||
      mps_number(r, f[1], &o->weight) != 0 || mps_number(r, f[2], &o->abstol) != 0 ||
      mps_number(r, f[3], &o->reltol) != 0) {
    mps_fail(r, -VRNERR_BAD_NUMBER);
    return false;
  }
  double def = 0, lo = 0, hi = 0;
  param_info_dbl(r->env, VRN_PARAM_EPAGAP, &def, &lo, &hi);
  const char* bad = nullptr;
  if (!(o->abstol >= lo && o->abstol <= hi)) bad = "invalid AbsTol value";
  param_info_dbl(r->env, VRN_PARAM_EPGAP, &def, &lo, &hi);
  if (bad == nullptr && !(o->reltol >= lo && o->reltol <= hi)) bad = "invalid RelTol value";
  if (bad != nullptr) {
    mps_fail(r, reader_error(r->env, VRNERR_BAD_MULTIOBJ_ATTRIBUTE,
                             static_cast<long long>(r->lineno), bad));
    return false;
  }
  o->has_attr = 1;
  r->any_attr = true;
  return true;
}

}  // namespace

void mpsread_header(MpsReader* r) {
  chan_printf(r->env, r->env->chan_log, "\n");
  if (!mps_next(r) && r->status != 0) return;
  if (!mps_header_is(r, "NAME")) {
    mps_fail_line(r, VRNERR_NO_NAME_SECTION);
    return;
  }
  if (strlen(r->line) > 5) {
    reader_get_name(r->env, r->line + 5, r->probname, r->cls, r->lineno, &r->truncations);
  }
  int stage = 0;  // 1 after OBJSENSE, 2 after OBJNAME
  mps_next(r);
  while (r->status == 0 && r->have_line) {
    if (mps_is_data(r)) {
      mps_next(r);
    } else if (stage < 1 && mps_header_is(r, "OBJSENSE")) {
      stage = 1;
      // A sense written on the header line itself is read too: ignoring it
      // would silently minimise a model its author asked to maximise.
      const char* rest = reader_skip_space(r->line + 8);
      if ((r->cls[static_cast<unsigned char>(*rest)] & kClassField) != 0) {
        if (!read_sense(r, rest)) return;
        mps_next(r);
      } else if (mps_next(r) && mps_is_data(r)) {
        if (!read_sense(r, r->line)) return;
        mps_next(r);
      }
    } else if (stage < 2 && mps_header_is(r, "OBJNAME")) {
      stage = 2;
      if (mps_next(r) && mps_is_data(r)) {
        reader_get_name(r->env, r->line, r->objname, r->cls, r->lineno, &r->truncations);
        r->has_objname = true;
        mps_next(r);
      }
    } else if (mps_header_is(r, "REFROW")) {
      if (mps_next(r) && mps_is_data(r)) {
        reader_get_name(r->env, r->line, r->refrow, r->cls, r->lineno, &r->truncations);
        r->has_refrow = r->refrow[0] != '\0';
        mps_next(r);
      }
      break;
    } else if (mps_header_is(r, "ROWS")) {
      break;
    } else {
      warn_out_of_order(r);
      mps_next(r);
    }
  }
  if (r->status == 0 && !r->sense_given && r->display) {
    chan_printf(r->env, r->env->chan_results, "Selected objective sense:  MINIMIZE\n");
  }
}

void mpsread_rows(MpsReader* r) {
  if (!mps_header_is(r, "ROWS")) {
    mps_fail_line(r, VRNERR_NO_ROWS_SECTION);
    return;
  }
  while (mps_next(r) && mps_is_data(r)) {
    if (!read_row(r, true)) return;
  }
  if (r->status == 0 && r->nobjs == 0) {
    // One objective without a row: the selection then reports the missing
    // objective with the line number where ROWS ended.
    r->objs = static_cast<mpsread_objective*>(mem_calloc(r->env->allocator, 1, sizeof(mpsread_objective)));
    if (r->objs == nullptr) {
      mps_fail(r, VRNERR_NO_MEMORY);
      return;
    }
    r->objcap = 1;
    r->nobjs = 1;
    r->objs[0].weight = 1.0;
    r->objs[0].row = -1;
  }
}

void mpsread_cut_section(MpsReader* r, const char* keyword, int32_t* first, int32_t* end) {
  *first = *end = r->nrows;
  if (!mps_header_is(r, keyword)) return;
  while (mps_next(r) && mps_is_data(r)) {
    if (!read_row(r, false)) return;
  }
  *end = r->nrows;
}

void mpsread_select_objective(MpsReader* r) {
  vrnenv* env = r->env;
  if (r->has_objname) {
    const int k = mps_find_objective(r, r->objname);
    if (k < 0) {
      chan_printf(env, env->chan_warning, "Warning:  Specified objective '%.255s' not found.\n",
                  r->objname);
    } else if (k > 0) {
      const mpsread_objective t = r->objs[0];
      r->objs[0] = r->objs[k];
      r->objs[k] = t;
      if (const int rc = names_swap(env, r->objnames, 0, k); rc != 0) {
        mps_fail(r, rc);
        return;
      }
    }
  }
  if (r->objs[0].row < 0) {
    mps_fail_line(r, VRNERR_NO_OBJECTIVE);
    return;
  }
  int64_t repeats = 0;
  for (int32_t i = 0; i < r->nrows; ++i) {
    const char* name = names_get(r->rownames, i);
    if (names_find(r->rownames, name) != i) {
      if (repeats < kReaderWarnLimit) reader_error(env, VRNERR_ROW_REPEATS, name);
      ++repeats;
    }
  }
  if (repeats > 0) {
    if (repeats > kReaderWarnLimit) {
      reader_error(env, VRNERR_ROW_REPEAT_PRINT, static_cast<long long>(repeats - kReaderWarnLimit));
    }
    mps_fail(r, -VRNERR_ROW_REPEATS);
    return;
  }
  // Rows of kept objectives leave the row list; free rows stay (sense N)
  // until the end, where their coefficients are dropped with them.
  int* marks = static_cast<int*>(mem_malloc(env->allocator, sizeof(int) * (static_cast<size_t>(r->nrows) + 1)));
  int* objmarks = static_cast<int*>(mem_malloc(env->allocator, sizeof(int) * (static_cast<size_t>(r->nobjs) + 1)));
  if (marks == nullptr || objmarks == nullptr) {
    mem_free_null(env->allocator, &marks);
    mem_free_null(env->allocator, &objmarks);
    mps_fail(r, VRNERR_NO_MEMORY);
    return;
  }
  for (int32_t i = 0; i < r->nrows; ++i) marks[i] = 0;
  int32_t kept = 0;
  r->nfree = 0;
  for (int32_t k = 0; k < r->nobjs; ++k) {
    mpsread_objective* o = &r->objs[k];
    if (k == 0 || o->has_attr) {
      marks[o->row] = -1;
      objmarks[k] = 0;
      r->objs[kept++] = *o;
    } else {
      ++r->nfree;
      objmarks[k] = -1;
      mem_free_null(env->allocator, &o->cols);
      mem_free_null(env->allocator, &o->vals);
    }
  }
  const int32_t before = r->nrows;
  names_delete_marked(env, r->objnames, objmarks);
  r->nobjs = kept;
  names_delete_marked(env, r->rownames, marks);
  int32_t w = 0;
  int32_t removed_before_cuts = 0;
  for (int32_t i = 0; i < before; ++i) {
    if (marks[i] < 0) {
      if (i < r->nordinary) ++removed_before_cuts;
      continue;
    }
    r->sense[w++] = r->sense[i];
  }
  r->nrows = w;
  r->nordinary -= removed_before_cuts;
  r->ucut_first -= removed_before_cuts;
  r->ucut_end -= removed_before_cuts;
  r->lazy_first -= removed_before_cuts;
  r->lazy_end -= removed_before_cuts;
  for (int32_t k = 0; k < r->nobjs; ++k) r->objs[k].row = -1;
  mem_free_null(env->allocator, &marks);
  mem_free_null(env->allocator, &objmarks);

  if (r->display) {
    if (!r->any_attr) {
      chan_printf(env, env->chan_results, "Selected objective  name:  %.255s", names_get(r->objnames, 0));
    }
    if (r->nfree == 0) {
      if (!r->any_attr) chan_printf(env, env->chan_results, "\n");
    } else if (r->nfree == 1) {
      chan_printf(env, env->chan_results, "  [1 free row deleted]\n");
    } else {
      chan_printf(env, env->chan_results, "  [%lld free rows deleted]\n", static_cast<long long>(r->nfree));
    }
  }
  const int64_t n = static_cast<int64_t>(r->nrows) + r->rowres + 1;
  r->rhs = static_cast<double*>(mem_calloc(env->allocator, static_cast<size_t>(n), sizeof(double)));
  r->range = static_cast<double*>(mem_calloc(env->allocator, static_cast<size_t>(n), sizeof(double)));
  if (r->rhs == nullptr || r->range == nullptr) mps_fail(r, VRNERR_NO_MEMORY);
}

}  // namespace varno
