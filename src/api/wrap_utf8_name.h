// A name from the caller on its way to a core: converted to UTF-8 (the
// encoding's status), the caller's own text checked for control characters
// (1236), then handed over; the converted copy is released on every path.
#pragma once

#include "io/encoding.h"
#include "runtime/check.h"
#include "runtime/env.h"
#include "runtime/mem.h"

template <class Core>
int api_with_utf8_name(vrnenv* env, const char* name, Core&& core) {
  const char* utf8 = nullptr;
  char* to_free = nullptr;
  int rc = enc_api_string_to_utf8(env, name, &utf8, &to_free);
  if (rc == 0) rc = str_check_ctrl(name);
  if (rc == 0) rc = core(utf8);
  mem_free_null(env->allocator, &to_free);
  return rc;
}
