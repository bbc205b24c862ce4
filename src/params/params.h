// Parameters: the six parameter blocks an environment owns, the static
// descriptor of every parameter, the typed operations that read, write,
// bound-check and reset values, lookups by number and by name, resetting to
// defaults, the environment's fixed list and the cores of the public parameter
// functions. The catalogue itself is param_catalogue.def; parameter files and
// parameter sets build on these functions and live elsewhere.
#pragma once

#include <stddef.h>
#include <stdint.h>

struct vrnenv;

// Texts hold at most this many characters (plus the terminating NUL).
constexpr int kParamStrMax = 512;
constexpr int kParamStrSize = kParamStrMax + 1;

// Infinite values of the interface.
constexpr int32_t kParamIntInf = 2100000000;
constexpr int64_t kParamLongInf = 9223372036800000000LL;
constexpr double kParamDblInf = 1e75;

// A legacy callback registration: the function and the client's handle. It
// lives in a parameter block so that copying blocks copies registrations.
typedef int (*vrnlegacycb)(vrnenv* env, void* cbdata, int wherefrom, void* handle);
struct vrncbslot {
  vrnlegacycb func;  // NULL when nothing is registered
  void* handle;      // client's handle, passed back unchanged
};

// The profile callback is told only a location code.
typedef int (*vrnprofcb)(vrnenv* env, int code, void* handle);
struct vrnprofslot {
  vrnprofcb func;  // NULL when nothing is registered
  void* handle;
};

// The MIP control callbacks each have a signature of their own; their
// registrations are kept type-erased and cast back by the MIP code that
// sets and calls them.
typedef void (*vrnanycb)(void);
struct vrnanyslot {
  vrnanycb func;  // NULL when nothing is registered
  void* handle;
};
struct vrnmipcallbacks {
  vrnanyslot branch;
  vrnanyslot branch_nosoln;
  vrnanyslot lazy_constraint;
  vrnanyslot user_cut;
  vrnanyslot node;
  vrnanyslot heuristic;
  vrnanyslot incumbent;
  vrnanyslot solve;
  vrnanyslot delete_node;
};

#define VRN_PARAM_CTYPE_INT int32_t
#define VRN_PARAM_CTYPE_LONG int64_t
#define VRN_PARAM_CTYPE_DBL double
#define VRN_PARAM_CTYPE_STR char
#define VRN_PARAM_CDIM_INT
#define VRN_PARAM_CDIM_LONG
#define VRN_PARAM_CDIM_DBL
#define VRN_PARAM_CDIM_STR [kParamStrSize]
// One block member per catalogue row of the block being declared.
#define VRN_PARAM_FIELD(id, type, field, ...) VRN_PARAM_CTYPE_##type field VRN_PARAM_CDIM_##type;

// Main block: ids 1001-1166 (but 1042, 1126, 1138, 1140) and 1600-1601.
struct vrnparams {
#define VRN_MAIN VRN_PARAM_FIELD
#include "params/param_catalogue.def"
  vrncbslot lp_callback;         // LP progress callback
  vrnprofslot prof_callback;     // profile callback
  vrncbslot tuning_callback;     // tuning tool callback
  vrncbslot warning_handler;     // data-check warning printer and its counters
  volatile int* terminate_flag;  // client's terminate flag; NULL when none
  volatile int* py_terminate_flag;     // flag of a scripting binding; NULL when none
  volatile int* async_terminate_flag;  // flag of an asynchronous caller; NULL when none
};

// MIP block: ids 2001-2219, 1042 and 1138.
struct vrnmipparams {
#define VRN_MIP VRN_PARAM_FIELD
#include "params/param_catalogue.def"
  vrncbslot mip_callback;           // MIP progress callback
  vrncbslot info_callback;          // informational callback
  vrncbslot internal_mip_callback;  // set by the MIP driver only
  vrnmipcallbacks control;          // MIP control callbacks
  void* local_search;               // multi-thread local search of the heuristics; no parameter
};

// Barrier block: ids 3001-3041.
struct vrnbarparams {
#define VRN_BAR VRN_PARAM_FIELD
#include "params/param_catalogue.def"
};

// QP block: ids 4001-4016, 1126 and 1140.
struct vrnqpparams {
#define VRN_QP VRN_PARAM_FIELD
#include "params/param_catalogue.def"
};

// Network block: ids 5001-5005.
struct vrnnetparams {
#define VRN_NET VRN_PARAM_FIELD
#include "params/param_catalogue.def"
  vrncbslot net_callback;  // network optimiser callback
};

// Benders block: ids 1500-1516.
struct vrnbendersparams {
#define VRN_BENDERS VRN_PARAM_FIELD
#include "params/param_catalogue.def"
};

