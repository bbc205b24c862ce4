// The objective's name through the readers and writers: every netlib and
// MIPLIB model of the repository reads with the name its file gives the
// objective (found here by a plain scan of the text), and keeps it when
// written as MPS or LP and read again (by both LP readers). Small files pin
// the choice by OBJNAME, the RHS entry of the objective, the dual writer's
// vector name and the default names of a model without one.
#include <ctype.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "lpwrite_test_env.h"

// Inside the helpers' namespace, so that they win over the same-named
// helpers of the MPS writer's tests.
namespace lpwtest {
namespace {

// The objective row of an MPS text: the row OBJNAME names, else the first N
// row of ROWS (the rest of the line, blanks around it removed).
std::string mps_objective(const std::string& path) {
  gzFile in = gzopen(path.c_str(), "rb");
  if (in == nullptr) return "<unreadable>";
  std::string chosen, first, section;
  bool want_objname = false;
  char line[512];
  while (gzgets(in, line, sizeof line) != nullptr) {
    std::string s(line);
    while (!s.empty() && isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    if (s.empty() || s[0] == '*') continue;
    const size_t at = s.find_first_not_of(" \t");
    if (at == 0) {
      section = s.substr(0, s.find_first_of(" \t"));
      want_objname = section == "OBJNAME";
      if (section == "COLUMNS") break;
      continue;
    }
    if (want_objname) {
      chosen = s.substr(at);
      want_objname = false;
    } else if (section == "ROWS" && first.empty() && toupper(s[at]) == 'N' &&
               isspace(static_cast<unsigned char>(s[at + 1]))) {
      const size_t name = s.find_first_not_of(" \t", at + 1);
      first = s.substr(name);
    }
  }
  gzclose(in);
  return chosen.empty() ? first : chosen;
}

// The label of the objective in an LP text: the first line after the sense
// keyword, up to its colon.
std::string lp_label(const std::string& text) {
  size_t at = text.find("\nMinimize\n");
  if (at == std::string::npos) at = text.find("\nMaximize\n");
  if (at == std::string::npos) return "<no objective>";
  at += 10;
  const size_t colon = text.find(':', at);
  return colon == std::string::npos ? "<no label>" : text.substr(at + 1, colon - at - 1);
}

// A name the LP format carries as it is: no byte it reads otherwise, no
// start that reads as a number or exponent, not a word that opens a section
// ("MAXIM" reads as "Maximize").
bool lp_safe(const std::string& name) {
  if (name.empty() || isdigit(static_cast<unsigned char>(name[0])) ||
      std::string(".eE").find(name[0]) != std::string::npos)
    return false;
  std::string lower = name;
  for (char& c : lower) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  for (const char* word : {"minimize", "maximize"})
    if (lower.size() >= 3 && std::string(word).compare(0, lower.size(), lower) == 0) return false;
  for (const char* word :
       {"st",       "s.t", "s.t.",     "subject",  "such",    "end",      "bound", "bounds",
        "free",     "inf", "infinity", "gen",      "general", "generals", "int",   "integer",
        "integers", "bin", "binary",   "binaries", "semi",    "sos",      "pwl"})
    if (lower == word) return false;
  return name.find_first_of(" *+-/:<=>[\\]^|") == std::string::npos && name.size() <= 254;
}

std::string objname(FormatsEnv& fe, VRNLP lp) {
  char buf[300];
  int surplus = 0;
  const int rc = VRNgetobjname(fe.handle, lp, buf, sizeof buf, &surplus);
  return rc == 0 ? std::string(buf) : "<" + std::to_string(rc) + ">";
}

// A model read from path by the reader the parameter chooses (LP files:
// 0 hand-written, 1 generated).
std::string read_name(FormatsEnv& fe, const std::string& path, int generated = 0) {
  EXPECT_EQ(param_set_int(fe.env, 1152, generated), 0);
  int st = 0;
  VRNLP lp = VRNcreateprob(fe.handle, &st, "read");
  const int rc = VRNreadcopyprob(fe.handle, lp, path.c_str(), nullptr);
  const std::string name = rc == 0 ? objname(fe, lp) : "<read " + std::to_string(rc) + ">";
  VRNfreeprob(fe.handle, &lp);
  return name;
}

std::vector<std::string> models() {
  std::vector<std::string> out;
  for (const char* folder : {"netlib", "miplib"}) {
    std::error_code ec;
    const auto dir = std::filesystem::path(VARNO_MODEL_DATA_DIR) / folder;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
      const std::string leaf = e.path().filename().string();
      if (leaf.size() > 7 && leaf.compare(leaf.size() - 7, 7, ".mps.gz") == 0)
        out.push_back(std::string(folder) + "/" + leaf.substr(0, leaf.size() - 7));
    }
  }
  std::sort(out.begin(), out.end());
  if (out.empty()) out.push_back("none");
  return out;
}

class ObjnameModels : public ::testing::TestWithParam<std::string> {};

TEST_P(ObjnameModels, NameOfTheFileSurvivesEveryWriterAndReader) {
  const std::string model = GetParam();
  ASSERT_NE(model, "none") << "missing test models in " << VARNO_MODEL_DATA_DIR;
  const std::string source = std::string(VARNO_MODEL_DATA_DIR) + "/" + model + ".mps.gz";
  const std::string expected = mps_objective(source);
  ASSERT_FALSE(expected.empty()) << model << ": no N row found by the scan";
  FormatsEnv fe;
  int st = 0;
  VRNLP lp = VRNcreateprob(fe.handle, &st, "model");
  ASSERT_EQ(VRNreadcopyprob(fe.handle, lp, source.c_str(), nullptr), 0) << fe.errors;
  EXPECT_EQ(objname(fe, lp), expected) << model;

  std::string leaf = model;
  std::replace(leaf.begin(), leaf.end(), '/', '_');
  const std::string mps = temp_path("objname_" + leaf + ".mps");
  ASSERT_EQ(VRNmpswrite(fe.handle, lp, mps.c_str()), 0) << fe.errors;
  EXPECT_EQ(read_name(fe, mps), expected) << model << " through MPS";

  const std::string lpfile = temp_path("objname_" + leaf + ".lp");
  ASSERT_EQ(VRNlpwrite(fe.handle, lp, lpfile.c_str()), 0) << fe.errors;
  const std::string label = lp_label(slurp(lpfile));
  if (lp_safe(expected)) EXPECT_EQ(label, expected) << model;
  EXPECT_EQ(read_name(fe, lpfile, 0), label) << model << " through LP";
  EXPECT_EQ(read_name(fe, lpfile, 1), label) << model << " through LP, generated reader";
  EXPECT_EQ(VRNfreeprob(fe.handle, &lp), 0);
  std::filesystem::remove(mps);
  std::filesystem::remove(lpfile);
}

INSTANTIATE_TEST_SUITE_P(Data, ObjnameModels, ::testing::ValuesIn(models()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           std::string s = info.param;
                           for (char& c : s)
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           return s;
                         });

// OBJNAME picks the second of two N rows; the other is a free row and goes.
// The writers name the objective in its row, its coefficients and its RHS
// entry; the dual writer takes it as the RHS vector name.
TEST(ObjnameFiles, ChosenRowNamesTheObjectiveInEveryWriter) {
  FormatsEnv fe;
  VRNLP lp = load(fe,
                  "NAME t\nOBJNAME\n profit\nROWS\n N cost\n N profit\n G c1\nCOLUMNS\n"
                  " x cost 1 profit 2\n x c1 1\n y profit 3 c1 1\nRHS\n rhs profit 5 c1 1\n"
                  "ENDATA\n",
                  "mps");
  EXPECT_EQ(objname(fe, lp), "profit");
  EXPECT_EQ(VRNgetnumrows(fe.handle, lp), 1);
  const std::string mps = write_dev(fe, lp, "MPS");
  EXPECT_NE(mps.find("ROWS\n N  profit  \n"), std::string::npos) << mps;
  EXPECT_NE(mps.find("\n    x         profit  "), std::string::npos) << mps;
  EXPECT_NE(mps.find("RHS\n    rhs       profit  "), std::string::npos) << mps;
  EXPECT_EQ(mps.find("cost"), std::string::npos) << mps;
  EXPECT_NE(write_dev(fe, lp, "LP").find("Minimize\n profit: 2 x + 3 y - 5\n"), std::string::npos);

  VRNIODEV* dev = nullptr;
  ASSERT_EQ(VRNEiodeviceOpenMemory(nullptr, 0, 2, &dev), 0);
  double shift = 0;
  ASSERT_EQ(VRNEdualwritedev(fe.handle, lp, "t.dual", dev, &shift), 0) << fe.errors;
  const std::string dual(static_cast<const char*>(VRNEiodeviceMemoryData(dev)),
                         VRNEiodeviceMemoryLength(dev));
  VRNEiodeviceClose(&dev);
  EXPECT_NE(dual.find("RHS\n    profit    "), std::string::npos) << dual;
  VRNfreeprob(fe.handle, &lp);
}

// Without a name the writers make the default one, and it reads back as the
// file's name: only the library's own default is no name.
TEST(ObjnameFiles, UnnamedObjectiveGetsTheDefaultName) {
  FormatsEnv fe;
  VRNLP lp = load(fe, "Maximize\n x + y\nSubject To\n c1: x + y <= 4\nEnd\n", "lp");
  EXPECT_EQ(objname(fe, lp), "<1219>");
  EXPECT_NE(write_dev(fe, lp, "LP").find("Maximize\n obj1: x + y\n"), std::string::npos);
  const std::string mps = write_dev(fe, lp, "MPS");
  EXPECT_NE(mps.find("ROWS\n N  obj1    \n"), std::string::npos) << mps;
  const std::string path = temp_path("unnamed.mps");
  spit(path, mps);
  EXPECT_EQ(read_name(fe, path), "obj1");
  fe.clear();
  VRNfreeprob(fe.handle, &lp);
}

}  // namespace
}  // namespace lpwtest
