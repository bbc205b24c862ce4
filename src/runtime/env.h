// The environment record: the root of everything a client does. It holds the
// allocator, the parameter blocks, the four message channels, tick accounting,
// the limit stack, callbacks, the interface string converter and the list of
// objects created in it. Construction, destruction and children live in
// env_*.cpp; other subsystems read and write the fields they own.
#pragma once

#include <pthread.h>
#include <stdint.h>
#include <stdio.h>

#include "varno.h"
#include "runtime/chan.h"
#include "params/limit.h"
#include "params/callback_context.h"

struct vrndispatch;         // api/dispatch.h
struct vrnrecdescriptor;    // recording (API-call database)
struct vrnblockcache;       // runtime/mem.h
struct vrnparams;           // params: main block
struct vrnmipparams;        // params: MIP block
struct vrnbarparams;        // params: barrier block
struct vrnqpparams;         // params: QP block
struct vrnnetparams;        // params: network block
struct vrnbendersparams;    // params: Benders block
struct vrncpuconfig;        // runtime/cpu.h
struct vrntickctx;          // runtime/ticks.h
struct vrnteam;             // threads package
struct vrnworker;           // threads package: a member of a team
struct vrnvmconfig;         // distributed MIP
struct vrngckind;           // general-constraint kind handler
struct UConverter;          // ICU converter: interface strings (io/encoding.h)
struct vrnobjlink;

namespace varno {
constexpr uint32_t kEnvMagic = 0x56724E6Fu;   // "VrNo"
constexpr uint32_t kEnvMagic2 = 0x4c6f4361u;  // "LoCa"
}  // namespace varno

// Node that lists an object in its environment's attached-object list. The
// problem object and the parameter set begin with {self, owner, link}.
enum vrnobjkind : int32_t {
  VRN_OBJ_PROBLEM = 1,
  VRN_OBJ_CHILD_ENV = 3,
  VRN_OBJ_NETWORK = 4,
  VRN_OBJ_PARAMSET = 5,
};
struct vrnobjlink {
  void* object;       // the listed object
  int32_t kind;       // vrnobjkind
  vrnobjlink* prev;   // neighbours in the owner's list; NULL at the ends
  vrnobjlink* next;
};

struct vrnenv {
  // The interface layer reads these five first fields by position: keep order.
  uint32_t magic;                         // kEnvMagic while alive
  const vrndispatch* dispatch;            // record the exported stubs jump through
  const vrnrecdescriptor* recording;      // shared descriptor while recording, else NULL
  vrnenv* internal;                       // environment the implementations work on
  uint32_t magic2;                        // kEnvMagic2

  vrnallocator* allocator;                // all memory of this environment
  vrnallocator* block_allocator;          // supplied this record's own block
  void* binding_handle;                   // opaque, for a host-language binding
  vrnenv* self;                           // == this while alive; validity mark
  vrnblockcache* scratch;                 // scratch block cache

  int32_t excluded_cap;                   // parameter ids refused by parameter calls
  int32_t excluded_count;
  int32_t* excluded_ids;

  vrnparams* params;                      // six parameter blocks (layout: params/)
  vrnmipparams* mipparams;
  vrnbarparams* barparams;
  vrnqpparams* qpparams;
  vrnnetparams* netparams;
  vrnbendersparams* bendersparams;

  VRNCHNL chan_error;                     // NULL when the environment has no channels
  VRNCHNL chan_warning;
  VRNCHNL chan_results;
  VRNCHNL chan_log;
  vrnchannel channels[4];                 // inline: error, warning, results, log

  pthread_mutex_t* own_mutex;             // guards the screen destinations; NULL if none
  pthread_mutex_t own_mutex_storage;

  vrnenv* parent;                         // NULL for a root environment
  int32_t context_level;                  // 0 normal, 1 informational callback, 2 child without callbacks
  pthread_mutex_t* env_mutex;             // serialises legacy callbacks (parallel MIP); shared with children
  int32_t worker_index;                   // thread number of a team child, else 0

  uint64_t random_state;                  // environment's random generator
  uint64_t random_seed;

  char message_buffer[1024];              // formats built by err_message_text

  const vrncpuconfig* cpu;                // process-wide CPU configuration

  vrnobjlink own_link;                    // lists a child in its parent
  vrnobjlink* list_head;                  // attached objects
  vrnobjlink* list_tail;
  int64_t list_count;
  int32_t list_enabled;                   // set at the end of construction

  const char* version;                    // "12.10.0.0"
  double lock_wait_seconds;               // time waiting for read-write locks

  vrnlimit* limit_top;                    // limit stack: top record
  vrnlimit limit_base;                    // base record pushed at creation

  vrngckind** gc_kinds;                   // general-constraint kind table
  int32_t gc_kind_count;

  int (*terminate_fn)(vrnenv*, void*);    // terminate callback and handle
  void* terminate_handle;
  int (*pause_fn)(vrnenv*, void**, uint64_t, void*);  // pause callback (object slot, count) and handle
  void* pause_handle;

  void* run_objects[2];                   // objects of the run in progress, by run kind

  vrntickctx* tickctx;                    // in the same allocation as the record
  vrnteam* team;                          // team or worker context of the run in progress
  int32_t run_depth;                      // optimisation runs in progress; idle at 0
  uint64_t tick_offset;                   // added when deterministic time is read

