// Packing a problem's arrays and unpacking them: the data come back exactly
// (free room as zeros is not part of the data), the column ends are rebuilt,
// an unpacked record is empty again, and running out of memory while
// unpacking leaves the empty problem named "error".
#include <gtest/gtest.h>

#include <string.h>

#include <vector>

#include "lp_test_env.h"
#include "problem/lp_compress.h"

namespace {

struct Compress : ::testing::Test {
  LpEnv e;
  vrnlp* lp = nullptr;
  static constexpr int kCols = 200, kRows = 50;

  void SetUp() override {
    lp = lp_create(e.env, nullptr, "big");
    ASSERT_NE(lp, nullptr);
    std::vector<double> obj(kCols, 1.0), lb(kCols, 0.0), ub(kCols, 1e20), rhs(kRows, 2.0), val;
    std::vector<int64_t> beg(kCols);
    std::vector<int32_t> cnt(kCols, 3), ind;
    std::vector<char> sense(kRows, 'L');
    for (int j = 0; j < kCols; ++j) {
      beg[j] = 3 * j;
      for (int t = 0; t < 3; ++t) {
        ind.push_back((j + 7 * t) % kRows);
        val.push_back(1.0 + t);
      }
    }
    ASSERT_EQ(lp_copylp(e.env, lp, kCols, kRows, 1, obj.data(), rhs.data(), sense.data(),
                        beg.data(), cnt.data(), ind.data(), val.data(), lb.data(), ub.data(),
                        nullptr, nullptr, nullptr),
              0);
  }
  void TearDown() override { lp_free(e.env, &lp); }

  std::vector<double> snapshot() {
    const vrnlpdata* d = lp->data;
    std::vector<double> s;
    for (int j = 0; j < d->icols; ++j) {
      s.insert(s.end(), {d->lb[j], d->ub[j], d->obj[j], double(d->matbeg[j]),
                         double(d->matcnt[j]), double(d->matend[j])});
      for (int64_t p = d->matbeg[j]; p < d->matbeg[j] + d->matcnt[j]; ++p) {
        s.insert(s.end(), {double(d->matind[p]), d->matval[p]});
      }
    }
    s.insert(s.end(), d->rhs, d->rhs + d->rows);
    return s;
  }
};

TEST_F(Compress, InitialisedRecordUnpacksToNothing) {
  vrncompress rec;
  memset(&rec, 0xAB, sizeof rec);
  lp_matrix_compress_init(&rec);
  EXPECT_EQ(rec.fallback, nullptr);
  EXPECT_EQ(lp_matrix_decompress(e.env, lp, &rec), 0);
}

TEST_F(Compress, PackedDataComeBackIdentical) {
  const std::vector<double> before = snapshot();
  vrncompress rec;
  lp_matrix_compress_init(&rec);
  lp_matrix_compress(e.env, lp, &rec);
  EXPECT_GT(rec.count, 0);
  EXPECT_LT(rec.bytes_after, rec.bytes_before);
  EXPECT_EQ(lp->data->matend, nullptr);
  EXPECT_EQ(lp->data->obj, nullptr) << "a constant objective packs";
  ASSERT_EQ(lp_matrix_decompress(e.env, lp, &rec), 0);
  EXPECT_EQ(rec.count, 0);
  EXPECT_EQ(rec.fallback, nullptr);
  EXPECT_EQ(snapshot(), before);
}

TEST_F(Compress, UnpackingOutOfMemoryLeavesTheEmptyErrorProblem) {
  vrncompress rec;
  lp_matrix_compress_init(&rec);
  lp_matrix_compress(e.env, lp, &rec);
  ASSERT_GT(rec.count, 1);
  e.alloc.arm(2, false);
  EXPECT_EQ(lp_matrix_decompress(e.env, lp, &rec), 1027);
  e.alloc.disarm();
  EXPECT_EQ(rec.count, 0);
  EXPECT_EQ(rec.fallback, nullptr);
  ASSERT_TRUE(lp_is_valid(lp));
  EXPECT_EQ(lp->data->rows, 0);
  EXPECT_EQ(lp->data->cols, 0);
  EXPECT_STREQ(lp->data->name, "error");
}

}  // namespace
