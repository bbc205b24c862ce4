// The byte writer and reader through which problem and network handles pass
// between the library and a binding. Both records begin with a table of
// twelve operations, one per kind of value; the seventh moves a byte array
// and sits at the same place in every writer and reader a binding may hand
// in, so the library reaches it by position. This library's own writer and
// reader provide that operation; the slots of other value kinds stay NULL.
//
// They serve no environment: their memory comes from the default allocator.
#pragma once

#include <stdint.h>

#include "varno.h"

typedef int (*vrnserbytes)(vrnserializer* ser, int64_t length, const void* bytes);
typedef int (*vrndeserbytes)(vrndeserializer* deser, int64_t length, void* dest);

constexpr int kSerOps = 12;
constexpr int kSerBytesOp = 6;  // the seventh operation

struct vrnserializer {
  void* ops_before[kSerBytesOp];           // other value kinds; NULL here
  vrnserbytes put_bytes;                   // appends length bytes; 1001 when it cannot grow
  void* ops_after[kSerOps - kSerBytesOp - 1];
  unsigned char* data;                     // bytes written; owned
  int64_t length;
  int64_t capacity;
};

struct vrndeserializer {
  void* ops_before[kSerBytesOp];
  vrndeserbytes get_bytes;                 // reads length bytes; 1003 when fewer are left
  void* ops_after[kSerOps - kSerBytesOp - 1];
  const unsigned char* data;               // the caller's buffer; not owned
  int64_t size;
  int64_t pos;
};

// A new empty writer (1001).
int ser_create(vrnserializer** out);
// Frees the writer and its bytes; NULL is a no-op.
void ser_destroy(vrnserializer* ser);
int64_t ser_length(const vrnserializer* ser);
const void* ser_payload(const vrnserializer* ser);

// A reader over size bytes of the caller's buffer, which is not copied (1001).
int deser_create(vrndeserializer** out, int64_t size, const void* buffer);
// Frees the reader; the caller's buffer stays. NULL is a no-op.
void deser_destroy(vrndeserializer* deser);
int64_t deser_left(const vrndeserializer* deser);
