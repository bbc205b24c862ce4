// Allocation failures in the incumbent store and its helpers: every failure
// reports 1001, leaves nothing half-built or leaked and the caller's pointer
// unchanged. Each case fails its k-th request once (transient) or every
// request from the k-th on (persistent), for k = 1, 2, ... until the call
// runs without an injected failure. Also: the hot readers allocate nothing.
#include <gtest/gtest.h>

#include "mip_test_env.h"

namespace {

// One case: builds what it needs, then runs `call` between arm and disarm.
// The call returns its status; `failed_clean` checks what must hold after a
// 1001. Objects made by the setup are freed by the case itself.
struct OomCase {
  const char* name;
  // Returns the number of failures injected (0 ends the sweep).
  int64_t (*run)(int64_t k, bool persistent);
};

struct Sweep {
  MipEnv e;
  vrnlp* lp = nullptr;
  vrnincumbent* s = nullptr;
  int64_t live0 = 0;
  Sweep() {
    lp = e.problem({1, 2, 3}, "IIB");
    const char sense[2] = {'L', 'G'};
    const double rhs[2] = {4, 1};
    const int beg[2] = {0, 2};
    const int ind[4] = {0, 1, 1, 2};
    const double val[4] = {1, 1, 2, -1};
    EXPECT_EQ(VRNaddrows(e.handle, lp, 0, 2, 4, rhs, sense, beg, ind, val, nullptr, nullptr), 0);
    EXPECT_EQ(incumbent_create(&s, e.env, lp), 0);
  }
  ~Sweep() { incumbent_free(e.env, &s); }
  void install(vrnincumbent* st, double v) {
    vrnmipsol* c = mip_candidate(e, 3, v, v);
    EXPECT_EQ(incumbent_update(st, e.env, lp, nullptr, c, 0, 0, nullptr), 0);
    mipsol_free(e.env, &c);
  }
  void arm(int64_t k, bool persistent) {
    live0 = e.alloc.live;
    e.alloc.arm(k, persistent);
  }
  int64_t disarm() {
    e.alloc.disarm();
    return e.alloc.injected;
  }
  void expect(int rc, const char* what) {
    EXPECT_TRUE(rc == 0 || rc == 1001) << what << " rc=" << rc;
    if (rc != 0) EXPECT_EQ(e.alloc.live, live0) << what << ": half-built blocks";
  }
};

vrnincumbent* const kSentinel = reinterpret_cast<vrnincumbent*>(0x10);

const OomCase kOomCases[] = {
    {"Create",
     [](int64_t k, bool p) {
       Sweep w;
       vrnincumbent* out = kSentinel;
       w.arm(k, p);
       const int rc = incumbent_create(&out, w.e.env, w.lp);
       const int64_t n = w.disarm();
       w.expect(rc, "create");
       if (rc != 0) EXPECT_EQ(out, kSentinel);
       if (rc == 0) incumbent_free(w.e.env, &out);
       return n;
     }},
    {"Clone",
     [](int64_t k, bool p) {
       Sweep w;
       EXPECT_EQ(incumbent_set_recent_capacity(w.e.env, w.s, 2), 0);
       w.install(w.s, 9);
       w.install(w.s, 8);
       vrngcbsolution node{};
       double values[3] = {1, 2, 3};
       node.values = values;
       node.problem = w.lp;
       EXPECT_EQ(incumbent_post_solution(w.e.env, w.s, &node, 0), 0);
       vrnincumbent* out = kSentinel;
       w.arm(k, p);
       const int rc = incumbent_clone(w.e.env, &out, w.s);
       const int64_t n = w.disarm();
       w.expect(rc, "clone");
       if (rc != 0) EXPECT_EQ(out, kSentinel);
       if (rc == 0) {
         EXPECT_EQ(incumbent_objective(out), 8);
         EXPECT_EQ(incumbent_num_recent(out), 1);
         incumbent_free(w.e.env, &out);
       }
       return n;
     }},
    {"RecentCapacity",
     [](int64_t k, bool p) {
       Sweep w;
       w.arm(k, p);
       const int rc = incumbent_set_recent_capacity(w.e.env, w.s, 3);
       const int64_t n = w.disarm();
       w.expect(rc, "capacity");
       EXPECT_EQ(incumbent_recent_capacity(w.s), rc == 0 ? 3 : 0);
       return n;
     }},
    {"UpdateWithPoolCopies",
     [](int64_t k, bool p) {
       Sweep w;
       w.install(w.s, 20);
       vrnmipsol* c = mip_candidate(w.e, 3, 10, 10);
       const int32_t cs[3] = {1, 0, 1};
       const int32_t rs[2] = {1, 1};
       mipsol_set_basis(w.e.env, c, 3, cs, 2, rs, nullptr);
       int pool_token = 0;
       int installed = -1;
       w.arm(k, p);
       const int rc = incumbent_update(
           w.s, w.e.env, w.lp, reinterpret_cast<vrnsolnpool*>(&pool_token), c, 0, 0, &installed);
       const int64_t n = w.disarm();
       w.expect(rc, "update");
       EXPECT_EQ(installed, rc == 0 ? 1 : 0);
       EXPECT_EQ(incumbent_objective(w.s), rc == 0 ? 10 : 20);
       EXPECT_EQ(incumbent_x_at(w.s, 0), rc == 0 ? 10 : 20);
       mipsol_free(w.e.env, &c);
       return n;
     }},
    {"CopyCurrentAndRecent",
     [](int64_t k, bool p) {
       Sweep w;
       EXPECT_EQ(incumbent_set_recent_capacity(w.e.env, w.s, 2), 0);
       w.install(w.s, 9);
       w.install(w.s, 8);
       vrnmipsol* cur = nullptr;
       vrnmipsol* rec = nullptr;
       w.arm(k, p);
       const int rc1 = incumbent_copy_current(w.e.env, w.s, 1, &cur);
       const int rc2 = incumbent_copy_recent(w.e.env, w.s, 0, &rec);
       const int64_t n = w.disarm();
       EXPECT_TRUE(rc1 == 0 || rc1 == 1001);
       EXPECT_TRUE(rc2 == 0 || rc2 == 1001);
       EXPECT_EQ(cur == nullptr, rc1 != 0);
       EXPECT_EQ(rec == nullptr, rc2 != 0);
       mipsol_free(w.e.env, &cur);
       mipsol_free(w.e.env, &rec);
       EXPECT_EQ(w.e.alloc.live, w.live0);
       return n;
     }},
    {"RecordCreateAndClone",
     [](int64_t k, bool p) {
       Sweep w;
       const double x[3] = {1, 2, 3};
       vrnmipsol* a = mip_candidate(w.e, 3, 1);
       const int32_t cs[3] = {1, 0, 1};
       const int32_t rs[2] = {1, 1};
       mipsol_set_basis(w.e.env, a, 3, cs, 2, rs, nullptr);
       auto* const sent = reinterpret_cast<vrnmipsol*>(0x10);
       vrnmipsol* b = sent;
       vrnmipsol* c = sent;
       w.arm(k, p);
       const int rc1 = mipsol_create_plain(w.e.env, w.lp, 0, 0, 0, 3, 5, x, 3, x, 1, &b);
       const int rc2 = mipsol_clone(w.e.env, a, &c);
       vrnmipsol* d = sent;
       const int rc3 = mipsol_create(w.e.env, w.lp, 0, 0, 0, 3, 5, x, nullptr, nullptr, 1, &d);
       const int64_t n = w.disarm();
       EXPECT_TRUE(rc1 == 0 || rc1 == 1001);
       EXPECT_TRUE(rc2 == 0 || rc2 == 1001);
       if (rc1 != 0)
         EXPECT_EQ(b, sent);
       else
         mipsol_free(w.e.env, &b);
       if (rc2 != 0)
         EXPECT_EQ(c, sent);
       else
         mipsol_free(w.e.env, &c);
       EXPECT_TRUE(rc3 == 0 || rc3 == 1001);
       if (rc3 != 0)
         EXPECT_EQ(d, sent);
       else
         mipsol_free(w.e.env, &d);
       mipsol_free(w.e.env, &a);
       EXPECT_EQ(w.e.alloc.live, w.live0 - 5);  // a: record, two value arrays, two status arrays
       return n;
     }},
    {"MergeCopiesIntoWorker",
     [](int64_t k, bool p) {
       Sweep w;
       EXPECT_EQ(incumbent_set_recent_capacity(w.e.env, w.s, 2), 0);
       vrnincumbent* wk = nullptr;
       EXPECT_EQ(incumbent_clone(w.e.env, &wk, w.s), 0);
       w.install(w.s, 9);
       w.install(w.s, 8);
       w.arm(k, p);
       const int rc = incumbent_merge(w.e.env, wk, w.s);
       const int64_t n = w.disarm();
       EXPECT_TRUE(rc == 0 || rc == 1001);
       if (rc == 0) {
         EXPECT_EQ(incumbent_objective(wk), 8);
         EXPECT_EQ(incumbent_num_recent(wk), 1);
       }
       incumbent_free(w.e.env, &wk);
       return n;
     }},
    {"BestBound",
     [](int64_t k, bool p) {
       Sweep w;
       int status = -1;
       w.arm(k, p);
       vrnbestbound* b = bestbound_create(w.e.env, &status);
       int rc2 = -1;
       if (b != nullptr) rc2 = bestbound_set_threads(w.e.env, b, 3);
       const int64_t n = w.disarm();
       EXPECT_TRUE(status == 0 || status == 1001);
       EXPECT_EQ(b == nullptr, status != 0);
       if (b != nullptr) {
         EXPECT_TRUE(rc2 == 0 || rc2 == 1001);
         EXPECT_EQ(b->nthreads, rc2 == 0 ? 3 : 0);
       }
       bestbound_free(w.e.env, &b);
       EXPECT_EQ(w.e.alloc.live, w.live0);
       return n;
     }},
    {"RowSlacksAndSteps",
     [](int64_t k, bool p) {
       Sweep w;
       const double x[3] = {1, 1, 1};
       double* sl = reinterpret_cast<double*>(0x10);
       double step = -1, offset = -1;
       w.arm(k, p);
       const int rc1 = sol_row_slacks(w.e.env, w.lp, x, &sl);
       const int rc2 = mip_objective_step(w.e.env, w.lp, nullptr, &step, &offset);
       const int64_t n = w.disarm();
       EXPECT_TRUE(rc1 == 0 || rc1 == 1001);
       EXPECT_TRUE(rc2 == 0 || rc2 == 1001);
       if (rc1 != 0) EXPECT_EQ(sl, nullptr);
       if (rc1 == 0) EXPECT_EQ(sl[0], 2);
       if (rc2 != 0) EXPECT_EQ(step, 0);
       if (rc2 == 0) EXPECT_EQ(step, 1);
       mem_free_null(w.e.env->allocator, &sl);
       EXPECT_EQ(w.e.alloc.live, w.live0);
       return n;
     }},
};

class IncumbentOom : public ::testing::TestWithParam<OomCase> {};

TEST_P(IncumbentOom, EveryFailureIsReportedAndClean) {
  for (bool persistent : {false, true}) {
    for (int64_t k = 1; k < 200; ++k) {
      const int64_t injected = GetParam().run(k, persistent);
      if (::testing::Test::HasFailure()) {
        ADD_FAILURE() << GetParam().name << " k=" << k << " persistent=" << persistent;
        return;
      }
      if (injected == 0) break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, IncumbentOom, ::testing::ValuesIn(kOomCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The hot readers run in every node: they must not allocate.
TEST(IncumbentHotReaders, AllocateNothing) {
  Sweep w;
  w.install(w.s, 7);
  vrnmipsol* c = mip_candidate(w.e, 3, 100);
  const int64_t live = w.e.alloc.live;
  w.e.alloc.arm(1, true);  // any request would fail and be counted
  double sum = 0;
  int installed = -1;
  for (int i = 0; i < 100; ++i) {
    sum += incumbent_read(w.e.env, w.s) + incumbent_cutoff(w.s) + incumbent_objective(w.s) +
           incumbent_active_cutoff(w.s) + incumbent_exists(w.s);
    EXPECT_EQ(incumbent_update(w.s, w.e.env, w.lp, nullptr, c, 0, 0, &installed), 0);
  }
  w.e.alloc.disarm();
  EXPECT_EQ(w.e.alloc.requests, 0);
  EXPECT_EQ(w.e.alloc.live, live);
  EXPECT_EQ(installed, 0);
  EXPECT_GT(sum, 0);
  mipsol_free(w.e.env, &c);
}

}  // namespace
