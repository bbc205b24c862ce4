// The XML document reader over arbitrary bytes, from a memory source and
// from a text stream: every handler helper is exercised on what the parser
// delivers; the reader must answer one of its documented statuses and leave
// no block of its allocator behind.
#include <stddef.h>
#include <stdint.h>

#include <string>

#include "../runtime/test_allocator.h"
#include "io/textstream.h"
#include "io/xml.h"
#include "runtime/mem.h"

namespace {

constexpr vrnxmltag kTags[] = {{"model", 1}, {"var", 2}, {"stop", 3}, {nullptr, 0}};

struct Seen {
  vrnallocator* alloc;
  std::string text;
};

int on_start(vrnxmlreader* r, void* user, const char* name, const char** attrs) {
  auto* s = static_cast<Seen*>(user);
  (void)xml_current_line(r);
  for (const char** a = attrs; *a != nullptr; a += 2) {
    (void)xml_attr_value(a[0], nullptr, attrs);
    int ok = 0;
    int64_t n = 0;
    double d = 0;
    if (xml_attr_to_long(s->alloc, a[1], 0, 1, &ok, &n) != 0) return 1001;
    if (xml_attr_to_double(s->alloc, a[1], 0, &ok, &d) != 0) return 1001;
  }
  return xml_tag_lookup(name, kTags) == 3 ? 5 : 0;
}

int on_end(vrnxmlreader*, void* user, const char* name) {
  auto* s = static_cast<Seen*>(user);
  std::string copy = s->text;
  (void)xml_text_trim(copy.data());
  s->text.clear();
  (void)xml_tag_lookup(name, kTags);
  return 0;
}

int on_chars(vrnxmlreader*, void* user, const char* text, int length) {
  auto* s = static_cast<Seen*>(user);
  if (s->text.size() < 4096) s->text.append(text, length);
  return 0;
}

bool documented(int rc) {
  switch (rc) {
    case 0:     // read
    case 5:     // stopped by the handler
    case 1001:  // out of memory
    case 1235:  // no converter for the encoding, or undecodable text
    case 1425:  // malformed
    case 1426:  // fewer than four bytes
      return true;
    default:
      return false;
  }
}

// Parses through a memory source, or through a text stream over the block.
int parse(vrnallocator* alloc, const uint8_t* data, size_t size, bool via_stream) {
  Seen seen{alloc, {}};
  vrnxmlhandlers h = {&seen, on_start, on_end, on_chars, nullptr, nullptr};
  int rc;
  if (via_stream) {
    vrntextstream* s = nullptr;
    rc = textstream_open(alloc, nullptr, nullptr, data, nullptr, nullptr, nullptr, "r", nullptr,
                         size, nullptr, "no_encoding", VRN_TEXT_NO_COMPRESSION, &s);
    if (rc == 0) rc = xml_parse_stream(alloc, nullptr, s, &h);
    textstream_close(alloc, 0, &s);
  } else {
    vrnxmlmemsource m;
    xml_memsource_init(&m, alloc, data, size);
    rc = xml_parse_source(alloc, nullptr, &m.source, &h);
    xml_memsource_close(&m);
  }
  if (h.on_error != nullptr) __builtin_trap();
  return rc;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (const bool via_stream : {false, true}) {
    TestAllocator ta;
    if (!documented(parse(ta.get(), data, size, via_stream)) || ta.live != 0) __builtin_trap();
  }
  return 0;
}
