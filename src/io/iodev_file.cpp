// File devices: the C library's FILE behind the nine device operations. Every
// operation checks that the record still holds its FILE, so that a device
// used after its close answers as an exhausted, failed device instead of
// touching a closed FILE.
#include <stdio.h>

#include "io/iodev.h"

namespace {

FILE* file_of(vrniodev* dev) { return static_cast<FILE*>(dev->handle); }

int file_eof(vrniodev* dev) {
  FILE* f = file_of(dev);
  return f == nullptr || feof(f) ? 1 : 0;
}
int file_error(vrniodev* dev) {
  FILE* f = file_of(dev);
  return f == nullptr ? 1 : ferror(f);
}
int file_rewind(vrniodev* dev) {
  FILE* f = file_of(dev);
  if (f == nullptr) return -1;
  rewind(f);
  return 0;
}
int file_flush(vrniodev* dev) {
  FILE* f = file_of(dev);
  return f == nullptr || fflush(f) != 0 ? -1 : 0;
}
int file_close(vrniodev* dev) {
  FILE* f = file_of(dev);
  if (f == nullptr) return -1;
  dev->handle = nullptr;
  if (dev->kind != VRN_IODEV_FILE) return 0;
  return fclose(f) != 0 ? -1 : 0;
}
int file_putc(int c, vrniodev* dev) {
  FILE* f = file_of(dev);
  return f == nullptr || fputc(c, f) == EOF ? -1 : 1;
}
int file_puts(const char* text, vrniodev* dev) {
  FILE* f = file_of(dev);
  return f == nullptr ? -1 : fputs(text, f);
}
size_t file_read(void* buf, size_t n, vrniodev* dev) {
  FILE* f = file_of(dev);
  return f == nullptr ? 0 : fread(buf, 1, n, f);
}
size_t file_write(const void* buf, size_t n, vrniodev* dev) {
  FILE* f = file_of(dev);
  return f == nullptr ? 0 : fwrite(buf, 1, n, f);
}

}  // namespace

int iodev_open_file(const char* name, int mode, vrniodev** place) {
  if (place == nullptr || name == nullptr || !iodev_mode_is_valid(mode)) {
    return VRNERR_BAD_ARGUMENT;
  }
  const bool reading = (mode & kIodevRead) != 0;
  FILE* f = fopen(name, reading ? "r" : "w");
  if (f == nullptr) return reading ? VRNERR_FAIL_OPEN_READ : VRNERR_FAIL_OPEN_WRITE;
  vrniodev* dev = iodev_alloc_record();
  if (dev == nullptr) {
    fclose(f);
    return VRNERR_NO_MEMORY;
  }
  dev->kind = VRN_IODEV_FILE;
  dev->handle = f;
  dev->eof = file_eof;
  dev->error = file_error;
  dev->rewind = file_rewind;
  dev->flush = file_flush;
  dev->close = file_close;
  if (reading) {
    dev->read = file_read;
  } else {
    dev->putc = file_putc;
    dev->puts = file_puts;
    dev->write = file_write;
  }
  *place = dev;
  return 0;
}
