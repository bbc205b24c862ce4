// Two threads, each with its own environment, interleave reads, solves,
// parameter changes, file writes and queries on their own problems, and get
// exactly the answers each script gives when it runs alone: status,
// objective, iteration count, solution and the environment's deterministic
// time, bit for bit. Environments share nothing a caller can see, so
// anything that differs points at process-wide state used without its lock.
#include <gtest/gtest.h>
#include <math.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "varno.h"

namespace {

struct ThreadsEnvModel {
  const char* name;
  double reference;  // data/netlib/README.md
};

// Small models, so that a script runs in a fraction of a second sanitized.
const ThreadsEnvModel kThreadsEnvModels[] = {
    {"afiro", -464.75314286}, {"sc50a", -64.575077059}, {"kb2", -1749.9001299},
    {"blend", -30.812149846}, {"sc50b", -70.0},         {"adlittle", 225494.96316},
};

// One step's answers; compared field by field, doubles by their bits.
struct ThreadsEnvStep {
  int rc_read = -1, rc_opt = -1, rc_write = -1, stat = -1, itcnt = -1;
  double obj = 0.0, dettime = 0.0;
  uint64_t x_hash = 0;
  int rows = -1, cols = -1;
};

uint64_t threads_env_hash(const std::vector<double>& v) {
  uint64_t h = 1469598103934665603ull;
  for (double d : v) {
    uint64_t bits;
    memcpy(&bits, &d, sizeof bits);
    h = (h ^ bits) * 1099511628211ull;
  }
  return h;
}

uint64_t threads_env_bits(double d) {
  uint64_t bits;
  memcpy(&bits, &d, sizeof bits);
  return bits;
}

// The script of one thread: `rounds` passes over the models, starting at
// `offset` so that the two threads read and solve different models at the
// same moment. Each pass reads a model, changes parameters (scaling and
// pricing by round), solves it with the dual or the primal simplex, writes
// it to a file of this process and thread, reads that file back into a
// second problem, solves it again and queries both.
std::vector<ThreadsEnvStep> threads_env_script(int offset, int rounds, const std::string& tag) {
  std::vector<ThreadsEnvStep> out;
  int status = 0;
  VRNENV env = VRNopenVARNO(&status);
  if (env == nullptr) return out;
  const std::string file = (std::filesystem::temp_directory_path() /
                            ("varno_threads_env_" + std::to_string(getpid()) + "_" + tag + ".mps"))
                               .string();
  const int n = static_cast<int>(sizeof kThreadsEnvModels / sizeof kThreadsEnvModels[0]);
  for (int r = 0; r < rounds; ++r) {
    for (int k = 0; k < n; ++k) {
      const ThreadsEnvModel& m = kThreadsEnvModels[(k + offset) % n];
      const int step = r * n + k;
      VRNsetintparam(env, VRN_PARAM_SCAIND, step % 3 == 0 ? -1 : 0);
      VRNsetintparam(env, VRN_PARAM_DPRIIND, step % 2 == 0 ? 0 : 2);
      VRNsetintparam(env, VRN_PARAM_PPRIIND, step % 2 == 0 ? 0 : 1);
      VRNLP lp = VRNcreateprob(env, &status, m.name);
      VRNLP back = VRNcreateprob(env, &status, "back");
      const std::string path = std::string(VARNO_MODEL_DATA_DIR) + "/netlib/" + m.name + ".mps.gz";
      for (int pass = 0; pass < 2; ++pass) {
        ThreadsEnvStep s;
        VRNLP p = pass == 0 ? lp : back;
        s.rc_read = pass == 0 ? VRNreadcopyprob(env, lp, path.c_str(), nullptr)
                              : VRNreadcopyprob(env, back, file.c_str(), nullptr);
        s.rc_opt = (step + pass) % 2 == 0 ? VRNdualopt(env, p) : VRNprimopt(env, p);
        s.stat = VRNgetstat(env, p);
        s.itcnt = VRNgetitcnt(env, p);
        VRNgetobjval(env, p, &s.obj);
        s.rows = VRNgetnumrows(env, p);
        s.cols = VRNgetnumcols(env, p);
        std::vector<double> x(static_cast<size_t>(s.cols > 0 ? s.cols : 0));
        if (s.cols > 0) VRNgetx(env, p, x.data(), 0, s.cols - 1);
        s.x_hash = threads_env_hash(x);
        if (pass == 0) s.rc_write = VRNwriteprob(env, lp, file.c_str(), nullptr);
        VRNgetdettime(env, &s.dettime);
        out.push_back(s);
      }
      VRNfreeprob(env, &back);
      VRNfreeprob(env, &lp);
    }
  }
  std::filesystem::remove(file);
  VRNcloseVARNO(&env);
  return out;
}

TEST(ThreadsSeparateEnvironments, TwoThreadsRepeatSingleThreadedAnswers) {
  // VARNO_THREADS_ROUNDS runs more passes by hand; CI keeps two.
  const char* rounds_env = getenv("VARNO_THREADS_ROUNDS");
  const int kRounds = rounds_env != nullptr && atoi(rounds_env) > 0 ? atoi(rounds_env) : 2;
  const std::vector<ThreadsEnvStep> alone_a = threads_env_script(0, kRounds, "a1");
  const std::vector<ThreadsEnvStep> alone_b = threads_env_script(3, kRounds, "b1");
  const int n = static_cast<int>(sizeof kThreadsEnvModels / sizeof kThreadsEnvModels[0]);
  ASSERT_EQ(alone_a.size(), static_cast<size_t>(2 * kRounds * n));
  ASSERT_EQ(alone_b.size(), alone_a.size());
  // The single-threaded answers are right: every solve succeeds, is optimal
  // and meets the reference objective; the model read back from the written
  // file has the same size and the same optimum.
  for (int which = 0; which < 2; ++which) {
    const std::vector<ThreadsEnvStep>& run = which == 0 ? alone_a : alone_b;
    for (size_t i = 0; i < run.size(); ++i) {
      const ThreadsEnvModel& m = kThreadsEnvModels[((i / 2) % n + (which == 0 ? 0 : 3)) % n];
      SCOPED_TRACE(std::string(m.name) + " step " + std::to_string(i));
      const ThreadsEnvStep& s = run[i];
      EXPECT_EQ(s.rc_read, 0);
      EXPECT_EQ(s.rc_opt, 0);
      EXPECT_EQ(s.stat, 1);  // optimal
      EXPECT_GT(s.itcnt, 0);
      EXPECT_LE(fabs(s.obj - m.reference), 1e-6 * fmax(1.0, fabs(m.reference)));
      if (i % 2 == 0) {
        EXPECT_EQ(s.rc_write, 0);
        EXPECT_EQ(run[i + 1].rows, s.rows);
        EXPECT_EQ(run[i + 1].cols, s.cols);
      }
      if (i > 0) EXPECT_GE(s.dettime, run[i - 1].dettime);
    }
    EXPECT_GT(run.back().dettime, run.front().dettime);
  }
  std::vector<ThreadsEnvStep> both_a, both_b;
  std::thread ta([&] { both_a = threads_env_script(0, kRounds, "a2"); });
  std::thread tb([&] { both_b = threads_env_script(3, kRounds, "b2"); });
  ta.join();
  tb.join();
  for (int which = 0; which < 2; ++which) {
    const std::vector<ThreadsEnvStep>& one = which == 0 ? alone_a : alone_b;
    const std::vector<ThreadsEnvStep>& two = which == 0 ? both_a : both_b;
    ASSERT_EQ(two.size(), one.size());
    for (size_t i = 0; i < one.size(); ++i) {
      SCOPED_TRACE("thread " + std::to_string(which) + " step " + std::to_string(i));
      EXPECT_EQ(two[i].rc_read, one[i].rc_read);
      EXPECT_EQ(two[i].rc_opt, one[i].rc_opt);
      EXPECT_EQ(two[i].rc_write, one[i].rc_write);
      EXPECT_EQ(two[i].stat, one[i].stat);
      EXPECT_EQ(two[i].itcnt, one[i].itcnt);
      EXPECT_EQ(threads_env_bits(two[i].obj), threads_env_bits(one[i].obj));
      EXPECT_EQ(two[i].x_hash, one[i].x_hash);
      EXPECT_EQ(threads_env_bits(two[i].dettime), threads_env_bits(one[i].dettime));
      EXPECT_EQ(two[i].rows, one[i].rows);
      EXPECT_EQ(two[i].cols, one[i].cols);
    }
  }
}

}  // namespace
