// The state of one branch-and-cut search (the search context), the shared
// slots through which worker copies borrow its read-mostly objects, the MIP
// workspace a solve leaves on its problem, and the small records the context
// owns from creation: heuristic statistics and the heuristics' random state.
//
// Objects whose owners have not arrived yet (tree, branch descriptors,
// pseudo-costs, clique, implication, conflict and affine objects, probe and
// fixing records, pools, node log, MIP and kappa statistics, solution pool)
// stay NULL here; the issue that lands a creator adds its create step and its
// free, and a slot's object is freed by the release function its setter
// handed over, so later owners need not touch the free path.
//
// Names other parts of the MIP road use for the same operations:
//   row_order_by_type       = row_sort_by_type
//   heur_stats_create       = heurstats_create
#pragma once

#include <pthread.h>
#include <stdint.h>

#include "mip/incumbent/incumbent.h"
#include "runtime/rwlock.h"

struct vrnenv;
struct vrnlp;
struct vrnmipstarts;
struct vrnbestbound;
struct vrnincumbent;
struct vrnsolnpool;
struct detclock;

// Outcome of processing one node (and of classifying a node LP).
enum vrnnodeoutcome : int32_t {
  NODE_INTEGRAL = 0,
  NODE_INFEASIBLE = 1,
  NODE_CUT_OFF = 2,
  NODE_NOT_SOLVED = 3,
  NODE_FRACTIONAL = 4,
  NODE_REJECTED = 5,  // integral, but the solution was not accepted
};

// ---- Shared-object slots ----

// Frees an owned slot object; clones make a private copy of it (the length
// of a plain array is the slot's byte count). NULL clone: the object can
// only be borrowed.
typedef void (*vrnslotrelease)(vrnenv* env, void* value);
typedef void* (*vrnslotclone)(vrnenv* env, const void* value, int64_t bytes, int* status);

struct vrnsharedslot {
  pthread_mutex_t mutex;
  pthread_mutex_t* lock;   // &mutex once initialised; NULL otherwise
  vrnsharedslot* source;   // owner slot of a borrowed value; NULL when owned
  int32_t borrowers;       // slots borrowing this slot's value (owners only)
  void* value;             // the object; NULL when empty
  vrnslotrelease release;  // how an owned value is freed; NULL: plain free
  vrnslotclone clone;      // how an owned value is copied; NULL: not copyable
  int64_t bytes;           // size of a plain array value (for its copy)
};

// 0, or 1234 with lock NULL.
int slot_mutex_init(vrnsharedslot* slot);
// Destroys the mutex when it was initialised; a debug build asserts that no
// slot still borrows from this one.
void slot_destroy(vrnsharedslot* slot);
// Gives a borrow back (owner's count - 1) or frees an owned value with the
// slot's release; the slot ends empty. The unlock status or 0.
int slot_release(vrnenv* env, vrnsharedslot* slot);
// Release, then store value as owned with its release and clone.
int slot_set(vrnenv* env, vrnsharedslot* slot, void* value, vrnslotrelease release,
             vrnslotclone clone, int64_t bytes);
// The borrower (released first) points at the owner's value; owner count + 1.
int slot_borrow(vrnenv* env, vrnsharedslot* borrower, vrnsharedslot* owner);
// Plain free and byte copy, the functions of plain array slots.
void slot_plain_free(vrnenv* env, void* value);
void* slot_plain_clone(vrnenv* env, const void* value, int64_t bytes, int* status);
// Tests replace the mutex initialisation (to make it fail) and watch the
// destruction.
extern int (*slot_mutex_init_fn)(pthread_mutex_t* mutex);
extern int (*slot_mutex_destroy_fn)(pthread_mutex_t* mutex);

enum vrnslotid : int32_t {
  row_classes_slot,
  row_class_counts_slot,
  root_row_values_slot,
  root_row_values2_slot,
  root_conflicts_slot,
  root_conflict_marks_slot,
  root_colmat_beg_slot,
  root_colmat_ind_slot,
  root_colmat_val_slot,
  branch_data_slot,
  mcf_network_slot,
  kscover_slot,
  redcost_data_slot,
  row_stat_extra_slot,
  heur_record_slot,
  impl_table_slot,
  granularity_slot,
  root_pass_data_slot,
  zerohalf_slot,
  sep_local_a_slot,
  sep_local_b_slot,
  sep_local_c_slot,
  row_beg_slot,
  row_end_slot,
  row_array3_slot,
  row_ind_slot,
  row_val_slot,
  row_array6_slot,
  col_types_slot,
  var_types_slot,
  row_array7_slot,
  row_array8_slot,
  row_array9_slot,
  row_array10_slot,
  cone_data_slot,
  bqp_data_slot,
  presolve_view_slot,
  presolve_view_a_slot,
  presolve_view_b_slot,
  kSearchSlotCount
};
static_assert(kSearchSlotCount == 39);

