// Helpers for the handlers of XML documents: element-name tables, attribute
// lookup and conversion, environment-variable expansion and trimming.
#include <errno.h>
#include <stdlib.h>
#include <string.h>

#include "io/xml.h"
#include "runtime/mem.h"
#include "runtime/text.h"

namespace {

constexpr int kNoMemory = 1001;
constexpr char kPrefix[] = "varno:";
constexpr size_t kPrefixLen = sizeof kPrefix - 1;

// Output text that doubles its room when full.
struct Growing {
  vrnallocator* alloc;
  char* data;
  size_t len;
  size_t cap;

  bool put(char c) {
    if (len + 1 >= cap) {
      char* bigger = static_cast<char*>(mem_realloc(alloc, data, cap * 2));
      if (bigger == nullptr) return false;
      data = bigger;
      cap *= 2;
    }
    data[len++] = c;
    data[len] = '\0';
    return true;
  }
  bool put(const char* text, size_t n) {
    for (size_t i = 0; i < n; ++i)
      if (!put(text[i])) return false;
    return true;
  }
};

// Copy of text, expanded when asked; null when memory runs out.
char* working_copy(vrnallocator* alloc, const char* text, int expand) {
  return expand ? xml_attr_expand_env(alloc, text, expand) : str_dup_alloc(alloc, text);
}

// Runs convert(text, &end) on a working copy; *ok says whether the whole,
// non-empty text converted without a range error.
template <class Convert>
int convert_whole(vrnallocator* alloc, const char* text, int expand, int* ok, Convert convert) {
  *ok = 0;
  char* copy = working_copy(alloc, text, expand);
  if (copy == nullptr) return kNoMemory;
  char* end = nullptr;
  errno = 0;
  convert(copy, &end);
  *ok = errno == 0 && *end == '\0' && copy[0] != '\0';
  mem_free_null(alloc, &copy);
  return 0;
}

}  // namespace

const char* xml_strip_prefix(const char* name) {
  return strncmp(name, kPrefix, kPrefixLen) == 0 ? name + kPrefixLen : name;
}

int xml_tag_lookup(const char* name, const vrnxmltag* table) {
  name = xml_strip_prefix(name);
  const vrnxmltag* row = table;
  while (row->name != nullptr && strcmp(row->name, name) != 0) ++row;
  return row->id;
}

const char* xml_attr_value(const char* name, const char* dflt, const char** attrs) {
  if (attrs == nullptr) return dflt;
  for (const char** a = attrs; a[0] != nullptr; a += 2)
    if (strcmp(a[0], name) == 0) return a[1];
  return dflt;
}

char* xml_attr_expand_env(vrnallocator* alloc, const char* text, int flag) {
  const size_t n = strlen(text);
  Growing out{alloc, static_cast<char*>(mem_malloc(alloc, n + 1)), 0, n + 1};
  if (out.data == nullptr) return nullptr;
  out.data[0] = '\0';
  bool ok = true;
  const char* p = text;
  while (ok && *p != '\0') {
    if (p[0] != '$') {
      ok = out.put(*p++);
    } else if (p[1] == '$') {
      ok = out.put('$');
      p += 2;
    } else if (p[1] == '(') {
      const char* name = p + 2;
      const char* close = strchr(name, ')');
      if (close == nullptr) {  // unterminated: kept as written
        ok = out.put(p, strlen(p));
        break;
      }
      // The name is copied out so that getenv sees it terminated.
      Growing var{alloc, static_cast<char*>(mem_malloc(alloc, close - name + 1)), 0,
                  size_t(close - name + 1)};
      ok = var.data != nullptr;
      if (ok) {
        var.data[0] = '\0';
        ok = var.put(name, close - name);
        const char* value = ok ? getenv(var.data) : nullptr;
        if (value != nullptr) ok = out.put(value, strlen(value));
        mem_free_null(alloc, &var.data);
      }
      p = close + 1;
    } else {
      // A lone "$" stays; what follows is read as usual.
      ok = out.put('$');
      ++p;
    }
  }
  if (!ok) mem_free_null(alloc, &out.data);
  return out.data;
}

int xml_attr_to_long(vrnallocator* alloc, const char* text, int base, int expand, int* ok,
                     int64_t* value) {
  return convert_whole(alloc, text, expand, ok,
                       [&](const char* t, char** end) { *value = strtoll(t, end, base); });
}

int xml_attr_to_double(vrnallocator* alloc, const char* text, int expand, int* ok, double* value) {
  return convert_whole(alloc, text, expand, ok,
                       [&](const char* t, char** end) { *value = strtod(t, end); });
}

char* xml_text_trim(char* text) {
  char* first = text + str_span_space(text);
  char* last = first + strlen(first);
  while (last > first && static_cast<unsigned char>(last[-1]) < 128 &&
         VRNisspacelookup[static_cast<unsigned char>(last[-1])] != 0)
    --last;
  *last = '\0';
  return first;
}
