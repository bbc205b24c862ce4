// Legacy callback registration through the interface, the rules that clear
// callbacks, the consistency check against a generic callback, and the
// profile callback's critical section.
#include <gtest/gtest.h>

#include "callback_fixture.h"
#include "params/callback.h"
#include "runtime/ticks.h"

namespace {

int legacy_a(CVRNENVptr, void*, int, void*) { return 0; }
int legacy_b(CVRNENVptr, void*, int, void*) { return 1; }
int generic(VRNCALLBACKCONTEXTptr, VRNLONG, void*) { return 0; }

struct LegacyCase {
  const char* name;
  int (*set)(VRNENV, VRNCALLBACKFUNC, void*);
  int (*get)(CVRNENVptr, VRNCALLBACKFUNC*, void**);
};
const LegacyCase kLegacy[] = {
    {"lp", VRNsetlpcallbackfunc, VRNgetlpcallbackfunc},
    {"network", VRNSsetnetcallbackfunc, VRNSgetnetcallbackfunc},
    {"tuning", VRNLsettuningcallbackfunc, VRNLgettuningcallbackfunc},
    {"mip", VRNsetmipcallbackfunc, VRNgetmipcallbackfunc},
    {"info", VRNsetinfocallbackfunc, VRNgetinfocallbackfunc},
};

TEST(CallbackRegister, EachLegacyCallbackReadsBackWhatWasSet) {
  CallbackEnv e;
  int tag = 0;
  for (const LegacyCase& c : kLegacy) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.set(e.handle, legacy_b, &tag), 0);
    VRNCALLBACKFUNC f = nullptr;
    void* h = nullptr;
    ASSERT_EQ(c.get(e.handle, &f, &h), 0);
    EXPECT_EQ(f, legacy_b);
    EXPECT_EQ(h, &tag);
    EXPECT_EQ(c.get(e.handle, nullptr, nullptr), 0);
    EXPECT_EQ(c.set(nullptr, legacy_a, nullptr), 1002);
  }
  EXPECT_TRUE(e.errors.empty()) << e.errors;
}

TEST(CallbackRegister, ClearingKeepsTuningAndHandlesAndMarksTheLevel) {
  CallbackEnv e;
  int tag = 0;
  for (const LegacyCase& c : kLegacy) ASSERT_EQ(c.set(e.handle, legacy_a, &tag), 0);
  e.env->mipparams->control.heuristic.func = reinterpret_cast<vrnanycb>(legacy_a);
  ASSERT_EQ(cb_clear_all(e.env), 0);
  EXPECT_EQ(e.env->context_level, 2);
  EXPECT_FALSE(cb_any_legacy(e.env));
  EXPECT_FALSE(cb_any_mip_control(e.env));
  vrnlegacycb f = nullptr;
  void* h = nullptr;
  cb_get_tuningcallback(e.env, &f, &h);
  EXPECT_NE(f, nullptr);
  cb_get_lpcallback(e.env, &f, &h);
  EXPECT_EQ(f, nullptr);
  EXPECT_EQ(h, &tag);
  // Registering an informational callback brings callbacks back.
  cb_set_infocallback(e.env, reinterpret_cast<vrnlegacycb>(legacy_a), nullptr);
  EXPECT_EQ(e.env->context_level, 0);
}

TEST(CallbackRegister, GenericCallbackWithoutFunctionStoresNoMask) {
  CallbackEnv e;
  int tag = 0;
  VRNLONG mask = -1;
  VRNCALLBACKFUNCGENERIC f = nullptr;
  void* h = nullptr;
  ASSERT_EQ(VRNcallbacksetfunc(e.handle, e.lp, 96, generic, &tag), 0);
  ASSERT_EQ(VRNLcallbackgetfunc(e.handle, e.lp, &mask, &f, &h), 0);
  EXPECT_EQ(mask, 96);
  EXPECT_EQ(f, generic);
  EXPECT_EQ(h, &tag);
  ASSERT_EQ(VRNScallbacksetfunc(e.handle, e.lp, 96, nullptr, &tag), 0);
  ASSERT_EQ(VRNcallbackgetfunc(e.handle, e.lp, &mask, &f, nullptr), 0);
  EXPECT_EQ(mask, 0);
  EXPECT_EQ(f, nullptr);
  EXPECT_EQ(VRNcallbackgetfunc(e.handle, nullptr, &mask, &f, &h), 1009);
}

