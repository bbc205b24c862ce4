// The argument checks: each row runs one check on small arrays and states
// the status and the exact text printed on the error channel. A negative
// status comes with its printed line; a positive one prints nothing.
#include "problem/argcheck.h"

#include <gtest/gtest.h>
#include <limits.h>

#include <limits>

#include "../runtime/msg_test_env.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr int64_t kLim = kSparseNonzeroLimit;

struct CheckCase {
  const char* name;
  int (*call)(vrnenv*);
  int status;
  const char* printed;
};

// Group counts by kind: 4 lower and 4 upper bounds (columns), 3 rows, none
// of the other kinds.
constexpr int64_t kKinds[10] = {0, 4, 4, 3, 0, 0, 0, 0, 0, 0};

constexpr CheckCase kCases[] = {
    {"ObjsenseOneAndMinusOnePass",
     [](vrnenv*) { return api_check_objsense(1) + api_check_objsense(-1); }, 0, ""},
    {"ObjsenseZeroIsBadArgumentUnprinted", [](vrnenv*) { return api_check_objsense(0); }, 1003, ""},
    {"NamesAreNotInspected",
     [](vrnenv* e) {
       static const char* const names[] = {nullptr, "\x01"};
       return api_check_none(e, 2, names);
     },
     0, ""},
    {"FiniteFindsNanBeforeAnEarlierInfinity",
     [](vrnenv* e) {
       static constexpr double x[] = {kInf, kNan};
       return api_check_finite(e, 2, x);
     },
     -1225, "VARNO Error  1225: Numeric entry is not a double precision number (NaN).\n"},
    {"FinitePrintsInfInQuotes",
     [](vrnenv* e) {
       static constexpr double x[] = {1.0, kInf};
       return api_check_finite(e, 2, x);
     },
     -1233, "VARNO Error  1233: Numeric entry is \"inf\".\n"},
    {"FinitePrintsMinusInfInQuotes",
     [](vrnenv* e) {
       static constexpr double x[] = {-kInf};
       return api_check_finite(e, 1, x);
     },
     -1233, "VARNO Error  1233: Numeric entry is \"-inf\".\n"},
    {"FinitePassesTheLargestDoubles",
     [](vrnenv* e) {
       static constexpr double x[] = {1.7976931348623157e308, -1.7976931348623157e308};
       return api_check_finite(e, 2, x);
     },
     0, ""},
    {"NoInfPassesNan",
     [](vrnenv* e) {
       static constexpr double x[] = {kNan, kNan};
       return api_check_no_inf(e, 2, x);
     },
     0, ""},
    {"NanIgnoresInfinity",
     [](vrnenv* e) {
       static constexpr double x[] = {kInf, kNan};
       return api_check_nan(e, 1, x);
     },
     0, ""},
    {"IndicesOfUnnamedKindAtBoundAre1200Unprinted",
     [](vrnenv* e) {
       static constexpr int idx[] = {1, 5};
       return api_check_indices(e, 'm', 5, 2, idx);
     },
     1200, ""},
    {"ColumnIndexAtBoundPrintsItsPosition",
     [](vrnenv* e) {
       static constexpr int idx[] = {1, 5};
       return api_check_indices(e, 'c', 5, 2, idx);
     },
     -1201, "VARNO Error  1201: Column index 1 out of range.\n"},
    {"NegativeRowIndex",
     [](vrnenv* e) {
       static constexpr int idx[] = {-1};
       return api_check_index_range(e, 'r', 5, 1, idx);
     },
     -1203, "VARNO Error  1203: Row index 0 out of range.\n"},
    {"NodeIndexPrintsAnInt",
     [](vrnenv* e) {
       static constexpr int idx[] = {0, 1, 7};
       return api_check_index_range(e, 'n', 3, 3, idx);
     },
     -1230, "VARNO Error  1230: Node index 2 out of range.\n"},
    {"ArcIndex",
     [](vrnenv* e) {
       static constexpr int idx[] = {3};
       return api_check_index_range(e, 'a', 3, 1, idx);
     },
     -1231, "VARNO Error  1231: Arc index 0 out of range.\n"},
    {"DuplicateIndicesAre1222Unprinted",
     [](vrnenv* e) {
       static constexpr int idx[] = {3, 1, 3};
       return api_check_indices(e, 'c', 5, 3, idx);
     },
     1222, ""},
    {"IndexRangeAcceptsDuplicates",
     [](vrnenv* e) {
       static constexpr int idx[] = {3, 1, 3};
       return api_check_index_range(e, 'c', 5, 3, idx);
     },
     0, ""},
    {"NullOrEmptyIndexArraysPass",
     [](vrnenv* e) {
       static constexpr int idx[] = {9};
       return api_check_indices(e, 'c', 5, 3, nullptr) + api_check_indices(e, 'c', 5, 0, idx);
     },
     0, ""},
    {"BasisHeadInsideBothOpenEndsPasses",
     [](vrnenv* e) {
       static constexpr int head[] = {-3, -2, -1, 0, 1, 2, 3, 4};
       return api_check_basis_head(e, 'c', -4, 5, 8, head);
     },
     0, ""},
    {"BasisHeadAtLowNamesARow",
     [](vrnenv* e) {
       static constexpr int head[] = {0, -4};
       return api_check_basis_head(e, 'c', -4, 5, 2, head);
     },
     -1203, "VARNO Error  1203: Row index 1 out of range.\n"},
    {"BasisHeadAtHighNamesAColumn",
     [](vrnenv* e) {
       static constexpr int head[] = {5};
       return api_check_basis_head(e, 'c', -4, 5, 1, head);
     },
     -1201, "VARNO Error  1201: Column index 0 out of range.\n"},
    {"SparseLastListMayBeEmpty",
     [](vrnenv* e) {
       static constexpr int64_t beg[] = {0, 2};
       static constexpr int ind[] = {0, 1};
       static constexpr double val[] = {1, 2};
       return api_check_sparse(e, 'c', 5, 2, 2, beg, ind, val);
     },
     0, ""},
    {"SparseLastBeginPastNonzeros",
     [](vrnenv* e) {
       static constexpr int64_t beg[] = {0, 2};
       static constexpr int ind[] = {0, 1};
       static constexpr double val[] = {1, 2};
       return api_check_sparse(e, 'c', 5, 2, 1, beg, ind, val);
     },
     1200, ""},
    {"SparseBeginsNotAscendingNameTheLaterPosition",
     [](vrnenv* e) {
       static constexpr int64_t beg[] = {0, 3, 2};
       static constexpr int ind[] = {0, 1, 2, 3};
       static constexpr double val[] = {1, 2, 3, 4};
       return api_check_sparse(e, 'c', 5, 3, 4, beg, ind, val);
     },
     -1226, "VARNO Error  1226: Array entry 2 not ascending.\n"},
    {"SparseIndexPositionIsInTheIndexArray",
     [](vrnenv* e) {
       static constexpr int64_t beg[] = {1, 2};
       static constexpr int ind[] = {99, 0, 7};  // position 0 lies before the first list
       static constexpr double val[] = {1, 2, 3};
       return api_check_sparse(e, 'r', 5, 2, 3, beg, ind, val);
     },
     -1203, "VARNO Error  1203: Row index 2 out of range.\n"},
    {"SparseNanValue",
     [](vrnenv* e) {
       static constexpr int64_t beg[] = {0};
       static constexpr int ind[] = {0, 1};
       static constexpr double val[] = {kInf, kNan};
       return api_check_sparse_dupok(e, 'c', 5, 1, 2, beg, ind, val);
     },
     -1225, "VARNO Error  1225: Numeric entry is not a double precision number (NaN).\n"},
    {"SparseDuplicateWithinAList",
     [](vrnenv* e) {
       static constexpr int64_t beg[] = {0, 2};
       static constexpr int ind[] = {1, 2, 1, 1};
       static constexpr double val[] = {1, 2, 3, 4};
       return api_check_sparse(e, 'c', 5, 2, 4, beg, ind, val);
     },
     1222, ""},
    {"SparseRepeatsAcrossListsPass",
     [](vrnenv* e) {
       static constexpr int64_t beg[] = {0, 2};
       static constexpr int ind[] = {1, 2, 2, 1};
       static constexpr double val[] = {1, 2, 3, 4};
       return api_check_sparse(e, 'c', 5, 2, 4, beg, ind, val);
     },
     0, ""},
    {"SparseDupokAcceptsDuplicates",
     [](vrnenv* e) {
       static constexpr int64_t beg[] = {0};
       static constexpr int ind[] = {1, 1};
       static constexpr double val[] = {1, 2};
       return api_check_sparse_dupok(e, 'c', 5, 1, 2, beg, ind, val);
     },
     0, ""},
    {"SparseShapeIgnoresValuesAndDuplicates",
     [](vrnenv* e) {
       static constexpr int64_t beg[] = {0};
       static constexpr int ind[] = {1, 1};
       return api_check_sparse_shape(e, 'c', 5, 1, 2, beg, ind);
     },
     0, ""},
    {"SparseWithoutListsReadsNoBegin",
     [](vrnenv* e) {
       static constexpr int64_t beg[] = {0};
       static constexpr int ind[] = {99};
       return api_check_sparse_shape(e, 'c', 5, 0, 1, beg, ind);
     },
     0, ""},
    {"CountedReportsEveryOverlap",
     [](vrnenv* e) {
       static constexpr int64_t beg[] = {0, 1, 3, 4};
       static constexpr int cnt[] = {2, 1, 2, 1};
       static constexpr int ind[] = {0, 1, 0, 0, 1};
       static constexpr double val[] = {1, 1, 1, 1, 1};
       return api_check_sparse_counted(e, 'r', 5, 4, beg, cnt, ind, val);
     },
     -1228,
     "VARNO Error  1228: Count entry 0 specifies overlapping entries.\n"
     "VARNO Error  1228: Count entry 2 specifies overlapping entries.\n"},
    {"CountedCountEqualToBoundPasses",
     [](vrnenv* e) {
       static constexpr int64_t beg[] = {0, 2};
       static constexpr int cnt[] = {2, 2};
       static constexpr int ind[] = {0, 1, 1, 0};
       static constexpr double val[] = {1, 2, 3, 4};
       return api_check_sparse_counted(e, 'r', 2, 2, beg, cnt, ind, val);
     },
     0, ""},
    {"CountedCountAboveBound",
     [](vrnenv* e) {
       static constexpr int64_t beg[] = {0, 2};
       static constexpr int cnt[] = {2, 3};
       static constexpr int ind[] = {0, 1, 1, 0, 1};
       return api_check_sparse_counted_shape(e, 'r', 2, 2, beg, cnt, ind);
     },
     -1227, "VARNO Error  1227: Count entry 1 negative or larger than allowed.\n"},
    {"CountedNegativeCount",
     [](vrnenv* e) {
       static constexpr int64_t beg[] = {0};
       static constexpr int cnt[] = {-1};
       static constexpr int ind[] = {0};
       return api_check_sparse_counted_shape(e, 'r', 2, 1, beg, cnt, ind);
     },
     -1227, "VARNO Error  1227: Count entry 0 negative or larger than allowed.\n"},
    {"CountedLastListRunsPastTheNonzeroLimit",
     [](vrnenv* e) {
       static constexpr int64_t beg[] = {0, kLim};
       static constexpr int cnt[] = {0, INT_MAX};  // beg + cnt would pass 2^63 - 1
       static constexpr int ind[] = {0};
       return api_check_sparse_counted_shape(e, 'r', INT_MAX, 2, beg, cnt, ind);
     },
     -1228, "VARNO Error  1228: Count entry 1 specifies overlapping entries.\n"},
    {"CountedEmptyListAtTheNonzeroLimitPasses",
     [](vrnenv* e) {
       static constexpr int64_t beg[] = {0, kLim};
       static constexpr int cnt[] = {1, 0};
       static constexpr int ind[] = {0};
       return api_check_sparse_counted_shape(e, 'r', 2, 2, beg, cnt, ind);
     },
     0, ""},
    {"CountedBeginPastTheNonzeroLimit",
     [](vrnenv* e) {
       static constexpr int64_t beg[] = {0, kLim + 1};
       static constexpr int cnt[] = {0, 0};
       static constexpr int ind[] = {0};
       return api_check_sparse_counted_shape(e, 'r', 2, 2, beg, cnt, ind);
     },
     1200, ""},
    {"CountedDuplicateBeforeANanOfALaterList",
     [](vrnenv* e) {
       static constexpr int64_t beg[] = {0, 3};
       static constexpr int cnt[] = {2, 2};
       static constexpr int ind[] = {1, 1, 9, 0, 9};  // position 2 lies in the gap
       static constexpr double val[] = {1, 1, 1, kNan, 1};
       return api_check_sparse_counted(e, 'c', 5, 2, beg, cnt, ind, val);
     },
     1222, ""},
    {"CountedIndexOfTheSecondList",
     [](vrnenv* e) {
       static constexpr int64_t beg[] = {0, 3};
       static constexpr int cnt[] = {2, 2};
       static constexpr int ind[] = {0, 1, 9, 0, 9};
       static constexpr double val[] = {1, 1, 1, 1, 1};
       return api_check_sparse_counted(e, 'c', 5, 2, beg, cnt, ind, val);
     },
     -1201, "VARNO Error  1201: Column index 4 out of range.\n"},
    {"CountedInfinityInAList",
     [](vrnenv* e) {
       static constexpr int64_t beg[] = {0, 2};
       static constexpr int cnt[] = {1, 1};
       static constexpr int ind[] = {0, 7, 1};
       static constexpr double val[] = {1, kNan, -kInf};
       return api_check_sparse_counted(e, 'c', 5, 2, beg, cnt, ind, val);
     },
     -1233, "VARNO Error  1233: Numeric entry is \"-inf\".\n"},
    {"SenseLetter", [](vrnenv* e) { return api_check_senses(e, 5, "LGERX"); }, -1215,
     "VARNO Error  1215: Illegal sense entry 4.\n"},
    {"SenseTerminatorIsNoLetter", [](vrnenv* e) { return api_check_senses(e, 2, "L"); }, -1215,
     "VARNO Error  1215: Illegal sense entry 1.\n"},
    {"BoundTypeLetter", [](vrnenv* e) { return api_check_bound_types(e, 3, "LUb"); }, -1229,
     "VARNO Error  1229: Illegal bound change specified by entry 2.\n"},
    {"ColumnTypeLetter", [](vrnenv* e) { return api_check_ctypes(e, 6, "CBISNx"); }, -3021,
     "VARNO Error  3021: Illegal ctype entry 5.\n"},
    {"SosTypeCharacter", [](vrnenv* e) { return api_check_sos_types(e, 3, "123"); }, -3009,
     "VARNO Error  3009: Illegal sostype entry 2.\n"},
    {"NegativePriority",
     [](vrnenv* e) {
       static constexpr int p[] = {0, 7, -1};
       return api_check_priorities(e, 3, p);
     },
     -3006, "VARNO Error  3006: Negative priority entry 2.\n"},
    {"Direction",
     [](vrnenv* e) {
       static constexpr int d[] = {-1, 0, 1, 2};
       return api_check_directions(e, 4, d);
     },
     -3007, "VARNO Error  3007: Illegal direction entry 3.\n"},
    {"BasisStatusMinusOne",
     [](vrnenv* e) {
       static constexpr int s[] = {0, 1, 2, 3, -1};
       return api_check_basis_status(e, 5, s);
     },
     -1253, "VARNO Error  1253: Invalid status entry 4 for basis specification.\n"},
    {"RangesIgnoreRowsThatAreNotRanged",
     [](vrnenv* e) {
       static constexpr double r[] = {kNan, kInf, 1.0};
       return api_check_ranges(e, 3, "LGR", r);
     },
     0, ""},
    {"RangedRowWithNan",
     [](vrnenv* e) {
       static constexpr double r[] = {kNan, kNan};
       return api_check_ranges(e, 2, "ER", r);
     },
     -1225, "VARNO Error  1225: Numeric entry is not a double precision number (NaN).\n"},
    {"RangedRowWithInfinity",
     [](vrnenv* e) {
       static constexpr double r[] = {-kInf};
       return api_check_ranges(e, 1, "R", r);
     },
     -1233, "VARNO Error  1233: Numeric entry is \"-inf\".\n"},
    {"GroupsOfBoundsAndRowsPass",
     [](vrnenv* e) {
       static constexpr int64_t beg[] = {0, 2};
       static constexpr int ind[] = {0, 0, 2, 3};
       static constexpr char kind[] = {1, 2, 3, 1};
       return api_check_conflict_groups_counts(e, kKinds, 2, 4, beg, ind, kind, 1);
     },
     0, ""},
    {"GroupsNameARowTwice",
     [](vrnenv* e) {
       static constexpr int64_t beg[] = {0, 1};
       static constexpr int ind[] = {2, 2};
       return api_check_conflict_groups_counts(e, kKinds, 2, 2, beg, ind, nullptr, 1);
     },
     1222, ""},
    {"GroupsWithoutDuplicateTestAcceptARowTwice",
     [](vrnenv* e) {
       static constexpr int64_t beg[] = {0, 1};
       static constexpr int ind[] = {2, 2};
       return api_check_conflict_groups_counts(e, kKinds, 2, 2, beg, ind, nullptr, 0);
     },
     0, ""},
    {"GroupsKindZero",
     [](vrnenv* e) {
       static constexpr int64_t beg[] = {0};
       static constexpr int ind[] = {0, 0};
       static constexpr char kind[] = {3, 0};
       return api_check_conflict_groups_counts(e, kKinds, 1, 2, beg, ind, kind, 1);
     },
     -1212, "VARNO Error  1212: Unsupported constraint type was used..\n"},
    {"GroupsKindTen",
     [](vrnenv* e) {
       static constexpr int64_t beg[] = {0};
       static constexpr int ind[] = {0};
       static constexpr char kind[] = {10};
       return api_check_conflict_groups_counts(e, kKinds, 1, 1, beg, ind, kind, 1);
     },
     -1212, "VARNO Error  1212: Unsupported constraint type was used..\n"},
    {"GroupsMemberOfAnEmptyKind",
     [](vrnenv* e) {
       static constexpr int64_t beg[] = {0};
       static constexpr int ind[] = {0};
       static constexpr char kind[] = {4};
       return api_check_conflict_groups_counts(e, kKinds, 1, 1, beg, ind, kind, 0);
     },
     1200, ""},
    {"GroupsBeginsNotAscending",
     [](vrnenv* e) {
       static constexpr int64_t beg[] = {1, 0};
       static constexpr int ind[] = {0, 0};
       return api_check_conflict_groups_counts(e, kKinds, 2, 2, beg, ind, nullptr, 1);
     },
     -1226, "VARNO Error  1226: Array entry 1 not ascending.\n"},
    {"GroupsLastBeginPastTheMembers",
     [](vrnenv* e) {
       static constexpr int64_t beg[] = {0, 3};
       static constexpr int ind[] = {0, 0};
       return api_check_conflict_groups_counts(e, kKinds, 2, 2, beg, ind, nullptr, 1);
     },
     1200, ""},
    {"GroupsWithoutBeginsToRead",
     [](vrnenv* e) {
       static constexpr int ind[] = {0};
       return api_check_conflict_groups_counts(e, kKinds, 1, 1, nullptr, ind, nullptr, 1);
     },
     1004, ""},
};