// ---- Heuristic statistics and state ----

struct vrnheurentry {
  int64_t successes;     // runs that found an incumbent
  int64_t failures;      // runs that found none but spent ticks
  int64_t ticks;         // tick units of all runs
  int64_t failed_ticks;  // tick units of the unsuccessful runs
};

constexpr int kHeurKinds = 38;  // entry 0 is all kinds together

struct vrnheurstats {
  vrnrwlock lock;
  vrnheurentry entries[kHeurKinds];
};

// 0, 1001 or the lock's status; *out NULL on failure.
int heurstats_create(vrnenv* env, vrnheurstats** out);
inline int heur_stats_create(vrnenv* env, vrnheurstats** out) { return heurstats_create(env, out); }
void heur_stats_free(vrnenv* env, vrnheurstats** stats);
// b -= a; a += b; b = a. Nothing for NULL or identical records; no lock.
void heur_stats_subtract(const vrnheurstats* a, vrnheurstats* b);
void heur_stats_add(vrnheurstats* a, const vrnheurstats* b);
void heur_stats_copy(const vrnheurstats* a, vrnheurstats* b);

struct vrnheurstate {
  uint64_t random_state;
  uint64_t seed;
  double dive_threshold;
  int64_t counters[6];
};

// Seeded from the environment's random seed, threshold 0.5, counters 0.
void heurstate_init(vrnenv* env, vrnheurstate* state);

// ---- The search context ----

struct vrnsearchcounters {
  int64_t nodes;
  int64_t counter_b;
  int64_t nodes_left;
  int64_t counter_d;
  int64_t iterations;
  int64_t counter_e;
  int64_t counter_f;
  double value_g;
  int32_t run_int;
  int32_t cuts_applied[30];
  int64_t stat_count[9];
  int64_t stat_sum_a[9];
  int64_t stat_sum_b[9];
};

struct vrnmipprogress {
  int32_t state;
  int32_t pass;
  int32_t progress_word;
  int64_t node_threshold;
  double weight_0_3;
  int64_t nodes_before;
  int32_t int_before;
  int64_t summary_a;
  int64_t summary_b;
  int64_t summary_c;
  double summary_value;
  int64_t summary_d;
  int64_t iterations_before;
  int64_t summary_e;
  double bound_a;
  double bound_floor;
  int32_t search_strategy;
  int32_t restart_int;
  int32_t restart_words[19];
  double restart_values[4];
  int32_t restart_tail;
  int32_t work_int;
  double work_value_a;
  double work_value_b;
  int64_t work_long;
  int32_t work_flags;
  int32_t root_words[17];
  int32_t heur_flags;
};

struct vrnnodelog;
struct vrnnode;
struct vrncliquetable;
struct vrnaffinestore;
struct vrnmipstats;
struct vrnkappastats;
struct vrntree;
struct vrnpseudocosts;
struct vrnsosdegradation;
struct vrnpoolset;
struct vrnrowpool;
struct vrnconflictpool;

