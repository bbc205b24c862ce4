// bzip2 device on a named file: the library opens the FILE and runs bzip2's
// file layer on it, so that it can look at the signature before the data are
// decompressed (a file without one is "not bzip2", anything after that which
// fails is a damaged bzip2 file) and read streams written one after another.
#include <bzlib.h>
#include <limits.h>
#include <stdio.h>
#include <string.h>

#include "io/compress.h"
#include "runtime/mem.h"
#include "runtime/text.h"

namespace {

struct Bzip2File {
  vrntextstream s;  // common fields first: the stream sees only these
  FILE* file;       // opened here; NULL when closed
  BZFILE* bz;       // bzip2 reader or writer on file; NULL when closed
  int rstatus;      // last bzip2 status (reading: BZ_STREAM_END at the end)
  int reading;      // mode began with 'r'
  char* name;       // the candidate that opened, for rewind (from the stream's allocator)
  char* mode;       // the mode string, for rewind
};

Bzip2File* of_bzip2_file(vrntextstream* s) { return reinterpret_cast<Bzip2File*>(s); }
int clamp(size_t n) { return n > INT_MAX ? INT_MAX : static_cast<int>(n); }

// Closes the bzip2 layer and the FILE; 0, or 1426 when either reports a failure.
int shut(Bzip2File* b) {
  int err = BZ_OK;
  int rc = 0;
  if (b->bz != nullptr) {
    if (b->reading) {
      BZ2_bzReadClose(&err, b->bz);
    } else {
      BZ2_bzWriteClose64(&err, b->bz, 0, nullptr, nullptr, nullptr, nullptr);
    }
    if (err != BZ_OK) rc = VRNERR_FILE_IO;
    b->bz = nullptr;
  }
  if (b->file != nullptr && fclose(b->file) != 0) rc = VRNERR_FILE_IO;
  b->file = nullptr;
  return rc;
}

// Starts the bzip2 layer on the open FILE. Reading: 1423 when the data do
// not begin with the bzip2 signature. The bytes looked at are handed to
// bzip2 as already-read input, so nothing is read twice.
int start(Bzip2File* b) {
  int err = BZ_OK;
  b->rstatus = BZ_OK;
  if (!b->reading) {
    b->bz = BZ2_bzWriteOpen(&err, b->file, 9, 0, 0);
    return err == BZ_OK ? 0 : err == BZ_MEM_ERROR ? VRNERR_NO_MEMORY : VRNERR_FAIL_OPEN_WRITE;
  }
  unsigned char head[4];
  const size_t got = fread(head, 1, sizeof head, b->file);
  if (!compress_is_bzip2(head, got)) return VRNERR_FAIL_OPEN_READ;
  b->bz = BZ2_bzReadOpen(&err, b->file, 0, 0, head, static_cast<int>(got));
  if (err != BZ_OK) return err == BZ_MEM_ERROR ? VRNERR_NO_MEMORY : VRNERR_FAIL_OPEN_READ;
  return 0;
}

// After a stream's end: when another bzip2 stream follows, reading goes on
// with it (1); trailing bytes that are not bzip2 end the data (0).
int next_stream(Bzip2File* b) {
  int err = BZ_OK;
  void* unused = nullptr;
  int nunused = 0;
  BZ2_bzReadGetUnused(&err, b->bz, &unused, &nunused);
  if (err != BZ_OK) return 0;
  unsigned char rest[BZ_MAX_UNUSED + 4];
  memcpy(rest, unused, static_cast<size_t>(nunused));
  size_t have = static_cast<size_t>(nunused);
  if (have < 4) have += fread(rest + have, 1, 4 - have, b->file);
  if (!compress_is_bzip2(rest, have)) return 0;
  BZ2_bzReadClose(&err, b->bz);
  b->bz = BZ2_bzReadOpen(&err, b->file, 0, 0, rest, static_cast<int>(have));
  if (err != BZ_OK) {
    b->bz = nullptr;
    b->rstatus = err == BZ_OK ? BZ_IO_ERROR : err;
    return -1;
  }
  b->rstatus = BZ_OK;
  return 1;
}

int bzf_eof(vrntextstream* s) { return of_bzip2_file(s)->rstatus == BZ_STREAM_END ? 1 : 0; }
// bzip2 keeps BZ_STREAM_END as its last "error"; only negative codes are failures.
int bzf_error(vrntextstream* s) {
  Bzip2File* b = of_bzip2_file(s);
  if (b->bz == nullptr) return b->rstatus < 0 ? b->rstatus : BZ_SEQUENCE_ERROR;
  int err = BZ_OK;
  (void)BZ2_bzerror(b->bz, &err);
  if (b->rstatus < 0) return b->rstatus;
  return err < 0 ? err : 0;
}
int bzf_rewind(vrntextstream* s) {
  Bzip2File* b = of_bzip2_file(s);
  if (shut(b) != 0) return 1;
  b->rstatus = BZ_OK;
  b->file = fopen(b->name, b->mode);
  if (b->file == nullptr || start(b) != 0) {
    b->rstatus = BZ_IO_ERROR;
    return 1;
  }
  if (b->reading) compress_empty_transfer(s);
  return 0;
}
int bzf_flush(vrntextstream*) { return 0; }
int bzf_close(vrnallocator* alloc, vrntextstream** place) {
  Bzip2File* b = of_bzip2_file(*place);
  const int rc = shut(b);
  mem_free_null(alloc, &b->name);
  mem_free_null(alloc, &b->mode);
  compress_free_stream(alloc, place);
  return rc;
}
size_t bzf_read(void* buf, size_t n, vrntextstream* s) {
  Bzip2File* b = of_bzip2_file(s);
  for (;;) {
    if (b->rstatus != BZ_OK || b->bz == nullptr || n == 0) return 0;
    int err = BZ_OK;
    const int got = BZ2_bzRead(&err, b->bz, buf, clamp(n));
    b->rstatus = err;
    if (err == BZ_STREAM_END && next_stream(b) == 1 && got == 0) continue;
    return err == BZ_OK || err == BZ_STREAM_END ? static_cast<size_t>(got) : 0;
  }
}
size_t bzf_write(const void* buf, size_t n, vrntextstream* s) {
  Bzip2File* b = of_bzip2_file(s);
  const auto* p = static_cast<const char*>(buf);
  size_t done = 0;
  while (done < n && b->bz != nullptr) {
    const int part = clamp(n - done < 16777216 ? n - done : 16777216);
    int err = BZ_OK;
    BZ2_bzWrite(&err, b->bz, const_cast<char*>(p + done), part);
    if (err != BZ_OK) {
      b->rstatus = err;
      return 0;
    }
    done += static_cast<size_t>(part);
  }
  return done;
}
int bzf_putc(int c, vrntextstream* s) {
  const unsigned char byte = static_cast<unsigned char>(c);
  return bzf_write(&byte, 1, s) == 1 ? byte : -1;
}
int bzf_puts(const char* text, vrntextstream* s) {
  const size_t n = strlen(text);
  if (n == 0) return 0;
  return bzf_write(text, n, s) == n ? clamp(n) : -1;
}

}  // namespace

