// State shared by the MPS reader's section readers: the line and field
// buffers, the working arrays of rows, columns, matrix, SOS, indicators,
// quadratic data and PWL records, and the growth helpers. One reading owns
// one state; the driver frees whatever is left in it.
#pragma once

#include <stdint.h>

#include "formats/fieldparse.h"
#include "formats/mpsread.h"

struct vrnenv;
struct vrnnames;
struct vrntextstream;
struct vrnqconstrset;

namespace varno {

constexpr int kNoIndicator = -2100000000;  // row carries no indicator
constexpr int kMaxModelRows = 2100000000;  // more rows: 1431; columns: 1432

// A QCMATRIX section: its row and its triplets.
struct MpsQcon {
  int32_t row;        // position in the row list
  int64_t first;      // first triplet in the reader's quadratic-constraint triplets
  int64_t end;        // one past its last
};

struct MpsReader {
  vrnenv* env;
  vrntextstream* stream;
  char* line;                    // kReaderLineSize bytes
  unsigned char cls[256];        // character classes
  int64_t lineno;                // lines read
  int64_t truncations;           // fields cut
  int sstat;                     // stream status of the last read
  bool have_line;                // line holds a significant line
  int status;                    // first failure; reading stops at once

  char fcol[kReaderNameSize], frow1[kReaderNameSize], frow2[kReaderNameSize];
  char fset[kReaderNameSize];
  char fnum1[kReaderNumberSize], fnum2[kReaderNumberSize];

  char probname[kReaderNameSize];
  char objname[kReaderNameSize];
  char rhsname[kReaderNameSize];
  char rngname[kReaderNameSize];
  char bndname[kReaderNameSize];
  char refrow[kReaderNameSize];
  bool has_objname, has_refrow, has_rhsname;
  int objsen;
  bool sense_given;
  bool empty_field;              // an empty number field was read as 0
  bool display;                  // parameter 1117: print Selected/Specified lines

  int rowres, colres;            // reserves of the caller
  int64_t nzres;

  // Rows, in the order ROWS, USERCUTS, LAZYCONS (kept objective rows removed
  // once the objective is chosen).
  int32_t nrows, rowcap;
  char* sense;
  vrnnames* rownames;            // with hash index
  double* rhs;                   // allocated by the objective selection
  double* range;
  int32_t nranged;
  int32_t nordinary;             // rows of ROWS
  int32_t ucut_first, ucut_end, lazy_first, lazy_end;

  // Objectives: one record per N row until the selection keeps the first
  // and those with attributes.
  int32_t nobjs, objcap;
  mpsread_objective* objs;
  vrnnames* objnames;            // with hash index
  bool any_attr;
  int32_t nfree;                 // free rows dropped

  // Columns and matrix.
  int32_t ncols, colcap;
  double* obj;
  double* lb;
  double* ub;
  int64_t* beg;                  // colcap + 1
  char* ctype;
  vrnnames* colnames;            // with hash index
  int64_t nnz, nzcap;
  int32_t* ind;
  double* val;

  // SOS sets from markers and from the SOS section.
  int32_t nsos, soscap;
  char* sostype;
  int64_t* sosbeg;               // soscap + 1
  int64_t nmem, memcap;
  int32_t* sosind;
  double* soswt;
  vrnnames* sosnames;

  // Indicators, per row.
  int32_t* indcol;
  int32_t* indkind;
  int32_t nind;

  // Quadratic objective triplets and quadratic-constraint triplets.
  int64_t nq, qcap;
  int32_t* qi;
  int32_t* qj;
  double* qv;
  int32_t nqcon, qconcap;
  MpsQcon* qcons;
  int64_t nqc, qccap;
  int32_t* qci;
  int32_t* qcj;
  double* qcv;
  vrnqconstrset* qcs;

  int32_t npwl;
  mpsread_pwlrec* pwl;

  mpsread_result res;            // results taken over from the state at the end
};

// Reads the next significant line into line (have_line false at the end).
// Sets status -1465 or the stream's error and returns false on failure.
bool mps_next(MpsReader* r);
// 1 when the current line is a data line (first byte white space).
bool mps_is_data(const MpsReader* r);
// Case-insensitive prefix test of the current line.
bool mps_header_is(const MpsReader* r, const char* keyword);
// Fields of the current data line before any comment field ('$...'). Fixed
// layout files may leave the set name of an RHS, RANGES or BOUNDS record
// blank; the count tells such a record from one that names its set.
int mps_count_fields(const MpsReader* r);
// Parses a number field; an empty field is 0 and marks the reading.
int mps_number(MpsReader* r, const char* text, double* out);
// Prints a table message with the line number first and records -code.
int mps_fail_line(MpsReader* r, int code);
// Records a status that was printed already or needs no message.
int mps_fail(MpsReader* r, int status);
// 1 when the display parameter is on; prints "Selected %-10s name:  %.255s\n".
void mps_print_selected(MpsReader* r, const char* what, const char* name);

// Growth: new capacity per the reader's rules (2c + 1 up to a step, then +step).
int mps_grow_rows(MpsReader* r);
int mps_grow_cols(MpsReader* r);
int mps_grow_nz(MpsReader* r);
int mps_grow_sos(MpsReader* r);
int mps_grow_members(MpsReader* r);
// Generic array resize through env's allocator (count elements of T).
int mps_resize(vrnenv* env, void** p, int64_t count, size_t width);
template <class T>
inline int mps_resize(vrnenv* env, T** p, int64_t count) {
  void* q = *p;
  const int rc = mps_resize(env, &q, count, sizeof(T));
  *p = static_cast<T*>(q);
  return rc;
}
// Objective position of name (-1 when none).
int mps_find_objective(const MpsReader* r, const char* name);
// Appends a coefficient to a further objective.
int mps_objective_add(MpsReader* r, mpsread_objective* o, int32_t col, double value);

// Section readers, in file order; each leaves the next header in line.
void mpsread_header(MpsReader* r);
void mpsread_rows(MpsReader* r);
void mpsread_cut_section(MpsReader* r, const char* keyword, int32_t* first, int32_t* end);
void mpsread_select_objective(MpsReader* r);
void mpsread_alloc_columns(MpsReader* r);
void mpsread_columns(MpsReader* r);
void mpsread_rhs(MpsReader* r);
void mpsread_ranges(MpsReader* r);
void mpsread_bounds(MpsReader* r);
void mpsread_sos(MpsReader* r);
void mpsread_quadratic(MpsReader* r);
void mpsread_indicators(MpsReader* r);
void mpsread_pwl(MpsReader* r);
// The steps after ENDATA: checks, special rows moved out, arrays handed to
// r->res.
void mpsread_finish(MpsReader* r);

// Frees everything the state still holds.
void mpsread_state_free(MpsReader* r);

}  // namespace varno
