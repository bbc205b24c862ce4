// Reading a whole model from a named file or a memory block into a
// problem. The file's model is gathered into one column-wise form first; the
// problem is replaced only when everything the installation needs is in
// hand (objective list, quadratic parts, sets, general constraints), so a
// failed read leaves the problem as it was.
#include <string.h>

#include "formats/assembly.h"
#include "formats/lpcoll.h"
#include "formats/lpgen.h"
#include "formats/lpread_model.h"
#include "formats/mpsread.h"
#include "io/encoding.h"
#include "io/fileentry.h"
#include "io/fileentry_install_gc.h"
#include "io/fileentry_install_objs.h"
#include "io/fileentry_install_quad.h"
#include "io/filetype.h"
#include "io/textstream.h"
#include "model/multiobj.h"
#include "params/params.h"
#include "problem/lp.h"
#include "problem/lp_perm.h"
#include "problem/names.h"
#include "problem/names_lp.h"
#include "qp/qcset.h"
#include "runtime/env.h"
#include "runtime/mem.h"

namespace {

// A model in the form lp_copylp takes. Arrays are the installer's own when
// built from an LP file; from an MPS file they point into the reader's result.
struct FlatModel {
  int32_t cols = 0, rows = 0, objsen = 1;
  double objconst = 0.0;
  const double* obj = nullptr;
  const double* rhs = nullptr;
  const char* sense = nullptr;
  const int64_t* matbeg = nullptr;
  const int32_t* matcnt = nullptr;
  const int32_t* matind = nullptr;
  const double* matval = nullptr;
  const double* lb = nullptr;
  const double* ub = nullptr;
  const double* range = nullptr;
  const char* ctype = nullptr;
  const char* const* colnames = nullptr;
  const char* const* rownames = nullptr;
};

// Arrays built from an LP file's rows.
struct LpArrays {
  double* obj = nullptr;
  int64_t* beg = nullptr;
  int32_t* cnt = nullptr;
  int32_t* ind = nullptr;
  double* val = nullptr;
  const char** colnames = nullptr;
  const char** rownames = nullptr;

