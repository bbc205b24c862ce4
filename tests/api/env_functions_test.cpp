// Environment, channel and message functions through the public interface.
#include <gtest/gtest.h>
#include <stdio.h>
#include <unistd.h>

#include <string>

#include "params/params.h"
#include "runtime/env.h"
#include "varno.h"

namespace {

void capture(void* handle, const char* text) { *static_cast<std::string*>(handle) += text; }

class EnvFunctions : public ::testing::Test {
 protected:
  void SetUp() override {
    int status = -1;
    env = VRNopenVARNO(&status);
    ASSERT_NE(env, nullptr);
    ASSERT_EQ(status, 0);
    ASSERT_EQ(VRNgetchannels(env, &results, &warning, &error, &log), 0);
    // The error channel goes only to the test's capture.
    ASSERT_EQ(VRNdisconnectchannel(env, error), 0);
    ASSERT_EQ(VRNaddfuncdest(env, error, &errors, capture), 0);
  }
  void TearDown() override {
    if (env != nullptr) {
      env->context_level = 0;
      EXPECT_EQ(VRNcloseVARNO(&env), 0);
    }
  }
  VRNENV env = nullptr;
  VRNCHNL results = nullptr, warning = nullptr, error = nullptr, log = nullptr;
  std::string errors;
};

constexpr char kUnsupported[] = "VARNO Error  1811: Attempt to invoke unsupported operation..\n";

TEST_F(EnvFunctions, EmptySlotPrintsUnsupportedOnce) {
  // Tuning over problem sets has no implementation in any family.
  EXPECT_EQ(VRNLtuneparamprobset(env, 0, nullptr, nullptr, 0, nullptr, nullptr, 0, nullptr, nullptr, 0, nullptr,
                                 nullptr, nullptr),
            1811);
  EXPECT_EQ(errors, kUnsupported);
}

TEST_F(EnvFunctions, ErrorStringWithoutEnvironment) {
  char buffer[1024];
  EXPECT_EQ(VRNgeterrorstring(nullptr, 1811, buffer), buffer);
  EXPECT_STREQ(buffer, kUnsupported);
  EXPECT_EQ(VRNSgeterrorstring(env, 1002, buffer), buffer);
  EXPECT_STREQ(buffer, "VARNO Error  1002: No environment.\n");
  EXPECT_EQ(VRNgeterrorstring(env, 0, buffer), nullptr);
  EXPECT_EQ(VRNLgeterrorstring(env, 100000, buffer), nullptr);
  EXPECT_EQ(VRNgeterrorstring(env, 99999, buffer), nullptr);  // not in the table
}

TEST_F(EnvFunctions, CloseClearsTheVariableAlsoWhenRefused) {
  VRNENV copy = env;
  env->context_level = 1;  // inside an informational callback
  EXPECT_EQ(VRNcloseVARNO(&copy), 1804);
  EXPECT_EQ(copy, nullptr);
  env->context_level = 0;  // still alive: TearDown closes it
  VRNENV none = nullptr;
  EXPECT_EQ(VRNLcloseVARNO(&none), 0);
}

TEST_F(EnvFunctions, InformationalCallbacksMayReadClocksAndCores) {
  env->context_level = 1;
  double t = -1;
  int cores = 0;
  EXPECT_EQ(VRNgettime(env, &t), 0);
  EXPECT_GE(t, 0.0);
  EXPECT_EQ(VRNgetdettime(env, &t), 0);
  EXPECT_EQ(VRNgetnumcores(env, &cores), 0);
  EXPECT_GE(cores, 1);
  EXPECT_EQ(VRNflushstdchannels(env), 1804);
  EXPECT_EQ(VRNgettime(env, nullptr), 1004);
  EXPECT_EQ(errors, "");  // none of these reports
  EXPECT_EQ(VRNmsgstr(results, "x"), 0);  // refused, and reported
  EXPECT_EQ(errors, "VARNO Error  1804: Calling routines not allowed in informational callback.\n");
}

TEST_F(EnvFunctions, WrongSecondMagicIsNoEnvironment) {
  env->magic2 = 0;
  int cores = 0;
  EXPECT_EQ(VRNgetnumcores(env, &cores), 1002);
  EXPECT_EQ(VRNversion(env), nullptr);
  env->magic2 = varno::kEnvMagic2;
  EXPECT_STREQ(VRNversion(env), "12.10.0.0");
}

TEST_F(EnvFunctions, VersionNumberNeedsNoEnvironment) {
  int v = 0;
  EXPECT_EQ(VRNversionnumber(env, &v), 0);
  EXPECT_EQ(v, 12100000);
  EXPECT_EQ(VRNversionnumber(nullptr, &v), 1002);  // the stub still needs one
}

TEST_F(EnvFunctions, MessagesCountCharactersAndAreCutAt1023Bytes) {
  EXPECT_EQ(VRNmsg(nullptr, "abc"), 0);
  ASSERT_EQ(VRNdisconnectchannel(env, results), 0);
  EXPECT_EQ(VRNmsg(results, "ab%d", 12), 4);  // no destination: still counted
  std::string out;
  ASSERT_EQ(VRNaddfuncdest(env, results, &out, capture), 0);
  std::string longtext(3000, 'x');
  EXPECT_EQ(VRNmsg(results, "%s", longtext.c_str()), 1023);
  EXPECT_EQ(out.size(), 1023u);
  out.clear();
  EXPECT_EQ(VRNmsg(results, "h\xc3\xa9"), 2);  // two characters, three bytes
  EXPECT_EQ(out, "h\xe9");  // handed over in the interface encoding, ISO-8859-1
  out.clear();
  EXPECT_EQ(VRNmsgstr(results, "plain"), 5);
  EXPECT_EQ(out, "plain");
  EXPECT_EQ(VRNdelfuncdest(env, results, &out, capture), 0);
}

TEST_F(EnvFunctions, FunctionDestinationErrors) {
  std::string out;
  EXPECT_EQ(VRNaddfuncdest(env, nullptr, &out, capture), 1051);
  EXPECT_EQ(VRNaddfuncdest(env, results, &out, nullptr), 1053);
  EXPECT_EQ(VRNdelfuncdest(env, results, &out, capture), 1053);  // never added
  EXPECT_EQ(VRNdelfuncdest(env, nullptr, &out, capture), 1051);
  EXPECT_EQ(errors, "");
}

TEST_F(EnvFunctions, LogFileNameSizes) {
  char buf[8] = "zzzzzzz";
  int surplus = 7;
  EXPECT_EQ(VRNgetlogfilename(env, buf, 1, &surplus), 0);
  EXPECT_EQ(buf[0], '\0');
  EXPECT_EQ(surplus, 0);
  EXPECT_EQ(VRNgetlogfilename(env, buf, 0, &surplus), 1207);
  EXPECT_EQ(surplus, -1);
  EXPECT_EQ(errors, "");  // size 0 asks, it is not an error
  long long lsurplus = 0;
  EXPECT_EQ(VRNLgetlogfilename(env, nullptr, 4, &lsurplus), 1004);
  EXPECT_NE(errors, "");
}

TEST_F(EnvFunctions, LogFileOpenAndClose) {
  char name[] = "/tmp/vrnlogXXXXXX";
  int fd = mkstemp(name);
  ASSERT_GE(fd, 0);
  close(fd);
  EXPECT_EQ(VRNsetlogfilename(env, nullptr, nullptr), 0);
  EXPECT_EQ(VRNsetlogfilename(env, name, nullptr), 1004);
  EXPECT_EQ(VRNsetlogfilename(env, name, "w"), 0);
  char buf[64];
  long long surplus = 0;
  EXPECT_EQ(VRNSgetlogfilename(env, buf, sizeof buf, &surplus), 0);
  EXPECT_STREQ(buf, name);
  EXPECT_EQ(surplus, static_cast<long long>(sizeof buf - strlen(name) - 1));
  EXPECT_EQ(VRNsetlogfilename(env, nullptr, nullptr), 0);
  EXPECT_EQ(VRNgetlogfilename(env, buf, sizeof buf, nullptr), 0);
  EXPECT_STREQ(buf, "");
  unlink(name);
  EXPECT_EQ(VRNsetlogfilename(env, "/nonexistent-dir/x.log", "w"), 1422);
  EXPECT_NE(errors.find("/nonexistent-dir/x.log"), std::string::npos);
}

TEST_F(EnvFunctions, TerminateFlagIsStored) {
  volatile int flag = 0;
  EXPECT_EQ(VRNsetterminate(env, &flag), 0);
  EXPECT_EQ(env->params->terminate_flag, &flag);
  EXPECT_EQ(VRNLsetterminate(env, nullptr), 0);
  EXPECT_EQ(env->params->terminate_flag, nullptr);
}

}  // namespace
