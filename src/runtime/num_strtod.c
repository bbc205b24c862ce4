/* Text to double, correctly rounded in the current rounding mode.
 *
 * The text is read as D * 10^e with D the integer of its significant digits.
 * Short inputs (at most 15 digits, |e| within the exact powers of ten) need
 * one floating-point operation on exact operands, which IEEE arithmetic
 * rounds correctly in whatever mode is in force. Everything else gets an
 * estimate in extended precision from the first 19 digits, which decides
 * alone when it lies well clear of every rounding boundary (most inputs, no
 * allocation); otherwise exact big-integer comparisons of D * 10^e against
 * doubles and midpoints decide: find the double f with
 * f <= x < next(f), then round by the mode (and, to nearest, by comparing x
 * with the midpoint of f and next(f)). Digits beyond the 800th are replaced
 * by one sticky digit: every double and every midpoint has at most 767
 * significant digits, so no decision changes. */
#include <errno.h>
#include <fenv.h>
#include <float.h>
#include <math.h>
#include <stdint.h>
#include <string.h>

#include "runtime/num_bigint.h"
#include "runtime/num_core.h"
#include "runtime/num_round.h"

static const double kTens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                               1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                               1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

enum { kMaxDigits = 800, kExpCap = 19999 };

static const uint64_t kInfBits = 0x7FF0000000000000ull;
static const uint64_t kMaxBits = 0x7FEFFFFFFFFFFFFFull;
static const uint64_t kMinNormalBits = 0x0010000000000000ull;

static double from_bits(uint64_t b) {
  double d;
  memcpy(&d, &b, sizeof d);
  return d;
}

static int is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

static int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

static int lower_is(const char* s, const char* word) {
  for (; *word != '\0'; ++s, ++word) {
    if ((*s | 0x20) != *word) return 0;
  }
  return 1;
}

/* Result of an overflow or of a tiny value, with ERANGE. */
static uint64_t overflow_bits(int mode) {
  errno = ERANGE;
  return mode == kRoundToZero ? kMaxBits : kInfBits;
}
static uint64_t underflow_bits(int mode) {
  errno = ERANGE;
  return mode == kRoundAway ? 1 : 0;
}

/* Rounds m * 2^e (m != 0) plus a sticky tail below m's last bit to a double
 * in the magnitude mode. */
static uint64_t round_binary(uint64_t m, int64_t e, int sticky, int mode) {
  while (!(m >> 63)) {
    m <<= 1;
    --e;
  }
  /* m has 64 bits; keep 53 (fewer below the normal range). */
  int64_t shift = 11;
  if (e + shift < -1074) shift = -1074 - e;
  uint64_t q, rem_half, rem_low;
  if (shift >= 65) {
    q = 0;
    rem_half = 0;
    rem_low = 1;
  } else {
    q = shift == 64 ? 0 : m >> shift;
    const uint64_t rem = shift == 64 ? m : m & ((1ull << shift) - 1);
    const uint64_t half = 1ull << (shift - 1);
    rem_half = rem >= half;
    rem_low = (rem & (half - 1)) != 0 || sticky;
  }
  int64_t lsb = e + shift;
  const int inexact = rem_half || rem_low;
  q += (uint64_t)num_round_up(mode, rem_half && rem_low, rem_half && !rem_low, inexact, q & 1);
  if (q >> 53) {
    q >>= 1;
    ++lsb;
  }
  uint64_t bits;
  if (q < (1ull << 52)) {
    bits = q;
  } else {
    const int64_t biased = lsb + 1075;
    if (biased >= 2047) return overflow_bits(mode);
    bits = ((uint64_t)biased << 52) | (q & ((1ull << 52) - 1));
  }
  if (bits < kMinNormalBits && (inexact || bits != 0)) errno = ERANGE;
  return bits;
}

/* The significant digits of the text: nd digits from first (a '.' may sit
 * among them), value D * 10^e. */
typedef struct Digits {
  const char* first;
  int64_t nd;
  int64_t e;
} Digits;

/* D truncated to kMaxDigits digits, plus a sticky 1 when a non-zero digit
 * was dropped; *e_adj gets the exponent that goes with the result. */
