// The banner of the threads package: its compiled configuration.
#include "runtime/thread.h"

void thr_print_config(FILE* out) {
  static const char kRule[] = "+-------------------------------------------+\n";
  fputs(kRule, out);
  fputs("| Configuration of multi-threading package: |\n", out);
  fprintf(out, "|    cachesize:         %-8d            |\n", 128);
  fprintf(out, "|    assert caller:     %-8s            |\n", "disabled");
  fprintf(out, "|    debug messages:    %-8s            |\n", "disabled");
  fprintf(out, "|    spinning mode:     %-8s            |\n", "pause");
  fputs(kRule, out);
}
