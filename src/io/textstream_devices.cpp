// The uncompressed devices of a stream: stdio (a file opened by name or the
// caller's FILE), a memory block and a sink function. Each close releases what
// the device holds and frees the record.
#include <stdio.h>
#include <string.h>

#include "io/compress.h"
#include "io/textstream.h"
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
int stdio_putc(int c, vrntextstream* s) { return fputc(c, s->file) == EOF ? -1 : 1; }
int stdio_puts(const char* text, vrntextstream* s) { return fputs(text, s->file) < 0 ? -1 : 0; }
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
  compress_free_stream(alloc, place);
  return rc;
}

void fill_stdio(vrntextstream* s, FILE* file, int32_t carrier) {
  s->carrier = carrier;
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

// Memory block: read-only, never fails.
int block_eof(vrntextstream* s) { return s->block_pos >= s->block_len ? 1 : 0; }
int block_error(vrntextstream*) { return 0; }
int block_rewind(vrntextstream* s) {
  s->block_pos = 0;
  return 0;
}
size_t block_read(void* buf, size_t n, vrntextstream* s) {
  const size_t left = s->block_len - s->block_pos;
  if (n > left) n = left;
  if (n > 0) memcpy(buf, s->block + s->block_pos, n);
  s->block_pos += n;
  return n;
}
int plain_close(vrnallocator* alloc, vrntextstream** place) {
  compress_free_stream(alloc, place);
  return 0;
}

// Sink device: every string goes whole to the client's function.
int sink_flush(vrntextstream*) { return 0; }
int sink_puts(const char* text, vrntextstream* s) {
  s->sink(s->sink_handle, text);
  return 0;
}

}  // namespace

int streamdev_open_stdio(vrnallocator* alloc, FILE* file, size_t capacity, vrntextstream** place) {
  vrntextstream* s = compress_alloc_stream(alloc, sizeof(vrntextstream), capacity, 0, nullptr);
  if (s == nullptr) return VRNERR_NO_MEMORY;
  fill_stdio(s, file, VRN_TEXT_CALLER_FILE);
  *place = s;
  return 0;
}

int streamdev_open_file(vrnallocator* alloc, const char* name, const char* mode, size_t capacity,
                        vrntextstream** place) {
  const bool reading = mode != nullptr && mode[0] == 'r';
  vrntextstream* s = compress_alloc_stream(alloc, sizeof(vrntextstream), capacity, 0, nullptr);
  if (s == nullptr) return VRNERR_NO_MEMORY;
  FILE* file = fopen(name, mode != nullptr ? mode : "w");
  if (file == nullptr) {
    compress_free_stream(alloc, &s);
    return reading ? VRNERR_FAIL_OPEN_READ : VRNERR_FAIL_OPEN_WRITE;
  }
  fill_stdio(s, file, VRN_TEXT_FILE_BY_NAME);
  *place = s;
  return 0;
}

int streamdev_open_block(vrnallocator* alloc, const void* block, uint64_t len, size_t capacity,
                         vrntextstream** place) {
  vrntextstream* s = compress_alloc_stream(alloc, sizeof(vrntextstream), capacity, 0, nullptr);
  if (s == nullptr) return VRNERR_NO_MEMORY;
  s->carrier = VRN_TEXT_BLOCK;
  s->compression = VRN_TEXT_NO_COMPRESSION;
  s->block = static_cast<const unsigned char*>(block);
  s->block_len = block != nullptr ? static_cast<size_t>(len) : 0;
  s->eof = block_eof;
  s->error = block_error;
  s->rewind = block_rewind;
  s->close = plain_close;
  s->read = block_read;
  *place = s;
  return 0;
}

int streamdev_open_sink(vrnallocator* alloc, VRNMSGFUNC fn, void* handle, size_t capacity,
                        vrntextstream** place) {
  vrntextstream* s = compress_alloc_stream(alloc, sizeof(vrntextstream), capacity, 0, nullptr);
  if (s == nullptr) return VRNERR_NO_MEMORY;
  s->carrier = VRN_TEXT_SINK;
  s->compression = VRN_TEXT_NO_COMPRESSION;
  s->sink = fn;
  s->sink_handle = handle;
  s->flush = sink_flush;
  s->close = plain_close;
  s->puts = sink_puts;
  *place = s;
  return 0;
}