// Which block holds a parameter.
enum vrnparamblock : int32_t {
  VRN_PB_MAIN = 0,
  VRN_PB_MIP = 1,
  VRN_PB_BAR = 2,
  VRN_PB_QP = 3,
  VRN_PB_NET = 4,
  VRN_PB_BENDERS = 5,
};

// Sizes of the six blocks, for whole-block copies (env_copy_params).
extern const size_t param_block_sizes[6];

// Type word of a descriptor: value type in the low four bits, then flags.
constexpr int32_t kParamTypeInt = 1;
constexpr int32_t kParamTypeDbl = 2;
constexpr int32_t kParamTypeStr = 3;
constexpr int32_t kParamTypeLong = 4;
constexpr int32_t kParamTypeMask = 0xf;
constexpr int32_t kParamInternal = 0x10;  // no names; listed and filed by number only
constexpr int32_t kParamSymMin = 0x20;    // minimum is a symbolic code
constexpr int32_t kParamSymMax = 0x40;    // maximum is a symbolic code
constexpr int32_t kParamSymDef = 0x80;    // default is a symbolic code

// Symbolic bound codes (vrnparamsym): each stands for the environment's
// largest thread count.
enum vrnparamsym : int32_t {
  VRN_SYM_BARRIER_THREADS = 2147483547,
  VRN_SYM_AUXROOT_THREADS = 2147483548,
  VRN_SYM_2153_THREADS = 2147483549,
  VRN_SYM_2047_THREADS = 2147483550,
  VRN_SYM_2014_THREADS = 2147483551,
  VRN_SYM_THREADS = 2147483552,
};

struct vrnparamops;

// Static, read-only description of one parameter.
struct vrnparamdesc {
  int32_t id;              // parameter number
  int32_t type;            // kParamType* | flags
  int32_t block;           // vrnparamblock
  uint32_t place;          // byte offset of the value within its block
  const char* old_name;    // "VRN_PARAM_..."; NULL for internal parameters
  const char* hier_name;   // "VRNPARAM_..."; NULL for internal parameters
  const vrnparamops* ops;  // typed operations of the value type
  union {
    struct {
      int32_t min, max, def;
    } i;  // int
    struct {
      int64_t min, max, def;
    } l;  // long
    struct {
      double min, max, def;
    } d;            // double
    const char* s;  // string default
  } v;
};

// Typed operations, one table per value type. Every slot takes the
// descriptor and the environment first and reaches the value through the
// descriptor's block and place. Values travel by address; a string value is
// the text pointer itself.
struct vrnparamops {
  // Outputs may be NULL. String: only the default (a char buffer of
  // kParamStrSize bytes); 1003 when a minimum or maximum is asked for.
  int (*info)(const vrnparamdesc* d, vrnenv* env, void* def, void* min, void* max);
  int (*get)(const vrnparamdesc* d, vrnenv* env, void* out);
  // Bound and cross checks, then store: 0, 1014, 1015, 1807, 1003, 1026, 1811.
  int (*set)(const vrnparamdesc* d, vrnenv* env, const void* value);
  int (*set_default)(const vrnparamdesc* d, vrnenv* env);  // no checks, no side effects
  int (*set_min)(const vrnparamdesc* d, vrnenv* env);      // NULL for strings
  int (*set_max)(const vrnparamdesc* d, vrnenv* env);      // NULL for strings
  int (*is_default)(const vrnparamdesc* d, vrnenv* env, const void* value);  // 1 or 0
  // current NULL: the stored value. Sets only when current equals the
  // default; *changed (may be NULL) is 1 only when the value was stored.
  int (*set_if_default)(const vrnparamdesc* d, vrnenv* env, const void* current, const void* value,
                        int* changed);
};

extern const vrnparamops param_ops_int;
extern const vrnparamops param_ops_long;
extern const vrnparamops param_ops_dbl;
extern const vrnparamops param_ops_str;

// The 429 descriptors sorted by id.
constexpr int kParamCount = 429;
extern const vrnparamdesc param_table[kParamCount];

// Address of a descriptor's value in env's blocks.
void* param_value_ptr(const vrnparamdesc* d, vrnenv* env);

// Resolves a symbolic bound code: the thread-count maximum of env
// (2100000000) for the six codes, 0 for anything else.
int32_t param_resolve_sym(vrnenv* env, int32_t code);

// Lookups. NULL for an unknown id.
const vrnparamdesc* param_find(int id);
// 1028 when the name is unknown or names an internal parameter. A name that
// begins "VRNPARAM_" is looked up among hierarchical names, any other among
// old names (exact, case-sensitive).
int param_find_by_name(vrnenv* env, const char* name, int* id);

// Blocks: allocate the six zeroed blocks through env's allocator (1001, with
// nothing left allocated) and free them (NULL blocks are fine).
int param_blocks_create(vrnenv* env);
void param_blocks_free(vrnenv* env);

