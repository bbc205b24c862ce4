// Implementation wrappers of the MIP starts: adding, changing, reading and
// deleting starts. Every function needs a mixed-integer problem; the int and
// S families widen the begin arrays and counts, names are converted to UTF-8
// before the core runs.
#include "api/api_frame.h"
#include "api/gen/wrappers.h"
#include "io/encoding.h"
#include "mip/mipstart.h"
#include "problem/lp.h"
#include "runtime/check.h"
#include "runtime/mem.h"

namespace {

// Environment, a single valid problem, a MIP.
int check_changing(vrnenv* env, vrnlp* lp) {
  if (int rc = api_check_env_single_problem(env, lp)) return rc;
  return lp_check_mip(lp);
}

// Environment, the problem a fixed copy stands for, a MIP.
int check_reading(vrnenv* env, CVRNLPptr clp, vrnlp** work) {
  if (int rc = api_check_env_problem(env, const_cast<vrnlp*>(clp), work)) return rc;
  return lp_check_mip(*work);
}

// Begins as the core takes them: 64-bit, borrowed or widened into *wide.
template <class Nnz>
int wide_begins(vrnenv* env, const Nnz* beg, int count, int64_t** wide, const int64_t** out) {
  *out = nullptr;
  if constexpr (sizeof(Nnz) == sizeof(int64_t)) {
    *out = reinterpret_cast<const int64_t*>(beg);
    return 0;
  } else {
    if (beg == nullptr || count <= 0) return 0;
    int rc = api_widen_int_array(env, wide, beg, count);
    *out = *wide;
    return rc;
  }
}

template <class Nnz>
int add_starts(CVRNENVptr handle, VRNLP lp, int mcnt, Nnz nzcnt, const Nnz* beg,
               const int* varindices, const double* values, const int* effortlevel,
               char** names) {
  return api_call(handle, [&](vrnenv* env) {
    if (int rc = check_changing(env, lp)) return rc;
    if (mcnt < 0 || nzcnt < 0) return 1003;
    int64_t* wide = nullptr;
    const int64_t* begins = nullptr;
    vrnencstrings conv = {};
    int rc = wide_begins(env, beg, mcnt, &wide, &begins);
    if (rc == 0 && names != nullptr && mcnt > 0) {
      rc = enc_api_strings_to_utf8(env, names, mcnt, &conv);
      if (rc == 0) rc = str_check_ctrl_array(names, mcnt);
    }
    if (rc == 0) {
      rc = mipstart_add(env, lp, mcnt, nzcnt, begins, varindices, values, effortlevel,
                        names != nullptr ? conv.strings : nullptr);
    }
    enc_free_converted_strings(env, &conv);
    api_free_widened_array(env, &wide);
    return rc;
  });
}

template <class Nnz>
int chg_starts(CVRNENVptr handle, VRNLP lp, int mcnt, const int* list, Nnz nzcnt,
               const Nnz* beg, const int* varindices, const double* values,
               const int* effortlevel) {
  return api_call(handle, [&](vrnenv* env) {
    if (int rc = check_changing(env, lp)) return rc;
    if (mcnt < 0 || nzcnt < 0) return 1003;
    int64_t* wide = nullptr;
    const int64_t* begins = nullptr;
    int rc = wide_begins(env, beg, mcnt, &wide, &begins);
    if (rc == 0) {
      rc = mipstart_change(env, lp, mcnt, list, nzcnt, begins, varindices, values, effortlevel);
    }
    api_free_widened_array(env, &wide);
    return rc;
  });
}

template <class Nnz>
int get_starts(CVRNENVptr handle, CVRNLPptr clp, Nnz* nzcnt_p, Nnz* beg, int* varindices,
               double* values, int* effortlevel, Nnz startspace, Nnz* surplus_p, int begin,
               int end) {
  if (nzcnt_p != nullptr) *nzcnt_p = 0;
  if (surplus_p != nullptr) *surplus_p = 0;
  vrnenv* wenv = api_working_env(handle);
  const int status = api_guarded([&] {
    vrnlp* lp = nullptr;
    if (int rc = check_reading(wenv, clp, &lp)) return rc;
    if (nzcnt_p == nullptr) return 1004;
    const int64_t starts = end >= begin ? static_cast<int64_t>(end) - begin + 1 : 0;
    int64_t* wide = nullptr;
    int64_t* begins = reinterpret_cast<int64_t*>(beg);
    if constexpr (sizeof(Nnz) != sizeof(int64_t)) {
      begins = nullptr;
      if (beg != nullptr && starts > 0) {
        wide = static_cast<int64_t*>(
            mem_malloc(wenv->allocator, static_cast<size_t>(starts) * sizeof(int64_t)));
        if (wide == nullptr) return 1001;
        begins = wide;
      } else if (beg != nullptr) {
        begins = reinterpret_cast<int64_t*>(beg);  // nothing is written through it
      }
    }
    int64_t nnz = 0;
    int64_t surplus = 0;
    int rc = mipstart_get(wenv, lp, &nnz, begins, varindices, values, effortlevel, startspace,
                          surplus_p != nullptr ? &surplus : nullptr, begin, end);
    if (wide != nullptr) {
      if (rc == 0) {
        for (int64_t k = 0; k < starts; ++k) beg[k] = static_cast<Nnz>(wide[k]);
      }
      mem_free_null(wenv->allocator, &wide);
    }
    *nzcnt_p = static_cast<Nnz>(nnz);
    if (surplus_p != nullptr) *surplus_p = static_cast<Nnz>(surplus);
    return rc;
  });
  return api_finish_sized(wenv, status, static_cast<long long>(startspace));
}

int del_starts(CVRNENVptr handle, VRNLP lp, int begin, int end) {
  return api_call(handle, [&](vrnenv* env) {
    if (int rc = check_changing(env, lp)) return rc;
    return mipstart_delete_range(env, lp, begin, end);
  });
}

int del_set_starts(CVRNENVptr handle, VRNLP lp, int* delstat) {
  return api_call(handle, [&](vrnenv* env) {
    if (int rc = check_changing(env, lp)) return rc;
    return mipstart_delete_set(env, lp, delstat);
  });
}

int get_num_starts(CVRNENVptr handle, CVRNLPptr clp) {
  return api_value_call<int>(handle, 0, [&](vrnenv* env, int& n) {
    vrnlp* lp = nullptr;
    if (int rc = check_reading(env, clp, &lp)) return rc;
    if (int rc = lp_flush_pending(env, lp)) return rc;
    n = mipstart_get_num(lp);
    return 0;
  });
}

}  // namespace

