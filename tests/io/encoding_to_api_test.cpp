#include <string.h>

#include "encoding_fixture.h"

namespace {

constexpr char kUntouched = '#';

struct BufferCase {
  const char* encoding;
  const char* utf8;
  int64_t size;
  int status;
  int64_t surplus;
  const char* expect;  // the first expect_len bytes of the buffer afterwards
  size_t expect_len;
};

const BufferCase kBuffers[] = {
    {"ISO-8859-1", "abc", 3, VRNERR_NEGATIVE_SURPLUS, -1, "abc#", 4},  // cut, no terminator
    {"ISO-8859-1", "abc", 4, 0, 0, "abc\0", 4},
    {"UTF-8", "abc", 3, VRNERR_NEGATIVE_SURPLUS, -1, "abc#", 4},
    {"UTF-8", "\xC3\xA9", 5, 0, 2, "\xC3\xA9\0#", 4},
    {"UTF-16LE", "abc", 6, VRNERR_NEGATIVE_SURPLUS, -2, "######", 6},  // nothing written
    {"UTF-16LE", "abc", 8, 0, 0, "a\0b\0c\0\0\0", 8},
    {"UTF-32LE", "a", 9, 0, 1, "a\0\0\0\0\0\0\0#", 9},
    {"ISO-8859-1", "caf\xC3\xA9", 5, 0, 0, "caf\xE9\0", 5},
    {"ISO-8859-1", "caf\xC3\xA9", 4, VRNERR_NEGATIVE_SURPLUS, -1, "####", 4},
    {"ISO-8859-1", "bad\xFF", 16, VRNERR_ENCODING_CONVERSION, 0, "####", 4},
};

TEST(EncodingToApi, BufferCopyAndConversion) {
  for (const BufferCase& c : kBuffers) {
    EncEnv e(c.encoding);
    char buf[32];
    memset(buf, kUntouched, sizeof buf);
    const int64_t internal = enc_internal_size(c.size);
    int64_t surplus = 0;
    EXPECT_EQ(enc_utf8_to_api_buffer(e.env, buf, c.size, &surplus, c.utf8, internal,
                                     internal - static_cast<int64_t>(strlen(c.utf8)) - 1),
              c.status)
        << c.encoding << " " << c.utf8 << " " << c.size;
    EXPECT_EQ(surplus, c.surplus) << c.encoding << " " << c.utf8 << " " << c.size;
    EXPECT_EQ(bytes(buf, c.expect_len), bytes(c.expect, c.expect_len))
        << c.encoding << " " << c.utf8 << " " << c.size;
  }
}

TEST(EncodingToApi, BufferEstimateWhenTextIsMissing) {
  EncEnv e;
  int64_t surplus = 0;
  // Size 0: no internal buffer, no text; the estimate asks for room.
  EXPECT_EQ(enc_utf8_to_api_buffer(e.env, nullptr, 0, &surplus, nullptr, 0, 0),
            VRNERR_NEGATIVE_SURPLUS);
  EXPECT_EQ(surplus, -10);
  // A short internal buffer of 44 bytes that lacked 6.
  char buf[1] = {kUntouched};
  EXPECT_EQ(enc_utf8_to_api_buffer(e.env, buf, 1, &surplus, "text", 44, -6),
            VRNERR_NEGATIVE_SURPLUS);
  EXPECT_EQ(surplus, 1 - 60);
  EXPECT_EQ(buf[0], kUntouched);
  // Even a generous size reports a shortfall when nothing was written.
  EXPECT_EQ(enc_utf8_to_api_buffer(e.env, buf, 1000, &surplus, nullptr, 0, 0),
            VRNERR_NEGATIVE_SURPLUS);
  EXPECT_LT(surplus, 0);
  EXPECT_EQ(enc_utf8_to_api_buffer(e.env, buf, 0, nullptr, "x", 0, 0), VRNERR_NEGATIVE_SURPLUS);
}

TEST(EncodingToApi, BufferOutOfMemoryFreesEverything) {
  EncEnv e("UTF-16LE");
  char buf[16];
  int64_t surplus = 0;
  EXPECT_EQ(sweep_out_of_memory(e,
                                [&] {
                                  return enc_utf8_to_api_buffer(e.env, buf, sizeof buf, &surplus,
                                                                "ab", 104, 101);
                                }),
            0);
  EXPECT_EQ(bytes(buf, 6), bytes("a\0b\0\0\0", 6));
}

struct InplaceCase {
  const char* encoding;
  const char* utf8;
  int64_t capacity;
  int status;
  const char* expect;
  size_t expect_len;
};

const InplaceCase kInplace[] = {
    {"ISO-8859-1", "plain", 64, 0, "plain\0", 6},
    {"ISO-8859-1", "caf\xC3\xA9", 64, 0, "caf\xE9\0", 5},
    {"UTF-8", "caf\xC3\xA9", 64, 0, "caf\xC3\xA9\0", 6},
    {"UTF-16LE", "ab", 64, 0, "a\0b\0\0\0", 6},
    {"UTF-16LE", "abc", 7, VRNERR_ENCODING_CONVERSION, "\0\0", 2},  // no room for the result
    {"ISO-8859-1", "bad\xFF", 64, VRNERR_ENCODING_CONVERSION, "\0", 1},
};

TEST(EncodingToApi, MessageInPlace) {
  for (const InplaceCase& c : kInplace) {
    EncEnv e(c.encoding);
    char buf[64];
    memset(buf, kUntouched, sizeof buf);
    strcpy(buf, c.utf8);
    EXPECT_EQ(enc_utf8_to_api_inplace(e.env, buf, c.capacity), c.status) << c.encoding << c.utf8;
    EXPECT_EQ(bytes(buf, c.expect_len), bytes(c.expect, c.expect_len)) << c.encoding << c.utf8;
    EXPECT_EQ(e.alloc.requests, 0);
  }
  EncEnv e;
  EXPECT_EQ(enc_utf8_to_api_inplace(e.env, nullptr, 64), 0);
}

// Feeds names to the store as a name getter does: their UTF-8 store held
// `used` bytes of an internal store of 4 * size + 40 bytes.
int to_store(EncEnv& e, const char* const* names, int64_t count, char* store, int64_t size,
             char** ptrs, int64_t* surplus) {
  int64_t used = 0;
  for (int64_t i = 0; i < count; ++i) used += static_cast<int64_t>(strlen(names[i])) + 1;
  const int64_t internal = enc_internal_size(size);
  return enc_utf8_names_to_api_store(e.env, ptrs, store, size, surplus, names, count, internal,
                                     internal - used);
}

TEST(EncodingToApi, NameStoreLatin1) {
  EncEnv e;
  const char* names[] = {"a", "\xC3\xA9t\xC3\xA9", "bc"};
  char store[16];
  char* ptrs[3];
  int64_t surplus = 0;
  ASSERT_EQ(to_store(e, names, 3, store, 10, ptrs, &surplus), 0);
  EXPECT_EQ(surplus, 1);
  EXPECT_EQ(bytes(store, 9), bytes("a\0\xE9t\xE9\0bc\0", 9));
  EXPECT_EQ(ptrs[0], store);
  EXPECT_EQ(ptrs[1], store + 2);
  EXPECT_EQ(ptrs[2], store + 6);

  // One byte short: nothing copied, no pointers handed out.
  memset(store, kUntouched, sizeof store);
  EXPECT_EQ(to_store(e, names, 3, store, 8, ptrs, &surplus), VRNERR_NEGATIVE_SURPLUS);
  EXPECT_EQ(surplus, -1);
  EXPECT_EQ(store[0], kUntouched);
  for (char* p : ptrs) EXPECT_EQ(p, nullptr);
}

TEST(EncodingToApi, NameStoreUtf16) {
  EncEnv e("UTF-16LE");
  const char* names[] = {"x", "\xE2\x82\xAC"};
  char store[16];
  char* ptrs[2];
  int64_t surplus = 0;
  ASSERT_EQ(to_store(e, names, 2, store, 8, ptrs, &surplus), 0);
  EXPECT_EQ(surplus, 0);
  EXPECT_EQ(bytes(store, 8), bytes("x\0\0\0\xAC\x20\0\0", 8));
  EXPECT_EQ(ptrs[1], store + 4);
}

TEST(EncodingToApi, NameStoreEstimateAndOutOfMemory) {
  EncEnv e;
  int64_t surplus = 0;
  char* ptrs[2] = {reinterpret_cast<char*>(1), reinterpret_cast<char*>(1)};
  // Size 0: no internal store; the estimate counts 10 bytes per name.
  EXPECT_EQ(enc_utf8_names_to_api_store(e.env, ptrs, nullptr, 0, &surplus, nullptr, 2, 0, 0),
            VRNERR_NEGATIVE_SURPLUS);
  EXPECT_EQ(surplus, -20);
  EXPECT_EQ(ptrs[0], nullptr);

  const char* names[] = {"\xC3\xA9", "b"};
  char store[8];
  EXPECT_EQ(sweep_out_of_memory(e, [&] { return to_store(e, names, 2, store, 8, ptrs, &surplus); }),
            0);
  EXPECT_EQ(bytes(store, 4), bytes("\xE9\0b\0", 4));
}

}  // namespace
