// Invalidation of derived data. Every change of a problem's model, start,
// scaling or solver state names its change kind; the table below lists, per
// kind and in order, the steps that discard exactly what that change makes
// stale. Every step is a no-op on an absent part, so the table is the whole
// policy: no kind frees "everything" unless its row says so.
#include "mip/search/search.h"
#include "problem/lp.h"
#include "problem/lp_parts.h"

namespace {

enum InvalidateStep : uint8_t {
  kStepsEnd = 0,
  kDropFixed,
  kFreeRelated,
  kClearStatus,
  kSolClearFlag,
  kSolMarkInvalid,
  kSolFree,
  kSolFreeAux,
  kWorkFlagsClear,
  kWorkClearPending,
  kWorkFree,
  kPrimalFree,
  kDualFree,
  kDualClearFlag,
  kDualClearNormFlag,
  kDualFreeExtra,
  kRowchgReset,
  kRowmatInvalidate,
  kRowmatInvalidateLinks,
  kRowmatFree,
  kFactorFree,
  kFactorInvalidate,
  kConflictWorkFree,
  kConflictFree,
  kPresolveFree,
  kBarrierFree,
  kSearchDetach,
  kNote1,
  kNote2,
  kNote3,
  kSymmetryRelease,
  kQpSubFree,
  kQpWorkspacesFree,
  kQpSubInvalidate,
  kQpSubClearFlag,
  kSiftFree,
  kBendersFree,
  kMultiobjWorkFree,
  kStructureReset,
  kColrowMapsFree,
  kStartFree,
  kProtectedFree,
  kDropScaling,
  kPoolFiltersFree,
  kPoolFiltersClear,
  kPoolFree,
  kDerived,  // lp_free_derived with the fixed problem dropped
  kDerivedKeepFixed,
  kMipParts3,
  kHiddenDropWork,
};

constexpr int kMaxSteps = 40;
struct KindRow {
  int kind;
  InvalidateStep steps[kMaxSteps];
};

// Groups of steps that many kinds share.
#define P(level) kPresolveFree, kBarrierFree, kSearchDetach, kNote##level
#define C kConflictWorkFree, kConflictFree, P(1), kSymmetryRelease
#define B_NO_ROWMAT kRowchgReset, kDropFixed, kFreeRelated, kClearStatus
#define B B_NO_ROWMAT, kRowmatInvalidateLinks
#define S kPrimalFree, kDualFree, kWorkFree, kFactorFree, kSolFree, kMultiobjWorkFree
#define F kDualClearNormFlag, kFactorInvalidate, kSolMarkInvalid
#define T kStructureReset, kNote1, kColrowMapsFree
#define D kDerived

#define KIND3_STEPS                                                                       \
  B, kSolClearFlag, kDualClearFlag, kWorkFlagsClear, kWorkClearPending, C, kQpSubFree,    \
      kSiftFree, kBendersFree, kStructureReset, kColrowMapsFree, kMultiobjWorkFree
#define KIND4_TAIL                                                                        \
  kDropFixed, kFreeRelated, kClearStatus, kSiftFree, kSolClearFlag, kDualClearFlag,       \
      kWorkClearPending, C, kQpSubClearFlag, kBendersFree, kColrowMapsFree, kMultiobjWorkFree
#define KIND7_TAIL \
  C, kQpSubFree, kSiftFree, kBendersFree, kStructureReset, kColrowMapsFree, kMultiobjWorkFree
#define KIND19_STEPS kDualFreeExtra, kRowchgReset, D, T, kHiddenDropWork
#define KIND31_HEAD B, S, kConflictWorkFree, kConflictFree
#define KIND31_TAIL \
  kSymmetryRelease, kQpSubFree, kSiftFree, kBendersFree, kStructureReset, kColrowMapsFree
#define KIND39_STEPS \
  kClearStatus, kPrimalFree, kBarrierFree, kSiftFree, kBendersFree, kMultiobjWorkFree
#define KIND42_STEPS kClearStatus, S, kRowmatFree, kBarrierFree, kSiftFree, kBendersFree
#define KIND43_STEPS                                                                       \
  kFreeRelated, kClearStatus, kRowmatInvalidate, kSolClearFlag, kDualClearFlag, F,         \
      kBarrierFree, kPresolveFree, kSearchDetach, kNote1, kQpSubInvalidate, kSiftFree
#define KIND56_STEPS kSolClearFlag, kDualClearFlag, kSiftFree
#define KIND68_STEPS kRowchgReset, D, kStructureReset, kNote1, kHiddenDropWork

constexpr KindRow kLpInvalidateKinds[] = {
    {1, {kDropFixed, P(1), kSymmetryRelease, kStructureReset}},
    {2, {kDropFixed, kFactorFree, kSolFree, P(1), kSymmetryRelease, kStructureReset}},
    {3, {KIND3_STEPS}},
    {4, {kRowmatInvalidate, KIND4_TAIL}},
    {5, {KIND4_TAIL}},
    {6,
     {kFreeRelated, kClearStatus, kSiftFree, kRowmatInvalidate, kSolClearFlag, kDualClearFlag,
      kWorkFlagsClear, kWorkClearPending, C, kQpSubFree, kColrowMapsFree, kMultiobjWorkFree}},
    {7, {B, KIND7_TAIL}},
    {8, {D, T}},
    {9, {B_NO_ROWMAT, KIND7_TAIL, kHiddenDropWork}},
    {11, {kHiddenDropWork}},
    {10, {D, T}},
    {12, {D, T}},
    {13,
     {kDropFixed, kFreeRelated, kClearStatus, kSolClearFlag, kDualClearFlag, P(1), kQpSubFree,
      kQpWorkspacesFree, kBendersFree, kSiftFree, kMultiobjWorkFree}},
    {14,
     {kDropFixed, kFreeRelated, kSiftFree, kClearStatus, kSolClearFlag, kDualClearFlag, P(1),
      kQpSubFree, kQpWorkspacesFree, kBendersFree, kColrowMapsFree, kMultiobjWorkFree}},
    {17,
     {kDropFixed, kFreeRelated, kClearStatus, kSiftFree, kSolClearFlag, kDualClearFlag, P(2),
      kSymmetryRelease, kQpSubFree, kBendersFree, kColrowMapsFree, kMultiobjWorkFree}},
    {18,
     {D, kStartFree, kProtectedFree, kDropScaling, kStructureReset, kPoolFiltersFree, kPoolFree,
      kColrowMapsFree}},
    {19, {KIND19_STEPS}},
    {20, {kHiddenDropWork}},
    {23, {KIND19_STEPS}},
    {24, {KIND19_STEPS}},
    {25, {kDropFixed, kFreeRelated}},
    {26, {D, kQpWorkspacesFree, T}},
    {28, {D, kQpWorkspacesFree, T}},
    {29, {D, T}},
    {30,
     {kRowchgReset,
      kDropFixed,
      kFreeRelated,
      kSolMarkInvalid,
      kMultiobjWorkFree,
      kClearStatus,
      kRowmatInvalidateLinks,
      kPrimalFree,
      kDualFree,
      kWorkFree,
      kConflictWorkFree,
      kConflictFree,
      P(3),
      kSymmetryRelease,
      kQpSubFree,
      kSiftFree,
      kBendersFree,
      kStructureReset,
      kColrowMapsFree,
      kHiddenDropWork}},
    {31, {KIND31_HEAD, P(3), KIND31_TAIL}},
    {33, {KIND31_HEAD, P(1), KIND31_TAIL}},
    {34, {KIND31_HEAD, P(1), KIND31_TAIL}},
    {35, {KIND31_HEAD, P(1), KIND31_TAIL}},
    {36, {B, S, C, kQpSubFree, kStructureReset, kBendersFree, kColrowMapsFree}},
    {38,
     {kClearStatus, kSolClearFlag, kDualFree, kBarrierFree, kSiftFree, kBendersFree,
      kMultiobjWorkFree}},
    {39, {KIND39_STEPS}},
    {40, {KIND39_STEPS}},
    {41, {kClearStatus, S, kRowmatFree, kSiftFree, kBendersFree}},
    {42, {KIND42_STEPS}},
    {43, {KIND43_STEPS}},
    {44, {KIND43_STEPS}},
    {45,
     {kClearStatus, kRowmatInvalidate, kSolClearFlag, kDualClearFlag, F, kBarrierFree,
      kQpSubInvalidate, kSiftFree}},
    {46, {kDualClearNormFlag}},
    {47,
     {kClearStatus, kDualClearFlag, kDualClearNormFlag, kPrimalFree, kFactorFree, kSolFree,
      kMultiobjWorkFree, kRowmatFree, kBarrierFree, kBendersFree}},
    {49, {KIND42_STEPS}},
    {50, {KIND42_STEPS}},
    {51, {KIND42_STEPS}},
    {52, {KIND42_STEPS}},
    {53,
     {kRowmatInvalidate, kSolClearFlag, kDualClearFlag, kWorkFlagsClear, kWorkClearPending, F,
      kSiftFree}},
    {54,
     {kFreeRelated, kClearStatus, kPresolveFree, kSearchDetach, kSymmetryRelease, kSiftFree,
      kMultiobjWorkFree}},
    {55,
     {kSolFreeAux, kRowmatInvalidate, kSolClearFlag, kDualClearFlag, kDualClearNormFlag,
      kSiftFree}},
    {56, {KIND56_STEPS}},
    {58, {KIND56_STEPS}},
    {59, {kPrimalFree, kDualFree, kWorkFree, kFactorFree, kRowmatFree}},
    {60, {KIND3_STEPS}},
    {62, {D, T}},
    {63, {kClearStatus, kSiftFree, kBendersFree, kMultiobjWorkFree}},
    {64, {D, kStartFree, T}},
    {66,
     {kClearStatus, kPrimalFree, kDualFree, kBarrierFree, kWorkFree, kFactorFree, kSolFree,
      kMultiobjWorkFree, kRowmatFree, kSiftFree}},
    {67,
     {kMipParts3, kDerivedKeepFixed, kStartFree, kQpSubInvalidate, kStructureReset, kDropScaling,
      kQpWorkspacesFree, kPoolFiltersClear, kPoolFree}},
    {68, {KIND68_STEPS}},
    {69, {KIND68_STEPS}},
};

#undef P
#undef C
#undef B_NO_ROWMAT
#undef B
#undef S
#undef F
#undef T
#undef D

void run_step(vrnenv* env, vrnlp* lp, InvalidateStep step) {
  switch (step) {
    case kStepsEnd:
      break;
    case kDropFixed: lp_drop_fixed(env, lp); break;
    case kFreeRelated: lp_free_related(env, lp); break;
    case kClearStatus: lp_clear_status(lp); break;
    case kSolClearFlag: lp_sol_clear_flag(lp); break;
    case kSolMarkInvalid: lp_sol_mark_invalid(lp); break;
    case kSolFree: lp_sol_free(env, lp); break;
    case kSolFreeAux: lp_sol_free_aux(env, lp); break;
    case kWorkFlagsClear: lp_work_flags_clear(lp); break;
    case kWorkClearPending: lp_work_clear_pending(lp); break;
    case kWorkFree: lp_work_free(env, lp); break;
    case kPrimalFree: spx_free_primal_state(env, lp); break;
    case kDualFree: spx_free_dual_state(env, lp); break;
    case kDualClearFlag: dual_state_clear_flag(lp); break;
    case kDualClearNormFlag: dual_state_clear_norm_flag(lp); break;
    case kDualFreeExtra: dual_state_free_extra(env, lp); break;
    case kRowchgReset: spx_rowchg_reset(env, lp); break;
    case kRowmatInvalidate: rowmat_invalidate(env, lp); break;
    case kRowmatInvalidateLinks: rowmat_invalidate_and_links(env, lp); break;
    case kRowmatFree: rowmat_free(env, lp); break;
    case kFactorFree: factor_free(env, lp); break;
    case kFactorInvalidate: factor_invalidate(lp); break;
    case kConflictWorkFree: lp_free_conflict_work(env, lp); break;
    case kConflictFree: conflict_free(env, lp); break;
    case kPresolveFree: presolve_free(env, lp); break;
    case kBarrierFree: lp_free_barrier_work(env, lp); break;
    case kSearchDetach: search_context_detach(env, lp); break;
    case kNote1: solnpool_note_change(lp, 1); break;
    case kNote2: solnpool_note_change(lp, 2); break;
    case kNote3: solnpool_note_change(lp, 3); break;
    case kSymmetryRelease: workspace_symmetry_clear(env, lp->mip); break;
    case kQpSubFree: qp_free_subproblem(env, lp); break;
    case kQpWorkspacesFree: qp_free_workspaces(env, lp); break;
    case kQpSubInvalidate: qp_invalidate_subproblem(env, lp); break;
    case kQpSubClearFlag: qp_subproblem_clear_flag(lp); break;
    case kSiftFree: lp_free_sifting(env, lp); break;
    case kBendersFree: benders_free(env, lp); break;
    case kMultiobjWorkFree: lp_free_multiobj_work(env, lp); break;
    case kStructureReset: lp_structure_reset(lp); break;
    case kColrowMapsFree: lp_free_colrow_maps(env, lp); break;
    case kStartFree: lp_start_free(env, lp); break;
    case kProtectedFree: lp_free_protected(env, lp); break;
    case kDropScaling: lp_drop_scaling(env, lp); break;
    case kPoolFiltersFree: solnpool_filters_free(env, lp); break;
    case kPoolFiltersClear: solnpool_filters_clear(env, lp); break;
    case kPoolFree: solnpool_free(env, lp); break;
    case kDerived: lp_free_derived(env, lp, 1); break;
    case kDerivedKeepFixed: lp_free_derived(env, lp, 0); break;
    case kMipParts3: mip_workspace_release(env, lp, 3); break;
    case kHiddenDropWork: hidden_rows_drop_work(env, lp); break;
  }
}

}  // namespace

