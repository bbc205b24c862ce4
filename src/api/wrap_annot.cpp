// Implementation wrappers of the annotation functions. The long and double
// functions are twins over the two lists of a problem; the three families
// differ only in the width of the name getter's size and surplus.
#include <string.h>

#include "api/api_frame.h"
#include "api/gen/wrappers.h"
#include "api/wrap_name_out.h"
#include "api/wrap_utf8_name.h"
#include "io/encoding.h"
#include "model/annot.h"
#include "problem/lp.h"
#include "runtime/check.h"
#include "runtime/mem.h"

namespace {

// Environment and the problem passed itself, fixed copies included.
int check_valid(vrnenv* env, const vrnlp* clp) {
  vrnlp* lp = const_cast<vrnlp*>(clp);
  if (int rc = api_check_env(env, lp)) return rc;
  return lp_is_valid(lp) ? 0 : 1009;
}

// Environment and the problem a fixed copy was made from.
int check_source_wrap_annot(vrnenv* env, const vrnlp* clp, vrnlp** work) {
  return api_check_env_problem(env, const_cast<vrnlp*>(clp), work);
}

int check_index(const vrnlp* lp, int type, int index) {
  return index >= 0 && index < annot_count(lp, type) ? 0 : 1200;
}

// A name from the caller, converted to UTF-8 for the core; the caller's own
// text is the one tested for control characters.
template <class Core>
int with_name_wrap_annot(vrnenv* env, const char* name, Core core) {
  if (name == nullptr) return 1004;
  return api_with_utf8_name(env, name, core);
}

template <int Type, class T>
int new_annot(CVRNENVptr handle, VRNLP lp, const char* name, T def) {
  return api_call(handle, [&](vrnenv* env) {
    if (int rc = check_valid(env, lp)) return rc;
    return with_name_wrap_annot(env, name, [&](const char* utf8) {
      vrnannotvalue v;
      if constexpr (Type == kAnnotLong) {
        v.l = def;
      } else {
        v.d = def;
      }
      return annot_new(env, lp, Type, utf8, v);
    });
  });
}

template <int Type>
int del_annot(CVRNENVptr handle, VRNLP lp, int index) {
  return api_call(handle, [&](vrnenv* env) {
    if (int rc = api_check_env_single_problem(env, lp)) return rc;
    if (int rc = check_index(lp, Type, index)) return rc;
    return annot_delete_range_of(env, lp, Type, index, index);
  });
}

template <int Type>
int del_annots(CVRNENVptr handle, VRNLP lp, int begin, int end, const char* fn) {
  return api_call(handle, [&](vrnenv* env) {
    if (int rc = api_check_env_single_problem(env, lp)) return rc;
    if (!api_check_begin_end(env, fn, begin, end, 0, annot_count(lp, Type))) return 1200;
    return annot_delete_range_of(env, lp, Type, begin, end);
  });
}

// Informational callbacks may count; a failure is reported and counts 0.
template <int Type>
int num_annots(CVRNENVptr handle, CVRNLPptr lp) {
  return api_value_call<int>(handle, 0, [&](vrnenv* env, int& n) {
    vrnlp* work = nullptr;
    int rc = check_source_wrap_annot(env, lp, &work);
    if (rc != 0 && rc != 1804) return rc;
    n = annot_count(work, Type);
    return 0;
  });
}

template <int Type>
int annot_index(CVRNENVptr handle, CVRNLPptr lp, const char* name, int* index_p) {
  return api_call(handle, [&](vrnenv* env) {
    if (int rc = check_valid(env, lp)) return rc;
    return with_name_wrap_annot(
        env, name, [&](const char* utf8) { return annot_find(lp, Type, utf8, index_p); });
  });
}

template <int Type, class Size>
int annot_name_get(CVRNENVptr handle, CVRNLPptr lp, int index, char* buf, Size size,
                   Size* surplus_p) {
  return api_name_out(handle, buf, size, surplus_p,
                      [&](vrnenv* env, char* temp, int64_t internal, int64_t* isurplus) {
                        vrnlp* work = nullptr;
                        if (int r = check_source_wrap_annot(env, lp, &work)) return r;
                        if (int r = check_index(work, Type, index)) return r;
                        return annot_name(work, Type, index, temp, internal, isurplus);
                      });
}

template <int Type, class T>
int annot_defval(CVRNENVptr handle, CVRNLPptr lp, int index, T* def_p) {
  return api_call(handle, [&](vrnenv* env) {
    vrnlp* work = nullptr;
    if (int rc = check_source_wrap_annot(env, lp, &work)) return rc;
    if (int rc = check_index(work, Type, index)) return rc;
    if (def_p == nullptr) return 0;
    const vrnannotvalue& v = annot_list(work, Type)->items[index]->def;
    if constexpr (Type == kAnnotLong) {
      *def_p = v.l;
    } else {
      *def_p = v.d;
    }
    return 0;
  });
}

template <int Type, class T>
int set_annots(CVRNENVptr handle, VRNLP lp, int index, int objtype, int cnt, const int* ind,
               const T* values) {
  static_assert(sizeof(T) == sizeof(vrnannotvalue));
  return api_call(handle, [&](vrnenv* env) {
    if (int rc = api_check_env_single_problem(env, lp)) return rc;
    if (objtype < 0 || objtype >= kAnnotObjectTypes || cnt < 0) return 1003;
    if (ind == nullptr || values == nullptr) return 1004;
    if (int rc = check_index(lp, Type, index)) return rc;
    // Both members of the value record are 64 bits wide, so the caller's
    // array is read as it is.
    return annot_set_values(env, lp, Type, index, objtype, cnt, ind,
                            reinterpret_cast<const vrnannotvalue*>(values));
  });
}

template <int Type, class T>
int get_annots(CVRNENVptr handle, CVRNLPptr lp, int index, int objtype, T* values, int begin,
               int end) {
  static_assert(sizeof(T) == sizeof(vrnannotvalue));
  return api_call(handle, [&](vrnenv* env) {
    vrnlp* work = nullptr;
    if (int rc = check_source_wrap_annot(env, lp, &work)) return rc;
    if (objtype < 0 || objtype >= kAnnotObjectTypes) return 1003;
    if (values == nullptr) return 1004;
    if (int rc = check_index(work, Type, index)) return rc;
    // The message names these functions the same way in every family.
    const char* fn = Type == kAnnotLong ? "VRNgetlongannotations" : "VRNgetdblannotations ";
    return annot_get_values(env, work, Type, index, objtype,
                            reinterpret_cast<vrnannotvalue*>(values), begin, end, fn);
  });
}

constexpr int L = kAnnotLong;
constexpr int D = kAnnotDbl;

}  // namespace

