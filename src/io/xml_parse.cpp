// The document driver: settles the encoding from the first bytes, then feeds
// the parser in blocks and relays its callbacks to the caller's handlers.
#include <expat.h>
#include <string.h>

#include "io/xml.h"
#include "runtime/chan.h"
#include "runtime/env.h"
#include "runtime/err.h"
#include "runtime/mem.h"

namespace {

constexpr int kXmlParseBadArgument = 1003;
constexpr int kXmlParseNoMemory = 1001;
constexpr int kXmlParse = 1425;
constexpr int kFileIo = 1426;
constexpr int kBlockBytes = 4096;

vrnxmlreader* reader_of(void* user) { return static_cast<vrnxmlreader*>(user); }

// Stops the parser for good; a second stop would replace the parser's
// error with "parsing finished".
void halt(vrnxmlreader* r) {
  XML_ParsingStatus st;
  XML_GetParsingStatus(r->parser, &st);
  if (st.parsing != XML_FINISHED) XML_StopParser(r->parser, XML_FALSE);
}

// Keeps the first non-zero status and stops the parser.
void stop_with(vrnxmlreader* r, int status) {
  if (r->result == 0) r->result = status;
  halt(r);
}

int switch_encoding(vrnxmlreader* r, const char* name) {
  const int rc = r->source->set_encoding(r->source->ctx, name);
  r->result = rc;
  return rc;
}

void XMLCALL on_xml_decl(void* user, const XML_Char* version, const XML_Char* encoding,
                         int standalone) {
  vrnxmlreader* r = reader_of(user);
  if (version == nullptr || r->settled) return;  // a text declaration, or too late
  const char* name = encoding != nullptr && encoding[0] != '\0' ? encoding : r->detected;
  if (switch_encoding(r, name) != 0) {
    halt(r);
    return;
  }
  r->settled = 1;
}

// The rest of the document reaches the parser as UTF-8 whatever it was
// declared in; the map describes UTF-8 sequences.
int XMLCALL utf8_sequence(void* data, const char* s) {
  const auto* b = reinterpret_cast<const unsigned char*>(s);
  int more;
  int value;
  if (b[0] >= 0xF0) {
    more = 3, value = b[0] & 0x07;
  } else if (b[0] >= 0xE0) {
    more = 2, value = b[0] & 0x0F;
  } else if (b[0] >= 0xC0) {
    more = 1, value = b[0] & 0x1F;
  } else {
    return -1;
  }
  for (int i = 1; i <= more; ++i) value = (value << 6) | (b[i] & 0x3F);
  return value;
}

int XMLCALL on_unknown_encoding(void* data, const XML_Char* name, XML_Encoding* info) {
  vrnxmlreader* r = reader_of(data);
  if (switch_encoding(r, name != nullptr && name[0] != '\0' ? name : r->detected) != 0)
    return XML_STATUS_ERROR;
  for (int c = 0; c < 256; ++c) {
    info->map[c] = c < 0x80   ? c
                   : c < 0xC0 ? -1
                   : c < 0xE0 ? -2
                   : c < 0xF0 ? -3
                   : c < 0xF8 ? -4
                              : -1;
  }
  info->data = r;
  info->convert = utf8_sequence;
  info->release = nullptr;
  r->settled = 1;
  return XML_STATUS_OK;
}

void XMLCALL on_start_xml_parse(void* user, const XML_Char* name, const XML_Char** attrs) {
  vrnxmlreader* r = reader_of(user);
  if (!r->settled) {
    // No declaration named the encoding: the guess from the first bytes it is.
    if (switch_encoding(r, r->detected) != 0) halt(r);
    r->settled = 1;
  }
  name = xml_strip_prefix(name);
  vrnxmlhandlers* h = r->handlers;
  if (h->start == nullptr) return;
  if (const int rc = h->start(r, h->user, name, attrs); rc != 0) stop_with(r, rc);
}

void XMLCALL on_end_xml_parse(void* user, const XML_Char* name) {
  vrnxmlreader* r = reader_of(user);
  if (const int rc = r->handlers->end(r, r->handlers->user, name); rc != 0) stop_with(r, rc);
}

void XMLCALL on_chars(void* user, const XML_Char* text, int length) {
  vrnxmlreader* r = reader_of(user);
  if (const int rc = r->handlers->chars(r, r->handlers->user, text, length); rc != 0)
    stop_with(r, rc);
}

int default_error(int64_t line, int status, const char* message, void* data) {
  if (status <= 0) return status;
  auto* env = static_cast<vrnenv*>(data);
  if (status == kXmlParse) {
    chan_printf(env, env->chan_error, err_message_text(env, status), static_cast<long long>(line),
                message);
  } else {
    err_print_status_line(env, status);
  }
  return -status;
}

int quiet_error(int64_t, int status, const char*, void*) { return status; }

bool one_byte_characters() {
  for (const XML_Feature* f = XML_GetFeatureList(); f->feature != XML_FEATURE_END; ++f)
    if (f->feature == XML_FEATURE_SIZEOF_XML_CHAR) return f->value == 1;
  return false;
}

int parse_failure(vrnxmlreader* r, const char* message) {
  if (r->env == nullptr) return kXmlParse;
  return r->handlers->on_error(xml_current_line(r), kXmlParse, message, r->handlers->error_data);
}

// The parser's own out-of-memory is reported as such, not as a malformed
// document.
int expat_failure(vrnxmlreader* r) {
  if (XML_GetErrorCode(r->parser) == XML_ERROR_NO_MEMORY) return kXmlParseNoMemory;
  return parse_failure(r, XML_ErrorString(XML_GetErrorCode(r->parser)));
}

// UTF-8 form of one code point into out; 0 for a surrogate or beyond Unicode.
int utf8_encode(int cp, char* out) {
  if (cp < 0 || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return 0;
  if (cp < 0x80) {
    out[0] = char(cp);
    return 1;
  }
  if (cp < 0x800) {
    out[0] = char(0xC0 | cp >> 6);
    out[1] = char(0x80 | (cp & 0x3F));
    return 2;
  }
  if (cp < 0x10000) {
    out[0] = char(0xE0 | cp >> 12);
    out[1] = char(0x80 | (cp >> 6 & 0x3F));
    out[2] = char(0x80 | (cp & 0x3F));
    return 3;
  }
  out[0] = char(0xF0 | cp >> 18);
  out[1] = char(0x80 | (cp >> 12 & 0x3F));
  out[2] = char(0x80 | (cp >> 6 & 0x3F));
  out[3] = char(0x80 | (cp & 0x3F));
  return 4;
}

// Feeds characters one by one until the encoding is settled and the first
// four bytes are used up. 0 and *done when the document ended in this phase;
// 0 and !*done to go on in blocks; else the failure status.
int prefix_phase(vrnxmlreader* r, bool* done) {
  *done = false;
  while (!r->settled || r->head_pos < r->head_count) {
    const int c = r->next_char(r);
    if (c < 0) {
      r->at_end = 1;
      if (XML_Parse(r->parser, nullptr, 0, XML_TRUE) != XML_STATUS_OK) return expat_failure(r);
    } else {
      // The parser reads UTF-8, so before the encoding is known only ASCII
      // passes as it is; anything else would be guessed at. Once the source
      // converts, a character still held among the first bytes passes in the
      // UTF-8 the parser expects.
      const int n = c < 0x80 || r->settled ? utf8_encode(c, r->feed) : 0;
      if (n == 0) return parse_failure(r, "non-ASCII character before the encoding is settled");
      if (XML_Parse(r->parser, r->feed, n, XML_FALSE) != XML_STATUS_OK) return expat_failure(r);
    }
    if (r->at_end) {
      if (!r->settled) return parse_failure(r, "no element found");
      *done = true;
      return 0;
    }
  }
  return 0;
}

int block_phase(vrnxmlreader* r) {
  for (;;) {
    // One byte more than a block for the terminator the source writes.
    void* buf = XML_GetBuffer(r->parser, kBlockBytes + 1);
    if (buf == nullptr) return kXmlParseNoMemory;
    size_t got = 0;
    if (const int rc =
            r->source->read(static_cast<char*>(buf), kBlockBytes + 1, &got, r->source->ctx);
        rc != 0)
      return rc;
    const XML_Bool final = got == 0 ? XML_TRUE : XML_FALSE;
    if (XML_ParseBuffer(r->parser, static_cast<int>(got), final) != XML_STATUS_OK)
      return expat_failure(r);
    if (final) return 0;
  }
}

int run(vrnxmlreader* r) {
  if (r->source->read_raw(r->head, 1, 4, r->source->ctx) != 4) return kFileIo;
  xml_detect_encoding(r);
  bool done = false;
  if (const int rc = prefix_phase(r, &done); rc != 0 || done) return rc;
  return block_phase(r);
}

// Steps after the handler record is complete, under the thread-current
// allocator the parser takes its memory from.
int parse_with_allocator(vrnallocator* alloc, vrnenv* env, vrnxmlsource* source,
                         vrnxmlhandlers* handlers) {
  const XML_Memory_Handling_Suite suite = {mem_xml_malloc, mem_xml_realloc, mem_xml_free};
  XML_Parser parser = XML_ParserCreate_MM("UTF-8", &suite, nullptr);
  if (parser == nullptr) return kXmlParseNoMemory;
#if XML_MAJOR_VERSION > 2 || (XML_MAJOR_VERSION == 2 && XML_MINOR_VERSION >= 6)
  // Characters arrive one at a time at first: each must be seen at once.
  XML_SetReparseDeferralEnabled(parser, XML_FALSE);
#endif
  vrnxmlreader r = {};
  r.parser = parser;
  r.source = source;
  r.handlers = handlers;
  r.env = env;
  r.alloc = alloc;
  XML_SetUserData(parser, &r);
  XML_SetUnknownEncodingHandler(parser, on_unknown_encoding, &r);
  XML_SetXmlDeclHandler(parser, on_xml_decl);
  XML_SetStartElementHandler(parser, on_start_xml_parse);
  if (handlers->end != nullptr) XML_SetEndElementHandler(parser, on_end_xml_parse);
  if (handlers->chars != nullptr) XML_SetCharacterDataHandler(parser, on_chars);

  const int rc = run(&r);
  XML_ParserFree(parser);
  return r.result != 0 ? r.result : rc;
}

}  // namespace

int xml_parse_source(vrnallocator* alloc, vrnenv* env, vrnxmlsource* source,
                     vrnxmlhandlers* handlers) {
  if (!one_byte_characters()) return kXmlParseBadArgument;
  const vrnxmlerrorfn saved_error = handlers->on_error;
  void* const saved_data = handlers->error_data;
  if (handlers->on_error == nullptr) {
    handlers->on_error = env != nullptr ? default_error : quiet_error;
    handlers->error_data = env;
  }
  vrnallocator* const prev = mem_tls_swap(alloc);
  const int rc = parse_with_allocator(alloc, env, source, handlers);
  mem_tls_restore(prev);
  handlers->on_error = saved_error;
  handlers->error_data = saved_data;
  return rc;
}

int64_t xml_current_line(vrnxmlreader* reader) {
  return static_cast<int64_t>(XML_GetCurrentLineNumber(reader->parser));
}
