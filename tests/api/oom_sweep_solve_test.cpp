// Sweep cases: optimisation, solutions, the basis, sensitivity, presolve,
// conflicts and several objectives.
#include "oom_sweep.h"

namespace {

using namespace oom;

// A basis of the solved problem as the client would pass it back.
void prep_basis(Fx& x) {
  VRNgetbase(x.env, x.lp, x.I[0].i, x.I[1].i);
  for (int k = 0; k < 256; ++k) {
    x.I[0].l[k] = x.I[0].i[k];
    x.I[1].l[k] = x.I[1].i[k];
  }
}
void prep_two_objectives(Fx& x) { VRNsetnumobjs(x.env, x.lp, 2); }
void prep_named_objectives(Fx& x) {
  VRNsetnumobjs(x.env, x.lp, 2);
  VRNmultiobjchgattribs(x.env, x.lp, 0, 0.0, 1.0, 0, 0.0, 0.0, "first");
}
void prep_multiobj_solved(Fx& x) {
  VRNsetnumobjs(x.env, x.lp, 2);
  VRNmultiobjchgattribs(x.env, x.lp, 1, 0.0, 1.0, 0, 0.0, 0.0, "second");
  VRNmultiobjopt(x.env, x.lp, nullptr);
}
void prep_infeasible_solved(Fx& x) {
  prep_infeasible(x);
  VRNlpopt(x.env, x.lp);
}
// Objective unbounded below: min -x2 with x2 free of its upper bound.
void prep_unbounded_solved(Fx& x) {
  const int col = 2;
  const char lu = 'U';
  const double inf = 1e30;
  VRNchgbds(x.env, x.lp, 1, &col, &lu, &inf);
  const double minus = -1;
  VRNchgobj(x.env, x.lp, 1, &col, &minus);
  VRNlpopt(x.env, x.lp);
}
void prep_bound_problems(Fx& x) {
  int status = 0;
  x.other = VRNcloneprob(x.env, x.lp, &status);
}

const oom::Case kSweepSolveCases[] = {
    OOM_CASE(lpopt, kLp, oom::kAny, x.env, x.lp),
    OOM_CASE(primopt, kLp, oom::kAny, x.env, x.lp),
    OOM_CASE(dualopt, kLp, oom::kAny, x.env, x.lp),
    OOM_CASE(siftopt, kLp, oom::kAny, x.env, x.lp),
    OOM_CASE(hybnetopt, kLp, oom::kAny, x.env, x.lp, 2),
    OOM_CASE(feasopt, kLp, oom::kAny, x.env, x.lp, kOnes, nullptr, nullptr, nullptr),
    OOM_CASE_PREP(feasoptext, kLp, oom::kAny, [](Fx& x) { x.I[0].set({0}); x.I[1].set({0, 1, 2}); }, x.env, x.lp, 1, 3,
                  kOnes, x.out(0), x.out(1), "RRR"),
    OOM_CASE_PREP(robustopt, kSolved, oom::kAny, prep_bound_problems, x.env, x.lp, x.other, x.other, 1.0, nullptr),
    OOM_CASE(Efeasopt, kLp, oom::kAny, x.env, x.lp, kOnes, nullptr, nullptr, nullptr, nullptr),
    OOM_CASE(baropt, kLp, oom::kAny, x.env, x.lp),
    OOM_CASE(hybbaropt, kLp, oom::kAny, x.env, x.lp, 0),
    OOM_CASE(qpopt, kQp, oom::kAny, x.env, x.lp),
    OOM_CASE(qpindefcertificate, kQp, oom::kAny, x.env, x.lp, x.D[0]),
    OOM_CASE(mipopt, kMip, oom::kAny, x.env, x.lp),
    OOM_CASE(bendersopt, kMip, oom::kAny, x.env, x.lp),
    OOM_CASE(populate, kMip, oom::kAny, x.env, x.lp),
    OOM_CASE(refinemipstartconflict, kStarts, oom::kAny, x.env, x.lp, 0, x.out(0).i, x.out(1).i),
    OOM_CASE_PREP(refinemipstartconflictext, kStarts, oom::kAny,
                  [](Fx& x) { x.I[0].set({0}); x.I[1].set({0, 1}); }, x.env, x.lp, 0, 1, 2, kOnes,
                  x.out(0), x.out(1).i, "LL"),
    OOM_CASE(getstat, kSolved, oom::kAny, x.env, x.lp),
    OOM_CASE(getmethod, kSolved, oom::kAny, x.env, x.lp),
    OOM_CASE(getobjval, kSolved, oom::kAny, x.env, x.lp, x.D[0]),
    OOM_CASE(getx, kSolved, oom::kAny, x.env, x.lp, x.D[0], 0, 3),
    OOM_CASE(getpi, kSolved, oom::kAny, x.env, x.lp, x.D[0], 0, 2),
    OOM_CASE(getdj, kSolved, oom::kAny, x.env, x.lp, x.D[0], 0, 3),
    OOM_CASE(getslack, kSolved, oom::kAny, x.env, x.lp, x.D[0], 0, 2),
    OOM_CASE(getax, kSolved, oom::kAny, x.env, x.lp, x.D[0], 0, 2),
    OOM_CASE(solution, kSolved, oom::kAny, x.env, x.lp, x.out(0).i, x.D[0], x.D[1], x.D[2], x.D[3], x.D[4]),
    OOM_CASE(solninfo, kSolved, 0, x.env, x.lp, x.out(0).i, x.out(1).i, x.out(2).i, x.out(3).i),
    OOM_CASE(checkpfeas, kSolved, oom::kAny, x.env, x.lp, x.out(0).i),
    OOM_CASE(checkdfeas, kSolved, oom::kAny, x.env, x.lp, x.out(0).i),
    OOM_CASE(checksoln, kSolved, oom::kAny, x.env, x.lp, x.out(0).i),
    OOM_CASE(getdblquality, kSolved, oom::kAny, x.env, x.lp, x.D[0], 1),
    OOM_CASE(getintquality, kSolved, oom::kAny, x.env, x.lp, x.out(0).i, 1),
    OOM_CASE(getsolnpooldblquality, kSolved, 3003, x.env, x.lp, 0, x.D[0], 1),
    OOM_CASE(Eobjfromx, kQp, 3, x.lp, kOnes),  // -1 linear, 4 from 1/2 x'Qx
    OOM_CASE(getqconstrdslack, kQp, oom::kAny, x.env, x.lp, 0, x.out(0).i, x.out(1).i, x.D[0], 8,
             x.out(2).i),
    // Exported without a slot: swept as variants in the int family.
    oom::variant(oom::Case{"Eshowquality", oom::kSolved, oom::kAny,
                           [](Fx& x, int) -> long long { return VRNEshowquality(x.env, x.lp, -1); }},
                 "direct"),
    oom::variant(oom::quiet(oom::Case{"Egetqualitymetrics", oom::kSolved, oom::kAny,
                                      [](Fx& x, int) -> long long {
                                        return VRNEgetqualitymetrics(x.env, x.lp, -1, x.D[0],
                                                                     x.out(0).i);
                                      }}),
                 "direct"),
    oom::variant(oom::quiet(oom::Case{"Egethist", oom::kFull, 0,
                                      [](Fx& x, int) -> long long {
                                        return VRNEgethist(x.env, x.lp, 'r', x.out(0).i);
                                      }}),
                 "direct"),
    oom::variant(oom::quiet(oom::Case{"Egetprobstats", oom::kFull, 0,
                                      [](Fx& x, int) -> long long {
                                        int* n = x.out(0).i;
                                        double* v = x.D[0];
                                        return VRNEgetprobstats(
                                            x.env, x.lp, n, n + 1, n + 2, n + 3, n + 4, n + 5,
                                            n + 6, n + 7, n + 8, n + 9, n + 10, n + 11, n + 12,
                                            n + 13, n + 14, n + 15, n + 16, n + 17, n + 18,
                                            n + 19, n + 20, n + 21, n + 22, n + 23, n + 24,
                                            n + 25, n + 26, n + 27, n + 28, n + 29, n + 30,
                                            n + 31, n + 32, n + 33, v, v + 1, v + 2, v + 3, v + 4,
                                            v + 5, v + 6, v + 7, v + 8, v + 9, v + 10, v + 11,
                                            v + 12, v + 13, v + 14, v + 15, v + 16, v + 17,
                                            v + 18, v + 19, v + 20, v + 21, v + 22, v + 23,
                                            v + 24, v + 25, v + 26, v + 27, v + 28, v + 29,
                                            n + 34, n + 35, n + 36, n + 37, n + 38, n + 39,
                                            n + 40, n + 41, n + 42, n + 43, n + 44, n + 45,
                                            n + 46, n + 47, n + 48, n + 49, n + 50, n + 51,
                                            n + 52, n + 53, n + 54);
                                      }}),
                 "direct"),
    OOM_CASE(getsolnpoolintquality, kSolved, 3003, x.env, x.lp, 0, x.out(0).i, 1),
    OOM_CASE(getitcnt, kSolved, oom::kAny, x.env, x.lp),
    OOM_CASE(getphase1cnt, kSolved, oom::kAny, x.env, x.lp),
    OOM_CASE(getbaritcnt, kSolved, oom::kAny, x.env, x.lp),
    OOM_CASE(getsiftitcnt, kSolved, oom::kAny, x.env, x.lp),
    OOM_CASE(getsiftphase1cnt, kSolved, oom::kAny, x.env, x.lp),
    OOM_CASE(getcrossdexchcnt, kSolved, oom::kAny, x.env, x.lp),
    OOM_CASE(getcrossdpushcnt, kSolved, oom::kAny, x.env, x.lp),
    OOM_CASE(getcrosspexchcnt, kSolved, oom::kAny, x.env, x.lp),
    OOM_CASE(getcrossppushcnt, kSolved, oom::kAny, x.env, x.lp),
    OOM_CASE(getdsbcnt, kSolved, oom::kAny, x.env, x.lp),
    OOM_CASE(getpsbcnt, kSolved, oom::kAny, x.env, x.lp),
    OOM_CASE_PREP(getray, kLp, oom::kAny, prep_unbounded_solved, x.env, x.lp, x.D[0]),
    OOM_CASE_PREP(dualfarkas, kLp, oom::kAny, prep_infeasible_solved, x.env, x.lp, x.D[0], x.D[1]),
    // The basis and its factor.
    OOM_CASE(getbase, kSolved, oom::kAny, x.env, x.lp, x.out(0).i, x.out(1).i),
    OOM_CASE_PREP(copybase, kSolved, 0, prep_basis, x.env, x.lp, x.out(0).i, x.out(1).i),
    OOM_CASE_PREP(copybasednorms, kSolved, oom::kAny, prep_basis, x.env, x.lp, x.out(0).i, x.out(1).i, kOnes),
    OOM_CASE_PREP(copystart, kSolved, 0, prep_basis, x.env, x.lp, x.out(0).i, x.out(1).i, kOnes, kOnes, kOnes,
                  kOnes),
    OOM_CASE(getbasednorms, kSolved, oom::kAny, x.env, x.lp, x.out(0).i, x.out(1).i, x.D[0]),
    OOM_CASE(getbhead, kSolved, oom::kAny, x.env, x.lp, x.out(0).i, x.D[0]),
    OOM_CASE(binvcol, kSolved, oom::kAny, x.env, x.lp, 0, x.D[0]),
    OOM_CASE(binvrow, kSolved, oom::kAny, x.env, x.lp, 0, x.D[0]),
    OOM_CASE(binvacol, kSolved, oom::kAny, x.env, x.lp, 0, x.D[0]),
    OOM_CASE(binvarow, kSolved, oom::kAny, x.env, x.lp, 0, x.D[0]),
    OOM_CASE(btran, kSolved, oom::kAny, x.env, x.lp, x.D[0]),
    OOM_CASE(ftran, kSolved, oom::kAny, x.env, x.lp, x.D[0]),
    OOM_CASE_PREP(getweight, kSolved, oom::kAny, [](Fx& x) { x.I[0].set({0}); x.I[1].set({0, 1}); }, x.env, x.lp, 1, x.out(0),
                  x.out(1).i, kOnes, x.D[0], 1),
    OOM_CASE(getgrad, kSolved, oom::kAny, x.env, x.lp, 0, x.out(0).i, x.D[0]),
    OOM_CASE(getijdiv, kSolved, oom::kAny, x.env, x.lp, x.out(0).i, x.out(1).i),
    OOM_CASE(getdnorms, kSolved, oom::kAny, x.env, x.lp, x.D[0], x.out(0).i, x.out(1).i),
    OOM_CASE(getpnorms, kSolved, oom::kAny, x.env, x.lp, x.D[0], x.D[1], x.out(0).i),
    OOM_CASE_PREP(copydnorms, kSolved, oom::kAny, [](Fx& x) { int n = 0; VRNgetdnorms(x.env, x.lp, x.D[0], x.I[0].i, &n); x.L[0] = n; },
                  x.env, x.lp, x.D[0], x.out(0).i, static_cast<int>(x.L[0])),
    OOM_CASE_PREP(copypnorms, kSolved, oom::kAny, [](Fx& x) { int n = 0; VRNgetpnorms(x.env, x.lp, x.D[0], x.D[1], &n); x.L[0] = n; },
                  x.env, x.lp, x.D[0], x.D[1], static_cast<int>(x.L[0])),
    OOM_CASE(killdnorms, kSolved, 0, x.lp),
    OOM_CASE(killpnorms, kSolved, 0, x.lp),
    OOM_CASE(pivot, kSolved, oom::kAny, x.env, x.lp, 2, -1, 0),
    OOM_CASE_PREP(pivotin, kSolved, oom::kAny, [](Fx& x) { x.I[0].set({0}); }, x.env, x.lp, x.out(0).i, 1),
    OOM_CASE_PREP(pivotout, kSolved, oom::kAny, [](Fx& x) { x.I[0].set({2}); }, x.env, x.lp, x.out(0).i, 1),
    OOM_CASE_PREP(mdleave, kSolved, oom::kAny, prep_two_indices, x.env, x.lp, x.out(0).i, 2, x.D[0], x.D[1]),
    OOM_CASE_PREP(dratio, kSolved, oom::kAny, prep_two_indices, x.env, x.lp, x.out(0).i, 2, x.D[0], x.D[1], x.out(1).i,
                  x.out(2).i, x.out(3).i, x.out(4).i),
    OOM_CASE_PREP(pratio, kSolved, oom::kAny, prep_two_indices, x.env, x.lp, x.out(0).i, 2, x.D[0], x.D[1], x.out(1).i,
                  x.out(2).i, x.out(3).i, x.out(4).i, x.out(5).i, x.I[5].i + 8),
    OOM_CASE_PREP(strongbranch, kSolved, oom::kAny, prep_two_indices, x.env, x.lp, x.out(0).i, 2, x.D[0], x.D[1], 10),
    OOM_CASE(setphase2, kSolved, oom::kAny, x.env, x.lp),
    OOM_CASE(unscaleprob, kSolved, 0, x.env, x.lp),
    // Sensitivity.
    OOM_CASE(boundsa, kSolved, oom::kAny, x.env, x.lp, 0, 3, x.D[0], x.D[1], x.D[2], x.D[3]),
    OOM_CASE(objsa, kSolved, oom::kAny, x.env, x.lp, 0, 3, x.D[0], x.D[1]),
    OOM_CASE(rhssa, kSolved, oom::kAny, x.env, x.lp, 0, 2, x.D[0], x.D[1]),
    OOM_CASE(Erangesa, kSolved, oom::kAny, x.env, x.lp, 0, 2, x.D[0], x.D[1], x.D[2], x.D[3]),
    // Presolve.
    // The dual formed by presolve: a reduced problem is built on every run.
    OOM_CASE_PREP(presolve, kLp, 0, [](Fx& x) { (void)VRNsetintparam(x.env, VRN_PARAM_PREDUAL, 1); }, x.env, x.lp, 2),
    OOM_CASE(basicpresolve, kLp, oom::kAny, x.env, x.lp, x.D[0], x.D[1], x.out(0).i),
    OOM_CASE(freepresolve, kPresolved, 0, x.env, x.lp),
    // The statuses of a kept record are not built yet.
    OOM_CASE(getprestat, kPresolved, 1811, x.env, x.lp, x.out(0).i, x.out(1).i, x.out(2).i, x.out(3).i, x.out(4).i),
    OOM_CASE(getredlp, kPresolved, 0, x.env, x.lp, &x.red),
    OOM_CASE(copyprotected, kLp, 0, x.env, x.lp, 3, x.ix().i),
    OOM_CASE_PREP(getprotected, kLp, 0, [](Fx& x) { (void)VRNcopyprotected(x.env, x.lp, 2, x.ix().i); }, x.env, x.lp,
                  x.out(0).i, x.out(1).i, 4, x.out(2).i),
    OOM_CASE(crushx, kPresolved, oom::kAny, x.env, x.lp, kOnes, x.D[0]),
    OOM_CASE(crushpi, kPresolved, oom::kAny, x.env, x.lp, kOnes, x.D[0]),
    OOM_CASE(uncrushx, kPresolved, oom::kAny, x.env, x.lp, x.D[0], kOnes),
    OOM_CASE(uncrushpi, kPresolved, oom::kAny, x.env, x.lp, x.D[0], kOnes),
    OOM_CASE(qpuncrushpi, kPresolved, 5004, x.env, x.lp, x.D[0], kOnes, kOnes),
    OOM_CASE_PREP(crushform, kPresolved, oom::kAny, prep_two_indices, x.env, x.lp, 2, x.out(0).i, kTwos, x.out(1).i, x.D[0],
                  x.out(2).i, x.D[1]),
    OOM_CASE_PREP(uncrushform, kPresolved, oom::kAny, [](Fx& x) { x.I[0].set({0}); }, x.env, x.lp, 1, x.out(0).i, kTwos,
                  x.out(1).i, x.D[0], x.out(2).i, x.D[1]),
    OOM_CASE_PREP(preaddrows, kPresolved, 0, [](Fx& x) { x.I[0].set({0}); x.I[1].set({0, 1}); }, x.env, x.lp, 1, 2,
                  kOnes, "L", x.out(0), x.out(1), kTwos, nullptr),
    OOM_CASE_PREP(prechgobj, kPresolved, 0, prep_two_indices, x.env, x.lp, 2, x.out(0), kTwos),
    // Conflicts.
    OOM_CASE_PREP(refineconflict, kLp, oom::kAny, prep_infeasible, x.env, x.lp, x.out(0).i, x.out(1).i),
    OOM_CASE_PREP(refineconflictext, kLp, oom::kAny,
                  [](Fx& x) { prep_infeasible(x); x.I[0].set({0, 1, 2}); x.I[1].set({0, 1, 2}); }, x.env, x.lp, 3, 3,
                  kOnes, x.out(0), x.out(1).i, "RRR"),
    OOM_CASE_PREP(getconflict, kLp, oom::kAny, prep_conflict, x.env, x.lp, x.out(0).i, x.out(1).i, x.out(2).i, x.out(3).i,
                  x.out(4).i, x.out(5).i, x.I[5].i + 8),
    OOM_CASE_PREP(getconflictext, kLp, oom::kAny,
                  [](Fx& x) {
                    prep_infeasible(x);
                    x.I[0].set({0, 1, 2});
                    x.I[1].set({0, 1, 2});
                    VRNrefineconflictext(x.env, x.lp, 3, 3, kOnes, x.I[0].i, x.I[1].i, "RRR");
                  },
                  x.env, x.lp, x.out(2).i, 0, 2),
    // Several objectives.
    oom::quiet(OOM_CASE(setnumobjs, kLp, 0, x.env, x.lp, 3)),
    OOM_CASE_PREP(multiobjsetobj, kLp, 0, [](Fx& x) { prep_two_objectives(x); x.I[0].set({0, 3}); }, x.env, x.lp, 1, 2,
                  x.out(0).i, kTwos, 1.0, 1.0, 2, 0.0, 0.0, "second"),
    OOM_CASE_PREP(multiobjchgattribs, kLp, 0, prep_two_objectives, x.env, x.lp, 1, 0.5, 2.0, 1, 0.0, 0.0,
                  "renamed objective"),
    OOM_CASE_PREP(multiobjgetobj, kLp, 0, prep_two_objectives, x.env, x.lp, 0, x.D[0], 0, 3, x.D[1], x.D[2],
                  x.out(0).i, x.D[3], x.D[4]),
    OOM_CASE_PREP(multiobjgetname, kLp, 0, prep_named_objectives, x.env, x.lp, 0, x.C[0], 4096, x.out(0)),
    OOM_CASE_PREP(multiobjgetindex, kLp, 0,
                  [](Fx& x) {
                    prep_two_objectives(x);
                    VRNmultiobjchgattribs(x.env, x.lp, 1, 0.0, 1.0, 0, 0.0, 0.0, "second");
                  },
                  x.env, x.lp, "second", x.out(0).i),
    OOM_CASE_PREP(multiobjopt, kLp, oom::kAny, prep_two_objectives, x.env, x.lp, nullptr),
    OOM_CASE_PREP(multiobjgetnumsolves, kLp, oom::kAny, prep_multiobj_solved, x.env, x.lp),
    OOM_CASE_PREP(multiobjgetobjval, kLp, oom::kAny, prep_multiobj_solved, x.env, x.lp, 0, x.D[0]),
    OOM_CASE_PREP(multiobjgetobjvalbypriority, kLp, oom::kAny, prep_multiobj_solved, x.env, x.lp, 0, x.D[0]),
    OOM_CASE_PREP(multiobjgetdblinfo, kLp, oom::kAny, prep_multiobj_solved, x.env, x.lp, 0, x.D[0], 1),
    OOM_CASE_PREP(multiobjgetintinfo, kLp, oom::kAny, prep_multiobj_solved, x.env, x.lp, 0, x.out(0).i, 1),
    OOM_CASE_PREP(multiobjgetlonginfo, kLp, oom::kAny, prep_multiobj_solved, x.env, x.lp, 0, x.L, 1),
    oom::Case{"multiobjgetcntinfo", oom::kLp, oom::kAny,
              [](Fx& x, int fam) -> long long {
                return fam == 1 ? VRNSmultiobjgetcntinfo(x.env, x.lp, 0, x.L, 1)
                                : VRNLmultiobjgetcntinfo(x.env, x.lp, 0, x.L, 1);
              },
              prep_multiobj_solved, oom::kFamSL},
    oom::Case{"multiobjgetdiminfo", oom::kLp, oom::kAny,
              [](Fx& x, int fam) -> long long {
                return fam == 1 ? VRNSmultiobjgetdiminfo(x.env, x.lp, 0, x.I[0].i, 1)
                                : VRNLmultiobjgetdiminfo(x.env, x.lp, 0, x.I[0].i, 1);
              },
              prep_multiobj_solved, oom::kFamSL},
};
const oom::Register kSweepSolveRegister(kSweepSolveCases);

}  // namespace