static num_big* digits_to_big(const Digits* dg, int64_t* e_adj) {
  const int64_t keep = dg->nd < kMaxDigits ? dg->nd : kMaxDigits;
  num_big* b = big_from_u64(0);
  const char* s = dg->first;
  uint32_t chunk = 0, scale = 1;
  for (int64_t i = 0; i < keep; ++s) {
    if (*s == '.') continue;
    chunk = chunk * 10 + (uint32_t)(*s - '0');
    scale *= 10;
    ++i;
    if (scale == 1000000000u) {
      b = big_mul_add(b, scale, chunk);
      chunk = 0;
      scale = 1;
    }
  }
  if (scale != 1) b = big_mul_add(b, scale, chunk);
  *e_adj = dg->e + (dg->nd - keep);
  if (keep < dg->nd) {
    b = big_mul_add(b, 10, 1);
    *e_adj -= 1;
  }
  return b;
}

/* Exact comparison of x = X * 2^xe (X = D * 5^e for e >= 0, else X = D and
 * the other side carries 5^-e in p5) with m * 2^be. */
typedef struct Exact {
  num_big* x;  /* D, times 5^e when e >= 0 */
  int64_t xe;  /* power of two of the x side */
  num_big* p5; /* 5^-e when e < 0, else NULL */
} Exact;

static int exact_cmp(const Exact* ex, uint64_t m, int64_t be) {
  if (m == 0) return 1;
  num_big* y = big_from_u64(m);
  if (ex->p5 != NULL) {
    num_big* t = big_mul(y, ex->p5);
    big_free(y);
    y = t;
  }
  num_big* x = big_copy(ex->x);
  if (ex->xe > be) {
    x = big_shl(x, ex->xe - be);
  } else {
    y = big_shl(y, be - ex->xe);
  }
  const int c = big_cmp(x, y);
  big_free(x);
  big_free(y);
  return c;
}

/* Significand and power of two of a positive double's bit pattern; the
 * infinity pattern reads as 2^1024, the step above the largest double. */
static void decode(uint64_t bits, uint64_t* m, int64_t* be) {
  const uint64_t ef = bits >> 52, frac = bits & ((1ull << 52) - 1);
  if (ef == 0) {
    *m = frac;
    *be = -1074;
  } else {
    *m = frac | (1ull << 52);
    *be = (int64_t)ef - 1075;
  }
}

static int cmp_with_bits(const Exact* ex, uint64_t bits) {
  uint64_t m;
  int64_t be;
  decode(bits, &m, &be);
  return exact_cmp(ex, m, be);
}

/* Powers of ten in extended precision: 10^0..10^27 are exact (5^27 < 2^64)
 * and the steps of 10^27 are correctly rounded constants, so 10^n for
 * |n| <= 377 is one multiplication away. */
static const long double kTensL[28] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,
                                       1e7L,  1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L,
                                       1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L,
                                       1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};
static const long double kTens27L[14] = {1e0L,   1e27L,  1e54L,  1e81L,  1e108L, 1e135L, 1e162L,
                                         1e189L, 1e216L, 1e243L, 1e270L, 1e297L, 1e324L, 1e351L};

/* head * 10^n with a relative error below 5 * 2^-64: one rounded table
 * entry, one multiplication for the power, one for the product. */
static long double estimate(uint64_t head, int64_t n) {
  const int64_t a = n < 0 ? -n : n;
  const long double p = kTens27L[a / 27] * kTensL[a % 27];
  return n < 0 ? (long double)head / p : (long double)head * p;
}

/* Rounds an estimate to a double when the estimate is far enough from every
 * rounding boundary that its error cannot matter: in the extended
 * significand M (64 bits), the 11 bits below a double's last place must keep
 * a distance of kSlack units from the boundary, the midpoint (to nearest)
 * or a double itself (directed). The estimate errs by at most 5 units, plus
 * 18 when the digits were cut after the 19th (relative error below 10^-18),
 * so 48 leaves a margin of two. Only normal, finite results; 0 when the
 * exact comparison has to decide. */
static int estimate_decides(long double est, int mode, uint64_t* bits) {
#if LDBL_MANT_DIG >= 64
  enum { kSlack = 48 };
  int ex;
  const long double fr = frexpl(est, &ex);
  if (!(fr >= 0.5L) || ex < -1020 || ex > 1024) return 0;
  const uint64_t m = (uint64_t)ldexpl(fr, 64); /* value = m * 2^(ex - 64) */
  const uint64_t low = m & 0x7FF;
  uint64_t q = m >> 11;
  int up;
  if (mode == kRoundNearest) {
    if (low + kSlack >= 0x400 && low <= 0x400 + kSlack) return 0;
    up = low > 0x400;
  } else {
    if (low < kSlack || low > 0x800 - kSlack) return 0;
    up = mode == kRoundAway;
  }
  int64_t lsb = (int64_t)ex - 64 + 11;
  q += (uint64_t)up;
  if (q >> 53) {
    q >>= 1;
    ++lsb;
  }
  const int64_t biased = lsb + 1075;
  if (biased < 1 || biased >= 2047) return 0;
  *bits = ((uint64_t)biased << 52) | (q & ((1ull << 52) - 1));
  return 1;
#else
  (void)est;
  (void)mode;
  (void)bits;
  return 0;
#endif
}

