// The functions a generic callback calls on its context. They are exported
// as they are, without a slot: the environment is the one the invocation in
// progress runs in, so a context handle kept past its invocation finds none
// and is refused. The int and S families widen a begin array to 64 bits for
// the cores; the L family passes its own.
#include "api/api_frame.h"
#include "params/gcb.h"
#include "runtime/check.h"
#include "runtime/mem.h"
#include "varno.h"

namespace {

constexpr int kCallbacksContextNullPointer = 1004;
constexpr int kBadArgument = 1003;
constexpr int kIntOverflow = 1810;

vrnenv* context_env(const vrncallbackcontext* ctx) {
  return api_working_env(callback_context_env(ctx));
}

// Shape of every context function but the information queries: the
// environment check, the context, then the body; a report only where asked.
template <class Body>
int context_call(vrncallbackcontext* ctx, bool report, Body&& body) noexcept {
  vrnenv* env = context_env(ctx);
  int status = api_guarded([&] {
    if (int s = api_check_env(env, nullptr)) return s;
    if (ctx == nullptr) return kCallbacksContextNullPointer;
    return body(env);
  });
  if (report && status != 0) err_report_status(env, &status);
  return status < 0 ? -status : status;
}

template <class T, class Core>
int info_call(vrncallbackcontext* ctx, int what, T* out, Core core) noexcept {
  if (ctx == nullptr || out == nullptr) return kCallbacksContextNullPointer;
  const int status = api_guarded([&] { return core(context_env(ctx), ctx, what, out); });
  return status < 0 ? -status : status;
}

// A begin array in 64 bits for the cores: the int and S families copy
// theirs, the L family lends its own.
class Begins {
 public:
  Begins(vrnenv* env, const int* src, int count) : env_(env) {
    if (src != nullptr) status_ = api_widen_int_array(env, &wide_, src, count);
  }
  Begins(vrnenv*, const long long* src, int) : borrowed_(reinterpret_cast<const int64_t*>(src)) {}
  ~Begins() {
    if (wide_ != nullptr) api_free_widened_array(env_, &wide_);
  }
  Begins(const Begins&) = delete;
  Begins& operator=(const Begins&) = delete;
  int status() const { return status_; }
  const int64_t* get() const { return wide_ != nullptr ? wide_ : borrowed_; }

