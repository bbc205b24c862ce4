// The objective list of a problem: objective 0 is the problem's own objective
// and offset, the others carry sparse coefficients of their own; every
// objective has a weight, a priority, two tolerances and an optional name.
// The list is made on the first change; without it the problem has the one
// objective with default attributes. The record of the last multi-objective
// run, with the information of each solve, lives beside it on the problem.
#pragma once

#include <stdint.h>

struct vrnenv;
struct vrnlp;
struct vrnparamset;

// One objective. Objective 0 keeps no coefficients here.
struct vrnobjective {
  int32_t nz;        // coefficients in ind/val
  int32_t* ind;      // column indices; owned
  double* val;       // values, none of them 0; owned
  double offset;     // 0
  double weight;     // 1.0
  int32_t priority;  // 0
  double abstol;     // 0
  double reltol;     // 0
  char* name;        // UTF-8; owned, NULL when unnamed
};

struct vrnmultiobj {
  int32_t count;        // objectives, at least 1
  int32_t capacity;     // entries allocated in objs
  vrnobjective* objs;   // owned
  int32_t named;        // 1 once an objective was given a name; 0 after names are dropped
};

// Information items of one solve of a run, numbered 0 to 20.
constexpr int kMultiobjItems = 21;
enum vrnmoitemkind { VRN_MOITEM_INT, VRN_MOITEM_DIM, VRN_MOITEM_CNT, VRN_MOITEM_DBL };
vrnmoitemkind multiobj_item_kind(int item);  // item within 0..20

struct vrnmultiobjsolve {
  uint32_t present;                // bit k: item k recorded
  int64_t ivalue[kMultiobjItems];  // int, dimension and counter items
  double dvalue[kMultiobjItems];   // double items
};

// The record of the last run: one allocation, the solves behind the header.
struct vrnmultiobjwork {
  int32_t nsolves;
  vrnmultiobjsolve* solves;  // points into the same block
};

// A list of count objectives with default attributes, no coefficients and
// no names, owned by the caller. 1003 for count < 1, 1001; *out NULL then.
int multiobj_list_create(vrnenv* env, int count, vrnmultiobj** out);
// Fills objective index (within the list) of a list being built: copies of
// the nonzero coefficients (objective 0 keeps none here: its coefficients
// are the problem's own, and ind/val are ignored for it) and of the name,
// and the attributes, with the unchanged values of multiobj_set_obj (NaN,
// priority -1, NULL name). The indices are not checked. 0, or 1001 with the
// objective as it was.
int multiobj_list_set(vrnenv* env, vrnmultiobj* list, int index, int64_t nz, const int32_t* ind,
                      const double* val, double offset, double weight, int priority,
                      double abstol, double reltol, const char* name);
// Frees the list with its coefficients and names and clears *list.
void multiobj_list_free(vrnenv* env, vrnmultiobj** list);
// ---- Following the problem (multiobj_cols.cpp) ----
// A NULL list is left alone. Only the copy allocates; the others work in
// place and cannot fail.

// A copy of src with its first first_k objectives (first_k -1 or above the
// count: all), coefficients, attributes and names; NULL src gives NULL.
// 0, or 1001 with *out NULL.
int multiobj_list_copy(vrnenv* env, const vrnmultiobj* src, int first_k, vrnmultiobj** out);
// After columns first..last were deleted: objectives 1 and higher lose those
// columns' coefficients and higher columns move down; the order is kept.
void multiobj_list_delete_col_range(vrnenv* env, vrnmultiobj* list, int32_t first, int32_t last);
// After a set of columns was deleted: each column j becomes map[j] and a
// coefficient whose map entry is negative is removed; the order is kept.
void multiobj_list_remap_cols(vrnenv* env, vrnmultiobj* list, const int32_t* map);
// After a permutation of the columns (map[old] = new): the columns are
// renumbered and each objective is sorted by column again.
void multiobj_list_permute_cols(vrnenv* env, vrnmultiobj* list, const int32_t* map);
// Drops every objective name; the list then has no names. NULL list: nothing.
void multiobj_list_free_names(vrnenv* env, vrnmultiobj* list);