#define VRN_ANNOT_WRAPPERS(fam)                                                                  \
  extern "C" int vrnw_##fam##newlongannotation(CVRNENVptr env, VRNLP lp, const char* name,       \
                                               VRNLONG def) {                                    \
    return new_annot<L, int64_t>(env, lp, name, def);                                            \
  }                                                                                              \
  extern "C" int vrnw_##fam##newdblannotation(CVRNENVptr env, VRNLP lp, const char* name,        \
                                              double def) {                                      \
    return new_annot<D, double>(env, lp, name, def);                                             \
  }                                                                                              \
  extern "C" int vrnw_##fam##dellongannotation(CVRNENVptr env, VRNLP lp, int idx) {              \
    return del_annot<L>(env, lp, idx);                                                           \
  }                                                                                              \
  extern "C" int vrnw_##fam##deldblannotation(CVRNENVptr env, VRNLP lp, int idx) {               \
    return del_annot<D>(env, lp, idx);                                                           \
  }                                                                                              \
  extern "C" int vrnw_##fam##dellongannotations(CVRNENVptr env, VRNLP lp, int b, int e) {        \
    return del_annots<L>(env, lp, b, e, #fam "dellongannotations");                              \
  }                                                                                              \
  extern "C" int vrnw_##fam##deldblannotations(CVRNENVptr env, VRNLP lp, int b, int e) {         \
    return del_annots<D>(env, lp, b, e, #fam "deldblannotations");                               \
  }                                                                                              \
  extern "C" int vrnw_##fam##getnumlongannotations(CVRNENVptr env, CVRNLPptr lp) {               \
    return num_annots<L>(env, lp);                                                               \
  }                                                                                              \
  extern "C" int vrnw_##fam##getnumdblannotations(CVRNENVptr env, CVRNLPptr lp) {                \
    return num_annots<D>(env, lp);                                                               \
  }                                                                                              \
  extern "C" int vrnw_##fam##getlongannotationindex(CVRNENVptr env, CVRNLPptr lp,                \
                                                    const char* name, int* index_p) {            \
    return annot_index<L>(env, lp, name, index_p);                                               \
  }                                                                                              \
  extern "C" int vrnw_##fam##getdblannotationindex(CVRNENVptr env, CVRNLPptr lp,                 \
                                                   const char* name, int* index_p) {             \
    return annot_index<D>(env, lp, name, index_p);                                               \
  }                                                                                              \
  extern "C" int vrnw_##fam##getlongannotationdefval(CVRNENVptr env, CVRNLPptr lp, int idx,      \
                                                     VRNLONG* def_p) {                           \
    return annot_defval<L>(env, lp, idx, def_p);                                                 \
  }                                                                                              \
  extern "C" int vrnw_##fam##getdblannotationdefval(CVRNENVptr env, CVRNLPptr lp, int idx,       \
                                                    double* def_p) {                             \
    return annot_defval<D>(env, lp, idx, def_p);                                                 \
  }                                                                                              \
  extern "C" int vrnw_##fam##setlongannotations(CVRNENVptr env, VRNLP lp, int idx, int objtype,  \
                                                int cnt, const int* ind, const VRNLONG* val) {   \
    return set_annots<L>(env, lp, idx, objtype, cnt, ind, val);                                  \
  }                                                                                              \
  extern "C" int vrnw_##fam##setdblannotations(CVRNENVptr env, VRNLP lp, int idx, int objtype,   \
                                               int cnt, const int* ind, const double* val) {     \
    return set_annots<D>(env, lp, idx, objtype, cnt, ind, val);                                  \
  }                                                                                              \
  extern "C" int vrnw_##fam##getlongannotations(CVRNENVptr env, CVRNLPptr lp, int idx,           \
                                                int objtype, VRNLONG* val, int b, int e) {       \
    return get_annots<L>(env, lp, idx, objtype, val, b, e);                                      \
  }                                                                                              \
  extern "C" int vrnw_##fam##getdblannotations(CVRNENVptr env, CVRNLPptr lp, int idx,            \
                                               int objtype, double* val, int b, int e) {         \
    return get_annots<D>(env, lp, idx, objtype, val, b, e);                                      \
  }

