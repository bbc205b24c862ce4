// Implementation wrappers of the special ordered sets: replacing, adding,
// deleting and reading sets. The int and S families widen the begin arrays
// and counts; names are converted to UTF-8 before the core runs.
#include <string.h>

#include "api/api_frame.h"
#include "api/gen/wrappers.h"
#include "api/wrap_lists_args.h"
#include "io/encoding.h"
#include "mip/sos.h"
#include "problem/lp.h"
#include "runtime/check.h"
#include "runtime/mem.h"

namespace {

using SosCore = int (*)(vrnenv*, vrnlp*, int32_t, int64_t, const char*, const int64_t*,
                        const int32_t*, const double*, const char* const*);

template <class Nnz>
int put_sets(CVRNENVptr handle, VRNLP lp, int numsos, Nnz numsosnz, const char* sostype,
             const Nnz* sosbeg, const int* sosind, const double* soswt, char** sosname,
             SosCore core) {
  return api_call(handle, [&](vrnenv* env) {
    if (int rc = api_check_env_single_problem(env, lp)) return rc;
    if (numsos < 0 || numsosnz < 0) return 1003;
    return api_with_lists(env, numsos, sosbeg, sosname,
                          [&](const int64_t* beg, const char* const* names) {
                            return core(env, lp, numsos, numsosnz, sostype, beg, sosind, soswt,
                                        names);
                          });
  });
}

int del_sos(CVRNENVptr handle, VRNLP lp, int begin, int end) {
  return api_call(handle, [&](vrnenv* env) {
    if (int rc = api_check_env_single_problem(env, lp)) return rc;
    if (int rc = lp_flush_pending(env, lp)) return rc;
    if (!api_check_begin_end(env, "VRNdelsos", begin, end, 0, sos_num(lp))) return 1200;
    return sos_delete_range(env, lp, begin, end);
  });
}

int del_set_sos(CVRNENVptr handle, VRNLP lp, int* delset) {
  return api_call(handle, [&](vrnenv* env) {
    if (int rc = api_check_env_single_problem(env, lp)) return rc;
    if (delset == nullptr) return 1004;
    return sos_delete_marked(env, lp, delset);
  });
}

int chg_sos_names(CVRNENVptr handle, VRNLP lp, int cnt, const int* indices, char** newname) {
  return api_call(handle, [&](vrnenv* env) {
    if (int rc = api_check_env_single_problem(env, lp)) return rc;
    if (cnt <= 0) return sos_change_names(env, lp, 0, indices, nullptr);
    if (indices == nullptr || newname == nullptr) return 1004;
    vrnencstrings conv = {};
    int rc = enc_api_strings_to_utf8(env, newname, cnt, &conv);
    if (rc == 0) rc = str_check_ctrl_array(newname, cnt);
    if (rc == 0) rc = sos_change_names(env, lp, cnt, indices, conv.strings);
    enc_free_converted_strings(env, &conv);
    return rc;
  });
}

int get_sos_infeas(CVRNENVptr handle, CVRNLPptr lp, const double* x, double* infeasout,
                   int begin, int end) {
  return api_call(handle, [&](vrnenv* env) {
    vrnlp* work = const_cast<vrnlp*>(lp);
    if (int rc = api_check_env_problem(env, work, &work)) return rc;
    if (int rc = lp_check_mip(work)) return rc;
    if (infeasout == nullptr) return 1004;
    if (int rc = lp_flush_pending(env, work)) return rc;
    if (!api_check_begin_end(env, "VRNgetsosinfeas", begin, end, 0, sos_num(work))) return 1200;
    return sos_get_infeas(env, work, x, infeasout, begin, end);
  });
}

int get_num_sos(CVRNENVptr handle, CVRNLPptr lp) {
  return api_value_call<int>(handle, 0, [&](vrnenv* env, int& n) {
    if (int rc = api_check_env_informational(env)) return rc;
    vrnlp* work = const_cast<vrnlp*>(lp);
    if (!lp_resolve_orig(work, &work)) return 1009;
    if (int rc = lp_flush_pending(env, work)) return rc;
    n = sos_num(work);
    return 0;
  });
}

template <class Nnz>
int get_sos(CVRNENVptr handle, CVRNLPptr lp, Nnz* numsosnz_p, char* sostype, Nnz* sosbeg,
            int* sosind, double* soswt, Nnz sosspace, Nnz* surplus_p, int begin, int end) {
  vrnenv* wenv = nullptr;
  const int status = api_guarded([&] {
    wenv = api_working_env(handle);
    vrnenv* env = wenv;
    vrnlp* work = const_cast<vrnlp*>(lp);
    if (int rc = api_check_env_problem(env, work, &work)) return rc;
    if (int rc = lp_check_mip(work)) return rc;
    if (surplus_p == nullptr) return 1004;
    if (int rc = lp_flush_pending(env, work)) return rc;
    if (!api_check_begin_end(env, "VRNgetsos", begin, end, 0, sos_num(work))) return 1200;
    int64_t nnz = 0;
    int64_t surplus = 0;
    int64_t* beg = nullptr;
    const int64_t sets = end >= begin ? static_cast<int64_t>(end) - begin + 1 : 0;
    if constexpr (sizeof(Nnz) == sizeof(int64_t)) {
      beg = reinterpret_cast<int64_t*>(sosbeg);
    } else if (sosbeg != nullptr && sets > 0) {
      beg = static_cast<int64_t*>(mem_malloc(env->allocator, static_cast<size_t>(sets) * 8));
      if (beg == nullptr) return 1001;
    }
    int rc = sos_get(env, work, numsosnz_p != nullptr ? &nnz : nullptr, sostype, beg, sosind,
                     soswt, sosspace, &surplus, begin, end);
    if constexpr (sizeof(Nnz) != sizeof(int64_t)) {
      if (beg != nullptr) {
        for (int64_t k = 0; k < sets; ++k) sosbeg[k] = static_cast<Nnz>(beg[k]);
        mem_free_null(env->allocator, &beg);
      }
    }
    if (numsosnz_p != nullptr) *numsosnz_p = static_cast<Nnz>(nnz);
    *surplus_p = static_cast<Nnz>(surplus);
    return rc;
  });
  return api_finish_sized(wenv, status, static_cast<long long>(sosspace));
}

}  // namespace

