// The checks that open every implementation wrapper: the environment and the
// problem's membership, the problem itself, index ranges and control
// characters in texts. They read only; api_check_begin_end is the one that
// prints, because its message names the caller's function and arguments.
#pragma once

#include <stdint.h>

struct vrnenv;
struct vrnlp;

// 1002 unless env is valid; with a problem, 1806 when its owner is not the
// root of env's parent chain; 1804 when an informational callback runs
// somewhere on that chain; else 0.
int api_check_env(vrnenv* env, vrnlp* lp);

// api_check_env; a result other than 0 and 1804 is returned at once; then 1009
// for an invalid problem, 1023 for a fixed copy; else the environment's result.
int api_check_env_single_problem(vrnenv* env, vrnlp* lp);

// As api_check_env_single_problem, but a fixed copy is resolved to the
// problem it was made from: *resolved receives the problem the call works on
// (1009 when it is not valid). 1804 is returned after the resolution.
int api_check_env_problem(vrnenv* env, vrnlp* lp, vrnlp** resolved);

// 1 when [begin, end] is a valid range within [lo, hi), 0 otherwise; end below
// begin is a valid empty range. A begin below lo prints 1205 and an end at or
// above hi prints 1206, both naming api_name, on env's error channel; the
// caller then returns 1200.
int api_check_begin_end(vrnenv* env, const char* api_name, int64_t begin, int64_t end,
                        int64_t lo, int64_t hi);

// 1236 when text holds a byte below 32 or the byte 127; NULL gives 0.
int str_check_ctrl(const char* text);
// str_check_ctrl over the non-NULL entries, stopping at the first 1236; a NULL
// array or n below 1 gives 0.
int str_check_ctrl_array(const char* const* texts, int64_t n);
