// Device records: allocation and the common close that every device made by
// the library ends with.
#include "io/iodev.h"
#include "runtime/mem.h"

vrniodev* iodev_alloc_record(void) {
  return static_cast<vrniodev*>(mem_calloc(mem_default_allocator, 1, sizeof(vrniodev)));
}

int iodev_close(vrniodev** place) {
  if (place == nullptr || *place == nullptr) return 0;
  vrniodev* dev = *place;
  // The close result is not the caller's concern here: the record goes
  // either way, and a second close of a file device is harmless.
  if (dev->close != nullptr) (void)dev->close(dev);
  if (dev->kind == VRN_IODEV_MEMORY_WRITE) mem_free_null(mem_default_allocator, &dev->wblock);
  mem_free_null(mem_default_allocator, place);
  return 0;
}
