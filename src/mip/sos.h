// Special ordered sets as the model readers hand them over: default weights
// for sets whose weights carry no order.
#pragma once

#include <stddef.h>
#include <stdint.h>

struct vrnenv;
struct vrnnames;

// Every set whose weights all have magnitude at most 1e-13 gets the weights
// 1, 2, 3 ... in member order; the first five such sets are named on the
// warning channel, more add one closing line. begin has count + 1 entries.
// Returns 0.
int sos_default_weights(vrnenv* env, int count, const int64_t* begin, double* weights,
                        const vrnnames* names);

struct vrnlp;

// The special ordered sets of one problem. Members of set s are positions
// begins[s] .. begins[s+1]-1, sorted by increasing weight with consecutive
// weights at least 1e-10 apart. The arrays may be longer than needed after
// deletions; only count and begins[count] matter.
struct vrnsos {
  int32_t count;
  char* types;       // '1' or '2', count entries
  int64_t* begins;   // count + 1 entries, begins[0] = 0
  int32_t* members;  // column index per member
  double* weights;   // weight per member
  vrnnames* names;   // NULL until a set is given a name
};

// Number of sets; 0 without a store.
int sos_num(const vrnlp* lp);
// Frees a store held through a pointer (with its names) and clears it.
void sos_store_free(vrnenv* env, vrnsos** holder);
// Replaces all sets (numsos 0 removes them). On failure the problem ends
// without sets. Begins are 64-bit here.
int sos_copy(vrnenv* env, vrnlp* lp, int32_t numsos, int64_t numsosnz, const char* sostype,
             const int64_t* sosbeg, const int32_t* sosind, const double* soswt,
             const char* const* sosname);
// The sets of sos_copy as a store not attached to any problem, checked
// against cols columns (numsos 0 gives NULL). On failure *out is NULL and
// nothing stays allocated.
int sos_store_build(vrnenv* env, int32_t cols, int32_t numsos, int64_t numsosnz,
                    const char* sostype, const int64_t* sosbeg, const int32_t* sosind,
                    const double* soswt, const char* const* sosname, vrnsos** out);
// Appends sets; on failure the sets that existed before stay as they were.
int sos_add(vrnenv* env, vrnlp* lp, int32_t numsos, int64_t numsosnz, const char* sostype,
            const int64_t* sosbeg, const int32_t* sosind, const double* soswt,
            const char* const* sosname);
// Deletes sets begin..end (checked by the caller). Always 0.
int sos_delete_range(vrnenv* env, vrnlp* lp, int32_t begin, int32_t end);
// delset: non-zero marks a set; rewritten to -1 for a deleted set and the
// new index for a kept one.
int sos_delete_marked(vrnenv* env, vrnlp* lp, int32_t* delset);
// Sets begin..end (checked by the caller) into the caller's arrays; 1207
// with a negative surplus when sosspace is too small.
int sos_get(vrnenv* env, vrnlp* lp, int64_t* numsosnz, char* sostype, int64_t* sosbeg,
            int32_t* sosind, double* soswt, int64_t sosspace, int64_t* surplus, int32_t begin,
            int32_t end);
// Follows a column deletion: map[j] is the new index of column j or -1.
// Members of deleted columns leave their sets.
void sos_columns_deleted(vrnsos* sos, const int32_t* map);
// Follows the deletion of columns first..last.
void sos_columns_range_deleted(vrnsos* sos, int32_t first, int32_t last);
// A full copy of source (NULL gives NULL) into *out, names included. On
// failure *out is NULL and nothing stays allocated.
int sos_store_clone(vrnenv* env, const vrnsos* source, vrnsos** out);

// ---- Names (sos_names.cpp) ----

// 0 when the problem is a MIP whose sets have names; 3003 for a problem that
// is no MIP, 1219 without names.
int sos_names_state(const vrnlp* lp);
// Names of sets begin..end into buffer by the name store's size rules; 1219
// without names. api_name names the caller in range messages.
int sos_get_names(vrnenv* env, vrnlp* lp, char** pointers, char* buffer, int64_t size,
                  int64_t* surplus, int32_t begin, int32_t end, const char* api_name);
// Index of the named set; 1210 when there is none.
int sos_find_name(vrnenv* env, vrnlp* lp, const char* name, int32_t* index);
// Renames sets indices[0..cnt-1]; a problem without sets is left alone.
int sos_change_names(vrnenv* env, vrnlp* lp, int32_t cnt, const int32_t* indices,
                     const char* const* names);

// ---- Infeasibility at a point (sos_infeas.cpp) ----

// infeasout[s - begin] = how far set s (begin..end, checked by the caller)
// is from being satisfied at x (one value per column; NULL takes the
// current solution): 0 for a satisfied set.
int sos_get_infeas(vrnenv* env, vrnlp* lp, const double* x, double* infeasout, int32_t begin,
                   int32_t end);
// Valid problem whose sets have names.
bool sos_has_names(const vrnlp* lp);
// Name of set i, or its default name "s<i+1>" written into buffer.
const char* sos_name_or_default(const vrnlp* lp, int32_t i, char* buffer, size_t size);

// ---- Copies for other subsystems (sos_delete.cpp) ----

struct detclock;
// Presolve's own copy of source, default weights 1, 2, ... per set where the
// source has none; NULL for a source without sets. On failure *holder is
// NULL and nothing stays allocated.
int sos_duplicate(vrnenv* env, const vrnsos* source, vrnsos** holder);
// Every member column whose entry in ctype is 'C' becomes 'c'.
void sos_mark_members(char* ctype, const vrnsos* sos, detclock* ticks);
