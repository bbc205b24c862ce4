#include "encoding_fixture.h"
#include "params/params.h"

namespace {

TEST(EncodingNulBytes, FollowsTheInterfaceEncodingParameter) {
  EncEnv e;
  ASSERT_EQ(param_blocks_create(e.env), 0);
  int nul = 0;
  EXPECT_EQ(enc_api_nul_bytes(e.env, &nul), 0);
  EXPECT_EQ(nul, 1);
  const struct {
    const char* encoding;
    int nul;
  } cases[] = {{"UTF-16LE", 2}, {"UTF-32", 4}, {"UTF-8", 1}};
  for (const auto& c : cases) {
    ASSERT_EQ(param_set_str(e.env, VRN_PARAM_APIENCODING, c.encoding), 0) << c.encoding;
    EXPECT_EQ(enc_api_nul_bytes(e.env, &nul), 0);
    EXPECT_EQ(nul, c.nul) << c.encoding;
  }
  param_blocks_free(e.env);
}

TEST(EncodingNulBytes, InvalidEnvironmentIsRefused) {
  EncEnv e(nullptr);  // no parameter block: not a valid environment
  int nul = -1;
  EXPECT_EQ(enc_api_nul_bytes(e.env, &nul), VRNERR_NO_ENVIRONMENT);
  EXPECT_EQ(enc_api_nul_bytes(nullptr, &nul), VRNERR_NO_ENVIRONMENT);
  EXPECT_EQ(nul, -1);
}

}  // namespace
