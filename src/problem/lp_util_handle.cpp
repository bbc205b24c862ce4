// Problems passed through a binding's handle object. The handle's seventh
// pointer-sized field is the binding's function; operation 16 moves a problem
// pointer in or out of it.
#include <string.h>

#include "problem/lp_util.h"
#include "runtime/check.h"

namespace {

constexpr size_t kHandleFunctionOffset = 48;
constexpr int kHandleProblemOp = 16;
typedef int (*HandleFn)(void* handle, int operation, void* slot);

HandleFn handle_function(void* handle) {
  HandleFn fn = nullptr;
  memcpy(&fn, static_cast<char*>(handle) + kHandleFunctionOffset, sizeof fn);
  return fn;
}

}  // namespace

int lp_handle_load(vrnenv* env, void* handle, vrnlp** out) {
  *out = nullptr;
  HandleFn fn = handle_function(handle);
  if (fn == nullptr) return 1004;
  vrnlp* lp = nullptr;
  if (int rc = fn(handle, kHandleProblemOp, &lp)) return rc;
  if (lp != nullptr) {
    if (int rc = api_check_env(env, lp)) return rc;
  }
  *out = lp;
  return 0;
}

int lp_handle_store(vrnenv* env, void* handle, vrnlp* lp) {
  (void)env;
  HandleFn fn = handle_function(handle);
  if (fn == nullptr) return 1004;
  void* record[2] = {lp, nullptr};
  return fn(handle, kHandleProblemOp, record);
}
