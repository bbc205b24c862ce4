// Checks of letter-coded and small-number arrays: senses, bound types,
// column types, SOS types, priorities, branching directions, basis statuses.
// Each reports its first bad entry with its position.
#include <string.h>

#include "problem/argcheck_internal.h"

using namespace varno::argcheck;

namespace {

// Position of the first letter of a[0..n) that is not in allowed, or -1.
// The terminator of allowed is not an allowed letter.
int64_t first_not_in(int64_t n, const char* a, const char* allowed) {
  for (int64_t i = 0; i < n; ++i) {
    if (a[i] == '\0' || strchr(allowed, a[i]) == nullptr) return i;
  }
  return -1;
}

int check_letters(vrnenv* env, int64_t n, const char* a, const char* allowed, int code) {
  if (a == nullptr) return 0;
  const int64_t bad = first_not_in(n, a, allowed);
  return bad < 0 ? 0 : report_position(env, code, bad);
}

template <class Pred>
int check_ints(vrnenv* env, int64_t n, const int* a, int code, Pred ok) {
  if (a == nullptr) return 0;
  for (int64_t i = 0; i < n; ++i) {
    if (!ok(a[i])) return report_position(env, code, i);
  }
  return 0;
}

}  // namespace

int api_check_senses(vrnenv* env, int64_t n, const char* sense) {
  return check_letters(env, n, sense, "LGER", 1215);
}

int api_check_bound_types(vrnenv* env, int64_t n, const char* lu) {
  return check_letters(env, n, lu, "LUB", 1229);
}

int api_check_ctypes(vrnenv* env, int64_t n, const char* ctype) {
  return check_letters(env, n, ctype, "CBISN", 3021);
}

int api_check_sos_types(vrnenv* env, int64_t n, const char* sostype) {
  return check_letters(env, n, sostype, "12", 3009);
}

int api_check_priorities(vrnenv* env, int64_t n, const int* priority) {
  return check_ints(env, n, priority, 3006, [](int v) { return v >= 0; });
}

int api_check_directions(vrnenv* env, int64_t n, const int* direction) {
  return check_ints(env, n, direction, 3007, [](int v) { return v >= -1 && v <= 1; });
}

int api_check_basis_status(vrnenv* env, int64_t n, const int* status) {
  // Unsigned, so that a negative status fails with the too-large ones.
  return check_ints(env, n, status, 1253, [](int v) { return static_cast<unsigned>(v) <= 3u; });
}
