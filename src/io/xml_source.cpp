// A document source over a memory block: raw bytes for the encoding guess,
// then the rest decoded to UTF-8 through ICU once the encoding is named.
#include <string.h>
#include <unicode/ucnv.h>
#include <unicode/ustring.h>

#include "io/encoding.h"
#include "io/xml.h"
#include "runtime/mem.h"

namespace {

constexpr int kXmlSourceNoMemory = 1001;
constexpr int kXmlSourceBadArgument = 1003;
constexpr int kEncoding = 1235;
constexpr size_t kChunk = 4096;           // input bytes decoded at a time
constexpr size_t kUnits = kChunk + 64;    // a byte gives at most one UTF-16 unit, plus carry-over
constexpr size_t kTextRoom = 3 * kUnits;  // a unit gives at most three UTF-8 bytes

vrnxmlmemsource* of(void* ctx) { return static_cast<vrnxmlmemsource*>(ctx); }

size_t mem_read_raw(void* buf, size_t size, size_t count, void* ctx) {
  vrnxmlmemsource* m = of(ctx);
  if (size == 0) return 0;
  const size_t whole = (m->length - m->pos) / size;
  const size_t n = whole < count ? whole : count;
  memcpy(buf, m->data + m->pos, n * size);
  m->pos += n * size;
  return n;
}

int mem_set_encoding(void* ctx, const char* name) {
  vrnxmlmemsource* m = of(ctx);
  if (name == nullptr || m->text != nullptr) return kXmlSourceBadArgument;
  if (strncmp(name, "no_encoding", 11) == 0) return 0;
  UErrorCode err = U_ZERO_ERROR;
  UConverter* conv = enc_open_converter(name, &err);
  if (conv == nullptr) return kEncoding;
  m->text = static_cast<char*>(mem_malloc(m->alloc, kTextRoom + 1));
  if (m->text == nullptr) {
    enc_close_converter(conv);
    return kXmlSourceNoMemory;
  }
  m->converter = conv;
  return 0;
}

// Decodes the next chunk into the text buffer; 0 with nothing decoded at the
// end of the data.
int refill(vrnxmlmemsource* m) {
  m->text_pos = m->text_len = 0;
  if (m->pos >= m->length && m->converter == nullptr) return 0;
  auto* conv = static_cast<UConverter*>(m->converter);
  while (m->text_len == 0 && m->converter != nullptr) {
    const size_t left = m->length - m->pos;
    const size_t take = left < kChunk ? left : kChunk;
    const UBool flush = take == left;
    UChar units[kUnits];
    UChar* target = units;
    const char* src = reinterpret_cast<const char*>(m->data + m->pos);
    UErrorCode err = U_ZERO_ERROR;
    ucnv_toUnicode(conv, &target, units + kUnits, &src, src + take, nullptr, flush, &err);
    if (U_FAILURE(err)) return kEncoding;
    m->pos = reinterpret_cast<const unsigned char*>(src) - m->data;
    int32_t out_len = 0;
    u_strToUTF8(m->text, int32_t(kTextRoom), &out_len, units, int32_t(target - units), &err);
    if (U_FAILURE(err)) return kEncoding;
    m->text_len = size_t(out_len);
    if (flush) {
      // Everything is decoded: later reads find the end.
      enc_close_converter(conv);
      m->converter = nullptr;
    }
  }
  return 0;
}

int mem_read(char* buf, size_t size, size_t* length, void* ctx) {
  vrnxmlmemsource* m = of(ctx);
  *length = 0;
  if (size <= 1) return 0;
  size_t stored = 0;
  if (m->text == nullptr) {  // no encoding set: the bytes as they are
    const size_t left = m->length - m->pos;
    stored = left < size - 1 ? left : size - 1;
    memcpy(buf, m->data + m->pos, stored);
    m->pos += stored;
  } else {
    while (stored < size - 1) {
      if (m->text_pos == m->text_len) {
        if (const int rc = refill(m); rc != 0) return rc;
        if (m->text_len == 0) break;
      }
      const size_t avail = m->text_len - m->text_pos;
      const size_t n = avail < size - 1 - stored ? avail : size - 1 - stored;
      memcpy(buf + stored, m->text + m->text_pos, n);
      m->text_pos += n;
      stored += n;
    }
  }
  buf[stored] = '\0';
  *length = stored;
  return 0;
}

}  // namespace

void xml_memsource_init(vrnxmlmemsource* m, vrnallocator* alloc, const void* data, size_t length) {
  *m = {};
  m->source = {mem_read_raw, mem_set_encoding, mem_read, m};
  m->alloc = alloc;
  m->data = static_cast<const unsigned char*>(data);
  m->length = length;
}

void xml_memsource_close(vrnxmlmemsource* m) {
  enc_close_converter(static_cast<UConverter*>(m->converter));
  m->converter = nullptr;
  mem_free_null(m->alloc, &m->text);
}