  void release(vrnallocator* a) {
    mem_free_null(a, &obj);
    mem_free_null(a, &beg);
    mem_free_null(a, &cnt);
    mem_free_null(a, &ind);
    mem_free_null(a, &val);
    mem_free_null(a, &colnames);
    mem_free_null(a, &rownames);
  }
};

FlatModel flat_from_mps(const mpsread_result& r) {
  FlatModel f;
  f.cols = r.cols;
  f.rows = r.rows;
  f.objsen = r.objsen;
  f.objconst = r.objconst;
  f.obj = r.obj;
  f.rhs = r.rhs;
  f.sense = r.sense;
  f.matbeg = r.matbeg;
  f.matcnt = r.matcnt;
  f.matind = r.matind;
  f.matval = r.matval;
  f.lb = r.lb;
  f.ub = r.ub;
  f.range = r.range;
  f.ctype = r.ctype;
  f.colnames = r.colnames;
  f.rownames = r.rownames;
  return f;
}

// The LP reader keeps constraints by rows: they are turned into columns here.
int flat_from_lp(vrnenv* env, const lpread_model& m, LpArrays* a, FlatModel* f) {
  vrnallocator* al = env->allocator;
  const int32_t cols = names_count(m.columns) < 0 ? 0 : names_count(m.columns);
  const vrnreadbuf* rows = m.rows;
  const int32_t nrows = rows != nullptr ? rows->rows : 0;
  const int64_t nnz = nrows > 0 ? rows->begin[nrows] : 0;
  auto alloc = [&](size_t bytes) { return mem_calloc(al, 1, bytes == 0 ? 1 : bytes); };
  a->obj = static_cast<double*>(alloc(sizeof(double) * static_cast<size_t>(cols)));
  a->beg = static_cast<int64_t*>(alloc(sizeof(int64_t) * (static_cast<size_t>(cols) + 1)));
  a->cnt = static_cast<int32_t*>(alloc(sizeof(int32_t) * static_cast<size_t>(cols)));
  a->ind = static_cast<int32_t*>(alloc(sizeof(int32_t) * static_cast<size_t>(nnz)));
  a->val = static_cast<double*>(alloc(sizeof(double) * static_cast<size_t>(nnz)));
  a->colnames = static_cast<const char**>(alloc(sizeof(char*) * static_cast<size_t>(cols)));
  a->rownames = static_cast<const char**>(alloc(sizeof(char*) * static_cast<size_t>(nrows)));
  if (a->obj == nullptr || a->beg == nullptr || a->cnt == nullptr || a->ind == nullptr ||
      a->val == nullptr || a->colnames == nullptr || a->rownames == nullptr) {
    return 1001;
  }
  const vrnreadbuf* o = m.objectives;
  double objconst = 0.0;
  if (o != nullptr && o->rows > 0) {
    // A column named twice in the objective adds up.
    for (int64_t k = o->begin[0]; k < o->begin[1]; ++k) a->obj[o->indices[k]] += o->values[k];
    if (o->offsets != nullptr) objconst = o->offsets[0];
  }
  for (int64_t k = 0; k < nnz; ++k) ++a->cnt[rows->indices[k]];
  for (int32_t j = 0; j < cols; ++j) a->beg[j + 1] = a->beg[j] + a->cnt[j];
  // Rows in order keep the row positions ascending within every column.
  for (int32_t j = 0; j < cols; ++j) a->cnt[j] = 0;
  // A column named twice in a row adds up: the row is the column's last
  // entry so far, as rows go in order. The column keeps the room of the
  // merged entry unused (its count says how many are in use).
  for (int32_t i = 0; i < nrows; ++i) {
    for (int64_t k = rows->begin[i]; k < rows->begin[i + 1]; ++k) {
      const int32_t j = rows->indices[k];
      const int64_t last = a->beg[j] + a->cnt[j] - 1;
      if (a->cnt[j] > 0 && a->ind[last] == i) {
        a->val[last] += rows->values[k];
        continue;
      }
      const int64_t p = a->beg[j] + a->cnt[j]++;
      a->ind[p] = i;
      a->val[p] = rows->values[k];
    }
    a->rownames[i] = names_get(rows->names, i);
  }
  for (int32_t j = 0; j < cols; ++j) a->colnames[j] = names_get(m.columns, j);
  f->cols = cols;
  f->rows = nrows;
  f->objsen = m.objsense;
  f->objconst = objconst;
  f->obj = a->obj;
  f->rhs = nrows > 0 ? rows->rhs : nullptr;
  f->sense = nrows > 0 ? rows->senses : nullptr;
  f->matbeg = a->beg;
  f->matcnt = a->cnt;
  f->matind = a->ind;
  f->matval = a->val;
  f->lb = m.lb;
  f->ub = m.ub;
  f->ctype = m.ctype;
  f->colnames = a->colnames;
  f->rownames = a->rownames;
  return 0;
}

bool all_continuous(const FlatModel& f) {
  if (f.ctype == nullptr) return true;
  for (int32_t j = 0; j < f.cols; ++j) {
    if (f.ctype[j] != 'C') return false;
  }
  return true;
}

// Replaces the problem by f with the parts built beside it and names it.
// Everything that could fail after the model is replaced (the name, the
// type string, the parts) is allocated first.
int install(vrnenv* env, vrnlp* lp, const FlatModel& f, const char* name, vrnmultiobj** objs,
            fileentry_quadparts* qparts, gc_file_parts* gparts) {
  vrnallocator* al = env->allocator;
  // Sets and general constraints make the problem mixed-integer even when
  // every column is continuous.
  const bool typed = !all_continuous(f) || qparts->sos != nullptr || gc_file_parts_any(*gparts);
  char* ctype = nullptr;
  char* probname = nullptr;
  if (int rc = enc_latin1_to_utf8(env, name, &probname)) return rc;
  int rc = 0;
  if (typed) {
    // The type string holds as many entries as the new model's capacity.
    int32_t col_cap = 0, row_cap = 0;
    int64_t nz_cap = 0;
    rc = lp_copylp_room(env, lp->data, f.cols, f.rows, f.sense, f.matbeg, f.matcnt, nullptr,
                        &col_cap, &row_cap, &nz_cap);
    if (rc == 0) {
      ctype = static_cast<char*>(mem_malloc(al, static_cast<size_t>(col_cap)));
      if (ctype == nullptr) rc = 1001;
    }
    if (rc == 0) {
      memset(ctype, 'C', static_cast<size_t>(col_cap));
      if (f.ctype != nullptr) memcpy(ctype, f.ctype, static_cast<size_t>(f.cols));
    }
  }
  if (rc == 0) {
    rc = lp_copylp(env, lp, f.cols, f.rows, f.objsen, f.obj, f.rhs, f.sense, f.matbeg, f.matcnt,
                   f.matind, f.matval, f.lb, f.ub, f.range, f.colnames, f.rownames);
  }
  if (rc == 0) {
    vrnlpdata* d = lp->data;
    d->objoffset = f.objconst;
    fileentry_objs_install(env, lp, objs);
    mem_free_null(al, &d->name);
    d->name = probname;
    probname = nullptr;
    if (ctype != nullptr) {
      mem_free_null(al, &d->ctype);
      d->ctype = ctype;
      ctype = nullptr;
      lp_set_probtype_from_data(lp);
    }
    fileentry_quad_attach(env, lp, qparts);
    gc_file_parts_install(env, lp, gparts);
  }
  mem_free_null(al, &ctype);
  mem_free_null(al, &probname);
  return rc;
}

int read_mps(vrnenv* env, vrnlp* lp, const char* filename, vrntextstream* s) {
  mpsread_result r{};
  fileentry_quadparts qparts;
  gc_file_parts gparts;
  // Room the arrays handed back keep for rows, columns and entries added
  // later: hidden parameters 1046, 1047 and 1048, 100, 100 and 500 unset.
  int32_t rowres = -1, colres = -1;
  int64_t nzres = -1;
  param_get_int(env, 1046, &rowres);
  param_get_int(env, 1047, &colres);
  param_get_long(env, 1048, &nzres);
  vrnmultiobj* objs = nullptr;
  int rc = mpsread_file(env, filename, s, rowres < 0 ? 100 : rowres, colres < 0 ? 100 : colres,
                        nzres < 0 ? 500 : nzres, &r);
  if (rc == 0) rc = fileentry_objs_from_mps(env, r, &objs);
  if (rc == 0) rc = fileentry_quad_from_mps(env, r, &qparts);
  if (rc == 0) rc = gc_file_parts_from_mps(env, r, &gparts);
  if (rc == 0) rc = install(env, lp, flat_from_mps(r), filename, &objs, &qparts, &gparts);
  multiobj_list_free(env, &objs);
  fileentry_quad_free(env, &qparts);
  gc_file_parts_free(env, &gparts);
  mpsread_result_free(env, &r);
  return rc;
}

int read_lp(vrnenv* env, vrnlp* lp, const char* filename, vrntextstream* s) {
  lpread_model* m = nullptr;
  // Hidden parameter 1152 chooses the generated reader.
  int32_t generated = 0;
  int rc = param_get_int(env, 1152, &generated);
  if (rc == 0)
    rc = generated == 1 ? lpgen_read_problem(env, 0, filename, s, &m)
                        : lpread_problem(env, nullptr, s, 0, &m);
  LpArrays a;
  FlatModel f;
  fileentry_quadparts qparts;
  gc_file_parts gparts;
  vrnmultiobj* objs = nullptr;
  if (rc == 0) rc = flat_from_lp(env, *m, &a, &f);
  if (rc == 0) rc = fileentry_objs_from_lp(env, m, &objs);
  if (rc == 0) rc = fileentry_quad_from_lp(env, *m, &qparts);
  if (rc == 0) rc = gc_file_parts_from_lp(env, *m, &gparts);
  if (rc == 0) rc = install(env, lp, f, filename, &objs, &qparts, &gparts);
  multiobj_list_free(env, &objs);
  fileentry_quad_free(env, &qparts);
  gc_file_parts_free(env, &gparts);
  a.release(env->allocator);
  lpread_model_free(env, &m);
  return rc;
}

// Where the text comes from: a named file, or a caller's memory block (which
// then has no default extension and is never decompressed by name).
struct Source {
  const char* filename;  // the file, or the name messages use for a block
  const void* block;     // NULL for a file
  size_t len;
};

int open_text(vrnenv* env, const Source& src, const char* defext, bool encoded, vrntextstream** s) {
  char encoding[kParamStrSize] = "no_encoding";
  if (encoded) {
    if (int rc = param_get_str(env, VRN_PARAM_FILEENCODING, encoding)) return rc;
  }
  return textstream_open(nullptr, env, src.block != nullptr ? nullptr : src.filename, src.block,
                         nullptr, nullptr, nullptr, "rb", src.block != nullptr ? nullptr : defext,
                         src.len, nullptr, encoding, VRN_TEXT_AUTO_COMPRESSION, s);
}

// The format told by the first character of the text.
int detect(vrnenv* env, const Source& src, vrnfiletype* type) {
  vrntextstream* s = nullptr;
  if (int rc = open_text(env, src, nullptr, true, &s)) return rc;
  int32_t c = -1;
  int rc = textstream_getchar(s, &c);
  rc = textstream_close(env->allocator, rc, &s);
  if (rc != 0) return rc;
  if (c < 0) return 1424;
  if (c == '\n' || c == ' ' || c == 'M' || c == 'm' || c == '\\') {
    *type = file_type_from_name(nullptr, "LP");
  } else if (c == '*' || c == 'N' || c == 'n') {
    *type = file_type_from_name(nullptr, "MPS");
  } else if (c < 32) {
    *type = file_type_from_name(nullptr, "SAV");
  } else {
    return 1424;
  }
  return 0;
}

// Studies of how much a solver depends on the data's last digits or on the
// order of rows and columns read every model disturbed: hidden parameters
// 1108 (perturbation seed) and 1088 (permutation seed), off at 0.
int disturb_after_read(vrnenv* env, vrnlp* lp) {
  int32_t perturb = 0, permute = 0;
  if (int rc = param_get_int(env, 1108, &perturb)) return rc;
  if (int rc = param_get_int(env, 1088, &permute)) return rc;
  if (perturb > 0) lp_perturb_random(env, lp);
  return permute > 0 ? lp_permute_random(env, lp) : 0;
}

int read_source(vrnenv* env, vrnlp* lp, const Source& src, const vrnfiletype& given) {
  vrnfiletype type = given;
  if (type.kind == VRN_FILE_UNKNOWN) {
    if (int rc = detect(env, src, &type)) return rc;
  }
  // Saved problems and networks have no reader yet.
  if (type.kind != VRN_FILE_LP && type.kind != VRN_FILE_MPS) return 1811;
  vrntextstream* s = nullptr;
  if (int rc = open_text(env, src, type.defext, type.encoded != 0, &s)) return rc;
  int rc = type.kind == VRN_FILE_LP ? read_lp(env, lp, src.filename, s)
                                    : read_mps(env, lp, src.filename, s);
  if (rc == 0) rc = disturb_after_read(env, lp);
  return textstream_close(env->allocator, rc, &s);
}

}  // namespace

int file_read_problem_as(vrnenv* env, vrnlp* lp, const char* filename, const vrnfiletype& given) {
  if (filename == nullptr) return 1421;
  return read_source(env, lp, Source{filename, nullptr, 0}, given);
}

int file_read_problem_block(vrnenv* env, vrnlp* lp, const char* filename, const void* data,
                            int64_t len, const char* filetype) {
  if (data == nullptr) return 1004;
  if (len < 0) len = 0;  // a negative length reads an empty block
  // A block has no extension to go by: without a type its text decides.
  vrnfiletype type{VRN_FILE_UNKNOWN, 0, nullptr};
  if (filetype != nullptr) {
    type = file_type_from_name(nullptr, filetype);
    if (type.kind == VRN_FILE_UNKNOWN) return 1424;
  }
  // Without a name the problem is left with an empty name.
  const Source src{filename != nullptr ? filename : "", data, static_cast<size_t>(len)};
  return read_source(env, lp, src, type);
}
