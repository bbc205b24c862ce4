// What the parameter and parameter-set wrappers share: the check of a
// parameter number against the fixed list, and the texts of parameter values
// and names crossing the interface (the one encoded string parameter, the CPU
// mask, and parameter names travel in the interface encoding; every other
// text passes as it is).
#pragma once

#include <string.h>

#include "io/encoding.h"
#include "params/params.h"
#include "runtime/check.h"
#include "runtime/env.h"
#include "runtime/mem.h"

// Shape of every function with a parameter number: the environment, then a
// number on the fixed list is one the table does not have (1013).
inline int api_check_env_and_param(vrnenv* env, int id) {
  if (int status = api_check_env(env, nullptr)) return status;
  return param_id_excluded(env, id) ? 1013 : 0;
}

// Texts going out are built in UTF-8 in a temporary of this size and then
// converted into the caller's buffer, which is taken to hold 512 bytes.
constexpr int64_t kApiTextOutSize = 512;

// Runs core(utf8_buffer) and converts its text into dst in the interface
// encoding. The caller's buffer is written only when the core produced a
// text (status 0 or 1207); 1001 when the temporary cannot be had.
template <class Core>
int api_text_out(vrnenv* env, char* dst, Core&& core) {
  const int64_t temp_size = enc_internal_size(kApiTextOutSize);
  char* temp = static_cast<char*>(mem_malloc(env->allocator, static_cast<size_t>(temp_size)));
  if (temp == nullptr) return 1001;
  temp[0] = '\0';
  int status = core(temp);
  if (status == 0 || status == 1207) {
    const int64_t used = static_cast<int64_t>(strlen(temp)) + 1;
    const int conv = enc_utf8_to_api_buffer(env, dst, kApiTextOutSize, nullptr, temp, temp_size,
                                            temp_size - used);
    if (conv != 0) status = conv;
  }
  mem_free_null(env->allocator, &temp);
  return status;
}

// A value text of parameter id coming in: converted to UTF-8 when the
// parameter is encoded, then scanned for control characters (1236, on the
// caller's text as passed) and handed to core(value).
template <class Core>
int api_param_text_in(vrnenv* env, int id, const char* text, Core&& core) {
  const char* value = text;
  char* to_free = nullptr;
  if (param_is_encoded(id)) {
    if (int status = enc_api_string_to_utf8(env, text, &value, &to_free)) return status;
  }
  int status = str_check_ctrl(text);
  if (status == 0) status = core(value);
  mem_free_null(env->allocator, &to_free);
  return status;
}

// A value text of parameter id going out into buffer: straight from core for
// plain parameters, through the conversion for the encoded one.
template <class Core>
int api_param_text_out(vrnenv* env, int id, char* buffer, Core&& core) {
  if (!param_is_encoded(id)) return core(buffer);
  return api_text_out(env, buffer, core);
}
