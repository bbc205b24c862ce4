// Implementation wrappers of the parameter-file and parameter-set functions.
// No argument changes width between the families, so each function has one
// body and three thin instantiations. Every set function refuses a set that
// another environment owns before it looks at anything else the set holds.
#include "api/api_frame.h"
#include "api/gen/wrappers.h"
#include "api/wrap_param_shared.h"
#include "params/paramfile.h"
#include "params/paramset.h"
#include "runtime/chan.h"

namespace {

// The environment, then the set: another environment's set 1002, none 1004.
int check_set(vrnenv* env, const vrnparamset* set) {
  if (int status = api_check_env(env, nullptr)) return status;
  if (set == nullptr) return 1004;
  return paramset_owned_by(env, set) ? 0 : 1002;
}

// check_set, then the parameter number against the fixed list.
int check_set_param(vrnenv* env, const vrnparamset* set, int id) {
  if (int status = check_set(env, set)) return status;
  return param_id_excluded(env, id) ? 1013 : 0;
}

// A file that cannot be opened for writing is reported with its name.
int report_unwritable(vrnenv* env, const char* name, int status) {
  if (status != 1422) return status;
  chan_printf(env, env->chan_error, err_message_text(env, 1422), name);
  return -1422;
}

vrnparamset* create_set(CVRNENVptr handle, int* status_p) {
  return api_create_call<vrnparamset>(handle, status_p, [&](vrnenv* env, vrnparamset*& set) {
    if (int status = api_check_env(env, nullptr)) return status;
    return paramset_create(env, &set);
  });
}

int free_set(CVRNENVptr handle, VRNPARAMSET* set_p) {
  return api_call(handle, [&](vrnenv* env) {
    if (int status = api_check_env(env, nullptr)) return status;
    return paramset_free(env, set_p);
  });
}

template <class T, class Core>
int add_value(CVRNENVptr handle, VRNPARAMSET set, int id, T value, Core core) {
  return api_call(handle, [&](vrnenv* env) {
    if (int status = check_set_param(env, set, id)) return status;
    return core(env, set, id, value);
  });
}

int add_int(CVRNENVptr h, VRNPARAMSET s, int id, VRNINT v) {
  return add_value(h, s, id, static_cast<int32_t>(v), paramset_add_int);
}
int add_long(CVRNENVptr h, VRNPARAMSET s, int id, VRNLONG v) {
  return add_value(h, s, id, static_cast<int64_t>(v), paramset_add_long);
}
int add_dbl(CVRNENVptr h, VRNPARAMSET s, int id, double v) {
  return add_value(h, s, id, v, paramset_add_dbl);
}

int add_str(CVRNENVptr handle, VRNPARAMSET set, int id, const char* text) {
  return api_call(handle, [&](vrnenv* env) {
    if (int status = check_set_param(env, set, id)) return status;
    if (text == nullptr) return 1004;
    return api_param_text_in(env, id, text, [&](const char* value) {
      return paramset_add_str(env, set, id, value);
    });
  });
}

template <class T, class Core>
int get_value(CVRNENVptr handle, VRNPARAMSET set, int id, T* value_p, Core core) {
  return api_call(handle, [&](vrnenv* env) {
    if (int status = check_set_param(env, set, id)) return status;
    if (value_p == nullptr) return 1004;
    return core(env, set, id, value_p);
  });
}

int get_int(CVRNENVptr h, VRNPARAMSET s, int id, VRNINT* v) {
  return get_value(h, s, id, v, paramset_get_int);
}
int get_long(CVRNENVptr h, VRNPARAMSET s, int id, VRNLONG* v) {
  return get_value(h, s, id, v, [](vrnenv* env, const vrnparamset* set, int id, VRNLONG* out) {
    int64_t value = 0;
    const int status = paramset_get_long(env, set, id, &value);
    if (status == 0) *out = value;
    return status;
  });
}
int get_dbl(CVRNENVptr h, VRNPARAMSET s, int id, double* v) {
  return get_value(h, s, id, v, paramset_get_dbl);
}

int get_str(CVRNENVptr handle, VRNPARAMSET set, int id, char* buffer) {
  return api_call(handle, [&](vrnenv* env) {
    if (int status = check_set_param(env, set, id)) return status;
    if (buffer == nullptr) return 1004;
    return api_param_text_out(env, id, buffer,
                              [&](char* out) { return paramset_get_str(env, set, id, out); });
  });
}

int del_entry(CVRNENVptr handle, VRNPARAMSET set, int id) {
  return api_call(handle, [&](vrnenv* env) {
    if (int status = check_set_param(env, set, id)) return status;
    paramset_del(env, set, id);
    return 0;
  });
}

// The numbers are written only when the array holds all of them.
int get_ids(CVRNENVptr handle, VRNPARAMSET set, int* cnt_p, int* ids, int space, int* surplus_p) {
  if (surplus_p != nullptr) *surplus_p = 0;
  vrnenv* env = api_working_env(handle);
  const int status = api_guarded([&] {
    if (int status = check_set(env, set)) return status;
    if (space > 0 && ids == nullptr) return 1004;
    return paramset_get_ids(env, set, cnt_p, ids, space, surplus_p);
  });
  return api_finish_sized(env, status, space);
}

int apply_set(VRNENV handle, VRNPARAMSET set) {
  return api_call(handle, [&](vrnenv* env) {
    if (int status = api_check_env(env, nullptr)) return status;
    if (set == nullptr) return 0;
    if (!paramset_owned_by(env, set)) return 1002;
    return paramset_apply(env, set);
  });
}

// No frame: the handle goes to the core as passed, which writes through the
// interface functions and so reports its own failures.
int copy_set(CVRNENVptr handle, VRNPARAMSET dst, VRNPARAMSET src) {
  if (dst == nullptr || src == nullptr) return 1004;
  const int status = paramset_copy(const_cast<VRNENV>(handle), dst, src);
  return status < 0 ? -status : status;
}

int read_set(VRNENV handle, VRNPARAMSET set, const char* name) {
  return api_call(handle, [&](vrnenv* env) {
    if (int status = check_set(env, set)) return status;
    if (name == nullptr) return 1004;
    return paramset_readcopy(env, set, name);
  });
}

int write_set(CVRNENVptr handle, VRNPARAMSET set, const char* name) {
  return api_call(handle, [&](vrnenv* env) {
    if (int status = check_set(env, set)) return status;
    return report_unwritable(env, name, paramset_write(env, set, name));
  });
}

int read_params(VRNENV handle, const char* name) {
  return api_call(handle, [&](vrnenv* env) {
    if (int status = api_check_env(env, nullptr)) return status;
    if (name == nullptr) return 1004;
    return param_file_readcopy(env, name);
  });
}

int write_params(CVRNENVptr handle, const char* name) {
  return api_call(handle, [&](vrnenv* env) {
    if (int status = api_check_env(env, nullptr)) return status;
    return report_unwritable(env, name, param_file_write(env, name));
  });
}

int write_params_dev(CVRNENVptr handle, const char* name, VRNIODEV* dev) {
  return api_call(handle, [&](vrnenv* env) {
    if (int status = api_check_env(env, nullptr)) return status;
    return param_file_write_dev(env, name, dev);
  });
}

}  // namespace

