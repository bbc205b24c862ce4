// The pricing records of the primal simplex that hang on its state: partial
// pricing (rules 0 and -1), devex (rule 1) and full pricing (rule 4); the
// steepest-edge record of rules 2 and 3 is the kit's (simplex.h, primal
// norms). Each set-up frees the other records, so one rule is in force at a
// time, and lends its 36-int area to the state as the rejected-candidate
// list. Also the reduced cost of one column from given multipliers.
#pragma once

#include <stdint.h>

struct vrnenv;
struct vrnlp;
struct detclock;

// Sections of the partial pricing for n variables of which ncols are
// columns and rows rows: VRN_PARAM_PRICELIM when positive (at most n, at
// least 1), else the table by size.
int32_t primal_partial_sections(int32_t pricelim, int32_t n, int32_t ncols, int32_t rows);

// Set-ups: 0, 1001 (the record freed), or the status of building the
// row-wise copy that full and devex pricing read (the record and the copy
// freed). The partial set-up releases the row-wise copy when the problem
// has no dual state (it prices column-wise).
int primal_price_partial_setup(vrnenv* env, vrnlp* lp);
int primal_price_full_setup(vrnenv* env, vrnlp* lp);
int primal_price_devex_setup(vrnenv* env, vrnlp* lp);
// Frees the record (nothing without a primal state or the record); the
// state's list buffer is cleared when it was the record's area.
void primal_price_partial_free(vrnenv* env, vrnlp* lp);
void primal_price_full_free(vrnenv* env, vrnlp* lp);
void primal_price_devex_free(vrnenv* env, vrnlp* lp);
// Devex reference weights back to 1.0 (N units); nothing without devex.
void price_reset_primal_weights(vrnlp* lp, detclock* ticks);