  vrncallbackcontext cbctx;               // generic callback context
  int32_t body_flag;                      // 1 while a body runs through run_body_flagged

  UConverter* api_converter;              // interface string encoding
  int32_t api_ascii_compatible;           // 1 when that encoding is ASCII-compatible

  vrnvmconfig* vmconfig;                  // virtual-machine configuration, or NULL
  int32_t subproblem_depth;               // 0 for a client's environment
  int32_t run_flags;                      // bit 0: allocation failure in a run; bit 1: polishing started

  FILE* log_file;                         // stream opened by VRNsetlogfilename
  char* log_file_name;                    // copy of its name

  void* form_work[2];                     // form crush/uncrush work arrays
  int64_t form_work_count;

  vrnworker* worker;                      // team member this environment runs on, or NULL
};

// An internal environment is valid while it is non-NULL, has its main
// parameter block and still points to itself.
inline bool env_is_valid(const vrnenv* env) {
  return env != nullptr && env->params != nullptr && env->self == env;
}

// ---- Lifecycle (env_create.cpp, env_destroy.cpp, lib_*.cpp) ----

// The constructor: a top-level (client) environment when top_level is set, with
// its own mutex and four channels when own is set, sharing parent's allocator
// when parent is given, else taking all memory through allocator (a client
// record) or the default allocator. NULL with *status on failure (1813, 1001,
// 1234, 1235), nothing left allocated; 0 in *status on success.
vrnenv* env_create(int* status, int top_level, int own, vrnenv* parent, vrnallocator* allocator);

// Applies the parameter overrides named by the process environment
// (ZARK_VARNO_PARAMETER_FILE, ZARK_VARNO_PARAMETER_STRING) and writes each
// outcome to the standard error stream; failures leave the parameters as they
// were and never stop construction. Settings that write files are refused.
void env_apply_overrides(vrnenv* env);

// A client environment with the default allocator: env_create(top level, own
// mutex and channels, no parent). *status (when given) receives the status.
vrnenv* env_open(int* status);

// The destructor: frees everything the environment holds and its own block;
// NULL or a NULL *env does nothing; clears *env.
void env_destroy(vrnenv** env);

// The core of closing an environment: 0 for a NULL pointer or environment;
// 1002 or 1804 (nothing destroyed) when the environment check fails; else
// destroys it, clears *env and returns 0.
int env_close(vrnenv** env);

// ---- Saved parameter values (env_params_save.cpp) ----

// Copies of the six parameter blocks, in the order main, MIP, barrier, QP,
// network, Benders.
struct vrnsavedparams {
  void* blocks[6];  // each a copy of the block of that place, from env's allocator
};

// Copies all six blocks into a new record in *saved; 1001 with *saved NULL
// and nothing allocated when memory runs out.
int env_params_save(vrnenv* env, vrnsavedparams** saved);
// Copies the saved blocks back, so every parameter holds its saved value;
// then the interface converter, the screen destinations and the random
// state follow the restored values. NULL saved does nothing.
void env_params_restore(vrnenv* env, const vrnsavedparams* saved);
// Frees the copies and the record and clears *saved; NULL does nothing.
void env_params_free(vrnenv* env, vrnsavedparams** saved);

// ---- Attached-object list (env_list.cpp) ----

// Appends node at the tail when the list is enabled; otherwise does nothing.
void env_list_attach(vrnenv* env, vrnobjlink* node);
// Unlinks node when the list is enabled and holds it; other nodes are ignored.
void env_list_detach(vrnenv* env, vrnobjlink* node);

// Moves node from from's list to the tail of to's, whatever the enabled
// flags, and re-points the object: a problem, network problem or parameter
// set gets the root of to's chain as owner, a child environment gets to as
// parent.
void env_list_move(vrnenv* from, vrnobjlink* node, vrnenv* to);
// The same for every node whose kind k has bit k set in kind_mask, in order.
void env_list_move_kinds(vrnenv* from, uint32_t kind_mask, vrnenv* to);

// ---- Services (env_services.cpp) ----

// Clears the LP, profile, data-check warning, network and MIP callbacks;
// 1 when the LP, network or a MIP callback was set before, else 0.
int env_callbacks_clear(vrnenv* env);
// 1 while calls are being recorded.
int env_is_recording(const vrnenv* env);
// *out = 1 when a virtual-machine configuration is attached, else 0; 0.
int env_has_vmconfig(vrnenv* env, int* out);

// ---- Queries (env_query.cpp) ----

// Root of env's parent chain; *max_level (when given) receives the largest
// context level met on the way, env's own included. NULL gives NULL and 0.
vrnenv* env_root(vrnenv* env, int32_t* max_level);
// 1 when env is non-NULL and no optimisation runs in it.
int env_is_usable(const vrnenv* env);
// Adds delta (+1 or -1) to the run depth; the run frame brackets runs with it.
void env_run_depth_add(vrnenv* env, int32_t delta);

// ---- Version (env_version.cpp) ----

// Stores 12100000 in *out; 0. The environment is not looked at.
int env_version_number(vrnenv* env, int* out);
// The version text "12.10.0.0" of a valid environment; NULL when the
// environment check fails.
const char* env_version(vrnenv* env);
// The build identifier stored in saved files and recordings.
const char* env_version_string(void);
// Prints "Version identifier: " and the build identifier on channel.
void env_version_message(vrnenv* env, vrnchannel* channel);
