// The out-of-memory sweep: every exported function is called on a fresh
// fixture with the client allocator failing its 1st, 2nd, 3rd, ... request
// (once, then from that request on) until a call runs without an injected
// failure. Every run must end with the function's undisturbed result or with
// 1001 and its error line, must leave a failed call's problem as it was, keep
// the environment usable and free every block on close.
//
// Cases live in tables (oom_sweep_*_test.cpp) that register themselves; the
// coverage test compares the registered names with the filled dispatch slots.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

#include "../runtime/test_allocator.h"
#include "varno.h"

namespace oom {

// What a fixture holds before the call under test.
enum Kind : int {
  kEnv,        // an environment and an empty problem
  kLp,         // a small named LP (3 rows, 4 columns)
  kSolved,     // the LP after an optimisation
  kMip,        // the LP with column types and a named special ordered set
  kAnnot,      // the LP with a double and a long annotation carrying values
  kPresolved,  // the LP after presolve (a reduced problem exists)
  kQp,         // the LP with a diagonal quadratic objective and a named quadratic constraint
  kGen,  // the MIP with a named indicator, a named piecewise-linear constraint, a cut and a lazy
         // row
  kStarts,  // the MIP with two named MIP starts of different effort levels
  kFull,    // the general-constraint MIP with the quadratic objective and constraint of kQp
};

// Families a case runs in.
enum : int { kFamVRN = 1, kFamVRNS = 2, kFamVRNL = 4, kFamAll = 7, kFamSL = 6 };

// An int array and a long long array of the same values: converts to either
// pointer, so one argument list serves the three families.
struct Ints {
  int* i;
  long long* l;
  operator int*() const { return i; }
  operator long long*() const { return l; }
  operator const int*() const { return i; }
  operator const long long*() const { return l; }
};

struct IntsStore {
  int i[256] = {};
  long long l[256] = {};
  Ints get() { return Ints{i, l}; }
  void set(std::initializer_list<long long> v) {
    int n = 0;
    for (long long e : v) {
      i[n] = static_cast<int>(e);
      l[n] = e;
      ++n;
    }
  }
};

// An undisturbed result left open: the call's outcome depends on an
// optimiser, presolve, reader or writer that may not be built yet; the sweep
// then holds every disturbed run to whatever the undisturbed run gives.
constexpr long long kAny = -0x7fffffffffffffffLL;

struct Fx;
using Call = long long (*)(Fx& x, int fam);
using Prep = void (*)(Fx& x);
// What a failed call left in its outputs that it should not have: empty
// when they are as its contract leaves them after a failure.
using Check = std::string (*)(Fx& x, int fam);

struct Case {
  const char* name;  // exported name without the family prefix
  Kind kind;
  long long expect;  // result of an undisturbed call, or kAny
  Call call;
  Prep prep = nullptr;  // extra setup before the call, allocator disarmed
  int families = kFamAll;
  bool quiet = false;             // returns its status without a report, by design
  const char* variant = nullptr;  // tells apart two rows of one function
  Check failed = nullptr;         // outputs after a run that answered 1001
};

// A second row of a function, on another fixture or input; the main row has
// swept the three families, so a second row runs the VRN family only.
constexpr Case variant(Case c, const char* label) {
  c.variant = label;
  c.families = kFamVRN;
  return c;
}

// A row of a function that returns its status without printing it.
constexpr Case quiet(Case c) {
  c.quiet = true;
  return c;
}

// A row whose outputs are checked after every run that answered 1001; the
// outputs start as kSentinel (prep_sentinels) so that a write shows.
constexpr Case outputs(Case c, Check check) {
  c.failed = check;
  return c;
}

// Registration of the tables, and the sweep itself.
std::vector<const Case*>& registry();
struct Register {
  template <size_t N>
  explicit Register(const Case (&cases)[N]) {
    for (const Case& c : cases) registry().push_back(&c);
  }
};

// The fixture every run starts from.
struct Fx {
  TestAllocator& alloc;  // outlives the fixture, so leaks show after the close
  VRNENV env = nullptr;
  VRNLP lp = nullptr;
  VRNCHNL results = nullptr, warning = nullptr, error = nullptr, log = nullptr;
  std::string errors;
  IntsStore I[8];  // outputs (and inputs set by prep)
  IntsStore idx;   // 0, 1, 2, ...
  IntsStore zero;  // zeros
  double D[8][256] = {};
  char C[4][4096] = {};
  char* names[256] = {};
  char* names2[256] = {};
  long long L[4] = {};
  void* P[4] = {};
  VRNPARAMSET ps = nullptr, ps2 = nullptr;
  VRNLP other = nullptr;
  CVRNLPptr red = nullptr;
  VRNSERIALIZERptr ser = nullptr;
  VRNDESERIALIZERptr deser = nullptr;
  VRNIODEV* dev = nullptr;
  bool ok = true;

