// Exported stubs and dispatch records: what a stub does without an
// environment, with an empty slot, and how an empty slot is reported.
#include <gtest/gtest.h>

#include <string>

#include "api/api_frame.h"
#include "api/dispatch.h"
#include "api/gen/slots.h"
#include "api_test_env.h"
#include "varno.h"

// The int family has no function of these names; declared weak, they resolve
// to NULL unless something defines them.
extern "C" int VRNmultiobjgetcntinfo(CVRNENVptr, CVRNLPptr, int, long long*, int) __attribute__((weak));
extern "C" int VRNmultiobjgetdiminfo(CVRNENVptr, CVRNLPptr, int, int*, int) __attribute__((weak));

namespace {

// A record whose core group 0 holds only what the test installs.
struct TestRecord {
  vrnslotfn core[vrnslot::core_count] = {};
  vrndispatch record = {};
  TestRecord() { record.group[0].table[vrnslot::kPos_core] = core; }
};

std::string printed;
int printed_calls = 0;

const char* fake_geterrorstring(CVRNENVptr, int code, char* buffer) {
  snprintf(buffer, 1024, "message %d\n", code);
  return buffer;
}
int fake_getchannels(CVRNENVptr env, VRNCHNL* results, VRNCHNL* warning, VRNCHNL* error, VRNCHNL* log) {
  EXPECT_EQ(results, nullptr);
  EXPECT_EQ(warning, nullptr);
  EXPECT_EQ(log, nullptr);
  *error = const_cast<vrnenv*>(env)->channels;
  return 0;
}
int fake_msgstr(VRNENV env, VRNCHNL channel, const char* text) {
  EXPECT_EQ(channel->env, env);
  printed += text;
  ++printed_calls;
  return static_cast<int>(strlen(text));
}

class DispatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    printed.clear();
    printed_calls = 0;
  }
  void install_reporting() {
    rec.core[vrnslot::core_geterrorstring] = reinterpret_cast<vrnslotfn>(&fake_geterrorstring);
    rec.core[vrnslot::core_getchannels] = reinterpret_cast<vrnslotfn>(&fake_getchannels);
    rec.core[vrnslot::core_msgstr] = reinterpret_cast<vrnslotfn>(&fake_msgstr);
    env->channels[0].env = env.get();
  }
  TestRecord rec;
  std::unique_ptr<vrnenv> env = make_stub_env(&rec.record);
};