VRN_WRAPPERS_ALL_FAMILIES(int, delmipstarts, (CVRNENVptr env, VRNLP lp, int begin, int end),
                          del_starts, (env, lp, begin, end))
VRN_WRAPPERS_ALL_FAMILIES(int, delsetmipstarts, (CVRNENVptr env, VRNLP lp, int* delstat),
                          del_set_starts, (env, lp, delstat))
VRN_WRAPPERS_ALL_FAMILIES(int, getnummipstarts, (CVRNENVptr env, CVRNLPptr lp), get_num_starts,
                          (env, lp))

#define VRN_MIPSTART_WRAPPERS(family, Nnz)                                                     \
  extern "C" int vrnw_##family##addmipstarts(CVRNENVptr env, VRNLP lp, int mcnt, Nnz nzcnt,     \
                                             const Nnz* beg, const int* varindices,            \
                                             const double* values, const int* effortlevel,     \
                                             char** mipstartname) {                            \
    return add_starts<Nnz>(env, lp, mcnt, nzcnt, beg, varindices, values, effortlevel,         \
                           mipstartname);                                                      \
  }                                                                                            \
  extern "C" int vrnw_##family##chgmipstarts(CVRNENVptr env, VRNLP lp, int mcnt,                \
                                             const int* mipstartindices, Nnz nzcnt,            \
                                             const Nnz* beg, const int* varindices,            \
                                             const double* values, const int* effortlevel) {   \
    return chg_starts<Nnz>(env, lp, mcnt, mipstartindices, nzcnt, beg, varindices, values,     \
                           effortlevel);                                                       \
  }                                                                                            \
  extern "C" int vrnw_##family##getmipstarts(CVRNENVptr env, CVRNLPptr lp, Nnz* nzcnt_p,       \
                                             Nnz* beg, int* varindices, double* values,        \
                                             int* effortlevel, Nnz startspace, Nnz* surplus_p, \
                                             int begin, int end) {                             \
    return get_starts<Nnz>(env, lp, nzcnt_p, beg, varindices, values, effortlevel, startspace, \
                           surplus_p, begin, end);                                             \
  }

VRN_MIPSTART_WRAPPERS(VRN, int)
VRN_MIPSTART_WRAPPERS(VRNS, int)
VRN_MIPSTART_WRAPPERS(VRNL, long long)
