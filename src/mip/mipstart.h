// The MIP starts of a problem: partial or full assignments of values to
// columns, each with an effort level telling the next MIP solve how to turn
// it into an integer-feasible solution. The set is created by the first
// addition and disappears when its last start is deleted, when the model is
// replaced or the problem stops being a MIP. How a solve uses the starts is
// left to the MIP search.
#pragma once

#include <stdint.h>

struct vrnenv;
struct vrnlp;
struct vrnnames;

// Every start owns its own index and value arrays. Starts made by addition or
// change hold each column at most once, in ascending column order.
struct vrnmipstarts {
  int32_t count;         // starts in use
  int32_t capacity;      // slots of the per-start arrays
  int32_t* effort;       // per start: effort code; -1 unset (reported as 0)
  int32_t** ind;         // per start: owned column indices
  double** val;          // per start: owned values, parallel to ind
  int32_t* nz;           // per start: entries in use
  int32_t* nz_capacity;  // per start: allocated length of ind and val
  vrnnames* names;       // NULL, or exactly count names (default letter 'm')
};

// Number of starts; 0 without a set or for an invalid problem.
int mipstart_get_num(const vrnlp* lp);
int mipstart_count(const vrnmipstarts* set);
// Entries of start s; 0 for no set or an index out of range.
int mipstart_nz(const vrnmipstarts* set, int32_t s);

// Frees every start, the names and the set; clears *holder. NULL is a no-op.
void mipstart_set_free(vrnenv* env, vrnmipstarts** holder);
// A full copy (NULL gives NULL) into *out; on failure *out is NULL and
// nothing stays allocated.
int mipstart_set_clone(vrnenv* env, const vrnmipstarts* source, vrnmipstarts** out);

// Appends mcnt starts: start i holds entries beg[i] .. beg[i+1]-1 (the last
// up to nzcnt-1); effortlevel and names may be NULL (effort 0, default names
// "m<k>" once any start is named). A column given twice in a start keeps its
// last value. Everything is checked before anything changes, so a failure
// leaves the earlier starts as they were: 1003 bad counts or missing arrays,
// 1200 begins out of range, -1226 begins not ascending, -1201 a column out of
// range, under the data check -1225 / -1233 for NaN or infinite values; 1001.
int mipstart_add(vrnenv* env, vrnlp* lp, int32_t mcnt, int64_t nzcnt, const int64_t* beg,
                 const int32_t* varindices, const double* values, const int32_t* effortlevel,
                 const char* const* names);
// Merges entries into the starts list[0 .. mcnt-1] (new values replace old
// ones of the same column) and sets their effort levels when given. 3020
// without starts; 1003 as for mipstart_add; 1200 a start index out of range;
// 1222 a start listed twice (data check); all checked first, so a failure
// changes nothing.
int mipstart_change(vrnenv* env, vrnlp* lp, int32_t mcnt, const int32_t* list, int64_t nzcnt,
                    const int64_t* beg, const int32_t* varindices, const double* values,
                    const int32_t* effortlevel);
// Starts begin .. end into the caller's arrays (beg, varindices and values
// all given or all NULL; effortlevel optional, -1 reported as 0). *nzcnt and
// *surplus are 0 first; 3020 without starts, 1200 after the range message
// naming "VRNgetmipstarts", 1004 for a NULL surplus or a partial array
// triple, 1207 with the negative surplus when startspace is short.
int mipstart_get(vrnenv* env, vrnlp* lp, int64_t* nzcnt, int64_t* beg, int32_t* varindices,
                 double* values, int32_t* effortlevel, int64_t startspace, int64_t* surplus,
                 int32_t begin, int32_t end);
// Deletes starts begin .. end: 3020 without starts, 1200 unless
// 0 <= begin <= end < count. Deleting every start removes the set.
int mipstart_delete_range(vrnenv* env, vrnlp* lp, int32_t begin, int32_t end);
// delstat (count entries): non-zero deletes the start; rewritten to the new
// index of a kept start and -1 for a deleted one. 3020 without starts, 1004
// for a NULL array while starts exist.
int mipstart_delete_set(vrnenv* env, vrnlp* lp, int32_t* delstat);

// Names over begin .. end into buffer by the name store's size rules: 1219
// without a name store, 1200 after the range message naming api_name.
int mipstart_get_names(vrnenv* env, vrnlp* lp, char** pointers, char* buffer, int64_t size,
                       int64_t* surplus, int32_t begin, int32_t end, const char* api_name);
// Index of the named start; 1210 when there is none.
int mipstart_get_index(vrnenv* env, vrnlp* lp, const char* name, int32_t* index);
// 0 when the problem is a MIP whose starts have names; 3003 for a problem
// that is no MIP, 1219 without names.
int mipstart_names_state(const vrnlp* lp);
// Printable name of start s: the stored one, else "m<s+1>" written into
// buffer (at least 16 bytes).
const char* mipstart_name(const vrnlp* lp, int32_t s, char* buffer);
// Frees the starts' name store (all of a problem's names are deleted); the
// starts stay.
void mipstart_drop_names(vrnenv* env, vrnlp* lp);
// Stored effort code of start s (0 .. count-1).
int mipstart_effort_raw(const vrnmipstarts* set, int32_t s);

// Renumbering after columns first .. last were deleted: later columns move
// down, entries of deleted columns leave their starts.
void mipstart_delete_col_range(vrnmipstarts* set, int32_t first, int32_t last);
// After a marked deletion: map[c] is the new index of column c or -1.
void mipstart_delete_col_set(vrnmipstarts* set, const int32_t* map);
