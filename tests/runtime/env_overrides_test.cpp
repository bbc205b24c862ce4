// Parameter overrides from the process environment when a client's
// environment opens: the line each one writes on standard error, the values
// taken, and the environment opening with its defaults when one fails.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "varno.h"

namespace {

constexpr const char kFileVar[] = "ZARK_VARNO_PARAMETER_FILE";
constexpr const char kStringVar[] = "ZARK_VARNO_PARAMETER_STRING";

// Opens an environment with the two variables set as given (NULL: unset)
// and hands back what it wrote on standard error.
struct OverriddenEnv {
  VRNENV env = nullptr;
  std::string stderr_text;
  OverriddenEnv(const char* file, const char* settings) {
    file ? setenv(kFileVar, file, 1) : unsetenv(kFileVar);
    settings ? setenv(kStringVar, settings, 1) : unsetenv(kStringVar);
    testing::internal::CaptureStderr();
    int status = -1;
    env = VRNopenVARNO(&status);
    stderr_text = testing::internal::GetCapturedStderr();
    unsetenv(kFileVar);
    unsetenv(kStringVar);
    EXPECT_EQ(status, 0);
  }
  ~OverriddenEnv() { EXPECT_EQ(VRNcloseVARNO(&env), 0); }
  int get(int id) const {
    int v = -1;
    EXPECT_EQ(VRNgetintparam(env, id, &v), 0);
    return v;
  }
};

TEST(EnvOverrides, SettingsStringIsReadAsLines) {
  OverriddenEnv e(nullptr, "VRNPARAM_Threads 3;VRNPARAM_RandomSeed 7");
  EXPECT_EQ(e.stderr_text,
            "Reading override parameter settings from $ZARK_VARNO_PARAMETER_STRING succeeded.\n");
  EXPECT_EQ(e.get(VRN_PARAM_THREADS), 3);
  EXPECT_EQ(e.get(VRN_PARAM_RANDOMSEED), 7);
}

TEST(EnvOverrides, RefusedValueLeavesTheDefaults) {
  OverriddenEnv e(nullptr, "VRNPARAM_Threads 3;VRNPARAM_RandomSeed -1");
  EXPECT_EQ(e.stderr_text,
            "Reading override parameter settings from $ZARK_VARNO_PARAMETER_STRING failed "
            "(1014).\n");
  EXPECT_EQ(e.get(VRN_PARAM_THREADS), 0);
  EXPECT_EQ(e.get(VRN_PARAM_RANDOMSEED), 201909284);
}

TEST(EnvOverrides, EmptySettingsAreIgnored) {
  OverriddenEnv e(nullptr, "");
  EXPECT_EQ(e.stderr_text, "");
}

TEST(EnvOverrides, SettingsThatWriteFilesAreRefused) {
  OverriddenEnv e(nullptr, "VRNPARAM_Record 1;VRNPARAM_Output_CloneLog 1;VRNPARAM_Threads 2");
  EXPECT_EQ(e.stderr_text,
            "Override of parameter VRNPARAM_Record refused: it writes files.\n"
            "Override of parameter VRNPARAM_Output_CloneLog refused: it writes files.\n"
            "Reading override parameter settings from $ZARK_VARNO_PARAMETER_STRING succeeded.\n");
  EXPECT_EQ(e.get(VRN_PARAM_RECORD), 0);
  EXPECT_EQ(e.get(VRN_PARAM_CLONELOG), 0);
  EXPECT_EQ(e.get(VRN_PARAM_THREADS), 2);
}

TEST(EnvOverrides, FileIsReadBeforeTheSettings) {
  char dir_template[] = "/tmp/varno_override_XXXXXX";
  const std::string dir = mkdtemp(dir_template);
  const std::string file = dir + "/o.prm";
  std::ofstream(file) << "VRNPARAM_Threads 5\nVRNPARAM_MIP_Display 4\n";
  {
    OverriddenEnv e(file.c_str(), "VRNPARAM_Threads 6");
    EXPECT_EQ(e.stderr_text,
              "Reading override parameter file '" + file + "' succeeded.\n" +
                  "Reading override parameter settings from $ZARK_VARNO_PARAMETER_STRING "
                  "succeeded.\n");
    EXPECT_EQ(e.get(VRN_PARAM_THREADS), 6);
    EXPECT_EQ(e.get(VRN_PARAM_MIPDISPLAY), 2) << "the settings read reset the rest";
  }
  const std::string missing = dir + "/none";
  {
    OverriddenEnv e(missing.c_str(), nullptr);
    EXPECT_EQ(e.stderr_text, "Reading override parameter file '" + missing + "' failed (1423).\n");
  }
  unlink(file.c_str());
  rmdir(dir.c_str());
}

}  // namespace