// By-id operations. An unknown id or a parameter of another type gives 1013.
int param_info_int(vrnenv* env, int id, int32_t* def, int32_t* min, int32_t* max);
int param_info_long(vrnenv* env, int id, int64_t* def, int64_t* min, int64_t* max);
int param_info_dbl(vrnenv* env, int id, double* def, double* min, double* max);
int param_info_str(vrnenv* env, int id, char* def);  // def holds kParamStrSize bytes
int param_get_int(vrnenv* env, int id, int32_t* out);
int param_get_long(vrnenv* env, int id, int64_t* out);
int param_get_dbl(vrnenv* env, int id, double* out);
int param_get_str(vrnenv* env, int id, char* out);  // out holds kParamStrSize bytes
// True when VRN_PARAM_DATACHECK is not 0: the stores then check argument
// values as well as the shapes they always check.
bool param_datacheck_on(vrnenv* env);
// Setters apply the side effects of 1035 (screen output), 1162 (recording)
// and 1124 (random seed) after a successful store. A refused value leaves
// the stored one.
int param_set_int(vrnenv* env, int id, int32_t value);
int param_set_long(vrnenv* env, int id, int64_t value);
int param_set_dbl(vrnenv* env, int id, double value);
int param_set_str(vrnenv* env, int id, const char* value);  // NULL stores ""
// Unknown id or another type: 0, nothing changed.
int param_set_int_if_default(vrnenv* env, int id, const int32_t* current, int32_t value,
                             int* changed);
int param_set_long_if_default(vrnenv* env, int id, const int64_t* current, int64_t value,
                              int* changed);
int param_set_dbl_if_default(vrnenv* env, int id, const double* current, double value,
                             int* changed);
int param_set_max(vrnenv* env, int id);     // 1013 for strings and unknown ids
int param_is_default(vrnenv* env, int id);  // 1 or 0 (0 for unknown ids)
int param_is_default_dbl(vrnenv* env, int id, double value);
int param_get_type(vrnenv* env, int id, int* type);  // low four type bits
int param_is_internal(int id, int* flag);
int param_get_name(vrnenv* env, int id, char* out);  // "" for internal; 1013 unknown
int param_get_hiername(vrnenv* env, int id, char* out);
int param_is_encoded(int id);  // 1 for the CPU mask only

// Resets every parameter to its default. Without all, the tuning-run
// parameters keep their values; fixed ids are always kept. Then the screen
// destinations follow 1035 and the random state is reseeded from 1124.
int param_set_defaults(vrnenv* env, int all);
int param_reset_for_tuning(vrnenv* env);

// Fixed list: ids that the interface treats as nonexistent.
int param_id_excluded(vrnenv* env, int id);
int param_exclude(vrnenv* env, int id);  // 1001 when memory runs out

// Ids of changed parameters, ascending: public, not fixed, not 1053. The
// first space ids go to ids (NULL allowed with space 0); *count gets the
// number written, *surplus space minus the number changed; 1207 when
// negative. Outputs may be NULL.
int param_list_changed(vrnenv* env, int* count, int* ids, int space, int* surplus);
// As param_list_changed over every parameter but 1053 (parameter files).
int param_list_nondefault(vrnenv* env, int* count, int* ids, int space, int* surplus);

// Cores of the public parameter functions (after the wrapper's environment
// and fixed-list checks). Set, get, info and name refuse ids outside
// 1001..5999 with 1013.
int param_api_set_int(vrnenv* env, int id, int32_t value);
int param_api_set_long(vrnenv* env, int id, int64_t value);
int param_api_set_dbl(vrnenv* env, int id, double value);
int param_api_set_str(vrnenv* env, int id, const char* value);
int param_api_get_int(vrnenv* env, int id, int32_t* out);
int param_api_get_long(vrnenv* env, int id, int64_t* out);
int param_api_get_dbl(vrnenv* env, int id, double* out);
int param_api_get_str(vrnenv* env, int id, char* out);
int param_api_info_int(vrnenv* env, int id, int32_t* def, int32_t* min, int32_t* max);
int param_api_info_long(vrnenv* env, int id, int64_t* def, int64_t* min, int64_t* max);
int param_api_info_dbl(vrnenv* env, int id, double* def, double* min, double* max);
int param_api_info_str(vrnenv* env, int id, char* def);
int param_api_get_name(vrnenv* env, int id, char* out);  // out "" and 1013 out of range
int param_api_get_num(vrnenv* env, const char* name, int* id);
int param_api_get_type(vrnenv* env, int id, int* type);
int param_api_encoded(vrnenv* env, int id, int* flag);  // always 0
int param_api_setdefaults(vrnenv* env);                 // always 0
