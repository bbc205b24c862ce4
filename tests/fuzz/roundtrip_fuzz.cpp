// Whatever model a text reads into, the library must be able to write it and
// read its own file back: arbitrary bytes go through the public read entry
// (type found from the first character); when they make a model, it is
// written as LP and as MPS into memory and read back. The copy must have the
// same shape and numbers (MPS keeps the column order, so it is compared
// entry by entry; the LP reader orders columns by appearance, so the LP copy
// is compared by its counts and by writing it once more: a file written from
// a model read from our own file must come out the same).
#include <math.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "fuzz_env.h"
#include "mip/cutsets.h"
#include "problem/lp.h"

// A failed check names itself before it stops the run, so that a saved
// input tells at once what went wrong.
#define CHECK(cond)                                                         \
  do {                                                                      \
    if (!(cond)) {                                                          \
      fprintf(stderr, "roundtrip: check failed at line %d: %s\n", __LINE__, #cond); \
      __builtin_trap();                                                     \
    }                                                                       \
  } while (0)

namespace {

// Writer answers that mean "this model cannot go into that format": no file
// is written and nothing is compared.
bool refused(int rc) {
  return rc == 1811;
}

struct Shape {
  int rows = 0, cols = 0, nz = 0, objsen = 0, type = 0;
  int sos = 0, qpnz = 0, qcs = 0, inds = 0, pwls = 0, cuts = 0, lazy = 0, objs = 0;
  bool operator==(const Shape&) const = default;
};

Shape shape(VRNENV env, VRNLP lp) {
  Shape s;
  s.rows = VRNgetnumrows(env, lp);
  s.cols = VRNgetnumcols(env, lp);
  s.nz = VRNgetnumnz(env, lp);
  s.objsen = VRNgetobjsen(env, lp);
  s.type = VRNgetprobtype(env, lp);
  s.sos = VRNgetnumsos(env, lp);
  s.qpnz = VRNgetnumqpnz(env, lp);
  s.qcs = VRNgetnumqconstrs(env, lp);
  s.inds = VRNgetnumindconstrs(env, lp);
  s.pwls = VRNgetnumpwl(env, lp);
  s.cuts = VRNgetnumusercuts(env, lp);
  s.lazy = VRNgetnumlazyconstraints(env, lp);
  s.objs = VRNgetnumobjs(env, lp);
  return s;
}

// A batch of cut rows without a single non-zero coefficient adds nothing,
// and the LP reader leaves zero coefficients out; so a set whose every
// coefficient is zero may come back empty, and the problem type with it.
bool all_zero(const vrnrowset* set) {
  if (set == nullptr) return false;
  for (int64_t k = 0; k < set->beg[set->count]; ++k)
    if (set->val[k] != 0) return false;
  return true;
}

Shape comparable(VRNLP original, Shape s) {
  const vrnlpdata* d = original->data;
  const bool cuts = all_zero(d->usercuts), lazy = all_zero(d->lazycons);
  if (cuts) s.cuts = 0;
  if (lazy) s.lazy = 0;
  if (cuts || lazy) s.type = -1;
  return s;
}

// The linear model by index, as the getters give it.
struct Numbers {
  double offset = 0;
  std::vector<double> obj, lb, ub, rhs, rng, val;
  std::vector<char> sense, ctype;
  std::vector<int> beg, ind;
};

Numbers numbers(VRNENV env, VRNLP lp, const Shape& s) {
  Numbers n;
  const int m = s.rows, c = s.cols;
  n.obj.resize(c + 1);
  n.lb.resize(c + 1);
  n.ub.resize(c + 1);
  n.rhs.resize(m + 1);
  n.rng.resize(m + 1);
  n.sense.resize(m + 1);
  n.ctype.assign(c + 1, 'C');
  n.beg.resize(c + 1);
  n.ind.resize(s.nz + 1);
  n.val.resize(s.nz + 1);
  VRNgetobjoffset(env, lp, &n.offset);
  if (c > 0) {
    CHECK(VRNgetobj(env, lp, n.obj.data(), 0, c - 1) == 0);
    CHECK(VRNgetlb(env, lp, n.lb.data(), 0, c - 1) == 0);
    CHECK(VRNgetub(env, lp, n.ub.data(), 0, c - 1) == 0);
    int nz = 0, surplus = 0;
    CHECK(VRNgetcols(env, lp, &nz, n.beg.data(), n.ind.data(), n.val.data(), s.nz, &surplus, 0,
                     c - 1) == 0);
    if (VRNgetctype(env, lp, n.ctype.data(), 0, c - 1) != 0) n.ctype.assign(c + 1, 'C');
  }
  if (m > 0) {
    CHECK(VRNgetrhs(env, lp, n.rhs.data(), 0, m - 1) == 0);
    CHECK(VRNgetsense(env, lp, n.sense.data(), 0, m - 1) == 0);
    CHECK(VRNgetrngval(env, lp, n.rng.data(), 0, m - 1) == 0);
  }
  return n;
}

// Same to the 15 significant digits the files carry; bounds at or beyond
// 1e20 are all infinite.
bool same(double a, double b) {
  if (isnan(a) || isnan(b)) return isnan(a) && isnan(b);
  if (a >= 1e20 && b >= 1e20) return true;
  if (a <= -1e20 && b <= -1e20) return true;
  return fabs(a - b) <= 1e-14 * fmax(1.0, fmax(fabs(a), fabs(b)));
}

void expect_same(const std::vector<double>& a, const std::vector<double>& b) {
  CHECK(a.size() == b.size());
  for (size_t k = 0; k < a.size(); ++k)
    CHECK(same(a[k], b[k]));
}

// The MPS reader decides between binary and integer by the bounds (BV is
// written only for [0, 1]): an integer column on [0, 1] comes back binary,
// a binary column on other bounds integer.
std::vector<char> binary_as_read(const Numbers& n) {
  std::vector<char> t = n.ctype;
  for (size_t j = 0; j + 1 < t.size(); ++j)
    if (t[j] == 'I' || t[j] == 'B') t[j] = n.lb[j] == 0 && n.ub[j] == 1 ? 'B' : 'I';
  return t;
}

// Writes lp in the given type into memory; false when the writer refuses
// the model. Any other failure is a fault.
bool write(VRNENV env, VRNLP lp, const char* type, std::string* text) {
  VRNIODEV* dev = nullptr;
  CHECK(VRNEiodeviceOpenMemory(nullptr, 0, 2, &dev) == 0);
  const int rc = VRNEwriteprobdev(env, lp, "fuzz", dev, type);
  CHECK(rc == 0 || refused(rc));
  if (rc == 0) {
    const char* data = static_cast<const char*>(VRNEiodeviceMemoryData(dev));
    text->assign(data == nullptr ? "" : data, VRNEiodeviceMemoryLength(dev));
  }
  VRNEiodeviceClose(&dev);
  return rc == 0;
}

void read(VRNENV env, VRNLP lp, const std::string& text, const char* type) {
  const int rc = VRNEreadcopyprob(env, lp, "fuzz", reinterpret_cast<const VRNBYTE*>(text.data()),
                                  static_cast<VRNLONG>(text.size()), type);
  CHECK(rc == 0);  // our own file must read
}

// An MPS file whose sets have no member at all keeps no set, so a model
// holding only empty sets cannot come back whole from MPS text.
bool only_empty_sets(VRNENV env, VRNLP lp, const Shape& s) {
  if (s.sos == 0) return false;
  int nz = 0, surplus = 0;
  std::vector<char> type(s.sos);
  std::vector<int> beg(s.sos);
  const int rc = VRNgetsos(env, lp, &nz, type.data(), beg.data(), nullptr, nullptr, 0, &surplus,
                           0, s.sos - 1);
  CHECK(rc == 0 || rc == 1207);
  return rc == 0 && nz == 0;
}

void mps_round(VRNENV env, VRNLP a, VRNLP b, const Shape& sa) {
  std::string first, second;
  if (only_empty_sets(env, a, sa)) return;
  if (!write(env, a, "MPS", &first)) return;
  read(env, b, first, "MPS");
  const Shape sb = shape(env, b);
  CHECK(comparable(a, sa) == comparable(a, sb));
  Numbers na = numbers(env, a, sa);
  const Numbers nb = numbers(env, b, sb);
  // A binary column whose stored bounds are not [0, 1] has no MPS form: the
  // reader gives every binary column the upper bound 1.
  for (size_t j = 0; j + 1 < na.ctype.size(); ++j) {
    if (na.ctype[j] == 'B' && !(na.lb[j] == 0 && na.ub[j] == 1)) {
      na.lb[j] = nb.lb[j];
      na.ub[j] = nb.ub[j];
    }
  }
  CHECK(na.sense == nb.sense);
  CHECK(binary_as_read(na) == binary_as_read(nb));
  CHECK(na.beg == nb.beg);
  CHECK(na.ind == nb.ind);
  CHECK(same(na.offset, nb.offset));
  expect_same(na.obj, nb.obj);
  expect_same(na.lb, nb.lb);
  expect_same(na.ub, nb.ub);
  expect_same(na.rhs, nb.rhs);
  expect_same(na.rng, nb.rng);
  expect_same(na.val, nb.val);
  // The copy's own file (binary letters settled) must come back unchanged.
  std::string third;
  CHECK(write(env, b, "MPS", &second));
  read(env, b, second, "MPS");
  CHECK(write(env, b, "MPS", &third));
  CHECK(third == second);
}

void lp_round(VRNENV env, VRNLP a, VRNLP b, const Shape& sa) {
  std::string first, second, third;
  if (!write(env, a, "LP", &first)) return;
  read(env, b, first, "LP");
  // LP text has no ranges: each ranged row comes back as an equality with a
  // range variable of its own.
  int ranged = 0;
  if (sa.rows > 0) {
    std::vector<char> sense(sa.rows);
    CHECK(VRNgetsense(env, a, sense.data(), 0, sa.rows - 1) == 0);
    for (char c : sense) ranged += c == 'R';
  }
  Shape expected = sa;
  expected.cols += ranged;
  expected.nz += ranged;
  CHECK(comparable(a, shape(env, b)) == comparable(a, expected));
  CHECK(write(env, b, "LP", &second));
  read(env, b, second, "LP");
  CHECK(write(env, b, "LP", &third));
  CHECK(third == second);
}

// Small reading reserves: the inputs are small, and the MPS reader's name
// tables are sized by them.
struct FuzzEnv : QuietFuzzEnv {
  FuzzEnv() {
    VRNsetintparam(handle, VRN_PARAM_ROWREADLIM, 3);
    VRNsetintparam(handle, VRN_PARAM_COLREADLIM, 3);
    VRNsetlongparam(handle, VRN_PARAM_NZREADLIM, 3);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 14)) return 0;
  static FuzzEnv fz;
  const int64_t live = fz.ta.live;
  VRNENV env = fz.handle;
  int st = 0;
  VRNLP a = VRNcreateprob(env, &st, "a");
  VRNLP b = VRNcreateprob(env, &st, "b");
  CHECK(a != nullptr && b != nullptr);
  if (VRNEreadcopyprob(env, a, "fuzz", reinterpret_cast<const VRNBYTE*>(data), static_cast<VRNLONG>(size), nullptr) == 0) {
    const Shape sa = shape(env, a);
    mps_round(env, a, b, sa);
    lp_round(env, a, b, sa);
  }
  VRNfreeprob(env, &a);
  VRNfreeprob(env, &b);
  CHECK(fz.ta.live == live);  // every block of the input freed
  return 0;
}