struct vrnsearchcontext {
  vrnrwlock lock;
  void* det_lock;
  vrnnodelog* node_log;
  vrnnode* current_node;
  vrncliquetable* clique_table;
  double** pending_solutions;
  int32_t pending_solution_count;
  int32_t pending_solutions_flag;
  void* kscover_aux;
  int32_t restart_flag;
  vrnaffinestore* affine_store;
  double pending_bound;
  int32_t root_flag;
  int32_t pending_work_a;
  int32_t pending_work_b;
  vrnheurstats* heur_stats_total;
  int64_t node_seq_base;
  vrnsearchcounters counters;
  int32_t node_pair[2];
  double weight_a;
  double weight_b;
  double queue_bound;
  vrnmipprogress progress;
  vrnbestbound* best_bound;
  vrnheurstats* heur_stats;
  vrnincumbent* incumbent;
  vrnsolnpool* solution_pool;
  vrnmipstats* mip_stats;  // not owned
  vrnkappastats* kappa_stats;
  vrntree* tree;
  vrnpseudocosts* pseudo_costs;
  vrnsosdegradation* sos_degradation;
  void* redcost_fixing;
  double* global_lb;  // n + m entries: columns, then the slack bounds of the rows
  double* global_ub;
  vrnpoolset* cut_pools;
  vrnpoolset* branch_pools;
  vrnrowpool* user_cut_pool;
  vrnrowpool* user_cut_pool2;
  vrnrowpool* lazy_pool;
  int64_t cuts_by_type[30];
  int64_t cuts_by_type2[30];
  int32_t* row_marks;
  vrnconflictpool* conflict_pool;
  void* probe_record_a;
  void* probe_record_b;
  int32_t cut_level_covers;
  int32_t cut_level_bqp;
  int32_t cut_level_rlt;
  int32_t cut_level_cliques;
  int32_t mir_cover_mode;
  int32_t cut_level_flowcovers;
  int32_t cut_level_flowpaths;
  int32_t cut_level_implied;
  int32_t cut_level_local_implied;
  double local_implied_factor;
  int32_t cut_level_gub;
  int32_t cut_level_gomory;
  int32_t cut_level_disjunctive;
  int32_t cut_level_mir;
  int32_t cut_level_2211;
  int32_t cut_level_2075;
  int32_t cut_level_2080;
  int32_t cut_level_2081;
  int32_t cut_level_zerohalf;
  int32_t cut_level_mcf;
  int32_t cut_level_2214;
  int32_t cut_level_liftproj;
  int32_t probe_level;
  int32_t int_param_2156;
  int32_t full_col_count;
  int32_t binary_count;
  int32_t general_int_count;
  int32_t row_class_stat_a;
  int32_t row_class_stat_b;
  int32_t row_class_stat_c;
  double view_value;
  int32_t cut_round_value_a;
  int32_t cut_round_value_b;
  int32_t restart_mark;
  double root_value;
  double root_bound_a;
  double root_bound_b;
  double root_bound_c;
  double entry_value;
  int64_t root_iterations;
  int64_t root_count_b;
  int64_t root_ticks;
  double root_seconds;
  uint64_t start_ticks;
  double start_time;
  int64_t clique_members;
  int64_t node_number_base;
  int64_t dive_end_count;
  vrnheurstate heur_random;
  int32_t pool_info_flags;
  int32_t cut_limit;
  int32_t cut_limit_min;
  int64_t cut_nz_limit;
  int64_t cut_nz_limit2;
  int64_t cut_nz_limit3;
  int32_t saved_status;
  int32_t ncols;
  int32_t nrows;
  int64_t nnz;
  int64_t nnz_slack;
  int32_t no_qextra;
  int32_t objective_flag;
  double objective_constant;
  vrnsharedslot slots[kSearchSlotCount];
  int32_t miqcp_strategy;
  int32_t miqcp_aux;
  // Estimates of the node selection, refreshed after each new incumbent;
  // 0 until the root sets reference, integer count and scale.
  double est_objective;   // objective of the last incumbent recorded
  double est_reference;   // objective the estimates are measured from
  int32_t est_int_count;  // integer columns the per-column scale divides by
  double est_scale;       // divisor of the second scale
  double est_scale_a;     // (objective - reference)^+ / integer count
  double est_scale_b;     // (objective - reference)^+ / scale
};

// A new context for problem with its defaults; NULL with *status (may be
// NULL) 1001, 1234 or a sub-creation's status. Nothing stays allocated on
// failure.
vrnsearchcontext* search_context_create(vrnenv* env, vrnlp* problem, int* status);
void cut_settings_load(vrnenv* env, vrnsearchcontext* ctx);
void cut_settings_refresh(vrnenv* env, vrnsearchcontext* ctx);
void counters_clear(vrnsearchcounters* c);
void counters_copy(vrnsearchcounters* dest, const vrnsearchcounters* src);
void progress_init(vrnmipprogress* p);
// The incumbent store's note after a new incumbent: records the objective
// and recomputes the two estimate scales.
void search_note_incumbent(vrnenv* env, vrnsearchcontext* ctx, double objective);

