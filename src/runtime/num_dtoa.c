/* Double to decimal digits, correctly rounded in the current rounding mode.
 *
 * The value v = m * 2^be is held exactly as the fraction R / S scaled so that
 * 1 <= R / S < 10, v = (R / S) * 10^k. Each digit is floor(R / S), after which
 * R becomes 10 * (R - digit * S). After the last requested digit the
 * remainder R / S, a fraction of one unit in the last place, decides the
 * rounding: to nearest it is compared with one half (a tie goes to the even
 * digit), away from zero any non-zero remainder rounds up, toward zero none
 * does. Requests beyond 800 significant digits (mode 2) or 1100 places
 * (mode 3) are cut there: every double is an exact decimal of at most 767
 * significant digits above 10^-1075, so the cut changes no digit. */
#include <fenv.h>
#include <math.h>
#include <stdint.h>
#include <string.h>

#include "runtime/num_bigint.h"
#include "runtime/num_core.h"

enum { kNearest, kToZero, kAway };

static int digit_mode(int negative) {
  switch (fegetround()) {
    case FE_TOWARDZERO:
      return kToZero;
    case FE_UPWARD:
      return negative ? kToZero : kAway;
    case FE_DOWNWARD:
      return negative ? kAway : kToZero;
    default:
      return kNearest;
  }
}

static char* put_text(const char* text, int* decpt, char** rve, char* buf, size_t blen) {
  const size_t n = strlen(text);
  if (n + 1 > blen) return NULL;
  memcpy(buf, text, n + 1);
  if (rve != NULL) *rve = buf + n;
  (void)decpt;
  return buf;
}

/* Whether the remainder R / S of the last unit rounds up; last_odd is the
 * parity of the last digit kept (ties to even). */
static int rounds_up(const num_big* r, const num_big* s, int mode, int last_odd) {
  if (big_is_zero(r)) return 0;
  if (mode == kAway) return 1;
  if (mode == kToZero) return 0;
  num_big* twice = big_shl(big_copy(r), 1);
  const int c = big_cmp(twice, s);
  big_free(twice);
  return c > 0 || (c == 0 && last_odd);
}

char* num_core_dtoa(double d, int mode, int ndigits, int* decpt, int* sign, char** rve, char* buf,
                    size_t blen) {
  uint64_t bits;
  memcpy(&bits, &d, sizeof bits);
  *sign = (int)(bits >> 63);
  bits &= ~(1ull << 63);
  const uint64_t ef = bits >> 52, frac = bits & ((1ull << 52) - 1);
  if (ef == 2047) {
    *decpt = 9999;
    return put_text(frac != 0 ? "NaN" : "Infinity", decpt, rve, buf, blen);
  }
  if (bits == 0) {
    *decpt = 1;
    return put_text("0", decpt, rve, buf, blen);
  }
  if (mode != 3) {
    mode = 2;
    if (ndigits < 1) ndigits = 1;
    if (ndigits > 800) ndigits = 800;
  } else if (ndigits > 1100) {
    ndigits = 1100;
  }
  const int rmode = digit_mode(*sign);

  uint64_t m;
  int64_t be;
  if (ef == 0) {
    m = frac;
    be = -1074;
  } else {
    m = frac | (1ull << 52);
    be = (int64_t)ef - 1075;
  }
  int bitlen = 64;
  while (!((m >> (bitlen - 1)) & 1)) --bitlen;
  /* floor(log10(v)) within one of the truth; corrected below. */
  int64_t k = (int64_t)floor((double)(bitlen - 1 + be) * 0.30102999566398120);

  num_big* r = big_shl(big_from_u64(m), be > 0 ? be : 0);
  num_big* s = big_shl(big_from_u64(1), be < 0 ? -be : 0);
  if (k >= 0) {
    s = big_shl(big_mul_pow5(s, k), k);
  } else {
    r = big_shl(big_mul_pow5(r, -k), -k);
  }
  num_big* s10 = big_mul_add(big_copy(s), 10, 0);
  if (big_cmp(r, s10) >= 0) {
    s = big_mul_add(s, 10, 0);
    ++k;
  } else if (big_cmp(r, s) < 0) {
    r = big_mul_add(r, 10, 0);
    --k;
  }
  big_free(s10);

  const int64_t want = mode == 2 ? ndigits : k + 1 + ndigits;
  char* p = buf;
  char* result = buf;
  if (want <= 0) {
    /* Nothing up to the last place: the whole value is the remainder of a
     * unit 10^-ndigits (a zero digit, so a tie rounds down). */
    s = big_shl(big_mul_pow5(s, 1 - want), 1 - want);
    if (blen < 2) {
      result = NULL;
    } else if (rounds_up(r, s, rmode, 0)) {
      *p++ = '1';
      *decpt = -ndigits + 1;
    } else {
      *decpt = -ndigits;
    }
  } else if ((size_t)want >= blen) {
    result = NULL;
  } else {
    *decpt = (int)(k + 1);
    int64_t i = 0;
    for (;;) {
      int digit = 0;
      while (big_cmp(r, s) >= 0) {
        big_sub(r, s);
        ++digit;
      }
      p[i++] = (char)('0' + digit);
      if (i == want || big_is_zero(r)) break;
      r = big_mul_add(r, 10, 0);
    }
    if (i == want && rounds_up(r, s, rmode, (p[i - 1] - '0') & 1)) {
      int64_t j = i - 1;
      while (j >= 0 && p[j] == '9') --j;
      if (j < 0) {
        p[0] = '1';
        i = 1;
        ++*decpt;
      } else {
        ++p[j];
        i = j + 1;
      }
    }
    while (i > 0 && p[i - 1] == '0') --i;
    p += i;
  }
  big_free(r);
  big_free(s);
  if (result == NULL) return NULL;
  *p = '\0';
  if (rve != NULL) *rve = p;
  return buf;
}

int num_core_guarded_dtoa(jmp_buf* jb, double d, int mode, int ndigits, int* decpt, int* sign,
                          char** rve, char* buf, size_t blen, char** out) {
  if (setjmp(*jb) != 0) return -1;
  *out = num_core_dtoa(d, mode, ndigits, decpt, sign, rve, buf, blen);
  return 0;
}