 private:
  vrnenv* env_ = nullptr;
  int64_t* wide_ = nullptr;
  const int64_t* borrowed_ = nullptr;
  int status_ = 0;
};

int abort_ctx(vrncallbackcontext* ctx) {
  return context_call(ctx, false, [&](vrnenv* env) {
    gcb_context_abort(env, ctx);
    return 0;
  });
}

int getinfoint(vrncallbackcontext* ctx, int what, int* out) {
  return info_call(ctx, what, out, [](vrnenv* env, vrncallbackcontext* c, int w, int* o) {
    int32_t v = 0;
    const int status = gcb_getinfoint(env, c, w, &v);
    if (status == 0 || status == kIntOverflow) *o = v;
    return status;
  });
}
int getinfolong(vrncallbackcontext* ctx, int what, long long* out) {
  return info_call(ctx, what, out, [](vrnenv* env, vrncallbackcontext* c, int w, long long* o) {
    int64_t v = 0;
    const int status = gcb_getinfolong(env, c, w, &v);
    if (status == 0) *o = v;
    return status;
  });
}
int getinfodbl(vrncallbackcontext* ctx, int what, double* out) {
  return info_call(ctx, what, out, gcb_getinfodbl);
}

// Range getters with an objective: (x, begin, end, obj).
template <class Core>
int range_obj(vrncallbackcontext* ctx, double* x, int begin, int end, double* obj, Core core) {
  return context_call(ctx, false, [&](vrnenv* env) { return core(env, ctx, x, begin, end, obj); });
}
template <class Core>
int range(vrncallbackcontext* ctx, double* x, int begin, int end, Core core) {
  return context_call(ctx, false, [&](vrnenv* env) { return core(env, ctx, x, begin, end); });
}
template <class Core>
int answer(vrncallbackcontext* ctx, int* out, Core core) {
  return context_call(ctx, false, [&](vrnenv* env) {
    if (out == nullptr) return kCallbacksContextNullPointer;
    return core(env, ctx, out);
  });
}

int relaxation_status(vrncallbackcontext* ctx, int* status, long long flags) {
  return context_call(ctx, false,
                      [&](vrnenv* env) { return gcb_getrelaxationstatus(env, ctx, status, flags); });
}

template <class Nnz>
int reject(vrncallbackcontext* ctx, int rcnt, Nnz nzcnt, const double* rhs, const char* sense,
           const Nnz* rmatbeg, const int* rmatind, const double* rmatval) {
  return context_call(ctx, true, [&](vrnenv* env) {
    if (rcnt < 0 || nzcnt < 0) return kBadArgument;
    Begins beg(env, rmatbeg, rcnt);
    if (beg.status() != 0) return beg.status();
    return gcb_rejectcandidate(env, ctx, rcnt, nzcnt, rhs, sense, beg.get(), rmatind, rmatval);
  });
}

template <class Nnz>
int usercuts(vrncallbackcontext* ctx, int rcnt, Nnz nzcnt, const double* rhs, const char* sense,
             const Nnz* rmatbeg, const int* rmatind, const double* rmatval, const int* purgeable,
             const int* local) {
  return context_call(ctx, true, [&](vrnenv* env) {
    if (rcnt < 0 || nzcnt < 0) return kBadArgument;
    Begins beg(env, rmatbeg, rcnt);
    if (beg.status() != 0) return beg.status();
    return gcb_addusercuts(env, ctx, rcnt, nzcnt, rhs, sense, beg.get(), rmatind, rmatval,
                           purgeable, local);
  });
}

// The int family's sequence number is narrowed into the caller's int.
void put_seq(int* out, int64_t seq, int* status) {
  int narrowed = 0;
  if (api_narrow_checked(seq, &narrowed) != 0 && *status == 0) *status = kIntOverflow;
  *out = narrowed;
}
void put_seq(long long* out, int64_t seq, int*) { *out = seq; }

template <class Nnz, class Seq>
int makebranch(vrncallbackcontext* ctx, int varcnt, const int* varind, const char* varlu,
               const double* varbd, int rcnt, Nnz nzcnt, const double* rhs, const char* sense,
               const Nnz* rmatbeg, const int* rmatind, const double* rmatval, double nodeest,
               Seq* seq_p) {
  return context_call(ctx, false, [&](vrnenv* env) {
    if (varcnt < 0 || rcnt < 0 || nzcnt < 0) return kBadArgument;
    Begins beg(env, rmatbeg, rcnt);
    if (beg.status() != 0) return beg.status();
    int64_t seq = -1;
    int status = gcb_makebranch(env, ctx, varcnt, varind, varlu, varbd, rcnt, nzcnt, rhs, sense,
                                beg.get(), rmatind, rmatval, nodeest,
                                seq_p != nullptr ? &seq : nullptr);
    if (seq_p != nullptr) put_seq(seq_p, seq, &status);
    return status;
  });
}

int prune(vrncallbackcontext* ctx) {
  return context_call(ctx, true, [&](vrnenv* env) { return gcb_prunenode(env, ctx); });
}
int exitcutloop(vrncallbackcontext* ctx) {
  return context_call(ctx, false, [&](vrnenv* env) { return gcb_exitcutloop(env, ctx); });
}

int postheursoln(vrncallbackcontext* ctx, int cnt, const int* ind, const double* val, double obj,
                 int strategy) {
  return context_call(ctx, true, [&](vrnenv* env) {
    if (cnt < 0) return kBadArgument;
    return gcb_postheursoln(env, ctx, cnt, ind, val, obj, strategy);
  });
}

}  // namespace

// Functions whose arguments are the same in the three families.
#define VRN_CONTEXT_ALL_FAMILIES(suffix, params, impl, args)   \
  extern "C" int VRN##suffix params { return impl args; }     \
  extern "C" int VRNS##suffix params { return impl args; }    \
  extern "C" int VRNL##suffix params { return impl args; }

VRN_CONTEXT_ALL_FAMILIES(callbackabort, (VRNCALLBACKCONTEXTptr c), abort_ctx, (c))
VRN_CONTEXT_ALL_FAMILIES(callbackgetinfoint, (VRNCALLBACKCONTEXTptr c, int w, int* d), getinfoint,
                         (c, w, d))
VRN_CONTEXT_ALL_FAMILIES(callbackgetinfolong, (VRNCALLBACKCONTEXTptr c, int w, long long* d),
                         getinfolong, (c, w, d))
VRN_CONTEXT_ALL_FAMILIES(callbackgetinfodbl, (VRNCALLBACKCONTEXTptr c, int w, double* d),
                         getinfodbl, (c, w, d))
VRN_CONTEXT_ALL_FAMILIES(callbackgetincumbent,
                         (VRNCALLBACKCONTEXTptr c, double* x, int b, int e, double* o), range_obj,
                         (c, x, b, e, o, gcb_getincumbent))
VRN_CONTEXT_ALL_FAMILIES(callbackgetcandidatepoint,
                         (VRNCALLBACKCONTEXTptr c, double* x, int b, int e, double* o), range_obj,
                         (c, x, b, e, o, gcb_getcandidatepoint))
VRN_CONTEXT_ALL_FAMILIES(callbackgetrelaxationpoint,
                         (VRNCALLBACKCONTEXTptr c, double* x, int b, int e, double* o), range_obj,
                         (c, x, b, e, o, gcb_getrelaxationpoint))
VRN_CONTEXT_ALL_FAMILIES(callbackgetgloballb, (VRNCALLBACKCONTEXTptr c, double* x, int b, int e),
                         range, (c, x, b, e, gcb_getgloballb))
