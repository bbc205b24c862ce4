// Names of a problem: the problem name, and the row and column names kept in
// the two name stores of the model data. These are the cores of the
// interface's name functions; the wrappers have checked the environment and
// converted names to UTF-8.
//
// Changes first bring the model up to date (pending rows and columns become
// stored ones, so every valid index names a stored entry), then bring the
// name store up to date with the stored count. Entries without a name read as
// default names ('c' + number for rows, 'x' + number for columns).
#pragma once

#include <stdint.h>

struct vrnenv;
struct vrnlp;

// One row ('r') or column ('c') name; any other key invalidates the names'
// derived data and does nothing else (0). 1002, 1806, 1804, 1009, 1023; the
// index is checked against the row or column count always (1203 / 1201,
// printed, returned negated), the name is taken as given.
int lp_chgname(vrnenv* env, vrnlp* lp, int key, int32_t index, const char* name);
// cnt names of rows (columns) at indices. 1003 negative count, 1004 NULL
// arrays, index faults as lp_chgname, duplicates 1222 while the data check
// is on; a fault changes nothing.
int lp_chgrowname(vrnenv* env, vrnlp* lp, int64_t cnt, const int32_t* indices,
                  const char* const* names);
int lp_chgcolname(vrnenv* env, vrnlp* lp, int64_t cnt, const int32_t* indices,
                  const char* const* names);
// Replaces the problem name by a copy of name ("" for NULL). 1001 with the
// old name kept.
int lp_chgprobname(vrnenv* env, vrnlp* lp, const char* name);

// The problem name in UTF-8 into buf with the size-query convention: 1219
// without a name; size 0: 1207 with *surplus = -(length + 1); NULL buf 1004;
// else what fits (terminated when the terminator fits), *surplus = size -
// length - 1, 1207 when negative.
int lp_get_probname_utf8(vrnenv* env, vrnlp* lp, char* buf, int64_t size, int64_t* surplus);
// The copy-out step of that convention for any one name (NULL: 1219).
int lp_name_copy_out(const char* name, char* buf, int64_t size, int64_t* surplus);

// Row (column) names begin .. end in UTF-8, gathered into buf (size bytes)
// one after another with terminators; entries without a name give default
// names. An empty range succeeds at once. 1200 (range, messages naming
// api_name), 1219 without a name store, 1004 for a NULL buf or ptrs with a
// size other than 0. Size 0 only counts: *surplus = -(bytes needed), 1207.
// Else ptrs[k] points at name begin + k when its first byte fit, *surplus =
// size - bytes needed, 1207 when negative.
int lp_get_rowname(vrnenv* env, vrnlp* lp, char** ptrs, char* buf, int64_t size,
                   int64_t* surplus, int32_t begin, int32_t end, const char* api_name);
int lp_get_colname(vrnenv* env, vrnlp* lp, char** ptrs, char* buf, int64_t size,
                   int64_t* surplus, int32_t begin, int32_t end, const char* api_name);

// Index of the row (column) whose name is name (UTF-8); the store's hash
// index is built on first use. 1219 without names, 1210 when no entry has
// that name (an answer, not a fault).
int lp_get_rowindex(vrnenv* env, vrnlp* lp, const char* name, int32_t* index);
int lp_get_colindex(vrnenv* env, vrnlp* lp, const char* name, int32_t* index);
