// The output side both basis writers share: opening the file or device,
// the ENCODING comment and NAME line, the record lines with their padded
// name fields, ENDATA, and closing.
#pragma once

#include <stdint.h>

struct vrnenv;
struct vrnlp;
struct vrniodev;
struct vrntextstream;

struct BasOut {
  vrnenv* env = nullptr;
  vrnlp* lp = nullptr;
  vrntextstream* stream = nullptr;
  int wc = 0;                   // width of the column-name field
  int wr = 0;                   // width of the row-name field
  char* field1 = nullptr;       // wc + wr + 3 bytes: padded first name
  char* field2 = nullptr;       // wr + 1 bytes: padded row name
  const double* colscale = nullptr;  // active factors of a scaled problem, else NULL
  const double* rowscale = nullptr;
};

// Opens the file (or dev), takes the name widths and writes the ENCODING
// comment. 1421, -1422 (printed), the stream's status, 1001.
int basout_open(vrnenv* env, vrnlp* lp, const char* filename, vrniodev* dev, BasOut* out);
// The NAME line: with the iteration count and the counts when with_counts.
void basout_header(BasOut* out, bool with_counts, int64_t iterations);
// " XU col  row" or " XL ...", with the value when has_value.
void basout_pair(BasOut* out, char letter, int32_t col, int32_t row, bool has_value, double value);
// " BS col" and " UL col", unpadded.
void basout_column(BasOut* out, const char* code, int32_t col);
// " BR", " SR" (row) and " SC" (column) with a value, the name padded so that
// every value starts in one column.
void basout_row_value(BasOut* out, const char* code, int32_t row, double value);
void basout_col_value(BasOut* out, int32_t col, double value);
// A stored column (row) value in the problem's unscaled terms; a row value
// also negated for a 'G' row, as files carry it.
double basout_col_unscaled(const BasOut* out, int32_t col, double value);
double basout_row_unscaled(const BasOut* out, int32_t row, double value);
// ENDATA, then closes: status, else the stream's first error.
int basout_close(BasOut* out, int status);