static uint64_t decimal_slow(const Digits* dg, int mode) {
  const int64_t pos = dg->nd + dg->e; /* x lies in [10^(pos-1), 10^pos) */
  if (pos > 310) return overflow_bits(mode);
  if (pos < -323) return underflow_bits(mode);

  /* Estimate from the first 19 digits. */
  uint64_t head = 0;
  int64_t used = 0;
  for (const char* s = dg->first; used < dg->nd && used < 19; ++s) {
    if (*s == '.') continue;
    head = head * 10 + (uint64_t)(*s - '0');
    ++used;
  }
  const long double est = estimate(head, dg->e + dg->nd - used);
  uint64_t quick;
  if (estimate_decides(est, mode, &quick)) return quick;
  const double estd = (double)est;
  uint64_t b;
  if (!(estd < INFINITY)) {
    b = kInfBits;
  } else {
    memcpy(&b, &estd, sizeof b);
  }

  Exact ex;
  int64_t e;
  ex.x = digits_to_big(dg, &e);
  ex.p5 = NULL;
  if (e >= 0) {
    ex.x = big_mul_pow5(ex.x, e);
  } else {
    ex.p5 = big_mul_pow5(big_from_u64(1), -e);
  }
  ex.xe = e;

  /* Walk to the floor: bits(b) <= x < bits(b + 1). */
  int exact = 0, over = 0;
  for (;;) {
    const int c = cmp_with_bits(&ex, b);
    if (c < 0) {
      --b;
      continue;
    }
    if (c == 0) {
      exact = 1;
      break;
    }
    if (b == kInfBits) {
      over = 1;
      break;
    }
    if (cmp_with_bits(&ex, b + 1) >= 0) {
      ++b;
      continue;
    }
    break;
  }
  uint64_t r = b;
  if (over) {
    r = kInfBits;
  } else if (!exact) {
    int c = 1; /* x against the midpoint of b and b + 1 */
    if (mode == kRoundNearest) {
      uint64_t m;
      int64_t be;
      decode(b, &m, &be);
      c = exact_cmp(&ex, 2 * m + 1, be - 1);
    }
    r = b + (uint64_t)num_round_up(mode, c > 0, c == 0, 1, b & 1);
  }
  big_free(ex.x);
  big_free(ex.p5);
  if (r >= kInfBits) return overflow_bits(mode);
  if (r < kMinNormalBits) errno = ERANGE;
  return r;
}

/* Hexadecimal significand after "0x"; *end stays put when no digit follows. */
static double hex_number(const char* s, const char** end, int negative) {
  uint64_t m = 0;
  int64_t e = 0;
  int sticky = 0, any = 0, point = 0;
  int bits = 0; /* significant bits gathered in m */
  for (;; ++s) {
    if (*s == '.' && !point) {
      point = 1;
      continue;
    }
    const int v = hex_value(*s);
    if (v < 0) break;
    any = 1;
    if (point) e -= 4;
    if (bits == 0 && v == 0) continue;
    if (bits <= 60) {
      m = (m << 4) | (uint64_t)v;
      bits = bits == 0 ? 4 : bits + 4;
    } else {
      e += 4;
      sticky |= v != 0;
    }
  }
  if (!any) return 0.0;
  if (*s == 'p' || *s == 'P') {
    const char* t = s + 1;
    int eneg = 0;
    if (*t == '+' || *t == '-') eneg = *t++ == '-';
    if (*t >= '0' && *t <= '9') {
      int64_t x = 0;
      for (; *t >= '0' && *t <= '9'; ++t) {
        if (x < 1000000) x = x * 10 + (*t - '0');
      }
      e += eneg ? -x : x;
      s = t;
    }
  }
  *end = s;
  uint64_t r = 0;
  if (m != 0) {
    const int mode = num_magnitude_mode(negative);
    if (e > 2000) {
      r = overflow_bits(mode);
    } else if (e < -2200) {
      r = underflow_bits(mode);
    } else {
      r = round_binary(m, e, sticky, mode);
    }
  }
  return from_bits(r);
}

