// Small models for the MPS writer tests: built through the public interface
// from a compact description, written to a temporary file and read back as
// text.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "formats_test_env.h"
#include "varno.h"

struct SmallModel {
  std::string name = "small";
  int objsen = 1;
  std::vector<std::string> cols;  // empty: no names
  std::vector<std::string> rows;
  std::vector<double> obj, lb, ub;
  std::string sense;
  std::vector<double> rhs, rng;  // rng empty: no ranges
  // Column-wise entries: per column (row, value) pairs.
  std::vector<std::vector<std::pair<int, double>>> entries;
  std::string ctype;  // empty: continuous
  double offset = 0.0;
};

inline VRNLP build_model(VRNENV env, const SmallModel& m) {
  int st = 0;
  VRNLP lp = VRNcreateprob(env, &st, m.name.c_str());
  EXPECT_EQ(st, 0);
  std::vector<int> beg, cnt, ind;
  std::vector<double> val;
  for (const auto& col : m.entries) {
    beg.push_back(static_cast<int>(ind.size()));
    cnt.push_back(static_cast<int>(col.size()));
    for (const auto& [i, v] : col) ind.push_back(i), val.push_back(v);
  }
  std::vector<char*> cn, rn;
  for (const std::string& s : m.cols) cn.push_back(const_cast<char*>(s.c_str()));
  for (const std::string& s : m.rows) rn.push_back(const_cast<char*>(s.c_str()));
  const int ncols = static_cast<int>(m.obj.size());
  const int nrows = static_cast<int>(m.rhs.size());
  EXPECT_EQ(VRNcopylpwnames(env, lp, ncols, nrows, m.objsen, m.obj.data(), m.rhs.data(),
                            m.sense.data(), beg.data(), cnt.data(), ind.data(), val.data(),
                            m.lb.data(), m.ub.data(), m.rng.empty() ? nullptr : m.rng.data(),
                            cn.empty() ? nullptr : cn.data(), rn.empty() ? nullptr : rn.data()),
            0);
  if (!m.ctype.empty()) EXPECT_EQ(VRNcopyctype(env, lp, m.ctype.data()), 0);
  if (m.offset != 0.0) EXPECT_EQ(VRNchgobjoffset(env, lp, m.offset), 0);
  return lp;
}

inline std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Per process, so that two test runs at once do not share a file.
inline std::string temp_path(const std::string& leaf) {
  return testing::TempDir() + "varno_" + std::to_string(getpid()) + "_" + leaf;
}
