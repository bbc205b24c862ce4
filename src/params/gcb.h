// The generic callback: registration on a problem, the invocation protocol
// the optimisers call at their fixed points, and the operations a running
// callback performs on the context record it was handed (queries, flags and
// the actions that build rows and solutions for the search). Every operation
// takes the invoking environment and the context record first; none prints
// unless its contract says so. Records and lists are params/callback_context.h.
#pragma once

#include <stdint.h>

#include "params/callback_context.h"

struct vrnenv;
struct vrnlp;

// ---- Registration (gcb_register.cpp) ----

// Stores func and handle on the problem's registration in force; the mask
// only with a function (0 otherwise). 0.
int gcb_setfunc(vrnenv* env, vrnlp* lp, int64_t mask, vrngenericfn func, void* handle);
// Reads the registration in force; each output may be NULL. 0.
int gcb_getfunc(vrnenv* env, vrnlp* lp, int64_t* mask, vrngenericfn* func, void** handle);
// Modelling-assistance callback of a problem: NULL clears it. 0.
int gcb_modelasst_setfunc(vrnenv* env, vrnlp* lp, vrnmodelasstfn func, void* handle);
int gcb_modelasst_getfunc(vrnenv* env, vrnlp* lp, vrnmodelasstfn* func, void** handle);

// Environment of an invocation in progress; NULL for NULL and between
// invocations.
vrnenv* callback_context_env(const vrncallbackcontext* ctx);
// A child environment starts with its parent's run data: run environment,
// run problem, thread count and flags (nothing of an invocation).
void cb_copy_callback_record(vrnenv* dst, const vrnenv* src);

// ---- Invocation (gcb_invoke.cpp) ----

// What an invoker attaches besides its context-specific record.
struct vrngcbsite {
  vrnlp* solved_problem;              // NULL: the run problem itself
  vrnlp* node_problem;
  void* search;                       // MIP search, or NULL
  const vrngcbsearchops* search_ops;  // NULL without a search
};

// Each invocation calls func(ctx, id, handle) with the record attached and
// returns 1006 for a nonzero result, 13 for an abort (114 when flags has
// kGcbFlagMip), else 0. A status of 0 hands the posted solutions to the
// search's store. Caches are freed and the record detached afterwards.
int gcb_invoke_threadbegin(vrnenv* env, vrngenericfn func, void* handle, vrncallbackcontext* ctx,
                           int32_t flags);
void gcb_invoke_threadend(vrnenv* env, vrngenericfn func, void* handle, vrncallbackcontext* ctx,
                          int32_t flags);
int gcb_invoke_localprogress(vrnenv* env, vrngenericfn func, void* handle, vrncallbackcontext* ctx,
                             int32_t flags, const vrngcbsite* site, vrngcblist* posted);
int gcb_invoke_globalprogress(vrnenv* env, vrngenericfn func, void* handle,
                              vrncallbackcontext* ctx, int32_t flags, const vrngcbsite* site,
                              vrngcblist* posted);
// point over the run problem's columns (borrowed); rec is the caller's.
int gcb_invoke_candidate(vrnenv* env, vrngenericfn func, void* handle, vrncallbackcontext* ctx,
                         int32_t flags, const vrngcbsite* site, vrngcbcandidate* rec,
                         void* thread, void* node, int32_t kind, double* point);
// ray over the solved problem's columns (borrowed).
int gcb_invoke_candidate_ray(vrnenv* env, vrngenericfn func, void* handle,
                             vrncallbackcontext* ctx, int32_t flags, const vrngcbsite* site,
                             vrngcbcandidate* rec, void* thread, void* node, const double* ray);
int gcb_invoke_node_relaxation(vrnenv* env, vrngenericfn func, void* handle,
                               vrncallbackcontext* ctx, int32_t flags, const vrngcbsite* site,
                               vrngcbrelaxation* rec);
int gcb_invoke_branching(vrnenv* env, vrngenericfn func, void* handle, vrncallbackcontext* ctx,
                         int32_t flags, const vrngcbsite* site, vrngcbbranching* rec);

