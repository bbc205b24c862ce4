// The shape of a getter that copies one name into a caller's buffer: the
// surplus output cleared first, the name taken in UTF-8 into an internal
// buffer of enc_internal_size(size) bytes (none for a NULL buffer or size 0),
// converted into the caller's buffer in the interface encoding, the surplus
// narrowed for a 32-bit family, and a 1207 for size 0 left unreported.
#pragma once

#include "api/api_frame.h"
#include "io/encoding.h"
#include "runtime/mem.h"

// name(env, temp, internal, &isurplus) runs the function's checks and copies
// the UTF-8 name (status 0 or 1207 when it continues to the conversion).
template <class Size, class Name>
int api_name_out(CVRNENVptr handle, char* buf, Size size, Size* surplus_p, Name&& name) {
  if (surplus_p != nullptr) *surplus_p = 0;
  vrnenv* env = api_working_env(handle);
  int rc = api_guarded([&] {
    // Nothing is allocated, or freed, through a handle with no environment.
    if (!env_is_valid(env)) return VRNERR_NO_ENVIRONMENT;
    // A NULL buffer with a positive size is answered as a size query: no
    // internal buffer, so nothing can be written through it.
    const int64_t internal = buf != nullptr ? enc_internal_size(size) : 0;
    char* temp = nullptr;
    if (internal > 0) {
      temp = static_cast<char*>(mem_malloc(env->allocator, size_t(internal)));
      if (temp == nullptr) return 1001;
    }
    int64_t isurplus = 0;
    int r = name(env, temp, internal, &isurplus);
    if (r == 0 || r == 1207) {
      int64_t surplus = 0;
      r = enc_utf8_to_api_buffer(env, buf, size, &surplus, temp, internal, isurplus);
      if ((r == 0 || r == 1207) && surplus_p != nullptr) {
        if constexpr (sizeof(Size) == sizeof(int64_t)) {
          *surplus_p = surplus;
        } else if (int n = api_narrow_checked(surplus, surplus_p)) {
          r = n;
        }
      }
    }
    mem_free_null(env->allocator, &temp);
    return r;
  });
  return api_finish_sized(env, rc, size);
}
