// The writers' number text: 15 significant digits, shortest form, plain
// notation for decimal exponents -6 to 14, so that the LP and MPS files read
// back to the value written within the digits kept.
#include "formats/lpwrite.h"

#include "runtime/numconv.h"

namespace {

// Decimal-point positions (exponent + 1) that keep plain notation.
constexpr int kPlainUpper = 15;
constexpr int kPlainLower = -5;
constexpr int kDigits = 15;

}  // namespace

int num_format_writer(vrnallocator* alloc, char* out, int datacheck, int* status, double value) {
  return num_format_signcol(alloc, out, datacheck, 0, status, value);
}

int num_format_signcol(vrnallocator* alloc, char* out, int datacheck, int signcol, int* status,
                       double value) {
  char* p = out;
  if (signcol) *p++ = value < 0 ? '-' : ' ';
  int len = 0;
  const int rc = num_double_to_text(alloc, p, 0, 0, 'e', 1, value, 0, 0, kDigits, kPlainUpper,
                                    kPlainLower, signcol ? 0 : 1, 1, datacheck != 0, &len);
  *status = rc;
  if (rc == 1001) {
    out[0] = '\0';
    return 0;
  }
  return static_cast<int>(p - out) + len;
}