VRN_CONTEXT_ALL_FAMILIES(callbackgetglobalub, (VRNCALLBACKCONTEXTptr c, double* x, int b, int e),
                         range, (c, x, b, e, gcb_getglobalub))
VRN_CONTEXT_ALL_FAMILIES(callbackgetlocallb, (VRNCALLBACKCONTEXTptr c, double* x, int b, int e),
                         range, (c, x, b, e, gcb_getlocallb))
VRN_CONTEXT_ALL_FAMILIES(callbackgetlocalub, (VRNCALLBACKCONTEXTptr c, double* x, int b, int e),
                         range, (c, x, b, e, gcb_getlocalub))
VRN_CONTEXT_ALL_FAMILIES(callbackgetcandidateray,
                         (VRNCALLBACKCONTEXTptr c, double* x, int b, int e), range,
                         (c, x, b, e, gcb_getcandidateray))
VRN_CONTEXT_ALL_FAMILIES(callbackcandidateispoint, (VRNCALLBACKCONTEXTptr c, int* o), answer,
                         (c, o, gcb_candidateispoint))
VRN_CONTEXT_ALL_FAMILIES(callbackcandidateisray, (VRNCALLBACKCONTEXTptr c, int* o), answer,
                         (c, o, gcb_candidateisray))
VRN_CONTEXT_ALL_FAMILIES(callbackgetrelaxationstatus,
                         (VRNCALLBACKCONTEXTptr c, int* s, long long f), relaxation_status,
                         (c, s, f))
VRN_CONTEXT_ALL_FAMILIES(callbackexitcutloop, (VRNCALLBACKCONTEXTptr c), exitcutloop, (c))
VRN_CONTEXT_ALL_FAMILIES(callbackprunenode, (VRNCALLBACKCONTEXTptr c), prune, (c))
VRN_CONTEXT_ALL_FAMILIES(callbackpostheursoln,
                         (VRNCALLBACKCONTEXTptr c, int n, const int* i, const double* v, double o,
                          int s),
                         postheursoln, (c, n, i, v, o, s))

// Row arguments: int nonzero counts and begins in the int and S families.
#define VRN_ROWS_PARAMS(nnz)                                                            \
  (VRNCALLBACKCONTEXTptr c, int rcnt, nnz nz, const double* rhs, const char* sense,     \
   const nnz* beg, const int* ind, const double* val)
extern "C" int VRNcallbackrejectcandidate VRN_ROWS_PARAMS(int) {
  return reject(c, rcnt, nz, rhs, sense, beg, ind, val);
}
extern "C" int VRNScallbackrejectcandidate VRN_ROWS_PARAMS(int) {
  return reject(c, rcnt, nz, rhs, sense, beg, ind, val);
}
extern "C" int VRNLcallbackrejectcandidate VRN_ROWS_PARAMS(long long) {
  return reject(c, rcnt, nz, rhs, sense, beg, ind, val);
}

#define VRN_CUTS_PARAMS(nnz)                                                            \
  (VRNCALLBACKCONTEXTptr c, int rcnt, nnz nz, const double* rhs, const char* sense,     \
   const nnz* beg, const int* ind, const double* val, const int* purgeable, const int* local)
extern "C" int VRNcallbackaddusercuts VRN_CUTS_PARAMS(int) {
  return usercuts(c, rcnt, nz, rhs, sense, beg, ind, val, purgeable, local);
}
extern "C" int VRNScallbackaddusercuts VRN_CUTS_PARAMS(int) {
  return usercuts(c, rcnt, nz, rhs, sense, beg, ind, val, purgeable, local);
}
extern "C" int VRNLcallbackaddusercuts VRN_CUTS_PARAMS(long long) {
  return usercuts(c, rcnt, nz, rhs, sense, beg, ind, val, purgeable, local);
}

#define VRN_BRANCH_PARAMS(nnz, seq)                                                        \
  (VRNCALLBACKCONTEXTptr c, int varcnt, const int* varind, const char* varlu,              \
   const double* varbd, int rcnt, nnz nz, const double* rhs, const char* sense,            \
   const nnz* beg, const int* ind, const double* val, double nodeest, seq* seq_p)
#define VRN_BRANCH_ARGS \
  (c, varcnt, varind, varlu, varbd, rcnt, nz, rhs, sense, beg, ind, val, nodeest, seq_p)
extern "C" int VRNcallbackmakebranch VRN_BRANCH_PARAMS(int, int) {
  return makebranch VRN_BRANCH_ARGS;
}
extern "C" int VRNScallbackmakebranch VRN_BRANCH_PARAMS(int, long long) {
  return makebranch VRN_BRANCH_ARGS;
}
extern "C" int VRNLcallbackmakebranch VRN_BRANCH_PARAMS(long long, long long) {
  return makebranch VRN_BRANCH_ARGS;
}
