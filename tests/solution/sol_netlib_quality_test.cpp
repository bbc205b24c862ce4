// Quality measures of netlib models solved by VRNlpopt, scaled and
// unscaled, against the reckoning of quality_reference.h from the model and
// the returned vectors, with the optimal basis the interface reports.
#include <gtest/gtest.h>
#include <math.h>

#include <string>
#include <vector>

#include "quality_reference.h"
#include "solution_test_env.h"

namespace {

struct NetlibCaseNetlibQuality {
  const char* model;
  int scaind;
  bool maximise;  // the objective negated and maximised: the same optimum
};

std::string case_name(const NetlibCaseNetlibQuality& c) {
  return std::string(c.model) + (c.scaind == 0 ? "_scaled" : "_unscaled") +
         (c.maximise ? "_max" : "");
}

const NetlibCaseNetlibQuality kNetlibQualityCases[] = {
    {"afiro", -1, false},  {"afiro", 0, false},    {"afiro", 0, true},     {"sc50a", 0, false},
    {"sc50b", -1, false},  {"adlittle", 0, false}, {"blend", 0, true},     {"kb2", -1, false},
    {"share2b", 0, false}, {"boeing1", 0, false},  {"stocfor1", 0, false}, {"israel", 0, true},
};

class NetlibQuality : public ::testing::TestWithParam<NetlibCaseNetlibQuality> {};

TEST_P(NetlibQuality, EveryCodeOfTheOptimalBasis) {
  const NetlibCaseNetlibQuality& c = GetParam();
  SpxEnv e;
  int status = 0;
  VRNLP lp = VRNcreateprob(e.handle, &status, c.model);
  const std::string path = std::string(VARNO_MODEL_DATA_DIR) + "/netlib/" + c.model + ".mps.gz";
  ASSERT_EQ(VRNreadcopyprob(e.handle, lp, path.c_str(), nullptr), 0);
  if (c.maximise) {
    const int n = VRNgetnumcols(e.handle, lp);
    std::vector<double> obj(n);
    std::vector<int> ind(n);
    ASSERT_EQ(VRNgetobj(e.handle, lp, obj.data(), 0, n - 1), 0);
    for (int j = 0; j < n; ++j) {
      obj[j] = -obj[j];
      ind[j] = j;
    }
    ASSERT_EQ(VRNchgobj(e.handle, lp, n, ind.data(), obj.data()), 0);
    ASSERT_EQ(VRNchgobjsen(e.handle, lp, -1), 0);
  }
  ASSERT_EQ(VRNsetintparam(e.handle, VRN_PARAM_SCAIND, c.scaind), 0);
  ASSERT_EQ(VRNlpopt(e.handle, lp), 0);
  ASSERT_EQ(VRNgetstat(e.handle, lp), 1);
  const Model m = qref::model_of(e.handle, lp);
  const Values v = qref::read_solution(e.handle, lp);
  const int rows = VRNgetnumrows(e.handle, lp), cols = VRNgetnumcols(e.handle, lp);
  std::vector<int> cstat(cols), rstat(rows);
  ASSERT_EQ(VRNgetbase(e.handle, lp, cstat.data(), rstat.data()), 0);
  qref::Marks marks;
  marks.col = cstat;
  for (int i = 0; i < rows; ++i) {
    marks.row_basic.push_back(rstat[i] == 1);
    marks.range_upper.push_back(m.sense[i] == 'R' && rstat[i] == 2);
  }
  const qref::Reference ref(m, lp, v, marks, m.objsen);
  qref::expect_codes(e.handle, lp, ref, 1e-9);
  // An optimal basis: no infeasibility beyond the tolerances.
  double q = -1;
  for (int code : {1, 5}) {
    ASSERT_EQ(VRNgetdblquality(e.handle, lp, &q, code), 0);
    EXPECT_LE(q, 1e-6) << code;
  }
  // The condition numbers: the estimate where the factor keeps one, and
  // |B| |B^-1| against the dense inverse of the basis.
  const int rc = VRNgetdblquality(e.handle, lp, &q, 39);
  EXPECT_TRUE(rc == 1258 || (rc == 0 && q >= 1.0)) << rc << " " << q;
  if (rows <= 60) {
    const vrnlpdata* d = lp->data;
    std::vector<int> artificial_rows, head(lp->sol->head, lp->sol->head + rows);
    for (int j = d->slack_end; j < d->nvars; ++j) {
      artificial_rows.push_back(d->slack_row[j - d->icols]);
    }
    const long double dense = qref::dense_condition(oracle::working_of(lp, artificial_rows), head);
    ASSERT_GT(dense, 0.0L);
    ASSERT_EQ(VRNgetdblquality(e.handle, lp, &q, 51), 0);
    EXPECT_NEAR(q, static_cast<double>(dense), 1e-8 * q);
  }
  // Figures of other solution kinds and problem types.
  for (int code : {19, 21, 40, 41, 42}) EXPECT_EQ(VRNgetdblquality(e.handle, lp, &q, code), 1223);
  EXPECT_EQ(VRNgetdblquality(e.handle, lp, &q, 9), 3003);
  // The report and the metrics of the same solution.
  ASSERT_EQ(VRNEshowquality(e.handle, lp, -1), 0);
  double metrics[26];
  int flags[10];
  ASSERT_EQ(VRNEgetqualitymetrics(e.handle, lp, -1, metrics, flags), 0);
  EXPECT_EQ(flags[0], 1);
  ASSERT_EQ(VRNgetdblquality(e.handle, lp, &q, 23), 0);
  EXPECT_EQ(metrics[8], q);
  SpxEnv::take(e.errors);
  EXPECT_EQ(VRNfreeprob(e.handle, &lp), 0);
}

INSTANTIATE_TEST_SUITE_P(Models, NetlibQuality, ::testing::ValuesIn(kNetlibQualityCases),
                         [](const auto& info) { return case_name(info.param); });

}  // namespace
