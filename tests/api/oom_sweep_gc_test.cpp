// Sweep cases: indicator and piecewise-linear constraints, user cuts and
// lazy constraints.
#include "oom_sweep.h"

namespace {

using namespace oom;

// One row x0 + x1 <= 1 in arrays.
void prep_row(Fx& x) {
  x.I[0].set({0});
  x.I[1].set({0, 1});
}
// One indicator: x0 = 1 implies x3 <= 2.
void prep_indicator(Fx& x) {
  x.I[0].set({1});
  x.I[1].set({0});
  x.I[2].set({0});
  x.I[3].set({0});
  x.I[4].set({3});
}

// A failed name query has zeroed the surplus and written no text.
std::string name_after_failure(Fx& x, int fam) {
  std::string bad;
  if (out_value(x, 0, fam, kFamSL) != 0) bad += " surplus";
  if (x.C[0][0] != '#') bad += " text";
  return bad;
}

const oom::Case kSweepGcCases[] = {
    OOM_CASE_PREP(addindconstr, kMip, 0, prep_indicator, x.env, x.lp, 0, 0, 1, 2.0, 'L', x.out(4).i,
                  kOnes, "inew"),
    OOM_CASE_PREP(addindconstraints, kMip, 0, prep_indicator, x.env, x.lp, 1, x.out(0).i,
                  x.out(1).i, x.out(2).i, 1, kTwos, "L", x.out(3), x.out(4).i, kOnes,
                  const_cast<char**>(kNewNames)),
    OOM_CASE(delindconstrs, kGen, 0, x.env, x.lp, 0, 0),
    OOM_CASE(getindconstr, kGen, 0, x.env, x.lp, x.out(0).i, x.out(1).i, x.out(2).i, x.D[0], x.C[0],
             x.out(3).i, x.D[1], 256, x.out(4).i, 0),
    OOM_CASE(getindconstrindex, kGen, 0, x.env, x.lp, "i0", x.out(0).i),
    OOM_CASE(getindconstrname, kGen, 0, x.env, x.lp, x.C[0], 4096, x.out(0), 0),
    OOM_CASE(getnumindconstrs, kGen, 1, x.env, x.lp),
    OOM_CASE(addpwl, kLp, 0, x.env, x.lp, 3, 2, 0.0, 1.0, 3, kSteps, kTwos, "pnew"),
    OOM_CASE(delpwl, kGen, 0, x.env, x.lp, 0, 0),
    OOM_CASE_PREP(
        delsetpwl, kGen, 0, [](Fx& x) { x.I[0].set({1}); }, x.env, x.lp, x.out(0).i),
    OOM_CASE(getpwl, kGen, 0, x.env, x.lp, 0, x.out(0).i, x.out(1).i, x.D[0], x.D[1], x.out(2).i,
             x.D[2], x.D[3], 256, x.out(3).i),
    OOM_CASE(getpwlindex, kGen, 0, x.env, x.lp, "p0", x.out(0).i),
    oom::outputs(
        OOM_CASE_PREP(getpwlname, kGen, 0, prep_sentinels, x.env, x.lp, x.C[0], 4096, x.out(0), 0),
        name_after_failure),
    OOM_CASE_PREP(addusercuts, kLp, 0, prep_row, x.env, x.lp, 1, 2, kOnes, "L", x.out(0),
                  x.out(1).i, kOnes, const_cast<char**>(kNewNames)),
    OOM_CASE_PREP(addlazyconstraints, kLp, 0, prep_row, x.env, x.lp, 1, 2, kOnes, "L", x.out(0),
                  x.out(1).i, kOnes, const_cast<char**>(kNewNames)),
    OOM_CASE(freeusercuts, kGen, 0, x.env, x.lp),
    OOM_CASE(freelazyconstraints, kGen, 0, x.env, x.lp),
    OOM_CASE(getnumusercuts, kGen, 1, x.env, x.lp),
    OOM_CASE(getnumlazyconstraints, kGen, 1, x.env, x.lp),
};
const oom::Register kSweepGcRegister(kSweepGcCases);

}  // namespace
