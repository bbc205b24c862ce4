#include <string.h>

#include "encoding_fixture.h"

namespace {

struct ConverterCase {
  const char* name;
  int ascii_compatible;
  int code_unit_size;
  int utf8;
};

constexpr ConverterCase kConverters[] = {
    {"ISO-8859-1", 1, 1, 0}, {"UTF-8", 1, 1, 1},    {"windows-1252", 1, 1, 0},
    {"UTF-16LE", 0, 2, 0},   {"UTF-16BE", 0, 2, 0}, {"UTF-16", 0, 2, 0},
    {"UTF-32", 0, 4, 0},     {"UTF-32LE", 0, 4, 0}, {"ibm-037", 0, 1, 0},
};

TEST(EncodingConverter, PropertiesByName) {
  for (const ConverterCase& c : kConverters) {
    UErrorCode err = U_ZERO_ERROR;
    UConverter* conv = enc_open_converter(c.name, &err);
    ASSERT_NE(conv, nullptr) << c.name;
    EXPECT_TRUE(U_SUCCESS(err)) << c.name;
    EXPECT_EQ(enc_converter_is_ascii_compatible(conv), c.ascii_compatible) << c.name;
    EXPECT_EQ(enc_code_unit_size(conv), c.code_unit_size) << c.name;
    EXPECT_EQ(enc_converter_is_utf8(conv), c.utf8) << c.name;
    enc_close_converter(conv);
  }
}

TEST(EncodingConverter, DefaultNamesNeverGivePlainAscii) {
  for (const char* name : {static_cast<const char*>(nullptr), "", "*"}) {
    UErrorCode err = U_ZERO_ERROR;
    UConverter* conv = enc_open_converter(name, &err);
    ASSERT_NE(conv, nullptr);
    EXPECT_STRNE(enc_converter_name(conv), "US-ASCII");
    enc_close_converter(conv);
  }
}

TEST(EncodingConverter, UnknownNameFails) {
  UErrorCode err = U_ZERO_ERROR;
  EXPECT_EQ(enc_open_converter("no-such-encoding-xyz", &err), nullptr);
  EXPECT_TRUE(U_FAILURE(err));
  EXPECT_EQ(enc_open_converter("no-such-encoding-xyz", nullptr), nullptr);
  enc_close_converter(nullptr);
}

TEST(EncodingConverter, EnvironmentConverterLifecycle) {
  EncEnv e;
  ASSERT_NE(e.env->api_converter, nullptr);
  EXPECT_STREQ(enc_converter_name(e.env->api_converter), "ISO-8859-1");
  EXPECT_EQ(e.env->api_ascii_compatible, 1);

  // A refused name leaves the current converter in place.
  UConverter* before = e.env->api_converter;
  EXPECT_EQ(enc_env_open(e.env, "no-such-encoding-xyz"), VRNERR_ENCODING_CONVERSION);
  EXPECT_EQ(e.env->api_converter, before);

  EXPECT_EQ(enc_env_open(e.env, "UTF-16LE"), 0);
  EXPECT_EQ(e.env->api_ascii_compatible, 0);
  EXPECT_EQ(enc_code_unit_size(e.env->api_converter), 2);

  enc_env_close(e.env);
  EXPECT_EQ(e.env->api_converter, nullptr);
  EXPECT_EQ(e.env->api_ascii_compatible, 0);
}

}  // namespace
