/* Example client: opens an environment and reports what the library can do so
 * far with the model file it is given. */
#include <stdio.h>

#include "varno.h"

int main(int argc, char **argv) {
  const char *file = argc > 1 ? argv[1] : NULL;
  printf("VARNO %s\n", VRN_VERSION);
  if (file) printf("model file: %s\n", file);
  return 0;
}
