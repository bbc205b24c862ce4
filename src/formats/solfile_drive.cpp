// The parse driver of the XML solution-file readers: raw blocks of the stream
// go to the parser unconverted, the parser detects the encoding itself, and
// its memory comes from the environment's allocator. Also the warning
// counter and the name-or-index matching both readers share.
#include <expat.h>
#include <stdarg.h>
#include <string.h>

#include "formats/solfile_internal.h"
#include "io/textstream.h"
#include "problem/namelist.h"
#include "runtime/chan.h"
#include "runtime/env.h"
#include "runtime/err.h"
#include "runtime/mem.h"

namespace {

constexpr size_t kRawBlock = 10000;

struct Handlers {
  SolXmlCommon* common;
  void* user;
  SolXmlStart start;
  SolXmlEnd end;
};

void XMLCALL on_start(void* user, const XML_Char* name, const XML_Char** attrs) {
  auto* h = static_cast<Handlers*>(user);
  // After a failure nothing more is read: the first status stays the result.
  if (h->common->status == 0) h->start(h->user, name, attrs);
}

void XMLCALL on_end(void* user, const XML_Char* name) {
  auto* h = static_cast<Handlers*>(user);
  if (h->common->status == 0) h->end(h->user, name);
}

int parse_error(SolXmlCommon* c) {
  const XML_Error code = XML_GetErrorCode(c->parser);
  if (code == XML_ERROR_NO_MEMORY) return 1001;
  chan_printf(c->env, c->env->chan_error, err_message_text(c->env, 1425),
              static_cast<long long>(solxml_line(c)), XML_ErrorString(code));
  return -1425;
}

int feed(SolXmlCommon* c, vrntextstream* stream, char* buf) {
  for (;;) {
    const size_t got = textstream_read_raw(buf, 1, kRawBlock, stream);
    int flag = 0;
    if (int rc = textstream_error(stream, &flag)) return rc;
    if (flag) return 1426;
    int eof = 0;
    if (int rc = textstream_eof(stream, &eof)) return rc;
    if (XML_Parse(c->parser, buf, static_cast<int>(got), eof ? XML_TRUE : XML_FALSE) !=
        XML_STATUS_OK) {
      return c->status != 0 ? c->status : parse_error(c);
    }
    if (c->status != 0) return c->status;
    if (eof) return 0;
  }
}

}  // namespace

int solxml_drive(SolXmlCommon* c, vrntextstream* stream, void* user, SolXmlStart start,
                 SolXmlEnd end) {
  reader_char_classes_init(c->classes);
  char* buf = static_cast<char*>(mem_malloc(c->env->allocator, kRawBlock));
  if (buf == nullptr) return 1001;
  vrnallocator* const prev = mem_tls_swap(c->env->allocator);
  const XML_Memory_Handling_Suite suite = {mem_xml_malloc, mem_xml_realloc, mem_xml_free};
  int rc = 1001;
  c->parser = XML_ParserCreate_MM(nullptr, &suite, nullptr);
  if (c->parser != nullptr) {
    Handlers h = {c, user, start, end};
    XML_SetUserData(c->parser, &h);
    XML_SetElementHandler(c->parser, on_start, on_end);
    rc = feed(c, stream, buf);
    XML_ParserFree(c->parser);
    c->parser = nullptr;
  }
  mem_tls_restore(prev);
  mem_free_null(c->env->allocator, &buf);
  if (c->warnings > varno::kReaderWarnLimit) {
    chan_printf(c->env, c->env->chan_warning, "%lld warnings not printed.\n",
                static_cast<long long>(c->warnings - varno::kReaderWarnLimit));
  }
  return rc;
}

int64_t solxml_line(const SolXmlCommon* c) {
  return c->parser != nullptr ? static_cast<int64_t>(XML_GetCurrentLineNumber(c->parser)) : 0;
}

void solxml_warn(SolXmlCommon* c, const char* format, ...) {
  if (c->warnings++ >= varno::kReaderWarnLimit) return;
  char text[512];
  va_list ap;
  va_start(ap, format);
  vsnprintf(text, sizeof text, format, ap);
  va_end(ap);
  chan_printf(c->env, c->env->chan_warning, "%s", text);
}

void solxml_fail(SolXmlCommon* c, int status) {
  if (c->status == 0) c->status = status;
}

const char* solxml_attr(const char** attrs, const char* name) {
  for (int k = 0; attrs[k] != nullptr; k += 2) {
    if (strcmp(attrs[k], name) == 0) return attrs[k + 1];
  }
  return nullptr;
}

int solxml_side_init(vrnenv* env, SolXmlSide* side, int32_t n, const vrnnames* names,
                     const char* noun, const char* index_noun) {
  side->n = n;
  side->names = names;
  side->perm = nullptr;
  side->noun = noun;
  side->index_noun = index_noun;
  if (names == nullptr) return 0;
  side->perm = static_cast<int*>(
      mem_malloc(env->allocator, static_cast<size_t>(n > 0 ? n : 1) * sizeof(int)));
  if (side->perm == nullptr) return 1001;
  names_sort_index(names, side->perm);
  return 0;
}

void solxml_side_free(vrnenv* env, SolXmlSide* side) { mem_free_null(env->allocator, &side->perm); }

int32_t solxml_match(SolXmlCommon* c, const SolXmlSide* side, const char* name,
                     const char* index, int64_t line) {
  if (name != nullptr && side->names != nullptr) {
    const int k = names_find_sorted(side->names, side->perm, name);
    if (k < 0) {
      solxml_warn(c, "Warning, line %lld: '%.255s' is not a %s.\n", static_cast<long long>(line),
                  name, side->noun);
    }
    return k;
  }
  if (index == nullptr) return -1;
  int value = -1;
  if (int rc = file_parse_int(c->env, index, c->classes, line, 1, &value)) {
    solxml_fail(c, rc);
    return -1;
  }
  if (value < 0 || value >= side->n) {
    solxml_warn(c, "Warning, line %lld: %s index '%lld' out of range.\n",
                static_cast<long long>(line), side->index_noun, static_cast<long long>(value));
    return -1;
  }
  return value;
}
