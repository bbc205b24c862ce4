// XML solution and MIP-start files through the exported functions: a
// solution read into a continuous problem's start, MIP starts read into a
// mixed-integer problem and completed by their write level, bad documents
// refused without touching what the problem held, and MIP starts written
// and read back with names that need escaping.
#include <gtest/gtest.h>
#include <stdio.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "../api/problem_test_env.h"
#include "io/iodev.h"
#include "problem/lp.h"
#include "problem/names.h"
#include "runtime/env.h"

namespace {

struct SolEnv {
  ProblemEnv e;
  std::string warnings;
  VRNLP lp = nullptr;

  // Columns x0..x4 of the types given (none: a continuous problem), rows r0, r1.
  explicit SolEnv(const char* ctype) {
    VRNCHNL results, warning, error, log;
    EXPECT_EQ(VRNgetchannels(e.env, &results, &warning, &error, &log), 0);
    EXPECT_EQ(VRNdisconnectchannel(e.env, warning), 0);
    EXPECT_EQ(VRNaddfuncdest(e.env, warning, &warnings, problem_test_capture), 0);
    int status = -1;
    lp = VRNcreateprob(e.env, &status, "p&q");
    const char* names[] = {"x0", "x1", "x2", "x3", "x4"};
    EXPECT_EQ(VRNnewcols(e.env, lp, 5, nullptr, nullptr, nullptr, ctype[0] ? ctype : nullptr,
                         const_cast<char**>(names)),
              0);
    const char* rows[] = {"r0", "r1"};
    EXPECT_EQ(VRNnewrows(e.env, lp, 2, nullptr, nullptr, nullptr, const_cast<char**>(rows)), 0);
  }
  ~SolEnv() { EXPECT_EQ(VRNfreeprob(e.env, &lp), 0); }

