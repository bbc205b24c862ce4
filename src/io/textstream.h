// Encoded text streams: one record that joins a carrier (a file, a caller's
// FILE, a memory block, a sink function or a caller's I/O device), an optional
// compression, a transfer buffer and an optional converter between the
// carrier's encoding and the library's UTF-8. Message channels, log files and
// every file reader and writer go through it.
//
// A stream is opened by a device opener (the uncompressed ones here, the
// compressed ones in io/compress.h): the opener makes the record together with
// its own state and the transfer buffer, fills the nine operations and the
// carrier and compression kinds. textstream_open adds the converter and the
// decoding buffers.
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

#include "varno.h"

struct vrnenv;
struct UConverter;  // ICU (io/encoding.h)
struct vrntextstream;
struct vrniodev;  // io/iodev.h

enum vrntextcarrier : int32_t {
  VRN_TEXT_COMPRESSING_DEV = 0,  // compressing writer over an I/O device
  VRN_TEXT_FILE_BY_NAME = 1,
  VRN_TEXT_CALLER_FILE = 2,
  VRN_TEXT_BLOCK = 3,
  VRN_TEXT_SINK = 4,
  VRN_TEXT_IODEV = 5,
};

enum vrntextcompression : int32_t {
  VRN_TEXT_NO_COMPRESSION = 1,
  VRN_TEXT_GZIP = 2,
  VRN_TEXT_BZIP2 = 3,
  VRN_TEXT_AUTO_COMPRESSION = 4,  // open only: chosen from the name or the data
};

constexpr size_t kTextChunkBytes = 4096;
constexpr size_t kTextDecodedBytes = 98304;
constexpr size_t kTextWorkUnits = 8192;
constexpr size_t kTextNormUnits = 24576;
constexpr size_t kTextSmallTransfer = 6144;     // FILE, block, sink
constexpr size_t kTextLargeTransfer = 1048576;  // file by name, I/O device

// Device operations, in the slot order shared with I/O devices; each takes
// the stream as its device. close releases what the device holds, frees the
// record and clears *place: 0 or 1426.
struct vrntextstream {
  int (*eof)(vrntextstream* s);
  int (*error)(vrntextstream* s);
  int (*rewind)(vrntextstream* s);
  int (*flush)(vrntextstream* s);
  int (*close)(vrnallocator* alloc, vrntextstream** place);
  int (*putc)(int c, vrntextstream* s);
  int (*puts)(const char* text, vrntextstream* s);
  size_t (*read)(void* buf, size_t n, vrntextstream* s);
  size_t (*write)(const void* buf, size_t n, vrntextstream* s);

  int32_t carrier;      // vrntextcarrier
  int32_t compression;  // vrntextcompression (never automatic once open)

  // The buffers below are one block that starts at chunk.
  unsigned char* chunk;  // kTextChunkBytes: raw bytes to decode / encoded bytes to write
  size_t chunk_count;    // bytes in chunk

  char* decoded_pos;    // next unread byte of decoded
  size_t decoded_left;  // unread bytes from decoded_pos
  size_t decoded_room;  // kTextDecodedBytes after a refill
  char* decoded;        // kTextDecodedBytes of UTF-8 text for the readers

  UConverter* converter;     // NULL: the text passes as it is
  int32_t ascii_compatible;  // converter maps bytes 0..127 to themselves

  uint16_t* work16;  // kTextWorkUnits UTF-16 units
  uint16_t* norm16;  // kTextNormUnits UTF-16 units (normalisation result)

  int32_t status;  // first error; see textstream_set_error

  unsigned char* xfer_start;  // transfer buffer
  unsigned char* xfer_pos;    // next unread byte
  unsigned char* xfer_end;    // end of the bytes held
  size_t xfer_capacity;       // kTextSmallTransfer or kTextLargeTransfer

  // Device fields.
  FILE* file;                  // caller's or own FILE (carriers 1, 2)
  const unsigned char* block;  // memory block (carrier 3), its read position and length
  size_t block_pos;
  size_t block_len;
  VRNMSGFUNC sink;  // sink function (carrier 4) and its handle
  void* sink_handle;
  vrniodev* iodev;  // caller's I/O device (carrier 5, and the compressing writers)

  int32_t held_char;  // console: a decoded character that did not fit the last line
  int32_t held_len;   // its UTF-8 length; 0 when none is held
};

// Uncompressed device openers. Each makes the record with capacity bytes of
// transfer buffer in one block (as the compressed openers of io/compress.h
// do) and stores it in *place; 1001 memory.
// stdio device on the caller's FILE (carrier 2), which the stream never closes.
int streamdev_open_stdio(vrnallocator* alloc, FILE* file, size_t capacity, vrntextstream** place);
// Plain file by name (carrier 1), opened with fopen(name, mode): 1423 when a
// reading mode ('r' first) fails, else 1422.
int streamdev_open_file(vrnallocator* alloc, const char* name, const char* mode, size_t capacity,
                        vrntextstream** place);
// Reads the caller's block (carrier 3), which stays the caller's.
int streamdev_open_block(vrnallocator* alloc, const void* block, uint64_t len, size_t capacity,
                         vrntextstream** place);
// Hands every string to fn(handle, text) (carrier 4).
int streamdev_open_sink(vrnallocator* alloc, VRNMSGFUNC fn, void* handle, size_t capacity,
                        vrntextstream** place);
// Forwards to the caller's device (carrier 5), which the stream never closes
// or frees; 1004 for a NULL device.
int streamdev_open_iodev(vrnallocator* alloc, vrniodev* dev, size_t capacity,
                         vrntextstream** place);

