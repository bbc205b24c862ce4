// The detailed iteration line both simplex loops print: fixed columns for
// the count and phase mark, the value, and the variables that entered and
// left, each named by its own name or by its row with a tag.
#pragma once

#include <stdint.h>

struct vrnenv;
struct vrnlp;

constexpr int kIterLineBytes = 1024;
constexpr int kIterEnterColumn = 29;
constexpr int kIterLeaveColumn = 52;
constexpr int kIterEndColumn = 75;

// Blanks, the count with its phase mark (" sI" scaled, "  I" unscaled phase
// 1) and the value right-aligned in 20 (exponent form from 1e11 on).
void iter_log_begin(char* line, long long it, int phase, bool scaled, double value);
// Writes text at column at of the line, never past its end.
void iter_log_put(char* line, int at, const char* text);
// Working variable j's name (a column's own; a range column, slack or
// artificial by its row) and its tag: "", " range", " slack" or " artif".
const char* iter_log_name(const vrnlp* lp, int32_t j, char* buffer, const char** tag);
// A column's name right-aligned in 23; a row's in 17 followed by its tag. A
// longer name is cut by whatever the next field writes.
void iter_log_put_variable(char* line, int at, const char* name, const char* tag);
// Text on the results channel, flushed, with the tick counter suspended.
void iter_log_print(vrnenv* env, const char* text);