VRN_ANNOT_WRAPPERS(VRN)
VRN_ANNOT_WRAPPERS(VRNS)
VRN_ANNOT_WRAPPERS(VRNL)

extern "C" int vrnw_VRNgetlongannotationname(CVRNENVptr env, CVRNLPptr lp, int idx, char* buf,
                                             int size, int* surplus_p) {
  return annot_name_get<L>(env, lp, idx, buf, size, surplus_p);
}
extern "C" int vrnw_VRNgetdblannotationname(CVRNENVptr env, CVRNLPptr lp, int idx, char* buf,
                                            int size, int* surplus_p) {
  return annot_name_get<D>(env, lp, idx, buf, size, surplus_p);
}
#define VRN_ANNOT_NAME_WIDE(fam)                                                                 \
  extern "C" int vrnw_##fam##getlongannotationname(CVRNENVptr env, CVRNLPptr lp, int idx,        \
                                                   char* buf, long long size,                    \
                                                   long long* surplus_p) {                       \
    return annot_name_get<L>(env, lp, idx, buf, size, surplus_p);                                \
  }                                                                                              \
  extern "C" int vrnw_##fam##getdblannotationname(CVRNENVptr env, CVRNLPptr lp, int idx,         \
                                                  char* buf, long long size,                     \
                                                  long long* surplus_p) {                        \
    return annot_name_get<D>(env, lp, idx, buf, size, surplus_p);                                \
  }
VRN_ANNOT_NAME_WIDE(VRNS)
VRN_ANNOT_NAME_WIDE(VRNL)
