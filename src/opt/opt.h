// The cores of the optimisers' neighbours that the interface reaches:
// presolve access, crush and uncrush, conflict results, leaving ratios and
// the method of a solution. The entry layer that starts the optimisers
// themselves is opt/optentry.h.
// The interface wrappers check handles, problems and their own arguments;
// everything below works on a problem that passed those checks (a fixed copy
// already replaced by the problem it was made from where the caller says so).
//
// The presolve engine is not in the library yet: its routines answer 1811
// from one place (opt_unbuilt.cpp), after the tests that tell an absent
// result from a missing solver, so that a query on an unsolved problem gets
// its real "nothing there" status.
#pragma once

#include <stdint.h>

struct vrnenv;
struct vrnlp;

// ---- Presolve information (presolve_access.cpp) ----

// 1 when the problem keeps presolve information with a presolved problem.
bool presolve_has_reduced(const vrnlp* lp);
// The presolved problem, or NULL; never fails.
int presolve_get_redlp(vrnenv* env, vrnlp* lp, const vrnlp** redlp);
// Clears the keep mark and frees the presolve information; NULL or a problem
// without it: nothing.
void presolve_free_forced(vrnenv* env, vrnlp* lp);
// All five outputs NULL 1004; without presolve information the status 0 is
// written and the arrays are left alone.
int presolve_get_stat(vrnenv* env, vrnlp* lp, int* prestat, int32_t* pcstat, int32_t* prstat,
                      int32_t* ocstat, int32_t* orstat);

// ---- Crush and uncrush: 1103 without a presolved problem ----

int presolve_crushx(vrnenv* env, vrnlp* lp, const double* x, double* prex);
int presolve_crushpi(vrnenv* env, vrnlp* lp, const double* pi, double* prepi);
int presolve_crushform(vrnenv* env, vrnlp* lp, int32_t len, const int32_t* ind, const double* val,
                       int32_t* plen, double* poffset, int32_t* pind, double* pval,
                       int presolved_numbering);
int postsolve_uncrushx(vrnenv* env, vrnlp* lp, double* x, const double* prex, int32_t xlen);
int postsolve_uncrushpi(vrnenv* env, vrnlp* lp, double* pi, const double* prepi, const double* x);
int postsolve_uncrushform(vrnenv* env, vrnlp* lp, int32_t plen, const int32_t* pind,
                          const double* pval, int32_t* len, double* offset, int32_t* ind,
                          double* val);
// Bound propagation over the rows; the two leading arrays are always NULL.
int prop_basicpresolve(vrnenv* env, vrnlp* lp, const double* lb, const double* ub, double* redlb,
                       double* redub, int* rstat);

// ---- Conflict results: 1719 without one ----

// The number of rows (distinct bound columns) of the conflict; a failure is
// reported here and stored in *status (positive, already printed); the count
// is then 0.
int32_t conflict_num_rows(vrnenv* env, vrnlp* lp, int* status);
int32_t conflict_num_cols(vrnenv* env, vrnlp* lp, int* status);
int conflict_get(vrnenv* env, vrnlp* lp, int* confstat, int32_t* rowind, int* rowstat,
                 int32_t* nrows, int32_t* colind, int* colstat, int32_t* ncols);
int conflict_get_ext(vrnenv* env, vrnlp* lp, int* grpstat, int64_t beg, int64_t end);
int conflict_write_lp(vrnenv* env, vrnlp* lp, const char* filename);
// The same onto a caller's device (1004 for NULL).
struct vrniodev;
int conflict_write_lp_dev(vrnenv* env, vrnlp* lp, const char* filename, vrniodev* dev);

// ---- Simplex and solution queries ----

// Leaving ratios of basic variables; 9003 when a ratio test meets an illegal
// pivot (the interface turns it into 1267).
int spx_mdleave(vrnenv* env, vrnlp* lp, const int32_t* ind, int32_t cnt, double* down, double* up);

// ---- Problem changes that keep a presolved problem in step ----

// Adds the rows to the problem; a presolved problem kept with it cannot take
// them yet, so its presolve information goes after a warning.
int lp_preaddrows(vrnenv* env, vrnlp* lp, int32_t rcnt, int64_t nzcnt, const double* rhs,
                  const char* sense, const int64_t* beg, const int32_t* ind, const double* val,
                  const char* const* names);
