// gzip device on a named file, through zlib's file functions. Data without a
// gzip header are passed through as they are, so this device also reads
// plain files.
#include <limits.h>
#include <string.h>
#include <zlib.h>

#include "io/compress.h"
#include "runtime/mem.h"

namespace {

struct GzipFile {
  vrntextstream s;  // common fields first: the stream sees only these
  gzFile gz;        // zlib file handle; NULL once closed
};

GzipFile* of_gzip_file(vrntextstream* s) { return reinterpret_cast<GzipFile*>(s); }
unsigned clamp_gzip_file(size_t n) { return n > INT_MAX ? INT_MAX : static_cast<unsigned>(n); }

int gzf_eof(vrntextstream* s) { return gzeof(of_gzip_file(s)->gz); }
int gzf_error(vrntextstream* s) {
  int errnum = 0;
  (void)gzerror(of_gzip_file(s)->gz, &errnum);
  return errnum;
}
int gzf_rewind(vrntextstream* s) {
  compress_empty_transfer(s);
  return gzrewind(of_gzip_file(s)->gz) == 0 ? 0 : -1;
}
int gzf_flush(vrntextstream* s) {
  return gzflush(of_gzip_file(s)->gz, Z_SYNC_FLUSH) == Z_OK ? 0 : -1;
}
int gzf_close(vrnallocator* alloc, vrntextstream** place) {
  const int rc = gzclose(of_gzip_file(*place)->gz) == Z_OK ? 0 : VRNERR_FILE_IO;
  compress_free_stream(alloc, place);
  return rc;
}
int gzf_putc(int c, vrntextstream* s) { return gzputc(of_gzip_file(s)->gz, c); }
int gzf_puts(const char* text, vrntextstream* s) { return gzputs(of_gzip_file(s)->gz, text); }
size_t gzf_read(void* buf, size_t n, vrntextstream* s) {
  const int got = gzread(of_gzip_file(s)->gz, buf, clamp_gzip_file(n));
  return got > 0 ? static_cast<size_t>(got) : 0;
}
size_t gzf_write(const void* buf, size_t n, vrntextstream* s) {
  size_t done = 0;
  const auto* p = static_cast<const unsigned char*>(buf);
  while (done < n) {
    const int put = gzwrite(of_gzip_file(s)->gz, p + done, clamp_gzip_file(n - done));
    if (put <= 0) break;
    done += static_cast<size_t>(put);
  }
  return done;
}

}  // namespace

int streamdev_open_gzip_file(vrnallocator* alloc, const char* name, const char* mode,
                             size_t capacity, vrntextstream** place) {
  if (name == nullptr || mode == nullptr) return VRNERR_BAD_ARGUMENT;
  const bool reading = mode[0] == 'r';
  const size_t len = strlen(name);
  char* candidate = static_cast<char*>(mem_malloc(alloc, len + 4));
  if (candidate == nullptr) return VRNERR_NO_MEMORY;
  vrntextstream* s = compress_alloc_stream(alloc, sizeof(GzipFile), capacity, 0, nullptr);
  if (s == nullptr) {
    mem_free_null(alloc, &candidate);
    return VRNERR_NO_MEMORY;
  }
  int result = reading ? VRNERR_FAIL_OPEN_READ : VRNERR_FAIL_OPEN_WRITE;
  for (const char* suffix : {"", ".gz", ".GZ", ".z", ".Z"}) {
    memcpy(candidate, name, len);
    memcpy(candidate + len, suffix, strlen(suffix) + 1);  // room taken above
    gzFile gz = gzopen(candidate, mode);
    if (gz == nullptr) continue;
    of_gzip_file(s)->gz = gz;
    result = 0;
    if (reading) {
      // The first piece now: a gzip file that is corrupt or cut short is
      // refused here rather than read as a plain one by the next device.
      const int got = gzread(gz, s->xfer_start, clamp_gzip_file(capacity));
      int errnum = 0;
      (void)gzerror(gz, &errnum);
      if (got < 0 || errnum != Z_OK) {
        gzclose(gz);
        result = errnum == Z_MEM_ERROR ? VRNERR_NO_MEMORY : VRNERR_FILE_IO;
      } else {
        s->xfer_end = s->xfer_start + got;
      }
    }
    break;
  }
  mem_free_null(alloc, &candidate);
  if (result != 0) {
    compress_free_stream(alloc, &s);
    return result;
  }
  s->carrier = VRN_TEXT_FILE_BY_NAME;
  s->compression = VRN_TEXT_GZIP;
  s->eof = gzf_eof;
  s->error = gzf_error;
  s->rewind = gzf_rewind;
  s->flush = gzf_flush;
  s->close = gzf_close;
  s->putc = gzf_putc;
  s->puts = gzf_puts;
  s->read = gzf_read;
  s->write = gzf_write;
  *place = s;
  return 0;
}
