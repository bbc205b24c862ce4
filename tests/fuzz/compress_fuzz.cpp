// Decompressing readers over memory blocks (gzip, zlib, raw deflate, bzip2)
// on arbitrary bytes, and the writers' round trip. Beyond crashes and leaks
// it checks that every read ends either at the end of the data or with the
// error flag set, never both and never neither.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "io/compress.h"
#include "io/iodev.h"
#include "runtime/mem.h"

namespace {

constexpr size_t kCapacity = 6144;
constexpr size_t kMaxOutput = size_t{8} << 20;  // decompression bombs stop here

using BlockOpener = int (*)(vrnallocator*, const void*, uint64_t, size_t, vrntextstream**);

// Reads the stream to its end; returns the bytes produced, or SIZE_MAX when
// the output cap was hit.
size_t drain(vrntextstream* s, unsigned char* keep, size_t keep_cap) {
  size_t total = static_cast<size_t>(s->xfer_end - s->xfer_pos);
  if (total <= keep_cap) memcpy(keep, s->xfer_pos, total);
  unsigned char buf[997];
  for (size_t got; (got = s->read(buf, sizeof buf, s)) > 0;) {
    if (total + got <= keep_cap) memcpy(keep + total, buf, got);
    total += got;
    if (total > kMaxOutput) return SIZE_MAX;
  }
  const int eof = s->eof(s), error = s->error(s);
  if ((eof != 0) == (error != 0)) abort();  // a read that ended neither at the end nor in error
  return total;
}

void read_block(BlockOpener open, const uint8_t* data, size_t size) {
  vrntextstream* s = nullptr;
  const int rc = open(mem_default_allocator, data, size, kCapacity, &s);
  if (rc != 0) {
    if (s != nullptr) abort();
    return;
  }
  static unsigned char first[1 << 16];
  static unsigned char second[1 << 16];
  const size_t n1 = drain(s, first, sizeof first);
  if (n1 != SIZE_MAX && s->error(s) == 0 && s->rewind(s) == 0) {
    const size_t n2 = drain(s, second, sizeof second);
    const size_t cmp = n1 < sizeof first ? n1 : sizeof first;
    if (n2 != n1 || memcmp(first, second, cmp) != 0) abort();  // rewind reads the same again
  }
  s->close(mem_default_allocator, &s);
}

void round_trip(bool bzip2, const uint8_t* data, size_t size) {
  vrniodev* dev = nullptr;
  if (iodev_open_memory(nullptr, 0, kIodevWrite, &dev) != 0) return;
  vrntextstream* w = nullptr;
  const int bufsize = 1 + static_cast<int>(size % 300);
  const int rc = bzip2 ? streamdev_open_bzip2_iodev(mem_default_allocator, dev, kCapacity, &w,
                                                    bufsize, 1)
                       : streamdev_open_gzip_iodev(mem_default_allocator, dev, kCapacity, &w,
                                                   bufsize, 1);
  if (rc != 0) abort();
  if (w->write(data, size, w) != size) abort();
  if (w->close(mem_default_allocator, &w) != 0) abort();
  vrntextstream* r = nullptr;
  const BlockOpener open = bzip2 ? streamdev_open_bzip2_block : streamdev_open_gzip_block;
  if (open(mem_default_allocator, iodev_memory_data(dev), iodev_memory_length(dev), kCapacity,
           &r) != 0) {
    abort();
  }
  static unsigned char back[1 << 16];
  if (drain(r, back, sizeof back) != size || r->error(r) != 0 || memcmp(back, data, size) != 0) {
    abort();
  }
  r->close(mem_default_allocator, &r);
  iodev_close(&dev);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;  // keep each run short
  read_block(streamdev_open_gzip_block, data, size);
  read_block(streamdev_open_bzip2_block, data, size);
  // The bzip2 compressor's tables are large; one input in eight is enough
  // to keep its writer covered without slowing every run.
  if (size <= 4096) round_trip(false, data, size);
  if (size <= 4096 && size > 0 && (data[0] & 7) == 0) round_trip(true, data, size);
  return 0;
}