// Frees the search data the context owns, keeping the record, locks, result
// records, statistics and node log. NULL accepted.
void search_context_free_data(vrnenv* env, vrnsearchcontext* ctx);
// Frees everything and clears *ctx; NULL or a pointer to NULL accepted.
void search_context_free(vrnenv* env, vrnsearchcontext** ctx);

// Slot setter of the family: release what the slot holds, store value as
// owned with the given release and clone (bytes: a plain array's size).
int search_slot_replace(vrnenv* env, vrnsearchcontext* ctx, vrnslotid id, void* value,
                        vrnslotrelease release, vrnslotclone clone, int64_t bytes);
// A plain array (freed with a plain free, copied by bytes).
int search_slot_replace_array(vrnenv* env, vrnsearchcontext* ctx, vrnslotid id, void* value,
                              int64_t bytes);
// The column-wise matrix of the root conflict pass: three slots released
// first, then the three arrays stored.
int search_slot_replace_colmat(vrnenv* env, vrnsearchcontext* ctx, int64_t* beg, int64_t beg_bytes,
                               int32_t* ind, int64_t ind_bytes, double* val, int64_t val_bytes);
// The presolve view record (with its free) and its two plain arrays.
int presolve_view_set(vrnenv* env, vrnsearchcontext* ctx, void* view, vrnslotrelease view_free,
                      void* first, int64_t first_bytes, void* second, int64_t second_bytes);
inline void* search_slot_value(const vrnsearchcontext* ctx, vrnslotid id) {
  return ctx->slots[id].value;
}

// ---- Attaching, carrying over, detaching ----

// The minimisation-form objective's lower bound from the column bounds;
// -1e75 when none exists.
double objective_trivial_bound(vrnenv* env, vrnlp* problem);
// 0, 1004 (invalid problem or no workspace) or a creation status (the
// workspace's context is then NULL).
int search_context_attach(vrnenv* env, vrnlp* problem, int tag, int flags,
                          vrnsearchcontext* source);
int search_context_carry_over(vrnenv* env, vrnlp* old_problem, vrnlp* new_problem,
                              vrnsearchcontext* old_ctx);
void search_context_merge_results(vrnenv* env, vrnsearchcontext* dest, vrnsearchcontext* src,
                                  int merge_incumbent);
void search_context_detach(vrnenv* env, vrnlp* problem);
// The context in problem's workspace; NULL when none.
vrnsearchcontext* search_context_of(const vrnlp* problem);

// ---- The MIP workspace ----

struct vrnmipthread;
struct vrnbranchdesc;

struct vrnorder {
  int32_t count;
  int32_t* ind;
  int32_t* pri;
  int32_t* dir;
};

struct vrncolumndata {
  int32_t class_count;
  int32_t layout_mode;
  int32_t column_blocks;
  int32_t binary_words;
  int32_t integer_words;
  int32_t size_exponent;
  int32_t value_bits;
  int32_t scratch_capacity;
  int32_t size_power;
  int32_t value_bound;
  int32_t* class_start;
  int32_t* class_size;
  int32_t* class_words;
  int32_t* class_order;
  int32_t* class_position;
  int32_t* int_lower;
  int32_t* int_range;
  int32_t* further_a;
  int32_t* further_b;
  int32_t* work;
  int32_t* scratch;
  vrnbranchdesc* branch;  // NULL until the branch descriptor exists
};

// The MIP starts stay in the model data; the workspace reaches them here.
struct vrnmipworkspace {
  vrnsearchcontext* search_context;
  vrnmipthread* thread_record;
  vrncolumndata* column_data;
  vrnorder* order;
  int32_t thread_count;
  vrnsharedslot symmetry;
};

// The problem's MIP-start set: its holder, and its replacement (the old set
// freed; NULL empties it).
vrnmipstarts** mipstart_set_of(vrnlp* problem);
void mipstart_set_replace(vrnenv* env, vrnlp* problem, vrnmipstarts* starts);

