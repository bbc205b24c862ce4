// The MPS writer and the writer of a linear program's dual, both in MPS form.
//
// Every name goes into a field of one width W (at least 8) for the whole
// file, left-aligned and padded with blanks; every number into a
// right-aligned field of 12 characters (short form) or 23 (long form, the
// default of VRN_PARAM_MPSLONGNUM). With W = 8 and the short form two entries
// share a line and the file has the classic fixed MPS columns.
//
// The files read back through the library's MPS reader to the same model:
// a maximisation is written with an OBJSENSE section and every objective,
// the quadratic one included, as stored; names the reader could not split from a line (with blanks or
// control bytes, or empty) are mended like repeated names.
#pragma once

#include <stdint.h>

struct vrnenv;
struct vrnlp;
struct vrniodev;
struct vrntextstream;
struct detclock;

// Room of one number field's text with its terminator.
constexpr int kMpsNumberRoom = 32;

// The text of value in a number field: 12 characters right-aligned with at
// most 11 significant digits (fewer for small and negative values, see
// mpswrite_number.cpp), or 23 characters with at most 15. An infinite or NaN
// value is written "Infinity" / "NaN" in the short form and "?" in the long
// one, or, when datacheck is not 0, gives *status 1650. *status 0 on success
// (1001 when the digit generator runs out of memory).
void mpswrite_number_field(vrnenv* env, char* out, int datacheck, int longform, int* status,
                           double value);

// The state of one write, shared by the section writers: the stream, the
// field width, the number form and the open half of a paired line. Every
// writer stops at the first non-zero status, which stays in status.
struct mpswriter {
  vrnenv* env;
  vrntextstream* stream;
  int width;          // W
  int longform;       // 1: 23-character number fields
  int datacheck;      // VRN_PARAM_DATACHECK
  int paired;         // two entries per line (W = 8, short form)
  int half_open;      // a paired line holds its first entry
  int status;         // first failure
  detclock* clock;    // charged for padding
  char* pad[2];       // two W+1-byte field buffers
};

// Starts a writer on stream with width W (allocates the field buffers: 1001).
int mpswriter_init(mpswriter* w, vrnenv* env, vrntextstream* stream, int width);
void mpswriter_free(mpswriter* w);

// Formatted text onto the stream unless a failure came first.
void mpswriter_printf(mpswriter* w, const char* format, ...) __attribute__((format(printf, 2, 3)));
// name padded to W into buffer k (0 or 1).
const char* mpswriter_pad(mpswriter* w, int k, const char* name);
// The number field of value into out (kMpsNumberRoom bytes) in the file's
// form; false, with the failure in w->status, when it cannot be written or
// a failure came first.
bool mpswriter_number(mpswriter* w, char* out, double value);
// One entry (vector or column, item, value) in the paired or one-per-line layout.
void mpswriter_entry(mpswriter* w, const char* first, const char* second, double value);
// One entry on a line of its own whatever the layout (the matrix sections).
void mpswriter_line(mpswriter* w, const char* first, const char* second, double value);
// Ends a group of entries: closes a line left with one entry.
void mpswriter_group_end(mpswriter* w);

// Rows of one class beside the linear rows (quadratic constraints, indicator
// constraints, user cuts, lazy constraints) as COLUMNS and RHS write them:
// senses, right-hand sides, names and the linear parts column-wise, the
// rows of a column ascending and each at most once.
struct mpsrowclass {
  int32_t count = 0;
  const char* sense = nullptr;    // count senses 'L', 'G', 'E'
  const double* rhs = nullptr;    // count right-hand sides, as stored
  char* const* names = nullptr;   // count names
  const int64_t* cbeg = nullptr;  // column j's entries: cbeg[j] .. cbeg[j+1]-1
  const int32_t* crow = nullptr;  // row of each entry, within the class
  const double* cval = nullptr;   // coefficient of each entry
};

// The classes in the order their groups follow the linear entries of a
// column and their right-hand sides follow the linear rows'.
enum mpsrowkind { kMpsQuadRows, kMpsIndicatorRows, kMpsCutRows, kMpsLazyRows, kMpsRowKinds };

