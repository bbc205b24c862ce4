// The LP reader collections: the growth rule, initial values of new entries,
// piecewise-linear records with names of any length, and clean failures.
#include "formats/lpcoll.h"

#include <string>

#include "lp_test_env.h"
#include "problem/names.h"
#include "runtime/mem.h"

namespace {

TEST(LpColl, GrowthRule) {
  const struct {
    int32_t from;
    int status;
    int32_t to;
  } cases[] = {{1, 0, 101},
               {100, 0, 220},
               {1000, 0, 1300},
               {2147483600, 0, 2147483647},
               {2147483647, 1012, 0}};
  for (const auto& c : cases) {
    int32_t next = 0;
    EXPECT_EQ(lpcoll_next_capacity(c.from, &next), c.status) << c.from;
    if (c.status == 0) EXPECT_EQ(next, c.to) << c.from;
  }
  int64_t next64 = 0;
  EXPECT_EQ(lpcoll_next_capacity64(INT64_MAX, &next64), 1012);
  EXPECT_EQ(lpcoll_next_capacity64(1000, &next64), 0);
  EXPECT_EQ(next64, 1300);
}

TEST(LpColl, ColumnTableGrowsWithDefaultsInNewEntries) {
  LpEnv e;
  int status = -1;
  vrnlpcols* cols = lpcols_create(e.env, 100, &status);
  ASSERT_EQ(status, 0);
  cols->ub[5] = 3.0;
  ASSERT_EQ(lpcols_grow(e.env, cols), 0);
  EXPECT_EQ(cols->capacity, 220);
  EXPECT_EQ(cols->ub[5], 3.0);
  for (int j = 100; j < 220; ++j) {
    EXPECT_EQ(cols->obj[j], 0.0);
    EXPECT_EQ(cols->lb[j], 0.0);
    EXPECT_EQ(cols->ub[j], 1e20);
    EXPECT_EQ(cols->type[j], 'C');
  }
  double* ub = nullptr;
  vrnnames* names = nullptr;
  lpcols_take_arrays(e.env, &cols, nullptr, nullptr, nullptr, &ub, nullptr, &names, nullptr);
  EXPECT_EQ(cols, nullptr);
  EXPECT_EQ(ub[0], 1e20);
  mem_free_null(e.env->allocator, &ub);
  names_free(e.env, &names);
}

TEST(LpColl, ListsClearAndGrowZeroFilled) {
  LpEnv e;
  int status = -1;
  vrnlpqterms* q = lpqterms_create(e.env, 0, &status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(q->capacity, 1);
  q->col1[0] = 7;
  q->count = 1;
  ASSERT_EQ(lpqterms_grow(e.env, q), 0);
  EXPECT_EQ(q->capacity, 101);
  EXPECT_EQ(q->col1[0], 7);
  EXPECT_EQ(q->coef[100], 0.0);
  lpqterms_clear(q);
  EXPECT_EQ(q->count, 0);
  EXPECT_EQ(q->capacity, 101);
  lpqterms_free(e.env, &q);
  lpqterms_free(e.env, &q);
  // A failed grow keeps the list usable with its old capacity.
  vrnlpterms* t = lpterms_create(e.env, 10, &status);
  ASSERT_EQ(status, 0);
  e.alloc.arm(2, false);
  EXPECT_EQ(lpterms_grow(e.env, t), 1001);
  e.alloc.disarm();
  EXPECT_EQ(t->capacity, 10);
  lpterms_free(e.env, &t);
  vrnlppoints* p = lppoints_create(e.env, 3, &status);
  ASSERT_EQ(status, 0);
  lppoints_free(e.env, &p);
}

// Appends a definition the way the readers do.
void add_definition(vrnenv* env, vrnpwlbuf* buf, const char* name, int x, int y,
                    std::initializer_list<double> xs) {
  const char* names[] = {name};
  ASSERT_EQ(names_add(env, buf->names, 1, names), 0);
  while (buf->npoints + static_cast<int64_t>(xs.size()) >= buf->point_capacity)
    ASSERT_EQ(pwlbuf_grow_points(env, buf), 0);
  if (buf->count == buf->capacity) ASSERT_EQ(pwlbuf_grow_defs(env, buf), 0);
  buf->xcol[buf->count] = x;
  buf->ycol[buf->count] = y;
  buf->preslope[buf->count] = -1.0;
  buf->postslope[buf->count] = 1.0;
  ++buf->count;
  for (double v : xs) {
    buf->x[buf->npoints] = v;
    buf->y[buf->npoints] = 2 * v;
    ++buf->npoints;
  }
  buf->begin[buf->count] = buf->npoints;
}

TEST(LpColl, PiecewiseLinearRecordsCarryWholeNamesAndOwnCopies) {
  LpEnv e;
  int status = -1;
  vrnpwlbuf* buf = pwlbuf_create(e.env, 1, 1, &status);
  ASSERT_EQ(status, 0);
  vrnnames* cols = names_create(e.env, 4, 64, 'x', 1, &status);
  const std::string long_col(300, 'c');
  const std::string long_def(400, 'd');
  const char* col_names[] = {"x", long_col.c_str()};
  ASSERT_EQ(names_add(e.env, cols, 2, col_names), 0);
  add_definition(e.env, buf, "p1", 0, 1, {1, 2});
  add_definition(e.env, buf, nullptr, 1, 0, {3, 4, 5});
  add_definition(e.env, buf, long_def.c_str(), 0, 0, {6});
  EXPECT_EQ(buf->begin[0], 0);
  EXPECT_EQ(buf->begin[1], 2);
  EXPECT_EQ(buf->begin[2], 5);
  EXPECT_EQ(buf->begin[3], 6);

  int count = -1;
  vrnpwlrecord* rec = nullptr;
  ASSERT_EQ(pwlbuf_to_records(e.env, buf, cols, &count, &rec), 0);
  pwlbuf_free(e.env, &buf);
  ASSERT_EQ(count, 3);
  EXPECT_STREQ(rec[0].name, "p1");
  EXPECT_STREQ(rec[0].xname, "x");
  EXPECT_EQ(std::string(rec[0].yname), long_col);
  EXPECT_STREQ(rec[1].name, "p2");
  EXPECT_EQ(std::string(rec[2].name), long_def);
  const int npoints[] = {2, 3, 1};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(rec[i].position, i);
    EXPECT_EQ(rec[i].npoints, npoints[i]);
  }
  EXPECT_EQ(rec[1].x[2], 5.0);
  EXPECT_EQ(rec[1].y[2], 10.0);
  pwlrecords_free(e.env, &rec, count);
  EXPECT_EQ(rec, nullptr);
  names_free(e.env, &cols);
}

TEST(LpColl, RecordsOfAnEmptyBufferWriteNothingAndFailuresHandOverNothing) {
  LpEnv e;
  int status = -1;
  vrnpwlbuf* buf = pwlbuf_create(e.env, 0, -5, &status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(buf->capacity, 1);
  int count = 77;
  vrnpwlrecord* rec = nullptr;
  EXPECT_EQ(pwlbuf_to_records(e.env, buf, nullptr, &count, &rec), 0);
  EXPECT_EQ(count, 77);
  add_definition(e.env, buf, "a", 0, 0, {1});
  add_definition(e.env, buf, "b", 0, 0, {2});
  for (int k = 1;; ++k) {
    e.alloc.arm(k, false);
    const int rc = pwlbuf_to_records(e.env, buf, nullptr, &count, &rec);
    const bool injected = e.alloc.injected > 0;
    e.alloc.disarm();
    if (!injected) {
      ASSERT_EQ(rc, 0);
      pwlrecords_free(e.env, &rec, count);
      break;
    }
    EXPECT_EQ(rc, 1001);
    EXPECT_EQ(rec, nullptr);
  }
  pwlbuf_free(e.env, &buf);
  // A failed create leaves nothing behind.
  for (int k = 1;; ++k) {
    e.alloc.arm(k, false);
    vrnpwlbuf* b = pwlbuf_create(e.env, 10, 10, &status);
    const bool injected = e.alloc.injected > 0;
    e.alloc.disarm();
    pwlbuf_free(e.env, &b);
    if (!injected) break;
    EXPECT_EQ(status, 1001);
  }
}

}  // namespace
