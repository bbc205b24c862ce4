// Opening and closing text streams: the converter, the choice of device by
// carrier and compression (with automatic detection and one retry on a
// default extension when reading by name), and the decoding buffers.
#include <stdio.h>
#include <string.h>

#include "io/compress.h"
#include "io/encoding.h"
#include "io/textstream.h"
#include "io/textstream_internal.h"
#include "params/params.h"
#include "runtime/chan.h"
#include "runtime/env.h"
#include "runtime/err.h"
#include "runtime/mem.h"

namespace {

// The compressed devices, by carrier.
using NameOpener = int (*)(vrnallocator*, const char*, const char*, size_t, vrntextstream**);
using BlockOpener = int (*)(vrnallocator*, const void*, uint64_t, size_t, vrntextstream**);
using DevOpener = int (*)(vrnallocator*, vrniodev*, size_t, vrntextstream**, int, int);
struct CompressedOpeners {
  NameOpener gzip_file, bzip2_file;
  BlockOpener gzip_block, bzip2_block;
  DevOpener gzip_iodev, bzip2_iodev;
};
constexpr CompressedOpeners kCompressed = {
    streamdev_open_gzip_file,   streamdev_open_bzip2_file, streamdev_open_gzip_block,
    streamdev_open_bzip2_block, streamdev_open_gzip_iodev, streamdev_open_bzip2_iodev,
};

constexpr int kGzipBufferParam = 1141;
constexpr int kBzip2BufferParam = 1142;

// One compression kind on a file by name.
int open_name_kind(vrnallocator* alloc, const char* name, const char* mode, int kind,
                   vrntextstream** s) {
  switch (kind) {
    case VRN_TEXT_NO_COMPRESSION:
      return streamdev_open_file(alloc, name, mode, kTextLargeTransfer, s);
    case VRN_TEXT_GZIP:
      return kCompressed.gzip_file(alloc, name, mode, kTextLargeTransfer, s);
    case VRN_TEXT_BZIP2:
      return kCompressed.bzip2_file(alloc, name, mode, kTextLargeTransfer, s);
    default:
      return VRNERR_BAD_ARGUMENT;
  }
}

int open_block_kind(vrnallocator* alloc, const void* block, size_t len, int kind,
                    vrntextstream** s) {
  switch (kind) {
    case VRN_TEXT_NO_COMPRESSION:
      return streamdev_open_block(alloc, block, len, kTextSmallTransfer, s);
    case VRN_TEXT_GZIP:
      return kCompressed.gzip_block(alloc, block, len, kTextSmallTransfer, s);
    case VRN_TEXT_BZIP2:
      return kCompressed.bzip2_block(alloc, block, len, kTextSmallTransfer, s);
    default:
      return VRNERR_BAD_ARGUMENT;
  }
}

// Automatic detection tries bzip2, gzip, then plain, moving on only while a
// device answers that the data are not its kind (1423).
template <class OpenKind>
int open_auto_or(int compression, vrntextstream** s, OpenKind open_kind) {
  if (compression != VRN_TEXT_AUTO_COMPRESSION) return open_kind(compression, s);
  int rc = VRNERR_FAIL_OPEN_READ;
  for (int kind : {VRN_TEXT_BZIP2, VRN_TEXT_GZIP, VRN_TEXT_NO_COMPRESSION}) {
    rc = open_kind(kind, s);
    if (rc != VRNERR_FAIL_OPEN_READ) break;
  }
  return rc;
}

int open_by_name(vrnallocator* alloc, const char* name, const char* mode, int compression,
                 vrntextstream** s) {
  return open_auto_or(compression, s, [&](int kind, vrntextstream** out) {
    return open_name_kind(alloc, name, mode, kind, out);
  });
}

bool ends_with(const char* name, const char* ext) {
  const size_t n = strlen(name);
  const size_t e = strlen(ext);
  return n >= e && memcmp(name + n - e, ext, e) == 0;
}

// Reading by name: the name, then once the name with the default extension.
// With an environment, every name that failed is reported here (-1423).
int open_file_reading(vrnallocator* alloc, vrnenv* env, const char* name, const char* mode,
                      const char* ext, int compression, vrntextstream** s) {
  int rc = open_by_name(alloc, name, mode, compression, s);
  char* longer = nullptr;
  if (rc == VRNERR_FAIL_OPEN_READ && ext != nullptr && ext[0] != '\0' && !ends_with(name, ext)) {
    const size_t n = strlen(name);
    const size_t e = strlen(ext);
    longer = static_cast<char*>(mem_malloc(alloc, n + e + 1));
    if (longer == nullptr) return VRNERR_NO_MEMORY;
    memcpy(longer, name, n);
    memcpy(longer + n, ext, e + 1);
    rc = open_by_name(alloc, longer, mode, compression, s);
  }
  if (rc == VRNERR_FAIL_OPEN_READ && env != nullptr) {
    chan_printf(env, env->chan_error, err_message_text(env, rc), name);
    if (longer != nullptr) chan_printf(env, env->chan_error, err_message_text(env, rc), longer);
    rc = -VRNERR_FAIL_OPEN_READ;
  }
  mem_free_null(alloc, &longer);
  return rc;
}

int open_iodev(vrnallocator* alloc, vrnenv* env, vrniodev* dev, const char* mode, int compression,
               vrntextstream** s) {
  if (compression == VRN_TEXT_NO_COMPRESSION) {
    return streamdev_open_iodev(alloc, dev, kTextLargeTransfer, s);
  }
  if (compression < VRN_TEXT_GZIP || compression > VRN_TEXT_AUTO_COMPRESSION) {
    return VRNERR_BAD_ARGUMENT;
  }
  // The compressing writers take their buffer size from the environment.
  if (env == nullptr) return VRNERR_BAD_ARGUMENT;
  const bool gzip = compression == VRN_TEXT_GZIP;
  const DevOpener opener = gzip ? kCompressed.gzip_iodev : kCompressed.bzip2_iodev;
  int32_t bufsize = 0;
  if (const int rc = param_get_int(env, gzip ? kGzipBufferParam : kBzip2BufferParam, &bufsize);
      rc != 0) {
    return rc;
  }
  const int writing = mode != nullptr && mode[0] == 'w' ? 1 : 0;
  return opener(alloc, dev, kTextLargeTransfer, s, bufsize, writing);
}

int open_device(vrnallocator* alloc, vrnenv* env, const char* filename, const void* block,
                FILE* file, VRNMSGFUNC sink, vrniodev* iodev, const char* mode,
                const char* default_ext, size_t block_len, void* sink_handle, int compression,
                vrntextstream** s) {
  if (file != nullptr) return streamdev_open_stdio(alloc, file, kTextSmallTransfer, s);
  if (block != nullptr) {
    return open_auto_or(compression, s, [&](int kind, vrntextstream** out) {
      return open_block_kind(alloc, block, block_len, kind, out);
    });
  }
  if (sink != nullptr) return streamdev_open_sink(alloc, sink, sink_handle, kTextSmallTransfer, s);
  if (iodev != nullptr) return open_iodev(alloc, env, iodev, mode, compression, s);
  if (filename == nullptr || filename[0] == '\0') return VRNERR_BAD_ARGUMENT;
  if (mode != nullptr && mode[0] == 'r') {
    return open_file_reading(alloc, env, filename, mode, default_ext, compression, s);
  }
  if (compression == VRN_TEXT_AUTO_COMPRESSION)
    compression = file_compression_from_name(filename, nullptr, nullptr);
  return open_name_kind(alloc, filename, mode, compression, s);
}

// Chunk, decoded text and both UTF-16 work buffers as one block, so that a
// failure leaves nothing half-allocated.
int alloc_buffers(vrnallocator* alloc, vrntextstream* s) {
  uint64_t total = 0;
  if (!mem_size_add(&total, 4, 1, kTextChunkBytes, 1, kTextDecodedBytes, sizeof(uint16_t),
                    kTextWorkUnits, sizeof(uint16_t), kTextNormUnits)) {
    return VRNERR_NO_MEMORY;
  }
  auto* base = static_cast<unsigned char*>(mem_malloc(alloc, total));
  if (base == nullptr) return VRNERR_NO_MEMORY;
  // Each part starts on a 16-byte boundary, as mem_size_add rounded them.
  auto take = [&base](size_t bytes) {
    unsigned char* p = base;
    base += (bytes + 15) & ~size_t{15};
    return p;
  };
  s->chunk = take(kTextChunkBytes);
  s->decoded = reinterpret_cast<char*>(take(kTextDecodedBytes));
  s->work16 = reinterpret_cast<uint16_t*>(take(kTextWorkUnits * sizeof(uint16_t)));
  s->norm16 = reinterpret_cast<uint16_t*>(take(kTextNormUnits * sizeof(uint16_t)));
  s->decoded_pos = s->decoded;
  s->decoded_left = 0;
  s->decoded_room = kTextDecodedBytes;
  return 0;
}

void free_buffers(vrnallocator* alloc, vrntextstream* s) {
  mem_free_null(alloc, &s->chunk);
  s->chunk_count = 0;
  s->decoded = nullptr;
  s->decoded_pos = nullptr;
  s->decoded_left = 0;
  s->work16 = nullptr;
  s->norm16 = nullptr;
  s->xfer_start = s->xfer_pos = s->xfer_end = nullptr;
}

}  // namespace

