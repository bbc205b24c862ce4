// Basis backups: the file-name stem, the periodic backup every k iterations
// (internal parameter 1004) with its message, the recovery file after a run
// out of memory, and the restart from the backup (internal parameter 1041).
// Files go to a folder of the test's own under the test temporary folder.
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "../solution/solution_test_env.h"
#include "params/params.h"
#include "problem/lp_solget.h"
#include "spx_test_env.h"

namespace {

struct StemCase {
  const char* name;
  const char* stem;
};

const StemCase kStems[] = {
    {"plant.mps", "plant"},
    {"model.lp.bz2", "model.lp"},
    {"prob", "prob"},
    {"runs.old/plant", "runs.old/plant"},
    {"plant.mps.gz", "plant.mps"},
    {"PLANT.MPS.Z", "PLANT.MPS"},
    {"a.b.c", "a.b"},
    {"dir.v2\\file", "dir.v2\\file"},
    {".hidden", ""},
    {"", ""},
};

TEST(BackupName, Stems) {
  for (const StemCase& c : kStems) {
    char dest[64] = "untouched";
    ASSERT_TRUE(backup_name_stem(dest, sizeof(dest), c.name)) << c.name;
    EXPECT_STREQ(dest, c.stem) << c.name;
  }
}

TEST(BackupName, TooLongForTheBufferIsRefused) {
  const std::string exact(15, 'a');  // 15 characters and the terminator
  char dest[16] = "untouched";
  EXPECT_TRUE(backup_name_stem(dest, sizeof(dest), (exact + ".mps").c_str()));
  EXPECT_EQ(std::string(dest), exact);
  strcpy(dest, "untouched");
  EXPECT_FALSE(backup_name_stem(dest, sizeof(dest), (exact + "a.mps").c_str()));
  EXPECT_STREQ(dest, "untouched");
}

// A folder of this test run, removed with its files at the end.
struct TempFolder {
  std::string path;
  TempFolder() {
    path = ::testing::TempDir() + "varno_backup_" + std::to_string(getpid());
    mkdir(path.c_str(), 0700);
  }
  ~TempFolder() {
    for (const char* f : {"/prob.xxx", "/other.xxx"}) unlink((path + f).c_str());
    rmdir(path.c_str());
  }
  bool exists(const char* file) const {
    struct stat st;
    return stat((path + file).c_str(), &st) == 0;
  }
  void remove(const char* file) const { unlink((path + file).c_str()); }
};

// Two 'L' rows, two columns, both columns basic: a plain basis the basis
// writer takes.
Model small_model() {
  Model m;
  m.objsen = -1;
  m.obj = {1.0, 2.0};
  m.rhs = {4.0, 6.0};
  m.sense = "LL";
  m.cols = {{1.0, 1.0}, {1.0, 3.0}};
  m.lb = {0.0, 0.0};
  m.ub = {10.0, 10.0};
  return m;
}

struct BackupFixture {
  TempFolder dir;
  SpxEnv e;
  VRNLP lp = nullptr;
  std::string name;
  BackupFixture() {
    name = dir.path + "/prob";
    lp = small_model().load(e, name.c_str());
    install_basis(e, lp, 2, {0, 1}, {1, 1, 0, 0}, {}, {});
  }
  ~BackupFixture() { EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0); }
  void after_iteration(int64_t count) {
    lp->sol->counters[VRN_SOLCNT_SIMPLEX] = count;
    spx_backup_after_iteration(e.env, lp);
  }
};

TEST(Backup, PeriodicEveryIntervalIterations) {
  BackupFixture f;
  const std::string line = "Basis written to file '" + f.name + ".xxx'.\n";
  f.after_iteration(100);  // interval 0: never
  EXPECT_FALSE(f.dir.exists("/prob.xxx"));
  ASSERT_EQ(param_set_long(f.e.env, 1004, 100), 0);
  struct Step {
    int64_t iterations;
    bool written;
  };
  for (const Step& s :
       {Step{0, false}, Step{99, false}, Step{100, true}, Step{150, false}, Step{200, true}}) {
    f.dir.remove("/prob.xxx");
    f.after_iteration(s.iterations);
    EXPECT_EQ(f.dir.exists("/prob.xxx"), s.written) << s.iterations;
    EXPECT_EQ(SpxEnv::take(f.e.results), s.written ? line : "") << s.iterations;
  }
  EXPECT_EQ(SpxEnv::take(f.e.errors), "");
}

TEST(Backup, RecoveryFileOnlyWithAnInterval) {
  BackupFixture f;
  ASSERT_EQ(spx_save_solution_as_start(f.e.env, f.lp, nullptr), 0);
  spx_backup_after_out_of_memory(f.e.env, f.lp);
  EXPECT_FALSE(f.dir.exists("/prob.xxx"));
  EXPECT_EQ(SpxEnv::take(f.e.results), "");
  ASSERT_EQ(param_set_long(f.e.env, 1004, 5), 0);
  spx_backup_after_out_of_memory(f.e.env, f.lp);
  EXPECT_TRUE(f.dir.exists("/prob.xxx"));
  EXPECT_EQ(SpxEnv::take(f.e.results), "Basis recovery file written to '" + f.name + ".xxx'.\n");
}

TEST(Backup, RestartFromTheFile) {
  BackupFixture f;
  ASSERT_EQ(param_set_long(f.e.env, 1004, 1), 0);
  f.after_iteration(1);
  ASSERT_TRUE(f.dir.exists("/prob.xxx"));
  SpxEnv::take(f.e.results);

  // A fresh problem of the same name (other extension) and no basis.
  const std::string again = f.name + ".mps";
  VRNLP lp = small_model().load(f.e, again.c_str());
  EXPECT_EQ(spx_restart_from_backup(f.e.env, lp), 0);  // 1041 off
  EXPECT_FALSE(lp_has_basis(lp));
  ASSERT_EQ(param_set_int(f.e.env, 1041, 1), 0);
  EXPECT_EQ(spx_restart_from_backup(f.e.env, lp), 0);
  EXPECT_EQ(SpxEnv::take(f.e.results), "Load of restart from file succeeded.\n");
  ASSERT_TRUE(lp_has_basis(lp));
  EXPECT_EQ(std::vector<int>(lp->start->cstat, lp->start->cstat + 2), (std::vector<int>{1, 1}));
  EXPECT_EQ(std::vector<int>(lp->start->rstat, lp->start->rstat + 2), (std::vector<int>{0, 0}));
  // With a basis in force (advanced start on) nothing is read.
  EXPECT_EQ(spx_restart_from_backup(f.e.env, lp), 0);
  EXPECT_EQ(SpxEnv::take(f.e.results), "");
  EXPECT_EQ(VRNfreeprob(f.e.handle, &lp), 0);

  // No file: the failure is said and returned.
  const std::string other = f.dir.path + "/other";
  lp = small_model().load(f.e, other.c_str());
  EXPECT_NE(spx_restart_from_backup(f.e.env, lp), 0);
  EXPECT_EQ(SpxEnv::take(f.e.results), "Load of restart from file failed.\n");
  EXPECT_FALSE(lp_has_basis(lp));
  SpxEnv::take(f.e.errors);
  EXPECT_EQ(VRNfreeprob(f.e.handle, &lp), 0);
}

}  // namespace
