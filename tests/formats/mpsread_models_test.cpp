// Real models: every netlib and MIPLIB file of the repository's data folder
// reads with the row, column and entry counts (and integer columns) its
// README lists.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "formats/mpsread.h"
#include "formats_test_env.h"

namespace {

struct Listed {
  std::string name;
  long long rows, cols, nnz, ints;  // ints -1: not listed
};

// Rows of the README table: | name | rows | cols | nonzeros | [integer cols |] ...
std::vector<Listed> listed(const std::string& dir, bool with_ints) {
  std::vector<Listed> out;
  std::ifstream in(dir + "/README.md");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("| ", 0) != 0) continue;
    std::vector<std::string> cells;
    std::stringstream ss(line.substr(1));
    std::string cell;
    while (std::getline(ss, cell, '|')) {
      const size_t a = cell.find_first_not_of(' ');
      const size_t b = cell.find_last_not_of(' ');
      cells.push_back(a == std::string::npos ? "" : cell.substr(a, b - a + 1));
    }
    if (cells.size() < 5 || cells[1].empty() || !isdigit(static_cast<unsigned char>(cells[1][0]))) continue;
    out.push_back({cells[0], std::stoll(cells[1]), std::stoll(cells[2]), std::stoll(cells[3]),
                   with_ints ? std::stoll(cells[4]) : -1});
  }
  return out;
}

void read_all(const char* folder, bool with_ints) {
  const std::string dir = std::string(VARNO_MODEL_DATA_DIR) + "/" + folder;
  const std::vector<Listed> models = listed(dir, with_ints);
  ASSERT_FALSE(models.empty()) << "missing test models or their README table in " << dir;
  for (const Listed& m : models) {
    FormatsEnv fe;
    const std::string path = dir + "/" + m.name + ".mps.gz";
    vrntextstream* s = nullptr;
    ASSERT_EQ(textstream_open(nullptr, fe.env, path.c_str(), nullptr, nullptr, nullptr, nullptr, "r",
                              nullptr, 0, nullptr, "no_encoding", 4, &s),
              0)
        << path;
    mpsread_result res{};
    const int st = mpsread_file(fe.env, path.c_str(), s, 0, 0, 0, &res);
    fe.close(&s);
    EXPECT_EQ(st, 0) << m.name << ": " << fe.errors;
    EXPECT_EQ(res.rows, m.rows) << m.name;
    EXPECT_EQ(res.cols, m.cols) << m.name;
    EXPECT_EQ(res.nnz, m.nnz) << m.name;
    if (m.ints >= 0) {
      long long ints = 0;
      for (int j = 0; j < res.cols; ++j) ints += res.ctype[j] != 'C';
      EXPECT_EQ(ints, m.ints) << m.name;
    }
    mpsread_result_free(fe.env, &res);
  }
}

TEST(MpsModels, NetlibCountsMatchTheirListing) { read_all("netlib", false); }
TEST(MpsModels, MiplibCountsAndIntegerColumnsMatchTheirListing) { read_all("miplib", true); }

}  // namespace
