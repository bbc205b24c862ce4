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
 * significant digits above 10^-1075, so the cut changes no digit. Values of
 * moderate size skip the big integers (dtoa_exact128): no allocation. */
#include <fenv.h>
#include <math.h>
#include <stdint.h>
#include <string.h>

#include "runtime/num_bigint.h"
#include "runtime/num_core.h"
#include "runtime/num_round.h"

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
  if (big_is_zero(r) || mode == kRoundToZero) return 0;
  int c = 1;
  if (mode == kRoundNearest) {
    num_big* twice = big_shl(big_copy(r), 1);
    c = big_cmp(twice, s);
    big_free(twice);
  }
  return num_round_up(mode, c > 0, c == 0, 1, last_odd);
}

/* Exact digits without big integers for values whose integer part fits in
 * 127 bits and whose fraction has at most 123 bits (about 2^-70 to 2^127,
 * most numbers a model holds): v = I + F / 2^s, each fractional digit
 * floor(10 F / 2^s). 0 when the value or request is outside that range (the
 * caller then takes the big-integer path), else 1 with the digits in buf. */
typedef unsigned __int128 u128;

static int dtoa_exact128(uint64_t m, int64_t be, int bitlen, int mode, int ndigits, int rmode,
                         int* decpt, char* buf, size_t blen, char** endp) {
  u128 ip, frac = 0, mask = 0;
  int s = 0;
  if (be >= 0) {
    if (bitlen + be > 127) return 0;
    ip = (u128)m << be;
  } else {
    if (-be > 123) return 0;
    s = (int)-be;
    ip = s >= 64 ? 0 : m >> s;
    mask = ((u128)1 << s) - 1;
    frac = (u128)m & mask;
  }
  char idig[40];
  int len = 0; /* integer digits, most significant first after the swap */
  for (u128 t = ip; t != 0; t /= 10) idig[len++] = (char)(t % 10);
  for (int i = 0; i < len / 2; ++i) {
    const char c = idig[i];
    idig[i] = idig[len - 1 - i];
    idig[len - 1 - i] = c;
  }
  int pending = -1; /* first digit of a value below 1, already taken */
  if (len > 0) {
    *decpt = len;
  } else {
    int zeros = 0;
    for (;;) {
      frac *= 10;
      const int dgt = (int)(frac >> s);
      frac &= mask;
      if (dgt != 0) {
        pending = dgt;
        break;
      }
      ++zeros;
    }
    *decpt = -zeros;
  }
  const int64_t want = mode == 2 ? ndigits : (int64_t)*decpt + ndigits;
  if (want <= 0 || (size_t)want >= blen) return 0;

  int64_t i = 0;
  for (; i < want; ++i) {
    int dgt;
    if (i < len) {
      dgt = idig[i];
    } else if (pending >= 0) {
      dgt = pending;
      pending = -1;
    } else {
      if (frac == 0) break; /* exact: every further digit is 0 */
      frac *= 10;
      dgt = (int)(frac >> s);
      frac &= mask;
    }
    buf[i] = (char)('0' + dgt);
  }
  if (i == want) {
    /* What is left, compared with half a unit of the last digit kept. */
    int above, tie, nonzero;
    if (i < len) {
      int rest = frac != 0;
      for (int j = (int)i + 1; j < len; ++j) rest |= idig[j] != 0;
      const int first = idig[i];
      above = first > 5 || (first == 5 && rest);
      tie = first == 5 && !rest;
      nonzero = first != 0 || rest;
    } else {
      const u128 half = s > 0 ? (u128)1 << (s - 1) : 0;
      nonzero = frac != 0;
      above = nonzero && frac > half;
      tie = nonzero && frac == half;
    }
    i = num_digits_finish(buf, i, num_round_up(rmode, above, tie, nonzero, (buf[i - 1] - '0') & 1),
                          decpt);
  } else {
    i = num_digits_finish(buf, i, 0, decpt);
  }
  buf[i] = '\0';
  *endp = buf + i;
  return 1;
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
  const int rmode = num_magnitude_mode(*sign);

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
  char* fast_end = NULL;
  if (dtoa_exact128(m, be, bitlen, mode, ndigits, rmode, decpt, buf, blen, &fast_end)) {
    if (rve != NULL) *rve = fast_end;
    return buf;
  }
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
    const int up = i == want && rounds_up(r, s, rmode, (p[i - 1] - '0') & 1);
    i = num_digits_finish(p, i, up, decpt);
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