/* "nan" may carry a hexadecimal payload in parentheses for the mantissa. */
static uint64_t nan_bits(const char** s) {
  uint64_t bits = 0x7FF8000000000000ull;
  const char* t = *s;
  if (*t != '(') return bits;
  uint64_t payload = 0;
  for (++t; hex_value(*t) >= 0; ++t) payload = (payload << 4) | (uint64_t)hex_value(*t);
  if (*t != ')') return bits;
  *s = t + 1;
  payload &= (1ull << 52) - 1;
  return payload != 0 ? (0x7FF0000000000000ull | payload) : bits;
}

double num_core_strtod(const char* s00, char** end) {
  const char* s = s00;
  double result = 0.0;
  const char* stop = s00;
  while (is_space(*s)) ++s;
  int negative = 0;
  if (*s == '+' || *s == '-') negative = *s++ == '-';

  if (s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    stop = s + 1; /* "0x" without digits is the number 0 */
    result = hex_number(s + 2, &stop, negative);
    goto done;
  }

  {
    Digits dg = {NULL, 0, 0};
    int64_t trailing_zeros = 0, frac = 0;
    int seen_digit = 0, seen_point = 0;
    for (;; ++s) {
      if (*s == '.' && !seen_point) {
        seen_point = 1;
        continue;
      }
      if (*s < '0' || *s > '9') break;
      seen_digit = 1;
      if (seen_point) ++frac;
      if (dg.first == NULL) {
        if (*s == '0') continue;
        dg.first = s;
      }
      ++dg.nd;
      trailing_zeros = *s == '0' ? trailing_zeros + 1 : 0;
    }
    if (!seen_digit) {
      if (seen_point) goto done;
      if (lower_is(s, "inf")) {
        stop = s + (lower_is(s + 3, "inity") ? 8 : 3);
        result = INFINITY;
      } else if (lower_is(s, "nan")) {
        const char* t = s + 3;
        result = from_bits(nan_bits(&t));
        stop = t;
      }
      goto done;
    }
    stop = s;
    int64_t exp10 = 0;
    if (*s == 'e' || *s == 'E') {
      const char* t = s + 1;
      int eneg = 0;
      if (*t == '+' || *t == '-') eneg = *t++ == '-';
      if (*t >= '0' && *t <= '9') {
        while (*t == '0') ++t;
        int n = 0;
        for (; *t >= '0' && *t <= '9'; ++t, ++n) {
          if (n < 9) exp10 = exp10 * 10 + (*t - '0');
        }
        if (n > 8 || exp10 > kExpCap) exp10 = kExpCap;
        if (eneg) exp10 = -exp10;
        stop = t;
      }
    }
    if (dg.nd == 0) {
      result = 0.0;
      goto done;
    }
    dg.nd -= trailing_zeros;
    dg.e = exp10 - frac + trailing_zeros;

    /* One exact operand pair, one correctly rounded operation. The sign goes
     * in first so that the directed modes round the signed value. */
    if (dg.nd <= 15) {
      uint64_t dv = 0;
      int64_t i = 0;
      for (const char* t = dg.first; i < dg.nd; ++t) {
        if (*t == '.') continue;
        dv = dv * 10 + (uint64_t)(*t - '0');
        ++i;
      }
      volatile double v = negative ? -(double)dv : (double)dv;
      if (dg.e == 0) {
        result = v;
        negative = 0;
        goto done;
      }
      if (dg.e > 0 && dg.e <= 22) {
        result = v * kTens[dg.e];
        negative = 0;
        goto done;
      }
      if (dg.e > 22 && dg.e <= 22 + 15 - dg.nd) {
        volatile double w = v * kTens[15 - dg.nd]; /* exact: stays below 10^15 */
        result = w * kTens[dg.e - (15 - dg.nd)];
        negative = 0;
        goto done;
      }
      if (dg.e < 0 && dg.e >= -22) {
        result = v / kTens[-dg.e];
        negative = 0;
        goto done;
      }
    }
    result = from_bits(decimal_slow(&dg, num_magnitude_mode(negative)));
  }

done:
  if (end != NULL) *end = (char*)stop;
  if (stop == s00) return 0.0;
  return negative ? -result : result;
}

int num_core_guarded_strtod(jmp_buf* jb, const char* s, char** end, double* out) {
  if (setjmp(*jb) != 0) return -1;
  *out = num_core_strtod(s, end);
  return 0;
}
