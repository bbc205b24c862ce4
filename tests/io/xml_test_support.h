// Drives the XML reader over a document held in memory and records what the
// handlers saw as one line of events.
#pragma once

#include <string>

#include "io/xml.h"

struct XmlEvents {
  std::string log;        // "S:name[a=v]" "E:name" "C:text", separated by '|'
  int stop_at_start = 0;  // status the start handler returns (0: go on)
  int64_t line_of_last_start = 0;

  static int start(vrnxmlreader* r, void* user, const char* name, const char** attrs) {
    auto* e = static_cast<XmlEvents*>(user);
    e->add("S:" + std::string(name));
    for (const char** a = attrs; *a != nullptr; a += 2)
      e->log += "[" + std::string(a[0]) + "=" + a[1] + "]";
    e->line_of_last_start = xml_current_line(r);
    return e->stop_at_start;
  }
  static int end(vrnxmlreader*, void* user, const char* name) {
    static_cast<XmlEvents*>(user)->add("E:" + std::string(name));
    return 0;
  }
  static int chars(vrnxmlreader*, void* user, const char* text, int length) {
    auto* e = static_cast<XmlEvents*>(user);
    if (e->in_text) {
      e->log.append(text, length);  // one run of text may come in pieces
    } else {
      e->add("C:" + std::string(text, length));
      e->in_text = true;
    }
    return 0;
  }
  bool in_text = false;
  void add(const std::string& s) {
    if (!log.empty()) log += '|';
    log += s;
    in_text = false;
  }
  vrnxmlhandlers handlers() { return {this, start, end, chars, nullptr, nullptr}; }
};

// Parses doc with env (may be null) through alloc; events land in ev.
inline int parse_doc(vrnallocator* alloc, vrnenv* env, const std::string& doc, XmlEvents& ev,
                     vrnxmlhandlers* h = nullptr) {
  vrnxmlhandlers own = ev.handlers();
  if (h == nullptr) h = &own;
  vrnxmlmemsource m;
  xml_memsource_init(&m, alloc, doc.data(), doc.size());
  const int rc = xml_parse_source(alloc, env, &m.source, h);
  xml_memsource_close(&m);
  return rc;
}
