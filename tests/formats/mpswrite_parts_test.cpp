// The MPS writer on models beyond the linear one: quadratic objective,
// quadratic constraints, indicator and piecewise-linear constraints, user
// cuts and lazy constraints. Small models against their expected text, and
// every part read back to the same model in both layouts and both name
// modes.
#include <stdio.h>

#include <functional>

#include "formats/mpswrite.h"
#include "io/iodev.h"
#include "mpswrite_test_model.h"

namespace {

// min x + 2y + [2x^2 + 2xy + 4y^2]/2 on columns x, y, z (z binary), one
// linear row r1: x + y >= 1, and whichever parts the flags ask for.
enum Part : unsigned {
  kQuad = 1,
  kQcon = 2,
  kInd = 4,
  kPwl = 8,
  kCuts = 16,
};

struct PartModel {
  unsigned parts;
  int objsen = 1;
  bool long_names = false;
  bool second_objective = false;  // a further objective with a constant and attributes
};

VRNLP build_parts(VRNENV env, const PartModel& pm) {
  SmallModel m;
  m.objsen = pm.objsen;
  m.cols = {"x", "y", "z"};
  m.rows = {"r1"};
  if (pm.long_names) m.cols = {"x_long_column", "y", "z"};
  m.obj = {1, 2, 0};
  m.lb = {0, 0, 0};
  m.ub = {1e20, 1e20, 1};
  m.sense = "G";
  m.rhs = {1};
  m.entries = {{{0, 1}}, {{0, 1}}, {}};
  m.ctype = "CCB";
  VRNLP lp = build_model(env, m);
  if (pm.parts & kQuad) {
    const int beg[] = {0, 2, 4}, cnt[] = {2, 2, 0}, ind[] = {0, 1, 0, 1};
    const double val[] = {2, 1, 1, 4};
    EXPECT_EQ(VRNcopyquad(env, lp, beg, cnt, ind, val), 0);
  }
  if (pm.parts & kQcon) {
    // qc1: x + z + x^2 + 3xy <= 4; the second constraint is unnamed,
    // without linear part: y^2 >= -1.5 (kept as given).
    const int li[] = {0, 2}, qr[] = {0, 0}, qc[] = {0, 1}, qr2[] = {1};
    const double lv[] = {1, 1}, qv[] = {1, 3}, qv2[] = {1};
    EXPECT_EQ(VRNaddqconstr(env, lp, 2, 2, 4, 'L', li, lv, qr, qc, qv, "qc1"), 0);
    EXPECT_EQ(VRNaddqconstr(env, lp, 0, 1, -1.5, 'G', nullptr, nullptr, qr2, qr2, qv2, "qc2"), 0);
  }
  if (pm.parts & kInd) {
    // z = 1 -> x + y <= 3; z = 0 <- x - y = 0; z = 1 <-> x >= 0.5.
    const int type[] = {1, 2, 3}, var[] = {2, 2, 2}, comp[] = {0, 1, 0};
    const int beg[] = {0, 2, 4}, ind[] = {0, 1, 0, 1, 0};
    const double val[] = {1, 1, 1, -1, 1}, rhs[] = {3, 0, 0.5};
    char* names[] = {const_cast<char*>("ind1"), const_cast<char*>("ind2"),
                     const_cast<char*>("ind3")};
    EXPECT_EQ(VRNaddindconstraints(env, lp, 3, type, var, comp, 5, rhs, "LEG", beg, ind, val,
                                   names),
              0);
  }
  if (pm.parts & kPwl) {
    const double bx[] = {0, 1, 3}, by[] = {0, 2, 3};
    EXPECT_EQ(VRNaddpwl(env, lp, 1, 0, 0.5, 1, 3, bx, by, "pw1"), 0);
  }
  if (pm.second_objective) {
    const int ind[] = {2};
    const double val[] = {-4};
    EXPECT_EQ(VRNsetnumobjs(env, lp, 2), 0);
    EXPECT_EQ(VRNmultiobjsetobj(env, lp, 1, 1, ind, val, 2.5, 0.5, 3, 0.0, 0.01, "cost2"), 0);
  }
  if (pm.parts & kCuts) {
    const int beg[] = {0}, ind[] = {0, 1};
    const double cut[] = {1, 1}, lazy[] = {1, -1};
    const double rc[] = {5}, rl[] = {-2};
    char* cn[] = {const_cast<char*>("cut1")};
    char* ln[] = {const_cast<char*>("lz1")};
    EXPECT_EQ(VRNaddusercuts(env, lp, 1, 2, rc, "L", beg, ind, cut, cn), 0);
    EXPECT_EQ(VRNaddlazyconstraints(env, lp, 1, 2, rl, "G", beg, ind, lazy, ln), 0);
  }
  return lp;
}

// The text after the encoding comment; with model_only also after the NAME
// line (a model read from a file is named by the file).
std::string write_text(FormatsEnv& fe, VRNLP lp, const std::string& leaf, bool generic = false,
                       bool model_only = false) {
  const std::string path = temp_path(leaf);
  const int rc = generic ? VRNmpsrewrite(fe.handle, lp, path.c_str())
                         : VRNmpswrite(fe.handle, lp, path.c_str());
  EXPECT_EQ(rc, 0) << fe.errors;
  std::string text = slurp(path);
  if (text.rfind("* ENCODING=", 0) == 0) text = text.substr(text.find('\n') + 1);
  if (model_only) text = text.substr(text.find('\n') + 1);
  return text;
}

// ---- Expected text ----

struct TextCase {
  const char* label;
  PartModel model;
  int longnum;
  const char* text;
};

const TextCase kTexts[] = {
    {"every part in the fixed layout",
     {kQuad | kQcon | kInd | kPwl | kCuts},
     0,
     "NAME          small\n"
     "ROWS\n"
     " N  obj1    \n"
     " G  r1      \n"
     " L  qc1     \n"
     " G  qc2     \n"
     " L  ind1    \n"
     " E  ind2    \n"
     " G  ind3    \n"
     "USERCUTS\n"
     " L  cut1    \n"
     "LAZYCONS\n"
     " G  lz1     \n"
     "COLUMNS\n"
     "    x         obj1                 1   r1                   1\n"
     "    x         qc1                  1\n"
     "    x         ind1                 1   ind2                 1\n"
     "    x         ind3                 1\n"
     "    x         cut1                 1\n"
     "    x         lz1                  1\n"
     "    y         obj1                 2   r1                   1\n"
     "    y         ind1                 1   ind2                -1\n"
     "    y         cut1                 1\n"
     "    y         lz1                 -1\n"
     "    MARK0000  'MARKER'                 'INTORG'\n"
     "    z         obj1      0\n"
     "    z         qc1                  1\n"
     "    MARK0001  'MARKER'                 'INTEND'\n"
     "RHS\n"
     "    rhs       r1                   1   qc1                  4\n"
     "    rhs       qc2               -1.5   ind1                 3\n"
     "    rhs       ind3               0.5   cut1                 5\n"
     "    rhs       lz1                 -2\n"
     "BOUNDS\n"
     " BV bnd       z       \n"
     "QMATRIX\n"
     "    x         x                    2\n"
     "    x         y                    1\n"
     "    y         x                    1\n"
     "    y         y                    4\n"
     "QCMATRIX   qc1\n"
     "    x         x                    1\n"
     "    x         y                  1.5\n"
     "    y         x                  1.5\n"
     "QCMATRIX   qc2\n"
     "    y         y                    1\n"
     "INDICATORS\n"
     " IF ind1      z                    1\n"
     " OI ind2      z                    0\n"
     " FF ind3      z                    1\n"
     "PWLNAM\n"
     " pw1      y        x                            0.5                       1\n"
     "PWLCON\n"
     " pw1                            0                       0\n"
     " pw1                            1                       2\n"
     " pw1                            3                       3\n"
     "ENDATA\n"},
    // The direction stays in OBJSENSE: the linear and the quadratic
    // objective are written as stored.
    {"maximised quadratic objective, long numbers",
     {kQuad, -1},
     1,
     "NAME          small\n"
     "OBJSENSE\n"
     "    MAX\n"
     "ROWS\n"
     " N  obj1    \n"
     " G  r1      \n"
     "COLUMNS\n"
     "    x         obj1                            1\n"
     "    x         r1                              1\n"
     "    y         obj1                            2\n"
     "    y         r1                              1\n"
     "    MARK0000  'MARKER'                 'INTORG'\n"
     "    z         obj1      0\n"
     "    MARK0001  'MARKER'                 'INTEND'\n"
     "RHS\n"
     "    rhs       r1                              1\n"
     "BOUNDS\n"
     " BV bnd       z       \n"
     "QMATRIX\n"
     "    x         x                               2\n"
     "    x         y                               1\n"
     "    y         x                               1\n"
     "    y         y                               4\n"
     "ENDATA\n"},
};

TEST(MpsWriteParts, SmallModelsGiveTheirExpectedText) {
  for (const TextCase& c : kTexts) {
    FormatsEnv fe;
    ASSERT_EQ(VRNsetintparam(fe.handle, VRN_PARAM_MPSLONGNUM, c.longnum), 0);
    VRNLP lp = build_parts(fe.handle, c.model);
    EXPECT_EQ(write_text(fe, lp, "mpswrite_parts.mps"), c.text) << c.label;
    EXPECT_EQ(fe.warnings, "") << c.label;
    EXPECT_EQ(VRNfreeprob(fe.handle, &lp), 0);
  }
}

// Generic names: one notice per class that has items, in the order the
// width is settled, and the class letters in the file.
TEST(MpsWriteParts, GenericNamesCoverEveryClass) {
  FormatsEnv fe;
  ASSERT_EQ(VRNsetintparam(fe.handle, VRN_PARAM_MPSLONGNUM, 0), 0);
  VRNLP lp = build_parts(fe.handle, {kQuad | kQcon | kInd | kPwl | kCuts});
  const std::string text = write_text(fe, lp, "mpswrite_parts_generic.mps", true);
  EXPECT_EQ(fe.warnings,
            "Default objective names obj1, obj2 ... being created.\n"
            "Default column names x1, x2 ... being created.\n"
            "Default row    names c1, c2 ... being created.\n"
            "Default quadratic constraint names q1, q2 ... being created.\n"
            "Default indicator constraint names i1, i2 ... being created.\n"
            "Default piecewise linear constraint names p1, p2 ... being created.\n"
            "Default user cut names u1, u2 ... being created.\n"
            "Default lazy constraints names l1, l2 ... being created.\n");
  for (const char* line : {" L  q1      \n", " G  i3      \n", "USERCUTS\n L  u1      \n",
                           "LAZYCONS\n G  l1      \n", "QCMATRIX   q2\n", " OI i2        x3  ",
                           "PWLNAM\n p1       x2       x1  "}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << text;
  }
  EXPECT_EQ(VRNfreeprob(fe.handle, &lp), 0);
}

// ---- Read back ----

struct Parts {
  std::vector<int> qbeg, qind;
  std::vector<double> qval;
  std::vector<std::string> qcons;  // each constraint spelled out
  std::vector<int> ivar, icomp, ibeg, iind;
  std::vector<double> irhs, ival;
  std::string isense;
  std::vector<std::string> pwls;
};

Parts take_parts(VRNENV env, VRNLP lp) {
  Parts p;
  const int n = VRNgetnumcols(env, lp);
  int nz = 0, surplus = 0;
  VRNgetquad(env, lp, &nz, nullptr, nullptr, nullptr, 0, &surplus, 0, n - 1);
  p.qbeg.resize(n), p.qind.resize(-surplus), p.qval.resize(-surplus);
  if (surplus < 0) {
    EXPECT_EQ(VRNgetquad(env, lp, &nz, p.qbeg.data(), p.qind.data(), p.qval.data(), -surplus,
                         &surplus, 0, n - 1),
              0);
  }
  for (int q = 0; q < VRNgetnumqconstrs(env, lp); ++q) {
    int linnz = 0, quadnz = 0, ls = 0, qs = 0;
    double rhs = 0;
    char sense = '?';
    int li[8], qr[8], qc[8];
    double lv[8], qv[8];
    EXPECT_EQ(VRNgetqconstr(env, lp, &linnz, &quadnz, &rhs, &sense, li, lv, 8, &ls, qr, qc, qv, 8,
                            &qs, q),
              0);
    std::string s = std::string(1, sense) + " " + std::to_string(rhs) + ":";
    for (int k = 0; k < linnz; ++k) s += " " + std::to_string(li[k]) + "*" + std::to_string(lv[k]);
    s += " |";
    for (int k = 0; k < quadnz; ++k) {
      s += " " + std::to_string(qr[k]) + "," + std::to_string(qc[k]) + "*" + std::to_string(qv[k]);
    }
    p.qcons.push_back(s);
  }
  // The kind of each indicator constraint is seen in the written text.
  for (int k = 0; k < VRNgetnumindconstrs(env, lp); ++k) {
    int var = 0, comp = 0, cnt = 0, ind[8];
    double rhs = 0, val[8];
    char sense = '?';
    EXPECT_EQ(VRNgetindconstr(env, lp, &var, &comp, &cnt, &rhs, &sense, ind, val, 8, &surplus, k), 0);
    p.ivar.push_back(var), p.icomp.push_back(comp), p.ibeg.push_back(static_cast<int>(p.iind.size()));
    p.irhs.push_back(rhs), p.isense.push_back(sense);
    p.iind.insert(p.iind.end(), ind, ind + cnt), p.ival.insert(p.ival.end(), val, val + cnt);
  }
  for (int k = 0; k < VRNgetnumpwl(env, lp); ++k) {
    int y = 0, x = 0, nb = 0;
    double pre = 0, post = 0, bx[8], by[8];
    EXPECT_EQ(VRNgetpwl(env, lp, k, &y, &x, &pre, &post, &nb, bx, by, 8, &surplus), 0);
    std::string s = std::to_string(y) + "=f(" + std::to_string(x) + ") " + std::to_string(pre) +
                    " " + std::to_string(post) + ":";
    for (int b = 0; b < nb; ++b) s += " " + std::to_string(bx[b]) + "," + std::to_string(by[b]);
    p.pwls.push_back(s);
  }
  return p;
}

void expect_same_parts(const Parts& a, const Parts& b, const std::string& label) {
  EXPECT_EQ(a.qbeg, b.qbeg) << label;
  EXPECT_EQ(a.qind, b.qind) << label;
  EXPECT_EQ(a.qval, b.qval) << label;
  EXPECT_EQ(a.qcons, b.qcons) << label;
  EXPECT_EQ(a.ivar, b.ivar) << label;
  EXPECT_EQ(a.icomp, b.icomp) << label;
  EXPECT_EQ(a.ibeg, b.ibeg) << label;
  EXPECT_EQ(a.iind, b.iind) << label;
  EXPECT_EQ(a.ival, b.ival) << label;
  EXPECT_EQ(a.irhs, b.irhs) << label;
  EXPECT_EQ(a.isense, b.isense) << label;
  EXPECT_EQ(a.pwls, b.pwls) << label;
}

struct TripCase {
  const char* label;
  PartModel model;
  int longnum;
  bool generic;
};

constexpr unsigned kAll = kQuad | kQcon | kInd | kPwl | kCuts;

const TripCase kTrips[] = {
    {"fixed layout, short numbers", {kAll}, 0, false},
    {"free layout, long numbers", {kAll, 1, true}, 1, false},
    {"maximised, long numbers", {kAll, -1}, 1, false},
    {"generic names, short numbers", {kAll, -1}, 0, true},
    {"generic names, free layout", {kAll, 1, true}, 1, true},
    {"several objectives", {kAll, 1, false, true}, 0, false},
    {"several objectives, generic names", {kAll, -1, true, true}, 1, true},
};

// Written, read back and written again: the parts read back as they were
// and the second file is the first (which holds the names, user cuts and
// lazy constraints).
TEST(MpsWriteParts, WrittenPartsReadBackTheSame) {
  for (const TripCase& c : kTrips) {
    FormatsEnv fe;
    ASSERT_EQ(VRNsetintparam(fe.handle, VRN_PARAM_MPSLONGNUM, c.longnum), 0);
    VRNLP lp = build_parts(fe.handle, c.model);
    const std::string first = write_text(fe, lp, "mpswrite_trip1.mps", c.generic, true);
    int st = 0;
    VRNLP back = VRNcreateprob(fe.handle, &st, "back");
    ASSERT_EQ(VRNreadcopyprob(fe.handle, back, temp_path("mpswrite_trip1.mps").c_str(), nullptr),
              0)
        << c.label << fe.errors;
    EXPECT_EQ(VRNgetobjsen(fe.handle, back), c.model.objsen) << c.label;
    expect_same_parts(take_parts(fe.handle, lp), take_parts(fe.handle, back), c.label);
    EXPECT_EQ(write_text(fe, back, "mpswrite_trip2.mps", c.generic, true), first) << c.label;
    EXPECT_EQ(VRNfreeprob(fe.handle, &back), 0);
    EXPECT_EQ(VRNfreeprob(fe.handle, &lp), 0);
  }
}

// Constraints no file can carry (the reader would refuse the file) are
// refused before a file is made.
struct Refused {
  const char* label;
  std::function<int(VRNENV, VRNLP)> add;
};

const int kCol[] = {0}, kBeg[] = {0};
const double kOne[] = {1};

const Refused kRefused[] = {
    {"a piecewise-linear constraint whose argument column is gone",
     [](VRNENV e, VRNLP lp) {
       const double bx[] = {0, 1}, by[] = {0, 1};
       const int rc = VRNaddpwl(e, lp, 1, 0, 0, 0, 2, bx, by, "pw");
       return rc != 0 ? rc : VRNdelcols(e, lp, 0, 0);
     }},
    {"an indicator constraint without indicator column",
     [](VRNENV e, VRNLP lp) { return VRNaddindconstr(e, lp, -1, 0, 1, 3, 'L', kCol, kOne, "i"); }},
    {"an indicator constraint of a sense no row has",
     [](VRNENV e, VRNLP lp) { return VRNaddindconstr(e, lp, 2, 0, 1, 3, 'R', kCol, kOne, "i"); }},
    {"a user cut of a sense no row has",
     [](VRNENV e, VRNLP lp) {
       char* name[] = {const_cast<char*>("u")};
       return VRNaddusercuts(e, lp, 1, 1, kOne, "N", kBeg, kCol, kOne, name);
     }},
};

TEST(MpsWriteParts, ConstraintsNoFileCanCarryAreRefused) {
  for (const Refused& c : kRefused) {
    FormatsEnv fe;
    const std::string path = temp_path("mpswrite_refused.mps");
    const std::string lppath = temp_path("mpswrite_refused.lp");
    std::remove(path.c_str());
    std::remove(lppath.c_str());
    VRNLP lp = build_parts(fe.handle, {0});
    ASSERT_EQ(c.add(fe.handle, lp), 0) << c.label;
    EXPECT_EQ(VRNmpswrite(fe.handle, lp, path.c_str()), 1811) << c.label;
    EXPECT_EQ(slurp(path), "") << c.label;
    // The LP text of these would not read back either.
    EXPECT_EQ(VRNlpwrite(fe.handle, lp, lppath.c_str()), 1811) << c.label;
    EXPECT_EQ(slurp(lppath), "") << c.label;
    EXPECT_EQ(VRNfreeprob(fe.handle, &lp), 0);
  }
}

// A column repeated within the row of an indicator constraint is written
// once with the sum: the reader refuses a row twice in one column.
TEST(MpsWriteParts, RepeatedColumnOfARowIsWrittenOnceWithTheSum) {
  FormatsEnv fe;
  const std::string path = temp_path("mpswrite_repeat.mps");
  VRNLP lp = build_parts(fe.handle, {0});
  const int ind[] = {0, 1, 0};
  const double val[] = {1, 1, 2};
  ASSERT_EQ(VRNaddindconstr(fe.handle, lp, 2, 0, 3, 3, 'L', ind, val, "rep"), 0);
  ASSERT_EQ(VRNmpswrite(fe.handle, lp, path.c_str()), 0) << fe.errors;
  int st = 0;
  VRNLP back = VRNcreateprob(fe.handle, &st, "back");
  ASSERT_EQ(VRNreadcopyprob(fe.handle, back, path.c_str(), nullptr), 0) << fe.errors;
  const Parts p = take_parts(fe.handle, back);
  EXPECT_EQ(p.iind, (std::vector<int>{0, 1}));
  EXPECT_EQ(p.ival, (std::vector<double>{3, 1}));
  EXPECT_EQ(VRNfreeprob(fe.handle, &back), 0);
  EXPECT_EQ(VRNfreeprob(fe.handle, &lp), 0);
}

// Rows of different kinds are rows to the reader: a name met in an earlier
// class is written with the class letter and index, and the warning comes
// once.
TEST(MpsWriteParts, NamesSharedAcrossRowKindsAreMended) {
  FormatsEnv fe;
  VRNLP lp = build_parts(fe.handle, {0});
  const int li[] = {0}, beg[] = {0};
  const double lv[] = {1}, rhs[] = {2};
  char* r1[] = {const_cast<char*>("r1")};
  char* obj[] = {const_cast<char*>("obj1")};
  ASSERT_EQ(VRNaddqconstr(fe.handle, lp, 1, 1, 4, 'L', li, lv, li, li, lv, "r1"), 0);
  ASSERT_EQ(VRNaddusercuts(fe.handle, lp, 1, 1, rhs, "L", beg, li, lv, r1), 0);
  ASSERT_EQ(VRNaddlazyconstraints(fe.handle, lp, 1, 1, rhs, "G", beg, li, lv, obj), 0);
  const std::string text = write_text(fe, lp, "mpswrite_clash.mps");
  EXPECT_EQ(fe.warnings, "Warning:  Output names have been modified due to duplicate names.\n");
  for (const char* line : {" G  r1      \n L  r1#q0   \nUSERCUTS\n L  r1#u0   \n",
                           "LAZYCONS\n G  obj1#l0 \n", "QCMATRIX   r1#q0\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << text;
  }
  int st = 0;
  VRNLP back = VRNcreateprob(fe.handle, &st, "back");
  ASSERT_EQ(VRNreadcopyprob(fe.handle, back, temp_path("mpswrite_clash.mps").c_str(), nullptr), 0)
      << fe.errors;
  EXPECT_EQ(VRNgetnumrows(fe.handle, back), 1);
  EXPECT_EQ(VRNgetnumqconstrs(fe.handle, back), 1);
  EXPECT_EQ(VRNfreeprob(fe.handle, &back), 0);
  EXPECT_EQ(VRNfreeprob(fe.handle, &lp), 0);
}

// Every failed allocation while writing the parts gives 1001 and leaks
// nothing; a run that fails nothing writes the whole file.
TEST(MpsWriteParts, EveryFailedAllocationGives1001AndLeaksNothing) {
  for (int generic = 0; generic < 2; ++generic) {
    FormatsEnv fe;
    VRNLP lp = build_parts(fe.handle, {kAll});
    auto write = [&](int* status) {
      VRNIODEV* dev = nullptr;
      EXPECT_EQ(VRNEiodeviceOpenMemory(nullptr, 0, 2, &dev), 0);
      *status = generic ? mpsrewrite_dev(fe.env, lp, "m.mps", dev)
                        : mpswrite_dev(fe.env, lp, "m.mps", dev);
      std::string text(static_cast<const char*>(VRNEiodeviceMemoryData(dev)),
                       VRNEiodeviceMemoryLength(dev));
      VRNEiodeviceClose(&dev);
      return text;
    };
    int status = -1;
    const std::string whole = write(&status);
    ASSERT_EQ(status, 0);
    for (int64_t k = 1;; ++k) {
      fe.alloc.arm(k, false);
      const std::string text = write(&status);
      fe.alloc.disarm();
      if (fe.alloc.injected == 0) {
        EXPECT_EQ(status, 0);
        EXPECT_EQ(text, whole);
        break;
      }
      ASSERT_TRUE(status == 0 || status == 1001) << "k=" << k << " status " << status;
    }
    EXPECT_EQ(VRNfreeprob(fe.handle, &lp), 0);
  }
}

}  // namespace
