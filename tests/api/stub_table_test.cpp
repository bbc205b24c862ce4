// Every exported stub of every family, from the generated table of the
// descriptor files: what it answers without an environment, with an empty
// slot and with a handle whose magics are wrong, by the kind of its result;
// and the width rule of the int family's 64-bit counts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/api_frame.h"
#include "api/dispatch.h"
#include "api/gen/slots.h"
#include "api_test_env.h"
#include "problem/lp.h"
#include "problem/lp_solget.h"
#include "problem_test_env.h"
#include "runtime/err.h"
#include "stub_calls.gen.h"

namespace {

// The answer a stub gives when it cannot forward, by kind: the status kinds
// give `status`, the creators NULL with `status` stored, the value kinds 0.
void expect_refused(const StubCall& c, const StubTarget& t, const StubResult& r, int status,
                    const std::string& why) {
  const std::string what = std::string(c.name) + ": " + why;
  switch (c.kind) {
    case StubKind::kStatus:
    case StubKind::kCloseEnv:
    case StubKind::kClear:
    case StubKind::kFlagged:
    case StubKind::kProblemFirst:
      EXPECT_EQ(r.value, status) << what;
      break;
    case StubKind::kCreator:
      EXPECT_EQ(r.ptr, nullptr) << what;
      EXPECT_EQ(t.status, status) << what;
      break;
    case StubKind::kDouble:
    case StubKind::kProblemFirstDouble:
      EXPECT_EQ(r.dbl, 0.0) << what;
      break;
    default:
      EXPECT_EQ(r.value, 0) << what;
      EXPECT_EQ(r.ptr, nullptr) << what;
  }
  for (int k = 0; k < c.cleared; ++k) EXPECT_EQ(t.out[k], nullptr) << what << ": output " << k;
}

// Outputs a clearing stub must empty, set to something else first.
StubTarget target_with_outputs() {
  static int marker;
  StubTarget t;
  t.out[0] = &marker;
  t.out[1] = &marker;
  return t;
}

TEST(StubTable, NullEnvironmentAnswersByKindAndPrintsNothing) {
  constexpr size_t n = std::size(kStubCalls);
  ASSERT_GT(n, 1500u);
  std::vector<StubTarget> targets(n, target_with_outputs());
  std::vector<StubResult> results(n);
  VRNENV none = nullptr;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  for (size_t k = 0; k < n; ++k) {
    if (kStubCalls[k].kind == StubKind::kCloseEnv) targets[k].close = &none;
    results[k] = kStubCalls[k].call(targets[k]);
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  for (size_t k = 0; k < n; ++k) {
    const StubCall& c = kStubCalls[k];
    if (c.kind == StubKind::kCloseEnv) {
      EXPECT_EQ(results[k].value, 0) << c.name << ": nothing to close";
      continue;
    }
    expect_refused(c, targets[k], results[k], 1002, "no environment");
  }
}

// The empty-slot report goes through group 0 of the environment's own
// record; these three are the test's fakes of what it needs there.
std::string printed_stub_table;
int printed_calls_stub_table = 0;
const char* fake_geterrorstring_stub_table(CVRNENVptr, int code, char* buffer) {
  snprintf(buffer, 1024, "message %d\n", code);
  return buffer;
}
int fake_getchannels_stub_table(CVRNENVptr env, VRNCHNL*, VRNCHNL*, VRNCHNL* error, VRNCHNL*) {
  *error = &const_cast<vrnenv*>(env)->channels[2];
  return 0;
}
int fake_msgstr_stub_table(VRNENV, VRNCHNL, const char* text) {
  printed_stub_table += text;
  ++printed_calls_stub_table;
  return 0;
}

bool is_reporting_fake(const StubCall& c) {
  return c.group == 0 && c.position == vrnslot::kPos_core &&
         (c.slot == vrnslot::core_geterrorstring || c.slot == vrnslot::core_getchannels ||
          c.slot == vrnslot::core_msgstr);
}

// A handle, its channel and a problem of it, as the stubs find them.
struct Handles {
  std::unique_ptr<vrnenv> env;
  VRNENV close_copy = nullptr;
  void* problem[2] = {nullptr, nullptr};
  explicit Handles(const vrndispatch* record) : env(make_stub_env(record)) {
    env->channels[2].env = env.get();
    close_copy = env.get();
    problem[0] = problem;
    problem[1] = env.get();
  }
  StubTarget target() {
    StubTarget t = target_with_outputs();
    t.env = env.get();
    close_copy = env.get();
    t.close = &close_copy;
    t.channel = &env->channels[2];
    t.lp = reinterpret_cast<VRNLP>(problem);
    return t;
  }
};

TEST(StubTable, EmptySlotPrints1811OnceAndAnswersByKind) {
  vrnslotfn core[vrnslot::core_count] = {};
  core[vrnslot::core_geterrorstring] = reinterpret_cast<vrnslotfn>(&fake_geterrorstring_stub_table);
  core[vrnslot::core_getchannels] = reinterpret_cast<vrnslotfn>(&fake_getchannels_stub_table);
  core[vrnslot::core_msgstr] = reinterpret_cast<vrnslotfn>(&fake_msgstr_stub_table);
  // Flag records without the built-in bit: their slots count.
  const vrndispatchflags<4> flags9 = {{}, 0};
  const vrndispatchflags<1> flags10 = {{}, 0};
  vrndispatch record = {};
  record.group[0].table[vrnslot::kPos_core] = core;
  for (int g = 0; g < 3; ++g) {
    record.group[g].table[9] = &flags9;
    record.group[g].table[10] = &flags10;
  }
  Handles h(&record);
  for (const StubCall& c : kStubCalls) {
    if (is_reporting_fake(c)) continue;
    printed_stub_table.clear();
    printed_calls_stub_table = 0;
    StubTarget t = h.target();
    const StubResult r = c.call(t);
    expect_refused(c, t, r, 1811, "empty slot");
    EXPECT_EQ(printed_stub_table, "message 1811\n") << c.name;
    EXPECT_EQ(printed_calls_stub_table, 1) << c.name;
  }
}

// Functions whose own rules answer before the environment is looked at:
// the problem type is -1 for any failure, a parameter-set copy checks its two
// sets first, and the version number does not need an environment.
struct OwnAnswer {
  const char* suffix;
  long long value;
};
constexpr OwnAnswer kOwnAnswers[] = {
    {"getprobtype", -1}, {"paramsetcopy", 1004}, {"versionnumber", 1004}};

const OwnAnswer* own_answer(const StubCall& c) {
  const std::string suffix = std::string(c.name).substr(c.group == 0 ? 3 : 4);
  for (const OwnAnswer& a : kOwnAnswers) {
    if (suffix == a.suffix) return &a;
  }
  return nullptr;
}

// The handle reaches the local implementations, which find no environment
// behind it.
void expect_wrappers_refuse(void (*spoil)(vrnenv* env), const char* why) {
  Handles h(api_local_dispatch());
  spoil(h.env.get());
  int tried = 0;
  for (const StubCall& c : kStubCalls) {
    const vrnslotfn filled =
        c.position == 9 || c.position == 10
            ? api_flagged_slot(h.env.get(), c.group, c.position, c.position == 9 ? 4 : 1, c.slot)
            : api_slot(h.env.get(), c.group, c.position, c.slot);
    if (filled == nullptr) continue;
    ++tried;
    StubTarget t = h.target();
    const StubResult r = c.call(t);
    if (const OwnAnswer* own = own_answer(c)) {
      EXPECT_EQ(r.value, own->value) << c.name;
      continue;
    }
    if (c.kind == StubKind::kCloseEnv) {
      // Nothing to close behind the handle; the caller's variable is given up.
      EXPECT_EQ(r.value, 0) << c.name;
      EXPECT_EQ(h.close_copy, nullptr) << c.name;
      continue;
    }
    expect_refused(c, t, r, 1002, why);
  }
  EXPECT_GT(tried, 1000);
}

TEST(StubTable, WrongSecondMagicFailsInTheWrapper) {
  expect_wrappers_refuse([](vrnenv* env) { env->magic2 = 0; }, "second magic wrong");
}

TEST(StubTable, WrongFirstMagicFailsInTheWrapper) {
  expect_wrappers_refuse([](vrnenv* env) { env->magic = 0x12345678u; }, "first magic wrong");
}

// A 64-bit count of 2^31 comes back saturated with a printed_stub_table 1810 from the int
// family and exactly from the others.
TEST(StubTable, IntFamilyNarrowsA64BitCount) {
  ProblemEnv e;
  int status = -1;
  VRNLP lp = VRNcreateprob(e.env, &status, "count");
  ASSERT_EQ(SmallModel{}.load(e.env, lp), 0);
  vrnenv* env = api_working_env(e.env);
  ASSERT_EQ(lp_sol_alloc(env, lp, VRN_SOL_DUAL), 0);
  lp_sol_mark_valid(lp);
  lp->status = 1;
  lp->sol->counters[VRN_SOLCNT_SIMPLEX] = 1LL << 31;
  e.take_errors();
  EXPECT_EQ(VRNgetitcnt(e.env, lp), 2147483647);
  EXPECT_EQ(e.take_errors(), "VARNO Error  1810: 32-bit overflow.\n");
  EXPECT_EQ(VRNSgetitcnt(e.env, lp), 1LL << 31);
  EXPECT_EQ(VRNLgetitcnt(e.env, lp), 1LL << 31);
  lp->sol->counters[VRN_SOLCNT_SIMPLEX] = 2147483647;
  EXPECT_EQ(VRNgetitcnt(e.env, lp), 2147483647);
  EXPECT_EQ(e.take_errors(), "") << "the largest int fits";
  EXPECT_EQ(VRNfreeprob(e.env, &lp), 0);
}

}  // namespace
