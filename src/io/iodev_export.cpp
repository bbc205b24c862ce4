// The exported device functions. They take no environment and print nothing:
// the result is the whole report. Each exists under the three family
// prefixes with the same arguments and the same behaviour.
#include "io/iodev.h"

#define VRN_IODEV_EXPORTS(prefix)                                                      \
  extern "C" VRNAPI int prefix##iodeviceOpenFile(const char* filename, int mode,       \
                                                 VRNIODEV** dev_p) {                   \
    return iodev_open_file(filename, mode, dev_p);                                     \
  }                                                                                    \
  extern "C" VRNAPI int prefix##iodeviceOpenMemory(void* data, size_t size, int mode,  \
                                                   VRNIODEV** dev_p) {                 \
    return iodev_open_memory(data, size, mode, dev_p);                                 \
  }                                                                                    \
  extern "C" VRNAPI void* prefix##iodeviceMemoryData(VRNIODEV* dev) {                  \
    return iodev_memory_data(dev);                                                     \
  }                                                                                    \
  extern "C" VRNAPI size_t prefix##iodeviceMemoryLength(VRNIODEV* dev) {               \
    return iodev_memory_length(dev);                                                   \
  }                                                                                    \
  extern "C" VRNAPI int prefix##iodeviceClose(VRNIODEV** dev_p) { return iodev_close(dev_p); }

VRN_IODEV_EXPORTS(VRNE)
VRN_IODEV_EXPORTS(VRNSE)
VRN_IODEV_EXPORTS(VRNLE)
