// The error-message table and its lookup. The rows live in err_table.def so
// that the public header's constants come from the same list.
#include <stddef.h>
#include <stdint.h>

#include "runtime/err.h"

namespace varno {
namespace {

struct ErrRow {
  int64_t code;      // error code; rows are sorted by it
  const char* text;  // row text, possibly a printf format
};

constexpr ErrRow kErrTable[] = {
#define VRN_ERROR_ROW(code, name, text) {code, text},
#include "runtime/err_table.def"
#undef VRN_ERROR_ROW
};

constexpr int kErrRows = static_cast<int>(sizeof(kErrTable) / sizeof(kErrTable[0]));

constexpr bool rows_sorted() {
  for (int i = 1; i < kErrRows; ++i) {
    if (kErrTable[i - 1].code >= kErrTable[i].code) return false;
  }
  return true;
}
static_assert(kErrRows == 248, "the error table has 248 rows");
static_assert(rows_sorted(), "error rows must be sorted by code for the binary search");

}  // namespace
}  // namespace varno

using varno::kErrRows;
using varno::kErrTable;

// The search interval is [0, kErrRows): a search over one position more would
// read past the last row for a code above every row.
const char* err_table_text(int code) {
  int lo = 0;
  int hi = kErrRows;
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (kErrTable[mid].code < code) {
      lo = mid + 1;
    } else if (kErrTable[mid].code > code) {
      hi = mid;
    } else {
      return kErrTable[mid].text;
    }
  }
  return nullptr;
}

int err_table_count(void) { return kErrRows; }

int err_table_code(int i) {
  return (i >= 0 && i < kErrRows) ? static_cast<int>(kErrTable[i].code) : -1;
}
