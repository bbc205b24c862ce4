// The objective list of a model read from a file: every objective with its
// coefficients, constant, weight, priority, tolerances and name. It is built
// before the problem is touched, so that a read that fails on it leaves the
// problem as it was, and handed over once the model is in place.
//
// A file that holds one objective with default attributes gives a list only
// for that objective's name; without a name the problem has its one default
// objective.
#pragma once

struct vrnenv;
struct vrnlp;
struct vrnmultiobj;
struct mpsread_result;
struct lpread_model;

// Builds the list from a reader's result into *out (NULL when the file's
// objectives are the one default objective without a name). Objective 0's coefficients stay
// with the model's objective array; the further objectives keep their
// nonzero coefficients, the LP ones with repeated columns added up first
// (which changes the objectives buffer of m). 0, or 1001 with *out NULL.
int fileentry_objs_from_mps(vrnenv* env, const mpsread_result& r, vrnmultiobj** out);
int fileentry_objs_from_lp(vrnenv* env, lpread_model* m, vrnmultiobj** out);

// Replaces the problem's objective list by *list (NULL: the default
// objective), freeing the old one, once the problem's model has been replaced
// by the file's; *list is then NULL. Cannot fail.
void fileentry_objs_install(vrnenv* env, vrnlp* lp, vrnmultiobj** list);
