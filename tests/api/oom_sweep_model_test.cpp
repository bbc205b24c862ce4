// Sweep cases: building, changing and reading the model of a problem.
#include "oom_sweep.h"

namespace {

using namespace oom;

// Two columns of two coefficients each: rows 0, 1 and rows 1, 2.
void prep_two_columns(Fx& x) {
  x.I[0].set({0, 2});
  x.I[1].set({0, 1, 1, 2});
}
// Delete marks: the second entry goes.
void prep_delete_second(Fx& x) { x.I[0].set({0, 1, 0, 0, 0}); }

// A failed matrix query has zeroed the surplus and left the caller's begin
// array as it was: the widened copy goes without being copied back.
std::string matrix_after_failure(Fx& x, int fam) {
  std::string bad;
  if (out_value(x, 3, fam, kFamVRNL) != 0) bad += " surplus";
  if (out_value(x, 1, fam, kFamVRNL) != kSentinel) bad += " begin";
  return bad;
}
// A failed name query has zeroed the surplus and written no text; its name
// pointers are untouched (a temporary failed) or NULL (the conversion
// failed), never pointing into a buffer that holds no names.
std::string names_after_failure(Fx& x, int fam) {
  std::string bad;
  if (out_value(x, 0, fam, kFamSL) != 0) bad += " surplus";
  for (int k = 0; k < 4; ++k)
    if (x.names[k] != x.C[3] && x.names[k] != nullptr) bad += " pointers";
  if (x.C[0][0] != '#') bad += " text";
  return bad;
}

const oom::Case kSweepModelCases[] = {
    OOM_CASE_PREP(addcols, kLp, 0, prep_two_columns, x.env, x.lp, 2, 4, kOnes, x.out(0), x.out(1), kTwos, kZeros,
                  kOnes, const_cast<char**>(kNewNames)),
    OOM_CASE_PREP(addrows, kLp, 0, prep_two_columns, x.env, x.lp, 0, 2, 4, kOnes, "LG", x.out(0), x.out(1), kTwos,
                  nullptr, const_cast<char**>(kNewNames)),
    OOM_CASE(newcols, kLp, 0, x.env, x.lp, 2, kOnes, kZeros, kTwos, nullptr, const_cast<char**>(kNewNames)),
    OOM_CASE(newrows, kLp, 0, x.env, x.lp, 2, kOnes, "LE", nullptr, const_cast<char**>(kNewNames)),
    OOM_CASE(copylp, kEnv, 0, x.env, x.lp, 2, 1, 1, kOnes, kOnes, "L", x.zeros(), x.out(0), x.out(1), kOnes, kZeros,
             kOnes, nullptr),
    OOM_CASE_PREP(copylpwnames, kEnv, 0, [](Fx& x) { x.I[0].set({1, 1}); x.I[1].set({0, 1}); x.I[2].set({0, 0}); },
                  x.env, x.lp, 2, 1, 1, kOnes, kOnes, "L", x.out(1), x.out(0), x.out(2), kOnes, kZeros, kOnes, nullptr,
                  const_cast<char**>(kNewNames), const_cast<char**>(kNewNames + 2)),
    OOM_CASE(delcols, kLp, 0, x.env, x.lp, 1, 2),
    OOM_CASE(delrows, kLp, 0, x.env, x.lp, 0, 1),
    OOM_CASE_PREP(delsetcols, kLp, 0, prep_delete_second, x.env, x.lp, x.out(0)),
    OOM_CASE_PREP(delsetrows, kLp, 0, prep_delete_second, x.env, x.lp, x.out(0)),
    OOM_CASE_PREP(chgbds, kLp, 0, prep_two_indices, x.env, x.lp, 2, x.out(0), "UL", kTwos),
    OOM_CASE_PREP(tightenbds, kLp, 0, prep_two_indices, x.env, x.lp, 2, x.out(0), "UL", kTwos),
    OOM_CASE(chgcoef, kLp, 0, x.env, x.lp, 2, 2, 5.0),
    OOM_CASE_PREP(chgcoeflist, kLp, 0, [](Fx& x) { x.I[0].set({0, 2}); x.I[1].set({3, 2}); }, x.env, x.lp, 2,
                  x.out(0), x.out(1), kTwos),
    OOM_CASE_PREP(chgcolname, kLp, 0, prep_two_indices, x.env, x.lp, 2, x.out(0), const_cast<char**>(kNewNames)),
    OOM_CASE_PREP(chgrowname, kLp, 0, prep_two_indices, x.env, x.lp, 2, x.out(0), const_cast<char**>(kNewNames)),
    OOM_CASE(chgname, kLp, 0, x.env, x.lp, 'c', 1, "renamed"),
    OOM_CASE_PREP(chgobj, kLp, 0, prep_two_indices, x.env, x.lp, 2, x.out(0), kTwos),
    OOM_CASE(chgobjoffset, kLp, 0, x.env, x.lp, 3.5),
    OOM_CASE(chgobjsen, kLp, 0, x.env, x.lp, -1),
    OOM_CASE(chgprobname, kLp, 0, x.env, x.lp, "a longer problem name"),
    OOM_CASE(copyobjname, kLp, 0, x.env, x.lp, "a longer objective name"),
    OOM_CASE(chgprobtype, kLp, 0, x.env, x.lp, 1),
    OOM_CASE_PREP(chgrhs, kLp, 0, prep_two_indices, x.env, x.lp, 2, x.out(0), kTwos),
    OOM_CASE_PREP(chgrngval, kLp, 0, prep_two_indices, x.env, x.lp, 2, x.out(0), kTwos),
    OOM_CASE_PREP(chgsense, kLp, 0, prep_two_indices, x.env, x.lp, 2, x.out(0), "RE"),
    OOM_CASE(cleanup, kLp, 0, x.env, x.lp, 1.5),
    OOM_CASE(completelp, kLp, 0, x.env, x.lp),
    OOM_CASE(delnames, kLp, 0, x.env, x.lp),
    OOM_CASE(getcoef, kLp, 0, x.env, x.lp, 1, 3, x.D[0]),
    OOM_CASE(getcolindex, kLp, 0, x.env, x.lp, "c2", x.out(0)),
    OOM_CASE(getrowindex, kLp, 0, x.env, x.lp, "r2", x.out(0)),
    oom::outputs(OOM_CASE_PREP(getcolname, kLp, 0, prep_sentinels, x.env, x.lp, x.names, x.C[0], 4096,
                               x.out(0), 0, 3),
                 names_after_failure),
    oom::outputs(OOM_CASE_PREP(getrowname, kLp, 0, prep_sentinels, x.env, x.lp, x.names, x.C[0], 4096,
                               x.out(0), 0, 2),
                 names_after_failure),
    oom::outputs(OOM_CASE_PREP(getcols, kLp, 0, prep_sentinels, x.env, x.lp, x.out(0), x.out(1), x.out(2),
                               x.D[0], 256, x.out(3), 0, 3),
                 matrix_after_failure),
    oom::outputs(OOM_CASE_PREP(getrows, kLp, 0, prep_sentinels, x.env, x.lp, x.out(0), x.out(1), x.out(2),
                               x.D[0], 256, x.out(3), 0, 2),
                 matrix_after_failure),
    OOM_CASE(getlb, kLp, 0, x.env, x.lp, x.D[0], 0, 3),
    OOM_CASE(getub, kLp, 0, x.env, x.lp, x.D[0], 0, 3),
    OOM_CASE(getobj, kLp, 0, x.env, x.lp, x.D[0], 0, 3),
    OOM_CASE(getrhs, kLp, 0, x.env, x.lp, x.D[0], 0, 2),
    OOM_CASE(getrngval, kLp, 0, x.env, x.lp, x.D[0], 0, 2),
    OOM_CASE(getsense, kLp, 0, x.env, x.lp, x.C[0], 0, 2),
    OOM_CASE(getobjoffset, kLp, 0, x.env, x.lp, x.D[0]),
    OOM_CASE(getprobname, kLp, 0, x.env, x.lp, x.C[0], 4096, x.out(0)),
    OOM_CASE_PREP(getobjname, kLp, 0, [](Fx& x) { VRNcopyobjname(x.env, x.lp, "cost"); }, x.env, x.lp,
                  x.C[0], 4096, x.out(0)),
    OOM_CASE(getnumcols, kLp, 4, x.env, x.lp),
    OOM_CASE(getnumrows, kLp, 3, x.env, x.lp),
    OOM_CASE(getnumnz, kLp, 7, x.env, x.lp),
    OOM_CASE(getobjsen, kLp, 1, x.env, x.lp),
    OOM_CASE(getprobtype, kLp, 0, x.env, x.lp),
    OOM_CASE(getnumobjs, kLp, 1, x.env, x.lp),
    OOM_CASE(getnumpwl, kLp, 0, x.env, x.lp),
    OOM_CASE(getijrow, kLp, oom::kAny, x.env, x.lp, 1, -1, x.out(0)),
    OOM_CASE(getcolinfeas, kLp, 0, x.env, x.lp, kOnes, x.D[0], 0, 3),
    OOM_CASE(getrowinfeas, kLp, 0, x.env, x.lp, kOnes, x.D[0], 0, 2),
    OOM_CASE(slackfromx, kLp, 0, x.env, x.lp, kOnes, x.D[0]),
    OOM_CASE(djfrompi, kLp, 0, x.env, x.lp, kOnes, x.D[0]),
    OOM_CASE(qpdjfrompi, kLp, 5004, x.env, x.lp, kOnes, kOnes, x.D[0]),
    OOM_CREATE(cloneprob, kLp, other, x.env, x.lp, x.I[5].i),
    OOM_CREATE(createprob, kEnv, other, x.env, x.I[5].i, "second"),
    OOM_CASE(freeprob, kLp, 0, x.env, &x.lp),
    oom::quiet(OOM_CASE(EcacheNewCols, kLp, 0, x.env, x.lp, 2, kOnes, kZeros, kTwos, nullptr, const_cast<char**>(kNewNames))),
    oom::quiet(OOM_CASE(EcacheNewRows, kLp, 0, x.env, x.lp, 2, kOnes, "LE", nullptr, const_cast<char**>(kNewNames))),
    oom::quiet(OOM_CASE_PREP(EcacheNewNZsByNZ, kLp, 0, [](Fx& x) { x.I[0].set({0, 2}); x.I[1].set({3, 2}); }, x.env,
                             x.lp, 2, x.out(0), x.out(1), kTwos)),
    oom::quiet(OOM_CASE(EgetCache, kLp, 0, x.lp)),
    // Column types and special ordered sets.
    OOM_CASE(copyctype, kLp, 0, x.env, x.lp, "BICS"),
    OOM_CASE_PREP(chgctype, kLp, 0, prep_two_indices, x.env, x.lp, 2, x.out(0), "IB"),
    OOM_CASE(getctype, kMip, 0, x.env, x.lp, x.C[0], 0, 3),
    OOM_CASE_PREP(addsos, kMip, 0, [](Fx& x) { x.I[0].set({0}); x.I[1].set({0, 1}); }, x.env, x.lp, 1, 2, "2",
                  x.out(0), x.out(1), kSteps, const_cast<char**>(kNewNames)),
    // On a continuous problem: a failed addition leaves it continuous.
    oom::variant(OOM_CASE_PREP(addsos, kLp, 0, [](Fx& x) { x.I[0].set({0}); x.I[1].set({0, 1}); }, x.env, x.lp, 1, 2,
                               "2", x.out(0), x.out(1), kSteps, const_cast<char**>(kNewNames)),
                 "continuous"),
    OOM_CASE_PREP(copysos, kLp, 0, [](Fx& x) { x.I[0].set({0}); x.I[1].set({0, 1}); }, x.env, x.lp, 1, 2, "2",
                  x.out(0), x.out(1), kSteps, const_cast<char**>(kNewNames)),
    OOM_CASE(delsos, kMip, 0, x.env, x.lp, 0, 0),
    OOM_CASE_PREP(delsetsos, kMip, 0, [](Fx& x) { x.I[0].set({1}); }, x.env, x.lp, x.out(0)),
    OOM_CASE(getsos, kMip, 0, x.env, x.lp, x.out(0), x.C[0], x.out(1), x.out(2), x.D[0], 256, x.out(3), 0, 0),
    OOM_CASE(getsosindex, kMip, 0, x.env, x.lp, "s0", x.out(0)),
    OOM_CASE(getsosname, kMip, 0, x.env, x.lp, x.names, x.C[0], 4096, x.out(0), 0, 0),
    OOM_CASE(getsosinfeas, kMip, 0, x.env, x.lp, kOnes, x.D[0], 0, 0),
    OOM_CASE_PREP(Echgsosname, kMip, 0, [](Fx& x) { x.I[0].set({0}); }, x.env, x.lp, 1, x.out(0),
                  const_cast<char**>(kNewNames)),
    OOM_CASE(getnumbin, kMip, 1, x.env, x.lp),
    OOM_CASE(getnumint, kMip, 1, x.env, x.lp),
    OOM_CASE(getnumsemicont, kMip, 1, x.env, x.lp),
    OOM_CASE(getnumsemiint, kMip, 0, x.env, x.lp),
    OOM_CASE(getnumsos, kMip, 1, x.env, x.lp),
    // Annotations.
    OOM_CASE(newdblannotation, kLp, 0, x.env, x.lp, "weights", 1.5),
    OOM_CASE(newlongannotation, kLp, 0, x.env, x.lp, "groups", 3),
    OOM_CASE(deldblannotation, kAnnot, 0, x.env, x.lp, 0),
    OOM_CASE(dellongannotation, kAnnot, 0, x.env, x.lp, 0),
    OOM_CASE(deldblannotations, kAnnot, 0, x.env, x.lp, 0, 0),
    OOM_CASE(dellongannotations, kAnnot, 0, x.env, x.lp, 0, 0),
    OOM_CASE(getdblannotationdefval, kAnnot, 0, x.env, x.lp, 0, x.D[0]),
    OOM_CASE(getlongannotationdefval, kAnnot, 0, x.env, x.lp, 0, x.L),
    OOM_CASE(getdblannotationindex, kAnnot, 0, x.env, x.lp, "d", x.out(0)),
    OOM_CASE(getlongannotationindex, kAnnot, 0, x.env, x.lp, "l", x.out(0)),
    OOM_CASE(getdblannotationname, kAnnot, 0, x.env, x.lp, 0, x.C[0], 4096, x.out(0)),
    OOM_CASE(getlongannotationname, kAnnot, 0, x.env, x.lp, 0, x.C[0], 4096, x.out(0)),
    OOM_CASE(getdblannotations, kAnnot, 0, x.env, x.lp, 0, 1, x.D[0], 0, 3),
    OOM_CASE(getlongannotations, kAnnot, 0, x.env, x.lp, 0, 2, x.I[0].l, 0, 2),
    OOM_CASE_PREP(setdblannotations, kAnnot, 0, prep_two_indices, x.env, x.lp, 0, 1, 2, x.out(0), kTwos),
    OOM_CASE_PREP(setlongannotations, kAnnot, 0, [](Fx& x) { x.I[0].set({1, 2}); x.L[0] = 5; x.L[1] = 6; },
                  x.env, x.lp, 0, 2, 2, x.out(0), x.L),
    OOM_CASE(getnumdblannotations, kAnnot, 1, x.env, x.lp),
    OOM_CASE(getnumlongannotations, kAnnot, 1, x.env, x.lp),
};
const oom::Register kSweepModelRegister(kSweepModelCases);

}  // namespace
