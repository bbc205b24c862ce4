// UTF-8 text back into the interface encoding: caller buffers with the
// surplus convention, messages in place, and name stores.
#include <string.h>

#include <unicode/ustring.h>

#include "io/encoding.h"
#include "io/encoding_scratch.h"
#include "runtime/env.h"

namespace {

constexpr int64_t kMaxTextBytes = 0x3FFFFFFF;     // UTF-8 text of one buffer (exclusive)
constexpr int64_t kMaxMessageBytes = 0x7FFFFFFF;  // a message or a single name
constexpr int64_t kMaxNameBytes = 0x3FFFFFFE;     // the longest name of a store
constexpr int32_t kMessageUnits = 4096;           // scratch and room of a message

int64_t clamp64(__int128 v) {
  if (v > INT64_MAX) return INT64_MAX;
  if (v < INT64_MIN) return INT64_MIN;
  return static_cast<int64_t>(v);
}

int32_t clamp32(int64_t v) { return v > INT32_MAX ? INT32_MAX : static_cast<int32_t>(v); }

// Text that is already in the interface encoding byte for byte.
bool passes_through(const vrnenv* env, const char* text, int64_t limit) {
  const UConverter* conv = env->api_converter;
  return conv == nullptr || enc_converter_is_utf8(conv) ||
         (env->api_ascii_compatible && enc_is_ascii7_n(text, limit));
}

// `len` bytes of UTF-8 into UTF-16; 1235 for malformed text or short room.
int utf8_to_units(const char* text, int64_t len, UChar* units, int32_t cap, int32_t* nunits) {
  UErrorCode err = U_ZERO_ERROR;
  u_strFromUTF8(units, cap, nunits, text, static_cast<int32_t>(len), &err);
  return U_FAILURE(err) ? VRNERR_ENCODING_CONVERSION : 0;
}

// UTF-16 into the interface encoding at dst (room bytes); 1235 on any ICU
// error, a short room included. The terminator is the caller's.
int units_to_api(UConverter* conv, const UChar* units, int32_t nunits, char* dst, int64_t room,
                 int64_t* nbytes) {
  UErrorCode err = U_ZERO_ERROR;
  *nbytes = ucnv_fromUChars(conv, dst, clamp32(room), units, nunits, &err);
  return U_FAILURE(err) ? VRNERR_ENCODING_CONVERSION : 0;
}

int finish_surplus(int64_t surplus, int64_t* surplus_out) {
  if (surplus_out != nullptr) *surplus_out = surplus;
  return surplus < 0 ? VRNERR_NEGATIVE_SURPLUS : 0;
}

}  // namespace

int enc_utf8_to_api_buffer(vrnenv* env, char* dst, int64_t size, int64_t* surplus_out,
                           const char* utf8, int64_t internal_size, int64_t internal_surplus) {
  if (dst == nullptr || size < 0) size = 0;  // a missing buffer holds nothing
  UConverter* conv = env->api_converter;
  if (utf8 == nullptr || internal_surplus < 0) {
    // The internal buffer was short: estimate from its size. Nothing was
    // written, so this never reports success.
    const __int128 need =
        (static_cast<__int128>(internal_size) - internal_surplus + 9) * enc_max_char_size(conv) + 1;
    const int64_t surplus = clamp64(size - need);
    return finish_surplus(surplus < 0 ? surplus : -1, surplus_out);
  }
  const int64_t length = static_cast<int64_t>(strnlen(utf8, kMaxTextBytes));
  if (length >= kMaxTextBytes) return VRNERR_INT_OVERFLOW;

  if (passes_through(env, utf8, length)) {
    const int64_t surplus = size - length - 1;
    const int64_t ncopy = surplus >= 0 ? length + 1 : size;  // a short buffer gets no terminator
    if (ncopy > 0) memcpy(dst, utf8, static_cast<size_t>(ncopy));
    return finish_surplus(surplus, surplus_out);
  }

  vrnallocator* alloc = env->allocator;
  const int32_t units_cap = static_cast<int32_t>(2 * length + 2);
  EncScratch<UChar> units(alloc, units_cap);
  if (!units.ok()) return VRNERR_NO_MEMORY;
  int32_t nunits = 0;
  int rc = utf8_to_units(utf8, length, units.get(), units_cap, &nunits);
  if (rc != 0) return rc;

  const int64_t unit_size = enc_code_unit_size(conv);
  const int64_t bytes_cap = (static_cast<int64_t>(nunits) + 10) * enc_max_char_size(conv) + unit_size;
  EncScratch<char> bytes(alloc, bytes_cap);
  if (!bytes.ok()) return VRNERR_NO_MEMORY;
  int64_t nbytes = 0;
  rc = units_to_api(conv, units.get(), nunits, bytes.get(), bytes_cap, &nbytes);
  if (rc != 0) return rc;

  const int64_t surplus = size - nbytes - unit_size;
  if (surplus >= 0) {
    memcpy(dst, bytes.get(), static_cast<size_t>(nbytes));
    memset(dst + nbytes, 0, static_cast<size_t>(unit_size));
  }
  return finish_surplus(surplus, surplus_out);
}

