// What the dual loop's files share.
#pragma once

struct vrnenv;
struct vrnlp;

// The basic values solved afresh from the phase's right-hand side (phase 1
// the box values, phase 2 the bounds), after a refactorisation when asked
// and the factor has updates. 0 or an error.
int dual_refresh_basic_values(vrnenv* env, vrnlp* lp, bool refactor);

// The work record's entering column sized exactly for the rows. 0 or 1001.
int dual_enter_col_ready(vrnenv* env, vrnlp* lp);
