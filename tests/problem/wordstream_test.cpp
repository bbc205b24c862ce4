// The word-stream compressor: streams of many shapes come back bit for bit,
// the coded form of the simple cases is exactly the documented one, and the
// decoder refuses damaged blocks. Output buffers are exactly n bytes long so
// that a sanitizer build sees any write past them.
#include "problem/wordstream.h"

#include <gtest/gtest.h>
#include <string.h>

#include <memory>
#include <random>
#include <vector>

#include "../runtime/test_allocator.h"
#include "runtime/env.h"

namespace {

using Bytes = std::vector<unsigned char>;

struct LzEnv {
  TestAllocator alloc;
  std::unique_ptr<vrnenv> rec = std::make_unique<vrnenv>();
  vrnenv* env = rec.get();
  LzEnv() { env->allocator = alloc.get(); }
  ~LzEnv() { EXPECT_EQ(alloc.live, 0) << "working memory kept"; }

  // The compressed block, or an empty vector when the input was kept as is.
  Bytes compress(const Bytes& in, int64_t* out_len = nullptr) {
    const int64_t n = static_cast<int64_t>(in.size());
    Bytes out(in.size());
    int64_t len = -7;
    detclock ticks{0, 0};
    EXPECT_EQ(wordlz_compress(env, n, in.data(), &len, out.data(), &ticks), 0);
    if (out_len != nullptr) *out_len = len;
    if (len == n + 1) return {};
    EXPECT_GE(len, 0);
    EXPECT_LT(len, n);
    out.resize(static_cast<size_t>(len));
    return out;
  }
};

Bytes words(std::initializer_list<uint32_t> ws, size_t tail = 0) {
  Bytes b(ws.size() * 4 + tail, 0xA5);
  size_t i = 0;
  for (uint32_t w : ws) memcpy(b.data() + 4 * i++, &w, 4);
  return b;
}

Bytes join(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) {
    for (unsigned char c : p) all.push_back(c);
  }
  return all;
}

int decompress(const Bytes& comp, Bytes* out) {
  return wordlz_decompress(static_cast<int64_t>(comp.size()), comp.data(),
                           static_cast<int64_t>(out->size()), out->data(), nullptr);
}

// Streams that must survive the round trip; `coded` says whether they must
// also come out smaller.
struct Stream {
  const char* name;
  Bytes (*make)();
  bool coded;
};

Bytes random_words(size_t nwords, uint32_t alphabet, size_t tail) {
  std::mt19937 gen(static_cast<uint32_t>(nwords * 31 + alphabet));
  Bytes b(nwords * 4 + tail);
  for (size_t i = 0; i < nwords; ++i) {
    const uint32_t w = alphabet == 0 ? gen() : gen() % alphabet;
    memcpy(b.data() + 4 * i, &w, 4);
  }
  for (size_t i = 0; i < tail; ++i) b[nwords * 4 + i] = static_cast<unsigned char>(gen());
  return b;
}

const Stream kStreams[] = {
    {"Empty", [] { return Bytes{}; }, false},
    {"ThreeBytes",
     [] {
       return Bytes{1, 0, 2};
     },
     false},
    {"OneWord", [] { return words({0}); }, false},
    {"DistinctWords",
     [] {
       Bytes b(4000);
       for (uint32_t i = 0; i < 1000; ++i) memcpy(b.data() + 4 * i, &i, 4);
       return b;
     },
     false},
    {"RandomWordsWithATail", [] { return random_words(3000, 0, 3); }, false},
    {"ZerosWithTail", [] { return Bytes(4002, 0); }, true},
    {"RunOfOneLargestWord", [] { return Bytes(4 * 5000, 0xFF); }, true},
    {"FewDistinctWords", [] { return random_words(20000, 5, 1); }, true},
    {"DoublesOfAGrid",
     [] {
       Bytes b(8 * 3000);
       for (int i = 0; i < 3000; ++i) {
         const double v = (i % 17) * 0.25;
         memcpy(b.data() + 8 * i, &v, 8);
       }
       return b;
     },
     true},
    {"SparseColumnsBeyondTheWindow",
     [] {
       Bytes b(4 * 30000, 0);
       std::mt19937 gen(7);
       for (int i = 0; i < 30000; i += 1 + static_cast<int>(gen() % 9)) {
         const uint32_t w = gen() % 50;
         memcpy(b.data() + 4 * i, &w, 4);
       }
       return b;
     },
     true},
};

void PrintTo(const Stream& s, std::ostream* os) { *os << s.name; }

class WordStream : public ::testing::TestWithParam<Stream> {};

