// The document driver over an encoded text stream: raw reads for the
// encoding guess, then the stream converts the rest to UTF-8 itself.
#include "io/textstream.h"
#include "io/xml.h"

namespace {

vrntextstream* stream_of(void* ctx) { return static_cast<vrntextstream*>(ctx); }

size_t stream_read_raw(void* buf, size_t size, size_t count, void* ctx) {
  return textstream_read_raw(buf, size, count, stream_of(ctx));
}

int stream_set_encoding(void* ctx, const char* name) {
  return textstream_set_encoding(stream_of(ctx), name);
}

int stream_read(char* buf, size_t size, size_t* length, void* ctx) {
  int64_t n = 0;
  const int rc = textstream_read(buf, static_cast<int64_t>(size), &n, stream_of(ctx), -1);
  *length = rc == 0 ? static_cast<size_t>(n) : 0;
  return rc;
}

}  // namespace

int xml_parse_stream(vrnallocator* alloc, vrnenv* env, vrntextstream* stream,
                     vrnxmlhandlers* handlers) {
  vrnxmlsource source = {stream_read_raw, stream_set_encoding, stream_read, stream};
  return xml_parse_source(alloc, env, &source, handlers);
}
