// Parameter files: UTF-8 text of name and value lines that records the
// parameters differing from their defaults. Writers list an environment's
// non-default values or a set's entries; readers parse a file into a
// parameter set first and apply it afterwards, so a file that fails leaves
// the parameters as they were. The listing of non-default parameters at the
// start of an optimisation uses the same line formats.
#pragma once

#include <stdint.h>

#include "params/paramset.h"

struct vrntextstream;
struct vrniodev;

// Longest line the reader takes at once; a longer line is read as two.
constexpr int64_t kParamFileLineBytes = 40040;

// Name style of the written lines.
constexpr int kParamNamesOld = 0;
constexpr int kParamNamesHier = 1;

// A new set (16 entries of each type, 1024-byte pool) of every parameter
// whose value differs from its default, internal ones included, except 1053,
// the screen output 1035, fixed parameters, the CPU mask while it is
// "badmask", and the count numbers in skip. 0 or 1001; *set NULL on failure.
int paramset_from_nondefault(vrnenv* env, int count, const int* skip, vrnparamset** set);

// Writes the entries of set, int, long, double then string entries, one line
// each: the name field (hierarchical or old name by name_style, the number
// for an internal parameter) padded to 48 characters, a space and the value.
// With header and a stream the header line comes first. Lines go to stream
// when it is given, else to channel. The first failure ends the listing
// (1650 for a non-finite double while the data check is on, 1426, 1235).
int param_file_write_set(vrnenv* env, vrnchannel* channel, vrntextstream* stream,
                         const vrnparamset* set, int header, int name_style);

// The non-default parameters as a parameter file: the named file (NULL or ""
// 1421; 1422 when it cannot be opened, unreported) compressed by its suffix,
// or the caller's device (NULL 1004) under that name.
int param_file_write(vrnenv* env, const char* name);
int param_file_write_dev(vrnenv* env, const char* name, vrniodev* dev);
// The entries of set as a parameter file; name as for param_file_write.
int paramset_write(vrnenv* env, const vrnparamset* set, const char* name);

// Parses the open stream into set (entries present are replaced, others
// kept); name appears in the version warning. 0, or the first failure: 1028
// unknown or internal name, 1013 unknown or fixed number, 1014 or 1015 a
// value the parameter refuses (bounds, also for integers beyond the value
// type's range; 1807 a forbidden combination with the environment's current
// values), 1026 a text too long; -1434 a value that is not a number and
// -1660 a bad quoted text or escape, both reported with their line; 1001.
// Values are checked against the environment without changing it.
int param_file_parse(vrnenv* env, const char* name, vrntextstream* stream, vrnparamset* set);

// Reads the parameter file into the environment: every parameter but the
// screen output and the fixed ones goes back to its default, then the
// file's values are applied. On any failure every parameter is restored to
// its value before the call. NULL or "" name: 1421; a name that opens
// nothing is tried again with ".prm" appended (-1423, reported).
int param_file_readcopy(vrnenv* env, const char* name);
// The same over the len bytes of text (a negative len counts as 0); name
// (NULL 1004) appears only in the version warning.
int param_file_readcopy_text(vrnenv* env, const char* name, const char* text, int64_t len);
// Called on the parsed set before it is applied, to drop entries a caller
// does not take; a non-zero status ends the reading as a failure.
typedef int (*vrnparamfilter)(vrnenv* env, vrnparamset* set);
// The two readers above with a filter.
int param_file_readcopy_filtered(vrnenv* env, const char* name, vrnparamfilter filter);
int param_file_readcopy_text_filtered(vrnenv* env, const char* name, const char* text,
                                      int64_t len, vrnparamfilter filter);

// Parses the named file into an existing set; name as for
// param_file_readcopy. Nothing is applied.
int paramset_readcopy(vrnenv* env, vrnparamset* set, const char* name);
// Parses the named file into a new set handed out in *set (NULL on failure).
int param_file_read_to_set(vrnenv* env, const char* name, vrnparamset** set);

// The listing at the start of an optimisation: nothing while the parameter
// display 1163 is 0; else, with version_line, the version identifier line,
// then one line per non-default parameter (the count numbers in skip left
// out) on channel in the file's formats, without a header. 0 or the first
// failure.
int param_display_nondefault(vrnenv* env, vrnchannel* channel, int version_line, int name_style,
                             int count, const int* skip);
