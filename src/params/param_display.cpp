// The listing of non-default parameters that every optimisation starts with,
// so that a log shows the settings a result was obtained with.
#include "params/paramfile.h"

int param_display_nondefault(vrnenv* env, vrnchannel* channel, int version_line, int name_style,
                             int count, const int* skip) {
  int32_t display = 1;
  if (int rc = param_get_int(env, VRN_PARAM_PARAMDISPLAY, &display)) return rc;
  if (display == 0) return 0;
  if (version_line) env_version_message(env, channel);
  vrnparamset* set = nullptr;
  if (int rc = paramset_from_nondefault(env, count, skip, &set)) return rc;
  const int rc = param_file_write_set(env, channel, nullptr, set, 0, name_style);
  paramset_destroy(&set);
  return rc;
}