int textstream_open_converter(const char* encoding, UConverter** conv) {
  *conv = nullptr;
  if (encoding != nullptr && strncmp(encoding, "no_encoding", 11) == 0) return 0;
  UErrorCode err = U_ZERO_ERROR;
  UConverter* c = enc_open_converter(encoding, &err);
  if (c == nullptr || U_FAILURE(err)) {
    enc_close_converter(c);
    return VRNERR_ENCODING_CONVERSION;
  }
  // ICU substitutes silently by default; a file must never be read or
  // written with characters quietly replaced.
  err = U_ZERO_ERROR;
  ucnv_setToUCallBack(c, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &err);
  ucnv_setFromUCallBack(c, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &err);
  if (U_FAILURE(err)) {
    enc_close_converter(c);
    return VRNERR_ENCODING_CONVERSION;
  }
  *conv = c;
  return 0;
}

int textstream_open(vrnallocator* alloc, vrnenv* env, const char* filename, const void* block,
                    FILE* file, VRNMSGFUNC sink, vrniodev* iodev, const char* mode,
                    const char* default_ext, size_t block_len, void* sink_handle,
                    const char* encoding, int compression, vrntextstream** place) {
  if (place == nullptr) return VRNERR_BAD_ARGUMENT;
  *place = nullptr;
  if (alloc == nullptr) alloc = env != nullptr ? env->allocator : nullptr;
  if (alloc == nullptr) return VRNERR_BAD_ARGUMENT;

  UConverter* conv = nullptr;
  if (const int rc = textstream_open_converter(encoding, &conv); rc != 0) return rc;
  vrntextstream* s = nullptr;
  int rc = open_device(alloc, env, filename, block, file, sink, iodev, mode, default_ext, block_len,
                       sink_handle, compression, &s);
  if (rc == 0) {
    s->converter = conv;
    s->ascii_compatible = enc_converter_is_ascii_compatible(conv);
    rc = alloc_buffers(alloc, s);
    if (rc != 0) {
      s->converter = nullptr;
      (void)s->close(alloc, &s);
    }
  }
  if (rc != 0) {
    enc_close_converter(conv);
    return rc;
  }
  *place = s;
  return 0;
}

int textstream_close(vrnallocator* alloc, int status, vrntextstream** place) {
  if (place == nullptr || *place == nullptr) return status;
  vrntextstream* s = *place;
  free_buffers(alloc, s);
  enc_close_converter(s->converter);
  s->converter = nullptr;
  if (status == 0 && (s->status >= 1000 || s->status <= -1000)) status = s->status;
  const int rc = s->close(alloc, place);
  *place = nullptr;
  return status != 0 ? status : rc;
}
