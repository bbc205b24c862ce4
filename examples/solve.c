/* Example client: opens an environment, routes its error channel to the
 * terminal, reports the library's version and what happens when it is asked
 * for work it cannot do yet, and closes the environment again. */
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

  /* Problems cannot be created yet: the call answers 1811 and its message
   * appears on the error channel. */
  VRNLP lp = VRNcreateprob(env, &status, file ? file : "example");
  printf("creating a problem: status %d%s\n", status, lp ? "" : " (no problem object)");
  if (file) printf("model file %s not read: reading models is not available yet\n", file);

  status = VRNcloseVARNO(&env);
  printf("closing the environment: status %d, handle %s\n", status, env ? "kept" : "cleared");
  return status == 0 ? 0 : 1;
}