void lp_free_derived(vrnenv* env, vrnlp* lp, int drop_fixed) {
  if (drop_fixed) lp_drop_fixed(env, lp);
  lp_free_related(env, lp);
  lp_clear_status(lp);
  spx_free_primal_state(env, lp);
  spx_free_dual_state(env, lp);
  lp_work_free(env, lp);
  factor_free(env, lp);
  lp_sol_free(env, lp);
  rowmat_free(env, lp);
  lp_free_conflict_work(env, lp);
  conflict_free(env, lp);
  presolve_free(env, lp);
  lp_free_barrier_work(env, lp);
  search_context_detach(env, lp);
  workspace_symmetry_clear(env, lp->mip);
  qp_free_subproblem(env, lp);
  lp_free_sifting(env, lp);
  benders_free(env, lp);
  lp_free_multiobj_work(env, lp);
}

void lp_invalidate(vrnenv* env, vrnlp* lp, int kind) {
  // Kind 67 alone follows the chain of fixed problems; every other kind
  // drops the fixed problem or leaves it alone.
  for (; lp != nullptr; lp = kind == 67 ? lp->fixed : nullptr) {
    for (const KindRow& row : kLpInvalidateKinds) {
      if (row.kind != kind) continue;
      for (InvalidateStep s : row.steps) {
        if (s == kStepsEnd) break;
        run_step(env, lp, s);
      }
      break;
    }
  }
}
