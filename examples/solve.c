/* Example client: opens an environment, routes its error channel to the
 * terminal, reports the library's version, reads a model file into a problem
 * and asks for it to be optimised (the optimisers are not built yet: that call
 * answers 1811 with its message on the error channel), then frees the problem
 * and closes the environment again. */
#include <stdio.h>

#include "varno.h"

static void print_message(void *handle, const char *text) {
  fputs(text, (FILE *)handle);
}

int main(int argc, char **argv) {
  const char *file = argc > 1 ? argv[1] : NULL;
  int status = 0;
  VRNENV env = VRNopenVARNO(&status);
  if (env == NULL) {
    fprintf(stderr, "could not open an environment: status %d\n", status);
    return 1;
  }

  VRNCHNL errors = NULL;
  status = VRNgetchannels(env, NULL, NULL, &errors, NULL);
  if (status == 0) status = VRNaddfuncdest(env, errors, stdout, print_message);
  printf("error channel routed to the terminal: status %d\n", status);

  int number = 0;
  status = VRNversionnumber(env, &number);
  const char *version = VRNversion(env);
  printf("VARNO %s (version number %d, status %d)\n", version ? version : "(unknown)", number,
         status);

  VRNLP lp = VRNcreateprob(env, &status, file ? file : "example");
  printf("creating a problem: status %d%s\n", status, lp ? "" : " (no problem object)");
  if (lp != NULL && file != NULL) {
    status = VRNreadcopyprob(env, lp, file, NULL);
    printf("reading %s: status %d\n", file, status);
    if (status == 0) {
      printf("model: %d rows, %d columns, %d nonzeros\n", VRNgetnumrows(env, lp),
             VRNgetnumcols(env, lp), VRNgetnumnz(env, lp));
      status = VRNgetprobtype(env, lp) == 0 ? VRNlpopt(env, lp) : VRNmipopt(env, lp);
      printf("optimising: status %d\n", status);
      if (status == 0) {
        double objval = 0.0;
        status = VRNgetobjval(env, lp, &objval);
        printf("solution status %d, objective %.10g (status %d)\n", VRNgetstat(env, lp), objval,
               status);
      }
    }
  }
  if (lp != NULL) {
    status = VRNfreeprob(env, &lp);
    printf("freeing the problem: status %d\n", status);
  }

  status = VRNcloseVARNO(&env);
  printf("closing the environment: status %d, handle %s\n", status, env ? "kept" : "cleared");
  return status == 0 ? 0 : 1;
}