void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class ArgCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(ArgCheck, StatusAndPrintedLines) {
  MsgEnv m;
  Capture errors;
  m.capture(m.env->chan_error, &errors);
  const int64_t live = m.alloc.live;
  EXPECT_EQ(GetParam().call(m.env), GetParam().status);
  EXPECT_EQ(errors.text, GetParam().printed);
  // The convention the exit handler relies on: printed faults come negated.
  EXPECT_EQ(GetParam().status<0, errors.calls> 0);
  EXPECT_EQ(m.alloc.live, live) << "scratch memory kept";
}

INSTANTIATE_TEST_SUITE_P(Cases, ArgCheck, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The duplicate tests sort a copy, never the caller's array, and report a
// scratch array they cannot get instead of passing unchecked data.
TEST(ArgCheckScratch, CallerArraysStayAndMissingMemoryIsReported) {
  MsgEnv m;
  int idx[] = {3, 1, 3};
  EXPECT_EQ(api_check_indices(m.env, 'c', 5, 3, idx), 1222);
  EXPECT_EQ(idx[0], 3);
  EXPECT_EQ(idx[1], 1);

  const int64_t beg[] = {0};
  const double val[] = {1, 2, 3};
  const char kind[] = {3, 3, 3};
  m.alloc.arm(1, true);
  EXPECT_EQ(api_check_indices(m.env, 'c', 5, 3, idx), 1001);
  EXPECT_EQ(api_check_sparse(m.env, 'c', 5, 1, 3, beg, idx, val), 1001);
  EXPECT_EQ(api_check_conflict_groups_counts(m.env, kKinds, 1, 3, beg, idx, kind, 1), 1001);
  m.alloc.disarm();
}

}  // namespace
