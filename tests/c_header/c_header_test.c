/* Compiled as C11: the public header must stay valid C. */
#include "varno.h"

#include <stdio.h>

int main(void) {
  VRNENV env = NULL;
  vrnallocator a = {0};
  (void)env;
  (void)a;
  printf("varno.h compiles as C\n");
  return 0;
}
