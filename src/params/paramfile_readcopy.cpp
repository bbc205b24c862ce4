// Reading parameter files into an environment or into a set. A file is
// parsed whole into a set before anything is applied, and the environment's
// parameters are saved first, so a failure anywhere leaves them as they were.
#include "io/textstream.h"
#include "params/paramfile.h"
#include "runtime/mem.h"

namespace {

constexpr const char kDefaultExt[] = ".prm";

int open_named(vrnenv* env, const char* name, vrntextstream** stream) {
  if (name == nullptr || name[0] == '\0') return VRNERR_NO_FILENAME;
  return textstream_open(nullptr, env, name, nullptr, nullptr, nullptr, nullptr, "r", kDefaultExt,
                         0, nullptr, "UTF-8", VRN_TEXT_AUTO_COMPRESSION, stream);
}

int open_text(vrnenv* env, const char* text, int64_t len, vrntextstream** stream) {
  // A block of no bytes is an empty file.
  static const char kEmpty[1] = {0};
  const uint64_t n = text != nullptr && len > 0 ? static_cast<uint64_t>(len) : 0;
  return textstream_open(nullptr, env, nullptr, n > 0 ? text : kEmpty, nullptr, nullptr, nullptr,
                         "r", nullptr, n, nullptr, "UTF-8", VRN_TEXT_AUTO_COMPRESSION, stream);
}

// Defaults, then the file's values; the screen output keeps its value.
int reset_and_apply(vrnenv* env, const char* name, vrntextstream* stream, vrnparamfilter filter) {
  int32_t screen = 0;
  (void)param_get_int(env, VRN_PARAM_SCRIND, &screen);
  (void)param_set_defaults(env, 1);
  if (int rc = param_set_int(env, VRN_PARAM_SCRIND, screen)) return rc;
  vrnparamset* set = nullptr;
  int rc = paramset_create(env, &set);
  if (rc == 0) rc = param_file_parse(env, name, stream, set);
  if (rc == 0 && filter != nullptr) rc = filter(env, set);
  if (rc == 0) rc = paramset_apply(env, set);
  paramset_destroy(&set);
  return rc;
}

int readcopy_stream(vrnenv* env, const char* name, vrntextstream* stream, vrnparamfilter filter) {
  vrnsavedparams* saved = nullptr;
  int rc = env_params_save(env, &saved);
  if (rc == 0) {
    rc = reset_and_apply(env, name, stream, filter);
    if (rc != 0) env_params_restore(env, saved);
  }
  env_params_free(env, &saved);
  return textstream_close(env->allocator, rc, &stream);
}

}  // namespace

int param_file_readcopy_filtered(vrnenv* env, const char* name, vrnparamfilter filter) {
  vrntextstream* stream = nullptr;
  if (int rc = open_named(env, name, &stream)) return rc;
  return readcopy_stream(env, name, stream, filter);
}

int param_file_readcopy(vrnenv* env, const char* name) {
  return param_file_readcopy_filtered(env, name, nullptr);
}

int param_file_readcopy_text_filtered(vrnenv* env, const char* name, const char* text,
                                      int64_t len, vrnparamfilter filter) {
  if (name == nullptr) return VRNERR_NULL_POINTER;
  vrntextstream* stream = nullptr;
  if (int rc = open_text(env, text, len, &stream)) return rc;
  return readcopy_stream(env, name, stream, filter);
}

int param_file_readcopy_text(vrnenv* env, const char* name, const char* text, int64_t len) {
  return param_file_readcopy_text_filtered(env, name, text, len, nullptr);
}

int paramset_readcopy(vrnenv* env, vrnparamset* set, const char* name) {
  vrntextstream* stream = nullptr;
  if (int rc = open_named(env, name, &stream)) return rc;
  const int rc = param_file_parse(env, name, stream, set);
  return textstream_close(env->allocator, rc, &stream);
}

int param_file_read_to_set(vrnenv* env, const char* name, vrnparamset** set) {
  *set = nullptr;
  vrnparamset* fresh = nullptr;
  if (int rc = paramset_create(env, &fresh)) return rc;
  if (int rc = paramset_readcopy(env, fresh, name)) {
    paramset_destroy(&fresh);
    return rc;
  }
  *set = fresh;
  return 0;
}
