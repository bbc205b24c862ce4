// Entry cores of the long operations on a whole problem: presolve and the
// presolved writer, strong branching, the conflict refiners, populate,
// robust optimisation, the indefiniteness certificate, the embedded-network
// writer and the feasibility relaxation. In a run frame most of them get a
// limit scope of their own; called from inside a solve they run inline
// under the enclosing limits.
#include "opt/opt_internal.h"
#include "opt/optentry.h"
#include "problem/lp_util.h"

namespace {

// The frame of the operations that run on the MIP thread count.
template <class Body>
int tool_entry(vrnenv* env, vrnlp* lp, bool limited, bool refuse_gencb, Body&& body) {
  lp_apply_advind(env, lp);
  const int threads = thr_count_mip(env);
  const OptFrameSpec shape =
      limited ? opt_spec_limited(threads, refuse_gencb) : opt_spec_plain(threads, refuse_gencb);
  return opt_run_entry(env, lp, shape, body);
}

constexpr bool kLimited = true;
constexpr bool kPlain = false;
constexpr bool kRefuseCallback = true;
constexpr bool kAcceptCallback = false;

}  // namespace

int optentry_presolve(vrnenv* env, vrnlp* lp, int method) {
  return tool_entry(env, lp, kPlain, kAcceptCallback, [&] {
    return optbody_call(env, opt_bodies().presolve, lp, static_cast<void*>(nullptr), method);
  });
}

int optentry_preslvwrite(vrnenv* env, vrnlp* lp, const char* filename, double* objoff) {
  return tool_entry(env, lp, kLimited, kAcceptCallback, [&] {
    return optbody_call(env, opt_bodies().preslvwrite, lp, filename,
                        static_cast<vrniodev*>(nullptr), objoff);
  });
}

int optentry_preslvwritedev(vrnenv* env, vrnlp* lp, const char* filename, vrniodev* dev,
                            double* objoff) {
  if (dev == nullptr) return VRNERR_NULL_POINTER;
  return tool_entry(env, lp, kLimited, kAcceptCallback, [&] {
    return optbody_call(env, opt_bodies().preslvwrite, lp, filename, dev, objoff);
  });
}

int optentry_strongbranch(vrnenv* env, vrnlp* lp, const int32_t* ind, int32_t cnt, double* down,
                          double* up, int64_t itlim) {
  lp_apply_advind(env, lp);
  // One thread per candidate at most.
  int threads = thr_count_mip(env);
  if (threads > cnt) threads = cnt;
  if (threads < 1) threads = 1;
  return opt_run_entry(env, lp, opt_spec_limited(threads, kRefuseCallback), [&] {
    return optbody_call(env, opt_bodies().strongbranch, lp, ind, cnt, down, up, itlim);
  });
}

int optentry_refinemipstartconflict(vrnenv* env, vrnlp* lp, int start, int32_t* nrows,
                                    int32_t* ncols) {
  return tool_entry(env, lp, kLimited, kRefuseCallback, [&] {
    return optbody_call(env, opt_bodies().mipstartconflict, lp, start, nrows, ncols);
  });
}

int optentry_refinemipstartconflictext(vrnenv* env, vrnlp* lp, int start, int64_t grpcnt,
                                       int64_t concnt, const double* pref, const int64_t* beg,
                                       const int32_t* ind, const char* kind) {
  return tool_entry(env, lp, kLimited, kRefuseCallback, [&] {
    return optbody_call(env, opt_bodies().mipstartconflictext, lp, start, grpcnt, concnt, pref, beg,
                        ind, kind);
  });
}

int optentry_refineconflict(vrnenv* env, vrnlp* lp, int32_t* nrows, int32_t* ncols) {
  return tool_entry(env, lp, kLimited, kRefuseCallback, [&] {
    return optbody_call(env, opt_bodies().refineconflict, lp, nrows, ncols);
  });
}

int optentry_refineconflictext(vrnenv* env, vrnlp* lp, int64_t grpcnt, int64_t concnt,
                               const double* pref, const int64_t* beg, const int32_t* ind,
                               const char* kind) {
  return tool_entry(env, lp, kLimited, kRefuseCallback, [&] {
    return optbody_call(env, opt_bodies().refineconflictext, lp, grpcnt, concnt, pref, beg, ind,
                        kind);
  });
}

int optentry_populate(vrnenv* env, vrnlp* lp) {
  return tool_entry(env, lp, kPlain, kAcceptCallback,
                    [&] { return optbody_call(env, opt_bodies().populate, lp); });
}

int optentry_robustopt(vrnenv* env, vrnlp* lp, vrnlp* lblp, vrnlp* ublp, double objchg,
                       const double* maxchg) {
  return tool_entry(env, lp, kPlain, kRefuseCallback, [&] {
    return optbody_call(env, opt_bodies().robust, lp, lblp, ublp, objchg, maxchg);
  });
}

int optentry_qpindefcertificate(vrnenv* env, vrnlp* lp, double* x) {
  return tool_entry(env, lp, kLimited, kAcceptCallback,
                    [&] { return optbody_call(env, opt_bodies().qpindef, lp, x); });
}

int optentry_embwrite(vrnenv* env, vrnlp* lp, const char* filename) {
  return tool_entry(env, lp, kLimited, kRefuseCallback, [&] {
    return optbody_call(env, opt_bodies().embwrite, lp, filename, static_cast<vrniodev*>(nullptr));
  });
}

int optentry_embwritedev(vrnenv* env, vrnlp* lp, const char* filename, vrniodev* dev) {
  if (dev == nullptr) return VRNERR_NULL_POINTER;
  return tool_entry(env, lp, kLimited, kRefuseCallback,
                    [&] { return optbody_call(env, opt_bodies().embwrite, lp, filename, dev); });
}

int optentry_feasopt(vrnenv* env, vrnlp* lp, const double* rhs, const double* rng, const double* lb,
                     const double* ub, const double* qcrhs) {
  return tool_entry(env, lp, kPlain, kRefuseCallback, [&] {
    return optbody_call(env, opt_bodies().feasopt, lp, rhs, rng, lb, ub, qcrhs);
  });
}

int optentry_feasoptext(vrnenv* env, vrnlp* lp, int32_t grpcnt, int64_t concnt, const double* pref,
                        const int64_t* beg, const int32_t* ind, const char* kind) {
  return tool_entry(env, lp, kPlain, kRefuseCallback, [&] {
    return optbody_call(env, opt_bodies().feasoptext, lp, grpcnt, concnt, pref, beg, ind, kind);
  });
}
