// Log files of the clone environments of a parallel run: one file per worker
// in the working directory, appended to, so that each run adds its section.
#include <stdio.h>
#include <time.h>

#include "params/params.h"
#include "runtime/chan.h"
#include "runtime/env.h"

int log_open_clone(vrnenv* env, vrnenv* clone_env, const char* name, int index, int header) {
  char dir[kParamStrSize];
  if (const int rc = param_get_str(env, VRN_PARAM_WORKDIR, dir); rc != 0) return rc;
  char path[kParamStrSize + 32];
  snprintf(path, sizeof path, "%s/clone%d.log", dir, index);
  const int rc = env_set_log_file(clone_env, path, "a");
  // A run goes on without its clone log; the failure was reported on the
  // clone's error channel.
  if (rc == -VRNERR_FAIL_OPEN_WRITE) return 0;
  if (rc != 0 || header == 0) return rc;
  char when[64] = "";  // ctime form: "Wed Jun 30 21:49:08 1993\n"
  const time_t now = time(nullptr);
  if (ctime_r(&now, when) == nullptr) when[0] = '\0';
  chan_printf(clone_env, clone_env->chan_log, "\nLog for '%s' Clone_%d (V%s) %s\n",
              name != nullptr ? name : "", index,
              clone_env->version != nullptr ? clone_env->version : "", when);
  return 0;
}
