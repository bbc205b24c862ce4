// Implementation wrappers of the name queries: row and column names over an
// index range, the index of a row or column by name, and the problem's and
// the objective's names.
// Names are kept in UTF-8 and reach the client in the interface encoding;
// the size-query convention applies (space 0 asks for the room needed and
// its 1207 is not printed). Queries answer for the problem a fixed copy of a
// MIP was made from.
#include <type_traits>

#include "api/api_frame.h"
#include "api/gen/wrappers.h"
#include "api/wrap_utf8_name.h"
#include "io/encoding.h"
#include "mip/mipstart.h"
#include "mip/sos.h"
#include "model/multiobj.h"
#include "problem/lp.h"
#include "problem/names_lp.h"
#include "runtime/check.h"
#include "runtime/mem.h"

namespace {

// Environment and problem; a fixed copy answers for its source. Lookups by
// name may run inside an informational callback.
int check_query(vrnenv* env, CVRNLPptr clp, vrnlp** work, bool callback_ok) {
  const int rc = api_check_env_problem(env, const_cast<vrnlp*>(clp), work);
  return callback_ok && rc == 1804 ? 0 : rc;
}

// The caller's surplus of the family's width; the int family narrows (1810).
template <class Size>
int store_surplus(int64_t value, Size* out) {
  if (out == nullptr) return 0;
  if constexpr (std::is_same_v<Size, int>) {
    return api_narrow_checked(value, out);
  } else {
    *out = value;
    return 0;
  }
}

// 4 bytes per interface byte and 40 per name, saturated: a space too large
// to be true then fails as an allocation instead of wrapping around.
int64_t internal_size(int64_t space, int64_t names) {
  const __int128 want = static_cast<__int128>(space) * 4 + static_cast<__int128>(names) * 40;
  return want > INT64_MAX ? INT64_MAX : static_cast<int64_t>(want);
}

using RangeCore = int (*)(vrnenv*, vrnlp*, char**, char*, int64_t, int64_t*, int32_t, int32_t,
                          const char*);

template <class Size>
int get_names(CVRNENVptr handle, CVRNLPptr clp, char** name, char* store, Size space,
              Size* surplus_p, int begin, int end, RangeCore core, const char* api_name) {
  if (surplus_p != nullptr) *surplus_p = 0;
  vrnenv* wenv = api_working_env(handle);
  const int status = api_guarded([&] {
    vrnlp* lp = nullptr;
    if (const int rc = check_query(wenv, clp, &lp, false); rc != 0) return rc;
    if (store == nullptr && space != 0) return 1004;
    if (space < 0) return 1003;
    const int64_t count = end >= begin ? static_cast<int64_t>(end) - begin + 1 : 0;
    // The names are gathered in UTF-8 first, in room enough for any names
    // that can fit the caller's store.
    // Without a name-pointer array nothing is allocated, and a space other
    // than 0 then reaches the core without a buffer (1004 there).
    const int64_t internal = space != 0 ? internal_size(space, count) : 0;
    vrnallocator* alloc = wenv->allocator;
    char** ptrs = nullptr;
    char* text = nullptr;
    if (name != nullptr && count > 0) {
      ptrs = static_cast<char**>(mem_calloc(alloc, static_cast<size_t>(count), sizeof(char*)));
      text = static_cast<char*>(mem_malloc(alloc, static_cast<size_t>(internal > 0 ? internal : 1)));
      if (ptrs == nullptr || text == nullptr) {
        mem_free_null(alloc, &ptrs);
        mem_free_null(alloc, &text);
        return 1001;
      }
    }
    int64_t internal_surplus = 0;
    int rc = core(wenv, lp, ptrs, text, internal, &internal_surplus, begin, end, api_name);
    if ((rc == 0 || rc == 1207) && count > 0) {
      int64_t surplus = 0;
      rc = enc_utf8_names_to_api_store(wenv, name, store, space, &surplus, ptrs, count, internal,
                                       internal_surplus);
      if (rc == 0 || rc == 1207) {
        if (const int nr = store_surplus(surplus, surplus_p); nr != 0) rc = nr;
      }
    }
    mem_free_null(alloc, &ptrs);
    mem_free_null(alloc, &text);
    return rc;
  });
  return api_finish_sized(wenv, status, space);
}

using IndexCore = int (*)(vrnenv*, vrnlp*, const char*, int32_t*);

// 0 when the problem has the names looked up, else the status to return.
using NamesState = int (*)(const vrnlp*);

int row_names_state(const vrnlp* lp) { return lp->data->rownames != nullptr ? 0 : 1219; }
int col_names_state(const vrnlp* lp) { return lp->data->colnames != nullptr ? 0 : 1219; }

int get_index(CVRNENVptr handle, CVRNLPptr clp, const char* name, int* index_p, IndexCore core,
              NamesState names_state) {
  vrnenv* wenv = api_working_env(handle);
  int status = api_guarded([&] {
    vrnlp* lp = nullptr;
    if (const int rc = check_query(wenv, clp, &lp, true); rc != 0) return rc;
    if (const int rc = lp_flush_pending(wenv, lp); rc != 0) return rc;
    if (const int rc = names_state(lp); rc != 0) return rc;
    if (name == nullptr || index_p == nullptr) return 1004;
    return api_with_utf8_name(wenv, name,
                              [&](const char* utf8) { return core(wenv, lp, utf8, index_p); });
  });
  // A name that is not there is an answer, not a fault.
  if (status == 1210) return status;
  if (status != 0) err_report_status(wenv, &status);
  return status;
}

using TextCore = int (*)(vrnenv*, vrnlp*, char*, int64_t, int64_t*);

// The problem's one name of a kind (problem name, objective name).
template <class Size>
int get_text(CVRNENVptr handle, CVRNLPptr clp, char* buf, Size space, Size* surplus_p,
             TextCore core) {
  if (surplus_p != nullptr) *surplus_p = 0;
  vrnenv* wenv = api_working_env(handle);
  const int status = api_guarded([&] {
    vrnlp* lp = nullptr;
    if (const int rc = check_query(wenv, clp, &lp, false); rc != 0) return rc;
    if (space < 0) return 1003;
    if (buf == nullptr && space != 0) return 1004;
    const int64_t internal = space != 0 ? internal_size(space, 1) : 0;
    char* text = nullptr;
    if (internal > 0) {
      text = static_cast<char*>(mem_malloc(wenv->allocator, static_cast<size_t>(internal)));
      if (text == nullptr) return 1001;
    }
    int64_t internal_surplus = 0;
    int rc = core(wenv, lp, text, internal, &internal_surplus);
    if (rc == 0 || rc == 1207) {
      int64_t surplus = 0;
      rc = enc_utf8_to_api_buffer(wenv, buf, space, &surplus, rc == 0 ? text : nullptr, internal,
                                  internal_surplus);
      if (rc == 0 || rc == 1207) {
        if (const int nr = store_surplus(surplus, surplus_p); nr != 0) rc = nr;
      }
    }
    mem_free_null(wenv->allocator, &text);
    return rc;
  });
  return api_finish_sized(wenv, status, space);
}

}  // namespace

