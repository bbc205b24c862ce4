// XML documents: one Expat parse of a whole document whose elements go to a
// handler record filled in by the caller, and the small helpers such handlers
// use (line numbers for messages, element-name tables, attribute lookup and
// conversion, environment-variable expansion, trimming).
//
// The driver finds the document's encoding itself: it guesses from the first
// four bytes, feeds the parser one ASCII character at a time until the XML
// declaration (or the first start tag) settles the encoding, then has the
// source convert the rest to UTF-8 and feeds it in blocks. The parser always
// sees UTF-8.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "varno.h"

struct vrnenv;
struct vrntextstream;
struct vrnxmlreader;
typedef struct XML_ParserStruct* XML_Parser;

// Handlers return 0 to go on; any other value stops the parse and becomes the
// driver's result. Element and attribute texts are UTF-8; attrs holds name,
// value, name, value, ... and ends with a null pointer.
typedef int (*vrnxmlstartfn)(vrnxmlreader* reader, void* user, const char* name,
                             const char** attrs);
typedef int (*vrnxmlendfn)(vrnxmlreader* reader, void* user, const char* name);
// text is not NUL-terminated.
typedef int (*vrnxmlcharsfn)(vrnxmlreader* reader, void* user, const char* text, int length);
// Answers the status the driver returns for a parse failure.
typedef int (*vrnxmlerrorfn)(int64_t line, int status, const char* message, void* data);

struct vrnxmlhandlers {
  void* user;              // second argument of the element handlers
  vrnxmlstartfn start;     // may be null
  vrnxmlendfn end;         // may be null
  vrnxmlcharsfn chars;     // may be null
  vrnxmlerrorfn on_error;  // null: the driver installs a default for the call
  void* error_data;        // fourth argument of on_error
};

// Where the document's bytes come from. read_raw takes bytes as they are
// (fread-like, whole elements); set_encoding names the encoding the rest of
// the data is in (a name beginning "no_encoding" leaves it raw); read then
// gives the rest as UTF-8 text, at most size - 1 bytes, NUL-terminated, and
// 0 bytes at the end of the data.
struct vrnxmlsource {
  size_t (*read_raw)(void* buf, size_t size, size_t count, void* ctx);
  int (*set_encoding)(void* ctx, const char* name);
  int (*read)(char* buf, size_t size, size_t* length, void* ctx);
  void* ctx;
};

// Reading context of one parse; lives on the driver's stack for the call.
// Handlers use it only through xml_current_line.
struct vrnxmlreader {
  XML_Parser parser;
  int settled;  // the source's encoding has been set (or tried)
  vrnxmlsource* source;
  int result;            // first non-zero status of a handler or of the switch
  const char* detected;  // encoding guessed from the first four bytes
  vrnxmlhandlers* handlers;
  vrnenv* env;  // reporting environment, or null
  vrnallocator* alloc;
  unsigned char head[4];              // the first four bytes
  int head_pos;                       // next of them not yet consumed (after the mark)
  int head_count;                     // 4
  int (*next_char)(vrnxmlreader* r);  // prefix reader: code point, or -1 at the end
  int at_end;                         // the prefix reader met the end of the data
  char feed[4];                       // bytes passed to the parser in the prefix phase
};

// Parses the whole document from source. 0 on success; 1003 when the parser
// library uses characters wider than a byte; 1001 out of memory; 1426 fewer
// than four bytes; a read status of the source; for a malformed document, a
// stop by a handler, or a character above 127 before the encoding is settled,
// what the error callback answers for 1425 (the default prints the message on
// env's error channel and answers -1425; without env it is 1425). A handler's
// non-zero status or a failed encoding switch wins over all of these.
// Every allocation of the parser comes from alloc (thread-current allocator
// for the call); the handler record is the same on return as on entry.
int xml_parse_source(vrnallocator* alloc, vrnenv* env, vrnxmlsource* source,
                     vrnxmlhandlers* handlers);

// xml_parse_source over a text stream opened for reading with "no_encoding"
// (any compression): the stream is given the document's encoding once it is
// known. The stream stays the caller's to close.
int xml_parse_stream(vrnallocator* alloc, vrnenv* env, vrntextstream* stream,
                     vrnxmlhandlers* handlers);

// Line (1 for the first) of the parser's current position.
int64_t xml_current_line(vrnxmlreader* reader);

// Element-name table: rows {name, id} ended by a row whose name is null; that
// row's id answers unknown names.
struct vrnxmltag {
  const char* name;
  int id;
};
// name without a leading "varno:".
const char* xml_strip_prefix(const char* name);
// Drops a leading "varno:" and returns the id of the first row whose name
// equals the rest exactly.
int xml_tag_lookup(const char* name, const vrnxmltag* table);

// Value of the first attribute named exactly name, else dflt.
const char* xml_attr_value(const char* name, const char* dflt, const char** attrs);

// Converts text (after $(NAME) expansion when expand is set) with strtoll in
// base (0: the text chooses) or as a decimal double. *ok is 1 when the text is
// not empty, was converted to its end and did not overflow; the value is what
// the conversion gave either way. 0, or 1001 out of memory (*ok 0).
int xml_attr_to_long(vrnallocator* alloc, const char* text, int base, int expand, int* ok,
                     int64_t* value);
int xml_attr_to_double(vrnallocator* alloc, const char* text, int expand, int* ok, double* value);

// New text (from alloc; the caller frees it) in which "$$" is "$" and
// "$(NAME)" is the value of environment variable NAME (nothing when unset or
// empty); any other "$" stays, and an unterminated "$(" stays as written.
// Null when memory runs out. flag does not change the result.
char* xml_attr_expand_env(vrnallocator* alloc, const char* text, int flag);

// Cuts trailing ASCII white space off text in place and returns its first
// byte that is not white space.
char* xml_text_trim(char* text);

// A source over a memory block, for documents held in memory. The block
// stays the caller's and must outlive the source; xml_memsource_close
// releases the converter and buffer that set_encoding opened.
struct vrnxmlmemsource {
  vrnxmlsource source;  // hand &source to xml_parse_source
  vrnallocator* alloc;
  const unsigned char* data;
  size_t length;
  size_t pos;       // next byte not taken
  void* converter;  // ICU converter while an encoding is set and data are left
  char* text;       // UTF-8 decoded ahead of the reader; null: bytes pass as they are
  size_t text_pos;
  size_t text_len;
};
void xml_memsource_init(vrnxmlmemsource* m, vrnallocator* alloc, const void* data, size_t length);
void xml_memsource_close(vrnxmlmemsource* m);

// Used by the driver: chooses reader->detected, reader->next_char and the
// first unconsumed byte of reader->head from the four bytes held there.
void xml_detect_encoding(vrnxmlreader* reader);
