// Implementation wrappers of the parameter functions of the interface. No
// argument changes width between the families, so each function has one body
// and three thin instantiations. The frame checks the environment; the
// wrappers add the fixed list, pointer checks and the conversion of the one
// encoded string parameter (the CPU mask) and of parameter names between the
// interface encoding and UTF-8.
#include <string.h>

#include "api/api_frame.h"
#include "api/gen/wrappers.h"
#include "api/wrap_param_shared.h"
#include "io/encoding.h"
#include "params/params.h"
#include "runtime/check.h"
#include "runtime/mem.h"

namespace {

template <class T, class Core>
int get_value(CVRNENVptr handle, int id, T* value_p, Core core) {
  return api_call(handle, [&](vrnenv* env) {
    if (int status = api_check_env_and_param(env, id)) return status;
    if (value_p == nullptr) return 1004;
    return core(env, id, value_p);
  });
}

template <class T, class Core>
int set_value(VRNENV handle, int id, T value, Core core) {
  return api_call(handle, [&](vrnenv* env) {
    if (int status = api_check_env_and_param(env, id)) return status;
    return core(env, id, value);
  });
}

template <class T, class Core>
int info_value(CVRNENVptr handle, int id, T* def_p, T* min_p, T* max_p, Core core) {
  return api_call(handle, [&](vrnenv* env) {
    if (int status = api_check_env_and_param(env, id)) return status;
    return core(env, id, def_p, min_p, max_p);
  });
}

int get_int(CVRNENVptr h, int id, VRNINT* v) { return get_value(h, id, v, param_api_get_int); }
int get_long(CVRNENVptr h, int id, VRNLONG* v) {
  return get_value(h, id, v, [](vrnenv* env, int id, VRNLONG* out) {
    int64_t value = 0;
    const int status = param_api_get_long(env, id, &value);
    if (status == 0) *out = value;
    return status;
  });
}
int get_dbl(CVRNENVptr h, int id, double* v) { return get_value(h, id, v, param_api_get_dbl); }

int set_int(VRNENV h, int id, VRNINT v) { return set_value(h, id, v, param_api_set_int); }
int set_long(VRNENV h, int id, VRNLONG v) {
  return set_value(h, id, static_cast<int64_t>(v), param_api_set_long);
}
int set_dbl(VRNENV h, int id, double v) { return set_value(h, id, v, param_api_set_dbl); }

int info_int(CVRNENVptr h, int id, VRNINT* d, VRNINT* mn, VRNINT* mx) {
  return info_value(h, id, d, mn, mx, param_api_info_int);
}
int info_long(CVRNENVptr h, int id, VRNLONG* d, VRNLONG* mn, VRNLONG* mx) {
  return info_value(h, id, d, mn, mx,
                    [](vrnenv* env, int id, VRNLONG* d, VRNLONG* mn, VRNLONG* mx) {
                      int64_t vd = 0, vmin = 0, vmax = 0;
                      const int status = param_api_info_long(env, id, &vd, &vmin, &vmax);
                      if (status != 0) return status;
                      if (d != nullptr) *d = vd;
                      if (mn != nullptr) *mn = vmin;
                      if (mx != nullptr) *mx = vmax;
                      return 0;
                    });
}
int info_dbl(CVRNENVptr h, int id, double* d, double* mn, double* mx) {
  return info_value(h, id, d, mn, mx, param_api_info_dbl);
}

// String values: only the CPU mask is converted; every other text is copied
// straight into the caller's buffer (at most 513 bytes with the terminator).
template <class Core>
int get_text(CVRNENVptr handle, int id, char* buffer, Core core) {
  return api_call(handle, [&](vrnenv* env) {
    if (int status = api_check_env_and_param(env, id)) return status;
    if (buffer == nullptr) return 1004;
    return api_param_text_out(env, id, buffer, [&](char* out) { return core(env, id, out); });
  });
}

int get_str(CVRNENVptr h, int id, char* buf) { return get_text(h, id, buf, param_api_get_str); }
int info_str(CVRNENVptr h, int id, char* buf) { return get_text(h, id, buf, param_api_info_str); }

int set_str(VRNENV handle, int id, const char* text) {
  return api_call(handle, [&](vrnenv* env) {
    if (int status = api_check_env_and_param(env, id)) return status;
    if (text == nullptr) return 1004;
    return api_param_text_in(env, id, text,
                             [&](const char* value) { return param_api_set_str(env, id, value); });
  });
}

// Names always go out through the conversion; the fixed list does not hide
// them.
template <class Core>
int get_name(CVRNENVptr handle, int id, char* buffer, Core core) {
  return api_call(handle, [&](vrnenv* env) {
    if (int status = api_check_env(env, nullptr)) return status;
    if (buffer == nullptr) return 1004;
    return api_text_out(env, buffer, [&](char* utf8) { return core(env, id, utf8); });
  });
}

int get_param_name(CVRNENVptr h, int id, char* buf) {
  return get_name(h, id, buf, param_api_get_name);
}
int get_param_hiername(CVRNENVptr h, int id, char* buf) {
  return get_name(h, id, buf, param_get_hiername);
}

int get_param_num(CVRNENVptr handle, const char* name, int* id_p) {
  return api_call(handle, [&](vrnenv* env) {
    if (int status = api_check_env(env, nullptr)) return status;
    // A NULL name is refused like every other missing argument.
    if (id_p == nullptr || name == nullptr) return 1004;
    const char* utf8 = nullptr;
    char* to_free = nullptr;
    if (int status = enc_api_string_to_utf8(env, name, &utf8, &to_free)) return status;
    int status = str_check_ctrl(name);
    if (status == 0) status = param_api_get_num(env, utf8, id_p);
    mem_free_null(env->allocator, &to_free);
    if (status == 0 && param_id_excluded(env, *id_p)) status = 1013;
    return status;
  });
}

int get_param_type(CVRNENVptr handle, int id, int* type_p) {
  return api_call(handle, [&](vrnenv* env) {
    if (int status = api_check_env_and_param(env, id)) return status;
    if (type_p == nullptr) return 1004;
    return param_api_get_type(env, id, type_p);
  });
}

// The ids are written only when the array holds all of them, so a short
// array never receives a partial list.
int get_chg_param(CVRNENVptr handle, int* cnt_p, int* ids, int space, int* surplus_p) {
  if (surplus_p != nullptr) *surplus_p = 0;
  vrnenv* env = api_working_env(handle);
  const int status = api_guarded([&] {
    if (int status = api_check_env(env, nullptr)) return status;
    if (space > 0 && ids == nullptr) return 1004;
    int none_space = 0;
    (void)param_list_changed(env, nullptr, nullptr, 0, &none_space);
    const int changed = -none_space;
    if (space < changed) {
      if (cnt_p != nullptr) *cnt_p = 0;
      if (surplus_p != nullptr) *surplus_p = space - changed;
      return 1207;
    }
    return param_list_changed(env, cnt_p, ids, space, surplus_p);
  });
  return api_finish_sized(env, status, space);
}

int set_defaults(VRNENV handle) {
  return api_call_quiet(handle, [&](vrnenv* env) {
    if (int status = api_check_env(env, nullptr)) return status;
    return param_api_setdefaults(env);
  });
}

}  // namespace

