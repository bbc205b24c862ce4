// Every public parameter, read through the interface, against a table typed
// independently from the catalogue (tests/params/data/public_parameters.tsv):
// numbers, both names, type, bounds and default.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "varno.h"

namespace {

struct Row {
  int number;
  std::string hier, old, type, min, max, def;
};

std::vector<Row> load_rows() {
  std::vector<Row> rows;
  std::ifstream in(VARNO_TEST_DATA_DIR "/public_parameters.tsv");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    Row r;
    std::string number;
    std::getline(fields, number, '\t');
    r.number = atoi(number.c_str());
    std::getline(fields, r.hier, '\t');
    std::getline(fields, r.old, '\t');
    std::getline(fields, r.type, '\t');
    std::getline(fields, r.min, '\t');
    std::getline(fields, r.max, '\t');
    std::getline(fields, r.def, '\t');
    rows.push_back(r);
  }
  return rows;
}

int type_code(const std::string& t) {
  if (t == "int") return 1;
  if (t == "double") return 2;
  if (t == "string") return 3;
  return 4;  // long
}

TEST(PublicCatalogue, EveryRowMatchesTheInterface) {
  const std::vector<Row> rows = load_rows();
  ASSERT_EQ(rows.size(), 188u);
  int status = 0;
  VRNENV env = VRNopenVARNO(&status);
  ASSERT_NE(env, nullptr);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.number);
    int num = 0;
    EXPECT_EQ(VRNgetparamnum(env, r.old.c_str(), &num), 0);
    EXPECT_EQ(num, r.number);
    EXPECT_EQ(VRNgetparamnum(env, r.hier.c_str(), &num), 0);
    EXPECT_EQ(num, r.number);
    char name[1024];
    EXPECT_EQ(VRNgetparamname(env, r.number, name), 0);
    EXPECT_EQ(r.old, name);
    EXPECT_EQ(VRNgetparamhiername(env, r.number, name), 0);
    EXPECT_EQ(r.hier, name);
    int type = 0;
    EXPECT_EQ(VRNgetparamtype(env, r.number, &type), 0);
    ASSERT_EQ(type, type_code(r.type));
    switch (type) {
      case 1: {
        VRNINT def, lo, hi;
        ASSERT_EQ(VRNinfointparam(env, r.number, &def, &lo, &hi), 0);
        EXPECT_EQ(def, atoll(r.def.c_str()));
        EXPECT_EQ(lo, atoll(r.min.c_str()));
        EXPECT_EQ(hi, atoll(r.max.c_str()));
        break;
      }
      case 4: {
        VRNLONG def, lo, hi;
        ASSERT_EQ(VRNinfolongparam(env, r.number, &def, &lo, &hi), 0);
        EXPECT_EQ(def, strtoll(r.def.c_str(), nullptr, 10));
        EXPECT_EQ(lo, strtoll(r.min.c_str(), nullptr, 10));
        EXPECT_EQ(hi, strtoll(r.max.c_str(), nullptr, 10));
        break;
      }
      case 2: {
        double def, lo, hi;
        ASSERT_EQ(VRNinfodblparam(env, r.number, &def, &lo, &hi), 0);
        EXPECT_EQ(def, strtod(r.def.c_str(), nullptr));
        EXPECT_EQ(lo, strtod(r.min.c_str(), nullptr));
        EXPECT_EQ(hi, strtod(r.max.c_str(), nullptr));
        break;
      }
      default: {
        char def[1024];
        ASSERT_EQ(VRNinfostrparam(env, r.number, def), 0);
        EXPECT_EQ(r.def, def);
      }
    }
  }
  EXPECT_EQ(VRNcloseVARNO(&env), 0);
}

}  // namespace
