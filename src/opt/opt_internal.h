// What the entry layer's files share: the guards that pair every change the
// layer makes around a body with its undoing on every path, the call of a
// body slot, and the frame that runs a body in a new run frame or inline.
#pragma once

#include <stdint.h>

#include <type_traits>

#include "opt/optbody.h"
#include "params/limit.h"
#include "params/params.h"
#include "problem/lp.h"
#include "runtime/env.h"
#include "runtime/runframe.h"

// The problem counts as under optimisation while the guard lives; a NULL
// problem (network objects, the tuning tool) has no count.
class OptBusy {
 public:
  explicit OptBusy(vrnlp* lp) : lp_(lp) {
    if (lp_ != nullptr) ++lp_->busy_count;
  }
  ~OptBusy() {
    if (lp_ != nullptr) --lp_->busy_count;
  }
  OptBusy(const OptBusy&) = delete;
  OptBusy& operator=(const OptBusy&) = delete;

 private:
  vrnlp* lp_;
};

// The time and tick limits of the environment's parameters, pushed on its
// limit stack for the guard's life.
class OptLimitScope {
 public:
  explicit OptLimitScope(vrnenv* env) : env_(env) {
    limit_push(env_, &record_, env_->params->tilim, env_->params->dettilim);
  }
  ~OptLimitScope() { limit_pop(env_); }
  OptLimitScope(const OptLimitScope&) = delete;
  OptLimitScope& operator=(const OptLimitScope&) = delete;

 private:
  vrnenv* env_;
  vrnlimit record_;
};

// An int parameter that reads its present value again when the guard ends,
// whatever the body or the layer wrote into it meanwhile.
class OptIntRestore {
 public:
  explicit OptIntRestore(int32_t* field) : field_(field), saved_(*field) {}
  ~OptIntRestore() { *field_ = saved_; }
  OptIntRestore(const OptIntRestore&) = delete;
  OptIntRestore& operator=(const OptIntRestore&) = delete;

 private:
  int32_t* field_;
  int32_t saved_;
};

// The environment's run-frame entry flag, set for the guard's life when on;
// the MIP entry consumes it to know it is the top of a run frame.
class OptEntryFlag {
 public:
  OptEntryFlag(vrnenv* env, bool on) : env_(on ? env : nullptr) {
    if (env_ != nullptr) env_->body_flag = 1;
  }
  ~OptEntryFlag() {
    if (env_ != nullptr) env_->body_flag = 0;
  }
  OptEntryFlag(const OptEntryFlag&) = delete;
  OptEntryFlag& operator=(const OptEntryFlag&) = delete;

 private:
  vrnenv* env_;
};

// The environment counts as running an optimisation for the guard's life,
// so that every entry called meanwhile runs inline.
class OptRunDepth {
 public:
  explicit OptRunDepth(vrnenv* env) : env_(env) { env_run_depth_add(env_, 1); }
  ~OptRunDepth() { env_run_depth_add(env_, -1); }
  OptRunDepth(const OptRunDepth&) = delete;
  OptRunDepth& operator=(const OptRunDepth&) = delete;

 private:
  vrnenv* env_;
};

// The body table in force.
inline const vrnoptbodies& opt_bodies() { return *optbody_table(); }

// The slot's body, or the one answer of an absent body.
template <class Fn, class... Args>
int optbody_call(vrnenv* env, Fn* fn, Args... args) {
  return fn != nullptr ? fn(env, args...) : optbody_absent(env);
}

// A generic callback with a non-zero context mask is in force on lp.
inline bool opt_gencb_in_force(const vrnlp* lp) {
  return lp != nullptr && lp->cb_in_force != nullptr && lp->cb_in_force->mask != 0;
}

// A positive failure of a body that the caller hands on as already
// reported.
inline int opt_negate_failure(int status) { return status > 0 ? -status : status; }

// How an entry runs its body when it opens a run frame.
struct OptFrameSpec {
  int threads;             // size of the frame's team (1: inline on a private counter)
  bool refuse_gencb;       // 1811 when a generic callback is in force on the problem
  bool entry_flag;         // the entry flag set around the body (standard adapter)
  bool limit_in_frame;     // a limit scope around the body in the frame, none inline
  int kind = 1;            // frame kind: 1 problem, 2 network object, 0 none
  void* object = nullptr;  // the frame's object; NULL: the problem
};

template <class Body>
struct OptFrameCall {
  const OptFrameSpec* shape;
  Body* body;
};

template <class Body>
int opt_frame_adapter(vrnenv* env, void* argument) {
  auto* call = static_cast<OptFrameCall<Body>*>(argument);
  OptEntryFlag flag(env, call->shape->entry_flag);
  if (!call->shape->limit_in_frame) return (*call->body)();
  OptLimitScope scope(env);
  return (*call->body)();
}

// The shape of an entry core: with no run frame active, refuse a generic
// callback where the entry does, count the problem busy and run body() in a
// new run frame; inside a frame, count it busy and run body() inline. The
// busy count goes up and down in pairs whatever body() returns; a refusal
// returns before raising it.
template <class Body>
int opt_run_entry(vrnenv* env, vrnlp* lp, const OptFrameSpec& shape, Body&& body) {
  if (!env_is_usable(env)) {
    OptBusy busy(lp);
    return body();
  }
  if (shape.refuse_gencb && opt_gencb_in_force(lp)) return VRNERR_UNSUPPORTED_OPERATION;
  using BodyType = std::remove_reference_t<Body>;
  OptFrameCall<BodyType> call{&shape, &body};
  vrnbodyplain record{
      {shape.object != nullptr ? shape.object : lp, shape.kind}, &call, &opt_frame_adapter<BodyType>};
  OptBusy busy(lp);
  return thr_parallel_run(env, &record.desc, run_body_plain, shape.threads,
                          thr_is_det_parallel(env));
}

// Frame specs of the common kinds: the standard adapter (entry flag, no
// limit scope of its own) and the limit-scope adapter of the long
// operations.
inline OptFrameSpec opt_spec_standard(int threads, bool refuse_gencb) {
  return OptFrameSpec{threads, refuse_gencb, true, false};
}
inline OptFrameSpec opt_spec_plain(int threads, bool refuse_gencb) {
  return OptFrameSpec{threads, refuse_gencb, false, false};
}
inline OptFrameSpec opt_spec_limited(int threads, bool refuse_gencb) {
  return OptFrameSpec{threads, refuse_gencb, false, true};
}

// Where the method numbers lead, in one layer: the internal entries or the
// entry cores.
struct OptRoutes {
  int (*primal)(vrnenv* env, vrnlp* lp, void* pass);
  int (*dual)(vrnenv* env, vrnlp* lp, void* pass);
  int (*hybnet)(vrnenv* env, vrnlp* lp, void* pass, int method);
  int (*barrier)(vrnenv* env, vrnlp* lp, void* pass, int crossover);
  int (*sifting)(vrnenv* env, vrnlp* lp, void* pass);
  int (*concurrent)(vrnenv* env, vrnlp* lp, void* pass, int flag);
};
// An LP method 1..6; the network route finishes with the dual simplex. Any
// other value does nothing and gives 0.
int opt_route_lp(const OptRoutes& routes, int method, vrnenv* env, vrnlp* lp, void* pass);
// A QP method (VRN_PARAM_QPMETHOD): 0 and 4 the barrier; the network route
// finishes with the primal simplex.
int opt_route_qp(const OptRoutes& routes, int qpmethod, vrnenv* env, vrnlp* lp, void* pass);