VRN_WRAPPERS_ALL_FAMILIES(int, getintparam, (CVRNENVptr env, int whichparam, VRNINT* value_p),
                          get_int, (env, whichparam, value_p))
VRN_WRAPPERS_ALL_FAMILIES(int, getlongparam, (CVRNENVptr env, int whichparam, VRNLONG* value_p),
                          get_long, (env, whichparam, value_p))
VRN_WRAPPERS_ALL_FAMILIES(int, getdblparam, (CVRNENVptr env, int whichparam, double* value_p),
                          get_dbl, (env, whichparam, value_p))
VRN_WRAPPERS_ALL_FAMILIES(int, getstrparam, (CVRNENVptr env, int whichparam, char* value_str),
                          get_str, (env, whichparam, value_str))
VRN_WRAPPERS_ALL_FAMILIES(int, setintparam, (VRNENV env, int whichparam, VRNINT newvalue), set_int,
                          (env, whichparam, newvalue))
VRN_WRAPPERS_ALL_FAMILIES(int, setlongparam, (VRNENV env, int whichparam, VRNLONG newvalue),
                          set_long, (env, whichparam, newvalue))
VRN_WRAPPERS_ALL_FAMILIES(int, setdblparam, (VRNENV env, int whichparam, double newvalue), set_dbl,
                          (env, whichparam, newvalue))
