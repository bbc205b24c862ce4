// Opening and closing text streams, and the devices of the carriers built so
// far: the caller's FILE and the sink function.
#include <stdio.h>
#include <string.h>

#include "io/encoding.h"
#include "io/textstream.h"
#include "runtime/env.h"
#include "runtime/mem.h"

namespace {

// stdio device over the stream's FILE (carriers 1 and 2).
int stdio_eof(vrntextstream* s) { return feof(s->file); }
int stdio_error(vrntextstream* s) { return ferror(s->file); }
int stdio_rewind(vrntextstream* s) {
  rewind(s->file);
  return 0;
}
int stdio_flush(vrntextstream* s) { return fflush(s->file); }
int stdio_putc(int c, vrntextstream* s) { return fputc(c, s->file); }
int stdio_puts(const char* text, vrntextstream* s) { return fputs(text, s->file); }
size_t stdio_read(void* buf, size_t n, vrntextstream* s) { return fread(buf, 1, n, s->file); }
size_t stdio_write(const void* buf, size_t n, vrntextstream* s) {
  return fwrite(buf, 1, n, s->file);
}
// A caller's FILE stays open: it is the caller's to close.
int stdio_close(vrnallocator* alloc, vrntextstream** place) {
  vrntextstream* s = *place;
  int rc = 0;
  if (s->carrier == VRN_TEXT_FILE_BY_NAME && s->file != nullptr && fclose(s->file) != 0) {
    rc = VRNERR_FILE_IO;
  }
  s->file = nullptr;
  mem_free_null(alloc, place);
  return rc;
}

// Sink device: every string goes whole to the client's function.
int sink_flush(vrntextstream*) { return 0; }
int sink_puts(const char* text, vrntextstream* s) {
  s->sink(s->sink_handle, text);
  return 0;
}
int sink_close(vrnallocator* alloc, vrntextstream** place) {
  mem_free_null(alloc, place);
  return 0;
}

void open_stdio_device(vrntextstream* s, FILE* file) {
  s->carrier = VRN_TEXT_CALLER_FILE;
  s->compression = VRN_TEXT_NO_COMPRESSION;
  s->file = file;
  s->eof = stdio_eof;
  s->error = stdio_error;
  s->rewind = stdio_rewind;
  s->flush = stdio_flush;
  s->close = stdio_close;
  s->putc = stdio_putc;
  s->puts = stdio_puts;
  s->read = stdio_read;
  s->write = stdio_write;
}

void open_sink_device(vrntextstream* s, VRNMSGFUNC sink, void* handle) {
  s->carrier = VRN_TEXT_SINK;
  s->compression = VRN_TEXT_NO_COMPRESSION;
  s->sink = sink;
  s->sink_handle = handle;
  s->flush = sink_flush;
  s->close = sink_close;
  s->puts = sink_puts;
}

// Chunk, decoded text, both UTF-16 work buffers and the transfer buffer as
// one block, so that a failure leaves nothing half-allocated.
int alloc_buffers(vrnallocator* alloc, vrntextstream* s, size_t transfer) {
  uint64_t total = 0;
  if (!mem_size_add(&total, 5, uint64_t{1}, uint64_t{kTextChunkBytes}, uint64_t{1},
                    uint64_t{kTextDecodedBytes}, uint64_t{sizeof(uint16_t)},
                    uint64_t{kTextWorkUnits}, uint64_t{sizeof(uint16_t)}, uint64_t{kTextNormUnits},
                    uint64_t{1}, uint64_t{transfer})) {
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
  s->xfer_start = take(transfer);
  s->xfer_pos = s->xfer_start;
  s->xfer_end = s->xfer_start;
  s->xfer_capacity = transfer;
  s->decoded_pos = s->decoded;
  s->decoded_left = 0;
  s->decoded_room = kTextDecodedBytes;
  return 0;
}

void free_buffers(vrnallocator* alloc, vrntextstream* s) {
  mem_free_null(alloc, &s->chunk);
  s->decoded = nullptr;
  s->decoded_pos = nullptr;
  s->work16 = nullptr;
  s->norm16 = nullptr;
  s->xfer_start = s->xfer_pos = s->xfer_end = nullptr;
}

}  // namespace

int textstream_open(vrnallocator* alloc, vrnenv* env, const char* filename, const void* block,
                    FILE* file, VRNMSGFUNC sink, void* iodev, const char* mode,
                    const char* default_ext, size_t block_len, void* sink_handle,
                    const char* encoding, int compression, vrntextstream** place) {
  (void)mode;
  (void)default_ext;
  (void)block_len;
  (void)compression;
  if (place == nullptr) return VRNERR_BAD_ARGUMENT;
  *place = nullptr;
  if (alloc == nullptr) alloc = env != nullptr ? env->allocator : nullptr;
  if (alloc == nullptr) return VRNERR_BAD_ARGUMENT;
  if (file == nullptr && (block != nullptr || sink == nullptr)) {
    // Memory blocks, I/O devices and files by name arrive with the file layer.
    if (block == nullptr && iodev == nullptr && (filename == nullptr || filename[0] == '\0')) {
      return VRNERR_BAD_ARGUMENT;
    }
    return VRNERR_UNSUPPORTED_OPERATION;
  }

  auto* s = static_cast<vrntextstream*>(mem_calloc(alloc, 1, sizeof(vrntextstream)));
  if (s == nullptr) return VRNERR_NO_MEMORY;
  if (encoding == nullptr || strncmp(encoding, "no_encoding", 11) != 0) {
    UErrorCode err = U_ZERO_ERROR;
    s->converter = enc_open_converter(encoding, &err);
    if (s->converter == nullptr) {
      mem_free_null(alloc, &s);
      return VRNERR_ENCODING_CONVERSION;
    }
    s->ascii_compatible = enc_converter_is_ascii_compatible(s->converter);
  }
  const int rc = alloc_buffers(alloc, s, kTextSmallTransfer);
  if (rc != 0) {
    enc_close_converter(s->converter);
    mem_free_null(alloc, &s);
    return rc;
  }
  if (file != nullptr) {
    open_stdio_device(s, file);
  } else {
    open_sink_device(s, sink, sink_handle);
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

void textstream_set_error(vrntextstream* s, int status) {
  if (s == nullptr) return;
  const int held = s->status < 0 ? -s->status : s->status;
  const int offered = status < 0 ? -status : status;
  if (s->status == 0 || (held < 1000 && offered >= 1000)) s->status = status;
}

int textstream_is_file(const vrntextstream* s, const FILE* file) {
  return s != nullptr && s->compression == VRN_TEXT_NO_COMPRESSION &&
         (s->carrier == VRN_TEXT_FILE_BY_NAME || s->carrier == VRN_TEXT_CALLER_FILE) &&
         s->file == file;
}

int textstream_is_sink(const vrntextstream* s, void* handle, VRNMSGFUNC fn) {
  return s != nullptr && s->carrier == VRN_TEXT_SINK && s->sink == fn && s->sink_handle == handle;
}
