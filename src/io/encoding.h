// Character encodings at the library's edges. Inside, every text is UTF-8.
// Strings crossing the exported interface are in the interface encoding (the
// environment's converter); text files are in the file encoding (applied by
// the text streams). This header gives the ICU converters, the conversion of
// interface strings to UTF-8 and back with the interface's buffer-size and
// surplus conventions, and small UTF-8 helpers for the writers.
//
// Statuses: 0, 1001 (out of memory; nothing is returned), 1207 (the caller's
// buffer or store is short; the surplus says by how much), 1235 (ICU refused,
// a result did not fit, or the text is malformed), 1810 (input beyond the
// 32-bit limits of the conversion).
#pragma once

#include <stdint.h>

#include <unicode/ucnv.h>

#include "varno.h"

struct vrnenv;

// ---------------------------------------------------------------------------
// Converters

// Opens an ICU converter by name. A null or empty name, or "*", means the
// platform's default converter, except that a US-ASCII default is widened to
// "ISO-8859-1". Returns null with *err set on failure; err may be null.
UConverter* enc_open_converter(const char* name, UErrorCode* err);
void enc_close_converter(UConverter* conv);  // null is fine

// 1 when converting the 128 bytes 0..127 into the converter's encoding gives
// exactly those bytes: a 7-bit string is then the same text there and in UTF-8.
int enc_converter_is_ascii_compatible(UConverter* conv);

// Bytes of one code unit: 2 for the UTF-16 kinds, 4 for the UTF-32 kinds, 1
// otherwise (and for null). A string ends with that many zero bytes.
int enc_code_unit_size(const UConverter* conv);

// Largest number of bytes one UTF-16 unit can become (1 for null).
int enc_max_char_size(const UConverter* conv);

// 1 when the converter writes UTF-8 (so UTF-8 text is passed as it is).
int enc_converter_is_utf8(const UConverter* conv);

// ICU's canonical name of the converter, or null; valid while it is open.
const char* enc_converter_name(const UConverter* conv);

// The environment's interface converter. enc_env_open opens `name` (rules of
// enc_open_converter) and installs it in place of the current one; 1235 when
// no converter opens, with the environment unchanged. enc_env_install takes
// ownership of an opened converter, closes the previous one and recomputes the
// ASCII-compatible flag. enc_env_close closes it and clears both fields.
int enc_env_open(vrnenv* env, const char* name);
void enc_env_install(vrnenv* env, UConverter* conv);
void enc_env_close(vrnenv* env);

// Code-unit size of the interface encoding: 1 when the environment has no
// converter. The environment check's failure status is returned unchanged.
int enc_api_nul_bytes(vrnenv* env, int* nul_bytes);

// ---------------------------------------------------------------------------
// Interface strings to UTF-8

// UTF-8 form of an interface string. *utf8 is the string to use; *to_free is
// null when it is the input itself (7-bit text in an ASCII-compatible
// encoding), else the buffer to release with mem_free_null. A null input gives
// null and 0. An environment without a converter passes the bytes unchanged.
int enc_api_string_to_utf8(vrnenv* env, const char* in, const char** utf8, char** to_free);

// The result of converting an array of interface strings.
struct vrnencstrings {
  const char** strings;  // one per input string: the UTF-8 string to use
  char** to_free;        // one per input string: buffer to free, or null
  int64_t count;         // strings converted so far
};

// Converts each string in turn and stops at the first failure; the record
// keeps what was converted, so the caller always releases it with
// enc_free_converted_strings. A null array gives 0 and leaves the record
// untouched (start from a zeroed record).
int enc_api_strings_to_utf8(vrnenv* env, const char* const* in, int64_t count, vrnencstrings* out);
void enc_free_converted_strings(vrnenv* env, vrnencstrings* conv);

// ISO-8859-1 text to a new NFC UTF-8 string (release with mem_free_null). A
// tail that will not convert is dropped a byte at a time; only 1001 is
// reported. A null input gives null and 0.
int enc_latin1_to_utf8(vrnenv* env, const char* latin1, char** utf8);

// ---------------------------------------------------------------------------
// UTF-8 back to the interface
//
// Returned strings follow one convention: the caller gives a buffer and its
// size and gets the surplus (size minus the space needed); a negative surplus
// comes with 1207. The interface functions collect the UTF-8 text in an
// internal buffer of enc_internal_size(size) bytes (none for size 0) and pass
// its size and surplus on, so that size 0 asks for the space needed.

inline int64_t enc_internal_size(int64_t size) { return size <= 0 ? 0 : 4 * size + 40; }

// Copies or converts `utf8` into dst (size bytes) with its terminator. With no
// text or a short internal buffer nothing is written, the surplus is an
// estimate and the status is 1207. surplus may be null.
int enc_utf8_to_api_buffer(vrnenv* env, char* dst, int64_t size, int64_t* surplus,
                           const char* utf8, int64_t internal_size, int64_t internal_surplus);

// Converts the UTF-8 message in buf, a buffer of `capacity` bytes, into the
// interface encoding in place (at most 4096 bytes are used). On failure the
// buffer holds an empty string.
int enc_utf8_to_api_inplace(vrnenv* env, char* buf, int64_t capacity);

// Converts `count` UTF-8 names into one name store (each name followed by its
// terminator) of `size` bytes and points names[i] at each name in it. names
// (count entries) is zero-filled first and filled only when the store received
// the names. internal_size and internal_surplus describe the UTF-8 store that
// held the names; a negative internal surplus, or no names, only estimates the
// surplus (1207).
int enc_utf8_names_to_api_store(vrnenv* env, char** names, char* store, int64_t size,
                                int64_t* surplus, const char* const* utf8_names, int64_t count,
                                int64_t internal_size, int64_t internal_surplus);

// ---------------------------------------------------------------------------
// UTF-8 helpers

// Number of characters: bytes that are not continuation bytes, up to the zero.
int64_t enc_utf8_char_count(const char* s);

// 1 when every byte before `n` or the first zero is below 0x80 (also for a
// null string or n <= 0), else 0.
int enc_is_ascii7_n(const char* s, int64_t n);

// Decodes the UTF-8 character at `text` (avail bytes readable) and converts it
// with `conv` into scratch (32 bytes). *char_len gets its UTF-8 length and
// *unrepresentable 1 when the converter's from-Unicode callback refused it.
// 1235 for a malformed character or another ICU error.
int enc_utf8_char_check(UConverter* conv, const char* text, int64_t avail, char* scratch,
                        int* char_len, int* unrepresentable);

