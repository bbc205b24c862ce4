// Sweep cases: a model holding every kind of section (quadratic objective,
// quadratic constraint, indicator, piecewise-linear constraint, user cut and
// lazy row) written as LP and MPS text and read back.
#include "oom_sweep.h"

namespace {

using namespace oom;

// The model written to the file, then stripped of its quadratic constraint,
// indicator, piecewise-linear constraint and cuts, so that a read puts them
// back and a failed read must leave them out.
void write_then_strip(Fx& x, const char* file) {
  VRNwriteprob(x.env, x.lp, x.path(file), nullptr);
  VRNdelqconstrs(x.env, x.lp, 0, 0);
  VRNdelindconstrs(x.env, x.lp, 0, 0);
  VRNdelpwl(x.env, x.lp, 0, 0);
  VRNfreeusercuts(x.env, x.lp);
  VRNfreelazyconstraints(x.env, x.lp);
}
void prep_lp_text(Fx& x) { write_then_strip(x, "full.lp"); }
void prep_mps_text(Fx& x) { write_then_strip(x, "full.mps"); }

const oom::Case kSweepSectionsCases[] = {
    oom::variant(OOM_CASE(writeprob, kFull, 0, x.env, x.lp, x.path("out.lp"), nullptr),
                 "lp_sections"),
    oom::variant(OOM_CASE(writeprob, kFull, 0, x.env, x.lp, x.path("out.mps"), nullptr),
                 "mps_sections"),
    oom::variant(OOM_CASE_PREP(readcopyprob, kFull, 0, prep_lp_text, x.env, x.lp, x.path("full.lp"),
                               nullptr),
                 "lp_sections"),
    oom::variant(OOM_CASE_PREP(readcopyprob, kFull, 0, prep_mps_text, x.env, x.lp,
                               x.path("full.mps"), nullptr),
                 "mps_sections"),
};
const oom::Register kSweepSectionsRegister(kSweepSectionsCases);

}  // namespace
