// Sweep cases: MIP starts held by a problem, their files and devices. A
// failed call must leave the held starts, their effort levels and names as
// they were (the fingerprint lists all three).
#include "oom_sweep.h"

#include <fstream>
#include <iterator>
#include <string>

namespace {

using namespace oom;

// One start {c0 = 0, c2 = 4} of effort level 2.
void prep_start(Fx& x) {
  x.I[0].set({0});
  x.I[1].set({0, 2});
  x.I[2].set({2});
  x.I[3].set({1});
}
// The two held starts written to a file, then the second deleted, so that
// a read replaces one start by two.
void prep_start_file(Fx& x) {
  VRNwritemipstarts(x.env, x.lp, x.path("in.mst"), 0, 1);
  VRNdelmipstarts(x.env, x.lp, 1, 1);
}
// The same file in memory: text in x.C[1], length in x.L[0].
void prep_start_block(Fx& x) {
  prep_start_file(x);
  std::ifstream in(x.path("in.mst"), std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  x.L[0] = static_cast<long long>(text.copy(x.C[1], sizeof x.C[1]));
}

const oom::Case kSweepMipstartCases[] = {
    OOM_CASE_PREP(addmipstarts, kStarts, 0, prep_start, x.env, x.lp, 1, 2, x.out(0), x.out(1).i,
                  kSteps, x.out(3).i, const_cast<char**>(kNewNames)),
    // The first starts of a problem: a failure leaves it without any.
    oom::variant(OOM_CASE_PREP(addmipstarts, kMip, 0, prep_start, x.env, x.lp, 1, 2, x.out(0),
                               x.out(1).i, kSteps, x.out(3).i, const_cast<char**>(kNewNames)),
                 "first"),
    OOM_CASE_PREP(chgmipstarts, kStarts, 0, prep_start, x.env, x.lp, 1, x.out(3).i, 2, x.out(0),
                  x.out(1).i, kSteps, x.out(2).i),
    OOM_CASE(delmipstarts, kStarts, 0, x.env, x.lp, 0, 0),
    OOM_CASE_PREP(
        delsetmipstarts, kStarts, 0,
        [](Fx& x) {
          x.I[0].set({1, 0});
        },
        x.env, x.lp, x.out(0).i),
    OOM_CASE(getmipstarts, kStarts, 0, x.env, x.lp, x.out(0), x.out(1), x.out(2).i, x.D[0],
             x.out(3).i, 256, x.out(4), 0, 1),
    OOM_CASE(getmipstartindex, kStarts, 0, x.env, x.lp, "m1", x.out(0).i),
    OOM_CASE(getmipstartname, kStarts, 0, x.env, x.lp, x.names, x.C[0], 4096, x.out(0), 0, 1),
    OOM_CASE(getnummipstarts, kStarts, 2, x.env, x.lp),
    OOM_CASE(writemipstarts, kStarts, 0, x.env, x.lp, x.path("out.mst"), 0, 1),
    OOM_CASE_PREP(Ewritemipstartsdev, kStarts, 0, prep_device, x.env, x.lp, "out.mst", x.dev, 0, 1),
    OOM_CASE_PREP(readcopymipstarts, kStarts, 0, prep_start_file, x.env, x.lp, x.path("in.mst")),
    oom::variant(OOM_CASE_PREP(Ereadcopymipstarts, kStarts, 0, prep_start_block, x.env, x.lp,
                               "in.mst", reinterpret_cast<const VRNBYTE*>(x.C[1]), x.L[0]),
                 "block"),
};
const oom::Register kSweepMipstartRegister(kSweepMipstartCases);

}  // namespace
