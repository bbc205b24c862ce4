// bzip2 reader over a memory block, decompressed straight from the caller's
// block.
#include <bzlib.h>
#include <string.h>

#include "io/compress.h"

namespace {

struct Bzip2Block {
  vrntextstream s;             // common fields first: the stream sees only these
  bz_stream bz;                // decompressor over the whole block
  int bstatus;                 // last result, cut-short data as BZ_UNEXPECTED_EOF
  int live;                    // bz is initialised
  vrnallocator* alloc;         // the decompressor's memory
  const unsigned char* block;  // caller's block, never changed
  uint64_t len;                // its length, <= 0xFFFFFFFF
};

Bzip2Block* of(vrntextstream* s) { return reinterpret_cast<Bzip2Block*>(s); }

int init_at(Bzip2Block* b, const unsigned char* from, uint64_t left) {
  memset(&b->bz, 0, sizeof b->bz);
  b->bz.bzalloc = compress_bzalloc;
  b->bz.bzfree = compress_bzfree;
  b->bz.opaque = b->alloc;
  const int rc = BZ2_bzDecompressInit(&b->bz, 0, 0);
  b->live = rc == BZ_OK;
  b->bz.next_in = reinterpret_cast<char*>(const_cast<unsigned char*>(from));
  b->bz.avail_in = static_cast<unsigned>(left);
  b->bstatus = rc;
  return rc;
}

void end(Bzip2Block* b) {
  if (b->live) BZ2_bzDecompressEnd(&b->bz);
  b->live = 0;
}

bool ok(int st) { return st == BZ_OK || st == BZ_STREAM_END; }

// One read into out[0..n). Streams written one after another (parallel bzip2
// tools write such files) are read in turn; input that runs out before an
// end-of-stream mark is an error, never a quiet end.
size_t decompress_into(Bzip2Block* b, unsigned char* out, size_t n) {
  if (b->bstatus != BZ_OK || n == 0) return 0;
  if (n > UINT32_MAX) n = UINT32_MAX;
  b->bz.next_out = reinterpret_cast<char*>(out);
  b->bz.avail_out = static_cast<unsigned>(n);
  int rc;
  for (;;) {
    rc = BZ2_bzDecompress(&b->bz);
    const auto* rest = reinterpret_cast<const unsigned char*>(b->bz.next_in);
    if (rc == BZ_STREAM_END && compress_is_bzip2(rest, b->bz.avail_in)) {
      char* out_at = b->bz.next_out;
      const unsigned room = b->bz.avail_out;
      const uint64_t left = b->bz.avail_in;
      end(b);
      rc = init_at(b, rest, left);
      b->bz.next_out = out_at;
      b->bz.avail_out = room;
      if (rc == BZ_OK && room > 0) continue;
    }
    if (rc == BZ_OK && b->bz.avail_in == 0 && b->bz.avail_out > 0) rc = BZ_UNEXPECTED_EOF;
    break;
  }
  b->bstatus = rc;
  return ok(rc) ? n - b->bz.avail_out : 0;
}

int bz_eof(vrntextstream* s) { return of(s)->bstatus == BZ_STREAM_END ? 1 : 0; }
int bz_error(vrntextstream* s) { return ok(of(s)->bstatus) ? 0 : 1; }
int bz_rewind(vrntextstream* s) {
  Bzip2Block* b = of(s);
  // Data already found corrupt stay corrupt: the error is kept.
  if (!ok(b->bstatus)) return 1;
  end(b);
  if (init_at(b, b->block, b->len) != BZ_OK) {
    b->bstatus = BZ_SEQUENCE_ERROR;
    return 1;
  }
  compress_empty_transfer(s);
  return 0;
}
int bz_close(vrnallocator* alloc, vrntextstream** place) {
  Bzip2Block* b = of(*place);
  int rc = 0;
  if (b->live && BZ2_bzDecompressEnd(&b->bz) != BZ_OK) rc = VRNERR_FILE_IO;
  compress_free_stream(alloc, place);
  return rc;
}
size_t bz_read(void* buf, size_t n, vrntextstream* s) {
  return decompress_into(of(s), static_cast<unsigned char*>(buf), n);
}

}  // namespace

int streamdev_open_bzip2_block(vrnallocator* alloc, const void* block, uint64_t len,
                               size_t capacity, vrntextstream** place) {
  if (len > 0xFFFFFFFFull) return VRNERR_INT_OVERFLOW;
  const auto* data = static_cast<const unsigned char*>(block);
  if (data == nullptr) len = 0;
  if (!compress_is_bzip2(data, len)) return VRNERR_FAIL_OPEN_READ;
  vrntextstream* s = compress_alloc_stream(alloc, sizeof(Bzip2Block), capacity, 0, nullptr);
  if (s == nullptr) return VRNERR_NO_MEMORY;
  Bzip2Block* b = of(s);
  b->alloc = alloc;
  b->block = data;
  b->len = len;
  int result = 0;
  const int rc = init_at(b, data, len);
  if (rc != BZ_OK) {
    result = rc == BZ_MEM_ERROR ? VRNERR_NO_MEMORY : VRNERR_FAIL_OPEN_READ;
  } else {
    const size_t got = decompress_into(b, s->xfer_start, capacity);
    if (ok(b->bstatus)) {
      s->xfer_end = s->xfer_start + got;
    } else {
      // The signature said bzip2: what fails now is corrupt or cut-short data.
      result = b->bstatus == BZ_MEM_ERROR ? VRNERR_NO_MEMORY : VRNERR_FILE_IO;
    }
  }
  if (result != 0) {
    end(b);
    compress_free_stream(alloc, &s);
    return result;
  }
  s->carrier = VRN_TEXT_BLOCK;
  s->compression = VRN_TEXT_BZIP2;
  s->eof = bz_eof;
  s->error = bz_error;
  s->rewind = bz_rewind;
  s->close = bz_close;
  s->read = bz_read;
  *place = s;
  return 0;
}