// Opens a stream on the first carrier given, in the priority FILE, block,
// sink, I/O device, file name. alloc NULL: env's allocator (env may be NULL
// only with an allocator, and not for a compressed stream on an I/O device).
// encoding: a name beginning "no_encoding" gives no converter; anything else
// (NULL, "", "*" included) opens a converter that stops at malformed or
// unmappable text. mode: 'r' first reads a file by name; an I/O device's
// compressing writer writes when it begins with 'w'. compression: 1 none,
// 2 gzip, 3 bzip2, 4 automatic (by the data when reading, by the name's suffix
// when writing a file). Reading by name retries once with default_ext
// appended when nothing opens and the name does not end with it.
// On success *place holds the stream and the result is 0; on failure *place
// is NULL and nothing stays allocated: 1003 no carrier or bad kind, 1235 the
// encoding opens no converter, 1001 memory, 1422 a file that cannot be
// written, 1423 a file that cannot be read (with env: its message is printed
// for each name tried and the result is -1423), 1811 a compressed reader on
// an I/O device.
int textstream_open(vrnallocator* alloc, vrnenv* env, const char* filename, const void* block,
                    FILE* file, VRNMSGFUNC sink, vrniodev* iodev, const char* mode,
                    const char* default_ext, size_t block_len, void* sink_handle,
                    const char* encoding, int compression, vrntextstream** place);

// Frees the stream (alloc must be the allocator it came from) and clears
// *place. Result: status when non-zero, else the stream's first error, else
// the device's close result. NULL place or stream: status.
int textstream_close(vrnallocator* alloc, int status, vrntextstream** place);

// Compression a file name asks for by its suffix, ignoring ASCII case: 3 for
// ".bz2" after at least one character, 2 for ".gz" or ".z" likewise, else 1.
// *name_len (optional) gets the name's length, *suffix_len (optional) the
// suffix's (0 for none).
int file_compression_from_name(const char* name, size_t* name_len, size_t* suffix_len);

// Sticky status: 0 is replaced by anything, a value below 1000 in magnitude
// by an error (1000 or more), and an error is kept.
void textstream_set_error(vrntextstream* s, int status);

// 1 when s is uncompressed and on file (carrier 1 or 2).
int textstream_is_file(const vrntextstream* s, const FILE* file);
// 1 when s is a sink calling fn with handle.
int textstream_is_sink(const vrntextstream* s, void* handle, VRNMSGFUNC fn);

// ICU name of the stream's converter, or NULL without one.
const char* textstream_encoding_name(const vrntextstream* s);

// Writers: UTF-8 text in, the stream's encoding out; each status is also
// offered to the stream's sticky status. 1426 device failure, 1235
// conversion, 1001 memory.
int textstream_puts(vrnallocator* alloc, const char* text, vrntextstream* s);
// Formats the whole text, however long, into a block from alloc and writes it
// as textstream_puts does: a sink receives each call's text as one string.
int textstream_printf(vrnallocator* alloc, vrntextstream* s, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
// The converting writer behind textstream_puts and textstream_printf.
int textstream_write_encoded(vrnallocator* alloc, const char* text, vrntextstream* s);
// Writes the character c (a code point) count times: indentation, padding.
// 1235 when the converter cannot express it, 1426 for a device failure.
int textstream_put_repeat(vrntextstream* s, int c, int64_t count);
// Whole elements written through the device's write; no conversion, no status.
size_t textstream_write_raw(const void* buf, size_t size, size_t count, vrntextstream* s);

// The device's flush: 1426 when it is missing or fails.
int textstream_flush(vrntextstream* s);

// ---------------------------------------------------------------------------
// Reading. Every status is also offered to the stream's sticky status: 1426 a
// device is missing an operation or reports a failure, 1235 malformed or
// undecodable text.

// One line, its newline included: textstream_read with stop '\n'.
int textstream_gets(char* buf, int64_t size, int64_t* len, vrntextstream* s);
// UTF-8 text up to and including stop (-1: none), or until size - 1 bytes are
// stored (never ending inside a character: the rest comes next call), or to
// the end of the data; buf is NUL-terminated and *len (may be NULL) set on
// success. size <= 1 reads nothing. At the end of the data the length is 0.
// 1207 when the first character alone does not fit into size - 1 bytes.
int textstream_read(char* buf, int64_t size, int64_t* len, vrntextstream* s, int stop);
// The next character as a code point; -1 at the end of the data.
int textstream_getchar(vrntextstream* s, int32_t* cp);
// Whole elements copied from the undecoded bytes; 0 (and 1426) on a device
// error. No decoding, no status result.
size_t textstream_read_raw(void* buf, size_t size, size_t count, vrntextstream* s);
// *flag 1 when every buffer is empty and the device is at its end.
int textstream_eof(vrntextstream* s, int* flag);
// *flag: the device's error indication (1426 when set or missing).
int textstream_error(vrntextstream* s, int* flag);
// Back to the start of the data with empty buffers and a reset converter.
int textstream_rewind(vrntextstream* s);
// Gives a stream without a converter its encoding: bytes taken from the
// device but not yet read are decoded again through it. 1003 NULL stream or
// name, a converter already set, or no room to put the bytes back; 1235 the
// name opens no converter. A name beginning "no_encoding" changes nothing.
int textstream_set_encoding(vrntextstream* s, const char* encoding);

// Numbers, formatted by a printf-like format without '%' ("23.15e",
// ".17g", "-12f"). textstream_write_double fails an infinite or NaN value with
// 1650 when the environment's data check parameter is set (the text is still
// written); textstream_write_number never checks.
int textstream_write_double(vrnenv* env, vrntextstream* s, const char* format, double value);
int textstream_write_number(vrnenv* env, vrntextstream* s, const char* format, double value);