int streamdev_open_bzip2_file(vrnallocator* alloc, const char* name, const char* mode,
                              size_t capacity, vrntextstream** place) {
  if (name == nullptr || mode == nullptr) return VRNERR_BAD_ARGUMENT;
  const bool reading = mode[0] == 'r';
  const size_t len = strlen(name);
  char* candidate = static_cast<char*>(mem_malloc(alloc, len + 5));
  char* mode_copy = str_dup_alloc(alloc, mode);
  vrntextstream* s = compress_alloc_stream(alloc, sizeof(Bzip2File), capacity, 0, nullptr);
  if (candidate == nullptr || mode_copy == nullptr || s == nullptr) {
    mem_free_null(alloc, &candidate);
    mem_free_null(alloc, &mode_copy);
    if (s != nullptr) compress_free_stream(alloc, &s);
    return VRNERR_NO_MEMORY;
  }
  Bzip2File* b = of_bzip2_file(s);
  b->reading = reading;
  b->name = candidate;
  b->mode = mode_copy;
  int result = reading ? VRNERR_FAIL_OPEN_READ : VRNERR_FAIL_OPEN_WRITE;
  for (const char* suffix : {"", ".bz2", ".BZ2"}) {
    memcpy(candidate, name, len);
    memcpy(candidate + len, suffix, strlen(suffix) + 1);  // room taken above
    b->file = fopen(candidate, mode);
    if (b->file == nullptr) continue;
    // The first candidate that opens decides: a plain file named as asked
    // is not bzip2 even when a ".bz2" file lies beside it.
    result = start(b);
    if (result == 0 && reading) {
      int err = BZ_OK;
      const int got = BZ2_bzRead(&err, b->bz, s->xfer_start, clamp(capacity));
      b->rstatus = err;
      if (err == BZ_STREAM_END) (void)next_stream(b);
      if (b->rstatus != BZ_OK && b->rstatus != BZ_STREAM_END) {
        result = b->rstatus == BZ_MEM_ERROR ? VRNERR_NO_MEMORY : VRNERR_FILE_IO;
      } else {
        s->xfer_end = s->xfer_start + got;
      }
    }
    break;
  }
  if (result != 0) {
    shut(b);
    bzf_close(alloc, &s);
    return result;
  }
  s->carrier = VRN_TEXT_FILE_BY_NAME;
  s->compression = VRN_TEXT_BZIP2;
  s->eof = bzf_eof;
  s->error = bzf_error;
  s->rewind = bzf_rewind;
  s->flush = bzf_flush;
  s->close = bzf_close;
  if (reading) {
    s->read = bzf_read;
  } else {
    s->putc = bzf_putc;
    s->puts = bzf_puts;
    s->write = bzf_write;
  }
  *place = s;
  return 0;
}
