// The two extra row sets a problem can carry beside its constraints: user
// cuts (valid for every integer solution, offered to node relaxations) and
// lazy constraints (part of the model, enforced when a candidate violates
// them). Both are one record type, absent until rows are first added.
#pragma once

#include <stdint.h>

struct vrnenv;
struct vrnlp;
struct vrnnames;

struct vrnrowset {
  int32_t count;    // rows
  double* rhs;      // count right-hand sides
  char* sense;      // count senses 'L', 'G', 'E'
  int64_t* beg;     // count + 1 begins; beg[count] = nonzeros
  int32_t* ind;     // column of each nonzero
  double* val;      // coefficient of each nonzero
  vrnnames* names;  // NULL until a row is named; then one name per row
};

// Appends rows to the set in *slot (made when absent), checked against ncols
// columns. Nothing happens for rcnt 0 or rows without nonzeros; 1004 for a
// missing array, 1003 for a negative count; with data checking on the
// senses, values and indices are checked and 'R' is refused (-1215).
// Column indices are always checked against ncols, as the rows are
// renumbered with their columns. letter: 'u' or 'l' for default names. On
// failure the set reads as before.
int rowset_append(vrnenv* env, vrnrowset** slot, int32_t ncols, int32_t rcnt, int64_t nzcnt,
                  const double* rhs, const char* sense, const int64_t* rmatbeg,
                  const int32_t* rmatind, const double* rmatval, const char* const* rowname,
                  int letter);
// Frees the set with its names; clears *set. NULL does nothing.
void rowset_free(vrnenv* env, vrnrowset** set);
// A full copy (NULL gives NULL); on failure *out is NULL.
int rowset_clone(vrnenv* env, const vrnrowset* source, vrnrowset** out);

// The problem's sets: adding (1009 for an invalid problem), freeing, counting.
int usercuts_add(vrnenv* env, vrnlp* lp, int32_t rcnt, int64_t nzcnt, const double* rhs,
                 const char* sense, const int64_t* rmatbeg, const int32_t* rmatind,
                 const double* rmatval, const char* const* rowname);
int lazycons_add(vrnenv* env, vrnlp* lp, int32_t rcnt, int64_t nzcnt, const double* rhs,
                 const char* sense, const int64_t* rmatbeg, const int32_t* rmatind,
                 const double* rmatval, const char* const* rowname);
void usercuts_free(vrnenv* env, vrnlp* lp);
void lazycons_free(vrnenv* env, vrnlp* lp);
int32_t usercuts_num(const vrnlp* lp);
int32_t lazycons_num(const vrnlp* lp);

// Columns are about to be deleted: both sets go, each non-empty one with a
// warning.
void rowsets_cols_deleted(vrnenv* env, vrnlp* lp);
