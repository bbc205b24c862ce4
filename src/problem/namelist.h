// Operations on whole name stores that file readers and writers need beyond
// adding and looking up names: warnings about repeated names, a copy with
// unique names for formats that demand distinct names, replacing names that
// begin with a character a format reserves, and exchanging two names. The
// sorted index permutation serves lookups in stores without a hash index.
#pragma once

#include <stdint.h>

struct vrnenv;
struct vrnnames;

// perm (count entries) receives the indices 0 .. count-1 ordered by name,
// byte-wise; NULL names sort first, equal names by index.
void names_sort_index(const vrnnames* store, int* perm);
// Index of a name equal to name found by binary search through perm (from
// names_sort_index), -1 when there is none.
int names_find_sorted(const vrnnames* store, const int* perm, const char* name);

// Counts repeated names: within the store (through its hash index, else the
// sorted permutation), then names of other (may be NULL) present in the
// store. With a label, the first five repeats print "<label> '<name>'
// repeats." on env's warning channel, and more than five add "<n> repeated
// <label> warnings not printed." with the label's first letter in lower case.
// *found (when given) = 1 when any repeat was counted. A missing or empty
// store does nothing. 0, or 1001 when the permutation cannot be allocated.
int names_warn_repeats(const vrnnames* store, const char* label, const vrnnames* other,
                       vrnenv* env, int* found);

// With repeated (or missing) names, *out = a new store in which name j is its
// old text followed by '#' and j (a missing name: the default prefix, '#' and
// j); without, *out = store itself. 0, 1001, 1234 (out NULL then).
int names_make_unique(vrnnames* store, vrnnames** out, vrnenv* env);

// Every name beginning with ch is replaced by a fresh default name numbered
// after every default-form name of the store and of other (may be NULL), at
// the name's index: e.g. with no such names, index 3 becomes x4. The first
// failure (1001, 1012, 1209) stops and is returned.
int names_rename_by_first_char(vrnnames* store, int ch, const vrnnames* other, vrnenv* env);

// Exchanges names i and j by rebuilding the store's arrays (and hash index)
// in the new order. 1200 for an index out of range, 1001 with the store
// unchanged when the new arrays cannot be had.
int names_swap(vrnenv* env, vrnnames* store, int i, int j);
