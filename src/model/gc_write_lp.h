// The indicator and piecewise-linear constraints of a problem's
// general-constraint store in LP syntax, one line each, through the LP
// writer's line buffer. The LP writer hands in the names it prepared for the
// call (stored, mended or generated), so the lines use exactly the names the
// rest of the file uses.
#pragma once

#include <stdint.h>

struct vrnenv;
struct vrnlp;
struct vrnchannel;
struct vrnlinebuf;
struct vrnindconstr;

// The row of an indicator: its terms over ncols columns, then sense and
// right-hand side with 'L' as " =< " and 'G' as " => ". 0 or the
// formatter's status (1650 under the data check), unreported.
int gcrow_write(const vrnindconstr* row, vrnenv* env, int datacheck, vrnlinebuf* lb,
                int32_t ncols, const char* const* colnames);

// Every indicator constraint of the store as
// ' name: b = 1 -> x + y =< 5' (" = 0 " when complemented; "<-", "<->" by
// type). colnames: one per structural column (ncols); names: one per
// indicator. 0, 1001, or the formatter's status, unreported; nothing is
// written without indicators.
int gc_write_indicators_lp(vrnenv* env, vrnlp* lp, vrnchannel* chan, int datacheck,
                           int32_t ncols, const char* const* colnames, const char* const* names);

// The header line and every piecewise-linear constraint as
// ' name: y = x pre (x1, y1) (x2, y2) post'. Arguments and statuses as
// gc_write_indicators_lp; nothing (not even the header) without such
// constraints.
int gc_write_pwl_lp(vrnenv* env, vrnlp* lp, vrnchannel* chan, const char* header, int datacheck,
                    int32_t ncols, const char* const* colnames, const char* const* names);