// 0, 1001 or 1234 (*out then untouched, nothing allocated).
int mip_workspace_create(vrnenv* env, vrnmipworkspace** out, int32_t thread_count);
// 1004 for an invalid problem; otherwise the workspace freed and a new one
// attached (1001 or 1234: the problem is left without one).
int mip_workspace_reset(vrnenv* env, vrnlp* problem);
// Drops search context, thread record, column data and symmetry; keeps the
// order with flag 1 and the MIP starts with flag 2; flags 0 frees the record.
void mip_workspace_release(vrnenv* env, vrnlp* problem, int flags);
void mip_workspace_free(vrnenv* env, vrnlp* problem);
int mip_column_data_create(vrnenv* env, vrnlp* problem);
void mip_column_data_free(vrnenv* env, vrncolumndata** data);
int order_create(vrnenv* env, vrnorder** out);
void order_free(vrnenv* env, vrnorder** order);
// Until the thread record arrives it is one allocator block.
void mip_thread_data_free(vrnenv* env, vrnmipthread** rec, int32_t ncols);
int workspace_symmetry_set(vrnenv* env, vrnmipworkspace* ws, void* symmetry,
                           vrnslotrelease release);
void workspace_symmetry_clear(vrnenv* env, vrnmipworkspace* ws);
// The incumbent transfer of a carry-over (replaceable by tests); until
// re-presolve exists it answers 1811.
extern int (*search_incumbent_transfer_fn)(vrnenv* env, vrnlp* old_problem, vrnlp* new_problem,
                                           vrnsearchcontext* old_ctx, vrnsearchcontext* target);

// ---- Row view, problem statistics, preparation ----

// Orders one row: binaries, then general integers, then the rest, each by
// decreasing magnitude (ties by column). 7 units per binary or integer
// entry and 4 per entry.
void row_sort_by_type(int64_t count, int32_t* ind, double* val, const char* ctype, detclock* ticks);
inline void row_order_by_type(int64_t count, int32_t* ind, double* val, const char* ctype,
                              detclock* ticks) {
  row_sort_by_type(count, ind, val, ctype, ticks);
}
// 0 or 1001 (the old view is gone either way).
int row_view_build(vrnenv* env, vrnlp* problem, vrnsearchcontext* ctx);
void row_view_release(vrnenv* env, vrnsearchcontext* ctx);
// Bit 0 of flags: copy the arrays; otherwise borrow them. 0, 1001 or 1234.
int row_view_clone(vrnenv* env, vrnsearchcontext* worker, vrnsearchcontext* main, int flags);
int row_classes_compute(vrnenv* env, vrnlp* problem, vrnsearchcontext* ctx);
void row_classes_clear(vrnenv* env, vrnsearchcontext* ctx);
void mip_count_int_bin(vrnenv* env, vrnlp* problem, vrnsearchcontext* ctx);
// Slack type and bound of every row into var_types and global_ub behind the
// columns; needs the view, the type copies and the bound arrays.
void slack_types_compute(vrnlp* problem, vrnsearchcontext* ctx, detclock* ticks);
int row_marks_init(vrnenv* env, vrnlp* problem, vrnsearchcontext* ctx);

int search_context_prepare(vrnenv* env, vrnlp* problem, vrnsearchcontext* ctx);
void cut_budgets_compute(vrnenv* env, vrnlp* problem, vrnsearchcontext* ctx);
void singleton_row_bounds(vrnlp* problem, vrnsearchcontext* ctx, detclock* ticks);
void search_context_free_pools(vrnenv* env, vrnsearchcontext* ctx);
void node_threshold_set(vrnenv* env, vrnsearchcontext* ctx, int64_t value);

// ---- Statuses, node-LP outcome, node-log header ----

struct vrnlpoutcome {
  int32_t code;    // 0: none
  int32_t detail;  // -1: none
};

// A node-storage failure outranks everything, a thread-team abort all else,
// an error a solve status; a restart request (201) gives way to any status.
int status_combine(int a, int b);
int status_node_memory(int status);  // 9012 for 1001
int lp_status_infeasible(const vrnlp* problem);
void lpoutcome_clear(vrnlpoutcome* o);
int lpoutcome_set(vrnlpoutcome* o, int code, int detail);  // stores |code|; returns code
int lpoutcome_copy(vrnlpoutcome* target, const vrnlpoutcome* source);
inline int lpoutcome_is_set(const vrnlpoutcome* o) { return o->code != 0 ? 1 : 0; }
inline int lpoutcome_is_error(const vrnlpoutcome* o) { return o->code >= 1000 ? 1 : 0; }
inline int lpoutcome_code(const vrnlpoutcome* o) { return o->code; }
inline int lpoutcome_detail(const vrnlpoutcome* o) { return o->detail; }
void nodelog_header(vrnenv* env);
int polish_after_any_set(vrnenv* env);

