// Helpers of the compressed-device tests: sample text, compressed forms of it
// made by our writers or directly by zlib, and a reader that drains a stream
// the way a text stream does (transfer buffer first, then reads until 0).
#pragma once

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

#include "../runtime/test_allocator.h"
#include "io/compress.h"
#include "io/iodev.h"

inline std::string sample_text(size_t bytes) {
  std::string s;
  unsigned x = 12345;
  while (s.size() < bytes) {
    x = x * 1103515245u + 12345u;
    s += " x" + std::to_string((x >> 16) % 1000) + " + 3 y" + std::to_string((x >> 8) % 97);
    if ((x >> 4) % 5 == 0) s += "\n";
  }
  s.resize(bytes);
  return s;
}

enum class Pack { kGzip, kBzip2 };

// Compresses text through our writer over a memory device.
inline std::string pack(vrnallocator* alloc, Pack kind, const std::string& text,
                        int bufsize = 4096) {
  vrniodev* dev = nullptr;
  EXPECT_EQ(iodev_open_memory(nullptr, 0, kIodevWrite, &dev), 0);
  vrntextstream* s = nullptr;
  const int rc = kind == Pack::kGzip
                     ? streamdev_open_gzip_iodev(alloc, dev, 6144, &s, bufsize, 1)
                     : streamdev_open_bzip2_iodev(alloc, dev, 6144, &s, bufsize, 1);
  EXPECT_EQ(rc, 0);
  if (rc == 0) {
    EXPECT_EQ(s->write(text.data(), text.size(), s), text.size());
    EXPECT_EQ(s->close(alloc, &s), 0);
  }
  std::string out(static_cast<const char*>(iodev_memory_data(dev)), iodev_memory_length(dev));
  iodev_close(&dev);
  return out;
}

// zlib's own deflate with the given window bits (15 zlib wrapper, -15 raw).
inline std::string zlib_deflate(const std::string& text, int wbits) {
  z_stream z{};
  EXPECT_EQ(deflateInit2(&z, 6, Z_DEFLATED, wbits, 8, Z_DEFAULT_STRATEGY), Z_OK);
  std::string out(deflateBound(&z, text.size()) + 64, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  z.avail_in = static_cast<uInt>(text.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

struct Drained {
  std::string bytes;
  int eof = 0;
  int error = 0;
};

inline Drained drain(vrntextstream* s, size_t piece = 1000) {
  Drained d;
  d.bytes.assign(reinterpret_cast<const char*>(s->xfer_pos), s->xfer_end - s->xfer_pos);
  std::string buf(piece, '\0');
  for (size_t got; (got = s->read(buf.data(), piece, s)) > 0;) d.bytes.append(buf.data(), got);
  d.eof = s->eof(s);
  d.error = s->error(s);
  return d;
}
