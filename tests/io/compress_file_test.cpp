// Compressed devices on named files: round trips, candidate names, plain
// files, and files that are damaged.
#include <gtest/gtest.h>

#include <stdio.h>
#include <unistd.h>

#include "compress_fixture.h"

namespace {

constexpr size_t kCompressFileCap = 1048576;

std::string path_of(const char* leaf) {
  return testing::TempDir() + "compress_" + std::to_string(getpid()) + "_" + leaf;
}
void put_file(const std::string& path, const std::string& bytes) {
  FILE* f = fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  fwrite(bytes.data(), 1, bytes.size(), f);
  fclose(f);
}
using FileOpener = int (*)(vrnallocator*, const char*, const char*, size_t, vrntextstream**);
FileOpener opener(Pack kind) {
  return kind == Pack::kGzip ? streamdev_open_gzip_file : streamdev_open_bzip2_file;
}

TEST(CompressFile, WrittenFilesReadBackAndRewind) {
  const std::string text = sample_text(30000);
  for (Pack kind : {Pack::kGzip, Pack::kBzip2}) {
    TestAllocator alloc;
    const std::string path = path_of(kind == Pack::kGzip ? "rt.gz" : "rt.bz2");
    vrntextstream* s = nullptr;
    ASSERT_EQ(opener(kind)(alloc.get(), path.c_str(), "w", kCompressFileCap, &s), 0);
    EXPECT_EQ(s->putc(text[0], s), static_cast<unsigned char>(text[0]));
    EXPECT_GE(s->puts(text.substr(1, 99).c_str(), s), 0);
    EXPECT_EQ(s->write(text.data() + 100, text.size() - 100, s), text.size() - 100);
    EXPECT_EQ(s->flush(s), 0);
    EXPECT_EQ(s->close(alloc.get(), &s), 0);

    ASSERT_EQ(opener(kind)(alloc.get(), path.c_str(), "rb", kCompressFileCap, &s), 0);
    Drained d = drain(s);
    EXPECT_EQ(d.bytes, text);
    EXPECT_EQ(d.eof, 1);
    EXPECT_EQ(d.error, 0);
    EXPECT_EQ(s->rewind(s), 0);
    EXPECT_EQ(drain(s, 7).bytes, text) << "after rewind";
    EXPECT_EQ(s->close(alloc.get(), &s), 0);
    EXPECT_EQ(alloc.live, 0);
    remove(path.c_str());
  }
}

TEST(CompressFile, CandidateSuffixesAndPlainFiles) {
  TestAllocator alloc;
  const std::string text = "Minimize\n obj: x\nEnd\n";
  const std::string base = path_of("model");
  put_file(base + ".Z", pack(alloc.get(), Pack::kGzip, text));
  vrntextstream* s = nullptr;
  // Missing plain name: the gzip device finds model.Z, the bzip2 one nothing.
  ASSERT_EQ(streamdev_open_gzip_file(alloc.get(), base.c_str(), "rb", kCompressFileCap, &s), 0);
  EXPECT_EQ(drain(s).bytes, text);
  s->close(alloc.get(), &s);
  EXPECT_EQ(streamdev_open_bzip2_file(alloc.get(), base.c_str(), "rb", kCompressFileCap, &s),
            VRNERR_FAIL_OPEN_READ);
  // A plain file: gzip passes it through; bzip2 refuses it although a
  // bzip2 file with its name and ".bz2" exists, because the plain name opens first.
  put_file(base, text);
  put_file(base + ".bz2", pack(alloc.get(), Pack::kBzip2, text));
  ASSERT_EQ(streamdev_open_gzip_file(alloc.get(), base.c_str(), "rb", kCompressFileCap, &s), 0);
  EXPECT_EQ(drain(s).bytes, text);
  s->close(alloc.get(), &s);
  EXPECT_EQ(streamdev_open_bzip2_file(alloc.get(), base.c_str(), "rb", kCompressFileCap, &s),
            VRNERR_FAIL_OPEN_READ);
  EXPECT_EQ(s, nullptr);
  // Writing into a missing directory.
  const std::string nodir = path_of("nodir/x");
  for (Pack kind : {Pack::kGzip, Pack::kBzip2}) {
    EXPECT_EQ(opener(kind)(alloc.get(), nodir.c_str(), "w", kCompressFileCap, &s),
              VRNERR_FAIL_OPEN_WRITE);
    EXPECT_EQ(opener(kind)(alloc.get(), nodir.c_str(), "rb", kCompressFileCap, &s),
              VRNERR_FAIL_OPEN_READ);
  }
  EXPECT_EQ(alloc.live, 0);
  for (const char* sfx : {"", ".Z", ".bz2"}) remove((base + sfx).c_str());
}

TEST(CompressFile, DamagedFilesAreErrorsNotPlainText) {
  const std::string text = sample_text(3000);
  for (Pack kind : {Pack::kGzip, Pack::kBzip2}) {
    TestAllocator alloc;
    const std::string full = pack(alloc.get(), kind, text);
    std::string flipped = full;
    flipped[full.size() / 2] ^= 0x55;
    const std::string path = path_of("damaged");
    for (const std::string& bad : {full.substr(0, full.size() / 2), flipped}) {
      put_file(path, bad);
      vrntextstream* s = nullptr;
      EXPECT_EQ(opener(kind)(alloc.get(), path.c_str(), "rb", kCompressFileCap, &s), VRNERR_FILE_IO)
          << static_cast<int>(kind) << " " << bad.size();
      EXPECT_EQ(s, nullptr);
    }
    EXPECT_EQ(alloc.live, 0);
    remove(path.c_str());
  }
}

}  // namespace

namespace {

TEST(CompressFile, ConcatenatedStreamsReadWhole) {
  const std::string text = sample_text(20000);
  for (Pack kind : {Pack::kGzip, Pack::kBzip2}) {
    TestAllocator alloc;
    const std::string path = path_of("concat");
    put_file(path, pack(alloc.get(), kind, text.substr(0, 5000)) +
                       pack(alloc.get(), kind, "") +
                       pack(alloc.get(), kind, text.substr(5000)));
    vrntextstream* s = nullptr;
    ASSERT_EQ(opener(kind)(alloc.get(), path.c_str(), "rb", kCompressFileCap, &s), 0);
    Drained d = drain(s);
    EXPECT_EQ(d.bytes, text) << static_cast<int>(kind);
    EXPECT_EQ(d.eof, 1);
    EXPECT_EQ(d.error, 0);
    s->close(alloc.get(), &s);
    EXPECT_EQ(alloc.live, 0);
    remove(path.c_str());
  }
}

}  // namespace
