// Real models written as MPS and read back: every netlib model and a small
// MIPLIB one give the same counts, objective, bounds, senses, right-hand
// sides, ranges, column kinds and matrix, each number to 15 significant
// digits. The models live in the repository's data folder.
#include <math.h>

#include <algorithm>
#include <filesystem>

#include "mpswrite_test_model.h"

namespace {

std::vector<std::string> models() {
  std::vector<std::string> out;
  for (const char* folder : {"netlib", "miplib"}) {
    const std::filesystem::path dir = std::filesystem::path(VARNO_MODEL_DATA_DIR) / folder;
    std::error_code ec;
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
      const std::string leaf = e.path().filename().string();
      if (leaf.size() > 7 && leaf.compare(leaf.size() - 7, 7, ".mps.gz") == 0) {
        names.push_back(std::string(folder) + "/" + leaf.substr(0, leaf.size() - 7));
      }
    }
    std::sort(names.begin(), names.end());
    // One small mixed-integer model is enough beside the linear ones.
    if (std::string(folder) == "miplib") {
      names.erase(std::remove_if(names.begin(), names.end(),
                                 [](const std::string& n) { return n != "miplib/bell5"; }),
                  names.end());
    }
    out.insert(out.end(), names.begin(), names.end());
  }
  if (out.empty()) out.push_back("none");
  return out;
}

struct Snapshot {
  int rows = 0, cols = 0, objsen = 0;
  double offset = 0;
  std::vector<double> obj, lb, ub, rhs, rng, val;
  std::vector<int> beg, ind;
  std::string sense, kinds;
};

Snapshot take(VRNENV env, VRNLP lp) {
  Snapshot s;
  s.rows = VRNgetnumrows(env, lp);
  s.cols = VRNgetnumcols(env, lp);
  s.objsen = VRNgetobjsen(env, lp);
  VRNgetobjoffset(env, lp, &s.offset);
  s.obj.resize(s.cols), s.lb.resize(s.cols), s.ub.resize(s.cols);
  s.rhs.resize(s.rows), s.rng.resize(s.rows), s.sense.resize(s.rows);
  if (s.cols > 0) {
    EXPECT_EQ(VRNgetobj(env, lp, s.obj.data(), 0, s.cols - 1), 0);
    EXPECT_EQ(VRNgetlb(env, lp, s.lb.data(), 0, s.cols - 1), 0);
    EXPECT_EQ(VRNgetub(env, lp, s.ub.data(), 0, s.cols - 1), 0);
    const int nz = VRNgetnumnz(env, lp);
    s.beg.resize(s.cols), s.ind.resize(nz), s.val.resize(nz);
    int got = 0, surplus = 0;
    EXPECT_EQ(VRNgetcols(env, lp, &got, s.beg.data(), s.ind.data(), s.val.data(), nz, &surplus, 0,
                         s.cols - 1),
              0);
    std::string ctype(s.cols, 'C');
    if (VRNgetctype(env, lp, ctype.data(), 0, s.cols - 1) != 0) ctype.assign(s.cols, 'C');
    // An integer column on [0, 1] reads back binary: only the kind counts.
    for (char& t : ctype) t = t == 'C' ? 'C' : 'I';
    s.kinds = ctype;
  }
  if (s.rows > 0) {
    EXPECT_EQ(VRNgetrhs(env, lp, s.rhs.data(), 0, s.rows - 1), 0);
    EXPECT_EQ(VRNgetsense(env, lp, s.sense.data(), 0, s.rows - 1), 0);
    if (VRNgetrngval(env, lp, s.rng.data(), 0, s.rows - 1) != 0) s.rng.assign(s.rows, 0.0);
  }
  return s;
}

bool same15(double a, double b) {
  if (a == b) return true;
  return fabs(a - b) <= 5e-15 * std::max(fabs(a), fabs(b));
}

void expect_same(const char* what, const std::vector<double>& a, const std::vector<double>& b,
                 const std::string& model) {
  ASSERT_EQ(a.size(), b.size()) << model << " " << what;
  int bad = 0;
  for (size_t k = 0; k < a.size() && bad < 5; ++k) {
    if (!same15(a[k], b[k])) {
      ++bad;
      ADD_FAILURE() << model << " " << what << "[" << k << "]: " << a[k] << " vs " << b[k];
    }
  }
}

class MpsRoundTrip : public testing::TestWithParam<std::string> {};

TEST_P(MpsRoundTrip, WrittenModelReadsBackTheSame) {
  const std::string name = GetParam();
  ASSERT_NE(name, "none") << "missing test models in " << VARNO_MODEL_DATA_DIR;
  FormatsEnv fe;
  const std::string source = std::string(VARNO_MODEL_DATA_DIR) + "/" + name + ".mps.gz";
  std::string leaf = name;
  std::replace(leaf.begin(), leaf.end(), '/', '_');
  const std::string written = temp_path("roundtrip_" + leaf + ".mps");
  int st = 0;
  VRNLP first = VRNcreateprob(fe.handle, &st, "first");
  VRNLP second = VRNcreateprob(fe.handle, &st, "second");
  ASSERT_EQ(VRNreadcopyprob(fe.handle, first, source.c_str(), nullptr), 0) << fe.errors;
  ASSERT_EQ(VRNmpswrite(fe.handle, first, written.c_str()), 0) << fe.errors;
  ASSERT_EQ(VRNreadcopyprob(fe.handle, second, written.c_str(), nullptr), 0) << fe.errors;
  const Snapshot a = take(fe.handle, first);
  const Snapshot b = take(fe.handle, second);
  EXPECT_EQ(a.rows, b.rows);
  EXPECT_EQ(a.cols, b.cols);
  EXPECT_EQ(a.objsen, b.objsen);
  EXPECT_TRUE(same15(a.offset, b.offset)) << a.offset << " vs " << b.offset;
  EXPECT_EQ(a.sense, b.sense);
  EXPECT_EQ(a.kinds, b.kinds);
  EXPECT_EQ(a.beg, b.beg);
  EXPECT_EQ(a.ind, b.ind);
  expect_same("obj", a.obj, b.obj, name);
  expect_same("lb", a.lb, b.lb, name);
  expect_same("ub", a.ub, b.ub, name);
  expect_same("rhs", a.rhs, b.rhs, name);
  expect_same("range", a.rng, b.rng, name);
  expect_same("matrix", a.val, b.val, name);
  EXPECT_EQ(VRNfreeprob(fe.handle, &first), 0);
  EXPECT_EQ(VRNfreeprob(fe.handle, &second), 0);
  std::filesystem::remove(written);
}

std::string test_name(const testing::TestParamInfo<std::string>& info) {
  std::string s = info.param;
  for (char& c : s) {
    if (!isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return s;
}

INSTANTIATE_TEST_SUITE_P(Shared, MpsRoundTrip, testing::ValuesIn(models()), test_name);

}  // namespace