int enc_utf8_to_api_inplace(vrnenv* env, char* buf, int64_t capacity) {
  if (buf == nullptr || capacity <= 0) return 0;
  const int64_t limit = capacity < kMaxMessageBytes + 1 ? capacity : kMaxMessageBytes + 1;
  if (passes_through(env, buf, limit)) return 0;
  UConverter* conv = env->api_converter;
  const int64_t unit_size = enc_code_unit_size(conv);

  const int64_t length = static_cast<int64_t>(strnlen(buf, static_cast<size_t>(limit)));
  int rc = 0;
  if (length > kMaxMessageBytes) {
    rc = VRNERR_INT_OVERFLOW;
  } else if (length == capacity) {
    rc = VRNERR_ENCODING_CONVERSION;  // no terminator inside the buffer
  } else {
    UChar units[kMessageUnits];
    int32_t nunits = 0;
    rc = utf8_to_units(buf, length, units, kMessageUnits, &nunits);
    const int64_t room = (capacity < kMessageUnits ? capacity : kMessageUnits) - unit_size;
    int64_t nbytes = 0;
    if (rc == 0 && room < 0) rc = VRNERR_ENCODING_CONVERSION;
    if (rc == 0) rc = units_to_api(conv, units, nunits, buf, room, &nbytes);
    if (rc == 0) {
      memset(buf + nbytes, 0, static_cast<size_t>(unit_size));
      return 0;
    }
  }
  // Leave no half-converted text behind: the buffer holds an empty string.
  memset(buf, 0, static_cast<size_t>(capacity < unit_size ? capacity : unit_size));
  return rc;
}

int enc_utf8_names_to_api_store(vrnenv* env, char** names, char* store, int64_t size,
                                int64_t* surplus_out, const char* const* utf8_names, int64_t count,
                                int64_t internal_size, int64_t internal_surplus) {
  if (count < 0) count = 0;
  if (names != nullptr && count > 0) memset(names, 0, static_cast<size_t>(count) * sizeof(char*));
  if (store == nullptr || size < 0) size = 0;  // a missing store holds nothing
  UConverter* conv = env->api_converter;
  const __int128 block_need =
      (static_cast<__int128>(internal_size) + static_cast<__int128>(10) * count - internal_surplus) *
      enc_max_char_size(conv);
  const int64_t block_size = block_need < 0 ? 0 : clamp64(block_need);
  if (utf8_names == nullptr || internal_surplus < 0) {
    const int64_t surplus = clamp64(static_cast<__int128>(size) - block_size);
    return finish_surplus(surplus < 0 ? surplus : -1, surplus_out);
  }

  int64_t longest = 0;
  bool need_icu = false;
  for (int64_t i = 0; i < count; ++i) {
    const char* name = utf8_names[i] != nullptr ? utf8_names[i] : "";
    const int64_t len = static_cast<int64_t>(strnlen(name, kMaxMessageBytes + 1));
    if (len > kMaxMessageBytes) return VRNERR_INT_OVERFLOW;
    if (len > longest) longest = len;
    need_icu = need_icu || !passes_through(env, name, len);
  }
  if (longest > kMaxNameBytes) return VRNERR_INT_OVERFLOW;

  vrnallocator* alloc = env->allocator;
  const int32_t units_cap = need_icu ? static_cast<int32_t>(2 * longest + 4) : 0;
  EncScratch<char> block(alloc, block_size);
  EncScratch<UChar> units(alloc, units_cap);
  EncScratch<int64_t> offsets(alloc, names != nullptr ? count : 0);
  if (!block.ok() || !units.ok() || !offsets.ok()) return VRNERR_NO_MEMORY;

  const int64_t unit_size = enc_code_unit_size(conv);
  int64_t used = 0;
  for (int64_t i = 0; i < count; ++i) {
    const char* name = utf8_names[i] != nullptr ? utf8_names[i] : "";
    const int64_t len = static_cast<int64_t>(strlen(name));
    if (names != nullptr) offsets.get()[i] = used;
    int64_t nbytes = len;
    if (passes_through(env, name, len)) {
      if (len > block_size - used) return VRNERR_ENCODING_CONVERSION;
      memcpy(block.get() + used, name, static_cast<size_t>(len));
    } else {
      int32_t nunits = 0;
      int rc = utf8_to_units(name, len, units.get(), units_cap, &nunits);
      if (rc == 0)
        rc = units_to_api(conv, units.get(), nunits, block.get() + used, block_size - used, &nbytes);
      if (rc != 0) return rc;
    }
    used += nbytes;
    if (unit_size > block_size - used) return VRNERR_ENCODING_CONVERSION;
    memset(block.get() + used, 0, static_cast<size_t>(unit_size));
    used += unit_size;
  }

  const int64_t surplus = size - used;
  if (surplus >= 0 && used > 0) {
    memcpy(store, block.get(), static_cast<size_t>(used));
    // Pointers are handed out only into a store that holds the names.
    if (names != nullptr) {
      for (int64_t i = 0; i < count; ++i) names[i] = store + offsets.get()[i];
    }
  }
  return finish_surplus(surplus, surplus_out);
}
