// An environment opened through the interface with its error channel going
// to a capture, and a problem of three columns and one row:
//   min x0 + 2 x1 - x2  s.t.  x0 + x1 + x2 <= 4,  0 <= x <= 10.
// Tests of the generic callback hand-build invocations on the environment's
// context record: Invocation runs a test body as the client's function.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "params/gcb.h"
#include "problem/lp.h"
#include "runtime/env.h"
#include "varno.h"

struct CallbackEnv {
  VRNENV handle = nullptr;
  vrnenv* env = nullptr;  // the working environment
  VRNLP lp = nullptr;
  std::string errors;

  static void capture(void* h, const char* text) { *static_cast<std::string*>(h) += text; }

  CallbackEnv() {
    int status = -1;
    handle = VRNopenVARNO(&status);
    EXPECT_EQ(status, 0);
    env = handle->internal;
    VRNCHNL res, warn, err, log;
    EXPECT_EQ(VRNgetchannels(handle, &res, &warn, &err, &log), 0);
    EXPECT_EQ(VRNdisconnectchannel(handle, err), 0);
    EXPECT_EQ(VRNaddfuncdest(handle, err, &errors, capture), 0);
    lp = VRNcreateprob(handle, &status, "cb");
    EXPECT_EQ(status, 0);
    const double obj[] = {1, 2, -1}, rhs[] = {4}, lb[] = {0, 0, 0}, ub[] = {10, 10, 10};
    const double val[] = {1, 1, 1};
    const int beg[] = {0, 1, 2}, cnt[] = {1, 1, 1}, ind[] = {0, 0, 0};
    EXPECT_EQ(VRNcopylp(handle, lp, 3, 1, 1, obj, rhs, "L", beg, cnt, ind, val, lb, ub, nullptr),
              0);
  }
  ~CallbackEnv() {
    env->context_level = 0;
    EXPECT_EQ(VRNfreeprob(handle, &lp), 0);
    EXPECT_EQ(VRNcloseVARNO(&handle), 0);
  }
  void make_mip() { ASSERT_EQ(VRNchgprobtype(handle, lp, 1), 0); }
  vrncallbackcontext* ctx() { return &env->cbctx; }
};

// A client function that runs the test's body with the context it is given.
struct Invocation {
  std::function<int(vrncallbackcontext*, int64_t)> body;
  int calls = 0;
  static int call(vrncallbackcontext* ctx, int64_t id, void* handle) {
    auto* self = static_cast<Invocation*>(handle);
    ++self->calls;
    return self->body(ctx, id);
  }
};