VRN_WRAPPERS_ALL_FAMILIES(int, delsos, (CVRNENVptr env, VRNLP lp, int begin, int end), del_sos,
                          (env, lp, begin, end))
VRN_WRAPPERS_ALL_FAMILIES(int, delsetsos, (CVRNENVptr env, VRNLP lp, int* delstat), del_set_sos,
                          (env, lp, delstat))
extern "C" int vrnw_VRNEchgsosname(CVRNENVptr env, VRNLP lp, int cnt, const int* indices,
                                   char** newname) {
  return chg_sos_names(env, lp, cnt, indices, newname);
}
extern "C" int vrnw_VRNSEchgsosname(CVRNENVptr env, VRNLP lp, int cnt, const int* indices,
                                    char** newname) {
  return chg_sos_names(env, lp, cnt, indices, newname);
}
extern "C" int vrnw_VRNLEchgsosname(CVRNENVptr env, VRNLP lp, int cnt, const int* indices,
                                    char** newname) {
  return chg_sos_names(env, lp, cnt, indices, newname);
}
VRN_WRAPPERS_ALL_FAMILIES(int, getsosinfeas,
                          (CVRNENVptr env, CVRNLPptr lp, const double* x, double* infeasout,
                           int begin, int end),
                          get_sos_infeas, (env, lp, x, infeasout, begin, end))
VRN_WRAPPERS_ALL_FAMILIES(int, getnumsos, (CVRNENVptr env, CVRNLPptr lp), get_num_sos, (env, lp))

#define VRN_SOS_WRAPPERS(family, Nnz)                                                         \
  extern "C" int vrnw_##family##copysos(CVRNENVptr env, VRNLP lp, int numsos, Nnz numsosnz,   \
                                        const char* sostype, const Nnz* sosbeg,               \
                                        const int* sosind, const double* soswt,               \
                                        char** sosname) {                                     \
    return put_sets<Nnz>(env, lp, numsos, numsosnz, sostype, sosbeg, sosind, soswt, sosname,  \
                         sos_copy);                                                           \
  }                                                                                           \
  extern "C" int vrnw_##family##addsos(CVRNENVptr env, VRNLP lp, int numsos, Nnz numsosnz,    \
                                       const char* sostype, const Nnz* sosbeg,                \
                                       const int* sosind, const double* soswt,                \
                                       char** sosname) {                                      \
    return put_sets<Nnz>(env, lp, numsos, numsosnz, sostype, sosbeg, sosind, soswt, sosname,  \
                         sos_add);                                                            \
  }                                                                                           \
  extern "C" int vrnw_##family##getsos(CVRNENVptr env, CVRNLPptr lp, Nnz* numsosnz_p,         \
                                       char* sostype, Nnz* sosbeg, int* sosind,               \
                                       double* soswt, Nnz sosspace, Nnz* surplus_p, int begin, \
                                       int end) {                                             \
    return get_sos<Nnz>(env, lp, numsosnz_p, sostype, sosbeg, sosind, soswt, sosspace,        \
                        surplus_p, begin, end);                                               \
  }

VRN_SOS_WRAPPERS(VRN, int)
VRN_SOS_WRAPPERS(VRNS, int)
VRN_SOS_WRAPPERS(VRNL, long long)
