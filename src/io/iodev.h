// Byte devices: a record that begins with nine operations in a fixed order,
// made over a file or over a memory block (read from the caller's block, or
// written into a block the device grows). Text streams forward to these slots
// by position and an application may fill in a record of its own, so the slot
// order and signatures are part of the interface.
//
// A device belongs to no environment: its record and its memory come from
// mem_default_allocator, so it may be made before any environment exists and
// outlive all of them. Compression is added by the text stream, not here.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "varno.h"

typedef struct vrniodev VRNIODEV;

enum vrniodevkind : int32_t {
  VRN_IODEV_FILE = 1,          // the library opened the FILE and closes it
  VRN_IODEV_MEMORY_WRITE = 2,  // bytes collected in a block the device grows
  VRN_IODEV_MEMORY_READ = 3,   // bytes taken from the caller's block
};

// Mode bits; exactly one of the two low bits must be set.
constexpr int kIodevRead = 1;
constexpr int kIodevWrite = 2;

// A missing (null) slot means the device has no such operation: a reading
// device has no putc, puts or write, a writing device no read.
struct vrniodev {
  int (*eof)(vrniodev* dev);                                // non-zero: source exhausted
  int (*error)(vrniodev* dev);                              // non-zero: the device failed
  int (*rewind)(vrniodev* dev);                             // 0, or -1
  int (*flush)(vrniodev* dev);                              // 0, or -1
  int (*close)(vrniodev* dev);                              // 0, or -1; never frees the record
  int (*putc)(int c, vrniodev* dev);                        // -1 on failure
  int (*puts)(const char* text, vrniodev* dev);             // -1 on failure, else >= 0
  size_t (*read)(void* buf, size_t n, vrniodev* dev);       // bytes read; 0 at end or failure
  size_t (*write)(const void* buf, size_t n, vrniodev* dev);  // bytes written; < n on failure

  void* handle;           // FILE* (kind 1) or the caller's block (kind 3); NULL after close
  unsigned char* wblock;  // kind 2: the grown block, NULL until the first byte
  uint64_t count;         // kind 3: read position; kind 2: bytes written
  uint64_t size;          // kind 3: block length; kind 2: capacity of wblock
  int32_t status;         // 0, or 1001 after a failed growth (sticky until rewind)
  int32_t kind;           // vrniodevkind
};

// Shared by the openers: the mode has exactly one of the two low bits.
inline bool iodev_mode_is_valid(int mode) {
  const int bits = mode & (kIodevRead | kIodevWrite);
  return bits == kIodevRead || bits == kIodevWrite;
}
// A zero-filled record from mem_default_allocator, or NULL.
vrniodev* iodev_alloc_record(void);

// Opens name with fopen "r" (mode 1) or "w" (mode 2, creating or truncating)
// and stores a new kind-1 device in *place. Only the two low mode bits count.
// 1003 for a NULL place or name, or a mode with neither or both bits; 1423 or
// 1422 when fopen fails (nothing printed); 1001 when the record cannot be
// allocated (the file is closed again). On failure *place is untouched.
int iodev_open_file(const char* name, int mode, vrniodev** place);

// Reading (mode 1): a kind-3 device over data[0..size), which stays the
// caller's (NULL data only with size 0). Writing (mode 2): a kind-2 device
// that grows its own block; data and size are ignored. 1003 for a NULL place,
// a bad mode or NULL data with a non-zero size; 1001 when the record cannot
// be allocated. On failure *place is untouched.
int iodev_open_memory(const void* data, size_t size, int mode, vrniodev** place);

// Kind 3: the caller's block; kind 2: the written block (NULL before the first
// byte; it may move on later writes and is not NUL-terminated); else NULL.
void* iodev_memory_data(const vrniodev* dev);
// Kind 3: the block length; kind 2: the bytes written so far; else 0.
size_t iodev_memory_length(const vrniodev* dev);

// Nothing for a NULL place or device. Otherwise calls the device's close,
// frees the written block of a kind-2 device and the record, and sets *place
// to NULL. Always 0. Only for records made by the two openers above.
int iodev_close(vrniodev** place);
