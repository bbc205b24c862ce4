// Reading a model whose written names take the form of default names with
// numbers too long to count: the unnamed entries after them still get a
// free default name, in both LP readers.
#include <gtest/gtest.h>

#include <string>

#include "../api/problem_test_env.h"
#include "mip/sos.h"
#include "problem/lp.h"
#include "problem/names.h"
#include "varno.h"

namespace {

TEST(FileReadDefaultNames, UnnamedSetAfterASetNamedWithALongNumberIsNamed) {
  // The input the fuzzer found, kept beside the fuzz targets.
  std::string path = VARNO_TEST_DATA_DIR;
  path.replace(path.rfind("io/data"), 7, "fuzz/regressions/lpgen/default_name_digits.lp");
  for (int generated : {0, 1}) {
    ProblemEnv e;
    ASSERT_EQ(VRNsetintparam(e.env, 1152, generated), 0);
    VRNLP lp = VRNcreateprob(e.env, nullptr, "before");
    ASSERT_EQ(VRNreadcopyprob(e.env, lp, path.c_str(), nullptr), 0)
        << "generated " << generated << ": " << e.errors;
    ASSERT_EQ(VRNgetnumsos(e.env, lp), 2);
    const vrnnames* names = lp->data->sos->names;
    EXPECT_STREQ(names_get(names, 0), "s12345678901234567");
    EXPECT_STREQ(names_get(names, 1), "s1");
    EXPECT_EQ(VRNfreeprob(e.env, &lp), 0);
  }
}

}  // namespace