TEST_F(DispatchTest, NullEnvironmentAnswersByStubKind) {
  EXPECT_EQ(VRNaddrows(nullptr, nullptr, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 1002);
  EXPECT_EQ(VRNSaddrows(nullptr, nullptr, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 1002);
  EXPECT_EQ(VRNgetnumcols(nullptr, nullptr), 0);
  EXPECT_EQ(VRNLgetitcnt(nullptr, nullptr), 0);
  EXPECT_EQ(VRNversion(nullptr), nullptr);
  EXPECT_EQ(VRNkilldnorms(nullptr), 1002);
  EXPECT_EQ(VRNmsgstr(nullptr, "x"), 0);
  EXPECT_EQ(VRNmsg(nullptr, "%d", 1), 0);
  VRNENV none = nullptr;
  EXPECT_EQ(VRNcloseVARNO(nullptr), 0);
  EXPECT_EQ(VRNcloseVARNO(&none), 0);
  int status = 0;
  EXPECT_EQ(VRNcreateprob(nullptr, &status, "p"), nullptr);
  EXPECT_EQ(status, 1002);
  status = 0;
  EXPECT_EQ(VRNLcloneprob(nullptr, nullptr, &status), nullptr);
  EXPECT_EQ(status, 1002);
  EXPECT_EQ(VRNSparamsetcreate(nullptr, nullptr), nullptr);  // status pointer optional
  char buffer[1024];
  EXPECT_EQ(VRNgeterrorstring(nullptr, 0, buffer), nullptr);
  EXPECT_EQ(VRNgeterrorstring(nullptr, 100000, buffer), nullptr);
}

TEST_F(DispatchTest, CallbackGettersClearOutputsFirst) {
  VRNCALLBACKFUNC fn = reinterpret_cast<VRNCALLBACKFUNC>(&fake_msgstr);
  void* handle = &fn;
  EXPECT_EQ(VRNgetlpcallbackfunc(nullptr, &fn, &handle), 1002);
  EXPECT_EQ(fn, nullptr);
  EXPECT_EQ(handle, nullptr);
  VRNCALLBACKFUNCGENERIC gfn = reinterpret_cast<VRNCALLBACKFUNCGENERIC>(&fake_msgstr);
  handle = &gfn;
  EXPECT_EQ(VRNLcallbackgetfunc(env.get(), nullptr, nullptr, &gfn, &handle), 1811);
  EXPECT_EQ(gfn, nullptr);
  EXPECT_EQ(handle, nullptr);
}

TEST_F(DispatchTest, ProblemFirstStubsNeedASelfPointingProblem) {
  void* forged[2] = {nullptr, env.get()};  // does not point to itself
  EXPECT_EQ(VRNkillpnorms(reinterpret_cast<VRNLP>(forged)), 1002);
  void* problem[2] = {problem, env.get()};
  EXPECT_EQ(VRNkillpnorms(reinterpret_cast<VRNLP>(problem)), 1811);
  void* orphan[2] = {orphan, nullptr};
  EXPECT_EQ(VRNkilldnorms(reinterpret_cast<VRNLP>(orphan)), 1002);
}

TEST_F(DispatchTest, EmptySlotIsReportedOnceThroughGroupZero) {
  install_reporting();
  EXPECT_EQ(VRNLaddrows(env.get(), nullptr, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 1811);
  EXPECT_EQ(printed, "message 1811\n");
  EXPECT_EQ(printed_calls, 1);

  printed.clear();
  EXPECT_EQ(VRNSgetnumrows(env.get(), nullptr), 0);
  EXPECT_EQ(printed, "message 1811\n");

  int status = 0;
  EXPECT_EQ(VRNcreateprob(env.get(), &status, "p"), nullptr);
  EXPECT_EQ(status, 1811);

  VRNENV handle = env.get();
  EXPECT_EQ(VRNcloseVARNO(&handle), 1811);
  EXPECT_EQ(printed_calls, 4);
}

TEST_F(DispatchTest, EmptySlotIsSilentWhenReportingFunctionsAreMissing) {
  for (int missing : {vrnslot::core_geterrorstring, vrnslot::core_getchannels, vrnslot::core_msgstr}) {
    install_reporting();
    rec.core[missing] = nullptr;
    EXPECT_EQ(VRNaddcols(env.get(), nullptr, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
              1811);
    EXPECT_EQ(printed_calls, 0) << missing;
  }
}

TEST_F(DispatchTest, ChannelStubsPassTheChannelsEnvironmentFirst) {
  install_reporting();
  VRNCHNL channel = &env->channels[0];
  EXPECT_EQ(VRNmsgstr(channel, "hello"), 5);  // slot 190 filled by the test
  EXPECT_EQ(printed, "hello");
  vrnchannel orphan{};
  EXPECT_EQ(VRNmsgstr(&orphan, "x"), 0);
}

TEST_F(DispatchTest, FamilyOnlyFunctionsExistOnlyInTheirFamilies) {
  EXPECT_EQ(&VRNmultiobjgetcntinfo, nullptr);
  EXPECT_EQ(&VRNmultiobjgetdiminfo, nullptr);
  long long value = 0;
  int dim = 0;
  EXPECT_EQ(VRNSmultiobjgetcntinfo(nullptr, nullptr, 0, &value, 0), 1002);
  EXPECT_EQ(VRNLmultiobjgetdiminfo(nullptr, nullptr, 0, &dim, 0), 1002);
  const auto* int_core = static_cast<const vrnslotfn*>(api_local_dispatch()->group[0].table[vrnslot::kPos_core]);
  EXPECT_EQ(int_core[vrnslot::core_multiobjgetcntinfo], nullptr);
  EXPECT_EQ(int_core[vrnslot::core_multiobjgetdiminfo], nullptr);
}

TEST(LocalDispatch, LayoutOfTheLocalRecord) {
  const vrndispatch* d = api_local_dispatch();
  for (int g = 0; g < kDispatchGroups; ++g) {
    for (int p = 0; p < kDispatchPositions; ++p) {
      const void* t = d->group[g].table[p];
      if (g >= 3 || p == 11) {
        EXPECT_EQ(t, nullptr) << g << "/" << p;
      } else {
        EXPECT_NE(t, nullptr) << g << "/" << p;
      }
    }
    if (g >= 3) continue;
    // Flag records: every slot empty, bit 0 set, so the built-in tables serve.
    const auto* f9 = static_cast<const vrndispatchflags<4>*>(d->group[g].table[9]);
    const auto* f10 = static_cast<const vrndispatchflags<1>*>(d->group[g].table[10]);
    EXPECT_EQ(f9->flags, 1u);
    EXPECT_EQ(f10->flags, 1u);
    for (vrnslotfn s : f9->slot) EXPECT_EQ(s, nullptr);
    EXPECT_EQ(f10->slot[0], nullptr);
    EXPECT_NE(api_builtin_table(g, 9), nullptr);
    EXPECT_NE(api_builtin_table(g, 10), nullptr);
  }
  EXPECT_EQ(api_builtin_table(0, 2), nullptr);
}

TEST(WorkingEnvironment, BothMagicsAreChecked) {
  vrndispatch record{};
  auto env = make_stub_env(&record);
  vrnenv other{};
  env->internal = &other;
  EXPECT_EQ(api_working_env(env.get()), &other);
  env->magic2 = 0;
  EXPECT_EQ(api_working_env(env.get()), nullptr);
  env->magic2 = varno::kEnvMagic2;
  env->magic = 0;
  EXPECT_EQ(api_working_env(env.get()), nullptr);
  EXPECT_EQ(api_working_env(nullptr), nullptr);
}

TEST(Frame, ExceptionsBecomeStatuses) {
  EXPECT_EQ(api_guarded([]() -> int { throw std::bad_alloc(); }), 1001);
  EXPECT_EQ(api_guarded([] { return 7; }), 7);
  EXPECT_EQ(api_call_quiet(nullptr, [](vrnenv*) { return -1804; }), 1804);
  EXPECT_EQ(api_value_call_quiet(nullptr, -1, [](vrnenv*, int& v) {
              v = 5;
              return 0;
            }),
            5);
}

}  // namespace
