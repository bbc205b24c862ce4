// The general-constraint store of a problem: indicator constraints (kind 6)
// and piecewise-linear constraints (kind 7), each kind an ordered list of
// kind objects with an optional name store. The store owns its objects; it
// renumbers their column references when columns are deleted, copies them
// with a clone of the problem and frees them with the problem.
//
// A store can also be built apart from any problem (a model being read) and
// attached later, so that a read that fails leaves the problem untouched.
#pragma once

#include <stdint.h>

struct vrnenv;
struct vrnlp;
struct vrnnames;

constexpr int kGcIndicator = 6;
constexpr int kGcPwl = 7;
constexpr int kGcSlots = 10;  // kinds 0 .. 9; only 6 and 7 are held here

// An indicator constraint: when the indicator column takes its active value
// (1, or 0 when complemented) the linear row holds (type 1, "->"); type 2
// ("<-") has the row force the active value; type 3 ("<->") is both.
struct vrnindconstr {
  int32_t indcol;        // indicator column, -1 when there is none
  int32_t nz;            // entries of the linear part
  int32_t cap;           // room of ind and val
  int32_t* ind;          // column of each entry
  double* val;           // coefficient of each entry (never 0.0)
  double rhs;
  char sense;            // 'L', 'G', 'E' (or as given with data checking off)
  double tolerance;      // 0: the linearisation tolerance parameter applies
  int32_t aux_first;     // -1 when made or copied
  int32_t aux_second;    // 0 when made or copied
  int32_t complemented;  // 1: active when the indicator column is 0
  int32_t type;          // 1 .. 3, a bit set
};

// y = f(x) for a piecewise-linear f, as points (x, y, slope to the right)
// with nondecreasing x. Sentinels at x = -1e20 and x = 1e20 carry the slopes
// before the first and after the last breakpoint.
struct vrnpwl {
  int32_t rescol;     // y, -1 once its column is deleted
  int32_t argcol;     // x, -1 once its column is deleted
  int32_t slopeform;  // 1 when given by slopes
  int32_t cap;        // room of x, y and slope
  int32_t count;      // stored points, sentinels included
  double* x;
  double* y;
  double* slope;
  double ymin;        // smallest stored y (1e20 when empty)
  double ymax;        // largest stored y (-1e20 when empty)
};

struct vrngckindslot {
  int32_t count;
  int32_t capacity;
  void** entries;   // the kind objects in index order
  vrnnames* names;  // NULL until a constraint of the kind is named
};

struct vrngcstore {
  int64_t total;  // constraints over all kinds
  vrngckindslot slots[kGcSlots];
};

// ---- Store (gc_store.cpp) ----

// An empty store apart from any problem; 1001.
int gc_store_create(vrnenv* env, vrngcstore** out);
// Frees every object, name store and the store; clears *store. NULL is fine.
void gc_store_free(vrnenv* env, vrngcstore** store);
// Frees one object of a kind and clears *object.
void gc_object_free(vrnenv* env, int kind, void** object);
// Files object under kind with name (NULL or "" for none): the store owns it
// on success; on failure (1001, 1003 for a kind not held) the caller keeps it
// and the store is as before.
int gc_store_insert(vrnenv* env, vrngcstore* store, void* object, int kind, const char* name);
// gc_store_insert into the problem's store, made when absent. The problem
// becomes mixed-integer (an all-continuous type string when it has none).
int gc_add(vrnenv* env, vrnlp* lp, void* object, int kind, const char* name);
// Hands a store built apart over to the problem, replacing its own. The
// problem must already hold column types.
void gc_store_attach(vrnenv* env, vrnlp* lp, vrngcstore** store);

// Number of constraints of a kind: 0 without a problem or a store.
int32_t gc_num_of_kind(const vrnlp* lp, int kind);
// Object i of a kind, NULL outside 0 .. count-1 or without a store.
void* gc_object(const vrnlp* lp, int kind, int32_t i);
// The name store of a kind; NULL without a store or names.
vrnnames* gc_kind_names(const vrnlp* lp, int kind);