TEST_P(WordStream, RoundTripBitForBit) {
  LzEnv lz;
  const Bytes in = GetParam().make();
  const Bytes comp = lz.compress(in);
  EXPECT_EQ(!comp.empty(), GetParam().coded);
  if (comp.empty()) return;
  Bytes back(in.size(), 0x5A);
  ASSERT_EQ(decompress(comp, &back), 0);
  EXPECT_TRUE(back == in);
}

// Every shortened block and every changed byte is decoded into an n-byte
// buffer; truncations must be refused, changes either refused or decoded.
TEST_P(WordStream, DamagedBlocksAreRefusedWithinTheirBuffers) {
  LzEnv lz;
  const Bytes in = GetParam().make();
  const Bytes comp = lz.compress(in);
  if (comp.empty()) return;
  Bytes out(in.size());
  const size_t step = comp.size() / 64 + 1;
  for (size_t keep = 0; keep < comp.size(); keep += step) {
    const Bytes cut(comp.begin(), comp.begin() + static_cast<ptrdiff_t>(keep));
    EXPECT_EQ(decompress(cut, &out), 1027) << "kept " << keep;
  }
  for (size_t at = 0; at < comp.size(); at += step) {
    for (unsigned char x : {0x01, 0x10, 0xFF}) {
      Bytes bad = comp;
      bad[at] ^= x;
      const int rc = decompress(bad, &out);
      EXPECT_TRUE(rc == 0 || rc == 1027) << "byte " << at;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Streams, WordStream, ::testing::ValuesIn(kStreams),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WordStreamCode, ZeroRunAndLiteralShareOneGroup) {
  LzEnv lz;
  const Bytes in = words({0, 0, 0x01020304});
  const Bytes comp = lz.compress(in);
  // Match bit 0 set; a run of 2 zero words (distance code 0xFFF); the literal.
  EXPECT_EQ(comp, join({{0x01, 0x1F, 0xFF}, words({0x01020304})}));
}

TEST(WordStreamCode, ThousandZeroWordsAreFourLongRuns) {
  LzEnv lz;
  const Bytes comp = lz.compress(Bytes(4000, 0));
  const Bytes expect = {0x0F, 0xFF, 0xFF, 255,  0xFF, 0xFF,    255,
                        0xFF, 0xFF, 255,  0xFF, 0xFF, 190 - 15};
  EXPECT_EQ(comp, expect);
  Bytes back(4000, 1);
  ASSERT_EQ(decompress(comp, &back), 0);
  EXPECT_EQ(back, Bytes(4000, 0));
}

TEST(WordStreamCode, RepeatFindsItsDistance) {
  LzEnv lz;
  const Bytes in = words({7, 8, 9, 7, 8, 9, 7, 8, 9, 7}, 2);
  const Bytes comp = lz.compress(in);
  // Three literals; a match may not overlap the words it produces, so 3
  // words at distance 3 come first, then 4 words at distance 6.
  EXPECT_EQ(
      comp,
      join({{0x18}, words({7, 8, 9}), {(3 - 1) << 4, 3 - 1, (4 - 1) << 4, 6 - 1}, {0xA5, 0xA5}}));
}

// Blocks no coder makes: each names one way a block can lie about itself.
TEST(WordStreamCode, ImpossibleBlocksAreRefused) {
  struct Bad {
    const char* what;
    Bytes block;
    size_t n;
  };
  const Bad bad[] = {
      {"match before the start", {0x01, 0x10, 0x00}, 8},
      {"length code of one word", {0x02, 0x11, 0x22, 0x33, 0x44, 0x00, 0x00}, 8},
      {"long form of a short length", {0x02, 1, 2, 3, 4, 0xF0, 0x00, 0x00}, 80},
      {"run past the end", {0x01, 0x2F, 0xFF}, 8},
      {"literal past the end", {0x04, 1, 2, 3, 4, 5, 6, 7, 8, 0x10, 0x00}, 4},
      {"missing literal", {0x01, 0x1F, 0xFF}, 12},
      {"shorter than the tail", {7}, 7},
  };
  for (const Bad& b : bad) {
    Bytes out(b.n);
    EXPECT_EQ(decompress(b.block, &out), 1027) << b.what;
  }
}

TEST(WordStreamCode, NoWorkingMemoryKeepsTheBlock) {
  LzEnv lz;
  lz.alloc.arm(1, true);
  int64_t len = 0;
  EXPECT_TRUE(lz.compress(Bytes(400, 0), &len).empty());
  EXPECT_EQ(len, 401);
  lz.alloc.disarm();
}

}  // namespace
