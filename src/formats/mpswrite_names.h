// Names of one class for the MPS writers: the array to write and what the
// writer owns of it.
#pragma once

#include <stdint.h>

struct vrnenv;
struct vrnnames;

struct mpsnames {
  char** names = nullptr;     // what is written; NULL: the class gets default names
  char** own_ptrs = nullptr;  // owned pointer array (mended or default names)
  char* own_text = nullptr;   // owned text behind own_ptrs
  vrnnames* unique = nullptr;  // owned store of suffixed repeated names
};

void mpsnames_free(vrnenv* env, mpsnames* n);

// 1 when the reader takes name back whole: not empty, no blank or control
// byte, at most 255 bytes, not beginning with '$'.
bool mpsnames_readable(const char* name);

// Every name becomes its text (or stem_default when it is not readable),
// '#' and its 0-based index. 0 or 1001.
int mpsnames_mend_all(vrnenv* env, char* const* names, int64_t count, const char* stem_default,
                      mpsnames* out);

// names as they are, or all mended as mpsnames_mend_all does when one is
// not readable or two are equal (*changed set then). 0 or 1001.
int mpsnames_mend_if_needed(vrnenv* env, char* const* names, int64_t count,
                            const char* stem_default, mpsnames* out, bool* changed);

// The stored names of a class of count items: as they are, with repeats
// suffixed, or all mended when one cannot be read back; *changed is set when
// the written names differ from the stored ones. A missing store (or one
// short of names) leaves out->names NULL.
int mpsnames_from_store(vrnenv* env, vrnnames* store, int64_t count, mpsnames* out,
                        bool* changed);

// Default names for a class without names (with the writer's notice), and
// *longest raised to the longest name written.
int mpsnames_finish(vrnenv* env, mpsnames* n, int64_t count, int letter, const char* kind,
                    int64_t* longest);

// Classes whose names share one name space in the file (the objectives and
// the rows of every kind), in the order given: a class holding a name of an
// earlier class gets all its names written as name, '#', its letter and
// index (letters[k]), so that no row is read as another; *changed is set
// and *longest raised to the longest new name. 0 or 1001 (a class the
// failure met keeps its names).
int mpsnames_separate(vrnenv* env, mpsnames* const* classes, const int64_t* counts,
                      const int* letters, int n, bool* changed, int64_t* longest);
