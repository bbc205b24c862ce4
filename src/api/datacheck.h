// Modelling assistance: the checks that the optimising, presolving, pivoting
// and file-writing interface functions run around their operation while
// VRN_PARAM_DATACHECK is 2. They report legal but suspicious model data as
// numbered warnings and never change the model (pending additions are only
// written into it). The scans themselves and the warning handler are declared
// in api/datacheck_scans.h; this header is what callers outside need.
#pragma once

struct vrnenv;
struct vrnlp;

// Runs the scans before an operation: value checks and structure scans.
// Resets the environment's warning counts and notes lp as the problem whose
// objects the warnings name. Returns 0 when the checks are off or found
// nothing that stops the call; 1009 for an invalid problem; the flush's
// status; 1001 when a scan runs out of memory; the warning handler's status
// (1006 when a modelling-assistance callback answered non-zero, 1200, a
// conversion status). A caller treats a non-zero status as the status of the
// whole call and does not run its operation. A termination request raised
// during a modelling-assistance callback gives 0 (the problem's status is set).
int api_datacheck_before_solve(vrnenv* env, vrnlp* lp);

// Runs the checks after a successful operation (basis conditioning, gap
// tolerances against the objective offset); the same statuses. The warning
// counts of the preceding before-solve call are kept.
int api_datacheck_after_solve(vrnenv* env, vrnlp* lp);

// True when env has a warning handler and VRN_PARAM_DATACHECK is 2.
bool datacheck_is_active(vrnenv* env);

// Environment lifecycle: an environment created without a parent gets the
// warning handler and its counter block (0 or 1001, nothing left allocated on
// failure); one created from a parent gets neither. detach frees the block
// the environment made and clears the registration; both accept NULL.
int datacheck_env_attach(vrnenv* env, const vrnenv* parent);
void datacheck_env_detach(vrnenv* env);
