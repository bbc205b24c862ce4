/* Unsigned big integers of the conversion core: little-endian 32-bit words,
 * each number one block from the thread-current allocator (no free list, no
 * table kept between calls). A function that allocates never returns NULL: a
 * refused allocation leaves through num_core_fail. Functions that "consume"
 * an argument free it (or reuse its block) and return the result. */
#ifndef VARNO_RUNTIME_NUM_BIGINT_H
#define VARNO_RUNTIME_NUM_BIGINT_H

#include <stdint.h>

typedef struct num_big {
  int cap;      /* words allocated */
  int wds;      /* words in use, >= 1; x[wds-1] != 0 unless the value is 0 */
  uint32_t x[]; /* the value, least significant word first */
} num_big;

/* Jumps to the recovery point of the thread's conversion frame. */
_Noreturn void num_core_fail(void);

num_big* big_from_u64(uint64_t v);
num_big* big_copy(const num_big* a);
void big_free(num_big* a);
/* a * m + add; consumes a. */
num_big* big_mul_add(num_big* a, uint32_t m, uint32_t add);
/* a * b; consumes neither. */
num_big* big_mul(const num_big* a, const num_big* b);
/* a * 5^n; consumes a. */
num_big* big_mul_pow5(num_big* a, int64_t n);
/* a * 2^n; consumes a. */
num_big* big_shl(num_big* a, int64_t n);
/* -1, 0 or 1 as a <, =, > b. */
int big_cmp(const num_big* a, const num_big* b);
/* a -= b in place; requires a >= b. */
void big_sub(num_big* a, const num_big* b);
int big_is_zero(const num_big* a);

#endif