TEST(CallbackRegister, ProblemLevelCallsRefuseAnotherEnvironmentsProblemSilently) {
  CallbackEnv e, other;
  EXPECT_EQ(VRNcallbacksetfunc(other.handle, e.lp, 2, generic, nullptr), 1806);
  EXPECT_EQ(VRNmodelasstcallbacksetfunc(other.handle, e.lp, nullptr, nullptr), 1806);
  EXPECT_TRUE(other.errors.empty()) << other.errors;
}

TEST(CallbackRegister, ModellingAssistanceCallbackRoundTrip) {
  CallbackEnv e;
  auto fn = [](int, const char*, void*) { return 0; };
  int tag = 0;
  ASSERT_EQ(VRNmodelasstcallbacksetfunc(e.handle, e.lp, fn, &tag), 0);
  VRNMODELASSTCALLBACKFUNC f = nullptr;
  void* h = nullptr;
  ASSERT_EQ(VRNmodelasstcallbackgetfunc(e.handle, e.lp, &f, &h), 0);
  EXPECT_EQ(f, static_cast<VRNMODELASSTCALLBACKFUNC>(fn));
  EXPECT_EQ(h, &tag);
}

TEST(CallbackRegister, LegacyAndGenericCallbacksAreInconsistent) {
  CallbackEnv e;
  EXPECT_EQ(cb_check_consistent(e.env, e.lp), 0);
  ASSERT_EQ(VRNcallbacksetfunc(e.handle, e.lp, 64, generic, nullptr), 0);
  EXPECT_EQ(cb_check_consistent(e.env, e.lp), 0);
  for (const LegacyCase& c : kLegacy) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.set(e.handle, legacy_a, nullptr), 0);
    // The tuning and informational callbacks do not mix with the search.
    const bool mixes = c.set != VRNLsettuningcallbackfunc && c.set != VRNsetinfocallbackfunc;
    EXPECT_EQ(cb_check_consistent(e.env, e.lp), mixes ? 1060 : 0);
    ASSERT_EQ(c.set(e.handle, nullptr, nullptr), 0);
    EXPECT_EQ(cb_check_consistent(e.env, e.lp), 0);
  }
  e.env->mipparams->control.user_cut.func = reinterpret_cast<vrnanycb>(legacy_a);
  EXPECT_EQ(cb_check_consistent(e.env, e.lp), 1060);
  ASSERT_EQ(VRNcallbacksetfunc(e.handle, e.lp, 64, nullptr, nullptr), 0);
  EXPECT_EQ(cb_check_consistent(e.env, e.lp), 0);
  EXPECT_EQ(cb_check_consistent(nullptr, e.lp), 0);
  EXPECT_EQ(cb_check_consistent(e.env, nullptr), 0);
}

TEST(CallbackRegister, ProfileCallbackRunsLockedAndLeavesTheCounterAsFound) {
  CallbackEnv e;
  pthread_mutex_t mutex = PTHREAD_MUTEX_INITIALIZER;
  e.env->env_mutex = &mutex;
  struct Seen {
    pthread_mutex_t* mutex;
    int code = -1;
    bool locked = false;
  } seen{&mutex};
  auto prof = [](CVRNENVptr env, int code, void* h) {
    auto* s = static_cast<Seen*>(h);
    s->code = code;
    s->locked = pthread_mutex_trylock(s->mutex) != 0;
    // A callback that switches the counter must not leave it switched.
    const_cast<vrnenv*>(env)->tickctx->current = &detclock_dummy;
    return 7;
  };
  EXPECT_EQ(cb_invoke_profcallback(e.env, 4), 0);
  ASSERT_EQ(VRNsetprofcallbackfunc(e.handle, prof, &seen), 0);
  detclock* before = e.env->tickctx->current;
  EXPECT_EQ(cb_invoke_profcallback(e.env, 4), 7);
  EXPECT_EQ(seen.code, 4);
  EXPECT_TRUE(seen.locked);
  EXPECT_EQ(e.env->tickctx->current, before);
  EXPECT_EQ(pthread_mutex_trylock(&mutex), 0);
  pthread_mutex_unlock(&mutex);
  e.env->env_mutex = nullptr;
}

TEST(CallbackRegister, TerminateFlagNeedsAValidEnvironment) {
  CallbackEnv e;
  volatile int flag = 0;
  EXPECT_EQ(cb_set_terminate(nullptr, &flag), 1002);
  EXPECT_EQ(cb_set_terminate(e.env, &flag), 0);
  EXPECT_EQ(e.env->params->terminate_flag, &flag);
}

}  // namespace
