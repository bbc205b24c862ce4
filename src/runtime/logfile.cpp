// The log file: one stdio stream written by a destination on each of the
// environment's four channels.
#include <stdio.h>
#include <string.h>

#include "io/textstream.h"
#include "params/params.h"
#include "runtime/chan.h"
#include "runtime/env.h"
#include "runtime/err.h"
#include "runtime/mem.h"

namespace {

// Results, warning, error, log: the order destinations are added and removed.
void log_channels(vrnenv* env, vrnchannel* out[4]) {
  out[0] = env->chan_results;
  out[1] = env->chan_warning;
  out[2] = env->chan_error;
  out[3] = env->chan_log;
}

void close_log_file(vrnenv* env) {
  if (env->log_file == nullptr) return;
  vrnchannel* channels[4];
  log_channels(env, channels);
  for (vrnchannel* ch : channels) (void)chan_del_file_dest(env, ch, env->log_file);
  fclose(env->log_file);
  env->log_file = nullptr;
}

// The file encoding; an unreadable parameter leaves the platform default.
const char* file_encoding(vrnenv* env, char* out) {
  if (param_get_str(env, VRN_PARAM_FILEENCODING, out) != 0) out[0] = '\0';
  return out;
}

char* copy_name(vrnallocator* alloc, const char* name) {
  const size_t len = strlen(name);
  auto* copy = static_cast<char*>(mem_malloc(alloc, len + 1));
  if (copy != nullptr) memcpy(copy, name, len + 1);
  return copy;
}

}  // namespace

int env_set_log_file(vrnenv* env, const char* name, const char* mode) {
  if (env == nullptr) return VRNERR_NO_ENVIRONMENT;
  vrnallocator* alloc = env->allocator;
  mem_free_null(alloc, &env->log_file_name);
  close_log_file(env);
  if (name == nullptr) return 0;
  if (mode == nullptr) return VRNERR_NULL_POINTER;

  char* copy = copy_name(alloc, name);
  if (copy == nullptr) return VRNERR_NO_MEMORY;
  FILE* file = fopen(name, mode);
  if (file == nullptr) {
    mem_free_null(alloc, &copy);
    chan_printf(env, env->chan_error, err_message_text(env, VRNERR_FAIL_OPEN_WRITE), name);
    return -VRNERR_FAIL_OPEN_WRITE;
  }

  vrnchannel* channels[4];
  log_channels(env, channels);
  char encoding[kParamStrSize];
  file_encoding(env, encoding);
  int rc = 0;
  int added = 0;
  for (; added < 4; ++added) {
    if (channels[added] == nullptr) {
      rc = VRNERR_NO_CHANNEL;
      break;
    }
    vrntextstream* stream = nullptr;
    rc = textstream_open(alloc, env, nullptr, nullptr, file, nullptr, nullptr, nullptr, nullptr, 0,
                         nullptr, encoding, VRN_TEXT_NO_COMPRESSION, &stream);
    if (rc != 0) break;
    rc = chan_add_owned_stream_dest(env, channels[added], stream);
    if (rc != 0) {
      (void)textstream_close(alloc, 0, &stream);
      break;
    }
  }
  if (rc != 0) {
    for (int i = 0; i < added; ++i) (void)chan_del_file_dest(env, channels[i], file);
    fclose(file);
    mem_free_null(alloc, &copy);
    return rc;
  }
  env->log_file = file;
  env->log_file_name = copy;
  return 0;
}

int env_get_log_file_name(vrnenv* env, char* buf, int64_t size, int64_t* surplus) {
  if (surplus != nullptr) *surplus = 0;
  if (size > 0 && buf == nullptr) return VRNERR_NULL_POINTER;
  if (size < 0) size = 0;
  const char* name = (env != nullptr && env->log_file_name != nullptr) ? env->log_file_name : "";
  const int64_t need = static_cast<int64_t>(strlen(name)) + 1;
  if (size > 0) memcpy(buf, name, static_cast<size_t>(size < need ? size : need));
  const int64_t left = size - need;
  if (surplus != nullptr) *surplus = left;
  return left < 0 ? VRNERR_NEGATIVE_SURPLUS : 0;
}
