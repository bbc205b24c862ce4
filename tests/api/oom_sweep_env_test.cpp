// Sweep cases: the environment, its channels, parameters, parameter sets,
// callbacks, problem handles and files.
#include "oom_sweep.h"

namespace {

using namespace oom;

int no_callback(CVRNENVptr, void*, int, void*) { return 0; }
int no_prof_callback(CVRNENVptr, int, void*) { return 0; }
int no_generic_callback(VRNCALLBACKCONTEXTptr, VRNLONG, void*) { return 0; }
int no_assist_callback(int, const char*, void*) { return 0; }
void no_output(void*, const char*) {}

void prep_paramset(Fx& x) {
  int status = 0;
  x.ps = VRNparamsetcreate(x.env, &status);
  VRNparamsetaddint(x.env, x.ps, VRN_PARAM_ADVIND, 0);
  VRNparamsetadddbl(x.env, x.ps, VRN_PARAM_TILIM, 100.0);
  VRNparamsetaddstr(x.env, x.ps, VRN_PARAM_WORKDIR, "/tmp/work");
  VRNparamsetaddlong(x.env, x.ps, VRN_PARAM_NODELIM, 1000);
}
void prep_two_paramsets(Fx& x) {
  prep_paramset(x);
  int status = 0;
  x.ps2 = VRNparamsetcreate(x.env, &status);
}
void prep_changed_params(Fx& x) {
  VRNsetintparam(x.env, VRN_PARAM_ADVIND, 0);
  VRNsetdblparam(x.env, VRN_PARAM_TILIM, 100.0);
  VRNsetstrparam(x.env, VRN_PARAM_WORKDIR, "/tmp/work");
}
void prep_funcdest(Fx& x) { VRNaddfuncdest(x.env, x.results, nullptr, no_output); }
void prep_close(Fx& x) { VRNfreeprob(x.env, &x.lp); }
void prep_serializer(Fx& x) { VRNserializercreate(&x.ser); }
void prep_stored_lp(Fx& x) {
  VRNserializercreate(&x.ser);
  VRNstoreLPhandle(x.env, x.ser, x.lp);
  VRNdeserializercreate(&x.deser, VRNserializerlength(x.ser), VRNserializerpayload(x.ser));
}
// Files the readers take, written by the library itself.
void prep_param_file(Fx& x) {
  prep_changed_params(x);
  VRNwriteparam(x.env, x.path("in.prm"));
}
void prep_paramset_file(Fx& x) {
  prep_param_file(x);
  int status = 0;
  x.ps = VRNparamsetcreate(x.env, &status);
}
// A start basis: the slacks basic, every column at its lower bound; the
// basis writers write it where no optimiser has left one.
void prep_start_basis(Fx& x) {
  static const int cstat[4] = {0, 0, 0, 0}, rstat[3] = {1, 1, 1};
  VRNcopybase(x.env, x.lp, cstat, rstat);
}
void prep_start_basis_device(Fx& x) {
  prep_start_basis(x);
  prep_device(x);
}
void prep_basis_file(Fx& x) {
  prep_start_basis(x);
  VRNmbasewrite(x.env, x.lp, x.path("in.bas"));
}
void prep_solution_file(Fx& x) { VRNsolwrite(x.env, x.lp, x.path("in.sol")); }
void prep_conflict_device(Fx& x) {
  prep_conflict(x);
  prep_device(x);
}
// A model in memory: one row, two columns, one of them integer.
const char kSmallMps[] =
    "NAME          block\n"
    "ROWS\n"
    " N  obj\n"
    " L  c1\n"
    "COLUMNS\n"
    "    MARKER                 'MARKER'                 'INTORG'\n"
    "    x         obj       1.0          c1        1.0\n"
    "    MARKER                 'MARKER'                 'INTEND'\n"
    "    y         obj       2.0          c1        1.0\n"
    "RHS\n"
    "    rhs       c1        4.0\n"
    "BOUNDS\n"
    " UP bnd       x         3.0\n"
    "ENDATA\n";

void prep_lp_file(Fx& x) { VRNwriteprob(x.env, x.lp, x.path("in.lp"), "LP"); }
void prep_lp_file_generated(Fx& x) {
  prep_lp_file(x);
  VRNsetintparam(x.env, 1152, 1);
}
void prep_annotation_file(Fx& x) { VRNwriteannotations(x.env, x.lp, x.path("in.ann")); }

const oom::Case kCases[] = {
    // Channels and messages.
    oom::quiet(OOM_CASE(getchannels, kEnv, 0, x.env, &x.results, &x.warning, &x.error, &x.log)),
    oom::quiet(OOM_CASE(addfuncdest, kEnv, 0, x.env, x.results, nullptr, no_output)),
    oom::quiet(
        OOM_CASE_PREP(delfuncdest, kEnv, 0, prep_funcdest, x.env, x.results, nullptr, no_output)),
    oom::quiet(OOM_CASE_PREP(disconnectchannel, kEnv, 0, prep_funcdest, x.env, x.results)),
    oom::quiet(OOM_CASE_PREP(flushchannel, kEnv, 0, prep_funcdest, x.env, x.results)),
    oom::quiet(OOM_CASE(flushstdchannels, kEnv, 0, x.env)),
    OOM_CASE_PREP(msgstr, kEnv, 3, prep_funcdest, x.results, "ab\n"),
    oom::quiet(OOM_CASE_PREP(msg, kEnv, 6, prep_funcdest, x.results, "%d %s\n", 12, "cd")),
    OOM_CASE_PREP(closeVARNO, kLp, 0, prep_close, &x.env),
    // Environment queries.
    OOM_CASE(version, kEnv, 0, x.env),
    OOM_CASE(versionnumber, kEnv, 0, x.env, x.out(0).i),
    OOM_CASE(geterrorstring, kEnv, 0, x.env, 1001, x.C[0]),
    OOM_CASE(getstatstring, kEnv, 0, x.env, 1, x.C[0]),
    OOM_CASE(getnumcores, kEnv, 0, x.env, x.out(0).i),
    OOM_CASE(gettime, kEnv, 0, x.env, x.D[0]),
    OOM_CASE(getdettime, kEnv, 0, x.env, x.D[0]),
    OOM_CASE(setterminate, kEnv, 0, x.env, reinterpret_cast<volatile int*>(x.I[0].i)),
    OOM_CASE(getlogfilename, kEnv, 0, x.env, x.C[0], 4096, x.out(0)),
    oom::quiet(OOM_CASE(setlogfilename, kEnv, 0, x.env, x.path("run.log"), "w")),
    OOM_CASE(Ehasvmconfig, kEnv, 0, x.env, x.out(0).i),
    // Parameters.
    OOM_CASE(setintparam, kEnv, 0, x.env, VRN_PARAM_ADVIND, 0),
    OOM_CASE(setlongparam, kEnv, 0, x.env, VRN_PARAM_NODELIM, 1000),
    OOM_CASE(setdblparam, kEnv, 0, x.env, VRN_PARAM_TILIM, 100.0),
    OOM_CASE(setstrparam, kEnv, 0, x.env, VRN_PARAM_WORKDIR, "/tmp/a/longer/working/directory"),
    OOM_CASE(getintparam, kEnv, 0, x.env, VRN_PARAM_ADVIND, x.out(0).i),
    OOM_CASE(getlongparam, kEnv, 0, x.env, VRN_PARAM_NODELIM, x.L),
    OOM_CASE(getdblparam, kEnv, 0, x.env, VRN_PARAM_TILIM, x.D[0]),
    OOM_CASE(getstrparam, kEnv, 0, x.env, VRN_PARAM_WORKDIR, x.C[0]),
    OOM_CASE(infointparam, kEnv, 0, x.env, VRN_PARAM_ADVIND, x.out(0).i, x.out(1).i, x.out(2).i),
    OOM_CASE(infolongparam, kEnv, 0, x.env, VRN_PARAM_NODELIM, x.L, x.L + 1, x.L + 2),
    OOM_CASE(infodblparam, kEnv, 0, x.env, VRN_PARAM_TILIM, x.D[0], x.D[1], x.D[2]),
    OOM_CASE(infostrparam, kEnv, 0, x.env, VRN_PARAM_WORKDIR, x.C[0]),
    OOM_CASE(getparamname, kEnv, 0, x.env, VRN_PARAM_ADVIND, x.C[0]),
    OOM_CASE(getparamhiername, kEnv, 0, x.env, VRN_PARAM_ADVIND, x.C[0]),
    OOM_CASE(getparamnum, kEnv, 0, x.env, "VRN_PARAM_ADVIND", x.out(0).i),
    OOM_CASE(getparamtype, kEnv, 0, x.env, VRN_PARAM_ADVIND, x.out(0).i),
    OOM_CASE_PREP(getchgparam, kEnv, 0, prep_changed_params, x.env, x.out(0).i, x.out(1).i, 256,
                  x.out(2).i),
    OOM_CASE_PREP(setdefaults, kEnv, 0, prep_changed_params, x.env),
    OOM_CASE(Eencodedstrparam, kEnv, 0, x.env, VRN_PARAM_WORKDIR, x.out(0).i),
    OOM_CASE(Efixparam, kEnv, 0, x.env, VRN_PARAM_ADVIND),
    // Parameter sets.
    OOM_CREATE(paramsetcreate, kEnv, ps, x.env, x.I[5].i),
    OOM_CASE_PREP(paramsetfree, kEnv, 0, prep_paramset, x.env, &x.ps),
    OOM_CASE_PREP(paramsetaddint, kEnv, 0, prep_two_paramsets, x.env, x.ps2, VRN_PARAM_ADVIND, 2),
    OOM_CASE_PREP(paramsetaddlong, kEnv, 0, prep_two_paramsets, x.env, x.ps2, VRN_PARAM_NODELIM, 2),
    OOM_CASE_PREP(paramsetadddbl, kEnv, 0, prep_two_paramsets, x.env, x.ps2, VRN_PARAM_TILIM, 2.0),
    OOM_CASE_PREP(paramsetaddstr, kEnv, 0, prep_two_paramsets, x.env, x.ps2, VRN_PARAM_WORKDIR,
                  "/tmp/b"),
    OOM_CASE_PREP(paramsetdel, kEnv, 0, prep_paramset, x.env, x.ps, VRN_PARAM_TILIM),
    OOM_CASE_PREP(paramsetcopy, kEnv, 0, prep_two_paramsets, x.env, x.ps2, x.ps),
    OOM_CASE_PREP(paramsetapply, kEnv, 0, prep_paramset, x.env, x.ps),
    OOM_CASE_PREP(paramsetgetint, kEnv, 0, prep_paramset, x.env, x.ps, VRN_PARAM_ADVIND,
                  x.out(0).i),
    OOM_CASE_PREP(paramsetgetlong, kEnv, 0, prep_paramset, x.env, x.ps, VRN_PARAM_NODELIM, x.L),
    OOM_CASE_PREP(paramsetgetdbl, kEnv, 0, prep_paramset, x.env, x.ps, VRN_PARAM_TILIM, x.D[0]),
    OOM_CASE_PREP(paramsetgetstr, kEnv, 0, prep_paramset, x.env, x.ps, VRN_PARAM_WORKDIR, x.C[0]),
    OOM_CASE_PREP(paramsetgetids, kEnv, 0, prep_paramset, x.env, x.ps, x.out(0).i, x.out(1).i, 256,
                  x.out(2).i),
    OOM_CASE_PREP(paramsetwrite, kEnv, 0, prep_paramset, x.env, x.ps, x.path("set.prm")),
    OOM_CASE_PREP(paramsetreadcopy, kEnv, 0, prep_paramset_file, x.env, x.ps, x.path("in.prm")),
    // Callbacks.
    OOM_CASE(setlpcallbackfunc, kEnv, 0, x.env, no_callback, nullptr),
    OOM_CASE(setnetcallbackfunc, kEnv, 0, x.env, no_callback, nullptr),
    OOM_CASE(settuningcallbackfunc, kEnv, 0, x.env, no_callback, nullptr),
    OOM_CASE(setinfocallbackfunc, kEnv, 0, x.env, no_callback, nullptr),
    OOM_CASE(setmipcallbackfunc, kEnv, 0, x.env, no_callback, nullptr),
    OOM_CASE(setprofcallbackfunc, kEnv, 0, x.env, no_prof_callback, nullptr),
    OOM_CASE(getlpcallbackfunc, kEnv, 0, x.env, reinterpret_cast<VRNCALLBACKFUNC*>(&x.P[0]),
             &x.P[1]),
    OOM_CASE(getnetcallbackfunc, kEnv, 0, x.env, reinterpret_cast<VRNCALLBACKFUNC*>(&x.P[0]),
             &x.P[1]),
    OOM_CASE(gettuningcallbackfunc, kEnv, 0, x.env, reinterpret_cast<VRNCALLBACKFUNC*>(&x.P[0]),
             &x.P[1]),
    OOM_CASE(getinfocallbackfunc, kEnv, 0, x.env, reinterpret_cast<VRNCALLBACKFUNC*>(&x.P[0]),
             &x.P[1]),
    OOM_CASE(getmipcallbackfunc, kEnv, 0, x.env, reinterpret_cast<VRNCALLBACKFUNC*>(&x.P[0]),
             &x.P[1]),
    OOM_CASE(callbacksetfunc, kLp, 0, x.env, x.lp, 1, no_generic_callback, nullptr),
    OOM_CASE(callbackgetfunc, kLp, 0, x.env, x.lp, x.L,
             reinterpret_cast<VRNCALLBACKFUNCGENERIC*>(&x.P[0]), &x.P[1]),
    OOM_CASE(modelasstcallbacksetfunc, kLp, 0, x.env, x.lp, no_assist_callback, nullptr),
    OOM_CASE(modelasstcallbackgetfunc, kLp, 0, x.env, x.lp,
             reinterpret_cast<VRNMODELASSTCALLBACKFUNC*>(&x.P[0]), &x.P[1]),
    // Outside a callback there is nothing to report: the refusal must hold
    // under every failure too.
    OOM_CASE(getcallbackinfo, kEnv, 1003, x.env, nullptr, 0, 0, x.D[0]),
    // Problem handles through a byte stream.
    OOM_CASE_PREP(storeLPhandle, kLp, 0, prep_serializer, x.env, x.ser, x.lp),
    OOM_CASE_PREP(loadLPhandle, kLp, 0, prep_stored_lp, x.env, x.deser,
                  reinterpret_cast<VRNLP*>(&x.P[0])),
    OOM_CASE_PREP(storeNEThandle, kLp, 1009, prep_serializer, x.env, x.ser, nullptr),
    OOM_CASE_PREP(loadNEThandle, kLp, 1003, prep_stored_lp, x.env, x.deser,
                  reinterpret_cast<VRNNET*>(&x.P[0])),
    // Writers.
    OOM_CASE(writeparam, kEnv, 0, x.env, x.path("out.prm")),
    OOM_CASE_PREP(Ewriteparamdev, kEnv, 0, prep_device, x.env, x.path("out.prm"), x.dev),
    OOM_CASE(writeprob, kMip, oom::kAny, x.env, x.lp, x.path("out.lp"), nullptr),
    OOM_CASE(lpwrite, kMip, oom::kAny, x.env, x.lp, x.path("out.lp")),
    OOM_CASE(lprewrite, kMip, oom::kAny, x.env, x.lp, x.path("out.rlp")),
    OOM_CASE(mpswrite, kMip, oom::kAny, x.env, x.lp, x.path("out.mps")),
    OOM_CASE(mpsrewrite, kMip, oom::kAny, x.env, x.lp, x.path("out.rmp")),
    OOM_CASE(savwrite, kMip, oom::kAny, x.env, x.lp, x.path("out.sav")),
    OOM_CASE(embwrite, kLp, oom::kAny, x.env, x.lp, x.path("out.emb")),
    OOM_CASE(dperwrite, kLp, oom::kAny, x.env, x.lp, x.path("out.dpe"), 1e-6),
    OOM_CASE(pperwrite, kLp, oom::kAny, x.env, x.lp, x.path("out.ppe"), 1e-6),
    OOM_CASE(dualwrite, kLp, oom::kAny, x.env, x.lp, x.path("out.dua"), x.D[0]),
    OOM_CASE(preslvwrite, kLp, oom::kAny, x.env, x.lp, x.path("out.pre"), x.D[0]),
    OOM_CASE_PREP(clpwrite, kLp, oom::kAny, prep_conflict, x.env, x.lp, x.path("out.clp")),
    OOM_CASE_PREP(Ewriteprobdev, kMip, oom::kAny, prep_device, x.env, x.lp, "out.lp", x.dev, "LP"),
    OOM_CASE_PREP(Edualwritedev, kLp, oom::kAny, prep_device, x.env, x.lp, "out.dua", x.dev,
                  x.D[0]),
    OOM_CASE_PREP(Eembwritedev, kLp, oom::kAny, prep_device, x.env, x.lp, "out.emb", x.dev),
    OOM_CASE_PREP(Epreslvwritedev, kLp, oom::kAny, prep_device, x.env, x.lp, "out.pre", x.dev,
                  x.D[0]),
    OOM_CASE_PREP(Eclpwritedev, kLp, oom::kAny, prep_conflict_device, x.env, x.lp, "out.clp",
                  x.dev),
    OOM_CASE_PREP(mbasewrite, kSolved, oom::kAny, prep_start_basis, x.env, x.lp,
                  x.path("out.bas")),
    OOM_CASE(solwrite, kSolved, oom::kAny, x.env, x.lp, x.path("out.sol")),
    OOM_CASE(solwritesolnpool, kSolved, oom::kAny, x.env, x.lp, 0, x.path("out.sol")),
    OOM_CASE(solwritesolnpoolall, kSolved, oom::kAny, x.env, x.lp, x.path("out.sol")),
    OOM_CASE_PREP(Embasewritedev, kSolved, oom::kAny, prep_start_basis_device, x.env, x.lp,
                  "out.bas", x.dev),
    OOM_CASE_PREP(Esolwritedev, kSolved, oom::kAny, prep_device, x.env, x.lp, "out.sol", x.dev),
    OOM_CASE_PREP(Esolwritesolnpooldev, kSolved, oom::kAny, prep_device, x.env, x.lp, 0,
                  "out.sol", x.dev),
    OOM_CASE_PREP(Esolwritesolnpoolalldev, kSolved, oom::kAny, prep_device, x.env, x.lp,
                  "out.sol", x.dev),
    OOM_CASE(writeannotations, kAnnot, oom::kAny, x.env, x.lp, x.path("out.ann")),
    OOM_CASE(writebendersannotation, kLp, oom::kAny, x.env, x.lp, x.path("out.ann")),
    // Readers.
    OOM_CASE_PREP(readcopyparam, kEnv, 0, prep_param_file, x.env, x.path("in.prm")),
    OOM_CASE(readcopyprob, kMip, 0, x.env, x.lp, VARNO_MODEL_DATA_DIR "/netlib/afiro.mps.gz",
             nullptr),
    OOM_CASE(Ereadcopyprob, kLp, 0, x.env, x.lp, "block.mps", kSmallMps, sizeof kSmallMps - 1,
             "MPS"),
    oom::variant(OOM_CASE(readcopyprob, kEnv, 0, x.env, x.lp,
                          VARNO_MODEL_DATA_DIR "/miplib/p0033.mps.gz", nullptr),
                 "mip"),
    // The problem written as an LP file and read back, by the hand-written
    // reader and by the generated one.
    oom::variant(OOM_CASE_PREP(readcopyprob, kMip, oom::kAny, prep_lp_file, x.env, x.lp,
                               x.path("in.lp"), nullptr),
                 "lp"),
    oom::variant(OOM_CASE_PREP(readcopyprob, kMip, oom::kAny, prep_lp_file_generated, x.env, x.lp,
                               x.path("in.lp"), nullptr),
                 "lpgen"),
    OOM_CASE_PREP(readcopybase, kSolved, oom::kAny, prep_basis_file, x.env, x.lp, x.path("in.bas")),
    OOM_CASE_PREP(readcopysol, kSolved, oom::kAny, prep_solution_file, x.env, x.lp,
                  x.path("in.sol")),
    OOM_CASE_PREP(readcopyannotations, kAnnot, oom::kAny, prep_annotation_file, x.env, x.lp,
                  x.path("in.ann")),
};
const oom::Register kRegister(kCases);

}  // namespace
