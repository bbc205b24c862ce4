// The forwarding device over a caller's byte device: every operation goes to
// the device's slot of the same position. A missing slot answers as a device
// that cannot do the operation; close never closes or frees the device, which
// stays the caller's.
#include "io/compress.h"
#include "io/iodev.h"
#include "io/textstream.h"

namespace {

int fwd_eof(vrntextstream* s) { return s->iodev->eof != nullptr ? s->iodev->eof(s->iodev) : -1; }
int fwd_error(vrntextstream* s) {
  return s->iodev->error != nullptr ? s->iodev->error(s->iodev) : 0;
}
int fwd_rewind(vrntextstream* s) {
  return s->iodev->rewind != nullptr ? s->iodev->rewind(s->iodev) : -1;
}
int fwd_flush(vrntextstream* s) {
  return s->iodev->flush != nullptr ? s->iodev->flush(s->iodev) : -1;
}
int fwd_putc(int c, vrntextstream* s) {
  return s->iodev->putc != nullptr ? s->iodev->putc(c, s->iodev) : -1;
}
int fwd_puts(const char* text, vrntextstream* s) {
  return s->iodev->puts != nullptr ? s->iodev->puts(text, s->iodev) : -1;
}
size_t fwd_read(void* buf, size_t n, vrntextstream* s) {
  return s->iodev->read != nullptr ? s->iodev->read(buf, n, s->iodev) : 0;
}
size_t fwd_write(const void* buf, size_t n, vrntextstream* s) {
  return s->iodev->write != nullptr ? s->iodev->write(buf, n, s->iodev) : 0;
}
int fwd_close(vrnallocator* alloc, vrntextstream** place) {
  vrniodev* dev = (*place)->iodev;
  const int rc = dev->close == nullptr || dev->close(dev) != 0 ? VRNERR_FILE_IO : 0;
  compress_free_stream(alloc, place);
  return rc;
}

}  // namespace

int streamdev_open_iodev(vrnallocator* alloc, vrniodev* dev, size_t capacity,
                         vrntextstream** place) {
  if (dev == nullptr) return VRNERR_NULL_POINTER;
  vrntextstream* s = compress_alloc_stream(alloc, sizeof(vrntextstream), capacity, 0, nullptr);
  if (s == nullptr) return VRNERR_NO_MEMORY;
  s->carrier = VRN_TEXT_IODEV;
  s->compression = VRN_TEXT_NO_COMPRESSION;
  s->iodev = dev;
  s->eof = fwd_eof;
  s->error = fwd_error;
  s->rewind = fwd_rewind;
  s->flush = fwd_flush;
  s->close = fwd_close;
  s->putc = fwd_putc;
  s->puts = fwd_puts;
  s->read = fwd_read;
  s->write = fwd_write;
  *place = s;
  return 0;
}
