// Argument checks of the interface: small stateless tests of the array
// arguments of a call (indices, letter codes, numbers, sparse lists, basis
// data, group lists) run before a core routine changes the model. They read
// only; they never change a caller's array and keep no state.
//
// Reporting. 0 means the data passed. A fault tied to one entry is printed
// here, as the complete "VARNO Error ..." line on the environment's error
// channel, and its code is returned NEGATED; the wrapper's exit handler
// (err_report_status) then only makes it positive. A structural fault that
// names no entry (1003, 1200, 1222, 1001, 1004) is returned POSITIVE and not
// printed; the exit handler prints it. Only the first fault is reported,
// except that every overlapping list of api_check_sparse_counted is printed.
//
// Which checks a caller runs always, and which only under the data-check
// parameter VRN_PARAM_DATACHECK:
//   STRUCTURAL (always): everything that decides where the data lies or how
//   it is read; a fault here would make the core read out of bounds or
//   misread the model. These are api_check_objsense, api_check_index_range,
//   api_check_basis_head, api_check_sparse_shape,
//   api_check_sparse_counted_shape, api_check_senses, api_check_bound_types,
//   api_check_ctypes, api_check_sos_types, api_check_priorities,
//   api_check_directions, api_check_basis_status and
//   api_check_conflict_groups_counts (ranges of the group members).
//   VALUES (only while VRN_PARAM_DATACHECK is non-zero): NaN, infinity and
//   duplicate tests: api_check_nan, api_check_no_inf, api_check_finite,
//   api_check_ranges, api_check_duplicates.
//   The combined checks api_check_indices, api_check_sparse,
//   api_check_sparse_dupok and api_check_sparse_counted run both kinds in one
//   pass: call them when the data check is on, and their structural part
//   (api_check_index_range, api_check_sparse_shape,
//   api_check_sparse_counted_shape) when it is off.
//
// Kind letters of the index tests: 'c' columns (1201), 'r' rows (1203), 'n'
// network nodes (1230), 'a' network arcs (1231); any other letter ('m' for
// MIP-start indices) returns 1200 unprinted. Printed positions are 0-based
// positions in the checked array.
//
// Counts are 64-bit unless the argument is an int. A null array or a count of
// 0 or less passes unless a function says otherwise. Scratch memory of the
// duplicate tests is taken from the environment's allocator and returned
// before the check returns; when it cannot be had the check returns 1001
// rather than pass data it could not inspect.
#pragma once

#include <stdint.h>

struct vrnenv;

// 0 when sense is 1 (minimise) or -1 (maximise); else 1003 unprinted.
int api_check_objsense(int sense);

// Name arrays are not inspected here (their texts are checked when they are
// converted); always 0.
int api_check_none(vrnenv* env, int64_t n, const char* const* names);

// First NaN among x[0..n): -1225 printed.
int api_check_nan(vrnenv* env, int64_t n, const double* x);
// First infinite entry of x[0..n): -1233 printed with "inf" or "-inf". NaN
// passes: only true infinities fail.
int api_check_no_inf(vrnenv* env, int64_t n, const double* x);
// No NaN and no infinity: the whole array is scanned for NaN first (-1225),
// then for infinities (-1233), so a NaN is reported even when an infinity
// lies before it.
int api_check_finite(vrnenv* env, int64_t n, const double* x);
// For every entry i whose sense[i] is 'R': range[i] must be neither NaN
// (-1225, tested first) nor infinite (-1233). Other senses are not looked
// at; a null array on either side passes.
int api_check_ranges(vrnenv* env, int64_t n, const char* sense, const double* range);

// Every idx[i] in [0, bound): else the kind letter's code for the first
// entry outside, printed and negated (1200 unprinted for other letters).
int api_check_index_range(vrnenv* env, char kind, int bound, int64_t n, const int* idx);
// No value twice in idx[0..n): else 1222 unprinted. Sorts a copy. 1001 when
// the copy cannot be allocated.
int api_check_duplicates(vrnenv* env, int64_t n, const int* idx);
// api_check_index_range, then api_check_duplicates.
int api_check_indices(vrnenv* env, char kind, int bound, int64_t n, const int* idx);
// Every entry strictly between low and high. The first entry outside: kind
// 'c' (a basis head, whose negative entries name rows) prints 1203 for a
// negative entry and 1201 otherwise; 'r', 'n', 'a' print their codes; other
// letters give 1200 unprinted.
int api_check_basis_head(vrnenv* env, char kind, int low, int high, int64_t n, const int* head);

