// Default names: the prefix-and-number names of entries that have none of
// their own ("x12" for column 12, "c3" for row 3, "obj1" for an objective).
// This file decides which numbers new default names take, how much room they
// need, and builds them in bulk; the name store and the model writers call it.
//
// Prefixes are one letter, except the letter 'o', which stands for "obj".
// New names are numbered start + 1, start + 2, ...; the start comes from a
// number cache the caller keeps, or, when the cache cannot be trusted, from a
// scan of the existing names for the highest number already used.
#pragma once

#include <stdint.h>

struct vrnenv;
struct vrnallocator;
struct detclock;

// Room one default name can take: "obj" and a number of 19 digits, terminated.
constexpr int kDefaultNameMax = 24;

// Prefix of a letter: "obj" for 'o', else the letter itself in prefix (2 bytes
// at least). Returns the prefix length.
int names_default_prefix(int letter, char prefix[4]);

// Writes prefix + number (decimal) into out (kDefaultNameMax bytes); returns
// the length written, terminator not counted.
int names_default_format(char* out, int letter, int64_t number);

// 1 when the cache may be used as the start for `count` new names without a
// scan: 0 <= cache <= 999,999,999 and cache + count <= 2,099,999,999.
int names_default_cache_trusted(int64_t cache, int64_t count);

// Start number for total - existing new names. With a trusted cache it is the
// cache; otherwise the highest number that a name of existing_names (existing
// entries, NULL entries skipped; the array may be NULL) of the form prefix +
// digits uses, 0 when none does. *cache receives the start and
// *bytes_per_name (when given) the room of the longest new name, terminator
// included. 0, or 1209 when a scanned number has more than 13 significant
// digits (nothing changed then). Work is charged to clock (may be NULL).
int names_default_start64(int64_t existing, int64_t total, int letter,
                          const char* const* existing_names, int64_t* cache,
                          int64_t* bytes_per_name, detclock* clock);

// For a store that must name an entry whatever its other names are: the
// start as an untrusted cache would give it, except that names whose number
// has more than 13 significant digits are passed over. New names have no
// leading zeros, so they cannot spell such a name while their numbers keep 13
// digits: 1209 only when start + (total - existing) would reach 14 digits.
// *start and *bytes_per_name (when given) are written on success only.
int names_default_start_past_long(int64_t existing, int64_t total, int letter,
                                  const char* const* existing_names, int64_t* start,
                                  int64_t* bytes_per_name, detclock* clock);

// The same with the 32-bit cache a name store keeps. A start that does not
// fit is stored as -1, so the next call scans again rather than trust a
// number below one already given out.
int names_default_start(int64_t existing, int64_t total, int letter,
                        const char* const* existing_names, int32_t* cache,
                        int64_t* bytes_per_name, detclock* clock);

// Builds the new default names for indices existing .. total - 1. Frees what
// *names and *buffer hold, then allocates a pointer array of max(min_slots,
// new count) entries and a buffer of new count x bytes per name rounded up to
// a multiple of 8, writes the names one after another with their terminators
// and points the first entries at them; the other slots are NULL.
// *buffer_size (when given) receives the buffer's size and *cache start +
// new count. 0; 1209 from the start computation (nothing freed or changed);
// 1001 with both arrays freed and NULL.
int names_default_make64(vrnallocator* alloc, int64_t existing, int64_t total, char*** names,
                         int64_t min_slots, char** buffer, int64_t* buffer_size, int letter,
                         const char* const* existing_names, int64_t* cache, detclock* clock);

// The building step alone: fresh names numbered start + 1 .. start + fresh,
// each taking at most per_name bytes, into new arrays as names_default_make64
// makes them (what *names and *buffer held is freed first). 0, or 1001 with
// both arrays freed and NULL.
int names_default_make_numbered(vrnallocator* alloc, int64_t start, int64_t fresh,
                                int64_t per_name, char*** names, int64_t min_slots,
                                char** buffer, int64_t* buffer_size, int letter,
                                detclock* clock);

// names_default_make64 through env's allocator, charging env's tick counter,
// with the 32-bit cache (stored as -1 when start + new count does not fit).
int names_default_make(vrnenv* env, int64_t existing, int64_t total, char*** names,
                       int64_t min_slots, char** buffer, int64_t* buffer_size, int letter,
                       const char* const* existing_names, int32_t* cache);

// For a model writer. With names NULL and count > 0: prints "Default <kind>
// names <p>1, <p>2 ... being created." on env's warning channel, makes the
// names prefix 1 .. prefix count (no scan) into *names_out and *buffer_out
// (owned by the caller, released with mem_free_null), sets *made to 1 and
// raises *longest to the length of the longest of them (its digits written
// into number_buffer, at least 21 bytes). With names given: *names_out =
// names, *buffer_out = NULL, *made = 0 and *longest raised to the longest
// given name. 0 or 1001 (outputs NULL, *made 0).
int names_default_for_write(vrnenv* env, char* const* names, int64_t count, int letter,
                            const char* kind, char* number_buffer, char*** names_out,
                            char** buffer_out, int64_t* longest, int* made);

// The tick counter env charges now; the dummy counter without one.
detclock* names_env_clock(vrnenv* env);
