// The LP reader over arbitrary bytes, read as a file and as console input:
// it must answer a documented status, hand over a model exactly when it
// succeeds, keep every index inside its collection, and leave nothing
// allocated when the model is freed and the environment closes.
#include <stddef.h>
#include <stdint.h>

#include <initializer_list>

#include "../runtime/test_allocator.h"
#include "lp_model_check.h"
#include "formats/assembly.h"
#include "formats/lpcoll.h"
#include "formats/lpread_model.h"
#include "io/textstream.h"
#include "problem/names.h"
#include "qp/qcset.h"
#include "runtime/env.h"
#include "varno.h"

namespace {

bool documented(int rc) {
  if (rc < 0) rc = -rc;
  if (rc == 0 || rc == 1001 || rc == 1012 || rc == 1213 || rc == 1537 || rc == 1810) return true;
  if (rc == 1426 || rc == 1434 || rc == 1435 || rc == 1436 || rc == 1439 || rc == 1488 ||
      rc == 1489)
    return true;
  return rc >= 1602 && rc <= 1623;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 16)) return 0;
  for (int console = 0; console < 2; ++console) {
    TestAllocator ta;
    int status = 0;
    VRNENV env = VRNEopenVARNOallocator(ta.get(), &status);
    if (env == nullptr) __builtin_trap();
    VRNCHNL results, warning, error, log;
    (void)VRNgetchannels(env, &results, &warning, &error, &log);
    (void)VRNdisconnectchannel(env, results);
    (void)VRNdisconnectchannel(env, warning);
    (void)VRNdisconnectchannel(env, error);
    vrntextstream* s = nullptr;
    if (textstream_open(nullptr, env, nullptr, data, nullptr, nullptr, nullptr, "r", nullptr, size,
                        nullptr, "no_encoding", VRN_TEXT_NO_COMPRESSION, &s) != 0)
      __builtin_trap();
    lpread_model* m = nullptr;
    const int rc = lpread_problem(env, results, s, console, &m);
    if (!documented(rc) || (rc == 0) != (m != nullptr)) __builtin_trap();
    if (m != nullptr) check_model(m);
    lpread_model_free(env, &m);
    textstream_close(env->allocator, 0, &s);
    if (VRNcloseVARNO(&env) != 0 || ta.live != 0) __builtin_trap();
  }
  return 0;
}
