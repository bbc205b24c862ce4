// The XML document reader over arbitrary bytes: every handler helper is
// exercised on what the parser delivers; the reader must answer one of its
// documented statuses and leave no block of its allocator behind.
#include <stddef.h>
#include <stdint.h>

#include <string>

#include "../runtime/test_allocator.h"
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TestAllocator ta;
  Seen seen{ta.get(), {}};
  vrnxmlhandlers h = {&seen, on_start, on_end, on_chars, nullptr, nullptr};
  vrnxmlmemsource m;
  xml_memsource_init(&m, ta.get(), data, size);
  const int rc = xml_parse_source(ta.get(), nullptr, &m.source, &h);
  xml_memsource_close(&m);
  if (!documented(rc) || ta.live != 0 || h.on_error != nullptr) __builtin_trap();
  return 0;
}