VRN_WRAPPERS_ALL_FAMILIES(VRNPARAMSET, paramsetcreate, (CVRNENVptr env, int* status_p),
                          create_set, (env, status_p))
VRN_WRAPPERS_ALL_FAMILIES(int, paramsetfree, (CVRNENVptr env, VRNPARAMSET* ps_p), free_set,
                          (env, ps_p))
VRN_WRAPPERS_ALL_FAMILIES(int, paramsetaddint,
                          (CVRNENVptr env, VRNPARAMSET ps, int whichparam, VRNINT newvalue),
                          add_int, (env, ps, whichparam, newvalue))
VRN_WRAPPERS_ALL_FAMILIES(int, paramsetaddlong,
                          (CVRNENVptr env, VRNPARAMSET ps, int whichparam, VRNLONG newvalue),
                          add_long, (env, ps, whichparam, newvalue))
VRN_WRAPPERS_ALL_FAMILIES(int, paramsetadddbl,
                          (CVRNENVptr env, VRNPARAMSET ps, int whichparam, double newvalue),
                          add_dbl, (env, ps, whichparam, newvalue))
VRN_WRAPPERS_ALL_FAMILIES(int, paramsetaddstr,
                          (CVRNENVptr env, VRNPARAMSET ps, int whichparam, const char* svalue),
                          add_str, (env, ps, whichparam, svalue))
VRN_WRAPPERS_ALL_FAMILIES(int, paramsetgetint,
                          (CVRNENVptr env, VRNPARAMSET ps, int whichparam, VRNINT* ival_p),
                          get_int, (env, ps, whichparam, ival_p))
VRN_WRAPPERS_ALL_FAMILIES(int, paramsetgetlong,
                          (CVRNENVptr env, VRNPARAMSET ps, int whichparam, VRNLONG* ival_p),
                          get_long, (env, ps, whichparam, ival_p))
VRN_WRAPPERS_ALL_FAMILIES(int, paramsetgetdbl,
                          (CVRNENVptr env, VRNPARAMSET ps, int whichparam, double* dval_p),
                          get_dbl, (env, ps, whichparam, dval_p))
VRN_WRAPPERS_ALL_FAMILIES(int, paramsetgetstr,
                          (CVRNENVptr env, VRNPARAMSET ps, int whichparam, char* sval), get_str,
                          (env, ps, whichparam, sval))
VRN_WRAPPERS_ALL_FAMILIES(int, paramsetdel, (CVRNENVptr env, VRNPARAMSET ps, int whichparam),
                          del_entry, (env, ps, whichparam))
VRN_WRAPPERS_ALL_FAMILIES(int, paramsetgetids,
                          (CVRNENVptr env, VRNPARAMSET ps, int* cnt_p, int* whichparams,
                           int pspace, int* surplus_p),
                          get_ids, (env, ps, cnt_p, whichparams, pspace, surplus_p))
VRN_WRAPPERS_ALL_FAMILIES(int, paramsetapply, (VRNENV env, VRNPARAMSET ps), apply_set, (env, ps))
VRN_WRAPPERS_ALL_FAMILIES(int, paramsetcopy,
                          (CVRNENVptr env, VRNPARAMSET targetps, VRNPARAMSET sourceps), copy_set,
                          (env, targetps, sourceps))
VRN_WRAPPERS_ALL_FAMILIES(int, paramsetreadcopy,
                          (VRNENV env, VRNPARAMSET ps, const char* filename_str), read_set,
                          (env, ps, filename_str))
VRN_WRAPPERS_ALL_FAMILIES(int, paramsetwrite,
                          (CVRNENVptr env, VRNPARAMSET ps, const char* filename_str), write_set,
                          (env, ps, filename_str))
VRN_WRAPPERS_ALL_FAMILIES(int, readcopyparam, (VRNENV env, const char* filename_str), read_params,
                          (env, filename_str))
VRN_WRAPPERS_ALL_FAMILIES(int, writeparam, (CVRNENVptr env, const char* filename_str),
                          write_params, (env, filename_str))
VRN_WRAPPERS_ALL_FAMILIES(int, Ewriteparamdev,
                          (CVRNENVptr env, const char* filename, VRNIODEV* dev), write_params_dev,
                          (env, filename, dev))
