// Default SOS weights: a set needs distinct weights to order its members;
// all-zero weights mean the file gave none, so file order is taken.
#include <math.h>

#include "mip/sos.h"
#include "problem/lp.h"
#include "problem/names.h"
#include "runtime/chan.h"
#include "runtime/env.h"
#include "runtime/ticks.h"

int sos_default_weights(vrnenv* env, int count, const int64_t* begin, double* weights,
                        const vrnnames* names) {
  int64_t defaulted = 0;
  uint64_t work = 0;
  for (int s = 0; s < count; ++s) {
    bool all_zero = true;
    for (int64_t k = begin[s]; k < begin[s + 1] && all_zero; ++k) all_zero = fabs(weights[k]) <= 1e-13;
    work += static_cast<uint64_t>(begin[s + 1] - begin[s]) + 1;
    if (!all_zero) continue;
    for (int64_t k = begin[s]; k < begin[s + 1]; ++k) weights[k] = static_cast<double>(k - begin[s] + 1);
    if (defaulted < 5) {
      char buf[kNamesDefaultBuffer];
      const char* name = names_get_or_default(names, s, buf);
      chan_printf(env, env->chan_warning, "Default weights 1, 2,... generated for set '%.255s'\n",
                  name != nullptr ? name : "");
    }
    ++defaulted;
  }
  if (defaulted > 5) {
    chan_printf(env, env->chan_warning, "Default weight warnings in excess of 5 not printed.\n");
  }
  ticks_charge(lp_ticks(env), work);
  return 0;
}