// ---- Running statistics (nine indices) ----

void running_stats_add(vrnsearchcontext* ctx, int index, int64_t a, int64_t b);
double running_stats_average_a(const vrnsearchcontext* ctx, int index, double offset);
double running_stats_average_b(const vrnsearchcontext* ctx, int index);
void running_stats_merge(vrnsearchcontext* dest, const vrnsearchcontext* src);
void progress_parallel_add(vrnmipprogress* p, int32_t threads, double a, double b, double c);

// ---- SOS degradation ----

struct vrnsosdegradation {
  int32_t count;
  double* up;    // per set: largest degradation per unit on an up branch; -1e20 none
  double* down;  // the same for down branches
  int64_t updates;
  int64_t seen;
  vrnrwlock lock;
};

// NULL with status 0 for a problem without SOS sets.
vrnsosdegradation* sos_degradation_create(vrnenv* env, vrnlp* problem, int* status);
vrnsosdegradation* sos_degradation_copy(vrnenv* env, const vrnsosdegradation* src, int* status);
void sos_degradation_free(vrnenv* env, vrnsosdegradation** slot);
inline int32_t sos_degradation_count(const vrnsosdegradation* r) { return r->count; }
inline double sos_degradation_up(const vrnsosdegradation* r, int32_t s) { return r->up[s]; }
inline double sos_degradation_down(const vrnsosdegradation* r, int32_t s) { return r->down[s]; }
void sos_degradation_raise_up(vrnenv* env, vrnsosdegradation* r, int32_t set, double value);
void sos_degradation_raise_down(vrnenv* env, vrnsosdegradation* r, int32_t set, double value);
void sos_degradation_sync(vrnsosdegradation* main, vrnsosdegradation* worker, detclock* ticks);

// ---- Column classes ----

// Fills the classes of column data made by mip_column_data_create; 1001
// (arrays already made stay for the free).
int mip_column_data_fill(vrnenv* env, vrnlp* problem, vrncolumndata* data);

// ---- The search view ----

struct vrnqconstrset;

// A flat picture of problem and search for propagation, probing and the
// heuristics; owns nothing and is valid while both stay unchanged.
struct vrnsearchview {
  int32_t nrows;
  int32_t ncols;
  const int64_t* col_beg;
  const int32_t* col_cnt;  // the problem keeps column counts, not ends
  const int32_t* col_ind;
  const double* col_val;
  const int64_t* row_beg;
  const int64_t* row_end;
  const int32_t* row_ind;
  const double* row_val;
  const int64_t* root_colmat_beg;
  const int32_t* root_colmat_ind;
  const double* root_colmat_val;
  int32_t root_colmat_empty;
  const void* thread_conflicts;
  const void* root_conflicts;
  const int32_t* root_conflict_marks;
  const void* root_pass_data;
  const int32_t* row_classes;
  const int32_t* row_class_counts;
  int32_t sos_count;
  const int64_t* sos_beg;
  const int32_t* sos_ind;
  const char* sos_type;
  const int64_t* row_array9;
  const int32_t* row_array10;
  int32_t ind_count;  // indicator constraints; their arrays join with their store
  const void* ind_arrays[10];
  const char* row_sense_arg;
  const double* rhs;
  const vrnqconstrset* qcon;
  const void* cone_data;
  const double* objective;
  double objective_sense;
  double objective_constant;
  int32_t objective_flag;
  const int32_t* row_array7;
  const double* row_array8;
  double view_value;
  double lower_cutoff;
  double upper_cutoff;
  int32_t cutoff_flag;
  const int64_t* q_beg;
  const int32_t* q_cnt;
  const int32_t* q_ind;
  const double* q_val;
  const double* q_diag;
  int32_t q_count;
  int32_t q_is_diagonal;
  const int32_t* q_cols;
  const char* col_types;
  const char* col_types_copy;
  const char* var_types;
  const double* gran_steps;
  const double* root_row_values;
  const double* root_row_values2;
  void* work_a;
  void* work_b;
  void* extra;
  vrnincumbent* incumbent;
  void* clique_table;
  void* impl_table;
  int64_t working[6];
};

void search_view_init(vrnsearchview* view, vrnlp* problem, vrnsearchcontext* ctx,
                      vrnmipthread* thread, void* work_a, void* work_b, const char* row_sense,
                      void** extra);
