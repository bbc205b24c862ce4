// Compressing writers over a caller's byte device: gzip (deflate with a gzip
// wrapper) and bzip2. Bytes gather in the input buffer; a full buffer is
// compressed and every output piece is written through the device at once,
// so the device receives large writes. The device is never closed or freed.
#include <bzlib.h>
#include <limits.h>
#include <string.h>
#include <zlib.h>

#include "io/compress.h"

namespace {

struct PackWriter {
  vrntextstream s;      // common fields first: the stream sees only these
  vrniodev* dev;        // caller's device
  z_stream z;           // gzip compressor (when !bzip2)
  bz_stream bz;         // bzip2 compressor (when bzip2)
  vrnallocator* alloc;  // the compressor's memory
  unsigned char* in;    // bufsize bytes waiting to be compressed
  unsigned char* out;   // bufsize bytes of_compress_writer compressed output
  size_t waiting;       // bytes in `in`
  int bufsize;          // > 0
  int writing;          // 1: opened for writing (always, once open)
  int status;           // 0, the compressor's failing result, or -1 (write failed or stalled)
  int ready;            // compressor initialised
  int bzip2;            // 1 bzip2, 0 gzip
};

PackWriter* of_compress_writer(vrntextstream* s) { return reinterpret_cast<PackWriter*>(s); }

int init(PackWriter* w) {
  int rc;
  if (w->bzip2) {
    memset(&w->bz, 0, sizeof w->bz);
    w->bz.bzalloc = compress_bzalloc;
    w->bz.bzfree = compress_bzfree;
    w->bz.opaque = w->alloc;
    rc = BZ2_bzCompressInit(&w->bz, 5, 0, 0);
    w->ready = rc == BZ_OK;
    return w->ready ? 0 : rc;
  }
  memset(&w->z, 0, sizeof w->z);
  w->z.zalloc = compress_zalloc;
  w->z.zfree = compress_zfree;
  w->z.opaque = w->alloc;
  rc = deflateInit2(&w->z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY);
  w->ready = rc == Z_OK;
  return w->ready ? 0 : rc;
}

void end(PackWriter* w) {
  if (!w->ready) return;
  if (w->bzip2) {
    BZ2_bzCompressEnd(&w->bz);
  } else {
    deflateEnd(&w->z);
  }
  w->ready = 0;
}

void set_input(PackWriter* w) {
  if (w->bzip2) {
    w->bz.next_in = reinterpret_cast<char*>(w->in);
    w->bz.avail_in = static_cast<unsigned>(w->waiting);
  } else {
    w->z.next_in = w->in;
    w->z.avail_in = static_cast<uInt>(w->waiting);
  }
}
size_t input_left(const PackWriter* w) { return w->bzip2 ? w->bz.avail_in : w->z.avail_in; }
size_t output_left(const PackWriter* w) { return w->bzip2 ? w->bz.avail_out : w->z.avail_out; }

enum class Call { kRun, kFinish };
enum class Outcome { kMore, kEnded, kFailed };

// One compressor call into the whole output buffer, its output written
// through the device until all of_compress_writer it is accepted.
Outcome call_once(PackWriter* w, Call how) {
  int rc;
  bool good, ended;
  if (w->bzip2) {
    w->bz.next_out = reinterpret_cast<char*>(w->out);
    w->bz.avail_out = static_cast<unsigned>(w->bufsize);
    rc = BZ2_bzCompress(&w->bz, how == Call::kRun ? BZ_RUN : BZ_FINISH);
    ended = rc == BZ_STREAM_END;
    good = how == Call::kRun ? rc == BZ_RUN_OK : rc == BZ_FINISH_OK || ended;
  } else {
    w->z.next_out = w->out;
    w->z.avail_out = static_cast<uInt>(w->bufsize);
    rc = deflate(&w->z, how == Call::kRun ? Z_NO_FLUSH : Z_FINISH);
    ended = rc == Z_STREAM_END;
    good = rc == Z_OK || (how == Call::kFinish && ended);
  }
  if (!good) {
    w->status = rc != 0 ? rc : -1;
    return Outcome::kFailed;
  }
  const size_t produced = static_cast<size_t>(w->bufsize) - output_left(w);
  for (size_t done = 0; done < produced;) {
    const size_t put =
        w->dev->write == nullptr ? 0 : w->dev->write(w->out + done, produced - done, w->dev);
    if (put == 0) {
      w->status = -1;
      return Outcome::kFailed;
    }
    done += put;
  }
  return ended ? Outcome::kEnded : Outcome::kMore;
}

// Hands all waiting input to the compressor.
int step(PackWriter* w) {
  if (w->status != 0) return -1;
  if (w->waiting == 0) return 0;
  set_input(w);
  for (;;) {
    const size_t before = input_left(w);
    if (call_once(w, Call::kRun) == Outcome::kFailed) return -1;
    // Output still held by the compressor comes out with later input or at
    // the finish; calling again with no input would be a call without
    // progress, which both compressors refuse.
    if (input_left(w) == 0) break;
    if (output_left(w) != 0 && input_left(w) == before) {
      w->status = -1;  // stalled: would loop for ever
      return -1;
    }
  }
  w->waiting = 0;
  return 0;
}

int finish(PackWriter* w) {
  set_input(w);
  for (;;) {
    const Outcome o = call_once(w, Call::kFinish);
    if (o == Outcome::kFailed) return -1;
    if (o == Outcome::kEnded) break;
  }
  w->waiting = 0;
  return 0;
}

// Copies bytes into the input buffer, compressing each time it fills.
bool take(PackWriter* w, const unsigned char* p, size_t n) {
  while (n > 0) {
    if (w->status != 0) return false;
    size_t room = static_cast<size_t>(w->bufsize) - w->waiting;
    const size_t part = n < room ? n : room;
    memcpy(w->in + w->waiting, p, part);
    w->waiting += part;
    p += part;
    n -= part;
    if (w->waiting == static_cast<size_t>(w->bufsize) && step(w) != 0) return false;
  }
  return w->status == 0;
}

int pk_eof(vrntextstream* s) {
  return of_compress_writer(s)->status != 0 || !of_compress_writer(s)->writing ? 1 : 0;
}
int pk_error(vrntextstream* s) { return of_compress_writer(s)->status != 0 ? 1 : 0; }
int pk_flush(vrntextstream* s) { return step(of_compress_writer(s)) == 0 ? 0 : -1; }
int pk_putc(int c, vrntextstream* s) {
  const unsigned char byte = static_cast<unsigned char>(c);
  return take(of_compress_writer(s), &byte, 1) ? byte : -1;
}
int pk_puts(const char* text, vrntextstream* s) {
  PackWriter* w = of_compress_writer(s);
  if (w->status != 0) return -1;
  return take(w, reinterpret_cast<const unsigned char*>(text), strlen(text)) ? 1 : -1;
}
size_t pk_write(const void* buf, size_t n, vrntextstream* s) {
  return take(of_compress_writer(s), static_cast<const unsigned char*>(buf), n) ? n : 0;
}
int pk_rewind(vrntextstream* s) {
  PackWriter* w = of_compress_writer(s);
  if (w->status != 0 || !w->writing) return -1;
  const int r = w->dev->rewind != nullptr ? w->dev->rewind(w->dev) : -1;
  end(w);
  if (r != 0) {
    w->status = r;
    return -1;
  }
  w->waiting = 0;
  const int rc = init(w);
  if (rc != 0) {
    w->status = rc;
    return -1;
  }
  return 0;
}
int pk_close(vrnallocator* alloc, vrntextstream** place) {
  PackWriter* w = of_compress_writer(*place);
  int rc = 0;
  if (w->status != 0 || (w->writing && w->ready && finish(w) != 0)) rc = VRNERR_FILE_IO;
  end(w);
  compress_free_stream(alloc, place);
  return rc;
}

int open_writer(vrnallocator* alloc, vrniodev* dev, size_t capacity, vrntextstream** place,
                int bufsize, int writing, int bzip2) {
  if (bufsize <= 0) return VRNERR_BAD_ARGUMENT;
  if (dev == nullptr) return VRNERR_NULL_POINTER;
  if (!writing) return VRNERR_UNSUPPORTED_OPERATION;
  unsigned char* bufs = nullptr;
  vrntextstream* s = compress_alloc_stream(alloc, sizeof(PackWriter), capacity,
                                           2 * static_cast<size_t>(bufsize), &bufs);
  if (s == nullptr) return VRNERR_NO_MEMORY;
  PackWriter* w = of_compress_writer(s);
  w->dev = dev;
  w->alloc = alloc;
  w->in = bufs;
  w->out = bufs + bufsize;
  w->bufsize = bufsize;
  w->writing = 1;
  w->bzip2 = bzip2;
  const int rc = init(w);
  if (rc != 0) {
    compress_free_stream(alloc, &s);
    const bool memory = bzip2 ? rc == BZ_MEM_ERROR : rc == Z_MEM_ERROR;
    return memory ? VRNERR_NO_MEMORY : VRNERR_FAIL_OPEN_WRITE;
  }
  s->carrier = VRN_TEXT_COMPRESSING_DEV;
  s->compression = 0;
  s->eof = pk_eof;
  s->error = pk_error;
  s->rewind = pk_rewind;
  s->flush = pk_flush;
  s->close = pk_close;
  s->putc = pk_putc;
  s->puts = pk_puts;
  s->write = pk_write;
  *place = s;
  return 0;
}

}  // namespace

int streamdev_open_gzip_iodev(vrnallocator* alloc, vrniodev* dev, size_t capacity,
                              vrntextstream** place, int bufsize, int writing) {
  return open_writer(alloc, dev, capacity, place, bufsize, writing, 0);
}

int streamdev_open_bzip2_iodev(vrnallocator* alloc, vrniodev* dev, size_t capacity,
                               vrntextstream** place, int bufsize, int writing) {
  return open_writer(alloc, dev, capacity, place, bufsize, writing, 1);
}
