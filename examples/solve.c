/* Example client: opens an environment, routes its log and messages to the
 * terminal, reads a model file into a problem, optimises it with the LP
 * optimiser and prints the solution status, objective, iterations and time.
 * A mixed-integer model is read but not optimised: the MIP optimiser is not
 * in the library yet. Exit status 0 when the model was read (whatever the
 * optimiser answered), else 1. */
#include <stdio.h>

#include "varno.h"

static void print_message(void *handle, const char *text) {
  fputs(text, (FILE *)handle);
  fflush((FILE *)handle);
}

/* Results (the solver's log), warnings and errors to the terminal. */
static int route_channels(VRNENV env) {
  VRNCHNL results = NULL, warnings = NULL, errors = NULL;
  int status = VRNgetchannels(env, &results, &warnings, &errors, NULL);
  if (status == 0) status = VRNaddfuncdest(env, results, stdout, print_message);
  if (status == 0) status = VRNaddfuncdest(env, warnings, stdout, print_message);
  if (status == 0) status = VRNaddfuncdest(env, errors, stderr, print_message);
  return status;
}

static void solve(VRNENV env, VRNLP lp) {
  if (VRNgetprobtype(env, lp) != 0) {
    printf("mixed-integer model: the MIP optimiser is not in the library yet\n");
    return;
  }
  double start = 0.0, end = 0.0;
  (void)VRNgettime(env, &start);
  int status = VRNlpopt(env, lp);
  (void)VRNgettime(env, &end);
  if (status != 0) {
    printf("optimiser status %d\n", status);
    return;
  }
  double objective = 0.0;
  const int have_objective = VRNgetobjval(env, lp, &objective) == 0;
  printf("\nsolution status %d\n", VRNgetstat(env, lp));
  if (have_objective) {
    printf("objective       %.10g\n", objective);
  } else {
    printf("objective       (none)\n");
  }
  printf("iterations      %d\n", VRNgetitcnt(env, lp));
  printf("time            %.3f s\n", end - start);
}

int main(int argc, char **argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: %s FILE\n", argv[0]);
    return 1;
  }
  const char *file = argv[1];
  int status = 0;
  VRNENV env = VRNopenVARNO(&status);
  if (env == NULL) {
    fprintf(stderr, "could not open an environment: status %d\n", status);
    return 1;
  }
  int failed = route_channels(env) != 0;
  VRNLP lp = failed ? NULL : VRNcreateprob(env, &status, file);
  if (lp == NULL) {
    failed = 1;
  } else {
    status = VRNreadcopyprob(env, lp, file, NULL);
    printf("reading %s: status %d\n", file, status);
    if (status != 0) {
      failed = 1;
    } else {
      printf("model: %d rows, %d columns, %d nonzeros\n", VRNgetnumrows(env, lp),
             VRNgetnumcols(env, lp), VRNgetnumnz(env, lp));
      solve(env, lp);
    }
  }
  if (lp != NULL) (void)VRNfreeprob(env, &lp);
  if (VRNcloseVARNO(&env) != 0) failed = 1;
  return failed;
}
