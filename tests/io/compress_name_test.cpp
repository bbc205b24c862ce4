// Compression kind from a file name's suffix.
#include <gtest/gtest.h>

#include "io/compress.h"

namespace {

struct NameCase {
  const char* name;
  int kind;
  size_t suffix;
};
constexpr NameCase kNames[] = {
    {"a.bz2", 3, 4},   {"model.lp.BZ2", 3, 4}, {".bz2", 1, 0}, {"A.GZ", 2, 3},
    {"x.gz", 2, 3},    {".gz", 1, 0},          {"b.z", 2, 2},      {"x.Z", 2, 2},
    {".z", 1, 0},      {"gz", 1, 0},           {"model.lp", 1, 0}, {"", 1, 0},
    {"a.tar.gZ", 2, 3}, {"a.bz", 1, 0},
};

TEST(CompressName, SuffixCountsOnlyAfterAtLeastOneCharacter) {
  for (const NameCase& c : kNames) {
    size_t len = 99, suffix = 99;
    EXPECT_EQ(file_compression_from_name(c.name, &len, &suffix), c.kind) << c.name;
    EXPECT_EQ(suffix, c.suffix) << c.name;
    EXPECT_EQ(len, strlen(c.name)) << c.name;
  }
  EXPECT_EQ(file_compression_from_name(nullptr, nullptr, nullptr), 1);
}

}  // namespace
