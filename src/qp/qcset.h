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
// Frees the set and its records and clears *set; NULL does nothing.
void qcp_set_free(vrnenv* env, vrnqconstrset** set);
// Number of constraints; 0 without a set.
int qcp_num_qconstrs(const vrnqconstrset* set);
