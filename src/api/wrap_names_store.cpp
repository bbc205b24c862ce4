// The exported entry that lets bindings and tools append names to a name
// store they hold: names arrive in the interface encoding and are stored in
// UTF-8. It has no dispatch slot and reports nothing; the status says it all.
#include "api/api_frame.h"
#include "io/encoding.h"
#include "problem/names.h"
#include "runtime/check.h"
#include "runtime/env.h"
#include "varno.h"

extern "C" VRNAPI int VRNEnsAddNames(CVRNENVptr handle, VRNNAMES* store, int count, char** names) {
  vrnenv* env = api_working_env(handle);
  if (!env_is_valid(env)) return 1002;
  return api_guarded([&] {
    vrnencstrings conv{};
    int st = enc_api_strings_to_utf8(env, names, count, &conv);
    // The caller's own strings are checked: a control byte is refused even
    // where the conversion would have passed it on.
    if (st == 0) st = str_check_ctrl_array(names, count);
    if (st == 0) st = names_add(env, store, count, names != nullptr ? conv.strings : nullptr);
    enc_free_converted_strings(env, &conv);
    return st < 0 ? -st : st;
  });
}
