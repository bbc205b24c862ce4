// Parameter overrides from the process environment, applied when a client's
// environment is opened: a parameter file named by one variable, then
// settings given in another, separated by ";". Each outcome is written to
// the standard error stream, because the environment's channels have no
// destination yet that a user would see, and a failure never stops the
// environment from opening.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "params/paramfile.h"
#include "runtime/env.h"
#include "runtime/mem.h"
#include "runtime/text.h"

namespace {

constexpr const char kFileVar[] = "ZARK_VARNO_PARAMETER_FILE";
constexpr const char kStringVar[] = "ZARK_VARNO_PARAMETER_STRING";
constexpr const char kStringFileName[] = "$ZARK_VARNO_PARAMETER_STRING.prm";

// Settings that make the library write files into the working directory: a
// process given an override would start leaving files behind without its
// program asking for them. They are taken only from the program itself.
constexpr int kFileWriters[] = {
    VRN_PARAM_RECORD,            // API-call recording database
    VRN_PARAM_CLONELOG,          // clone log files of parallel runs
    1004,                        // periodic basis backup files
    1116,                        // problem dumps while refining conflicts
    VRN_PARAM_INTSOLFILEPREFIX,  // a file for every incumbent
};

void note(const char* ok_format, const char* fail_format, const char* what, int status) {
  if (status == 0)
    fprintf(stderr, ok_format, what);
  else
    fprintf(stderr, fail_format, what, status < 0 ? -status : status);
  fflush(stderr);
}

int refuse_file_writers(vrnenv* env, vrnparamset* set) {
  for (const int id : kFileWriters) {
    if (!paramset_has(set, id)) continue;
    char name[kParamStrSize] = "";
    (void)param_get_hiername(env, id, name);
    if (name[0] != '\0')
      fprintf(stderr, "Override of parameter %s refused: it writes files.\n", name);
    else
      fprintf(stderr, "Override of parameter %d refused: it writes files.\n", id);
    fflush(stderr);
    paramset_del(env, set, id);
  }
  return 0;
}

void override_from_file(vrnenv* env, const char* name) {
  const int rc = param_file_readcopy_filtered(env, name, refuse_file_writers);
  note("Reading override parameter file '%s' succeeded.\n",
       "Reading override parameter file '%s' failed (%d).\n", name, rc);
}

void override_from_string(vrnenv* env, const char* settings) {
  int rc = VRNERR_NO_MEMORY;
  if (char* text = str_dup_alloc(env->allocator, settings)) {
    for (char* p = text; *p != '\0'; ++p)
      if (*p == ';') *p = '\n';
    rc = param_file_readcopy_text_filtered(env, kStringFileName, text,
                                           static_cast<int64_t>(strlen(text)), refuse_file_writers);
    mem_free_null(env->allocator, &text);
  }
  note("Reading override parameter settings from $%s succeeded.\n",
       "Reading override parameter settings from $%s failed (%d).\n", kStringVar, rc);
}

}  // namespace

void env_apply_overrides(vrnenv* env) {
  if (const char* name = secure_getenv(kFileVar)) override_from_file(env, name);
  const char* settings = secure_getenv(kStringVar);
  if (settings != nullptr && settings[0] != '\0') override_from_string(env, settings);
}
