// The quadratic-constraint set as the model readers build it: one record per
// constraint with its linear part, sense, right-hand side and quadratic part
// as triplets, and an optional name store. The problem object installs a
// copy; a set not attached to a problem is freed by its builder.
#pragma once

#include <stdint.h>

struct vrnenv;
struct vrnnames;

struct vrnqconstr {
  int32_t linnz;     // entries of the linear part
  int32_t* linind;   // linnz column indices
  double* linval;    // linnz coefficients
  double rhs;        // right-hand side
  char sense;        // 'L', 'G' or 'E'
  int32_t quadnz;    // quadratic triplets
  int32_t* quadrow;  // quadnz first columns
  int32_t* quadcol;  // quadnz second columns
  double* quadval;   // quadnz coefficients
};

struct vrnqconstrset {
  int32_t count;       // constraints in use
  int32_t cap;         // records allocated
  vrnqconstr* items;   // cap records, count in use; each owns its arrays
  vrnnames* names;     // one name per constraint, or NULL
};

// Frees any set held in *set and makes an empty one. 0 or 1001.
int qcp_list_create(vrnenv* env, vrnqconstrset** set);
// Appends one constraint, copying the arrays; the list grows to 1.2 x
// (count + 11) records. name NULL: a default name "q<n>" when the set keeps
// names. 0, 1001 (nothing appended), 1012.
int qcp_list_add(vrnenv* env, vrnqconstrset* set, int flag, int32_t linnz, int32_t quadnz,
                 char sense, double rhs, const int32_t* linind, const double* linval,
                 const int32_t* quadrow, const int32_t* quadcol, const double* quadval,
                 const char* name);
// Frees one record's arrays (the record itself lives in the set's array).
void qcp_record_free(vrnenv* env, vrnqconstr* q);
// Frees the set and its records and clears *set; NULL does nothing.
void qcp_set_free(vrnenv* env, vrnqconstrset** set);
// Number of constraints; 0 without a set.
int qcp_num_qconstrs(const vrnqconstrset* set);

struct vrnlp;

// ---- The set on a problem (qcset_problem.cpp) ----
//
// On a problem every constraint is held in normal form: quadratic terms
// (row, col, value) with row >= col, ordered by column then row, no position
// twice (repeats added together), zero values kept; linear indices once each
// (repeats added into the first), in the order first given. The name store
// exists once a constraint was given a name; unnamed constraints read
// "q<index+1>". A set with no constraint still makes the problem a
// quadratic-constraint problem; deleting the last constraint removes it.

// Appends one constraint to a detached set after bringing its terms into
// normal form. With symcheck (formats that write the full symmetric matrix)
// an off-diagonal term must meet its mirror with an equal value, else 5012;
// each pair then becomes one term with twice the value. 0, 1001, 1012, 5012;
// the set keeps its earlier constraints on failure.
int qcp_set_append(vrnenv* env, vrnqconstrset* set, int symcheck, int32_t linnz, int32_t quadnz,
                   char sense, double rhs, const int32_t* linind, const double* linval,
                   const int32_t* quadrow, const int32_t* quadcol, const double* quadval,
                   const char* name);
// A new set holding the constraints of source (normalised with symcheck)
// and its names when it has a name store; NULL source gives NULL. On
// failure *out is NULL. 0, 1001, 1012, 5012.
int qcp_set_copy(vrnenv* env, vrnqconstrset** out, const vrnqconstrset* source, int symcheck);
// Replaces the problem's set by *set (NULL removes it), taking it; change
// kind 64 and the problem type recomputed. Never fails.
void qcp_attach(vrnenv* env, vrnlp* lp, vrnqconstrset** set);
// Frees the problem's set with everything it owns; NULL problem accepted.
void qcp_free_qconstrs(vrnenv* env, vrnlp* lp);
// Replaces the problem's set by a copy of the reader's set (symmetry check
// with flag 1). 0 or the copy's status (the problem keeps its old set).
int qcset_install(vrnenv* env, vrnlp* lp, const vrnqconstrset* source, int flag);
// Gives target a copy of source's set (none when source has none). 0, 1001.
int qcp_copy_qconstrs(vrnenv* env, vrnlp* target, const vrnlp* source);

// Core of VRNaddqconstr: appends one constraint (creating the set when
// absent). Counts must be non-negative and arrays given where a count is
// positive; column indices are checked by the caller. On failure the
// earlier constraints, names and type stay. The flush's status, 0, 1001.
int qcp_add_qconstr(vrnenv* env, vrnlp* lp, int32_t linnz, int32_t quadnz, double rhs, char sense,
                    const int32_t* linind, const double* linval, const int32_t* quadrow,
                    const int32_t* quadcol, const double* quadval, const char* name);
// Core of VRNdelqconstrs: constraints first..last go, later ones move down
// with their names and annotation values. 1200 for a range outside the set.
int qcp_del_qconstrs(vrnenv* env, vrnlp* lp, int32_t first, int32_t last);

// ---- Queries (qcset_query.cpp) ----

// Constraints of the problem's set; 0 for an invalid problem or no set.
int qcp_problem_count(const vrnlp* lp);
// One constraint's data (which is checked by the caller). Spaces and
// surpluses per part: a space with a NULL count, buffer or surplus is 1004;
// a short space fills what fits and gives 1207 with a negative surplus.
int qcp_get_qconstr(vrnenv* env, vrnlp* lp, int32_t* linnz, int32_t* quadnz, double* rhs,
                    char* sense, int32_t* linind, double* linval, int32_t linspace,
                    int32_t* linsurplus, int32_t* quadrow, int32_t* quadcol, double* quadval,
                    int64_t quadspace, int64_t* quadsurplus, int32_t which);
// Index of a named constraint; 1210 when no stored name matches.
int qcp_find_qconstr(vrnenv* env, vrnlp* lp, const char* name, int32_t* index);
// Name of constraint which into buf (names_copy_out rules); 1200 outside the
// set, 1219 without names.
int qcp_get_name(vrnenv* env, vrnlp* lp, char* buf, int64_t size, int64_t* surplus, int32_t which);

// ---- Upkeep on column deletion (qcset_cols.cpp) ----

// Terms on deleted columns leave their constraints; the others take the
// new column numbers. Never allocates.
void qcp_columns_range_deleted(vrnlp* lp, int32_t first, int32_t last);
void qcp_columns_deleted(vrnlp* lp, const int32_t* map);
