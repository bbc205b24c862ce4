// Parameter files through the interface: the written text, reading it back
// from plain and compressed files, the reader's messages, and a failed read
// leaving every parameter as it was.
#include <string.h>

#include <string>

#include "paramfile_env.h"
#include "io/encoding.h"
#include "params/paramfile.h"
#include "runtime/env.h"
#include "runtime/random.h"

namespace {

std::string pad(const std::string& name) {
  return name + std::string(name.size() < 48 ? 48 - name.size() : 0, ' ') + " ";
}

// Settings of every value type, with a text that needs every kind of escape.
void change_some(VRNENV env) {
  ASSERT_EQ(VRNsetintparam(env, VRN_PARAM_THREADS, 3), 0);
  ASSERT_EQ(VRNsetintparam(env, 1152, 1), 0);  // internal: written by number
  ASSERT_EQ(VRNsetlongparam(env, VRN_PARAM_NODELIM, 123456789012LL), 0);
  ASSERT_EQ(VRNsetdblparam(env, VRN_PARAM_EPRHS, 0.1), 0);
  ASSERT_EQ(VRNsetstrparam(env, VRN_PARAM_WORKDIR, "a b#c%d\"e\xe9"), 0);
}

void expect_changed(VRNENV env) {
  int i = 0;
  VRNLONG l = 0;
  double d = 0;
  char s[520];
  ASSERT_EQ(VRNgetintparam(env, VRN_PARAM_THREADS, &i), 0);
  EXPECT_EQ(i, 3);
  ASSERT_EQ(VRNgetintparam(env, 1152, &i), 0);
  EXPECT_EQ(i, 1);
  ASSERT_EQ(VRNgetlongparam(env, VRN_PARAM_NODELIM, &l), 0);
  EXPECT_EQ(l, 123456789012LL);
  ASSERT_EQ(VRNgetdblparam(env, VRN_PARAM_EPRHS, &d), 0);
  EXPECT_EQ(d, 0.1);
  ASSERT_EQ(VRNgetstrparam(env, VRN_PARAM_WORKDIR, s), 0);
  EXPECT_STREQ(s, "a b#c%d\"e\xe9");
}

TEST(ParamFile, WrittenLinesFollowTheFileFormat) {
  ParamFileEnv e;
  const std::string empty = e.path("defaults.prm");
  ASSERT_EQ(VRNwriteparam(e.env, empty.c_str()), 0);
  EXPECT_EQ(ParamFileEnv::read_file(empty), "VARNO Parameter File Version 12.10.0.0\n");

  change_some(e.env);
  const std::string p = e.path("some.prm");
  ASSERT_EQ(VRNwriteparam(e.env, p.c_str()), 0);
  EXPECT_EQ(ParamFileEnv::read_file(p),
            "VARNO Parameter File Version 12.10.0.0\n" + pad("VRNPARAM_Threads") + "3\n" +
                pad("1152") + "1\n" + pad("VRNPARAM_MIP_Limits_Nodes") + "123456789012\n" +
                pad("VRNPARAM_Simplex_Tolerances_Feasibility") + "0.10000000000000001\n" +
                pad("VRNPARAM_WorkDir") + "\"a b#c%25d%22e%e9\"\n");
}

struct Compressed {
  const char* name;
  const char* suffix;
  unsigned char magic0;  // first byte of the file
};
class ParamFileRoundTrip : public ::testing::TestWithParam<Compressed> {};

TEST_P(ParamFileRoundTrip, ReadingBackRestoresEveryValue) {
  ParamFileEnv e;
  change_some(e.env);
  const std::string p = e.path(std::string("round.prm") + GetParam().suffix);
  ASSERT_EQ(VRNwriteparam(e.env, p.c_str()), 0);
  EXPECT_EQ(static_cast<unsigned char>(ParamFileEnv::read_file(p)[0]), GetParam().magic0);
  ASSERT_EQ(VRNsetdefaults(e.env), 0);
  ASSERT_EQ(VRNreadcopyparam(e.env, p.c_str()), 0);
  expect_changed(e.env);
  EXPECT_TRUE(e.errors.empty()) << e.errors;
}

constexpr Compressed kCompressions[] = {
    {"Plain", "", 'V'}, {"Gzip", ".gz", 0x1f}, {"Bzip2", ".bz2", 'B'}};
INSTANTIATE_TEST_SUITE_P(Compression, ParamFileRoundTrip, ::testing::ValuesIn(kCompressions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ParamFile, ReadingResetsWhatTheFileDoesNotName) {
  ParamFileEnv e;
  ASSERT_EQ(VRNsetintparam(e.env, VRN_PARAM_MIPDISPLAY, 4), 0);
  ASSERT_EQ(VRNsetintparam(e.env, VRN_PARAM_SCRIND, 1), 0);
  const std::string p = e.write_file(
      "t.prm", "\n# settings\n1067 4   # threads by number\n  VRNPARAM_WorkDir \"x y # z\"\n");
  ASSERT_EQ(VRNreadcopyparam(e.env, p.c_str()), 0);
  int v = 0;
  ASSERT_EQ(VRNgetintparam(e.env, VRN_PARAM_MIPDISPLAY, &v), 0);
  EXPECT_EQ(v, 2) << "back to its default";
  ASSERT_EQ(VRNgetintparam(e.env, VRN_PARAM_SCRIND, &v), 0);
  EXPECT_EQ(v, 1) << "the screen output keeps its value";
  EXPECT_EQ(e.threads(), 4);
  char s[520];
  ASSERT_EQ(VRNgetstrparam(e.env, VRN_PARAM_WORKDIR, s), 0);
  EXPECT_STREQ(s, "x y # z");
  // A name without ".prm" is tried again with it.
  ASSERT_EQ(VRNsetintparam(e.env, VRN_PARAM_THREADS, 1), 0);
  ASSERT_EQ(VRNreadcopyparam(e.env, e.path("t").c_str()), 0);
  EXPECT_EQ(e.threads(), 4);
  ASSERT_EQ(VRNsetintparam(e.env, VRN_PARAM_SCRIND, 0), 0);
}

TEST(ParamFile, WarningsLeaveTheReadingGoing) {
  ParamFileEnv e;
  const std::string p = e.write_file(
      "w.prm", "VARNO Parameter File Version 12.9.0.0\nVRNPARAM_Threads 4.5\n");
  ASSERT_EQ(VRNreadcopyparam(e.env, p.c_str()), 0);
  EXPECT_EQ(e.threads(), 4);
  EXPECT_EQ(e.warnings,
            "Warning:  VARNO version found in file " + p +
                " (12.9.0.0) does not match\n          this VARNO version (12.10.0.0).\n"
                "Warning, line 2: non-integral value specified for integer parameter.\n");
}

struct BadFile {
  const char* name;
  const char* text;
  int status;
  const char* message;  // expected on the error channel, "" when unreported
};
class ParamFileFailure : public ::testing::TestWithParam<BadFile> {};

// Whatever fails, every parameter is as before the call and the environment
// is usable.
TEST_P(ParamFileFailure, LeavesEveryParameterAsItWas) {
  ParamFileEnv e;
  ASSERT_EQ(VRNsetintparam(e.env, VRN_PARAM_MIPDISPLAY, 4), 0);
  ASSERT_EQ(VRNsetdblparam(e.env, VRN_PARAM_EPRHS, 1e-7), 0);
  ASSERT_EQ(VRNsetstrparam(e.env, VRN_PARAM_APIENCODING, "UTF-8"), 0);
  const std::string p = e.write_file("bad.prm", GetParam().text);
  EXPECT_EQ(VRNreadcopyparam(e.env, p.c_str()), GetParam().status);
  const std::string message = GetParam().message;
  if (!message.empty()) {
    EXPECT_EQ(e.errors.substr(0, message.size()), message);
    EXPECT_EQ(e.errors.find("Error", message.size()), std::string::npos) << "reported once";
  }
  int v = 0;
  double d = 0;
  char s[520];
  ASSERT_EQ(VRNgetintparam(e.env, VRN_PARAM_MIPDISPLAY, &v), 0);
  EXPECT_EQ(v, 4);
  ASSERT_EQ(VRNgetdblparam(e.env, VRN_PARAM_EPRHS, &d), 0);
  EXPECT_EQ(d, 1e-7);
  EXPECT_EQ(e.threads(), 0);
  ASSERT_EQ(VRNgetstrparam(e.env, VRN_PARAM_APIENCODING, s), 0);
  EXPECT_STREQ(s, "UTF-8");
  // The interface converter follows the restored encoding name.
  EXPECT_STREQ(enc_converter_name(static_cast<vrnenv*>(e.env)->api_converter), "UTF-8");
  int count = 0, surplus = 0;
  EXPECT_EQ(VRNgetchgparam(e.env, &count, nullptr, 0, &surplus), 1207);
  EXPECT_EQ(surplus, -3);
}

constexpr BadFile kBadFiles[] = {
    {"NotANumber", "VRNPARAM_Threads 2\nVRNPARAM_Threads abc def\n", 1434,
     "VARNO Error  1434: Line 2: Couldn't convert 'abc' to a number.\n"},
    {"NotADouble", "VRNPARAM_Simplex_Tolerances_Feasibility x1\n", 1434,
     "VARNO Error  1434: Line 1: Couldn't convert 'x1' to a number.\n"},
    {"UnclosedQuote", "VRNPARAM_WorkDir \"abc\n", 1660,
     "VARNO Error  1660: Line 1:  Not enough entries.\n"},
    {"ShortEscape", "VRNPARAM_WorkDir abc%2\n", 1660,
     "VARNO Error  1660: Line 1:  Not enough entries.\n"},
    {"BadEscape", "VRNPARAM_WorkDir abc%zz\n", 1660, ""},
    {"UnknownName", "VRNPARAM_Threads 2\nVRNPARAM_Nothing 1\n", 1028, ""},
    {"UnknownNumber", "99999 1\n", 1013, ""},
    {"SecondHeader", "VRNPARAM_Threads 2\nVARNO Parameter File Version 12.10.0.0\n", 1028, ""},
    {"BelowMinimum", "VRNPARAM_Threads -1\n", 1014, ""},
    {"IntBeyondRange", "VRNPARAM_Threads 99999999999\n", 1015, ""},
    {"IntBelowRange", "VRNPARAM_Threads -99999999999\n", 1014, ""},
    {"LongBeyondRange", "VRNPARAM_MIP_Limits_Nodes 99999999999999999999\n", 1015, ""},
    {"TooLongText", "VRNPARAM_Threads 2\nVRNPARAM_WorkDir xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\n", 1026, ""},
    // Checked without side effects, refused only when applied.
    {"RecordingRefusedOnApply", "VRNPARAM_RandomSeed 5\nVRNPARAM_Record 1\n", 1811, ""},
    {"SeedThenBadLine", "VRNPARAM_RandomSeed 5\nVRNPARAM_Threads x\n", 1434, ""},
    {"EncodingThenRefusedMask", "VRNPARAM_Read_APIEncoding ISO-8859-1\nVRNPARAM_CPUmask 0f\n",
     1811, ""},
};
INSTANTIATE_TEST_SUITE_P(BadInput, ParamFileFailure, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ParamFile, NamesThatOpenNothing) {
  ParamFileEnv e;
  EXPECT_EQ(VRNwriteparam(e.env, nullptr), 1421);
  EXPECT_EQ(VRNwriteparam(e.env, ""), 1421);
  const std::string nodir = e.path("no/such/dir.prm");
  e.errors.clear();
  EXPECT_EQ(VRNwriteparam(e.env, nodir.c_str()), 1422);
  EXPECT_EQ(e.errors, "VARNO Error  1422: Could not open file '" + nodir + "' for writing.\n");
  EXPECT_EQ(VRNreadcopyparam(e.env, nullptr), 1004);
  EXPECT_EQ(VRNreadcopyparam(e.env, nodir.c_str()), 1423);
  EXPECT_EQ(VRNEwriteparamdev(e.env, "x.prm", nullptr), 1004);
}

TEST(ParamFile, SetsReadAndWriteFiles) {
  ParamFileEnv e;
  int status = 0;
  VRNPARAMSET set = VRNparamsetcreate(e.env, &status);
  ASSERT_EQ(VRNparamsetaddint(e.env, set, VRN_PARAM_MIPDISPLAY, 3), 0);
  ASSERT_EQ(VRNparamsetaddint(e.env, set, VRN_PARAM_THREADS, 9), 0);
  // Reading checks the values against the environment without setting them:
  // the random generator goes on from where it was.
  (void)env_rand_int31(e.env);
  const uint64_t state = env_rand_get_state(e.env, nullptr);
  const std::string p = e.write_file("s.prm", "VRNPARAM_Threads 2\nVRNPARAM_RandomSeed 5\n");
  ASSERT_EQ(VRNparamsetreadcopy(e.env, set, p.c_str()), 0);
  int v = 0;
  ASSERT_EQ(VRNparamsetgetint(e.env, set, VRN_PARAM_THREADS, &v), 0);
  EXPECT_EQ(v, 2);
  ASSERT_EQ(VRNparamsetgetint(e.env, set, VRN_PARAM_MIPDISPLAY, &v), 0);
  EXPECT_EQ(v, 3) << "entries the file does not name stay";
  EXPECT_EQ(e.threads(), 0) << "nothing is applied";
  EXPECT_EQ(env_rand_get_state(e.env, nullptr), state);
  const std::string out = e.path("out.prm.gz");
  ASSERT_EQ(VRNparamsetwrite(e.env, set, out.c_str()), 0);
  VRNPARAMSET back = VRNparamsetcreate(e.env, &status);
  ASSERT_EQ(VRNparamsetreadcopy(e.env, back, out.c_str()), 0);
  int count = 0, surplus = 0;
  int ids[4];
  ASSERT_EQ(VRNparamsetgetids(e.env, back, &count, ids, 4, &surplus), 0);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(VRNparamsetwrite(e.env, set, ""), 1421);
  EXPECT_EQ(VRNparamsetreadcopy(e.env, set, nullptr), 1004);
}

TEST(ParamFile, OptimiserListingShowsNonDefaultParameters) {
  ParamFileEnv e;
  vrnenv* env = e.env;
  ASSERT_EQ(param_display_nondefault(env, env->chan_results, 1, kParamNamesHier, 0, nullptr), 0);
  EXPECT_EQ(e.results, "Version identifier: 12.10.0.0 | 2019-11-26 | 843d4de\n");
  e.results.clear();
  ASSERT_EQ(VRNsetintparam(e.env, VRN_PARAM_THREADS, 3), 0);
  ASSERT_EQ(VRNsetdblparam(e.env, VRN_PARAM_EPRHS, 0.01), 0);
  ASSERT_EQ(VRNsetintparam(e.env, VRN_PARAM_MIPDISPLAY, 4), 0);
  const int skip[] = {VRN_PARAM_MIPDISPLAY};
  ASSERT_EQ(param_display_nondefault(env, env->chan_results, 0, kParamNamesHier, 1, skip), 0);
  EXPECT_EQ(e.results, pad("VRNPARAM_Threads") + "3\n" +
                           pad("VRNPARAM_Simplex_Tolerances_Feasibility") + "0.01\n");
  e.results.clear();
  ASSERT_EQ(VRNsetintparam(e.env, VRN_PARAM_PARAMDISPLAY, 0), 0);
  ASSERT_EQ(param_display_nondefault(env, env->chan_results, 1, kParamNamesHier, 0, nullptr), 0);
  EXPECT_EQ(e.results, "");
}

}  // namespace