// 1 when the list has more than one objective or its one objective has a
// weight other than 1, a priority other than 0 or a non-zero tolerance; 0
// for no list.
bool multiobj_list_nontrivial(const vrnmultiobj* list);
// The same for the problem's list.
bool multiobj_is_nontrivial(const vrnlp* lp);

// ---- Changes (multiobj_store.cpp); the caller has checked the problem ----

// n objectives: 1003 for n < 1; the removed ones are freed, new ones have
// default attributes. Invalidates for an objective change even when n is
// the count. 0 or 1001 (nothing changed).
int multiobj_set_count(vrnenv* env, vrnlp* lp, int n);
// Coefficients and attributes of objective index. 1200 for an index or a
// column outside the problem, 1014/1015 for a tolerance outside the bounds
// of the gap parameters, 3006 for a priority below -1, all before anything
// changes. NaN, priority -1 and a NULL name leave an attribute as it is.
int multiobj_set_obj(vrnenv* env, vrnlp* lp, int index, int nz, const int* ind,
                     const double* val, double offset, double weight, int priority,
                     double abstol, double reltol, const char* name);
// The attributes alone, with the same checks and the same unchanged values.
int multiobj_chg_attribs(vrnenv* env, vrnlp* lp, int index, int priority, const char* name,
                         double offset, double weight, double abstol, double reltol);

// The name of the problem's objective, objective 0 of the list: a copy of
// name (UTF-8), the list made when the problem has none; NULL takes the
// name away, and the list has no names once no objective keeps one. 0 or
// 1001 with the name as it was.
int lp_copy_objname(vrnenv* env, vrnlp* lp, const char* name);

// ---- Queries (multiobj_query.cpp) ----

// Objective 0's name in UTF-8 into buf with the size-query convention of
// the problem name (lp_get_probname_utf8): 1219 when it has none.
int lp_get_objname_utf8(vrnenv* env, vrnlp* lp, char* buf, int64_t size, int64_t* surplus);

int multiobj_count(const vrnlp* lp);
// Coefficients of columns begin..end (coef may be NULL only when end <
// begin) and the attributes asked for; range checked under the function name.
int multiobj_get_obj(vrnenv* env, vrnlp* lp, int index, double* coef, int begin, int end,
                     double* offset, double* weight, int* priority, double* abstol,
                     double* reltol);
// The name into buf of size bytes (UTF-8), surplus = size - bytes needed;
// 1207 when short (what fits is copied, terminated), 1200 for a bad index,
// 1219 when no objective has a name.
int multiobj_get_name(vrnenv* env, vrnlp* lp, int index, char* buf, int64_t size,
                      int64_t* surplus);
// 1210 when no objective has that name.
int multiobj_get_index(vrnenv* env, vrnlp* lp, const char* name, int* index);
// Values at the current solution; 1217 without one.
int multiobj_get_objval(vrnenv* env, vrnlp* lp, int index, double* value);
int multiobj_get_objval_by_priority(vrnenv* env, vrnlp* lp, int priority, double* value);

// ---- Run information (multiobj_run.cpp) ----

int multiobj_get_num_solves(const vrnlp* lp);
// 1200 for an item outside 0..20; 1217 without a run, for a solve outside
// it, an item the getter does not take or one the solve did not record.
int multiobj_get_intinfo(vrnlp* lp, int solve, int* out, int item);  // 1810 when saturated
int multiobj_get_longinfo(vrnlp* lp, int solve, int64_t* out, int item);
int multiobj_get_dblinfo(vrnlp* lp, int solve, double* out, int item);
int multiobj_get_cntinfo(vrnlp* lp, int solve, int64_t* out, int item);
int multiobj_get_diminfo(vrnlp* lp, int solve, int32_t* out, int item);

// Runs the objectives level by level; the driver is not in the library yet.
int multiobj_optimize(vrnenv* env, vrnlp* lp, vrnparamset* const* sets);
