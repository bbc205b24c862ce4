// The generic callback's records: the registration a problem carries, the
// context record every environment holds inline, the per-context records an
// invoker attaches to it for one invocation, and the lists the actions of a
// callback fill (rows that cut off a candidate, user cuts, posted solutions).
// The operations on them are params/gcb.h; the search that invokes callbacks
// reaches its own data through the table of vrngcbsearchops.
#pragma once

#include <stdint.h>

struct vrnenv;
struct vrnlp;
struct vrncallbackcontext;

// Context ids: single bits, so that a registration's mask is a set of them.
constexpr int64_t kGcbThreadBegin = 2;
constexpr int64_t kGcbThreadEnd = 4;
constexpr int64_t kGcbLocalProgress = 8;
constexpr int64_t kGcbGlobalProgress = 16;
constexpr int64_t kGcbCandidate = 32;
constexpr int64_t kGcbRelaxation = 64;
constexpr int64_t kGcbBranching = 128;

// Bits of the context record's info flags.
constexpr int32_t kGcbFlagMip = 1;         // an abort is reported as 114, not 13
constexpr int32_t kGcbFlagNoPosting = 2;   // heuristic solutions may not be posted
constexpr int32_t kGcbFlagMultiObj = 8;    // part of a multi-objective optimisation

// Candidate kinds.
constexpr int32_t kGcbCandRelaxation = 111;  // solution of a node's LP relaxation
constexpr int32_t kGcbCandHeuristic = 117;
constexpr int32_t kGcbCandPosted = 118;      // posted by the user
constexpr int32_t kGcbCandMipStart = 119;

typedef int (*vrngenericfn)(vrncallbackcontext* context, int64_t contextid, void* handle);

// The modelling-assistance callback of a problem: told each warning's code and
// text; a nonzero result stops the warning.
typedef int (*vrnmodelasstfn)(int issueid, const char* message, void* handle);

// Every list node begins with these links.
struct vrngcbnode {
  vrngcbnode* prev;
  vrngcbnode* next;
};

// {head, tail, count} header of a list; nodes are appended at the tail and
// owned by the list until freed or handed on.
struct vrngcblist {
  vrngcbnode* head;
  vrngcbnode* tail;
  int64_t count;
};

// A row over some problem's columns, in one allocation: the header, then the
// index array (rounded up to 16 bytes), then the coefficients.
struct vrngcbrow {
  vrngcbnode link;
  int32_t* ind;      // column indices, nzcnt entries
  double* val;       // coefficients, nzcnt entries
  double rhs;
  int32_t nzcnt;
  char sense;        // 'L', 'E' or 'G' as given
  int32_t attr[2];   // user cuts: purgeable code, local flag; rejections: 0, 0
};

// A posted heuristic solution, in one allocation: the header, then one value
// per run-problem column (NaN for a column not given).
struct vrngcbsolution {
  vrngcbnode link;
  double* values;    // points behind the header
  double objective;  // as given by the user
  int32_t strategy;  // -1, 0, 1 or 2
  vrnlp* problem;    // the run problem; not owned
};

// What an invoker with a MIP search behind it lends the context functions:
// the search's counters, its incumbent store and its nodes. Each slot takes
// the invoker's search pointer first. A NULL table means "no search".
struct vrngcbsearchops {
  int64_t (*node_count)(void* search);       // processed nodes, running part included
  int64_t (*iteration_count)(void* search);  // simplex iterations, same source
  int64_t (*restart_count)(void* search);
  int (*has_store)(void* search);            // 1 when an incumbent store exists
  double (*incumbent_objective)(void* search);  // the store's; 1e75 or more: none
  double (*best_bound)(void* search);        // largest of floors and record; -1e75 none
  // Copies the incumbent's n values under the store's read lock; 3023 when
  // the store holds none.
  int (*incumbent_values)(void* search, double* x, int64_t n);
  // Takes a posted solution over into the store's pending queue.
  void (*queue_solution)(void* search, vrngcbsolution* sol);
  // Sequence number and depth of a node record.
  void (*node_info)(void* search, void* node, int64_t* seq, int64_t* depth);
};

// Candidate record (context 32).
struct vrngcbcandidate {
  void* thread;           // thread work record; NULL outside a thread
  void* node;             // current node record
  int32_t kind;           // kGcbCand*
  double* point;          // over the run problem's columns; for a ray the uncrushed ray (owned)
  double objective;       // cache; NaN until computed
  int32_t rejected;       // set by a rejection
  const double* ray;      // over the solved problem's columns; NULL for a point
  vrngcblist rejections;  // vrngcbrow nodes
  vrngcblist posted;      // vrngcbsolution nodes
};

// Relaxation record (context 64).
struct vrngcbrelaxation {
  const double* point;    // over the solved problem's columns; borrowed
  double* uncrushed;      // over the run problem's columns; owned, made on first request
  double objective;       // cache; NaN until computed
  vrngcblist posted;
  vrngcblist usercuts;    // vrngcbrow nodes
  void* thread;
  void* node;
  void* search;
  void* solver[2];        // handed to the node-LP solver
  int32_t prune;
  int32_t exit_cut_loop;
};

// Branching record (context 128).
struct vrngcbbranching {
  const double* point;
  double* uncrushed;
  double objective;
  vrngcblist posted;
  void* thread;
  void* node;
  void* search;
  void* solver[3];
  void** children;        // array of child records of the node code
  int32_t* capacity;      // its capacity
  int32_t* created;       // children made so far in this invocation
  int32_t prune;
};

// The context record. Between invocations context_id is 0 and invoking_env
// NULL, which is how the exported context functions tell a stale handle.
struct vrncallbackcontext {
  vrnenv* run_env;             // set by the run frame for the duration of a run
  vrnlp* run_problem;          // the user's problem of the run; bounds column ranges
  int32_t thread_count;        // threads of the run
  int32_t info_flags;          // kGcbFlag*; an invocation ORs its own in and restores
  int64_t context_id;          // id of the invocation in progress, else 0
  vrnenv* invoking_env;        // environment of the invoking thread; NULL outside
  vrnlp* solved_problem;       // the problem the search works on; NULL: the run problem
  vrnlp* node_problem;         // problem holding the current node's LP
  vrngcblist* posted;          // receives posted solutions; NULL where posting is impossible
  void* search;                // the MIP search context, or NULL
  const vrngcbsearchops* search_ops;  // how to read it; NULL without a search
  double* incumbent;           // cache over the run problem's columns; owned
  double double_result;        // objective of the cached incumbent; NaN until computed
  int32_t abort;               // set by VRNcallbackabort
  void* record;                // vrngcbcandidate, vrngcbrelaxation, vrngcbbranching or NULL
  double* global_lb;           // caches over the run problem's columns; owned
  double* global_ub;
};
