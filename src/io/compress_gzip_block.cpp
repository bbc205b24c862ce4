// gzip reader over a memory block: gzip, zlib and raw deflate data, inflated
// straight from the caller's block.
#include <string.h>

#include <initializer_list>
#include <zlib.h>

#include "io/compress.h"

namespace {

struct GzipBlock {
  vrntextstream s;             // common fields first: the stream sees only these
  z_stream z;                  // inflater over the whole block
  int zstatus;                 // last inflate result, NEED_DICT and cut-short data as errors
  int wbits;                   // window bits that were accepted (kept for rewind)
  int live;                    // z is initialised
  const unsigned char* block;  // caller's block, never changed
  uint64_t len;                // its length, <= 0xFFFFFFFF
};

GzipBlock* of_gzip_block(vrntextstream* s) { return reinterpret_cast<GzipBlock*>(s); }

int init(GzipBlock* g, vrnallocator* alloc, int wbits) {
  memset(&g->z, 0, sizeof g->z);
  g->z.zalloc = compress_zalloc;
  g->z.zfree = compress_zfree;
  g->z.opaque = alloc;
  const int rc = inflateInit2(&g->z, wbits);
  g->live = rc == Z_OK;
  g->z.next_in = const_cast<unsigned char*>(g->block);
  g->z.avail_in = static_cast<uInt>(g->len);
  g->zstatus = rc;
  return rc;
}

// Another gzip member follows the one that just ended (gzip tools write such
// concatenations; stopping at the first would drop the rest silently).
bool member_follows(GzipBlock* g) {
  return g->wbits == 47 && compress_is_gzip(g->block, g->len) &&
         compress_is_gzip(g->z.next_in, g->z.avail_in);
}

// One read: inflate into out[0..n). The block is all the input there is, so
// input that runs out before the end-of_gzip_block-stream mark is an error (Z_BUF_ERROR),
// never a quiet end.
size_t inflate_into(GzipBlock* g, unsigned char* out, size_t n) {
  if (g->zstatus != Z_OK || n == 0) return 0;
  if (n > UINT32_MAX) n = UINT32_MAX;
  g->z.next_out = out;
  g->z.avail_out = static_cast<uInt>(n);
  int rc;
  for (;;) {
    rc = inflate(&g->z, Z_SYNC_FLUSH);
    if (rc == Z_NEED_DICT) rc = Z_DATA_ERROR;
    if (rc == Z_STREAM_END && member_follows(g)) {
      rc = inflateReset(&g->z);
      if (rc == Z_OK && g->z.avail_out > 0) continue;
    }
    if (rc == Z_OK && g->z.avail_in == 0 && g->z.avail_out > 0) rc = Z_BUF_ERROR;
    break;
  }
  g->zstatus = rc;
  return rc == Z_OK || rc == Z_STREAM_END ? n - g->z.avail_out : 0;
}

int gz_eof(vrntextstream* s) { return of_gzip_block(s)->zstatus == Z_STREAM_END ? 1 : 0; }
int gz_error(vrntextstream* s) {
  const int st = of_gzip_block(s)->zstatus;
  return st != Z_OK && st != Z_STREAM_END ? 1 : 0;
}
int gz_rewind(vrntextstream* s) {
  GzipBlock* g = of_gzip_block(s);
  auto* alloc = static_cast<vrnallocator*>(g->z.opaque);
  const int ended = g->live ? inflateEnd(&g->z) : Z_OK;
  g->live = 0;
  if (ended != Z_OK || init(g, alloc, g->wbits) != Z_OK) {
    g->zstatus = Z_STREAM_ERROR;
    return 1;
  }
  compress_empty_transfer(s);
  return 0;
}
int gz_close(vrnallocator* alloc, vrntextstream** place) {
  GzipBlock* g = of_gzip_block(*place);
  int rc = 0;
  if (g->live && inflateEnd(&g->z) != Z_OK) rc = VRNERR_FILE_IO;
  compress_free_stream(alloc, place);
  return rc;
}
size_t gz_read(void* buf, size_t n, vrntextstream* s) {
  return inflate_into(of_gzip_block(s), static_cast<unsigned char*>(buf), n);
}

}  // namespace

int streamdev_open_gzip_block(vrnallocator* alloc, const void* block, uint64_t len,
                              size_t capacity, vrntextstream** place) {
  if (len > 0xFFFFFFFFull) return VRNERR_INT_OVERFLOW;
  vrntextstream* s = compress_alloc_stream(alloc, sizeof(GzipBlock), capacity, 0, nullptr);
  if (s == nullptr) return VRNERR_NO_MEMORY;
  GzipBlock* g = of_gzip_block(s);
  g->block = static_cast<const unsigned char*>(block);
  g->len = block == nullptr ? 0 : len;
  const bool gzip_signature = compress_is_gzip(g->block, g->len);
  int result = VRNERR_FAIL_OPEN_READ;
  for (const int wbits : {47, 0, -15}) {
    g->wbits = wbits;
    const int rc = init(g, alloc, wbits);
    if (rc == Z_MEM_ERROR) {
      result = VRNERR_NO_MEMORY;
      break;
    }
    if (rc != Z_OK) continue;
    const size_t got = inflate_into(g, s->xfer_start, capacity);
    const int st = g->zstatus;
    // Raw deflate has no signature: only a first piece that fills the buffer
    // or ends exactly with the block is taken as deflate data.
    const bool accepted = wbits != -15 ? st == Z_OK || st == Z_STREAM_END
                                       : st == Z_OK || (st == Z_STREAM_END && g->z.avail_in == 0);
    if (accepted) {
      s->xfer_end = s->xfer_start + got;
      result = 0;
      break;
    }
    inflateEnd(&g->z);
    g->live = 0;
    if (st == Z_MEM_ERROR) {
      result = VRNERR_NO_MEMORY;
      break;
    }
    if (gzip_signature) {
      result = VRNERR_FILE_IO;  // gzip data, but corrupt or cut short
      break;
    }
  }
  if (result != 0) {
    if (g->live) inflateEnd(&g->z);
    compress_free_stream(alloc, &s);
    return result;
  }
  s->carrier = VRN_TEXT_BLOCK;
  s->compression = VRN_TEXT_GZIP;
  s->eof = gz_eof;
  s->error = gz_error;
  s->rewind = gz_rewind;
  s->close = gz_close;
  s->read = gz_read;
  *place = s;
  return 0;
}
