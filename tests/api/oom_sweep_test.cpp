// The out-of-memory sweep runner: fixtures, the sweep loop, one test per
// table row and family, and the coverage check of the tables against the
// filled dispatch slots.
#include "oom_sweep.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "api/dispatch.h"

namespace oom {

std::vector<const Case*>& registry() {
  static std::vector<const Case*> cases;
  return cases;
}

namespace {

constexpr const char* kNoMemoryLine = "VARNO Error  1001: Out of memory.\n";

void capture(void* handle, const char* text) { *static_cast<std::string*>(handle) += text; }

// Column-wise: min -x0 - x1 + x2 s.t. x0 + x1 + x2 <= 4, x0 - x3 >= -1,
// x1 + x3 = 2, 0 <= x <= 10; every row and column named.
int load_lp(VRNENV env, VRNLP lp) {
  static const double obj[4] = {-1, -1, 1, 0};
  static const double rhs[3] = {4, -1, 2};
  static const char sense[3] = {'L', 'G', 'E'};
  static const int beg[4] = {0, 2, 4, 5};
  static const int cnt[4] = {2, 2, 1, 2};
  static const int ind[7] = {0, 1, 0, 2, 0, 1, 2};
  static const double val[7] = {1, 1, 1, 1, 1, -1, 1};
  static const double lb[4] = {0, 0, 0, 0};
  static const double ub[4] = {10, 10, 10, 10};
  static const char* cn[4] = {"c0", "c1", "c2", "c3"};
  static const char* rn[3] = {"r0", "r1", "r2"};
  return VRNcopylpwnames(env, lp, 4, 3, 1, obj, rhs, sense, beg, cnt, ind, val, lb, ub, nullptr,
                         const_cast<char**>(cn), const_cast<char**>(rn));
}

int load_kind(Fx& x, Kind kind) {
  if (kind == kEnv) return 0;
  int rc = load_lp(x.env, x.lp);
  if (rc != 0) return rc;
  switch (kind) {
    case kSolved:
      // Solutions exist only where an optimiser is built; without one the
      // queries below refuse, and must refuse the same way under failures.
      (void)VRNlpopt(x.env, x.lp);
      return 0;
    case kMip: {
      if ((rc = VRNcopyctype(x.env, x.lp, "BISC")) != 0) return rc;
      static const int beg[1] = {0};
      static const int ind[2] = {2, 3};
      static const double wt[2] = {1, 2};
      static const char* nm[1] = {"s0"};
      return VRNaddsos(x.env, x.lp, 1, 2, "1", beg, ind, wt, const_cast<char**>(nm));
    }
    case kAnnot: {
      if ((rc = VRNnewdblannotation(x.env, x.lp, "d", 0.5)) != 0) return rc;
      if ((rc = VRNnewlongannotation(x.env, x.lp, "l", 7)) != 0) return rc;
      static const int ind[2] = {0, 1};
      static const double dv[2] = {1.5, 2.5};
      static const long long lv[2] = {3, 4};
      if ((rc = VRNsetdblannotations(x.env, x.lp, 0, 1, 2, ind, dv)) != 0) return rc;
      return VRNsetlongannotations(x.env, x.lp, 0, 2, 2, ind, lv);
    }
    case kFull:
      if ((rc = load_kind(x, kGen)) != 0) return rc;
      [[fallthrough]];
    case kQp: {
      static const int beg[4] = {0, 1, 2, 3}, cnt[4] = {1, 1, 1, 1}, ind[4] = {0, 1, 2, 3};
      static const double val[4] = {2, 2, 2, 2};
      if ((rc = VRNcopyquad(x.env, x.lp, beg, cnt, ind, val)) != 0) return rc;
      static const int lind[1] = {3}, qrow[2] = {0, 1}, qcol[2] = {0, 1};
      static const double lval[1] = {1}, qval[2] = {1, 1};
      return VRNaddqconstr(x.env, x.lp, 1, 2, 10.0, 'L', lind, lval, qrow, qcol, qval, "q0");
    }
    case kGen: {
      if ((rc = load_kind(x, kMip)) != 0) return rc;
      static const int lind[1] = {3}, beg[1] = {0}, ind[2] = {0, 1};
      static const double one[2] = {1, 1}, bx[2] = {0, 1}, by[2] = {0, 2};
      static const char* nm[1] = {"u0"};
      if ((rc = VRNaddindconstr(x.env, x.lp, 0, 0, 1, 2.0, 'L', lind, one, "i0")) != 0) return rc;
      if ((rc = VRNaddpwl(x.env, x.lp, 3, 2, 0.0, 1.0, 2, bx, by, "p0")) != 0) return rc;
      if ((rc = VRNaddusercuts(x.env, x.lp, 1, 2, one, "L", beg, ind, one,
                               const_cast<char**>(nm))) != 0)
        return rc;
      return VRNaddlazyconstraints(x.env, x.lp, 1, 2, one, "L", beg, ind, one, nullptr);
    }
    case kStarts: {
      if ((rc = load_kind(x, kMip)) != 0) return rc;
      // {c0 = 1, c1 = 2} and {c1 = 3, c3 = 0.5}.
      static const int beg[2] = {0, 2}, ind[4] = {0, 1, 1, 3}, effort[2] = {3, 1};
      static const double val[4] = {1, 2, 3, 0.5};
      static const char* nm[2] = {"m0", "m1"};
      return VRNaddmipstarts(x.env, x.lp, 2, 4, beg, ind, val, effort, const_cast<char**>(nm));
    }
    case kPresolved: {
      // The dual formed by presolve is a reduced problem even where no pass
      // removes anything.
      if ((rc = VRNsetintparam(x.env, VRN_PARAM_PREDUAL, 1)) != 0) return rc;
      rc = VRNpresolve(x.env, x.lp, 2);
      if (int r2 = VRNsetintparam(x.env, VRN_PARAM_PREDUAL, 0); rc == 0) rc = r2;
      if (rc != 0) return rc;
      CVRNLPptr red = nullptr;
      if ((rc = VRNgetredlp(x.env, x.lp, &red)) != 0) return rc;
      return red != nullptr ? 0 : -1;
    }
    default:
      return 0;
  }
}

std::string temp_dir() {
  static std::string dir = [] {
    char templ[] = "/tmp/varno_oom_XXXXXX";
    const char* made = mkdtemp(templ);
    return std::string(made != nullptr ? made : "/tmp");
  }();
  return dir;
}

}  // namespace

Fx::Fx(TestAllocator& allocator, Kind kind) : alloc(allocator) {
  int status = -1;
  env = VRNEopenVARNOallocator(alloc.get(), &status);
  ok = status == 0 && env != nullptr;
  if (!ok) return;
  ok = VRNgetchannels(env, &results, &warning, &error, &log) == 0 &&
       VRNdisconnectchannel(env, error) == 0 && VRNaddfuncdest(env, error, &errors, capture) == 0;
  lp = VRNcreateprob(env, &status, "oom");
  ok = ok && status == 0 && load_kind(*this, kind) == 0;
  for (int k = 0; k < 256; ++k) {
    idx.i[k] = k;
    idx.l[k] = k;
  }
}

Fx::~Fx() {
  if (ser != nullptr) VRNserializerdestroy(ser);
  if (deser != nullptr) VRNdeserializerdestroy(deser);
  if (dev != nullptr) VRNEiodeviceClose(&dev);
  if (ps != nullptr) VRNparamsetfree(env, &ps);
  if (ps2 != nullptr) VRNparamsetfree(env, &ps2);
  if (other != nullptr) VRNfreeprob(env, &other);
  if (lp != nullptr) VRNfreeprob(env, &lp);
  if (env != nullptr) VRNcloseVARNO(&env);
}

const char* Fx::path(const char* file) {
  path_buf = temp_dir() + "/" + file;
  return path_buf.c_str();
}

std::string fingerprint(VRNENV env, VRNLP lp) {
  std::ostringstream s;
  if (env == nullptr || lp == nullptr) return s.str();
  const int rows = VRNgetnumrows(env, lp), cols = VRNgetnumcols(env, lp);
  s << rows << "x" << cols << " nz " << VRNgetnumnz(env, lp) << " sen " << VRNgetobjsen(env, lp)
    << " type " << VRNgetprobtype(env, lp) << " sos " << VRNgetnumsos(env, lp) << " qp "
    << VRNgetnumqpnz(env, lp) << " qc " << VRNgetnumqconstrs(env, lp) << " ind "
    << VRNgetnumindconstrs(env, lp) << " pwl " << VRNgetnumpwl(env, lp) << " cuts "
    << VRNgetnumusercuts(env, lp) << " lazy " << VRNgetnumlazyconstraints(env, lp) << "\n";
  std::vector<double> d(std::max(rows, cols) + 1);
  auto doubles = [&](const char* tag, int (*get)(CVRNENVptr, CVRNLPptr, double*, int, int), int n) {
    if (n <= 0) return;
    s << tag << " rc " << get(env, lp, d.data(), 0, n - 1);
    for (int k = 0; k < n; ++k) s << " " << d[k];
    s << "\n";
  };
  doubles("obj", VRNgetobj, cols);
  doubles("lb", VRNgetlb, cols);
  doubles("ub", VRNgetub, cols);
  doubles("rhs", VRNgetrhs, rows);
  doubles("rng", VRNgetrngval, rows);
  std::string text(std::max(rows, cols) + 1, '\0');
  if (rows > 0)
    s << "sense " << VRNgetsense(env, lp, text.data(), 0, rows - 1) << " " << text.c_str() << "\n";
  if (cols > 0 && VRNgetctype(env, lp, text.data(), 0, cols - 1) == 0)
    s << "ctype " << text.c_str() << "\n";
  if (cols > 0) {
    int nz = 0, surplus = 0;
    std::vector<int> beg(cols), ind(512);
    std::vector<double> val(512);
    s << "cols "
      << VRNgetcols(env, lp, &nz, beg.data(), ind.data(), val.data(), 512, &surplus, 0, cols - 1);
    for (int k = 0; k < nz; ++k) s << " " << ind[k] << ":" << val[k];
    s << "\n";
  }
  auto names = [&](const char* tag,
                   int (*get)(CVRNENVptr, CVRNLPptr, char**, char*, int, int*, int, int), int n) {
    if (n <= 0) return;
    std::vector<char*> nm(n);
    std::vector<char> store(4096);
    int surplus = 0;
    const int rc = get(env, lp, nm.data(), store.data(), 4096, &surplus, 0, n - 1);
    s << tag << " rc " << rc;
    if (rc == 0)
      for (int k = 0; k < n; ++k) s << " " << nm[k];
    s << "\n";
  };
  names("colnames", VRNgetcolname, cols);
  names("rownames", VRNgetrowname, rows);
  // MIP starts: entries, effort levels and names.
  const int starts = VRNgetnummipstarts(env, lp);
  s << "starts " << starts;
  if (starts > 0) {
    int nz = 0, surplus = 0;
    std::vector<int> beg(starts), ind(512), effort(starts);
    std::vector<double> val(512);
    s << " rc "
      << VRNgetmipstarts(env, lp, &nz, beg.data(), ind.data(), val.data(), effort.data(), 512,
                         &surplus, 0, starts - 1);
    for (int k = 0; k < starts; ++k) s << " [" << beg[k] << " e" << effort[k] << "]";
    for (int k = 0; k < nz; ++k) s << " " << ind[k] << ":" << val[k];
  }
  s << "\n";
  names("startnames", VRNgetmipstartname, starts);
  char buf[256] = {};
  int surplus = 0;
  s << "name " << VRNgetprobname(env, lp, buf, sizeof buf, &surplus) << " " << buf << "\n";
  char objname[256] = {};
  s << "objname " << VRNgetobjname(env, lp, objname, sizeof objname, &surplus) << " " << objname
    << "\n";
  double offset = 0;
  s << "offset " << VRNgetobjoffset(env, lp, &offset) << " " << offset << "\n";
  return s.str();
}

namespace {

struct Run {
  long long result = 0;
  int64_t injected = 0;
  std::string before, after, errors, outputs;
};

// One call on a fresh fixture; k = 0 runs it without injection.
Run run_once(const Case& c, int fam, int64_t k, bool persistent) {
  Run r;
  TestAllocator alloc;
  {
    Fx x(alloc, c.kind);
    EXPECT_TRUE(x.ok) << c.name << ": fixture";
    if (!x.ok) return r;
    if (c.prep != nullptr) c.prep(x);
    r.before = fingerprint(x.env, x.lp);
    x.errors.clear();
    x.alloc.arm(k, persistent);
    r.result = c.call(x, fam);
    r.injected = x.alloc.injected;
    x.alloc.disarm();
    r.errors = x.errors;
    if (c.failed != nullptr && r.result == 1001) r.outputs = c.failed(x, fam);
    // The environment and the problem still answer plain queries.
    r.after = fingerprint(x.env, x.lp);
    int value = -1;
    if (x.env != nullptr)
      EXPECT_EQ(VRNgetintparam(x.env, VRN_PARAM_SCRIND, &value), 0) << c.name << " k=" << k;
  }
  EXPECT_EQ(alloc.live, 0) << c.name << " k=" << k << (persistent ? " (from k on)" : " (once)")
                           << ": blocks leaked";
  return r;
}

const char* const kFamilyPrefix[3] = {"VRN", "VRNS", "VRNL"};

}  // namespace

long long sweep(const Case& c, int fam) {
  const Run base = run_once(c, fam, 0, false);
  if (c.expect != kAny)
    EXPECT_EQ(base.result, c.expect)
        << kFamilyPrefix[fam] << c.name << " undisturbed; errors: " << base.errors;
  long long points = 0;
  for (int mode = 0; mode < 2; ++mode) {
    const bool persistent = mode == 1;
    for (int64_t k = 1;; ++k) {
      const Run r = run_once(c, fam, k, persistent);
      const std::string where = std::string(kFamilyPrefix[fam]) + c.name +
                                " k=" + std::to_string(k) +
                                (persistent ? " (from k on)" : " (once)");
      if (r.injected == 0) {
        EXPECT_EQ(r.result, base.result) << where;
        break;
      }
      if (!persistent) ++points;
      const bool line = r.errors.find(kNoMemoryLine) != std::string::npos;
      if (r.result == base.result && !line) {
        // Absorbed: the call recovered from the failure; the problem must
        // look as after an undisturbed call.
        EXPECT_EQ(r.after, base.after) << where;
        continue;
      }
      if (c.quiet) {
        // 1001, or NULL from a pointer function.
        EXPECT_TRUE(r.result == 1001 || r.result == -1)
            << where << ": result " << r.result << ", errors: " << r.errors;
        EXPECT_EQ(r.after, r.before) << where << ": problem changed by a failed call";
        if (::testing::Test::HasFailure()) return points;
        continue;
      }
      // Status functions answer 1001; value functions their failure value,
      // with the line on the error channel either way.
      EXPECT_TRUE(line) << where << ": result " << r.result << ", errors: " << r.errors;
      if (base.result == 0 && r.result != 0)
        EXPECT_EQ(r.result, 1001) << where << ", errors: " << r.errors;
      EXPECT_EQ(r.after, r.before) << where << ": problem changed by a failed call";
      EXPECT_EQ(r.outputs, "") << where << ": outputs of a failed call";
      if (::testing::Test::HasFailure()) return points;
      if (k > 100000) {
        ADD_FAILURE() << where << ": no end";
        return points;
      }
    }
  }
  return points;
}

namespace {

// Totals over the run, printed at its end.
struct Totals : ::testing::Environment {
  static inline long long cases = 0, points = 0;
  void TearDown() override {
    if (cases > 0)
      printf("out-of-memory sweep: %lld calls swept, %lld allocation points failed\n", cases,
             points);
  }
};
::testing::Environment* const kTotals = ::testing::AddGlobalTestEnvironment(new Totals);

struct Param {
  const Case* c;
  int fam;
};

std::vector<Param> all_params() {
  std::vector<Param> out;
  for (const Case* c : registry())
    for (int fam = 0; fam < 3; ++fam)
      if (c->families & (1 << fam)) out.push_back({c, fam});
  return out;
}

void PrintTo(const Param& p, std::ostream* os) { *os << kFamilyPrefix[p.fam] << p.c->name; }

class OomSweep : public ::testing::TestWithParam<Param> {};

TEST_P(OomSweep, FailsCleanlyAtEveryAllocation) {
  const Param& p = GetParam();
  const long long points = sweep(*p.c, p.fam);
  Totals::points += points;
  RecordProperty("allocation_points", static_cast<int>(points));
  ++Totals::cases;
}

INSTANTIATE_TEST_SUITE_P(All, OomSweep, ::testing::ValuesIn(all_params()),
                         [](const ::testing::TestParamInfo<Param>& info) {
                           const Case& c = *info.param.c;
                           return std::string(kFamilyPrefix[info.param.fam]) + c.name +
                                  (c.variant != nullptr ? std::string("_") + c.variant : "");
                         });

}  // namespace
// The folder of these tests.
std::filesystem::path here() { return std::filesystem::path(VARNO_TEST_DATA_DIR).parent_path(); }

// Every exported name the tables sweep, family prefix included.
std::set<std::string> swept_names() {
  std::set<std::string> out;
  for (const Case* c : registry())
    for (int fam = 0; fam < 3; ++fam)
      if ((c->families & (1 << fam)) && c->variant == nullptr)
        EXPECT_TRUE(out.insert(std::string(kFamilyPrefix[fam]) + c->name).second) << c->name;
  return out;
}

// The exported names whose slot the local dispatch record fills, read from
// the function tables (position, prefix, slot and families of every row).
std::set<std::string> filled_names() {
  std::set<std::string> out;
  const vrndispatch* record = api_local_dispatch();
  const std::filesystem::path dir = (here() / "../../src/api/functions").lexically_normal();
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() != ".def") continue;
    std::ifstream in(entry.path());
    std::string line, prefix;
    int position = -1;
    while (std::getline(in, line)) {
      std::istringstream words(line);
      std::string first, name, bar, kind;
      words >> first;
      if (first == "@position") words >> position;
      if (first == "@prefix") {
        prefix.clear();
        words >> prefix;
      }
      if (first.empty() || !isdigit(static_cast<unsigned char>(first[0])) || position < 0) continue;
      words >> name >> bar >> kind;
      const int slot = std::stoi(first);
      for (int g = 0; g < 3; ++g) {
        const void* table = record->group[g].table[position];
        if (table == nullptr) continue;
        vrnslotfn fn = nullptr;
        if (const vrnslotfn* builtin = api_builtin_table(g, position)) {
          fn = builtin[slot];
        } else {
          fn = static_cast<const vrnslotfn*>(table)[slot];
        }
        if (fn != nullptr) out.insert(std::string(kFamilyPrefix[g]) + prefix + name);
      }
    }
  }
  return out;
}

std::string listed(const std::set<std::string>& a, const std::set<std::string>& b) {
  std::string text;
  for (const std::string& n : a)
    if (!b.count(n)) text += " " + n;
  return text;
}

// A function whose slot is filled cannot skip the sweep: the tables hold
// exactly the filled functions, so a newly filled one fails here until its
// row is added, and a row whose slot was emptied fails too.
TEST(OomSweepCoverage, TablesCoverEveryFilledSlot) {
  const std::set<std::string> swept = swept_names(), filled = filled_names();
  ASSERT_FALSE(filled.empty());
  EXPECT_EQ(listed(filled, swept), "") << " filled without a sweep case";
  EXPECT_EQ(listed(swept, filled), "") << " swept but not filled";
}

}  // namespace oom