  int read(const std::string& doc) {
    return VRNEreadcopysol(e.env, lp, "mem", doc.data(), static_cast<long long>(doc.size()));
  }
  int read_starts(const std::string& doc) {
    return VRNEreadcopymipstarts(e.env, lp, "mem", doc.data(), static_cast<long long>(doc.size()));
  }
  struct Start {
    std::vector<int> ind;
    std::vector<double> val;
    int effort;
  };
  std::vector<Start> starts() {
    std::vector<Start> out;
    const int n = VRNgetnummipstarts(e.env, lp);
    for (int s = 0; s < n; ++s) {
      int nz = 0, beg = 0, surplus = 0, eff = -1;
      std::vector<int> ind(5);
      std::vector<double> val(5);
      EXPECT_EQ(VRNgetmipstarts(e.env, lp, &nz, &beg, ind.data(), val.data(), &eff, 5, &surplus,
                                s, s),
                0);
      ind.resize(nz);
      val.resize(nz);
      out.push_back({ind, val, eff});
    }
    return out;
  }
  std::string start_name(int s) {
    char* ptr[1];
    char store[512];
    int surplus = 0;
    if (VRNgetmipstartname(e.env, lp, ptr, store, sizeof store, &surplus, s, s) != 0) return "?";
    return ptr[0];
  }
};

std::string doc(const std::string& solutions) {
  return "<?xml version = \"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
         "<VARNOSolutions version=\"1.2\">\n" +
         solutions + "</VARNOSolutions>\n";
}

std::string start(const std::string& header, const std::string& vars) {
  return "<VARNOSolution version=\"1.2\">\n" + header + "<variables>\n" + vars +
         "</variables>\n</VARNOSolution>\n";
}

TEST(SolFile, FirstSolutionBecomesTheStartNamesBeforeIndices) {
  SolEnv s("");
  // Column x1 is named with a wrong index: the name wins. An unknown name
  // with a valid index is skipped. Rows by index only.
  const std::string vars =
      "<variable name=\"x1\" index=\"4\" status=\"BS\" value=\"2.5\" reducedCost=\"0\"/>\n"
      "<variable name=\"nope\" index=\"0\" status=\"UL\" value=\"9\"/>\n"
      "<variable index=\"3\" status=\"UL\" value=\"7\" reducedCost=\"-1\"/>\n";
  const std::string second =
      "<VARNOSolution><variables><variable index=\"0\" value=\"99\"/></variables>"
      "</VARNOSolution>\n";
  ASSERT_EQ(s.read(doc("<VARNOSolution version=\"1.2\">\n<header problemName=\"p\"/>\n"
                       "<linearConstraints>\n<constraint index=\"1\" status=\"LL\" slack=\"3\" "
                       "dual=\"0.5\"/>\n</linearConstraints>\n<variables>\n" +
                       vars + "</variables>\n</VARNOSolution>\n" + second)),
            0);
  const vrnstart* st = s.lp->start;
  ASSERT_NE(st, nullptr);
  ASSERT_NE(st->cprim, nullptr);
  EXPECT_EQ(st->cprim[0], 0.0);
  EXPECT_EQ(st->cprim[1], 2.5);
  EXPECT_EQ(st->cprim[3], 7.0);
  EXPECT_EQ(st->cprim[4], 0.0);
  ASSERT_NE(st->cstat, nullptr);
  EXPECT_EQ(st->cstat[1], 1);
  EXPECT_EQ(st->cstat[3], 2);
  EXPECT_EQ(st->rstat[1], 0);
  EXPECT_NE(s.warnings.find("Warning, line 10: 'nope' is not a variable.\n"), std::string::npos)
      << s.warnings;
  EXPECT_NE(s.warnings.find("Warning: more than one solution read, only first one processed.\n"),
            std::string::npos);
}

TEST(SolFile, EntriesWithoutStatusInstallValuesOnlyWithOneWarning) {
  SolEnv s("");
  ASSERT_EQ(s.read(doc("<VARNOSolution><variables>\n<variable index=\"0\" status=\"BS\" "
                       "value=\"1\"/>\n<variable index=\"2\" value=\"4\"/>\n</variables>"
                       "</VARNOSolution>\n")),
            0);
  ASSERT_NE(s.lp->start, nullptr);
  EXPECT_EQ(s.lp->start->cstat, nullptr);
  EXPECT_EQ(s.lp->start->cprim[2], 4.0);
  EXPECT_NE(s.warnings.find("without basis status"), std::string::npos) << s.warnings;
}

TEST(SolFile, WarningsBeyondTwentyAreCounted) {
  SolEnv s("");
  std::string vars;
  for (int k = 0; k < 25; ++k) vars += "<variable name=\"u" + std::to_string(k) + "\"/>\n";
  ASSERT_EQ(s.read(doc("<VARNOSolution><variables>\n" + vars + "</variables></VARNOSolution>")),
            0);
  size_t printed = 0;
  for (size_t at = 0; (at = s.warnings.find("is not a variable", at)) != std::string::npos; ++at) {
    ++printed;
  }
  EXPECT_EQ(printed, 20u);
  EXPECT_NE(s.warnings.find("5 warnings not printed.\n"), std::string::npos);
}

// Bad documents: each fails with its status and message, installs nothing,
// and (for a MIP) keeps the starts the problem had.
struct BadCase {
  const char* label;
  bool mip;
  const char* body;  // inside the root
  int status;
  const char* message;
};

constexpr BadCase kBadCases[] = {
    {"unclosed element", false, "<VARNOSolution><variables>", 1425, "XML parsing error at line"},
    {"three-letter status", false,
     "<VARNOSolution><variables><variable index=\"0\" status=\"BSX\"/></variables></VARNOSolution>",
     1551, "Unrecognized basis marker 'BSX'"},
    {"lower-case status", false,
     "<VARNOSolution><variables><variable index=\"0\" status=\"bs\"/></variables></VARNOSolution>",
     1551, "Unrecognized basis marker 'bs'"},
    {"bad first number, later entries good", false,
     "<VARNOSolution><variables><variable index=\"0\" value=\"1x\"/>"
     "<variable index=\"1\" value=\"2\"/></variables></VARNOSolution>",
     1434, ""},
    {"value beyond the double range", false,
     "<VARNOSolution><variables><variable index=\"0\" value=\"1e999\"/></variables>"
     "</VARNOSolution>",
     1435, ""},
    {"start without header", true,
     "<VARNOSolution><variables><variable index=\"1\" value=\"1\"/></variables></VARNOSolution>",
     1425, "header section is missing"},
    {"bad effort level", true,
     "<VARNOSolution><header MIPStartEffortLevel=\"x\"/><variables/></VARNOSolution>", 1434, ""},
    {"malformed start file", true, "<VARNOSolution><header/>", 1425, "XML parsing error"},
};

class SolFileBad : public ::testing::TestWithParam<BadCase> {};

TEST_P(SolFileBad, FailsAndKeepsWhatTheProblemHeld) {
  const BadCase& c = GetParam();
  SolEnv s(c.mip ? "CICIB" : "");
  const int beg[] = {0};
  const int ind[] = {3};
  const double val[] = {8};
  if (c.mip) ASSERT_EQ(VRNaddmipstarts(s.e.env, s.lp, 1, 1, beg, ind, val, nullptr, nullptr), 0);
  s.e.take_errors();
  EXPECT_EQ(s.read(doc(c.body)), c.status);
  EXPECT_NE(s.e.take_errors().find(c.message), std::string::npos);
  EXPECT_EQ(s.lp->start == nullptr || s.lp->start->cprim == nullptr, true);
  if (c.mip) {
    const auto st = s.starts();
    ASSERT_EQ(st.size(), 1u);
    EXPECT_EQ(st[0].ind, std::vector<int>{3});
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SolFileBad, ::testing::ValuesIn(kBadCases),
                         [](const auto& info) {
                           std::string n = info.param.label;
                           for (char& ch : n) {
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return n;
                         });

TEST(MipStartFile, LevelsCompleteStartsAndLaterStartsWithoutHeaderGetDefaults) {
  SolEnv s("CICIB");
  const std::string entries =
      "<variable name=\"x1\" value=\"1\"/>\n<variable index=\"2\" value=\"2\"/>\n";
  const std::string file = doc(
      start("<header solutionName=\"four\" MIPStartEffortLevel=\"3\" writeLevel=\"4\"/>\n",
            entries) +
      start("<header writeLevel=\"3\"/>\n", entries) +
      start("<header solutionName=\"one\"/>\n",
            entries + "<variable index=\"4\"/>\n<variable name=\"x1\" value=\"6\"/>\n") +
      start("", "<variable index=\"0\" value=\"5\"/>\n"));
  ASSERT_EQ(s.read_starts(file), 0);
  const auto st = s.starts();
  ASSERT_EQ(st.size(), 4u);
  EXPECT_EQ(st[0].ind, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(st[0].val, (std::vector<double>{1, 2, 0, 0}));
  EXPECT_EQ(st[0].effort, 3);
  EXPECT_EQ(st[1].ind, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(st[1].val, (std::vector<double>{0, 1, 2, 0, 0}));
  // Level 1 keeps its own entries; a repeated column keeps the last value and
  // an entry without a value gets 1e20.
  EXPECT_EQ(st[2].ind, (std::vector<int>{1, 2, 4}));
  EXPECT_EQ(st[2].val, (std::vector<double>{6, 2, 1e20}));
  EXPECT_EQ(st[3].ind, std::vector<int>{0});
  EXPECT_EQ(st[3].effort, 0);
  EXPECT_EQ(s.start_name(0), "four");
  EXPECT_EQ(s.start_name(1), "m2");
  EXPECT_EQ(s.start_name(3), "m4");
  EXPECT_NE(s.warnings.find("repeated entry for 'x1'"), std::string::npos);

  // A file without starts removes the problem's starts, with the warning.
  s.warnings.clear();
  ASSERT_EQ(s.read_starts(doc("")), 0);
  EXPECT_EQ(VRNgetnummipstarts(s.e.env, s.lp), 0);
  EXPECT_NE(s.warnings.find("Warning: no MIP start values read, no MIP start loaded.\n"),
            std::string::npos);
}

std::string write_to_memory(SolEnv& s, int begin, int end, int* status) {
  VRNIODEV* dev = nullptr;
  EXPECT_EQ(VRNEiodeviceOpenMemory(nullptr, 0, 2, &dev), 0);
  *status = VRNEwritemipstartsdev(s.e.env, s.lp, "starts.mst", dev, begin, end);
  std::string out(static_cast<const char*>(VRNEiodeviceMemoryData(dev)),
                  VRNEiodeviceMemoryLength(dev));
  EXPECT_EQ(VRNEiodeviceClose(&dev), 0);
  return out;
}

TEST(MipStartFile, WrittenWithEscapedNamesAndReadBack) {
  SolEnv s("CICIB");
  // Names the API refuses still reach the store from model files: a control
  // byte and a name longer than 255 bytes, ending in a UTF-8 character.
  std::string long_name(254, 'n');
  long_name += "\xC3\xA9";
  vrnenv* env = s.e.env->internal;
  ASSERT_EQ(lp_flush_pending(env, s.lp), 0);
  const int idx[] = {0, 2, 3};
  const char* fresh[] = {"a\"b&c<d", "tab\there", long_name.c_str()};
  ASSERT_EQ(names_change(env, s.lp->data->colnames, 3, idx, fresh), 0);
  const char* raw[] = {"bell\x07"};
  const int four[] = {4};
  ASSERT_EQ(names_change(env, s.lp->data->colnames, 1, four, raw), 0);
  const int beg[] = {0};
  const int ind[] = {0, 1, 2, 3, 4};
  const double val[] = {1.5, 0, 2, 3, 4};
  char* name = const_cast<char*>("first");
  ASSERT_EQ(VRNaddmipstarts(s.e.env, s.lp, 1, 5, beg, ind, val, nullptr, &name), 0);
  ASSERT_EQ(VRNsetintparam(s.e.env, VRN_PARAM_WRITELEVEL, 1), 0);
  int status = -1;
  const std::string text = write_to_memory(s, 0, 0, &status);
  ASSERT_EQ(status, 0);
  const std::string head =
      "<?xml version = \"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<VARNOSolutions version=\"1.2\">\n"
      " <VARNOSolution version=\"1.2\">\n"
      "  <header\n"
      "   problemName=\"p&amp;q\"\n"
      "   solutionName=\"first\"\n"
      "   solutionIndex=\"0\"\n"
      "   MIPStartEffortLevel=\"0\"\n"
      "   writeLevel=\"1\"/>\n"
      "  <variables>\n"
      "   <variable name=\"a&quot;b&amp;c&lt;d\" index=\"0\" value=\"1.5\"/>\n"
      "   <variable name=\"x1\" index=\"1\" value=\"0\"/>\n"
      "   <variable name=\"tab&#9;here\" index=\"2\" value=\"2\"/>\n";
  EXPECT_EQ(text.substr(0, head.size()), head);
  EXPECT_NE(text.find("name=\"" + long_name + "\" index=\"3\""), std::string::npos);
  EXPECT_NE(text.find("   <variable index=\"4\" value=\"4\"/>\n"), std::string::npos);

  ASSERT_EQ(VRNdelmipstarts(s.e.env, s.lp, 0, 0), 0);
  ASSERT_EQ(s.read_starts(text), 0);
  const auto st = s.starts();
  ASSERT_EQ(st.size(), 1u);
  EXPECT_EQ(st[0].ind, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(st[0].val, (std::vector<double>{1.5, 0, 2, 3, 4}));
  EXPECT_EQ(s.start_name(0), "first");

  // Level 0 means discrete columns only, and says level 2.
  ASSERT_EQ(VRNsetintparam(s.e.env, VRN_PARAM_WRITELEVEL, 0), 0);
  const std::string discrete = write_to_memory(s, 0, 0, &status);
  EXPECT_NE(discrete.find("writeLevel=\"2\""), std::string::npos);
  EXPECT_EQ(discrete.find("index=\"0\""), std::string::npos);
  EXPECT_NE(discrete.find("index=\"1\""), std::string::npos);
  // End below begin: an empty root.
  EXPECT_EQ(write_to_memory(s, 1, 0, &status).find("VARNOSolution "), std::string::npos);
  EXPECT_EQ(status, 0);
}

TEST(SolFile, WritersAndReadersRefuseWhatTheyCannotDo) {
  SolEnv lp("");
  const std::string path = testing::TempDir() + "varno_solfile_test.sol";
  remove(path.c_str());
  EXPECT_EQ(VRNsolwrite(lp.e.env, lp.lp, path.c_str()), 1217);
  EXPECT_EQ(VRNsolwritesolnpool(lp.e.env, lp.lp, 0, path.c_str()), 1217);
  EXPECT_EQ(VRNsolwritesolnpoolall(lp.e.env, lp.lp, path.c_str()), 1217);
  EXPECT_NE(access(path.c_str(), F_OK), 0) << "no file may be written";
  EXPECT_EQ(VRNwritemipstarts(lp.e.env, lp.lp, path.c_str(), 0, 0), 3003);
  EXPECT_EQ(VRNreadcopymipstarts(lp.e.env, lp.lp, path.c_str()), 3003);
  EXPECT_EQ(VRNEreadcopysol(lp.e.env, lp.lp, nullptr, "", 0), 1004);
  EXPECT_EQ(VRNreadcopysol(lp.e.env, lp.lp, nullptr), 1004);

  SolEnv mip("CICIB");
  EXPECT_EQ(VRNwritemipstarts(mip.e.env, mip.lp, path.c_str(), 0, 0), 3020);
  const int beg[] = {0};
  ASSERT_EQ(VRNaddmipstarts(mip.e.env, mip.lp, 1, 0, beg, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(VRNwritemipstarts(mip.e.env, mip.lp, nullptr, 0, 0), 1421);
  EXPECT_EQ(VRNwritemipstarts(mip.e.env, mip.lp, path.c_str(), 0, 1), 1200);
  EXPECT_EQ(VRNreadcopymipstarts(mip.e.env, mip.lp, nullptr), 1004);
  EXPECT_EQ(VRNEreadcopyorder(mip.e.env, mip.lp, "order", "", 0), 1811);

  // A named file round trip through the default extension.
  ASSERT_EQ(VRNwritemipstarts(mip.e.env, mip.lp, path.c_str(), 0, 0), 0);
  const std::string stem = path.substr(0, path.size() - 4);
  const std::string mst = stem + ".mst";
  ASSERT_EQ(rename(path.c_str(), mst.c_str()), 0);
  EXPECT_EQ(VRNreadcopymipstarts(mip.e.env, mip.lp, stem.c_str()), 0);
  EXPECT_EQ(VRNgetnummipstarts(mip.e.env, mip.lp), 1);
  remove(mst.c_str());
}

}  // namespace
