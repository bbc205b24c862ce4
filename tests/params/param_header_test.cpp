// The public header names every public parameter with both names; its
// generated section must match the table (run scripts/gen_params.py when the
// catalogue changes).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "params/params.h"
#include "varno.h"

namespace {

TEST(ParamHeader, GeneratedSectionMatchesTheTable) {
  const std::string here = __FILE__;
  std::ifstream in(here.substr(0, here.rfind('/')) + "/../../include/varno.h");
  ASSERT_TRUE(in) << "public header not found";
  std::stringstream all;
  all << in.rdbuf();
  const std::string text = all.str();
  const std::string begin = "/* BEGIN GENERATED PARAMETERS */\n";
  const std::string end = "/* END GENERATED PARAMETERS */\n";
  const size_t b = text.find(begin);
  const size_t e = text.find(end);
  ASSERT_NE(b, std::string::npos);
  ASSERT_NE(e, std::string::npos);

  std::string want = begin + "/* Parameter numbers, by old name and by hierarchical name. */\n";
  for (const vrnparamdesc& d : param_table) {
    if (d.type & kParamInternal) continue;
    want += "#define " + std::string(d.old_name) + " " + std::to_string(d.id) + "\n";
    want += "#define " + std::string(d.hier_name) + " " + std::to_string(d.id) + "\n";
  }
  want += end;
  EXPECT_EQ(text.substr(b, e + end.size() - b), want)
      << "include/varno.h is stale: run scripts/gen_params.py";
}

TEST(ParamHeader, NamesCompileToTheirNumbers) {
  EXPECT_EQ(VRN_PARAM_THREADS, 1067);
  EXPECT_EQ(VRNPARAM_Threads, 1067);
  EXPECT_EQ(VRN_PARAM_EPRHS, 1016);
  EXPECT_EQ(VRNPARAM_Simplex_Tolerances_Feasibility, 1016);
  EXPECT_EQ(VRNPARAM_Benders_Tolerances_optimalitycut, 1510);
}

}  // namespace