  Fx(TestAllocator& allocator, Kind kind);
  ~Fx();
  Fx(const Fx&) = delete;
  Fx& operator=(const Fx&) = delete;

  Ints out(int k) { return I[k].get(); }
  Ints ix() { return idx.get(); }
  Ints zeros() { return zero.get(); }
  // A file in the sweep's temporary directory.
  const char* path(const char* file);
  std::string path_buf;
};

// Inputs the tables share.
inline const double kOnes[8] = {1, 1, 1, 1, 1, 1, 1, 1};
inline const double kTwos[8] = {2, 2, 2, 2, 2, 2, 2, 2};
inline const double kZeros[8] = {};
inline const double kSteps[8] = {1, 2, 3, 4, 5, 6, 7, 8};
inline char* const kNewNames[3] = {const_cast<char*>("n0"), const_cast<char*>("n1"),
                                   const_cast<char*>("n2")};

// Setups the tables share.
inline void prep_two_indices(Fx& x) { x.I[0].set({1, 2}); }
// Row 0 of the model made infeasible: x0 + x1 + x2 <= -1.
inline void prep_infeasible(Fx& x) {
  const int row = 0;
  const double rhs = -1;
  VRNchgrhs(x.env, x.lp, 1, &row, &rhs);
}
// The infeasible model with its conflict refined (where that is built).
inline void prep_conflict(Fx& x) {
  prep_infeasible(x);
  int rows = 0, cols = 0;
  VRNrefineconflict(x.env, x.lp, &rows, &cols);
}

// Every int output, name pointer and text buffer of the fixture set to a
// value no call writes, before the call.
constexpr long long kSentinel = 777;
inline void prep_sentinels(Fx& x) {
  for (IntsStore& s : x.I)
    for (int k = 0; k < 256; ++k) s.i[k] = static_cast<int>(s.l[k] = kSentinel);
  for (char*& n : x.names) n = x.C[3];
  for (char* c : {x.C[0], x.C[1], x.C[2]}) std::fill(c, c + 4096, '#');
}
// The output k of the family fam: an int, or a 64-bit value where wide is
// set for that family (kFam... bits).
inline long long out_value(Fx& x, int k, int fam, int wide, int at = 0) {
  return (wide & (1 << fam)) ? x.I[k].l[at] : x.I[k].i[at];
}

// A file device for the writers that take one.
inline void prep_device(Fx& x) { VRNEiodeviceOpenFile(x.path("dev.out"), 2, &x.dev); }

// The problem as queries see it: counts, data, names and types.
std::string fingerprint(VRNENV env, VRNLP lp);

// Sweeps one case in one family; failures are reported through gtest.
// Returns the number of injected allocation points.
long long sweep(const Case& c, int fam);

template <class T>
long long result(T v) {
  if constexpr (std::is_pointer_v<T>) {
    return v != nullptr ? 0 : -1;
  } else {
    return static_cast<long long>(v);
  }
}

}  // namespace oom

// One call in the family fam: VRN<fn>, VRNS<fn> or VRNL<fn> with the same
// arguments.
#define OOM_FAM(fn, ...)                             \
  (fam == 0   ? ::oom::result(VRN##fn(__VA_ARGS__))  \
   : fam == 1 ? ::oom::result(VRNS##fn(__VA_ARGS__)) \
              : ::oom::result(VRNL##fn(__VA_ARGS__)))

// A table row: name, fixture, undisturbed result, arguments of the call.
#define OOM_CASE(fn, kind, expect, ...)                                              \
  ::oom::Case {                                                                      \
#fn, ::oom::kind, expect,                                                        \
        [](::oom::Fx & x, int fam) -> long long { return OOM_FAM(fn, __VA_ARGS__); } \
  }
// A row of a creator: the object goes to x.target (freed with the
// fixture), the status written through status_p is the result.
// clang-format off
#define OOM_CREATE(fn, kind, target, ...)                                   \
  ::oom::Case {                                                             \
    #fn, ::oom::kind, 0, [](::oom::Fx& x, int fam) -> long long {           \
      x.I[5].i[0] = -1;                                                     \
      if (fam == 0) x.target = VRN##fn(__VA_ARGS__);                        \
      if (fam == 1) x.target = VRNS##fn(__VA_ARGS__);                       \
      if (fam == 2) x.target = VRNL##fn(__VA_ARGS__);                       \
      /* a failed creation hands out no object */                           \
      return x.I[5].i[0] != 0 && x.target != nullptr ? -2 : x.I[5].i[0];    \
    }                                                                       \
  }
// clang-format on
// A row with an extra setup step.
#define OOM_CASE_PREP(fn, kind, expect, prep, ...)                                         \
  ::oom::Case {                                                                            \
#fn, ::oom::kind, expect,                                                              \
        [](::oom::Fx & x, int fam) -> long long { return OOM_FAM(fn, __VA_ARGS__); }, prep \
  }
