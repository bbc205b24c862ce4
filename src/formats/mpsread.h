// The MPS reader: reads one MPS file (free or fixed layout, split at white
// space) from an open text stream into plain arrays and a few objects, which
// the read entry point then installs in a problem. Everything handed back
// comes from the environment's allocator and belongs to the caller.
#pragma once

#include <stdint.h>

struct vrnenv;
struct vrnnames;
struct vrntextstream;
struct vrnreadbuf;
struct vrnqconstrset;

// One objective of the file: the selected one first, then those given with
// attributes. Coefficients of the first objective are in the result's obj
// array; the others carry their own sparse lists.
struct mpsread_objective {
  int32_t nnz;       // entries of cols and vals
  int32_t cap;       // capacity of cols and vals
  int32_t* cols;     // column positions
  double* vals;      // coefficients
  double constant;   // objective constant (minus the RHS value on the row)
  double weight;     // default 1
  int32_t priority;  // default 0
  double abstol;     // default 0
  double reltol;     // default 0
  int32_t row;       // position among the rows read, -1 for none
  int32_t has_attr;  // 1 when the file gave priority, weight and tolerances
};

// One piecewise-linear constraint: names are the reader's own heap strings.
struct mpsread_pwlrec {
  char* name;        // PWL name
  char* col1;        // first column named (the result column)
  char* col2;        // second column named (the argument column)
  double preslope;   // slope before the first breakpoint
  double postslope;  // slope after the last breakpoint
  int64_t position;  // order in PWLNAM
  int32_t npoints;   // breakpoints
  double* x;         // npoints breakpoint x values, ascending
  double* y;         // npoints breakpoint y values
};

struct mpsread_result {
  char* probname;                 // problem name ("" when none)
  int32_t objsen;                 // 1 minimise, -1 maximise
  double objconst;                // constant of the selected objective
  int32_t nobjs;                  // objectives kept
  mpsread_objective* objs;        // nobjs records
  vrnnames* objnames;             // one name per objective

  int32_t rows;                   // linear rows
  char* sense;                    // 'E', 'L', 'G', 'R'
  double* rhs;                    // right-hand sides
  double* range;                  // range values, NULL when no row is ranged
  char** rownames;                // rows pointers into rownamebuf
  char* rownamebuf;               // the row names' text

  int32_t cols;                   // columns
  double* obj;                    // objective coefficients
  double* lb;                     // lower bounds (-1e20: minus infinity)
  double* ub;                     // upper bounds (1e20: infinity)
  char* ctype;                    // 'C', 'B', 'I', 'S', 'N'
  char** colnames;                // cols pointers into colnamebuf
  char* colnamebuf;               // the column names' text

  int64_t* matbeg;                // cols + 1 column begins
  int32_t* matcnt;                // entries per column
  int32_t* matind;                // row positions, ascending within a column
  double* matval;                 // coefficients
  int64_t nnz;                    // matrix entries

  int32_t nsos;                   // sets (0: every SOS field NULL)
  int64_t nsosmembers;            // members of all sets
  char* sostype;                  // '1' or '2'
  int64_t* sosbeg;                // nsos + 1 begins
  int32_t* sosind;                // member columns
  double* soswt;                  // member weights
  vrnnames* sosnames;             // one name per set

  int64_t qnnz;                   // quadratic-objective entries (0: all NULL)
  int64_t* qbeg;                  // cols column begins
  int32_t* qcnt;                  // entries per column
  int32_t* qind;                  // row (column) positions
  double* qval;                   // values of the full symmetric matrix
  vrnqconstrset* qcs;             // quadratic constraints, or NULL

  vrnreadbuf* usercuts;           // rows of USERCUTS, or NULL
  vrnreadbuf* lazycons;           // rows of LAZYCONS, or NULL
  vrnreadbuf* indicators;         // indicator constraints, or NULL

  int32_t npwl;                   // piecewise-linear constraints
  mpsread_pwlrec* pwl;             // npwl records in PWLNAM order

  char* rhsname;                  // name of the RHS set used
  char* rngname;                  // name of the RANGES set used
  char* bndname;                  // name of the BOUNDS set used
};

// Reads the MPS text of stream. filename must be given (it is only
// checked); the reserves make every array handed back hold that many more
// rows, columns and entries. On success 0 and *out filled (the caller frees
// it with mpsread_result_free). On failure the status (negated when it was
// printed already; 1001, 1012, 1431 .. 1433 and the PWL statuses 1210, 1213,
// 1445 positive) and *out zeroed. 1002 without a valid environment, 1004
// for a missing argument.
int mpsread_file(vrnenv* env, const char* filename, vrntextstream* stream, int rowres, int colres,
                 int64_t nzres, mpsread_result* out);

// Frees everything a result holds and zeroes it.
void mpsread_result_free(vrnenv* env, mpsread_result* res);
