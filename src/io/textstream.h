// Encoded text streams: one record that joins a carrier (a file, a caller's
// FILE, a memory block, a sink function or a caller's I/O device), an optional
// compression, a transfer buffer and an optional converter between the
// carrier's encoding and the library's UTF-8. Message channels, log files and
// every file reader and writer go through it.
//
// Opened here: the caller's FILE and the sink function, writing. The other
// carriers, compression and reading join the same record with the file layer;
// until then textstream_open answers 1811 for them.
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

#include "varno.h"

struct vrnenv;
struct UConverter;  // ICU (io/encoding.h)
struct vrntextstream;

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
  void* iodev;  // caller's I/O device (carrier 5)
};

// Opens a stream on the first carrier given, in the priority FILE, block,
// sink, I/O device, file name. alloc NULL: env's allocator. encoding: a name
// beginning "no_encoding" gives no converter; anything else (NULL, "", "*"
// included) opens a converter. On success *place holds the stream and the
// result is 0; on failure *place is NULL and nothing stays allocated:
// 1003 no carrier, 1235 the encoding opens no converter, 1001 memory,
// 1811 a carrier not built yet.
int textstream_open(vrnallocator* alloc, vrnenv* env, const char* filename, const void* block,
                    FILE* file, VRNMSGFUNC sink, void* iodev, const char* mode,
                    const char* default_ext, size_t block_len, void* sink_handle,
                    const char* encoding, int compression, vrntextstream** place);

// Frees the stream (alloc must be the allocator it came from) and clears
// *place. Result: status when non-zero, else the stream's first error, else
// the device's close result. NULL place or stream: status.
int textstream_close(vrnallocator* alloc, int status, vrntextstream** place);

// Sticky status: 0 is replaced by anything, a value below 1000 in magnitude
// by an error (1000 or more), and an error is kept.
void textstream_set_error(vrntextstream* s, int status);

// 1 when s is uncompressed and on file (carrier 1 or 2).
int textstream_is_file(const vrntextstream* s, const FILE* file);
// 1 when s is a sink calling fn with handle.
int textstream_is_sink(const vrntextstream* s, void* handle, VRNMSGFUNC fn);

// ICU name of the stream's converter, or NULL without one.
const char* textstream_encoding_name(const vrntextstream* s);

// Compression a file name asks for by its suffix, ignoring ASCII case: 3 for
// ".bz2" after at least one character, 2 for ".gz" or ".z" likewise, else 1.
// *name_len (optional) gets the name's length, *suffix_len (optional) the
// suffix's (0 for none).
int file_compression_from_name(const char* name, size_t* name_len, size_t* suffix_len);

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