// Lists given by begins: list k holds positions beg[k] .. beg[k+1]-1 of ind
// and val, the last list up to nnz-1; nlists lists.
//   api_check_sparse_shape: begins ascending (-1226 at the first position
//   k+1 with beg[k+1] < beg[k]); beg[0] >= 0 and beg[nlists-1] <= nnz (else
//   1200; a last list that begins at nnz is empty and allowed); every index
//   of positions beg[0] .. nnz-1 in [0, bound) (kind code). Null beg or ind,
//   nnz <= 0 or nlists <= 0 pass (there is then no list entry to read).
//   api_check_sparse_dupok: the shape, then over the same positions of val a
//   NaN scan (-1225) and an infinity scan (-1233). A null val passes.
//   api_check_sparse: as _dupok, then no index twice within one list (1222;
//   indices of different lists may repeat).
int api_check_sparse_shape(vrnenv* env, char kind, int bound, int nlists, int64_t nnz,
                           const int64_t* beg, const int* ind);
int api_check_sparse_dupok(vrnenv* env, char kind, int bound, int nlists, int64_t nnz,
                           const int64_t* beg, const int* ind, const double* val);
int api_check_sparse(vrnenv* env, char kind, int bound, int nlists, int64_t nnz, const int64_t* beg,
                     const int* ind, const double* val);

// Lists given by begins and counts, as the columns of a matrix: list k holds
// positions beg[k] .. beg[k]+cnt[k]-1.
//   api_check_sparse_counted_shape: begins ascending (-1226, position k+1);
//   beg[0] >= 0 and beg[nlists-1] <= kSparseNonzeroLimit (else 1200); for
//   each list, cnt[k] in [0, bound] (else -1227 printed with k); then every
//   list that runs into the next one, and a last list that runs past
//   kSparseNonzeroLimit, is printed as 1228 with its k, and -1228 returned
//   after all lists; then the indices of each list in [0, bound) (kind code).
//   api_check_sparse_counted: the same, but per list in order the index
//   test, no index twice in the list (1222), a NaN scan (-1225) and an
//   infinity scan (-1233) of its values, stopping at the first failure.
// A null beg, cnt, ind (or val for the full check) passes.
int api_check_sparse_counted_shape(vrnenv* env, char kind, int bound, int nlists,
                                   const int64_t* beg, const int* cnt, const int* ind);
int api_check_sparse_counted(vrnenv* env, char kind, int bound, int nlists, const int64_t* beg,
                             const int* cnt, const int* ind, const double* val);
// Largest nonzero position of counted lists, kept below 2^63 - 1 with room
// for the growth a matrix needs while it is being built.
constexpr int64_t kSparseNonzeroLimit = 9223372036800000000LL;

// Letter and number codes; the first bad entry is printed with its position.
int api_check_senses(vrnenv* env, int64_t n, const char* sense);       // 'L','G','E','R'; -1215
int api_check_bound_types(vrnenv* env, int64_t n, const char* lu);     // 'L','U','B'; -1229
int api_check_ctypes(vrnenv* env, int64_t n, const char* ctype);       // 'C','B','I','S','N'; -3021
int api_check_sos_types(vrnenv* env, int64_t n, const char* sostype);  // '1','2'; -3009
int api_check_priorities(vrnenv* env, int64_t n, const int* priority);   // >= 0; -3006
int api_check_directions(vrnenv* env, int64_t n, const int* direction);  // -1, 0, 1; -3007
int api_check_basis_status(vrnenv* env, int64_t n, const int* status);   // 0..3; -1253

// Constraint kinds a group member may name: 1 and 2 the lower and upper
// bounds of columns, 3 rows, 4 quadratic constraints, 5 SOS sets, 6 to 9 the
// general-constraint kinds.
constexpr int kConflictKindFirst = 1;
constexpr int kConflictKindLast = 9;

// Group lists of the conflict refiner and the feasibility relaxation: group g
// holds members beg[g] .. beg[g+1]-1 (the last group up to nmembers-1);
// member j is constraint ind[j] of kind kind[j] (kind 3, a row, for every
// member when kind is null). kind_count[k] is the number of constraints of
// kind k (entries 1..9 are read). Tests in order: begins ascending (-1226,
// position g+1); beg[0] >= 0 and beg[ngroups-1] <= nmembers (1200); every
// kind[j] in 1..9 (-1212 printed); every member index in [0, count of its
// kind) (1200); no constraint named twice over all groups (1222). A null beg
// or ind with groups and members to read gives 1004; 1001 when the flag
// memory of the last test cannot be allocated. The structural part (all but
// the last test) always runs; the duplicate test runs only with dup_check.
int api_check_conflict_groups_counts(vrnenv* env, const int64_t* kind_count, int ngroups,
                                     int64_t nmembers, const int64_t* beg, const int* ind,
                                     const char* kind, int dup_check);