// The int family takes an int space and surplus, the S and L families 64-bit
// ones; all three name the int-family function in their range messages.
#define VRN_NAME_RANGE_WRAPPER(family, suffix, core, Size)                                    \
  extern "C" int vrnw_##family##suffix(CVRNENVptr env, CVRNLPptr lp, char** name,              \
                                       char* namestore, Size storespace, Size* surplus_p,      \
                                       int begin, int end) {                                   \
    return get_names(env, lp, name, namestore, storespace, surplus_p, begin, end, core,        \
                     "VRN" #suffix);                                                           \
  }
#define VRN_NAME_RANGE_WRAPPERS(suffix, core)              \
  VRN_NAME_RANGE_WRAPPER(VRN, suffix, core, int)           \
  VRN_NAME_RANGE_WRAPPER(VRNS, suffix, core, long long)    \
  VRN_NAME_RANGE_WRAPPER(VRNL, suffix, core, long long)

VRN_NAME_RANGE_WRAPPERS(getcolname, lp_get_colname)
VRN_NAME_RANGE_WRAPPERS(getrowname, lp_get_rowname)
VRN_NAME_RANGE_WRAPPERS(getsosname, sos_get_names)
VRN_NAME_RANGE_WRAPPERS(getmipstartname, mipstart_get_names)

namespace {
int colindex(CVRNENVptr env, CVRNLPptr lp, const char* name, int* index_p) {
  return get_index(env, lp, name, index_p, lp_get_colindex, col_names_state);
}
int rowindex(CVRNENVptr env, CVRNLPptr lp, const char* name, int* index_p) {
  return get_index(env, lp, name, index_p, lp_get_rowindex, row_names_state);
}
int sosindex(CVRNENVptr env, CVRNLPptr lp, const char* name, int* index_p) {
  return get_index(env, lp, name, index_p, sos_find_name, sos_names_state);
}
int mipstartindex(CVRNENVptr env, CVRNLPptr lp, const char* name, int* index_p) {
  return get_index(env, lp, name, index_p, mipstart_get_index, mipstart_names_state);
}
}  // namespace

VRN_WRAPPERS_ALL_FAMILIES(int, getcolindex,
                          (CVRNENVptr env, CVRNLPptr lp, const char* lname_str, int* index_p),
                          colindex, (env, lp, lname_str, index_p))
VRN_WRAPPERS_ALL_FAMILIES(int, getrowindex,
                          (CVRNENVptr env, CVRNLPptr lp, const char* lname_str, int* index_p),
                          rowindex, (env, lp, lname_str, index_p))
VRN_WRAPPERS_ALL_FAMILIES(int, getsosindex,
                          (CVRNENVptr env, CVRNLPptr lp, const char* lname_str, int* index_p),
                          sosindex, (env, lp, lname_str, index_p))
VRN_WRAPPERS_ALL_FAMILIES(int, getmipstartindex,
                          (CVRNENVptr env, CVRNLPptr lp, const char* lname, int* index_p),
                          mipstartindex, (env, lp, lname, index_p))

// The int family takes an int space and surplus, the S and L families 64-bit ones.
#define VRN_TEXT_WRAPPERS(suffix, core)                                                      \
  extern "C" int vrnw_VRN##suffix(CVRNENVptr env, CVRNLPptr lp, char* buf_str, int bufspace, \
                                  int* surplus_p) {                                          \
    return get_text(env, lp, buf_str, bufspace, surplus_p, core);                            \
  }                                                                                          \
  extern "C" int vrnw_VRNS##suffix(CVRNENVptr env, CVRNLPptr lp, char* buf_str,              \
                                   long long bufspace, long long* surplus_p) {               \
    return get_text(env, lp, buf_str, bufspace, surplus_p, core);                            \
  }                                                                                          \
  extern "C" int vrnw_VRNL##suffix(CVRNENVptr env, CVRNLPptr lp, char* buf_str,              \
                                   long long bufspace, long long* surplus_p) {               \
    return get_text(env, lp, buf_str, bufspace, surplus_p, core);                            \
  }

VRN_TEXT_WRAPPERS(getprobname, lp_get_probname_utf8)
VRN_TEXT_WRAPPERS(getobjname, lp_get_objname_utf8)