// Deletes constraints first..last of a kind (checked by the caller), their
// names with them; the last constraint of all frees the store.
void gc_delete_kind_range(vrnenv* env, vrnlp* lp, int kind, int32_t first, int32_t last);
// marks: one per constraint of the kind, nonzero deletes it; rewritten to
// the new index, -1 for a deleted one. 1200 without a store.
int gc_delete_marked(vrnenv* env, vrnlp* lp, int kind, int32_t* marks);

// Follows the deletion of columns first..last, or of the columns whose map
// entry is -1 (map[j]: new index of column j). References to deleted
// columns leave their constraints; the constraints themselves stay.
void gc_cols_deleted_range(vrngcstore* store, int32_t first, int32_t last);
void gc_cols_deleted_marked(vrngcstore* store, const int32_t* map);

// A full copy (NULL gives NULL), names included; on failure *out is NULL.
int gc_store_clone(vrnenv* env, const vrngcstore* source, vrngcstore** out);

// ---- Indicator constraints (gc_indicator.cpp) ----

// Checks the arguments against ncols columns as the indicator builders do
// (data checks only with the data-check parameter on) and builds the object.
int gc_build_indicator(vrnenv* env, int32_t ncols, int32_t indcol, int complemented, int32_t nz,
                       char sense, double rhs, double tolerance, const int32_t* ind,
                       const double* val, int type, vrnindconstr** out);
// Adds one indicator constraint to the problem: environment, problem and
// count checks, the data checks, then the object filed with its name.
int gc_add_indicator(vrnenv* env, vrnlp* lp, int32_t indcol, int complemented, int32_t nz,
                     char sense, double rhs, double tolerance, const int32_t* ind,
                     const double* val, int type, const char* name);
// Adds count constraints, each as gc_add_indicator with tolerance 0: entries
// begin[i] .. begin[i+1]-1 (the last to nz); a missing array gives its
// default per constraint (type 1, no indicator column, not complemented,
// rhs 0, sense 'E', no name). Stops at the first failure, keeping the
// constraints added before it. 0 at once for a count below 1; begins that
// decrease or leave 0 .. nz are refused (1226, 1200) before anything is added.
int gc_add_indconstrs(vrnenv* env, vrnlp* lp, int32_t count, const int* type,
                      const int32_t* indcol, const int* complemented, int64_t nz,
                      const double* rhs, const char* sense, const int64_t* begin,
                      const int32_t* ind, const double* val, const char* const* names);
// Constraint i into the outputs (each optional); indices and values up to
// space entries. 1004 with space > 0 and a missing array or count or
// surplus; 1207 when space is short (surplus negative).
int gc_get_indicator(vrnenv* env, vrnlp* lp, int32_t i, int32_t* indcol, int* complemented,
                     int32_t* nz, double* rhs, char* sense, int* type, double* tolerance,
                     int32_t* ind, double* val, int32_t space, int32_t* surplus);

// ---- Piecewise-linear constraints (gc_pwl_build.cpp) ----

// Checks (1213 for fewer than one breakpoint, 1200 for a column outside
// 0..ncols-1, 1650 for a slope of magnitude 1e20 or more) and builds the
// object from breakpoints; 1213 for an ill-defined function.
int gc_build_pwl(vrnenv* env, int32_t ncols, int32_t rescol, int32_t argcol, double preslope,
                 double postslope, int32_t nbreaks, const double* bx, const double* by,
                 vrnpwl** out);
// gc_build_pwl against the problem's columns, then filed with its name.
int gc_add_pwl(vrnenv* env, vrnlp* lp, int32_t rescol, int32_t argcol, double preslope,
               double postslope, int32_t nbreaks, const double* bx, const double* by,
               const char* name);
