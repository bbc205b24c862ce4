// Golden record files: the postsolve records a presolve pushes, written as
// text, newest first, one record a line: kind, index, count, the three
// doubles, then the entries as index:value (doubles in the shortest form that
// reads back exactly). Lines starting with '#' are comments (the first says what the file
// pins). The presolve tests compare what they pushed with a file; the
// postsolve tests replay the same files.
#pragma once

#include <stdio.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <string>

#include "presolve/presolve.h"

// The shortest of %.15g, %.16g, %.17g that reads back as the same double.
inline std::string golden_double(double v) {
  char buf[40];
  for (int digits = 15; digits <= 17; ++digits) {
    snprintf(buf, sizeof buf, "%.*g", digits, v);
    if (strtod(buf, nullptr) == v) break;
  }
  return buf;
}

inline std::string golden_format(const vrnpsrecord* head) {
  std::string out;
  for (const vrnpsrecord* r = head; r != nullptr; r = r->next) {
    out += std::to_string(r->kind) + " " + std::to_string(r->index) + " " +
           std::to_string(r->count) + " " + golden_double(r->val_a) + " " +
           golden_double(r->val_b) + " " + golden_double(r->val_c);
    for (int32_t k = 0; k < r->count && r->idx != nullptr; ++k)
      out += " " + std::to_string(r->idx[k]) + ":" + golden_double(r->val[k]);
    out += "\n";
  }
  return out;
}

// The records of a file in tests/presolve/data, comments left out.
inline std::string golden_read(const std::string& name) {
  std::ifstream in(std::string(VARNO_TEST_DATA_DIR) + "/" + name);
  std::string line, out;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    out += line + "\n";
  }
  return out;
}
