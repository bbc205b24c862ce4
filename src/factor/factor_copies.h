// Copy traits of the basis factor engine. The engine is one source written
// as templates over a traits type; each copy fixes the width of the starts
// (every position, capacity, used length and entry count of the factor's own
// files) and of the working values. Every limit that depends on those widths
// is read from here, never from numeric_limits at the point of use, so that a
// copy with a tiny start maximum reaches every size-check path.
//
// Copy A: double values, 64-bit starts.  Copy B: double values, 32-bit starts
// (the default copy of every problem). Copy C: 80-bit extended values, 64-bit
// starts. Copy D: 80-bit extended values, 32-bit starts. The extended copies
// take over a basis the double copies found singular; they differ from their
// double twins only by the constants below and by the written-out dense
// kernel (no BLAS routine takes long double).
#pragma once

#include <stdint.h>

namespace varno {

// Floor of max / 1.3: the largest capacity whose 1.3-fold still fits.
constexpr int64_t factor_grow_limit(int64_t max) {
  return static_cast<int64_t>(static_cast<double>(max) / 1.3);
}

struct FactorCopyA {
  using Start = int64_t;
  using Value = double;
  static constexpr int kExtended = 0;
  static constexpr int kNarrow = 0;
  static constexpr char kName = 'A';
  // Largest value a start may hold.
  static constexpr int64_t kStartMax = INT64_MAX;
  // Largest capacity a file may be given (update file, U column file).
  static constexpr int64_t kFileLimit = 1152921504599999999LL;
  static constexpr double kFileLimitD = 1.1529215046e18;
  // Largest capacity the row file may be multiplied by 1.3 from.
  static constexpr int64_t kGrowLimit = factor_grow_limit(kStartMax);
  // Bytes of one start (tick charges counted from array byte sizes).
  static constexpr int kStartBytes = 8;
  // Values of magnitude at most this are not stored and dropped by the solves.
  static constexpr double kDrop = 1e-13;
  // The second vector of the paired solves is carried on only above this.
  static constexpr double kSecondDrop = 1e-7;
  // Pivot check: the row spike may reach |pivot| times the first limit, the
  // column spike the second.
  static constexpr double kRowSpikeLimit = 1e8;
  static constexpr double kColSpikeLimit = 1e8;
};

struct FactorCopyB {
  using Start = int32_t;
  using Value = double;
  static constexpr int kExtended = 0;
  static constexpr int kNarrow = 1;
  static constexpr char kName = 'B';
  static constexpr int64_t kStartMax = 2147483647;
  static constexpr int64_t kFileLimit = 2147483647;
  static constexpr double kFileLimitD = 2147483647.0;
  static constexpr int64_t kGrowLimit = factor_grow_limit(kStartMax);  // 1651910497
  static constexpr int kStartBytes = 4;
  static constexpr double kDrop = 1e-13;
  static constexpr double kSecondDrop = 1e-7;
  static constexpr double kRowSpikeLimit = 1e8;
  static constexpr double kColSpikeLimit = 1e8;
};

// The extended copies' constants: the drop tolerance is the double nearest
// 1e-18 widened exactly (not the extended value nearest 1e-18), the paired
// solves carry a second value on above 1e-12, and the pivot check allows the
// larger growth the extra precision absorbs.
struct FactorExtendedValues {
  using Value = long double;
  static constexpr int kExtended = 1;
  static constexpr double kDrop = 1e-18;
  static constexpr double kSecondDrop = 1e-12;
  static constexpr double kRowSpikeLimit = 5e8;
  static constexpr double kColSpikeLimit = 1e10;
};

// An extended copy takes its starts from its double twin.
template <class Twin, char Name>
struct FactorExtendedCopy : FactorExtendedValues {
  using Start = typename Twin::Start;
  static constexpr int kNarrow = Twin::kNarrow;
  static constexpr char kName = Name;
  static constexpr int64_t kStartMax = Twin::kStartMax;
  static constexpr int64_t kFileLimit = Twin::kFileLimit;
  static constexpr double kFileLimitD = Twin::kFileLimitD;
  static constexpr int64_t kGrowLimit = Twin::kGrowLimit;
  static constexpr int kStartBytes = Twin::kStartBytes;
};

struct FactorCopyC : FactorExtendedCopy<FactorCopyA, 'C'> {};
struct FactorCopyD : FactorExtendedCopy<FactorCopyB, 'D'> {};

static_assert(sizeof(long double) == 16 && __LDBL_MANT_DIG__ == 64,
              "the extended copies need the x87 80-bit format in 16-byte slots");

static_assert(FactorCopyB::kGrowLimit == 1651910497, "32-bit growth bound");

// Index of a copy in the dispatch table: extended * 2 + narrow (A 0, B 1, C 2, D 3).
constexpr int factor_copy_index(int extended, int narrow) {
  return (extended != 0 ? 2 : 0) + (narrow != 0 ? 1 : 0);
}

}  // namespace varno