VRN_WRAPPERS_ALL_FAMILIES(int, setstrparam, (VRNENV env, int whichparam, const char* newvalue_str),
                          set_str, (env, whichparam, newvalue_str))
VRN_WRAPPERS_ALL_FAMILIES(int, infointparam,
                          (CVRNENVptr env, int whichparam, VRNINT* defvalue_p, VRNINT* minvalue_p,
                           VRNINT* maxvalue_p),
                          info_int, (env, whichparam, defvalue_p, minvalue_p, maxvalue_p))
VRN_WRAPPERS_ALL_FAMILIES(int, infolongparam,
                          (CVRNENVptr env, int whichparam, VRNLONG* defvalue_p, VRNLONG* minvalue_p,
                           VRNLONG* maxvalue_p),
                          info_long, (env, whichparam, defvalue_p, minvalue_p, maxvalue_p))
VRN_WRAPPERS_ALL_FAMILIES(int, infodblparam,
                          (CVRNENVptr env, int whichparam, double* defvalue_p, double* minvalue_p,
                           double* maxvalue_p),
                          info_dbl, (env, whichparam, defvalue_p, minvalue_p, maxvalue_p))
VRN_WRAPPERS_ALL_FAMILIES(int, infostrparam, (CVRNENVptr env, int whichparam, char* defvalue_str),
                          info_str, (env, whichparam, defvalue_str))
VRN_WRAPPERS_ALL_FAMILIES(int, getparamname, (CVRNENVptr env, int whichparam, char* name_str),
                          get_param_name, (env, whichparam, name_str))
VRN_WRAPPERS_ALL_FAMILIES(int, getparamhiername, (CVRNENVptr env, int whichparam, char* name_str),
                          get_param_hiername, (env, whichparam, name_str))
VRN_WRAPPERS_ALL_FAMILIES(int, getparamnum,
                          (CVRNENVptr env, const char* name_str, int* whichparam_p), get_param_num,
                          (env, name_str, whichparam_p))
VRN_WRAPPERS_ALL_FAMILIES(int, getparamtype, (CVRNENVptr env, int whichparam, int* paramtype),
                          get_param_type, (env, whichparam, paramtype))
VRN_WRAPPERS_ALL_FAMILIES(int, getchgparam,
                          (CVRNENVptr env, int* cnt_p, int* paramnum, int pspace, int* surplus_p),
                          get_chg_param, (env, cnt_p, paramnum, pspace, surplus_p))
VRN_WRAPPERS_ALL_FAMILIES(int, setdefaults, (VRNENV env), set_defaults, (env))

namespace {

int fix_param(CVRNENVptr handle, int id) {
  return api_call(handle, [&](vrnenv* env) {
    if (int status = api_check_env(env, nullptr)) return status;
    return param_exclude(env, id);
  });
}

int encoded_str_param(CVRNENVptr handle, int id, int* flag_p) {
  return api_call(handle, [&](vrnenv* env) {
    if (int status = api_check_env(env, nullptr)) return status;
    if (flag_p == nullptr) return 1004;
    return param_api_encoded(env, id, flag_p);
  });
}

}  // namespace

VRN_WRAPPERS_ALL_FAMILIES(int, Efixparam, (CVRNENVptr env, int whichparam), fix_param,
                          (env, whichparam))
VRN_WRAPPERS_ALL_FAMILIES(int, Eencodedstrparam, (CVRNENVptr env, int whichparam, int* isencoded_p),
                          encoded_str_param, (env, whichparam, isencoded_p))
