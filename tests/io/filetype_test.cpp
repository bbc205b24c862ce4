// The choice of a problem file's format from a type argument or a file name.
#include <gtest/gtest.h>

#include "io/filetype.h"

namespace {

struct WriteCase {
  const char* name;
  const char* type;
  int status;
  vrnwritekind kind;
};

constexpr WriteCase kWriteCases[] = {
    {"m.lp", nullptr, 0, VRN_WRITE_LP},
    {"m.lp.gz", nullptr, 0, VRN_WRITE_LP},
    {"m.MPS.bz2", nullptr, 0, VRN_WRITE_MPS},
    {"a.b.sav", nullptr, 0, VRN_WRITE_SAV},
    {"m.lpt", nullptr, 0, VRN_WRITE_LP},  // a type is matched as a prefix
    {"m.rew", nullptr, 0, VRN_WRITE_RMPS},
    {"m.Rmp", nullptr, 0, VRN_WRITE_RMPS},
    {"m.rlp", nullptr, 0, VRN_WRITE_RLP},
    {"m.alp", nullptr, 0, VRN_WRITE_ALP},
    {"m.xyz", "lp", 0, VRN_WRITE_LP},  // the type wins over the name
    {"m.xyz", "Sav", 0, VRN_WRITE_SAV},
    {"m.xyz", nullptr, 1424, VRN_WRITE_MPS},
    {"m.gz", nullptr, 1424, VRN_WRITE_MPS},   // only the compression dot
    {"model", nullptr, 1424, VRN_WRITE_MPS},  // no dot at all
    {"m.lpxx", nullptr, 1424, VRN_WRITE_MPS},
    {"m.", nullptr, 1424, VRN_WRITE_MPS},
    {"m.lp", "LPXX", 1424, VRN_WRITE_MPS},  // four characters, though it begins with LP
    {"m.lp", "", 1424, VRN_WRITE_MPS},
};

TEST(FileType, WriterFromTypeOrExtension) {
  for (const WriteCase& c : kWriteCases) {
    vrnwritekind kind = VRN_WRITE_MPS;
    EXPECT_EQ(file_write_kind(c.name, c.type, &kind), c.status) << c.name << " " << (c.type ? c.type : "-");
    if (c.status == 0) EXPECT_EQ(kind, c.kind) << c.name;
  }
}

struct ReadCase {
  const char* name;
  const char* type;
  vrnfilekind kind;
};

constexpr ReadCase kReadCases[] = {
    {"model.mps", "lp", VRN_FILE_LP},  {"x", "mpsx", VRN_FILE_MPS},
    {"x", "NETWORK", VRN_FILE_NET},    {"x", "minimum", VRN_FILE_NET},
    {"x", "sav", VRN_FILE_SAV},        {"x.lp", "XYZ", VRN_FILE_UNKNOWN},
    {"model.lp.gz", nullptr, VRN_FILE_LP}, {"model.QPS", nullptr, VRN_FILE_MPS},
    {"m.Min", nullptr, VRN_FILE_NET},  {"m.sav.Z", nullptr, VRN_FILE_SAV},
    {".lp", nullptr, VRN_FILE_LP},     {"lp", nullptr, VRN_FILE_UNKNOWN},
    {"model.txt", nullptr, VRN_FILE_UNKNOWN},
};

TEST(FileType, ReaderFromTypeOrExtension) {
  for (const ReadCase& c : kReadCases) {
    const vrnfiletype t = file_type_from_name(c.name, c.type);
    EXPECT_EQ(t.kind, c.kind) << c.name << " " << (c.type ? c.type : "-");
  }
  EXPECT_STREQ(file_type_from_name("m.lp", nullptr).defext, ".lp");
  EXPECT_EQ(file_type_from_name("m.sav", nullptr).encoded, 0);
  EXPECT_EQ(file_type_from_name("m.net", nullptr).encoded, 1);
  EXPECT_EQ(file_type_from_name("m.txt", nullptr).defext, nullptr);
}

}  // namespace
