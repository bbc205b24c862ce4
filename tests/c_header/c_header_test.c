/* Compiled as C11: the public header must stay valid C, and a C client can
 * drive the library through it. Checks are real even when NDEBUG is set. */
#include "varno.h"

#include <stdio.h>
#include <string.h>

static int failures = 0;
#define CHECK(cond)                                               \
  do {                                                            \
    if (!(cond)) {                                                \
      fprintf(stderr, "%s:%d: %s failed\n", __FILE__, __LINE__, #cond); \
      ++failures;                                                 \
    }                                                             \
  } while (0)

int main(void) {
  char buffer[1024];
  int status = -1;
  int number = 0;
  long long count = 0;
  VRNENV env = NULL;

  /* Without an environment the stubs answer by their kind. */
  CHECK(VRNgetnumcols(NULL, NULL) == 0);
  CHECK(VRNLgetitcnt(NULL, NULL) == 0);
  CHECK(VRNSmultiobjgetcntinfo(NULL, NULL, 0, &count, 0) == 1002);
  CHECK(VRNcreateprob(NULL, &status, "p") == NULL && status == 1002);
  CHECK(VRNgeterrorstring(NULL, 1002, buffer) == buffer);
  CHECK(strcmp(buffer, "VARNO Error  1002: No environment.\n") == 0);

  env = VRNopenVARNO(&status);
  CHECK(env != NULL && status == 0);
  CHECK(VRNversionnumber(env, &number) == 0 && number == 12100000);
  CHECK(VRNversion(env) != NULL && strcmp(VRNversion(env), "12.10.0.0") == 0);
  CHECK(VRNgetnumcores(env, &number) == 0 && number >= 1);
  CHECK(VRNcloseVARNO(&env) == 0 && env == NULL);

  if (failures == 0) printf("varno.h works from C\n");
  return failures == 0 ? 0 : 1;
}
