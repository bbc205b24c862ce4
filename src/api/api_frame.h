// The frame every implementation wrapper shares: the working environment
// behind a handle, the exception barrier, and the report on the way out.
// A wrapper body receives the working environment (NULL when the handle is
// not a live environment: the body's own environment check turns that into
// 1002) and returns a status; the helpers below decide what leaves the
// library.
#pragma once

#include <new>
#include <stdexcept>

#include "runtime/env.h"
#include "runtime/err.h"

// The environment the implementations work on: the handle's working
// environment when both magics match, else NULL. Reads nothing else.
vrnenv* api_working_env(const vrnenv* handle);

// Runs body() and turns an escaping exception into a status: the library
// throws only when memory runs out (containers over the environment's
// allocator), so every exception is reported as the failure it stands for.
template <class Body>
int api_guarded(Body&& body) noexcept {
  try {
    return body();
  } catch (const std::length_error&) {
    return 1012;
  } catch (...) {
    return 1001;
  }
}

// Status function with the one report: a positive failure is printed on the
// working environment's error channel, a negative one (already printed) is
// only made positive.
template <class Body>
int api_call(const vrnenv* handle, Body&& body) noexcept {
  vrnenv* env = api_working_env(handle);
  int status = api_guarded([&] { return body(env); });
  if (status != 0) err_report_status(env, &status);
  return status;
}

// Status function without report: the absolute value of the status.
template <class Body>
int api_call_quiet(const vrnenv* handle, Body&& body) noexcept {
  vrnenv* env = api_working_env(handle);
  int status = api_guarded([&] { return body(env); });
  return status < 0 ? -status : status;
}

// Value function: body(env, value) fills value and returns a status; on
// failure the status is reported and fail is returned.
template <class T, class Body>
T api_value_call(const vrnenv* handle, T fail, Body&& body) noexcept {
  vrnenv* env = api_working_env(handle);
  T value = fail;
  int status = api_guarded([&] { return body(env, value); });
  if (status == 0) return value;
  err_report_status(env, &status);
  return fail;
}

// Value function without report.
template <class T, class Body>
T api_value_call_quiet(const vrnenv* handle, T fail, Body&& body) noexcept {
  vrnenv* env = api_working_env(handle);
  T value = fail;
  int status = api_guarded([&] { return body(env, value); });
  return status == 0 ? value : fail;
}

// Creator: body(env, object) makes the object and returns a status, which is
// reported and stored through status_p (when non-NULL); NULL on failure.
template <class T, class Body>
T* api_create_call(const vrnenv* handle, int* status_p, Body&& body) noexcept {
  vrnenv* env = api_working_env(handle);
  T* object = nullptr;
  int status = api_guarded([&] { return body(env, object); });
  if (status != 0) {
    err_report_status(env, &status);
    object = nullptr;
  }
  if (status_p != nullptr) *status_p = status;
  return object;
}

// A buffer function given size 0 asks only for the surplus: its 1207 is
// returned without a report. Any other failure is reported.
inline int api_finish_sized(vrnenv* env, int status, long long size) {
  if (status == 1207 && size == 0) return status;
  if (status != 0) err_report_status(env, &status);
  return status;
}

// The environment check of the functions an informational callback may call:
// 1804 counts as success.
int api_check_env_informational(vrnenv* env);

// Defines the implementation wrappers of a function that is the same in the
// three families: vrnw_VRN<suffix>, vrnw_VRNS<suffix> and vrnw_VRNL<suffix>,
// each returning impl args.
#define VRN_WRAPPERS_ALL_FAMILIES(ret, suffix, params, impl, args)  \
  extern "C" ret vrnw_VRN##suffix params { return impl args; }      \
  extern "C" ret vrnw_VRNS##suffix params { return impl args; }     \
  extern "C" ret vrnw_VRNL##suffix params { return impl args; }