// The model as the sections write it: values in the user's terms (unscaled).
struct mpsmodel {
  int32_t rows = 0;
  int32_t cols = 0;
  const char* sense = nullptr;  // 'L', 'E', 'G' per row (ranged rows already turned)
  const double* rhs = nullptr;
  const double* obj = nullptr;  // first objective, as stored
  const int64_t* beg = nullptr;  // column-wise matrix; column j holds cnt[j] entries
  const int32_t* cnt = nullptr;
  const int32_t* ind = nullptr;
  const double* val = nullptr;
  char* const* rownames = nullptr;
  char* const* colnames = nullptr;
  const char* const* objnames = nullptr;  // objnames[0] the first objective's
  double objconst = 0.0;                  // first objective's constant
  // Further objectives, column-wise over the columns (NULL: none): entries
  // xbeg[j] .. xbeg[j+1]-1 of xobj (objective index, 1-based in the list)
  // and xval.
  int32_t nobjs = 1;
  const int64_t* xbeg = nullptr;
  const int32_t* xobj = nullptr;
  const double* xval = nullptr;
  const double* xconst = nullptr;  // constants of objectives 1 .. nobjs-1 (index k-1)
  // kMpsRowKinds further row classes, or NULL for none (the dual's model).
  const mpsrowclass* extra = nullptr;
};

// ROWS: the objective line(s) (attrs non-NULL: one line per objective with
// priority, weight and the two tolerances in long-form fields), then one
// line per row, followed by the rows of the quadratic and the indicator
// constraints.
struct mpsobjattrs {
  const int32_t* priority;
  const double* weight;
  const double* abstol;
  const double* reltol;
};
void mpswrite_rows(mpswriter* w, const mpsmodel& m, const mpsobjattrs* attrs);
// USERCUTS or LAZYCONS (word): sense and name of every row of the class;
// nothing for a class without rows.
void mpswrite_cut_rows(mpswriter* w, const mpsrowclass& rows, const char* word);
// COLUMNS: per column its objective entries and matrix entries, then a
// group per further row class; with ctype the integer columns stand between
// INTORG and INTEND markers.
void mpswrite_columns(mpswriter* w, const mpsmodel& m, const char* ctype);
// RHS: the objectives' constants (negated) and the non-zero right-hand sides
// of the linear rows and of every further row class.
void mpswrite_rhs(mpswriter* w, const mpsmodel& m, const char* vector);
// The bound lines of one column (FR, MI and UP, LO, FX, LO and UP).
void mpswrite_column_bounds(mpswriter* w, const char* vector, const char* column, double lb,
                            double ub);

// Whole files. The name chooses the compression (".gz", ".bz2"); NULL or
// empty gives 1421; a file that cannot be opened prints error 1422 with the
// name and gives -1422 (already reported).
int mpswrite_file(vrnenv* env, vrnlp* lp, const char* filename);
int mpsrewrite_file(vrnenv* env, vrnlp* lp, const char* filename);  // generic names
// Onto a caller's device (1004 without one); the name only chooses the
// compression.
int mpswrite_dev(vrnenv* env, vrnlp* lp, const char* filename, vrniodev* dev);
int mpsrewrite_dev(vrnenv* env, vrnlp* lp, const char* filename, vrniodev* dev);
// The writer behind all four; dev NULL writes the named file.
int mpswrite_problem(vrnenv* env, vrnlp* lp, const char* filename, vrniodev* dev, int generic);

// The dual of a linear program as an MPS file; *objshift receives the
// constant the dual's objective leaves out. A MIP (1017), a quadratic
// objective (1018), quadratic constraints (1031) or several objectives (1070)
// are refused before any file is touched.
int dualwrite_file(vrnenv* env, vrnlp* lp, const char* filename, double* objshift);
int dualwrite_dev(vrnenv* env, vrnlp* lp, const char* filename, vrniodev* dev,
                  double* objshift);
// The writing onto an open stream.
int dualwrite_problem(vrnenv* env, vrnlp* lp, vrntextstream* stream, double* objshift);

// Shared by both writers: opens the stream for writing (on dev when given,
// else the named file), with the file encoding; 1421 for no name, -1422
// after printing the open failure for a file.
int mpswrite_open(vrnenv* env, const char* filename, vrniodev* dev, vrntextstream** stream);
