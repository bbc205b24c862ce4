// Memory devices: reading from the caller's block, which is never changed or
// freed here, and writing into a block that the device owns and grows.
#include <string.h>

#include "io/iodev.h"
#include "runtime/mem.h"

namespace {

constexpr uint64_t kFirstCapacity = 1024;

int mem_eof_read(vrniodev* dev) { return dev->count >= dev->size ? 1 : 0; }
int mem_eof_write(vrniodev*) { return 0; }
int mem_error(vrniodev* dev) { return dev->status != 0 ? 1 : 0; }
int mem_rewind(vrniodev* dev) {
  // Writing: what was written is discarded but the block is kept for reuse.
  dev->count = 0;
  dev->status = 0;
  return 0;
}
int mem_flush_close(vrniodev* dev) { return dev->status != 0 ? -1 : 0; }

size_t mem_read(void* buf, size_t n, vrniodev* dev) {
  if (dev->status != 0 || dev->count >= dev->size) return 0;
  const uint64_t left = dev->size - dev->count;
  const size_t take = left < n ? static_cast<size_t>(left) : n;
  memcpy(buf, static_cast<const unsigned char*>(dev->handle) + dev->count, take);
  dev->count += take;
  return take;
}

// Makes room for n more bytes. After one failed growth every later write
// fails at once, so that a caller cannot end up with a block that silently
// misses a piece in the middle; rewind clears the failure.
bool mem_reserve(vrniodev* dev, size_t n) {
  if (dev->status != 0) return false;
  if (n == 0) return true;
  const uint64_t need = dev->count + n;
  if (need < dev->count || need > SIZE_MAX) {
    dev->status = VRNERR_NO_MEMORY;
    return false;
  }
  if (need <= dev->size) return true;
  uint64_t cap = kFirstCapacity;
  if (need >= kFirstCapacity) {
    cap = dev->size <= UINT64_MAX / 2 && 2 * dev->size > need ? 2 * dev->size : need;
    if (cap > SIZE_MAX) cap = need;
  }
  void* grown = dev->wblock == nullptr
                    ? mem_malloc(mem_default_allocator, static_cast<size_t>(cap))
                    : mem_realloc(mem_default_allocator, dev->wblock, static_cast<size_t>(cap));
  if (grown == nullptr) {
    dev->status = VRNERR_NO_MEMORY;
    return false;
  }
  dev->wblock = static_cast<unsigned char*>(grown);
  dev->size = cap;
  return true;
}

void mem_append(vrniodev* dev, const void* buf, size_t n) {
  if (n == 0) return;
  memcpy(dev->wblock + dev->count, buf, n);
  dev->count += n;
}

int mem_putc(int c, vrniodev* dev) {
  if (!mem_reserve(dev, 1)) return -1;
  const unsigned char byte = static_cast<unsigned char>(c);
  mem_append(dev, &byte, 1);
  return 0;
}
int mem_puts(const char* text, vrniodev* dev) {
  const size_t n = strlen(text);
  if (!mem_reserve(dev, n)) return -1;
  mem_append(dev, text, n);
  return 1;
}
size_t mem_write(const void* buf, size_t n, vrniodev* dev) {
  if (!mem_reserve(dev, n)) return 0;
  mem_append(dev, buf, n);
  return n;
}

}  // namespace

int iodev_open_memory(const void* data, size_t size, int mode, vrniodev** place) {
  if (place == nullptr || !iodev_mode_is_valid(mode)) return VRNERR_BAD_ARGUMENT;
  const bool reading = (mode & kIodevRead) != 0;
  if (reading && data == nullptr && size != 0) return VRNERR_BAD_ARGUMENT;
  vrniodev* dev = iodev_alloc_record();
  if (dev == nullptr) return VRNERR_NO_MEMORY;
  dev->error = mem_error;
  dev->rewind = mem_rewind;
  dev->flush = mem_flush_close;
  dev->close = mem_flush_close;
  if (reading) {
    dev->kind = VRN_IODEV_MEMORY_READ;
    dev->handle = const_cast<void*>(data);  // only ever read
    dev->size = size;
    dev->eof = mem_eof_read;
    dev->read = mem_read;
  } else {
    dev->kind = VRN_IODEV_MEMORY_WRITE;
    dev->eof = mem_eof_write;
    dev->putc = mem_putc;
    dev->puts = mem_puts;
    dev->write = mem_write;
  }
  *place = dev;
  return 0;
}

void* iodev_memory_data(const vrniodev* dev) {
  if (dev == nullptr) return nullptr;
  if (dev->kind == VRN_IODEV_MEMORY_READ) return dev->handle;
  if (dev->kind == VRN_IODEV_MEMORY_WRITE) return dev->wblock;
  return nullptr;
}

size_t iodev_memory_length(const vrniodev* dev) {
  if (dev == nullptr) return 0;
  if (dev->kind == VRN_IODEV_MEMORY_READ || dev->kind == VRN_IODEV_MEMORY_WRITE) {
    return static_cast<size_t>(dev->kind == VRN_IODEV_MEMORY_READ ? dev->size : dev->count);
  }
  return 0;
}
