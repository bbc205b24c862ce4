// Sweep cases: the quadratic objective and quadratic constraints.
#include "oom_sweep.h"

namespace {

using namespace oom;

// A quadratic constraint x0^2 + x1^2 + x3 <= 5 in arrays.
void prep_qconstr(Fx& x) {
  x.I[0].set({3});
  x.I[1].set({0, 1});
  x.I[2].set({0, 1});
}
// Diagonal Q of 2 on every column, column-wise.
void prep_diagonal(Fx& x) {
  x.I[0].set({0, 1, 2, 3});
  x.I[1].set({1, 1, 1, 1});
  x.I[2].set({0, 1, 2, 3});
}

const oom::Case kSweepQuadCases[] = {
    OOM_CASE_PREP(copyquad, kLp, 0, prep_diagonal, x.env, x.lp, x.out(0), x.out(1).i, x.out(2).i,
                  kTwos),
    OOM_CASE(copyqpsep, kLp, 0, x.env, x.lp, kTwos),
    OOM_CASE(chgqpcoef, kQp, 0, x.env, x.lp, 0, 1, 0.5),
    OOM_CASE(getqpcoef, kQp, 0, x.env, x.lp, 0, 0, x.D[0]),
    OOM_CASE(getquad, kQp, 0, x.env, x.lp, x.out(0), x.out(1), x.out(2).i, x.D[0], 256, x.out(3), 0,
             3),
    OOM_CASE(getnumquad, kQp, 4, x.env, x.lp),
    OOM_CASE(getnumqpnz, kQp, 4, x.env, x.lp),
    OOM_CASE_PREP(addqconstr, kLp, 0, prep_qconstr, x.env, x.lp, 1, 2, 5.0, 'L', x.out(0).i, kOnes,
                  x.out(1).i, x.out(2).i, kOnes, "qnew"),
    OOM_CASE(delqconstrs, kQp, 0, x.env, x.lp, 0, 0),
    OOM_CASE(getnumqconstrs, kQp, 1, x.env, x.lp),
    OOM_CASE(getqconstr, kQp, 0, x.env, x.lp, x.out(0).i, x.out(1), x.D[0], x.C[0], x.out(2).i,
             x.D[1], 256, x.out(3).i, x.out(4).i, x.out(5).i, x.D[2], 256, x.out(6), 0),
    OOM_CASE(getqconstrindex, kQp, 0, x.env, x.lp, "q0", x.out(0).i),
    OOM_CASE(getqconstrname, kQp, 0, x.env, x.lp, x.C[0], 4096, x.out(0), 0),
};
const oom::Register kSweepQuadRegister(kSweepQuadCases);

}  // namespace