// Free what a record's lists still hold and zero the record (ticks not
// charged).
void gcb_candidate_lists_free(vrnenv* env, vrngcbcandidate* rec);
void gcb_relaxation_record_free(vrnenv* env, vrngcbrelaxation* rec);
void gcb_branching_record_free(vrnenv* env, vrngcbbranching* rec);
void gcb_progress_list_free(vrnenv* env, vrngcblist* list);
// Frees every node of a list and empties it.
void gcb_list_free_all(vrnenv* env, vrngcblist* list);
// Frees the block held in *slot, if any, and clears the slot.
void gcb_free_held(vrnenv* env, double** slot);

// ---- Queries and flags (gcb_info.cpp, gcb_query.cpp) ----

void gcb_context_abort(vrnenv* env, vrncallbackcontext* ctx);
int gcb_getinfoint(vrnenv* env, vrncallbackcontext* ctx, int what, int32_t* out);
int gcb_getinfolong(vrnenv* env, vrncallbackcontext* ctx, int what, int64_t* out);
int gcb_getinfodbl(vrnenv* env, vrncallbackcontext* ctx, int what, double* out);

// Column ranges are inclusive over the run problem's columns; end < begin
// reads nothing and needs no array. 1200 for a range outside the columns,
// then 1004 for a NULL array; an objective pointer may be NULL.
int gcb_getincumbent(vrnenv* env, vrncallbackcontext* ctx, double* x, int begin, int end,
                     double* obj);
int gcb_getgloballb(vrnenv* env, vrncallbackcontext* ctx, double* lb, int begin, int end);
int gcb_getglobalub(vrnenv* env, vrncallbackcontext* ctx, double* ub, int begin, int end);
int gcb_getlocallb(vrnenv* env, vrncallbackcontext* ctx, double* lb, int begin, int end);
int gcb_getlocalub(vrnenv* env, vrncallbackcontext* ctx, double* ub, int begin, int end);
int gcb_candidateispoint(vrnenv* env, vrncallbackcontext* ctx, int* out);
int gcb_candidateisray(vrnenv* env, vrncallbackcontext* ctx, int* out);
int gcb_getcandidatepoint(vrnenv* env, vrncallbackcontext* ctx, double* x, int begin, int end,
                          double* obj);
int gcb_getcandidateray(vrnenv* env, vrncallbackcontext* ctx, double* ray, int begin, int end);
int gcb_getrelaxationpoint(vrnenv* env, vrncallbackcontext* ctx, double* x, int begin, int end,
                           double* obj);
int gcb_getrelaxationstatus(vrnenv* env, vrncallbackcontext* ctx, int* status, int64_t flags);
int gcb_exitcutloop(vrnenv* env, vrncallbackcontext* ctx);
int gcb_prunenode(vrnenv* env, vrncallbackcontext* ctx);

// ---- Actions (gcb_rows.cpp, gcb_branch.cpp, gcb_post.cpp) ----

// Rows in compressed form: rmatbeg has rcnt entries, the last row ends at
// nzcnt. Column indices are checked against the run problem before anything
// is stored: a bad one prints 1201 with the index and returns -1201.
int gcb_rejectcandidate(vrnenv* env, vrncallbackcontext* ctx, int rcnt, int64_t nzcnt,
                        const double* rhs, const char* sense, const int64_t* rmatbeg,
                        const int* rmatind, const double* rmatval);
int gcb_addusercuts(vrnenv* env, vrncallbackcontext* ctx, int rcnt, int64_t nzcnt,
                    const double* rhs, const char* sense, const int64_t* rmatbeg,
                    const int* rmatind, const double* rmatval, const int* purgeable,
                    const int* local);
// *seq (may be NULL) receives the child's sequence number, -1 without one.
int gcb_makebranch(vrnenv* env, vrncallbackcontext* ctx, int varcnt, const int* varind,
                   const char* varlu, const double* varbd, int rcnt, int64_t nzcnt,
                   const double* rhs, const char* sense, const int64_t* rmatbeg,
                   const int* rmatind, const double* rmatval, double nodeest, int64_t* seq);
// Indices are always checked (1201 with the index, printed, negated).
int gcb_postheursoln(vrnenv* env, vrncallbackcontext* ctx, int cnt, const int* ind,
                     const double* val, double obj, int strategy);

// Copies one row over the run problem's columns into a new row node for
// problem P. 1121 when P is not the run problem (rows are not crushed
// through presolve reductions here).
int gcb_crush_row(vrnenv* env, vrnlp* run, vrnlp* p, int nzcnt, const int* ind,
                  const double* val, char sense, double rhs, vrngcbrow** out);
