// The library's byte writer and reader (see api/serializer.h).
#include "api/serializer.h"

#include <string.h>

#include "runtime/mem.h"

namespace {

int put_bytes(vrnserializer* ser, int64_t length, const void* bytes) {
  if (length < 0) return 1003;
  if (length == 0) return 0;
  if (bytes == nullptr) return 1004;
  if (length > INT64_MAX - ser->length) return 1001;
  const int64_t need = ser->length + length;
  if (need > ser->capacity) {
    int64_t cap = ser->capacity > 0 ? ser->capacity : 64;
    while (cap < need) cap = cap > INT64_MAX / 2 ? need : 2 * cap;
    void* p = ser->data != nullptr
                  ? mem_realloc(mem_default_allocator, ser->data, static_cast<size_t>(cap))
                  : mem_malloc(mem_default_allocator, static_cast<size_t>(cap));
    if (p == nullptr) return 1001;
    ser->data = static_cast<unsigned char*>(p);
    ser->capacity = cap;
  }
  memcpy(ser->data + ser->length, bytes, static_cast<size_t>(length));
  ser->length = need;
  return 0;
}

int get_bytes(vrndeserializer* deser, int64_t length, void* dest) {
  if (length < 0 || length > deser->size - deser->pos) return 1003;
  if (length == 0) return 0;
  if (dest == nullptr) return 1004;
  memcpy(dest, deser->data + deser->pos, static_cast<size_t>(length));
  deser->pos += length;
  return 0;
}

}  // namespace

int ser_create(vrnserializer** out) {
  *out = nullptr;
  auto* ser =
      static_cast<vrnserializer*>(mem_calloc(mem_default_allocator, 1, sizeof(vrnserializer)));
  if (ser == nullptr) return 1001;
  ser->put_bytes = put_bytes;
  *out = ser;
  return 0;
}

void ser_destroy(vrnserializer* ser) {
  if (ser == nullptr) return;
  mem_free_null(mem_default_allocator, &ser->data);
  mem_free_null(mem_default_allocator, &ser);
}

int64_t ser_length(const vrnserializer* ser) { return ser->length; }
const void* ser_payload(const vrnserializer* ser) { return ser->data; }

int deser_create(vrndeserializer** out, int64_t size, const void* buffer) {
  *out = nullptr;
  if (size < 0 || (size > 0 && buffer == nullptr)) return 1003;
  auto* deser =
      static_cast<vrndeserializer*>(mem_calloc(mem_default_allocator, 1, sizeof(vrndeserializer)));
  if (deser == nullptr) return 1001;
  deser->get_bytes = get_bytes;
  deser->data = static_cast<const unsigned char*>(buffer);
  deser->size = size;
  *out = deser;
  return 0;
}

void deser_destroy(vrndeserializer* deser) {
  if (deser == nullptr) return;
  mem_free_null(mem_default_allocator, &deser);
}

int64_t deser_left(const vrndeserializer* deser) { return deser->size - deser->pos; }
