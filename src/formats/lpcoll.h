// Growable collections of the LP readers: piecewise-linear definitions and
// the records they are handed on as, the column table, and the term,
// breakpoint and quadratic-term lists. Every collection is a record of a
// count, a capacity and parallel arrays from the environment's allocator.
// Create takes a capacity below 1 as 1. Grow goes to the integer part of
// capacity x 1.2 + 100 (capped at the largest value of the count type): 1012
// when that is not larger, 1001 when an allocation fails (arrays already
// enlarged keep their larger blocks, the capacity keeps its old value, so
// the collection stays usable). Free takes the address of the caller's
// pointer, accepts NULL and clears it. Clear empties and keeps capacity.
#pragma once

#include <stdint.h>

struct vrnenv;
struct vrnnames;

// Next capacity by the common rule: 0, or 1012 when it would not grow.
int lpcoll_next_capacity(int32_t capacity, int32_t* next);
int lpcoll_next_capacity64(int64_t capacity, int64_t* next);

// ---- Piecewise-linear definitions ----

struct vrnpwlbuf {
  int32_t count;      // definitions stored
  int64_t npoints;    // breakpoints stored over all definitions
  int32_t* xcol;      // argument column of each definition
  int32_t* ycol;      // result column
  double* preslope;   // slope before the first breakpoint
  double* postslope;  // slope after the last breakpoint
  int64_t* begin;     // capacity + 1 entries; begin[count] == npoints
  double* x;          // point_capacity breakpoint abscissae
  double* y;          // point_capacity breakpoint ordinates
  vrnnames* names;    // one name per definition, default letter 'p'
  int32_t capacity;   // definitions the per-definition arrays hold
  int64_t point_capacity;
};

// NULL with *status 1001 (nothing left allocated), or the empty buffer.
vrnpwlbuf* pwlbuf_create(vrnenv* env, int capacity, int64_t point_capacity, int* status);
void pwlbuf_free(vrnenv* env, vrnpwlbuf** buf);
void pwlbuf_reset(vrnpwlbuf* buf);
int pwlbuf_grow_defs(vrnenv* env, vrnpwlbuf* buf);
int pwlbuf_grow_points(vrnenv* env, vrnpwlbuf* buf);

// One definition as handed on. Names are heap strings of any length, so a
// long definition or column name is neither cut nor written past a field.
struct vrnpwlrecord {
  char* name;        // the definition's name, owned
  char* xname;       // argument column's name, owned
  char* yname;       // result column's name, owned
  int32_t position;  // index of the definition in the buffer
  double preslope;
  double postslope;
  double* x;  // npoints values, owned
  double* y;  // npoints values, owned
  int32_t npoints;
};

// One record per definition, names from the buffer's store and, for the
// columns, from columns. No definitions: 0 and nothing written. 1001 or 1012
// (a definition with more than 2147483647 points) with nothing handed over.
int pwlbuf_to_records(vrnenv* env, const vrnpwlbuf* buf, const vrnnames* columns, int* count,
                      vrnpwlrecord** records);
// Frees count records with everything they own; clears *records.
void pwlrecords_free(vrnenv* env, vrnpwlrecord** records, int count);

// ---- Column table ----

struct vrnlpcols {
  int32_t count;    // columns; column j is name j of names
  double* obj;      // objective coefficient, new entries 0
  double* lb;       // lower bound, new entries 0
  double* ub;       // upper bound, new entries 1e20
  char* type;       // 'C' for new entries
  vrnnames* names;  // default letter '?', hash index
  int32_t capacity;
};

vrnlpcols* lpcols_create(vrnenv* env, int capacity, int* status);
int lpcols_grow(vrnenv* env, vrnlpcols* cols);
void lpcols_free(vrnenv* env, vrnlpcols** cols);
// Hands each array asked for (a non-NULL out) to the caller, then frees the
// table with what was not taken.
void lpcols_take_arrays(vrnenv* env, vrnlpcols** cols, int* count, double** obj, double** lb,
                        double** ub, char** type, vrnnames** names, int* capacity);

// ---- Term, breakpoint and quadratic-term lists (new entries zero) ----

struct vrnlpterms {
  int32_t count;
  int32_t* col;
  double* coef;
  int32_t capacity;
};
vrnlpterms* lpterms_create(vrnenv* env, int capacity, int* status);
int lpterms_grow(vrnenv* env, vrnlpterms* list);
void lpterms_clear(vrnlpterms* list);
void lpterms_free(vrnenv* env, vrnlpterms** list);

struct vrnlppoints {
  int32_t count;
  double* x;
  double* y;
  int32_t capacity;
};
vrnlppoints* lppoints_create(vrnenv* env, int capacity, int* status);
int lppoints_grow(vrnenv* env, vrnlppoints* list);
void lppoints_clear(vrnlppoints* list);
void lppoints_free(vrnenv* env, vrnlppoints** list);

struct vrnlpqterms {
  int32_t count;
  int32_t* col1;
  int32_t* col2;
  double* coef;
  int32_t capacity;
};
vrnlpqterms* lpqterms_create(vrnenv* env, int capacity, int* status);
int lpqterms_grow(vrnenv* env, vrnlpqterms* list);
void lpqterms_clear(vrnlpqterms* list);
void lpqterms_free(vrnenv* env, vrnlpqterms** list);
