/* Arithmetic of the conversion core's big integers (see num_bigint.h). Only
 * what exact comparison and digit generation need: small multiply-add,
 * schoolbook multiplication, powers of five by squaring 625, shifts,
 * comparison and subtraction. */
#include "runtime/num_bigint.h"

#include <setjmp.h>
#include <string.h>

#include "runtime/num_core.h"

_Noreturn void num_core_fail(void) { longjmp(*num_core_recovery(), 1); }

static num_big* big_alloc(int64_t cap) {
  if (cap < 1) cap = 1;
  if (cap > (1 << 24)) num_core_fail();
  num_big* b = (num_big*)num_core_alloc(sizeof(num_big) + (size_t)cap * sizeof(uint32_t));
  if (b == NULL) num_core_fail();
  b->cap = (int)cap;
  b->wds = 1;
  b->x[0] = 0;
  return b;
}

static void big_trim(num_big* a) {
  while (a->wds > 1 && a->x[a->wds - 1] == 0) --a->wds;
}

void big_free(num_big* a) {
  if (a != NULL) num_core_free(a);
}

num_big* big_from_u64(uint64_t v) {
  num_big* b = big_alloc(2);
  b->x[0] = (uint32_t)v;
  b->x[1] = (uint32_t)(v >> 32);
  b->wds = 2;
  big_trim(b);
  return b;
}

num_big* big_copy(const num_big* a) {
  num_big* b = big_alloc(a->wds);
  memcpy(b->x, a->x, (size_t)a->wds * sizeof(uint32_t));
  b->wds = a->wds;
  return b;
}

num_big* big_mul_add(num_big* a, uint32_t m, uint32_t add) {
  uint64_t carry = add;
  for (int i = 0; i < a->wds; ++i) {
    const uint64_t t = (uint64_t)a->x[i] * m + carry;
    a->x[i] = (uint32_t)t;
    carry = t >> 32;
  }
  if (carry != 0) {
    if (a->wds == a->cap) {
      num_big* b = big_alloc((int64_t)a->cap * 2);
      memcpy(b->x, a->x, (size_t)a->wds * sizeof(uint32_t));
      b->wds = a->wds;
      big_free(a);
      a = b;
    }
    a->x[a->wds++] = (uint32_t)carry;
  }
  big_trim(a);
  return a;
}

num_big* big_mul(const num_big* a, const num_big* b) {
  num_big* c = big_alloc((int64_t)a->wds + b->wds);
  memset(c->x, 0, (size_t)(a->wds + b->wds) * sizeof(uint32_t));
  for (int i = 0; i < a->wds; ++i) {
    const uint64_t ai = a->x[i];
    if (ai == 0) continue;
    uint64_t carry = 0;
    for (int j = 0; j < b->wds; ++j) {
      const uint64_t t = ai * b->x[j] + c->x[i + j] + carry;
      c->x[i + j] = (uint32_t)t;
      carry = t >> 32;
    }
    c->x[i + b->wds] = (uint32_t)carry;
  }
  c->wds = a->wds + b->wds;
  big_trim(c);
  return c;
}

/* 5^n as 5^(n mod 4) times products of 625^(2^i), the squares made afresh in
 * each call and freed at its end. */
num_big* big_mul_pow5(num_big* a, int64_t n) {
  static const uint32_t small[4] = {1, 5, 25, 125};
  if (n & 3) a = big_mul_add(a, small[n & 3], 0);
  n >>= 2;
  if (n == 0) return a;
  num_big* p = big_from_u64(625);
  for (;;) {
    if (n & 1) {
      num_big* t = big_mul(a, p);
      big_free(a);
      a = t;
    }
    n >>= 1;
    if (n == 0) break;
    num_big* sq = big_mul(p, p);
    big_free(p);
    p = sq;
  }
  big_free(p);
  return a;
}

num_big* big_shl(num_big* a, int64_t n) {
  if (n <= 0 || big_is_zero(a)) return a;
  const int64_t words = n >> 5;
  const int bits = (int)(n & 31);
  const int64_t need = a->wds + words + 1;
  num_big* b = a;
  if (need > a->cap) b = big_alloc(need);
  /* From the top down, so that an in-place shift reads each word before it
   * is overwritten. */
  const int old = a->wds;
  uint32_t hi = 0;
  if (bits != 0) {
    hi = a->x[old - 1] >> (32 - bits);
    for (int i = old - 1; i > 0; --i) {
      b->x[i + words] = (a->x[i] << bits) | (a->x[i - 1] >> (32 - bits));
    }
    b->x[words] = a->x[0] << bits;
  } else {
    for (int i = old - 1; i >= 0; --i) b->x[i + words] = a->x[i];
  }
  for (int64_t i = 0; i < words; ++i) b->x[i] = 0;
  b->x[old + words] = hi;
  b->wds = (int)(old + words + 1);
  big_trim(b);
  if (b != a) big_free(a);
  return b;
}

int big_cmp(const num_big* a, const num_big* b) {
  if (a->wds != b->wds) return a->wds < b->wds ? -1 : 1;
  for (int i = a->wds - 1; i >= 0; --i) {
    if (a->x[i] != b->x[i]) return a->x[i] < b->x[i] ? -1 : 1;
  }
  return 0;
}

void big_sub(num_big* a, const num_big* b) {
  uint64_t borrow = 0;
  for (int i = 0; i < a->wds; ++i) {
    const uint64_t bi = i < b->wds ? b->x[i] : 0;
    const uint64_t t = (uint64_t)a->x[i] - bi - borrow;
    a->x[i] = (uint32_t)t;
    borrow = (t >> 32) & 1;
  }
  big_trim(a);
}

int big_is_zero(const num_big* a) { return a->wds == 1 && a->x[0] == 0; }
